/*
 * Checks the window glass helpers on a system without desktop composition: the queries say no, the
 * requests return false and leave the window's attributes alone, and colours come from the
 * application palette. Two further helpers are covered: a shared notifier that updates the
 * registered windows when composition changes, and mouse trackers that signal the cursor's
 * movements.
 */
#include "compositionchangenotifier.h"
#include "mousetracker.h"
#include "windowglass.h"

#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QtTest>

class TestWindowGlass : public QObject
{
    Q_OBJECT

private slots:
    void noCompositionHere();
    void glassRequestsFailAndLeaveTheWindow();
    void systemColour_data();
    void systemColour();
    void notifierSkipsDestroyedWindows();
    void everyTrackerSeesAMove();
};

void TestWindowGlass::noCompositionHere()
{
    // Asked three times, so that a failed lookup has to give the same answer on later calls as on
    // the first.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!resolveDwmApi());
        QVERIFY(!isDwmCompositionEnabled());
    }
    QCOMPARE(dwmColorizationColor(), QApplication::palette().color(QPalette::Window));
}

void TestWindowGlass::glassRequestsFailAndLeaveTheWindow()
{
    QWidget window;
    QVERIFY(!extendGlassFrame(&window, 1, 2, 3, 4));
    QVERIFY(!enableGlassBlurBehind(&window, true));
    QVERIFY(!window.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!window.testAttribute(Qt::WA_NoSystemBackground));
}

void TestWindowGlass::systemColour_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");

    QTest::newRow("active caption gradient") << 27 << int(QPalette::Active) << int(QPalette::Highlight);
    // The inactive caption is expected from the Disabled group, not from Inactive.
    QTest::newRow("inactive caption gradient") << 28 << int(QPalette::Disabled) << int(QPalette::Highlight);
    QTest::newRow("window") << 5 << int(QPalette::Active) << int(QPalette::Base);
    QTest::newRow("button text") << 18 << int(QPalette::Active) << int(QPalette::ButtonText);
    // An index with no colour of its own, above or below the known ones, falls back to the active
    // Window colour.
    QTest::newRow("unknown index") << 99 << int(QPalette::Active) << int(QPalette::Window);
    QTest::newRow("negative index") << -1 << int(QPalette::Active) << int(QPalette::Window);
}

void TestWindowGlass::systemColour()
{
    QFETCH(int, index);
    QFETCH(int, group);
    QFETCH(int, role);

    // A palette with a translucent highlight: system colours are always opaque.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::All, QPalette::Highlight, QColor(64, 128, 255, 100));
    QApplication::setPalette(palette);
    QColor expected = palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role));
    // In the two highlight rows this turns (64, 128, 255, 100) into (64, 128, 255, 255). Comparing
    // colours takes alpha into account.
    expected.setAlpha(255);
    QCOMPARE(systemColor(index), expected);
    // The palette belongs to the whole application, so the tests that follow need the saved one
    // back.
    QApplication::setPalette(saved);
}

void TestWindowGlass::notifierSkipsDestroyedWindows()
{
    CompositionChangeNotifier *notifier = compositionNotifier();
    QCOMPARE(compositionNotifier(), notifier);
    QVERIFY(!notifier->isVisible());
    QWidget kept;
    // Set by hand, since a plain widget lacks the attribute and its removal could not be seen
    // otherwise.
    kept.setAttribute(Qt::WA_NoSystemBackground);
    auto *gone = new QWidget;
    notifier->registerWindow(&kept);
    notifier->registerWindow(gone);
    // Destroyed while still registered: the change reported below has to pass over it and still
    // reach the other window.
    delete gone;
    notifier->compositionChanged();
    // Composition is off: the window paints its system background again.
    QVERIFY(!kept.testAttribute(Qt::WA_NoSystemBackground));
}

void TestWindowGlass::everyTrackerSeesAMove()
{
    MouseTracker first, second;
    QSignalSpy firstMoves(&first, &MouseTracker::cursorMoved);
    QSignalSpy secondMoves(&second, &MouseTracker::cursorMoved);
    QCursor::setPos(40, 50);
    QTRY_VERIFY(firstMoves.count() >= 1 && secondMoves.count() >= 1);
    // The first move shows that both trackers are running. The second is the one whose position is
    // checked, on the last signal, as there may be several.
    QCursor::setPos(70, 90);
    QTRY_COMPARE(firstMoves.last().at(0).toPoint(), QPoint(70, 90));
    QTRY_COMPARE(secondMoves.last().at(0).toPoint(), QPoint(70, 90));
    // A cursor that stays put reports nothing.
    const int before = firstMoves.count();
    QTest::qWait(300);
    QCOMPARE(firstMoves.count(), before);
}

QTEST_MAIN(TestWindowGlass)
#include "tst_windowglass.moc"
