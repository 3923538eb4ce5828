#include "generalutil.h"
#include "testsupport.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

Q_DECLARE_METATYPE(QPainterPath)

namespace
{

QImage filled(const QSize &size, QRgb colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(size, format);
    image.fill(QColor::fromRgba(colour));
    return image;
}

} // namespace

class TestGeneralUtilImage : public QObject
{
    Q_OBJECT

private slots:
    void setImageOpacity();
    void toGrayscaleColourTable();
    void toGrayscaleWords_data();
    void toGrayscaleWords();
    void makeDisabled();
    void tintImageByGray_data();
    void tintImageByGray();
    void lightenImage();
    void imageOnColor_data();
    void imageOnColor();
    void composeImageFiles();
    void composeImageFilesCutShortKeepsOldImage();
    void roundedPaths_data();
    void roundedPaths();
    void roundedRectPathEmpty();
    void drawInsetRectStaysInside();
    void shadowRect();
    void fonts();
    void standardIcon_data();
    void standardIcon();
    void grayLevel_data();
    void grayLevel();
    void fitSizeKeepingAspect_data();
    void fitSizeKeepingAspect();
    void keepInside_data();
    void keepInside();
    void lineRectIntersections_data();
    void lineRectIntersections();
};

void TestGeneralUtilImage::setImageOpacity()
{
    QImage image = filled(QSize(3, 3), qRgba(255, 255, 255, 255));
    QVERIFY(GeneralUtil::setImageOpacity(image, 0.5));
    QCOMPARE(qAlpha(image.pixel(1, 1)), 127);
    QImage null;
    QVERIFY(GeneralUtil::setImageOpacity(null, 0.5));
    QVERIFY(null.isNull());
}

void TestGeneralUtilImage::toGrayscaleColourTable()
{
    QImage image(3, 1, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgba(255, 0, 0, 0), qRgb(255, 0, 0)});
    for (int x = 0; x < 3; ++x)
        image.setPixel(x, 0, uint(x));
    GeneralUtil::toGrayscale(image);
    const QVector<QRgb> table = image.colorTable();
    QCOMPARE(table.value(0), qRgba(128, 128, 128, 255)); // black counts as dark grey
    QCOMPARE(table.value(1), qRgba(255, 0, 0, 0));       // transparent entries are kept
    QCOMPARE(table.value(2), qRgba(87, 87, 87, 255));
}

void TestGeneralUtilImage::toGrayscaleWords_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QRgb>("before");
    QTest::addColumn<QRgb>("after");
    QTest::newRow("argb32 keeps alpha") << int(QImage::Format_ARGB32) << qRgba(255, 0, 0, 200)
                                        << qRgba(87, 87, 87, 200);
    QTest::newRow("rgb32") << int(QImage::Format_RGB32) << qRgb(0, 255, 0) << qRgb(127, 127, 127);
    QTest::newRow("24 bits converted") << int(QImage::Format_RGB888) << qRgb(0, 0, 255) << qRgb(39, 39, 39);
    QTest::newRow("byte order converted")
        << int(QImage::Format_RGBA8888) << qRgba(255, 0, 0, 255) << qRgba(87, 87, 87, 255);
}

void TestGeneralUtilImage::toGrayscaleWords()
{
    QFETCH(int, format);
    QFETCH(QRgb, before);
    QFETCH(QRgb, after);
    QImage image = filled(QSize(2, 2), before, QImage::Format(format));
    GeneralUtil::toGrayscale(image);
    QCOMPARE(image.size(), QSize(2, 2));
    QCOMPARE(image.pixel(1, 1), after);
}

void TestGeneralUtilImage::makeDisabled()
{
    QImage image = filled(QSize(2, 2), qRgb(255, 0, 0));
    GeneralUtil::makeDisabledImage(image);
    // Grey 87 at half opacity, premultiplied.
    QCOMPARE(image.pixel(0, 0), qRgba(43, 43, 43, 127));

    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::blue);
    GeneralUtil::makeDisabledPixmap(pixmap);
    QCOMPARE(qAlpha(pixmap.toImage().pixel(2, 2)), 127);
}

void TestGeneralUtilImage::tintImageByGray_data()
{
    QTest::addColumn<QRgb>("before");
    QTest::addColumn<QRgb>("after");
    QTest::newRow("white takes the colour") << qRgb(255, 255, 255) << qRgb(255, 0, 0);
    QTest::newRow("mid grey") << qRgb(128, 128, 128) << qRgb(128, 0, 0);
    QTest::newRow("black stays black") << qRgb(0, 0, 0) << qRgb(0, 0, 0);
    QTest::newRow("alpha kept") << qRgba(255, 255, 255, 60) << qRgba(255, 0, 0, 60);
}

void TestGeneralUtilImage::tintImageByGray()
{
    QFETCH(QRgb, before);
    QFETCH(QRgb, after);
    QImage image = filled(QSize(2, 1), before);
    GeneralUtil::tintImageByGray(image, QColor(255, 0, 0));
    QCOMPARE(image.pixel(1, 0), after);
}

void TestGeneralUtilImage::lightenImage()
{
    const QImage original = filled(QSize(2, 2), qRgba(100, 50, 20, 90));
    QImage image = original;
    GeneralUtil::lightenImage(image, 0);
    QCOMPARE(image, original);
    GeneralUtil::lightenImage(image, 150);
    const QColor expected = QColor(100, 50, 20).lighter(150);
    QCOMPARE(image.pixel(0, 0), qRgba(expected.red(), expected.green(), expected.blue(), 90));
}

void TestGeneralUtilImage::imageOnColor_data()
{
    QTest::addColumn<bool>("withImage");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("background");
    QTest::newRow("opaque background") << true << QColor(0, 0, 255) << 1.0 << QSize(4, 3) << qRgb(0, 0, 255);
    QTest::newRow("invalid colour is transparent") << true << QColor() << 1.0 << QSize(4, 3) << qRgba(0, 0, 0, 0);
    QTest::newRow("half opacity") << true << QColor(0, 0, 255) << 0.5 << QSize(4, 3) << qRgba(0, 0, 127, 127);
    QTest::newRow("no image") << false << QColor(0, 255, 0) << 1.0 << QSize(20, 20) << qRgb(0, 255, 0);
    QTest::newRow("opacity 0") << true << QColor(0, 0, 255) << 0.0 << QSize() << QRgb(0);
    QTest::newRow("opacity above 1") << true << QColor(0, 0, 255) << 1.5 << QSize() << QRgb(0);
}

void TestGeneralUtilImage::imageOnColor()
{
    QFETCH(bool, withImage);
    QFETCH(QColor, colour);
    QFETCH(double, opacity);
    QFETCH(QSize, size);
    QFETCH(QRgb, background);
    QImage image;
    if (withImage) {
        image = filled(QSize(4, 3), qRgba(0, 0, 0, 0));
        image.setPixel(0, 0, qRgb(255, 0, 0));
    }
    const QImage result = GeneralUtil::imageOnColor(image, colour, opacity);
    if (!size.isValid()) {
        QVERIFY(result.isNull());
        return;
    }
    QCOMPARE(result.size(), size);
    QCOMPARE(result.pixel(size.width() - 1, size.height() - 1), background);
    if (withImage && opacity == 1.0)
        QCOMPARE(result.pixel(0, 0), qRgb(255, 0, 0));
}

void TestGeneralUtilImage::composeImageFiles()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QImage base = filled(QSize(4, 4), qRgb(0, 0, 255));
    QVERIFY(base.save(folder + QStringLiteral("base.png")));
    QImage overlay = filled(QSize(2, 2), qRgb(255, 0, 0));
    QVERIFY(overlay.save(folder + QStringLiteral("overlay.png")));

    QVERIFY(GeneralUtil::composeImageFiles(folder, QStringLiteral("base.png"), QStringLiteral("overlay.png"),
                                           QStringLiteral("out.png")));
    const QImage out(folder + QStringLiteral("out.png"));
    QCOMPARE(out.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(out.pixel(3, 3), qRgb(0, 0, 255));

    // Nothing to compose, or nowhere to write: false, and the earlier output stays.
    QVERIFY(!GeneralUtil::composeImageFiles(folder, QStringLiteral("base.png"), QStringLiteral("missing.png"),
                                            QStringLiteral("out.png")));
    QVERIFY(!GeneralUtil::composeImageFiles(folder, QStringLiteral("missing.png"), QStringLiteral("overlay.png"),
                                            QStringLiteral("out.png")));
    QVERIFY(!GeneralUtil::composeImageFiles(folder, QStringLiteral("base.png"), QStringLiteral("overlay.png"),
                                            QStringLiteral("base.png/out.png")));
    QCOMPARE(QImage(folder + QStringLiteral("out.png")).pixel(0, 0), qRgb(255, 0, 0));
}

// A disk that fills up during the write: the old image stays whole and the call fails,
// even when only the very last bytes are refused (a buffered write would flush those at
// commit, too late to notice).
void TestGeneralUtilImage::composeImageFilesCutShortKeepsOldImage()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QImage base(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < base.height(); ++y) {
        for (int x = 0; x < base.width(); ++x)
            base.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
    }
    QVERIFY(base.save(folder + QStringLiteral("base.png")));
    QVERIFY(filled(QSize(8, 8), qRgb(255, 0, 0)).save(folder + QStringLiteral("overlay.png")));
    QVERIFY(GeneralUtil::composeImageFiles(folder, QStringLiteral("base.png"), QStringLiteral("overlay.png"),
                                           QStringLiteral("whole.png")));
    const qint64 wholeSize = QFileInfo(folder + QStringLiteral("whole.png")).size();
    QVERIFY(wholeSize > 100);

    const QString output = folder + QStringLiteral("out.png");
    QVERIFY(filled(QSize(2, 2), qRgb(0, 255, 0)).save(output));
    QFile old(output);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();

    bool composed = true;
    {
        TestSupport::FileSizeLimit limit(wholeSize - 1);
        QVERIFY(limit.isActive());
        composed = GeneralUtil::composeImageFiles(folder, QStringLiteral("base.png"), QStringLiteral("overlay.png"),
                                                  QStringLiteral("out.png"));
    }
    QVERIFY(!composed);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"base.png", "out.png", "overlay.png", "whole.png"}));
}

void TestGeneralUtilImage::roundedPaths_data()
{
    QTest::addColumn<QPainterPath>("path");
    QTest::addColumn<QPointF>("inside");
    QTest::addColumn<QPointF>("outside");
    const QRectF rect(10, 20, 100, 40);
    QTest::newRow("fractions 1: plain rectangle")
        << GeneralUtil::roundedPathByFractions(rect, 1, 1) << QPointF(10.5, 20.5) << QPointF(9.5, 20.5);
    QTest::newRow("fractions 0: ellipse")
        << GeneralUtil::roundedPathByFractions(rect, 0, 0) << QPointF(60, 21) << QPointF(14, 24);
    // d = 40: the ends are half circles of radius 20, the middle stays straight.
    QTest::newRow("radius limited to the height")
        << GeneralUtil::roundedRectPath(rect, 30) << QPointF(31, 20.5) << QPointF(13, 23);
    QTest::newRow("half circle ends") << GeneralUtil::roundedRectPath(rect, 30) << QPointF(10.5, 40)
                                      << QPointF(109.5, 22);
}

void TestGeneralUtilImage::roundedPaths()
{
    QFETCH(QPainterPath, path);
    QFETCH(QPointF, inside);
    QFETCH(QPointF, outside);
    QCOMPARE(path.boundingRect(), QRectF(10, 20, 100, 40));
    QVERIFY(path.contains(inside));
    QVERIFY(!path.contains(outside));
}

void TestGeneralUtilImage::roundedRectPathEmpty()
{
    const QPainterPath path = GeneralUtil::roundedRectPath(QRectF(5, 5, 0, 10), 4);
    // No proportions to round by: the plain rectangle, not a path of NaN arcs.
    QCOMPARE(path.boundingRect(), QRectF(5, 5, 0, 10));
}

void TestGeneralUtilImage::drawInsetRectStaysInside()
{
    QImage image = filled(QSize(30, 30), qRgb(255, 255, 255), QImage::Format_RGB32);
    QPainter painter(&image);
    const QPen pen(Qt::green, 1);
    painter.setPen(pen);
    GeneralUtil::drawInsetRect(&painter, QRect(5, 5, 20, 20), Qt::black, 4);
    QCOMPARE(painter.pen(), pen);
    painter.end();
    for (int x = 0; x < 30; ++x) {
        const bool outline = (x >= 5 && x <= 8) || (x >= 21 && x <= 24);
        QCOMPARE(image.pixel(x, 15) == qRgb(0, 0, 0), outline);
    }
}

void TestGeneralUtilImage::shadowRect()
{
    const QImage source = filled(QSize(2, 2), qRgb(1, 2, 3));
    QImage target;
    QCOMPARE(GeneralUtil::shadowRect(QRect(10, 10, 20, 20), source, target, 45), QRect(7, 4, 32, 32));
    QCOMPARE(target, source);
    QCOMPARE(GeneralUtil::shadowRect(QRect(10, 10, 20, 20), source, target, -45), QRect(4, 7, 32, 32));
}

void TestGeneralUtilImage::fonts()
{
    QWidget widget;
    GeneralUtil::setWidgetFont(&widget, 17, true);
    QCOMPARE(widget.font().pixelSize(), 17);
    QCOMPARE(widget.font().weight(), int(QFont::Bold));
    GeneralUtil::setWidgetFont(nullptr, 17, true);

    QVERIFY(GeneralUtil::isPointSizeOfPixels(16, 12));
    QVERIFY(!GeneralUtil::isPointSizeOfPixels(16, 16));
    QFont font;
    font.setPointSizeF(16);
    QCOMPARE(GeneralUtil::fontInPoints(font).pointSizeF(), 12.0);
    QFont pixels;
    pixels.setPixelSize(20);
    QCOMPARE(GeneralUtil::fontInPoints(pixels).pixelSize(), 20);
}

void TestGeneralUtilImage::standardIcon_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("null");
    QTest::newRow("style folder icon") << 7 << false;
    QTest::newRow("missing resource") << 0 << true;
    QTest::newRow("8") << 8 << true;
    QTest::newRow("-1") << -1 << true;
}

void TestGeneralUtilImage::standardIcon()
{
    QFETCH(int, kind);
    QFETCH(bool, null);
    QCOMPARE(GeneralUtil::standardIcon(kind).isNull(), null);
}

void TestGeneralUtilImage::grayLevel_data()
{
    QTest::addColumn<QRgb>("rgb");
    QTest::addColumn<int>("level");
    QTest::newRow("black") << qRgb(0, 0, 0) << 0;
    QTest::newRow("red") << qRgb(100, 0, 0) << 29;
    QTest::newRow("green") << qRgb(0, 100, 0) << 58;
    QTest::newRow("blue") << qRgb(0, 0, 100) << 11;
}

void TestGeneralUtilImage::grayLevel()
{
    QFETCH(QRgb, rgb);
    QFETCH(int, level);
    QCOMPARE(GeneralUtil::grayLevel(rgb), level);
}

void TestGeneralUtilImage::fitSizeKeepingAspect_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<bool>("result");
    QTest::newRow("wide into square") << QSize(200, 100) << QSize(100, 100) << QSize(100, 50) << true;
    QTest::newRow("tall into square") << QSize(100, 300) << QSize(100, 100) << QSize(33, 100) << true;
    QTest::newRow("same proportions") << QSize(100, 100) << QSize(50, 50) << QSize(50, 50) << false;
    QTest::newRow("thin line keeps one pixel") << QSize(1000, 1) << QSize(10, 10) << QSize(10, 1) << true;
    QTest::newRow("target without width") << QSize(30, 20) << QSize(0, 10) << QSize(0, 10) << true;
    QTest::newRow("size without height") << QSize(30, 0) << QSize(10, 10) << QSize(10, 10) << true;
}

void TestGeneralUtilImage::fitSizeKeepingAspect()
{
    QFETCH(QSize, size);
    QFETCH(QSize, target);
    QFETCH(QSize, expected);
    QFETCH(bool, result);
    QCOMPARE(GeneralUtil::fitSizeKeepingAspect(size, target), result);
    QCOMPARE(size, expected);
}

void TestGeneralUtilImage::keepInside_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QPoint>("shift");
    QTest::newRow("inside") << QRect(0, 0, 100, 100) << true << QPoint(0, 0);
    QTest::newRow("out on the left") << QRect(-10, 20, 30, 30) << false << QPoint(10, 0);
    QTest::newRow("out on the right") << QRect(80, 20, 30, 30) << false << QPoint(-10, 0);
    QTest::newRow("out at the top") << QRect(20, -5, 30, 30) << false << QPoint(0, 5);
    QTest::newRow("out at the bottom left") << QRect(-3, 90, 30, 30) << false << QPoint(3, -20);
}

void TestGeneralUtilImage::keepInside()
{
    QFETCH(QRect, rect);
    QFETCH(bool, inside);
    QFETCH(QPoint, shift);
    QPoint offset(1, 2);
    QCOMPARE(GeneralUtil::keepInside(QRect(0, 0, 100, 100), rect, offset), inside);
    QCOMPARE(offset, QPoint(1, 2) + shift);
    QPointF offsetF(1, 2);
    QCOMPARE(GeneralUtil::keepInside(QRectF(0, 0, 100, 100), QRectF(rect), offsetF), inside);
    QCOMPARE(offsetF, QPointF(1, 2) + QPointF(shift));
}

void TestGeneralUtilImage::lineRectIntersections_data()
{
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("intercept");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::newRow("diagonal") << 1.0 << 0.0 << QPointF(0, 0) << QPointF(100, 100);
    QTest::newRow("other diagonal") << -1.0 << 100.0 << QPointF(0, 100) << QPointF(100, 0);
    QTest::newRow("top to bottom") << 2.0 << -50.0 << QPointF(25, 0) << QPointF(75, 100);
    QTest::newRow("left to top") << -2.0 << 40.0 << QPointF(0, 40) << QPointF(20, 0);
    QTest::newRow("horizontal") << 0.0 << 30.0 << QPointF(0, 30) << QPointF(100, 30);
}

void TestGeneralUtilImage::lineRectIntersections()
{
    QFETCH(double, slope);
    QFETCH(double, intercept);
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QPointF p1, p2;
    GeneralUtil::lineRectIntersections(slope, intercept, 100, 100, p1, p2);
    QCOMPARE(p1, first);
    QCOMPARE(p2, second);
}

QTEST_MAIN(TestGeneralUtilImage)
#include "tst_generalutil_image.moc"
