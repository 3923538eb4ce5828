#include "bwcoverflowcontainer.h"
#include "bwcoverflowscrollbar.h"
#include "bwcoverflowwidget.h"
#include "coverflowanimator.h"
#include "mouseinput.h"
#include "testslide.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{

// A window holding the bar where a 500-pixel track fits, for presses that go through the
// window system (the bar asks the application which buttons are held).
class BarWindow : public QWidget
{
public:
    BarWindow()
    {
        resize(600, 60);
        bar = new BwCoverFlowScrollBar(Qt::Horizontal, this);
        bar->setGeometry(10, 20, 542, 16);
    }
    void mousePressEvent(QMouseEvent *) override { ++pressesLeftToMe; }

    QPoint inWindow(const QPoint &onBar) const { return bar->mapTo(this, onBar); }
    void press(const QPoint &onBar) { QTest::mousePress(windowHandle(), Qt::LeftButton, {}, inWindow(onBar)); }
    void move(const QPoint &onBar) { QTest::mouseMove(windowHandle(), inWindow(onBar)); }
    void release(const QPoint &onBar) { QTest::mouseRelease(windowHandle(), Qt::LeftButton, {}, inWindow(onBar)); }

    BwCoverFlowScrollBar *bar;
    int pressesLeftToMe = 0;
};

void keep(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("TARVISK_GRAB_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void writePicture(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(120, 80, 40));
    QVERIFY(image.save(path));
}

} // namespace

class TestBwCoverFlowScrollBar : public QObject
{
    Q_OBJECT

private slots:
    void builtInTheme();
    void cursor_data();
    void cursor();
    void pixelToValue_data();
    void pixelToValue();
    void loadTheme();
    void dragFollowsThePointer();
    void heldButtonRepeats();
    void pressesLeftToTheParent_data();
    void pressesLeftToTheParent();
    void container();
};

void TestBwCoverFlowScrollBar::builtInTheme()
{
    BarWindow window;
    BwCoverFlowScrollBar *bar = window.bar;
    QCOMPARE(bar->sizeHint(), QSize(59, 16));
    QCOMPARE(bar->leftButtonRect(), QRect(0, 0, 21, 16));
    QCOMPARE(bar->rightButtonRect(), QRect(542 - 21, 0, 21, 16));
    QCOMPARE(bar->trackRect(), QRect(21, 0, 500, 16));
    bar->setRange(0, 99);
    bar->setValue(40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = bar->grab().toImage();
    keep(image, "coverflow-scrollbar");
    // The cursor is lighter than the track around it.
    const QRect cursor = bar->cursorRect();
    QVERIFY(image.pixelColor(cursor.center()).lightness() > image.pixelColor(cursor.right() + 20, 8).lightness() + 40);
}

void TestBwCoverFlowScrollBar::cursor_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("pageStep");
    QTest::addColumn<int>("value");
    QTest::addColumn<QRect>("expected");

    // 100 slides: 500 / 109 pixels a unit, a cursor of (int)(10 × 500 / 109) = 45.
    QTest::newRow("100 slides, first") << 99 << 10 << 0 << QRect(21, 0, 45, 16);
    QTest::newRow("100 slides, middle") << 99 << 10 << 50 << QRect(21 + 229, 0, 45, 16);
    QTest::newRow("100 slides, last touches the right button") << 99 << 10 << 99 << QRect(521 - 45, 0, 45, 16);
    // 1000 slides: the cursor stays 17 wide and the units stretch to a range of 1032.
    QTest::newRow("1000 slides, middle") << 999 << 10 << 500 << QRect(21 + 500 * 500 / 1032, 0, 17, 16);
    QTest::newRow("1000 slides, last") << 999 << 10 << 999 << QRect(521 - 17, 0, 17, 16);
    QTest::newRow("no page step, no cursor") << 99 << 0 << 10 << QRect();
}

void TestBwCoverFlowScrollBar::cursor()
{
    QFETCH(int, maximum);
    QFETCH(int, pageStep);
    QFETCH(int, value);
    QFETCH(QRect, expected);

    BarWindow window;
    window.bar->setRange(0, maximum);
    window.bar->setPageStep(pageStep);
    window.bar->setValue(value);
    QCOMPARE(window.bar->cursorRect(), expected);
}

void TestBwCoverFlowScrollBar::pixelToValue_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("value");

    QTest::newRow("track start") << 21 << 0;
    QTest::newRow("track end") << 521 << 99;
    QTest::newRow("halfway") << 271 << 50;
    QTest::newRow("left of the track") << 3 << 0;
    QTest::newRow("right of the track") << 540 << 99;
}

void TestBwCoverFlowScrollBar::pixelToValue()
{
    QFETCH(int, x);
    QFETCH(int, value);

    BarWindow window;
    window.bar->setRange(0, 99);
    QCOMPARE(window.bar->pixelToValue(x), value);
}

void TestBwCoverFlowScrollBar::loadTheme()
{
    BarWindow window;
    BwCoverFlowScrollBar *bar = window.bar;
    QVERIFY(!bar->loadTheme(QStringLiteral("/no/such/theme")));
    QCOMPARE(bar->sizeHint(), QSize(59, 16));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writePicture(folder.filePath("button.png"), QSize(30, 20));
    writePicture(folder.filePath("slider.png"), QSize(4, 20));
    writePicture(folder.filePath("cursor-side.png"), QSize(5, 20));
    // Without a cursor middle the theme is refused and the old one kept.
    QVERIFY(!bar->loadTheme(folder.path()));
    QCOMPARE(bar->sizeHint(), QSize(59, 16));

    writePicture(folder.filePath("cursor-middle.jpg"), QSize(2, 20));
    writePicture(folder.filePath("Cursor-Grip.png"), QSize(90, 90));
    QVERIFY(bar->loadTheme(folder.path()));
    // Buttons 30 each, cursor ends 5 each, middle 2; the grip's name differs in case and is skipped.
    QCOMPARE(bar->sizeHint(), QSize(30 + 5 + 2 + 5 + 30, 20));
    QCOMPARE(bar->rightButtonRect(), QRect(542 - 30, 0, 30, 20));
}

void TestBwCoverFlowScrollBar::dragFollowsThePointer()
{
    BarWindow window;
    BwCoverFlowScrollBar *bar = window.bar;
    bar->setRange(0, 99);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy valueChanged(bar, &QScrollBar::valueChanged);

    const QPoint start = bar->cursorRect().center();
    window.press(start);
    QVERIFY(bar->isSliderDown());
    QCOMPARE(valueChanged.count(), 0);

    // Each step right lands on the value under the pointer (5 units a unit of 500 / 99).
    window.move(start + QPoint(50, 0));
    QCOMPARE(bar->value(), bar->pixelToValue(start.x() + 50));
    window.move(start + QPoint(101, 0));
    const int right = bar->value();
    QCOMPARE(right, bar->pixelToValue(start.x() + 101));
    // Jittering back by a pixel does not lower it; a move that keeps x changes nothing.
    window.move(start + QPoint(100, 0));
    QCOMPARE(bar->value(), right);
    window.move(start + QPoint(100, 3));
    QCOMPARE(bar->value(), right);
    // A real move left does.
    window.move(start + QPoint(60, 0));
    window.move(start + QPoint(40, 0));
    QVERIFY(bar->value() < right);

    window.release(start + QPoint(40, 0));
    QVERIFY(!bar->isSliderDown());
    const int released = bar->value();
    window.move(start + QPoint(200, 0));
    QCOMPARE(bar->value(), released);
}

void TestBwCoverFlowScrollBar::heldButtonRepeats()
{
    BarWindow window;
    BwCoverFlowScrollBar *bar = window.bar;
    bar->setRange(0, 99);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint onButton = bar->rightButtonRect().center();
    QCursor::setPos(bar->mapToGlobal(onButton));

    // One step at once, nothing more for a second, then a step every 125 ms.
    window.press(onButton);
    QCOMPARE(bar->value(), 1);
    QVERIFY(bar->isRightButtonHeld());
    const QImage held = bar->grab().toImage();
    keep(held, "coverflow-scrollbar-held");
    QTest::qWait(700);
    QCOMPARE(bar->value(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= 3, 5000);

    // The repeat steps from wherever the pointer is: on the track right of the cursor, a page.
    QCursor::setPos(bar->mapToGlobal(QPoint(400, 8)));
    const int before = bar->value();
    bar->repeatTimer_timeout();
    QCOMPARE(bar->value(), before + 10);
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= before + 20, 5000);

    window.release(QPoint(400, 8));
    QTest::qWait(50);
    const int released = bar->value();
    QTest::qWait(400);
    QCOMPARE(bar->value(), released);
    QVERIFY(!bar->isRightButtonHeld());
}

void TestBwCoverFlowScrollBar::pressesLeftToTheParent_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("toParent");
    QTest::addColumn<int>("value");

    QTest::newRow("left button") << 99 << int(Qt::LeftButton) << 0 << 1;
    QTest::newRow("right button") << 99 << int(Qt::RightButton) << 1 << 0;
    QTest::newRow("empty range") << 0 << int(Qt::LeftButton) << 1 << 0;
}

void TestBwCoverFlowScrollBar::pressesLeftToTheParent()
{
    QFETCH(int, maximum);
    QFETCH(int, button);
    QFETCH(int, toParent);
    QFETCH(int, value);

    BarWindow window;
    window.bar->setRange(0, maximum);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Straight to the bar: through the window a right press would also open its context menu.
    const QPoint onButton = window.bar->rightButtonRect().center();
    MouseInput::press(window.bar, onButton, Qt::MouseButton(button), Qt::MouseButton(button));
    MouseInput::release(window.bar, onButton, Qt::MouseButton(button));
    QCOMPARE(window.pressesLeftToMe, toParent);
    QCOMPARE(window.bar->value(), value);
}

void TestBwCoverFlowScrollBar::container()
{
    QWidget window;
    auto *flow = new BwCoverFlowWidget(nullptr);
    auto *container = new BwCoverFlowContainer(&window, flow);
    for (int i = 0; i < 20; ++i)
        flow->addSlide(new TestSlide(flow, i));
    container->resize(800, 400);
    window.resize(800, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BwCoverFlowScrollBar *bar = container->scrollBar();
    QCOMPARE(bar->parentWidget(), flow);
    QCOMPARE(flow->scrollBar(), bar);
    QCOMPARE(flow->parentWidget(), container);
    // Over the bottom of the cover flow, 50 pixels in from each side, 15 rows above the edge.
    QCOMPARE(bar->geometry(), QRect(50, 400 - 15 - 16, 700, 16));
    flow->render();
    QVERIFY(!bar->isHidden());
    QCOMPARE(bar->maximum(), 19);

    // The bar moves the row and the arrival is announced by the container.
    QSignalSpy changed(container, &BwCoverFlowContainer::indexChanged);
    bar->setValue(7);
    QCOMPARE(flow->currentIndex(), 7);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 10000);
    QCOMPARE(changed.first().first().toInt(), 7);
    keep(window.grab().toImage(), "coverflow-container");
}

QTEST_MAIN(TestBwCoverFlowScrollBar)
#include "tst_bwcoverflowscrollbar.moc"
