#include "gradientxmlproperties.h"
#include "testsupport.h"

#include <QBrush>
#include <QDomDocument>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QtTest>

class TestGradientXmlProperties : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAsWritten();
    void fixtureAndRoundTrip();
    void solidBrush_data();
    void solidBrush();
    void gradientEndPoints_data();
    void gradientEndPoints();
    void gradientBrushCarriesBothColours();
    void validity();
    void painting();
};

void TestGradientXmlProperties::defaultsAsWritten()
{
    GradientXmlProperties gradient;
    QDomDocument document;
    QVERIFY(document.setContent(gradient.toXml(QStringLiteral("dump"), true, false)));
    const QDomElement root = document.documentElement();
    const QStringList keys{QStringLiteral("pt1"), QStringLiteral("pt2"), QStringLiteral("col1"), QStringLiteral("col2"),
                           QStringLiteral("has_gradient")};
    const QStringList values{QStringLiteral("(30 50)"), QStringLiteral("(70 50)"), QStringLiteral("#00000000"),
                             QStringLiteral("#00000000"), QStringLiteral("false")};
    QStringList written;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        written.append(child.tagName());
    QCOMPARE(written, keys);
    for (int i = 0; i < keys.count(); ++i)
        QCOMPARE(root.firstChildElement(keys.at(i)).attribute(QStringLiteral("val")), values.at(i));
}

void TestGradientXmlProperties::fixtureAndRoundTrip()
{
    GradientXmlProperties gradient;
    QString error;
    QVERIFY2(gradient.loadFromFile(TestSupport::dataPath(QStringLiteral("recorddata/gradient.xml")),
                                   QStringLiteral("dump"), &error),
             qPrintable(error));
    QCOMPARE(gradient.pt1, QPointF(30.5, 50.25));
    QCOMPARE(gradient.pt2, QPointF(100, 0));
    QCOMPARE(gradient.col1, QColor(255, 0, 0, 128));
    QCOMPARE(gradient.col2, QColor(0, 0, 255));
    QCOMPARE(gradient.has_gradient, true);

    GradientXmlProperties read;
    QVERIFY(read.fromXml(gradient.toXml(QStringLiteral("dump"), true, false), QStringLiteral("dump"), nullptr));
    QVERIFY(read == gradient);
    QCOMPARE(read.col1, gradient.col1);
}

void TestGradientXmlProperties::solidBrush_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("default is transparent black") << QColor(0, 0, 0, 0) << 100 << QColor(0, 0, 0, 0);
    QTest::newRow("half opacity truncates alpha") << QColor(255, 0, 0) << 50 << QColor(255, 0, 0, 127);
    QTest::newRow("full opacity keeps alpha") << QColor(10, 20, 30, 200) << 100 << QColor(10, 20, 30, 200);
    QTest::newRow("invalid counts as transparent") << QColor() << 100 << QColor(0, 0, 0, 0);
}

void TestGradientXmlProperties::solidBrush()
{
    QFETCH(QColor, colour);
    QFETCH(int, opacity);

    GradientXmlProperties gradient;
    gradient.col1 = colour;
    gradient.col2 = QColor(Qt::green); // unused without gradient
    QBrush brush;
    QVERIFY(gradient.brush(QSizeF(40, 20), opacity, &brush));
    QCOMPARE(brush.style(), Qt::SolidPattern);
    QTEST(brush.color(), "expected");
}

void TestGradientXmlProperties::gradientEndPoints_data()
{
    QTest::addColumn<QPointF>("pt1");
    QTest::addColumn<QPointF>("pt2");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("final");

    QTest::newRow("diagonal on a stretched box turns the axis")
        << QPointF(0, 0) << QPointF(100, 100) << QSizeF(200, 100) << QPointF(60, -30) << QPointF(140, 130);
    QTest::newRow("diagonal on a square stays")
        << QPointF(0, 0) << QPointF(100, 100) << QSizeF(100, 100) << QPointF(0, 0) << QPointF(100, 100);
    QTest::newRow("horizontal axis is only scaled")
        << QPointF(30, 50) << QPointF(70, 50) << QSizeF(200, 100) << QPointF(60, 50) << QPointF(140, 50);
    QTest::newRow("vertical axis is only scaled")
        << QPointF(50, 10) << QPointF(50, 90) << QSizeF(300, 50) << QPointF(150, 5) << QPointF(150, 45);
    QTest::newRow("zero width gives the scaled points")
        << QPointF(0, 0) << QPointF(100, 100) << QSizeF(0, 100) << QPointF(0, 0) << QPointF(0, 100);
    QTest::newRow("zero height gives the scaled points")
        << QPointF(20, 10) << QPointF(80, 90) << QSizeF(200, 0) << QPointF(40, 0) << QPointF(160, 0);
}

void TestGradientXmlProperties::gradientEndPoints()
{
    QFETCH(QPointF, pt1);
    QFETCH(QPointF, pt2);
    QFETCH(QSizeF, size);
    QFETCH(QPointF, start);
    QFETCH(QPointF, final);

    GradientXmlProperties gradient;
    gradient.pt1 = pt1;
    gradient.pt2 = pt2;
    QPointF gotStart, gotFinal;
    gradient.gradientEndPoints(size, &gotStart, &gotFinal);
    QVERIFY2(qAbs(gotStart.x() - start.x()) < 1e-9 && qAbs(gotStart.y() - start.y()) < 1e-9,
             qPrintable(QStringLiteral("start %1 %2").arg(gotStart.x()).arg(gotStart.y())));
    QVERIFY2(qAbs(gotFinal.x() - final.x()) < 1e-9 && qAbs(gotFinal.y() - final.y()) < 1e-9,
             qPrintable(QStringLiteral("final %1 %2").arg(gotFinal.x()).arg(gotFinal.y())));
}

void TestGradientXmlProperties::gradientBrushCarriesBothColours()
{
    GradientXmlProperties gradient;
    gradient.has_gradient = true;
    gradient.col1 = QColor(255, 0, 0);
    gradient.col2 = QColor(0, 0, 255, 200);
    QBrush brush;
    QVERIFY(gradient.brush(QSizeF(100, 100), 50, &brush));
    QCOMPARE(brush.style(), Qt::LinearGradientPattern);
    const auto *linear = static_cast<const QLinearGradient *>(brush.gradient());
    QCOMPARE(linear->start(), QPointF(30, 50));
    QCOMPARE(linear->finalStop(), QPointF(70, 50));
    const QGradientStops stops = linear->stops();
    QCOMPARE(stops.count(), 2);
    QCOMPARE(stops.first().second, QColor(255, 0, 0, 127));
    QCOMPARE(stops.last().second, QColor(0, 0, 255, 100));
}

void TestGradientXmlProperties::validity()
{
    GradientXmlProperties gradient;
    QVERIFY(gradient.isValid());
    gradient.col1 = QColor();
    QVERIFY(gradient.isValid());
    gradient.col2 = QColor();
    QVERIFY(!gradient.isValid());
}

void TestGradientXmlProperties::painting()
{
    GradientXmlProperties gradient;
    gradient.col1 = QColor(255, 0, 0);
    QCOMPARE(gradient.middleColor(), QColor(255, 0, 0));

    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    QVERIFY(gradient.paintRoundedRect(&painter, QRect(2, 2, 6, 6), 100, 0));
    QCOMPARE(painter.brush().style(), Qt::NoBrush);
    QCOMPARE(painter.brushOrigin(), QPoint(0, 0));
    painter.end();
    QCOMPARE(image.pixelColor(4, 4), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);

    // Pixel (5, 5) is centred five eighths along the axis from x = 3 to x = 7.
    gradient.has_gradient = true;
    gradient.col2 = QColor(0, 0, 255);
    const QColor middle = gradient.middleColor();
    QVERIFY2(qAbs(middle.red() - 96) <= 4 && qAbs(middle.blue() - 159) <= 4 && middle.green() == 0,
             qPrintable(middle.name()));
}

QTEST_MAIN(TestGradientXmlProperties)
#include "tst_gradientxmlproperties.moc"
