/*
 * Checks how a component reacts to being moved and clicked. The snap tests pass a proposed
 * position straight to constrainPosition(), while the others send mouse input through the
 * fixture's view and read back the component's position, selection or editing state. Snaps to the
 * grid and to other components are switched off where they would disturb the numbers. Module
 * switches are shared defaults that have to be set before a rectangle is created, and init()
 * resets them.
 */
#include "wysiwygcomponent.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

// A component's answer to the mouse: dead zone, snaps to other components and to the grid,
// the selection kept in the working area, Shift cycling and double clicks.
class TestWysiwygAttraction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void gridSnap_data();
    void gridSnap();
    void componentSnap_data();
    void componentSnap();
    void firstCandidateWins();
    void deadZone_data();
    void deadZone();
    void selectionStaysInTheWorkingArea();
    void shiftClickCycles_data();
    void shiftClickCycles();
    void rightPressKeepsTheSelection();
    void consumedPressSelectsNothing();
    void doubleClick_data();
    void doubleClick();
    void hoverFrameOnlyWhenUnselected();
};

namespace
{

// Sends the event synchronously to the viewport, so the view translates it for the scene as with
// real input. It includes no release; the caller has to send that.
void sendDoubleClick(WysiwygTestFixture &fixture, const QPointF &scenePos)
{
    const QPoint local = fixture.viewportPoint(scenePos);
    QMouseEvent event(QEvent::MouseButtonDblClick, local, fixture.view->viewport()->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fixture.view->viewport(), &event);
}

} // namespace

// QtTest calls this before each test function and data row. Tests that set consumesPress or
// editable don't reset them, so without this they would leak into later tests.
void TestWysiwygAttraction::init()
{
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
}

void TestWysiwygAttraction::gridSnap_data()
{
    QTest::addColumn<QPointF>("proposed");
    QTest::addColumn<QPointF>("expected");

    // Step 20, distance 4: a coordinate is pulled when it is less than 4 whole units off a line.
    QTest::newRow("4 off stays") << QPointF(44, 70) << QPointF(44, 70);
    QTest::newRow("3.5 off snaps") << QPointF(43.5, 70) << QPointF(40, 70);
    QTest::newRow("4 below stays") << QPointF(36, 70) << QPointF(36, 70);
    // Each axis is judged by itself: x 50 is 10 from both neighbouring lines and stays, y 78.5
    // goes to 80.
    QTest::newRow("y on its own") << QPointF(50, 78.5) << QPointF(50, 80);
    QTest::newRow("both") << QPointF(101, 198) << QPointF(100, 200);
}

void TestWysiwygAttraction::gridSnap()
{
    QFETCH(QPointF, proposed);
    QFETCH(QPointF, expected);

    WysiwygTestFixture fixture;
    // Leaves the grid as the one thing that can pull.
    fixture.scene->enableAttractionInterComponents(false);
    WysiwygComponent *component = fixture.addRectangle(QRect(100, 100, 40, 20));
    component->setSelected(true);

    QCOMPARE(component->constrainPosition(proposed), expected);
}

void TestWysiwygAttraction::componentSnap_data()
{
    QTest::addColumn<QPointF>("proposed");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QPointF>("expected");

    // The other component is 40 x 40 at (200, 100); the dragged one is 40 x 40 too.
    QTest::newRow("right edge 4 short") << QPointF(156, 100) << false << QPointF(160, 100);
    QTest::newRow("right edge 5 short") << QPointF(155, 100) << false << QPointF(155, 100);
    // The edges attract from both sides: 163 + 40 = 203 is 3 too far and is pulled back.
    QTest::newRow("overlap by 3") << QPointF(163, 100) << false << QPointF(160, 100);
    // The dragged left edge meets the other's right edge, 200 + 40 = 240.
    QTest::newRow("left edge 4 beyond") << QPointF(244, 110) << false << QPointF(240, 110);
    QTest::newRow("bottom edge 4 above") << QPointF(210, 56) << false << QPointF(210, 60);
    // Right edge 196 goes to 200 and bottom edge 103 to 100, both in one call.
    QTest::newRow("both axes") << QPointF(156, 63) << false << QPointF(160, 60);
    // A snap to a component wins: the grid would have taken y 103 to 100.
    QTest::newRow("no grid after a snap") << QPointF(156, 103) << true << QPointF(160, 103);
    // The right edge at 190 is 10 short, too far to snap, so the grid takes over: y 103 becomes
    // 100, while x 150 lies midway between two lines.
    QTest::newRow("grid without a snap") << QPointF(150, 103) << true << QPointF(150, 100);
}

void TestWysiwygAttraction::componentSnap()
{
    QFETCH(QPointF, proposed);
    QFETCH(bool, grid);
    QFETCH(QPointF, expected);

    WysiwygTestFixture fixture;
    fixture.scene->enableGridAttraction(grid);
    fixture.addRectangle(QRect(200, 100, 40, 40));
    // Index 4 differs from the other's default, and the start at (20, 20) is far from it: the
    // result depends on the proposed position alone.
    WysiwygComponent *dragged = fixture.addRectangle(QRect(20, 20, 40, 40), 4);
    dragged->setSelected(true);

    QCOMPARE(dragged->constrainPosition(proposed), expected);
}

void TestWysiwygAttraction::firstCandidateWins()
{
    WysiwygTestFixture fixture;
    fixture.scene->enableGridAttraction(false);
    // 1 unit to the right lies one component, 4 to the left one stacked above it: the scene
    // lists the upper one first, and the first within reach wins, not the nearest.
    fixture.addRectangle(QRect(197, 100, 40, 40), 0);
    fixture.addRectangle(QRect(112, 100, 40, 40), 8);
    WysiwygComponent *dragged = fixture.addRectangle(QRect(20, 20, 40, 40), 4);
    dragged->setSelected(true);

    // The proposed right edge is 196. The lower component would pull it to 197, giving 157; the
    // upper one ends at 112 + 40 = 152 and wins with index 8.
    QCOMPARE(dragged->constrainPosition(QPointF(156, 100)), QPointF(152, 100));
}

// "travel" is the way from the point of the press, measured in a straight line and not per axis:
// (5, 5) is 7.07 long and held back, (6, 6) is 8.49 and moves.
void TestWysiwygAttraction::deadZone_data()
{
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<bool>("moves");

    QTest::newRow("7 right") << QPoint(7, 0) << false;
    QTest::newRow("7 up") << QPoint(0, -7) << false;
    QTest::newRow("5,5 is 7.07") << QPoint(5, 5) << false;
    QTest::newRow("8 right") << QPoint(8, 0) << true;
    QTest::newRow("6,6 is 8.49") << QPoint(-6, 6) << true;
}

void TestWysiwygAttraction::deadZone()
{
    QFETCH(QPoint, travel);
    QFETCH(bool, moves);

    WysiwygTestFixture fixture;
    fixture.scene->enableGridAttraction(false);
    fixture.scene->enableAttractionInterComponents(false);
    // 101 is off the grid lines and the grip is 10 inside the rectangle, so a position that jumps
    // to the mouse or to a line would show up.
    WysiwygComponent *component = fixture.addRectangle(QRect(101, 101, 40, 20));
    const QPointF grip(111, 111);

    fixture.press(grip);
    fixture.drag(grip + travel);
    QCOMPARE(component->pos(), moves ? QPointF(101, 101) + travel : QPointF(101, 101));
    // Past the zone, held back or not, it follows the mouse exactly.
    fixture.drag(grip + travel + QPoint(9, 3));
    QCOMPARE(component->pos(), QPointF(101, 101) + travel + QPoint(9, 3));
    fixture.release(grip + travel + QPoint(9, 3));
    // The release writes the final position into the component's geometry.
    QCOMPARE(component->geometry().pos, (QPoint(101, 101) + travel + QPoint(9, 3)));
}

void TestWysiwygAttraction::selectionStaysInTheWorkingArea()
{
    WysiwygTestFixture fixture;
    // Snapping would shift the positions that the limits alone should decide.
    fixture.scene->enableGridAttraction(false);
    fixture.scene->enableAttractionInterComponents(false);
    WysiwygComponent *left = fixture.addRectangle(QRect(50, 50, 40, 40));
    WysiwygComponent *right = fixture.addRectangle(QRect(150, 60, 40, 40), 4);
    left->setSelected(true);
    right->setSelected(true);

    fixture.press(QPointF(70, 70));
    // The mouse asks for -60 in x, but the left one has only 50 before the edge. Both are held at
    // -50, so they keep their distance; y is free and moves by 5.
    fixture.drag(QPointF(10, 75));
    QCOMPARE(left->pos(), QPointF(0, 55));
    QCOMPARE(right->pos(), QPointF(100, 65));
    // The mouse is 330 from the press on both axes. The selection ends at x 190 and y 100, which
    // leaves 400 - 190 = 210 and 300 - 100 = 200. The right one thus goes from (150, 60) to (360,
    // 260).
    fixture.drag(QPointF(400, 400));
    // The selection's far corner meets the area's far corner (400 x 300).
    QCOMPARE(right->pos(), QPointF(360, 260));
    QCOMPARE(left->pos(), QPointF(260, 250));
    fixture.release(QPointF(400, 400));
    QCOMPARE(left->geometry().pos, QPoint(260, 250));
    QCOMPARE(right->geometry().pos, QPoint(360, 260));
}

// Starts with the top one (index 8) selected. Each Shift click selects the next one below under
// the mouse, and after the lowest it begins again at the top.
void TestWysiwygAttraction::shiftClickCycles_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("expectedZ");

    QTest::newRow("none") << 0 << 8;
    QTest::newRow("one") << 1 << 4;
    QTest::newRow("two") << 2 << 0;
    QTest::newRow("three wraps to the top") << 3 << 8;
}

void TestWysiwygAttraction::shiftClickCycles()
{
    QFETCH(int, clicks);
    QFETCH(int, expectedZ);

    WysiwygTestFixture fixture;
    fixture.addRectangle(QRect(50, 50, 60, 40), 0);
    fixture.addRectangle(QRect(60, 55, 60, 40), 4);
    WysiwygComponent *top = fixture.addRectangle(QRect(55, 60, 60, 40), 8);
    top->setSelected(true);

    // (80, 80) lies inside all three rectangles, which is what gives the clicks something to cycle
    // through.
    for (int i = 0; i < clicks; ++i)
        fixture.click(QPointF(80, 80), Qt::ShiftModifier);

    const QList<WysiwygComponent *> selected = fixture.scene->selectedComponents();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first()->geometry().z, expectedZ);
    QVERIFY(selected.first()->isSingleSelected());
}

void TestWysiwygAttraction::rightPressKeepsTheSelection()
{
    WysiwygTestFixture fixture;
    WysiwygComponent *selected = fixture.addRectangle(QRect(50, 50, 60, 40));
    WysiwygComponent *other = fixture.addRectangle(QRect(200, 50, 60, 40), 4);
    selected->setSelected(true);

    // The press lands on the other component, which a left click would select. With the right
    // button the existing selection has to survive.
    fixture.press(QPointF(220, 60), Qt::NoModifier, Qt::RightButton);
    fixture.release(QPointF(220, 60), Qt::RightButton);

    QVERIFY(selected->isSelected());
    QVERIFY(!other->isSelected());
}

void TestWysiwygAttraction::consumedPressSelectsNothing()
{
    // Set before the rectangle is added, as its module takes the switch from the defaults.
    WysiModuleRectangle::defaults().consumesPress = true;
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(50, 50, 60, 40));

    fixture.press(QPointF(60, 60));
    // 40 units on each axis is far beyond the dead zone, so a component that stays put shows that
    // the press never started a drag.
    fixture.drag(QPointF(100, 100));
    fixture.release(QPointF(100, 100));

    // The module saw the press exactly once, and neither selection, position nor undo stack took
    // notice of it.
    QCOMPARE(static_cast<WysiModuleRectangle *>(component->module())->presses, 1);
    QVERIFY(!component->isSelected());
    QCOMPARE(component->pos(), QPointF(50, 50));
    QCOMPARE(fixture.scene->undoStack()->count(), 0);
}

void TestWysiwygAttraction::doubleClick_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QStringList>("editingCalls");

    QTest::newRow("not editable") << false << false << QStringList();
    QTest::newRow("editable") << true << true << QStringList{"startEditing(true)"};
}

void TestWysiwygAttraction::doubleClick()
{
    QFETCH(bool, editable);
    QFETCH(bool, editing);
    QFETCH(QStringList, editingCalls);

    WysiModuleRectangle::defaults().editable = editable;
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(50, 50, 60, 40));
    auto *module = static_cast<WysiModuleRectangle *>(component->module());
    QSignalSpy inspector(fixture.scene, &WysiwygScene::inspector_required);

    // Follows the order Qt delivers for a real double click: press, release, double click,
    // release.
    fixture.click(QPointF(60, 60));
    sendDoubleClick(fixture, QPointF(60, 60));
    fixture.release(QPointF(60, 60));

    // The inspector is asked for once in both rows; being editable adds the editing and doesn't
    // replace the request.
    QCOMPARE(inspector.count(), 1);
    QCOMPARE(component->isEditing(), editing);
    QStringList calls;
    // The module logs other calls too, so just those that start editing are compared, with their
    // argument.
    for (const QString &call : module->calls) {
        if (call.startsWith(QLatin1String("startEditing")))
            calls.append(call);
    }
    QCOMPARE(calls, editingCalls);
    QVERIFY(component->isSelected());
}

void TestWysiwygAttraction::hoverFrameOnlyWhenUnselected()
{
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(50, 50, 60, 40));
    // Begins outside the component, so that the next move is a real entry.
    fixture.hover(QPointF(10, 10));
    QVERIFY(!component->isHovered());
    fixture.hover(QPointF(60, 60));
    QVERIFY(component->isHovered());
    fixture.hover(QPointF(10, 10));
    QVERIFY(!component->isHovered());

    // A selected component must not report hovering even with the mouse right over it.
    component->setSelected(true);
    fixture.hover(QPointF(60, 60));
    QVERIFY(!component->isHovered());
}

QTEST_MAIN(TestWysiwygAttraction)
#include "tst_wysiwygattraction.moc"
