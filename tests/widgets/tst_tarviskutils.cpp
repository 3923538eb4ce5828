/*
 * Exercises helpers for fonts, for drawing frames and head bands, and for telling whether the
 * program runs from its development tree. The drawing tests paint into transparent images, where
 * an alpha of 0 proves that a pixel was left alone; their widgets are not shown and just supply
 * sizes and positions. developmentTree() and printDevelopmentTree() work as a pair across two
 * processes, the first starting a copy of this program that runs the second.
 */
#include "tarviskutils.h"

#include <QFontInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace
{

QImage canvas(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The pixels of a new QImage are undefined, so without the fill the checks for alpha 0 would
    // mean nothing.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

class TestTarviskUtils : public QObject
{
    Q_OBJECT

private slots:
    void font_data();
    void font();
    void roundedFrameAround();
    void roundedFrameInsideATinyWidget();
    void headBandIsCentred();
    void developmentTree();
    // Run by developmentTree() in a copy of this program.
    void printDevelopmentTree();
};

void TestTarviskUtils::font_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pixels");
    QTest::newRow("13") << 13 << 18;
    QTest::newRow("15") << 15 << 21;
    QTest::newRow("20") << 20 << 27;
    QTest::newRow("10") << 10 << 14;
}

void TestTarviskUtils::font()
{
    QFETCH(int, size);
    QFETCH(int, pixels);
    const QFont font = TarviskUtils::font(size);
    // pixelSize() is -1 for a font sized in points, so the size must be set in pixels. The numbers
    // differ: 13 gives 18 pixels.
    QCOMPARE(font.pixelSize(), pixels);
    // This is the name asked for, while QFontInfo below reports the face found. The test thus
    // needs a system that answers Arial with Liberation Sans.
    QCOMPARE(font.family(), QString("Arial"));
    // Arial is answered by a metric-compatible face.
    QCOMPARE(QFontInfo(font).family(), QString("Liberation Sans"));
    QCOMPARE(TarviskUtils::panelBackgroundColor(), QColor(240, 242, 249));
}

void TestTarviskUtils::roundedFrameAround()
{
    QWidget parent;
    parent.resize(200, 120);
    auto *child = new QWidget(&parent);
    child->setGeometry(20, 30, 100, 40);
    QImage image = canvas(parent.size());
    QPainter painter(&image);
    const QPen pen(Qt::NoPen);
    const QBrush brush(Qt::red);
    TarviskUtils::drawRoundedFrameAround(&painter, child, pen, brush, TarviskUtils::roundedFrameMargin());
    painter.end();
    // The rectangle (19, 19) 102 x 62: one pixel wider at each side, 11 taller above and below.
    QCOMPARE(image.pixelColor(70, 20), QColor(Qt::red));
    // The frame fills rows 19 to 19 + 62 - 1 = 80 and columns 19 to 120. The probes for alpha 0
    // stand two pixels outside.
    QCOMPARE(image.pixelColor(70, 80), QColor(Qt::red));
    QCOMPARE(image.pixelColor(70, 17).alpha(), 0);
    QCOMPARE(image.pixelColor(70, 82).alpha(), 0);
    QCOMPARE(image.pixelColor(20, 50), QColor(Qt::red));
    QCOMPARE(image.pixelColor(120, 50), QColor(Qt::red));
    QCOMPARE(image.pixelColor(17, 50).alpha(), 0);
    QCOMPARE(image.pixelColor(122, 50).alpha(), 0);
    // Corners rounded with a radius of 11.
    QCOMPARE(image.pixelColor(20, 20).alpha(), 0);
}

void TestTarviskUtils::roundedFrameInsideATinyWidget()
{
    QWidget tiny;
    tiny.resize(2, 2);
    QImage image = canvas(QSize(2, 2));
    QPainter painter(&image);
    // The frame sits one pixel inside the widget, as the panel below shows, so 2 - 1 - 1 = 0
    // leaves nothing to draw.
    TarviskUtils::drawRoundedFrame(&painter, &tiny, QPen(Qt::NoPen), QBrush(Qt::red), 4);
    // The painter must let go of the image before another one is assigned to it below.
    painter.end();
    QCOMPARE(image, canvas(QSize(2, 2)));

    QWidget panel;
    panel.resize(60, 40);
    image = canvas(panel.size());
    painter.begin(&image);
    TarviskUtils::drawRoundedFrame(&painter, &panel, QPen(Qt::NoPen), QBrush(Qt::blue), 4);
    painter.end();
    QCOMPARE(image.pixelColor(30, 1), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(30, 0).alpha(), 0);
}

void TestTarviskUtils::headBandIsCentred()
{
    const QImage band(":/filters/background1.png");
    // The check needs a picture higher than the 20 pixels of the widget.
    QVERIFY(band.height() > 20);
    // Lower than the picture: the band starts above the widget and its middle shows.
    QWidget low;
    low.resize(50, 20);
    QImage image = canvas(low.size());
    QPainter painter(&image);
    TarviskUtils::drawTopHeadBand(&painter, &low);
    painter.end();
    // Lines up the two middle rows in whole numbers. For a picture 40 high this would be 9 - 19 =
    // -10, so row 0 of the widget shows row 10 of the picture and row 19 shows row 29.
    const int top = (20 - 1) / 2 - (band.height() - 1) / 2;
    QVERIFY(top < 0);
    QCOMPARE(image.pixelColor(25, 0), band.pixelColor(0, -top));
    QCOMPARE(image.pixelColor(25, 19), band.pixelColor(0, 19 - top));
}

void TestTarviskUtils::developmentTree()
{
    // Run from its build folder, with its sources beside it.
    QVERIFY(isDevelopmentTree());

    // The same program elsewhere is not in a development tree.
    QTemporaryDir dir;
    const QString copy = dir.filePath("elsewhere");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcess process;
    // Qt Test runs just the test functions named on the command line.
    process.start(copy, {"printDevelopmentTree"});
    QVERIFY(process.waitForFinished(60000));
    // Searches the output for the line, because the test log goes to standard output as well.
    QVERIFY2(process.readAllStandardOutput().contains("development tree: 0"), "the copy believed it was built here");
}

// As a private slot this also runs in a normal run, where it prints its line and checks nothing.
void TestTarviskUtils::printDevelopmentTree()
{
    std::printf("development tree: %d\n", isDevelopmentTree() ? 1 : 0);
}

QTEST_MAIN(TestTarviskUtils)
#include "tst_tarviskutils.moc"
