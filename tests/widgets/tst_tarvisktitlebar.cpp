/*
 * Exercises a title bar that takes over a window. setWindow() makes the window frameless, sets its
 * translucency and layout margins and has its body painted by the bar; the first show then adds a
 * shadow margin of 10 pixels on each side if the desktop composites and the effect is on. Whether
 * it composites is a forced, program-wide answer: initTestCase() turns it on, and the tests that
 * turn it off restore it through a scope guard. The tests configure the bar first, then call
 * setWindow(), then show the window.
 */
#include "generalutil.h"
#include "stylizedbutton.h"
#include "tarvisktitlebar.h"
#include "windowcompositing.h"

#include <QDialog>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

namespace
{

// A frameless window as the program's forms build them: the bar on top of its layout.
struct FramedWindow {
    QDialog window;
    // A child of the dialog, which deletes it, so the pointer is good as long as the struct lives.
    TarviskTitleBar *bar;
    explicit FramedWindow(TarviskDraggableBar::Type type = TarviskDraggableBar::DarkTitleBar, bool effect = true)
    {
        auto *layout = new QVBoxLayout(&window);
        bar = new TarviskTitleBar(&window);
        layout->addWidget(bar);
        layout->addStretch();
        // Set before the tests call setWindow() themselves, so that the bar already has its type
        // and effect when it takes the window over.
        bar->setType(type);
        bar->setUseEffect(effect);
        // This is the size of the body. With the shadow the window becomes 320 x 220 at its first
        // show.
        window.resize(300, 200);
    }
};

// Counts the paint events the widget gets while the action runs. Just those delivered within the
// call count; an update that is merely posted arrives after the filter is gone.
int paintsOf(QWidget *widget, const std::function<void()> &action)
{
    struct Counter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            // False passes the event on, so counting does not change what is painted.
            return false;
        }
    } counter;
    // Qt calls the filter installed last first, so the counter sees a paint event even if the
    // bar's own filter then consumes it.
    widget->installEventFilter(&counter);
    action();
    widget->removeEventFilter(&counter);
    return counter.paints;
}

} // namespace

// Needed to use the flags as a column type of the test table.
Q_DECLARE_METATYPE(Qt::WindowFlags)

class TestTarviskTitleBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowFlags_data();
    void windowFlags();
    void firstShowGrowsOnce();
    void dialogOpensOverItsParent_data();
    void dialogOpensOverItsParent();
    void noShadowWithoutTheEffect();
    void opaqueWithoutCompositing_data();
    void opaqueWithoutCompositing();
    void storedGeometryLeavesTheMarginOut();
    void buttonsAndMargins();
    void typeSwitchesButtonThemes();
    void secondWindowTakesTheFilter();
    void paintsBodyAndShadow();
    void snapshotOnlyForANewSize();
    void windowCommands();
};

void TestTarviskTitleBar::initTestCase()
{
    // The shadow and its margin are those of a compositing desktop, which offscreen is not.
    WindowCompositing::force(WindowCompositing::AlwaysOn);
}

// The rows pin down which flags survive setWindow(). The window type is kept, and a widget that is
// no window yet becomes a Qt::Dialog if it is a QDialog and a Qt::Window otherwise. Of the hints
// in the table just the stay-on-top and stay-on-bottom ones are kept, and the frameless hint is
// added in each row.
void TestTarviskTitleBar::windowFlags_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<Qt::WindowFlags>("before");
    QTest::addColumn<Qt::WindowFlags>("after");

    QTest::newRow("a plain child becomes a window")
        << false << Qt::WindowFlags(Qt::Widget) << (Qt::Window | Qt::FramelessWindowHint);
    QTest::newRow("a dialog stays a dialog")
        << true << Qt::WindowFlags(Qt::Dialog) << (Qt::Dialog | Qt::FramelessWindowHint);
    QTest::newRow("a dialog that is not a window yet")
        << true << Qt::WindowFlags(Qt::Widget) << (Qt::Dialog | Qt::FramelessWindowHint);
    QTest::newRow("a stays-on-top tool window") << false << (Qt::Tool | Qt::WindowStaysOnTopHint)
                                                << (Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    // The two hints contradict each other, so one has to go.
    QTest::newRow("on top wins over on bottom")
        << false << (Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowStaysOnBottomHint)
        << (Qt::Window | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    QTest::newRow("on bottom kept") << false << (Qt::Window | Qt::WindowStaysOnBottomHint)
                                    << (Qt::Window | Qt::WindowStaysOnBottomHint | Qt::FramelessWindowHint);
    QTest::newRow("other hints dropped") << true << (Qt::Dialog | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint)
                                         << (Qt::Dialog | Qt::FramelessWindowHint);
}

void TestTarviskTitleBar::windowFlags()
{
    QFETCH(bool, dialog);
    QFETCH(Qt::WindowFlags, before);
    QFETCH(Qt::WindowFlags, after);

    QWidget parent;
    // The parent deletes the window. The bar is declared after the parent and so is destroyed
    // before it, while its attached window still exists.
    QWidget *window = dialog ? new QDialog(&parent) : new QWidget(&parent);
    window->setWindowFlags(before);
    TarviskTitleBar bar;
    bar.setWindow(window);
    QCOMPARE(window->windowFlags(), after);
    QVERIFY(window->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(bar.attachedWindow(), window);

    // Without the translucent option the window keeps an opaque background.
    QWidget other;
    TarviskTitleBar opaque;
    // Comes before setWindow(), which is the call that sets the attribute, as the check on the
    // first window shows without any show().
    opaque.setTranslucentWindow(false);
    opaque.setWindow(&other);
    QVERIFY(!other.testAttribute(Qt::WA_TranslucentBackground));
}

void TestTarviskTitleBar::firstShowGrowsOnce()
{
    FramedWindow framed;
    framed.bar->setWindow(&framed.window);
    // One pixel at each side stays free for the body's side lines, which paintsBodyAndShadow()
    // looks for.
    QCOMPARE(framed.window.layout()->contentsMargins(), QMargins(1, 0, 1, 0));
    framed.window.move(200, 150);
    const QRect before = framed.window.geometry();
    // The margin is not there until the first show.
    QCOMPARE(framed.bar->shadowWidth(), 0);

    framed.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
    // The window grows outwards: 300 x 200 at (200, 150) becomes 320 x 220 at (190, 140), so the
    // body keeps its place on the screen.
    QCOMPARE(framed.window.geometry(), before.adjusted(-10, -10, 10, 10));
    QCOMPARE(framed.bar->shadowWidth(), 10);
    // The shadow adds to the line margin: 1 + 10 at the sides, 0 + 10 above and below.
    QCOMPARE(framed.window.layout()->contentsMargins(), QMargins(11, 10, 11, 10));

    framed.window.hide();
    framed.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
    // Still 320 x 220. Adding the margin at each show would give 340 x 240 here.
    QCOMPARE(framed.window.size(), before.size() + QSize(20, 20));
}

void TestTarviskTitleBar::dialogOpensOverItsParent_data()
{
    QTest::addColumn<bool>("compositing");
    QTest::addColumn<bool>("moved");
    QTest::newRow("compositing") << true << false;
    QTest::newRow("compositing, placed by its opener") << true << true;
    QTest::newRow("no compositing") << false << false;
    QTest::newRow("no compositing, placed by its opener") << false << true;
}

// The shadow margin is no placement: a dialog nobody placed opens centred over its parent as
// a dialog does, and one placed by its opener keeps its body there.
void TestTarviskTitleBar::dialogOpensOverItsParent()
{
    QFETCH(bool, compositing);
    QFETCH(bool, moved);
    WindowCompositing::force(compositing ? WindowCompositing::AlwaysOn : WindowCompositing::AlwaysOff);
    // A failing QCOMPARE returns from the function at once. The guard still puts the answer back,
    // so the next test does not inherit it.
    const auto restore = qScopeGuard([] { WindowCompositing::force(WindowCompositing::AlwaysOn); });
    QWidget owner;
    owner.setGeometry(100, 100, 500, 350);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    auto *dialog = new QDialog(&owner);
    auto *layout = new QVBoxLayout(dialog);
    auto *bar = new TarviskTitleBar(dialog);
    layout->addWidget(bar);
    bar->setWindow(dialog);
    dialog->resize(300, 200);
    // Qt notes an explicit move() on the widget and then does not centre the dialog when it is
    // shown.
    if (moved)
        dialog->move(40, 50);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const int s = bar->shadowWidth();
    QCOMPARE(s, compositing ? 10 : 0);
    // Takes the shadow off again to get the body. For the placed dialog with compositing, (30, 40)
    // 320 x 220 gives (40, 50) 300 x 200.
    const QRect body = dialog->geometry().adjusted(s, s, -s, -s);
    QCOMPARE(body.size(), QSize(300, 200));
    if (moved) {
        QCOMPARE(body.topLeft(), QPoint(40, 50));
    } else {
        // Where the toolkit puts a frameless dialog of the body's size.
        QDialog plain(&owner, Qt::Dialog | Qt::FramelessWindowHint);
        // Centring depends on the size, so the comparison dialog must have the body's size, not
        // that of the window with its shadow.
        plain.resize(body.size());
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QCOMPARE(body.topLeft(), plain.geometry().topLeft());
    }
}

void TestTarviskTitleBar::noShadowWithoutTheEffect()
{
    // The record card switches the effect off: no margin, and the card counts on a width of 0.
    FramedWindow framed(TarviskDraggableBar::DarkTitleBar, false);
    framed.bar->setTranslucentWindow(false);
    framed.bar->setWindow(&framed.window);
    framed.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
    // The desktop is still forced to composite here, so it is the missing effect alone that keeps
    // the size at 300 x 200.
    QCOMPARE(framed.window.size(), QSize(300, 200));
    QCOMPARE(framed.bar->shadowWidth(), 0);
    QCOMPARE(framed.window.layout()->contentsMargins(), QMargins(1, 0, 1, 0));
}

void TestTarviskTitleBar::opaqueWithoutCompositing_data()
{
    // The type travels as an int, so the enum needs no metatype declaration in this file.
    QTest::addColumn<int>("type");
    QTest::newRow("dark title bar") << int(TarviskDraggableBar::DarkTitleBar);
    QTest::newRow("picture title bar") << int(TarviskDraggableBar::PictureTitleBar);
}

void TestTarviskTitleBar::opaqueWithoutCompositing()
{
    QFETCH(int, type);
    // Where nothing composites, the margin would be a black frame: no margin, no translucency.
    WindowCompositing::force(WindowCompositing::AlwaysOff);
    const auto restore = qScopeGuard([] { WindowCompositing::force(WindowCompositing::AlwaysOn); });
    FramedWindow framed{TarviskDraggableBar::Type(type)};
    framed.bar->setWindow(&framed.window);
    framed.window.move(200, 150);
    framed.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
    QVERIFY(!framed.window.testAttribute(Qt::WA_TranslucentBackground));
    // Nothing here called setTranslucentWindow(false): the bar gives up translucency by itself.
    QVERIFY(!framed.bar->translucentWindow());
    QCOMPARE(framed.bar->shadowWidth(), 0);
    // Without a margin the window neither grows nor shifts to make room for one.
    QCOMPARE(framed.window.geometry(), QRect(200, 150, 300, 200));
    const QImage image = framed.window.grab().toImage();
    // With compositing this corner would lie in the shadow margin and be see-through.
    QCOMPARE(image.pixelColor(0, image.height() - 1).alpha(), 255);
}

void TestTarviskTitleBar::storedGeometryLeavesTheMarginOut()
{
    // A dialog that restores its geometry before its first show and stores it on hide
    // must open at the same size every time.
    QRect stored;
    for (int opening = 0; opening < 3; ++opening) {
        // A new window in each round, because the margin is added at a window's first show.
        FramedWindow framed;
        framed.bar->setWindow(&framed.window);
        // A default QRect is invalid, so the first round opens at the struct's own size and the
        // next two at the size stored the round before.
        if (stored.isValid())
            GeneralUtil::restoreWindowGeometry(&framed.window, stored, QRect());
        framed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
        QCOMPARE(framed.window.size(), QSize(320, 220));
        // This leaves the margin out: 320 x 220 on the screen is stored as 300 x 200. Storing the
        // outer size would make each opening 20 pixels wider and higher than the last.
        stored = framed.bar->windowGeometryToSave();
        QCOMPARE(stored.size(), QSize(300, 200));
    }
}

void TestTarviskTitleBar::buttonsAndMargins()
{
    QWidget window;
    window.setWindowTitle("Statistics properties");
    auto *bar = new TarviskTitleBar(&window);
    // The tests rely on this order: index 0 is the close button and index 1 the minimize button.
    const QList<StylizedButton *> buttons = bar->findChildren<StylizedButton *>();
    QCOMPARE(buttons.size(), 3);
    QCOMPARE(bar->buttons(), int(TarviskTitleBar::CloseButton));
    QCOMPARE(buttons.at(0)->toolTip(), QString("Close"));
    // The window is not shown, so isVisible() would be false for all the buttons. isHidden() tells
    // what was set on the button itself.
    QVERIFY(!buttons.at(0)->isHidden());
    QVERIFY(buttons.at(1)->isHidden() && buttons.at(2)->isHidden());
    const int spacing = bar->layout()->spacing();
    QCOMPARE(spacing, 8);
    // The left margin holds the width of each visible button plus one spacing. If the close button
    // were 15 wide, that would be 15 + 8 = 23. The bottom margin keeps the title clear of the
    // gradient.
    QCOMPARE(bar->layout()->contentsMargins(),
             QMargins(buttons.at(0)->sizeHint().width() + spacing, 0, 6, bar->gradientPixmap().height()));

    // Brings up all three buttons, so the left margin has to grow by the other two.
    bar->setButtons(7);
    int left = 0;
    for (StylizedButton *button : buttons) {
        QVERIFY(!button->isHidden());
        left += button->sizeHint().width() + spacing;
    }
    QCOMPARE(bar->layout()->contentsMargins().left(), left);

    // The minimum width holds the margins, the icon and the title.
    bar->setWindow(&window);
    // No painter is needed here, since the option itself carries the metrics of the title font.
    const QStyleOptionButton option = bar->styleOption(nullptr);
    // Both side margins, the 18 pixel icon, the title's width and two spacings add up to the
    // minimum, so a title is not cut off.
    QCOMPARE(bar->minimumSizeHint().width(),
             left + 6 + 2 * spacing + 18 + option.fontMetrics.horizontalAdvance("Statistics properties"));
}

void TestTarviskTitleBar::typeSwitchesButtonThemes()
{
    TarviskTitleBar bar;
    const QList<StylizedButton *> buttons = bar.findChildren<StylizedButton *>();
    QCOMPARE(buttons.at(0)->theme(), QString(":/searchengine/close"));
    bar.setType(TarviskDraggableBar::PictureTitleBar);
    QCOMPARE(buttons.at(0)->theme(), QString(":/home/close-button"));
    QCOMPARE(buttons.at(1)->theme(), QString(":/searchengine/minimize"));
    for (StylizedButton *button : buttons) {
        QCOMPARE(button->maximumSize(), QSize(15, 15));
        QCOMPARE(button->textMargin(), 0);
    }
    // The picture type has no gradient below it, so nothing is reserved at the bottom.
    QCOMPARE(bar.layout()->contentsMargins().bottom(), 0);
    bar.setType(TarviskDraggableBar::DarkTitleBar);
    QCOMPARE(buttons.at(0)->theme(), QString(":/searchengine/close"));
    for (StylizedButton *button : buttons) {
        // QWIDGETSIZE_MAX is Qt's value for no limit. The limit of 15 x 15 has to be lifted again,
        // or a bar switched back would keep the small buttons.
        QCOMPARE(button->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QCOMPARE(button->textMargin(), 15);
    }

    // The picture title bar's window loses its layout margins.
    FramedWindow framed(TarviskDraggableBar::PictureTitleBar);
    framed.bar->setWindow(&framed.window);
    QCOMPARE(framed.window.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
}

void TestTarviskTitleBar::secondWindowTakesTheFilter()
{
    FramedWindow first;
    first.bar->setWindow(&first.window);
    // Samples the middle column 20 rows above the bottom, which is in the body even if there is a
    // 10 pixel margin. grab() paints the window without showing it.
    auto bodyAlpha = [](QWidget &w) { return w.grab().toImage().pixelColor(w.width() / 2, w.height() - 20).alpha(); };
    QVERIFY(bodyAlpha(first.window) > 200);

    QWidget second;
    second.resize(100, 100);
    // The bar paints its window through an event filter on it, so moving to another window must
    // also take the filter off the first one.
    first.bar->setWindow(&second);
    // The first window is no longer painted by the bar: its translucent body stays empty.
    QCOMPARE(bodyAlpha(first.window), 0);
    QVERIFY(bodyAlpha(second) > 200);
}

void TestTarviskTitleBar::paintsBodyAndShadow()
{
    FramedWindow framed;
    framed.bar->setWindow(&framed.window);
    framed.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
    const QImage image = framed.window.grab().toImage();
    const int w = image.width(), h = image.height();
    // Inside: the dark body; in the margin: the shadow, fading outwards; the corners clear.
    const QColor body = image.pixelColor(w / 2, h - 20);
    QVERIFY2(body.alpha() > 200 && body.value() < 40, qPrintable(body.name(QColor::HexArgb)));
    // The left margin is columns 0 to 9: 8 is close to the body and 1 almost at the outer edge.
    // Half the height keeps both away from the corners.
    const int nearEdge = image.pixelColor(8, h / 2).alpha();
    const int farOut = image.pixelColor(1, h / 2).alpha();
    QVERIFY2(nearEdge > farOut && nearEdge > 0 && nearEdge < 255, qPrintable(QString::number(nearEdge)));
    QVERIFY(image.pixelColor(0, 0).alpha() < nearEdge);
    // The body's side lines.
    QCOMPARE(image.pixelColor(10, h / 2), QColor(145, 145, 145));
}

void TestTarviskTitleBar::snapshotOnlyForANewSize()
{
    FramedWindow framed;
    framed.bar->setWindow(&framed.window);
    framed.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
    // Lets paints still pending from the show go through, so that they are not counted below.
    QTest::qWait(10);

    // A new size renders the window into its snapshot at once; a move renders nothing.
    QVERIFY(paintsOf(&framed.window, [&] { framed.window.resize(400, 300); }) > 0);
    QCOMPARE(paintsOf(&framed.window, [&] { framed.window.move(framed.window.pos() + QPoint(5, 5)); }), 0);
    // The window already has this size, so Qt sends no resize event and no new snapshot is due.
    QCOMPARE(paintsOf(&framed.window, [&] { framed.window.resize(400, 300); }), 0);
    // A repaint paints once, from the kept snapshot.
    QCOMPARE(paintsOf(&framed.window, [&] { framed.window.repaint(); }), 1);
}

void TestTarviskTitleBar::windowCommands()
{
    FramedWindow framed;
    framed.bar->setButtons(7);
    framed.bar->setWindow(&framed.window);
    framed.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&framed.window));
    framed.bar->showNormalOrShowMaximizedWindow();
    // The window state may change some time after the request, so the test retries instead of
    // checking once.
    QTRY_VERIFY(framed.window.isMaximized());
    framed.bar->showNormalOrShowMaximizedWindow();
    QTRY_VERIFY(!framed.window.isMaximized());

    // Index 0 is the close button, and clicking it must close the attached window, not just the
    // bar.
    framed.bar->findChildren<StylizedButton *>().at(0)->click();
    QVERIFY(!framed.window.isVisible());

    // Without a window the commands do nothing.
    TarviskTitleBar alone;
    alone.closeWindow();
    alone.showNormalOrShowMaximizedWindow();
    // With no window attached there is no geometry to store, and the answer is a null rectangle.
    QCOMPARE(alone.windowGeometryToSave(), QRect());
}

QTEST_MAIN(TestTarviskTitleBar)
#include "tst_tarvisktitlebar.moc"
