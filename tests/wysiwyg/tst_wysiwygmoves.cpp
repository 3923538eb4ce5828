/*
 * Plays mouse gestures on a fixture's scene, or calls the scene's move and resize functions
 * directly, and then checks two results: how many commands the undo stack holds and what geometry
 * the component's record keeps. Each test function builds its own WysiwygTestFixture, so it starts
 * with a fresh scene and stack. The functions ending in _data supply the rows for the test of the
 * same name. A gesture has to run in the order press, drag, release, since the undo step is looked
 * for after the release.
 */
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"

#include <QUndoStack>
#include <QtTest>

// The end of a drag as one undo step, and the moves and resizes the view's keys ask for.
class TestWysiwygMoves : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dragOfThreeIsOneMove();
    void twoDragsMerge();
    void releaseWithoutMovePushesNothing_data();
    void releaseWithoutMovePushesNothing();
    void moveSelection_data();
    void moveSelection();
    void resizeComponent_data();
    void resizeComponent();
};

// Qt Test calls this before each test function and each data row. The rectangle defaults are
// shared static state, so they are put back before a fixture creates rectangles from them.
void TestWysiwygMoves::init()
{
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
}

void TestWysiwygMoves::dragOfThreeIsOneMove()
{
    WysiwygTestFixture fixture;
    // Both attractions are off, so the positions checked below are the plain mouse distance and
    // not a snapped one.
    fixture.scene->enableGridAttraction(false);
    fixture.scene->enableAttractionInterComponents(false);
    QList<WysiwygComponent *> three;
    for (int i = 0; i < 3; ++i) {
        // The rectangles start at x = 50, 110 and 170, with a gap of 20 between neighbours.
        three.append(fixture.addRectangle(QRect(50 + 60 * i, 50, 40, 40), 4 * i));
        three.last()->setSelected(true);
    }
    // A fourth rectangle stays unselected and so is no part of the dragged group.
    fixture.addRectangle(QRect(50, 200, 40, 40), 12);

    // The point lies inside the first rectangle, which is already selected, so the drag takes the
    // whole selection. Three steps of 10 give a shift of 30: x goes from 50 to 80, from 110 to 140
    // and from 170 to 200.
    fixture.press(QPointF(60, 60));
    for (int step = 1; step <= 3; ++step)
        fixture.drag(QPointF(60 + 10 * step, 60));
    fixture.release(QPointF(90, 60));

    QUndoStack *stack = fixture.scene->undoStack();
    // Three components and three mouse moves still leave a single command.
    QCOMPARE(stack->count(), 1);
    QVERIFY2(stack->undoText().startsWith(QLatin1String("Move")), qPrintable(stack->undoText()));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(three.at(i)->data()->geometry.pos, QPoint(80 + 60 * i, 50));

    fixture.scene->undo();
    for (int i = 0; i < 3; ++i) {
        // Undo has to bring back both the stored record and the position of the item in the scene.
        QCOMPARE(three.at(i)->data()->geometry.pos, QPoint(50 + 60 * i, 50));
        QCOMPARE(three.at(i)->pos(), QPointF(50 + 60 * i, 50));
    }
}

// The first drag moves the rectangle by (20, 0), the second by (0, 30), so it goes from (50, 50)
// over (70, 50) to (70, 80).
void TestWysiwygMoves::twoDragsMerge()
{
    WysiwygTestFixture fixture;
    fixture.scene->enableGridAttraction(false);
    WysiwygComponent *component = fixture.addRectangle(QRect(50, 50, 40, 40));

    fixture.press(QPointF(60, 60));
    fixture.drag(QPointF(80, 60));
    fixture.release(QPointF(80, 60));
    // The second press has to hit the rectangle where the first drag left it, now x = 70 to 110.
    fixture.press(QPointF(80, 60));
    fixture.drag(QPointF(80, 90));
    fixture.release(QPointF(80, 90));

    QUndoStack *stack = fixture.scene->undoStack();
    QCOMPARE(stack->count(), 1);
    QCOMPARE(component->data()->geometry.pos, QPoint(70, 80));
    // One undo goes back to the start of the first drag, not to the stop at (70, 50).
    fixture.scene->undo();
    QCOMPARE(component->data()->geometry.pos, QPoint(50, 50));
}

void TestWysiwygMoves::releaseWithoutMovePushesNothing_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("selected");

    QTest::newRow("click on a component") << QPointF(60, 60) << QPointF(60, 60) << 1;
    // The pointer moves by (5, 3), which still counts as a click and selects the component.
    QTest::newRow("held within the dead zone") << QPointF(60, 60) << QPointF(65, 63) << 1;
    // The band starts on empty ground and ends beyond both rectangles, the second of which reaches
    // to 140, so both become selected.
    QTest::newRow("rubber band") << QPointF(30, 30) << QPointF(150, 150) << 2;
}

void TestWysiwygMoves::releaseWithoutMovePushesNothing()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(int, selected);

    WysiwygTestFixture fixture;
    // Needed for the rubber band row: in this mode a press on empty ground opens a band.
    fixture.view->setDragMode(QGraphicsView::RubberBandDrag);
    fixture.addRectangle(QRect(50, 50, 40, 40));
    fixture.addRectangle(QRect(100, 100, 40, 40), 4);

    fixture.press(from);
    // Going through the midpoint gives two move events before the release.
    fixture.drag((from + to) / 2);
    fixture.drag(to);
    fixture.release(to);

    QCOMPARE(fixture.scene->undoStack()->count(), 0);
    // The selection count shows that the gesture reached the scene; an empty stack alone would
    // also result from lost events.
    QCOMPARE(fixture.scene->selectedComponents().size(), selected);
}

// A target is kept inside the area by its far edge: in the first row x = 5000 becomes 790 - 100 =
// 690.
void TestWysiwygMoves::moveSelection_data()
{
    QTest::addColumn<QRectF>("selection");
    QTest::addColumn<bool>("by");
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<int>("commands");

    // The scene rectangle is 800 x 600 at (0, 0), so the area is (10, 10) to (790, 590).
    QTest::newRow("far right, y kept in")
        << QRectF(200, 200, 100, 50) << false << QPointF(5000, 20) << QPointF(690, 20) << 1;
    QTest::newRow("negative x keeps x") << QRectF(200, 200, 100, 50) << false << QPointF(-1, 5) << QPointF(200, 10)
                                        << 1;
    // The right edge wins when the selection does not fit: 790 - 900 = -110, left of the area's
    // own start.
    QTest::newRow("wider than the area") << QRectF(200, 200, 900, 50) << false << QPointF(0, 0) << QPointF(-110, 10)
                                         << 1;
    QTest::newRow("already there") << QRectF(200, 200, 100, 50) << false << QPointF(200, 200) << QPointF(200, 200) << 0;
    // 10 - 1 = 9 is brought back to 10, so nothing changes and no command is pushed.
    QTest::newRow("left at the edge") << QRectF(10, 10, 100, 50) << true << QPointF(-1, 0) << QPointF(10, 10) << 0;
    QTest::newRow("one down") << QRectF(100, 100, 100, 50) << true << QPointF(0, 1) << QPointF(100, 101) << 1;
    QTest::newRow("half unit rounds up") << QRectF(10.5, 100, 100, 50) << true << QPointF(0, 1) << QPointF(11, 101)
                                         << 1;
}

void TestWysiwygMoves::moveSelection()
{
    QFETCH(QRectF, selection);
    QFETCH(bool, by);
    QFETCH(QPointF, target);
    QFETCH(QPointF, expected);
    QFETCH(int, commands);

    WysiwygTestFixture fixture;
    fixture.scene->setSceneRect(0, 0, 800, 600);
    WysiwygComponent *component = fixture.addRectangle(QRect(0, 0, int(selection.width()), int(selection.height())));
    fixture.addRectangle(QRect(300, 400, 40, 40), 4);
    // The position is set on the item because a QRect holds whole numbers only and one row starts
    // at 10.5.
    component->setPos(selection.topLeft());
    component->setSelected(true);

    // The target is an offset for moveSelectionBy and an absolute point for moveSelectionTo.
    if (by)
        fixture.scene->moveSelectionBy(target);
    else
        fixture.scene->moveSelectionTo(target.x(), target.y());

    QCOMPARE(fixture.scene->undoStack()->count(), commands);
    if (commands) {
        QCOMPARE(QPointF(component->data()->geometry.pos), expected);
        QCOMPARE(component->pos(), expected);
    }
}

void TestWysiwygMoves::resizeComponent_data()
{
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<int>("commands");

    // A width or height of zero or less keeps the present one, here 100 x 40 from the test's
    // rectangle.
    QTest::newRow("width kept") << QSize(1, 1) << 0 << 30 << QSize(100, 30) << 1;
    QTest::newRow("height kept") << QSize(1, 1) << 120 << -4 << QSize(120, 40) << 1;
    // The 30 asked for is raised to the minimum of 50.
    QTest::newRow("minimum height") << QSize(10, 50) << 0 << 30 << QSize(100, 50) << 1;
    QTest::newRow("same size") << QSize(1, 1) << 100 << 40 << QSize(100, 40) << 0;
}

void TestWysiwygMoves::resizeComponent()
{
    QFETCH(QSize, minimum);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, expected);
    QFETCH(int, commands);

    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(50, 50, 100, 40));
    component->setMinimumSize(minimum);
    component->setSelected(true);

    fixture.scene->resizeComponent(component, width, height);

    QCOMPARE(fixture.scene->undoStack()->count(), commands);
    // The record and the component itself must agree on the size.
    QCOMPARE(component->data()->geometry.size, expected);
    QCOMPARE(component->geometry().size, expected);
}

// The .moc include below is needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestWysiwygMoves)
#include "tst_wysiwygmoves.moc"
