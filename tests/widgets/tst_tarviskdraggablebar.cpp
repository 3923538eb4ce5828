/*
 * Exercises the bar's height hints, its change signals, the option that describes its title and
 * the pixels it paints for its types. The two table-driven tests take their rows from the _data
 * function of the same name. No window is shown: the hints are asked for directly, and grab()
 * renders a widget into a pixmap without showing it.
 */
#include "tarviskdraggablebar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

// Lets the enum travel in a QVariant, which the test table's columns and QFETCH need.
Q_DECLARE_METATYPE(TarviskDraggableBar::Type)

class TestTarviskDraggableBar : public QObject
{
    Q_OBJECT

private slots:
    void minimumHeight_data();
    void minimumHeight();
    void settersAlwaysSignal();
    void titleOption_data();
    void titleOption();
    void paintsItsType();
};

void TestTarviskDraggableBar::minimumHeight_data()
{
    QTest::addColumn<TarviskDraggableBar::Type>("type");
    QTest::addColumn<bool>("effect");
    QTest::addColumn<int>("layoutHeight");
    QTest::addColumn<int>("expected");

    // The gradient picture is 8 pixels high, the picture title bar's background 26.
    QTest::newRow("dark title bar with its gradient") << TarviskDraggableBar::DarkTitleBar << true << 0 << 31;
    // Without the gradient its 8 pixels are missing: 31 - 8 = 23.
    QTest::newRow("dark title bar without effect") << TarviskDraggableBar::DarkTitleBar << false << 0 << 23;
    // The larger of the bar's own height and the layout's wins: 40 against 31 here, 70 against 54
    // for the bottom bar.
    QTest::newRow("dark title bar, a taller layout") << TarviskDraggableBar::DarkTitleBar << true << 40 << 40;
    QTest::newRow("bottom bar, empty layout") << TarviskDraggableBar::DarkBottomBar << true << 0 << 54;
    QTest::newRow("bottom bar, a taller layout") << TarviskDraggableBar::DarkBottomBar << true << 70 << 70;
    // This type takes its height from the picture alone, so a layout asking for 40 still gives 26.
    QTest::newRow("picture bar whatever the layout") << TarviskDraggableBar::PictureTitleBar << true << 40 << 26;
}

void TestTarviskDraggableBar::minimumHeight()
{
    QFETCH(TarviskDraggableBar::Type, type);
    QFETCH(bool, effect);
    QFETCH(int, layoutHeight);
    QFETCH(int, expected);

    TarviskDraggableBar bar;
    auto *layout = new QHBoxLayout(&bar);
    // The style's default margins would add to the layout's height and spoil the expected numbers.
    layout->setContentsMargins(0, 0, 0, 0);
    if (layoutHeight) {
        auto *filler = new QWidget;
        filler->setMinimumSize(10, layoutHeight);
        layout->addWidget(filler);
    }
    bar.setType(type);
    bar.setUseEffect(effect);
    QCOMPARE(bar.minimumSizeHint().height(), expected);
    QCOMPARE(bar.sizeHint().height(), expected);
}

void TestTarviskDraggableBar::settersAlwaysSignal()
{
    TarviskDraggableBar bar;
    QSignalSpy types(&bar, &TarviskDraggableBar::typeChanged);
    QSignalSpy effects(&bar, &TarviskDraggableBar::useEffectChanged);
    // A new bar is already a dark title bar, as paintsItsType() relies on, so this sets the value
    // it has and still expects the signal.
    bar.setType(TarviskDraggableBar::DarkTitleBar);
    bar.setUseEffect(true);
    QCOMPARE(types.count(), 1);
    QCOMPARE(effects.count(), 1);
    QVERIFY(bar.gradientPixmap().height() == 8);
    bar.setUseEffect(false);
    QVERIFY(bar.gradientPixmap().isNull());
}

void TestTarviskDraggableBar::titleOption_data()
{
    QTest::addColumn<TarviskDraggableBar::Type>("type");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("dark title bar: white 11 pixels") << TarviskDraggableBar::DarkTitleBar << 11 << QColor(Qt::white);
    QTest::newRow("picture bar: black 13 pixels") << TarviskDraggableBar::PictureTitleBar << 13 << QColor(Qt::black);
}

void TestTarviskDraggableBar::titleOption()
{
    QFETCH(TarviskDraggableBar::Type, type);
    QFETCH(int, pixelSize);
    QFETCH(QColor, colour);

    QWidget window;
    // The bar has no title of its own here; the option's text comes from the title of the window
    // around it.
    window.setWindowTitle("Loan");
    auto *bar = new TarviskDraggableBar(&window);
    bar->setType(type);
    bar->resize(300, 40);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    // styleOption() also sets the title font on the painter it is given, which is why the font is
    // read from the painter afterwards. The small image just gives the painter something to be
    // active on.
    const QStyleOptionButton option = bar->styleOption(&painter);
    QCOMPARE(option.text, QString("Loan"));
    QCOMPARE(option.iconSize, QSize(18, 18));
    QCOMPARE(painter.font().pixelSize(), pixelSize);
    QCOMPARE(option.fontMetrics.height(), QFontMetrics(painter.font()).height());
    QCOMPARE(option.palette.color(QPalette::Disabled, QPalette::ButtonText), colour);
}

void TestTarviskDraggableBar::paintsItsType()
{
    // Dark title bar: grey lines at the top and bottom of the painted area, the gradient band under it.
    TarviskDraggableBar title;
    title.resize(100, 31);
    QImage image = title.grab().toImage();
    QCOMPARE(image.pixelColor(50, 0), QColor(196, 196, 196));
    // Of the 31 rows the lowest 8 belong to the gradient, so the painted area is rows 0 to 22 and
    // the band rows 23 to 30. Row 24 below is therefore inside the band.
    QCOMPARE(image.pixelColor(50, 22), QColor(196, 196, 196));
    QCOMPARE(image.pixelColor(50, 15), QColor(43, 43, 41));
    QVERIFY(image.pixelColor(50, 24).value() < image.pixelColor(50, 0).value());

    // Bottom bar: filled dark, white lines.
    TarviskDraggableBar bottom;
    bottom.setType(TarviskDraggableBar::DarkBottomBar);
    bottom.resize(100, 54);
    image = bottom.grab().toImage();
    QCOMPARE(image.pixelColor(50, 0), QColor(255, 255, 255));
    // A bottom bar has no band below it, so its second line is the very last row, 54 - 1 = 53.
    QCOMPARE(image.pixelColor(50, 53), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(50, 27), QColor(39, 39, 39));

    // Picture bar: the picture, with rounded top corners.
    QWidget holder;
    // Without this the holder's own background would fill the rounded corners and their alpha
    // could not be 0.
    holder.setAttribute(Qt::WA_TranslucentBackground);
    auto *picture = new TarviskDraggableBar(&holder);
    picture->setType(TarviskDraggableBar::PictureTitleBar);
    picture->setGeometry(0, 0, 200, 26);
    holder.resize(200, 26);
    image = holder.grab().toImage();
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(100, 12).alpha(), 255);
    // The bottom corners stay square, so the corner pixel is opaque.
    QCOMPARE(image.pixelColor(0, 25).alpha(), 255);
}

QTEST_MAIN(TestTarviskDraggableBar)
#include "tst_tarviskdraggablebar.moc"
