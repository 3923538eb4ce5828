#include "generalutil.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

namespace
{

QRect avail()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

// The offscreen platform draws no real frames (it reports a thin fixed one once a window
// is shown): these tests check the arithmetic, not a window manager.
class TestGeneralUtilWindow : public QObject
{
    Q_OBJECT

private slots:
    void frameMargins();
    void saveAndRestoreRoundTrip();
    void restoredAgainAndAgain_data();
    void restoredAgainAndAgain();
    void maximizedRoundTrip();
    void restoreWindowGeometry_data();
    void restoreWindowGeometry();
    void restoreCentresOnParent();
    void fitToScreen_data();
    void fitToScreen();
    void centerOnScreen_data();
    void centerOnScreen();
    void adjustShadowMarginsChildren();
    void adjustShadowMarginsLayout();
    void freezeSize();
    void keyTests_data();
    void keyTests();
};

void TestGeneralUtilWindow::frameMargins()
{
    QWidget window;
    window.setGeometry(40, 50, 200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QMargins m = GeneralUtil::frameMargins(&window);
    QCOMPARE(window.frameGeometry(), window.geometry().marginsAdded(m));
    // No window: nothing to measure or save, and no crash.
    QCOMPARE(GeneralUtil::frameMargins(nullptr), QMargins());
    QVERIFY(GeneralUtil::windowGeometryToSave(nullptr).isNull());
}

void TestGeneralUtilWindow::saveAndRestoreRoundTrip()
{
    QWidget first;
    first.setGeometry(avail().left() + 30, avail().top() + 40, 320, 210);
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    const QRect saved = GeneralUtil::windowGeometryToSave(&first);
    // The frame's position with the client's size.
    QCOMPARE(saved, QRect(first.frameGeometry().topLeft(), first.size()));

    QWidget second;
    GeneralUtil::restoreWindowGeometry(&second, saved, QRect());
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    QCOMPARE(second.geometry(), first.geometry());
}

namespace
{

// Restores its geometry when shown, as the main window does at each start.
class RestoredOnShow : public QWidget
{
public:
    QRect saved;

protected:
    void showEvent(QShowEvent *event) override
    {
        if (!saved.isNull())
            GeneralUtil::restoreWindowGeometry(this, saved, QRect());
        QWidget::showEvent(event);
    }
};

} // namespace

void TestGeneralUtilWindow::restoredAgainAndAgain_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("before the window is made") << "before";
    QTest::newRow("from its show event") << "shown";
    QTest::newRow("made, not yet shown") << "made";
}

// Saved at each close and restored at the next start, three times over: the window stays
// where it was, whatever its frame, and however far it had come before the restore.
void TestGeneralUtilWindow::restoredAgainAndAgain()
{
    QFETCH(QString, when);
    const QRect first(avail().left() + 100, avail().top() + 136, 320, 210);
    QRect saved = first;
    for (int start = 1; start <= 3; ++start) {
        RestoredOnShow window;
        if (when == QLatin1String("shown")) {
            window.saved = saved;
        } else {
            if (when == QLatin1String("made"))
                window.winId();
            GeneralUtil::restoreWindowGeometry(&window, saved, QRect());
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.frameGeometry().topLeft(), first.topLeft());
        QCOMPARE(window.size(), first.size());
        saved = GeneralUtil::windowGeometryToSave(&window);
        QCOMPARE(saved, first);
    }
}

void TestGeneralUtilWindow::maximizedRoundTrip()
{
    QWidget first;
    first.resize(200, 100);
    first.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    QCOMPARE(GeneralUtil::windowGeometryToSave(&first), GeneralUtil::maximizedMarker());
    QCOMPARE(GeneralUtil::maximizedMarker().right(), -3);

    QWidget second;
    const QRect normal(avail().left() + 10, avail().top() + 20, 250, 150);
    second.setGeometry(normal);
    GeneralUtil::restoreWindowGeometry(&second, GeneralUtil::maximizedMarker(), QRect(1, 2, 3, 4));
    QVERIFY(second.isMaximized());
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    QCOMPARE(second.normalGeometry(), normal);
}

void TestGeneralUtilWindow::restoreWindowGeometry_data()
{
    const QRect a = avail();
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QRect>("fallback");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("inside") << QRect(a.left() + 10, a.top() + 10, 200, 100) << QRect()
                            << QRect(a.left() + 10, a.top() + 10, 200, 100);
    QTest::newRow("100 left of the area is shifted in")
        << QRect(a.left() - 100, a.top() + 50, 300, 200) << QRect() << QRect(a.left(), a.top() + 50, 300, 200);
    QTest::newRow("above the area is shifted down")
        << QRect(a.left() + 5, a.top() - 30, 300, 200) << QRect() << QRect(a.left() + 5, a.top(), 300, 200);
    QTest::newRow("wider than the area is cut") << QRect(a.left() + 50, a.top() + 10, a.width() + 100, 200) << QRect()
                                                << QRect(a.left() + 50, a.top() + 10, a.width() - 50, 200);
    QTest::newRow("lower than the area is cut")
        << QRect(a.left() + 5, a.bottom() - 99, 300, 200) << QRect() << QRect(a.left() + 5, a.bottom() - 99, 300, 100);
    QTest::newRow("null saved uses the fallback")
        << QRect() << QRect(a.left() + 7, a.top() + 8, 210, 120) << QRect(a.left() + 7, a.top() + 8, 210, 120);
    QRect centred(0, 0, 300, 200);
    centred.moveCenter(a.center());
    QTest::newRow("nothing saved centres the window") << QRect() << QRect() << centred;
    // A rectangle left on a screen that is no longer there keeps its size on this one.
    QTest::newRow("saved on a missing screen") << QRect(a.right() + 500, a.top() + 10, 300, 200) << QRect() << centred;
}

void TestGeneralUtilWindow::restoreWindowGeometry()
{
    QFETCH(QRect, saved);
    QFETCH(QRect, fallback);
    QFETCH(QRect, expected);
    QWidget window;
    window.setGeometry(0, 0, 300, 200);
    GeneralUtil::restoreWindowGeometry(&window, saved, fallback, -1);
    QVERIFY(!window.isMaximized());
    QCOMPARE(window.geometry(), expected);
}

void TestGeneralUtilWindow::restoreCentresOnParent()
{
    QWidget parent;
    parent.setGeometry(avail().left() + 100, avail().top() + 100, 400, 300);
    QWidget child(&parent, Qt::Dialog);
    child.setGeometry(0, 0, 100, 50);
    GeneralUtil::restoreWindowGeometry(&child, QRect(), QRect(), 0);
    QCOMPARE(child.geometry().center(), parent.geometry().center());
}

void TestGeneralUtilWindow::fitToScreen_data()
{
    const QRect a = avail();
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QRect>("expected");
    QRect small(0, 0, 200, 100);
    small.moveCenter(a.center());
    QTest::newRow("fits") << QSize(200, 100) << false << small;
    QTest::newRow("larger both ways") << QSize(a.width() + 10, a.height() + 10) << true << QRect();
    QRect wide(0, 0, a.width(), 100);
    wide.moveCenter(a.center());
    QTest::newRow("wider only") << QSize(a.width() + 500, 100) << false << wide;
}

void TestGeneralUtilWindow::fitToScreen()
{
    QFETCH(QSize, wanted);
    QFETCH(bool, maximized);
    QFETCH(QRect, expected);
    QWidget window;
    window.resize(50, 50);
    GeneralUtil::fitToScreen(&window, wanted);
    QCOMPARE(window.isMaximized(), maximized);
    if (!maximized)
        QCOMPARE(window.geometry(), expected);
}

void TestGeneralUtilWindow::centerOnScreen_data()
{
    const QRect a = avail();
    QTest::addColumn<QRect>("reference");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("inWindow");
    QTest::addColumn<QPoint>("centre");
    QTest::newRow("no reference") << QRect() << false << false << a.center();
    QTest::newRow("hidden reference") << QRect(a.left() + 10, a.top() + 10, 100, 100) << false << false << a.center();
    const QRect middle(a.left() + 200, a.top() + 150, 200, 160);
    QTest::newRow("visible reference") << middle << true << false << middle.center();
    // Near the right edge the window is kept inside the area.
    const QRect edge(a.right() - 99, a.top() + 200, 100, 100);
    QTest::newRow("reference at the edge")
        << edge << true << false << QPoint((a.right() - 299 + a.right()) / 2, edge.center().y());
    // A widget inside a window (the reference's rectangle on the screen): over it, not over
    // its place in the window.
    QTest::newRow("widget in a window") << middle << true << true << middle.center();
}

void TestGeneralUtilWindow::centerOnScreen()
{
    QFETCH(QRect, reference);
    QFETCH(bool, visible);
    QFETCH(bool, inWindow);
    QFETCH(QPoint, centre);
    QScopedPointer<QWidget> top;
    QWidget *ref = nullptr;
    if (reference.isValid()) {
        top.reset(new QWidget);
        ref = top.data();
        ref->setGeometry(reference);
        if (inWindow) {
            const QPoint offset(60, 40);
            top->setGeometry(QRect(reference.topLeft() - offset, reference.size() + QSize(120, 80)));
            ref = new QWidget(top.data());
            ref->setGeometry(QRect(offset, reference.size()));
        }
        if (visible) {
            top->show();
            QVERIFY(QTest::qWaitForWindowExposed(top.data()));
        }
    }
    QWidget window;
    window.setGeometry(0, 0, 300, 200);
    GeneralUtil::centerOnScreen(&window, ref);
    QCOMPARE(window.frameGeometry().center(), centre);
    QVERIFY(avail().contains(window.frameGeometry()));
}

void TestGeneralUtilWindow::adjustShadowMarginsChildren()
{
    QWidget widget;
    widget.setGeometry(100, 100, 200, 150);
    QWidget *child = new QWidget(&widget);
    child->move(5, 6);
    QWidget *grandChild = new QWidget(child);
    grandChild->move(1, 1);
    bool shadowOn = false;

    GeneralUtil::adjustShadowMargins(&widget, &shadowOn, true, 10);
    QVERIFY(shadowOn);
    QCOMPARE(widget.geometry(), QRect(90, 90, 220, 170));
    QCOMPARE(child->pos(), QPoint(15, 16));
    QCOMPARE(grandChild->pos(), QPoint(1, 1));

    GeneralUtil::adjustShadowMargins(&widget, &shadowOn, true, 10);
    QCOMPARE(widget.geometry(), QRect(90, 90, 220, 170));
    QCOMPARE(child->pos(), QPoint(15, 16));

    GeneralUtil::adjustShadowMargins(&widget, &shadowOn, false, 10);
    QVERIFY(!shadowOn);
    QCOMPARE(widget.geometry(), QRect(100, 100, 200, 150));
    QCOMPARE(child->pos(), QPoint(5, 6));

    GeneralUtil::adjustShadowMargins(&widget, nullptr, true, 10);
    GeneralUtil::adjustShadowMargins(nullptr, &shadowOn, true, 10);
    QCOMPARE(widget.geometry(), QRect(100, 100, 200, 150));
}

void TestGeneralUtilWindow::adjustShadowMarginsLayout()
{
    QWidget widget;
    widget.setGeometry(100, 100, 200, 150);
    auto *layout = new QVBoxLayout(&widget);
    layout->setContentsMargins(1, 2, 3, 4);
    bool shadowOn = false;
    GeneralUtil::adjustShadowMargins(&widget, &shadowOn, true, 8);
    QCOMPARE(layout->contentsMargins(), QMargins(9, 10, 11, 12));
    QCOMPARE(widget.geometry(), QRect(92, 92, 216, 166));
    GeneralUtil::adjustShadowMargins(&widget, &shadowOn, false, 8);
    QCOMPARE(layout->contentsMargins(), QMargins(1, 2, 3, 4));
    QCOMPARE(widget.geometry(), QRect(100, 100, 200, 150));
}

void TestGeneralUtilWindow::freezeSize()
{
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.resize(210, 120);
    GeneralUtil::freezeSize(&dialog);
    QCOMPARE(dialog.minimumSize(), QSize(210, 120));
    QCOMPARE(dialog.maximumSize(), QSize(210, 120));
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);

    QWidget parent;
    QWidget *child = new QWidget(&parent);
    child->resize(30, 20);
    GeneralUtil::freezeSize(child);
    QCOMPARE(child->maximumSize(), QSize(30, 20));
    QCOMPARE(child->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

void TestGeneralUtilWindow::keyTests_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("ctrlD");
    QTest::addColumn<bool>("deleteKey");
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier) << true << false;
    QTest::newRow("Ctrl+Shift+D") << int(Qt::Key_D) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << false;
    QTest::newRow("Ctrl+D on the keypad")
        << int(Qt::Key_D) << int(Qt::ControlModifier | Qt::KeypadModifier) << false << false;
    QTest::newRow("D") << int(Qt::Key_D) << int(Qt::NoModifier) << false << false;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << false << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << false << true;
    QTest::newRow("Shift+Backspace") << int(Qt::Key_Backspace) << int(Qt::ShiftModifier) << false << false;
}

void TestGeneralUtilWindow::keyTests()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, ctrlD);
    QFETCH(bool, deleteKey);
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(GeneralUtil::isCtrlD(&event), ctrlD);
    QCOMPARE(GeneralUtil::isDeleteKey(&event), deleteKey);
}

QTEST_MAIN(TestGeneralUtilWindow)
#include "tst_generalutil_window.moc"
