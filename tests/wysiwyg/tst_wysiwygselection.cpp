/*
 * Checks the rectangles a scene reports for its selection and its stored components, and how often
 * and with which flag it emits selectionChanged. A test builds its own fixture, adds rectangles
 * and sometimes templates, acts on the scene or presses and drags through the fixture, then
 * compares the scene's answers with the expected ones. Where updates are counted, the spy is
 * created after the setup, so that only the action under test is recorded. The rectangle defaults
 * are shared by the tests and reset before each one.
 */
#include "wysiwygcomponent.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

// Qt can build the meta-type of QList<WysiwygComponent *> from this one; the tests read that list
// back from the recorded signal arguments.
Q_DECLARE_METATYPE(WysiwygComponent *)

// The scene's selection: its rectangles, select-all and the updates a drag runs.
class TestWysiwygSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void selectionBoundingRect_data();
    void selectionBoundingRect();
    void componentsBoundingRect_data();
    void componentsBoundingRect();
    void selectAllSkipsTemplatesInOneUpdate();
    void updatesOfADrag_data();
    void updatesOfADrag();
    void multipleSelectionEndsEditing();
    void offsetsInsideTheSelection();
    void removalUpdatesOnce_data();
    void removalUpdatesOnce();
};

namespace
{

// Puts a template on the scene, as something that the bounding rectangles and select-all have to
// leave out.
QString templateOn(WysiwygScene *scene, const QRect &geometry)
{
    return scene->createComponent(QStringLiteral("WysiDataRectangle"), WysiwygTestSupport::rectangleDump(geometry),
                                  false, QString(), false);
}

} // namespace

void TestWysiwygSelection::initTestCase()
{
    // A spy made with SIGNAL() looks its argument types up by name at run time, so the list type
    // must be registered before the first spy exists.
    qRegisterMetaType<QList<WysiwygComponent *>>();
}

void TestWysiwygSelection::init()
{
    // The defaults outlive a test. Without this reset, the editable switch set in
    // multipleSelectionEndsEditing would carry over to the next one.
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
}

void TestWysiwygSelection::selectionBoundingRect_data()
{
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<QList<int>>("rotations");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QRectF>("expected");

    // Without a selection the result is a null rectangle, not the bounds of the components.
    QTest::newRow("none selected") << QList<QRect>{{10, 10, 100, 40}} << QList<int>{0} << QList<int>{} << QRectF();
    QTest::newRow("one") << QList<QRect>{{10, 10, 100, 40}, {200, 200, 20, 20}} << QList<int>{0, 0} << QList<int>{0}
                         << QRectF(10, 10, 100, 40);
    // The right edge is max(110, 220) = 220 and the bottom edge max(50, 180) = 180; from (10, 10)
    // that gives 210 by 170.
    QTest::newRow("two united") << QList<QRect>{{10, 10, 100, 40}, {200, 150, 20, 30}} << QList<int>{0, 0}
                                << QList<int>{0, 1} << QRectF(10, 10, 210, 170);
    // A quarter turn swaps width and height, while the top left corner of the bounds stays at (10,
    // 10).
    QTest::newRow("turned by 90") << QList<QRect>{{10, 10, 100, 40}} << QList<int>{90} << QList<int>{0}
                                  << QRectF(10, 10, 40, 100);
}

void TestWysiwygSelection::selectionBoundingRect()
{
    QFETCH(QList<QRect>, rects);
    QFETCH(QList<int>, rotations);
    QFETCH(QList<int>, selected);
    QFETCH(QRectF, expected);

    WysiwygTestFixture fixture;
    QList<WysiwygComponent *> components;
    for (int i = 0; i < rects.size(); ++i)
        components.append(fixture.addRectangle(rects.at(i), 4 * i, rotations.at(i)));
    // The template lies outside the expected rectangles, so counting it would change the result.
    templateOn(fixture.scene, QRect(300, 250, 50, 40));
    for (int i : selected)
        components.at(i)->setSelected(true);

    QCOMPARE(fixture.scene->selectionBoundingRect(), expected);
    QCOMPARE(fixture.scene->selectionRect(), expected);
}

void TestWysiwygSelection::componentsBoundingRect_data()
{
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<QList<int>>("rotations");
    QTest::addColumn<QPointF>("itemMovedBy");
    QTest::addColumn<QRectF>("expected");

    // A template is still added in this row, so the null rectangle also shows that it is left out.
    QTest::newRow("empty") << QList<QRect>{} << QList<int>{} << QPointF() << QRectF();
    QTest::newRow("turned by 90") << QList<QRect>{{10, 10, 100, 40}} << QList<int>{90} << QPointF()
                                  << QRectF(10, 10, 40, 100);
    // The second rectangle ends at (350, 250), which is 340 by 240 away from (10, 10).
    QTest::newRow("two") << QList<QRect>{{10, 10, 100, 40}, {300, 200, 50, 50}} << QList<int>{0, 0} << QPointF()
                         << QRectF(10, 10, 340, 240);
    // Only what is stored counts: an item moved by hand changes nothing until it is committed.
    QTest::newRow("live item moved") << QList<QRect>{{10, 10, 100, 40}} << QList<int>{0} << QPointF(50, 50)
                                     << QRectF(10, 10, 100, 40);
}

void TestWysiwygSelection::componentsBoundingRect()
{
    QFETCH(QList<QRect>, rects);
    QFETCH(QList<int>, rotations);
    QFETCH(QPointF, itemMovedBy);
    QFETCH(QRectF, expected);

    WysiwygTestFixture fixture;
    for (int i = 0; i < rects.size(); ++i) {
        WysiwygComponent *component = fixture.addRectangle(rects.at(i), 4 * i, rotations.at(i));
        component->moveBy(itemMovedBy.x(), itemMovedBy.y());
    }
    // A template far off does not count.
    templateOn(fixture.scene, QRect(380, 280, 500, 500));

    QCOMPARE(fixture.scene->componentsBoundingRect(), expected);
}

void TestWysiwygSelection::selectAllSkipsTemplatesInOneUpdate()
{
    WysiwygTestFixture fixture;
    for (int i = 0; i < 10; ++i)
        fixture.addRectangle(QRect(10 + 30 * i, 10, 20, 20), 4 * i);
    templateOn(fixture.scene, QRect(10, 100, 50, 50));
    templateOn(fixture.scene, QRect(100, 100, 50, 50));
    // Created after the components and templates, so that adding them is not counted.
    QSignalSpy updates(fixture.scene, SIGNAL(selectionChanged(QList<WysiwygComponent *>, bool)));

    fixture.scene->namedAction(QStringLiteral("select_all"))->trigger();

    // Ten components change their state, but listeners get one update with the full list and the
    // flag set.
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.first().at(0).value<QList<WysiwygComponent *>>().size(), 10);
    QCOMPARE(updates.first().at(1).toBool(), true);
    QCOMPARE(fixture.scene->selectedComponents().size(), 10);
    // Twelve objects were created; components() leaves out the two templates, and selectedItems()
    // shows that they were not selected as plain items either.
    QCOMPARE(fixture.scene->components().size(), 10);
    QCOMPARE(fixture.scene->selectedItems().size(), 10);
}

void TestWysiwygSelection::updatesOfADrag_data()
{
    // Both rows expect the same updates, whether the press finds the component selected or has to
    // select it.
    QTest::addColumn<bool>("selectedBefore");
    QTest::newRow("selected component") << true;
    QTest::newRow("unselected component") << false;
}

void TestWysiwygSelection::updatesOfADrag()
{
    QFETCH(bool, selectedBefore);

    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(50, 50, 100, 40));
    fixture.addRectangle(QRect(250, 50, 40, 40), 4);
    component->setSelected(selectedBefore);
    // Comes after setSelected(), so the selection made as setup does not add to the counts.
    QSignalSpy updates(fixture.scene, SIGNAL(selectionChanged(QList<WysiwygComponent *>, bool)));

    // The point lies inside the first rectangle, which spans 50 to 150 across and 50 to 90 down.
    // The press alone gives one update with the flag off.
    fixture.press(QPointF(60, 60));
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.at(0).at(1).toBool(), false);
    // The steps go from (70, 65) to (110, 85), the point of the release. None of them may emit an
    // update.
    for (int step = 1; step <= 5; ++step)
        fixture.drag(QPointF(60 + 10 * step, 60 + 5 * step));
    QCOMPARE(updates.count(), 1);
    fixture.release(QPointF(110, 85));

    // The release adds three updates to the one from the press, and their order matters: two with
    // the flag off, then one with it on.
    QCOMPARE(updates.count(), 4);
    QCOMPARE(updates.at(1).at(1).toBool(), false);
    QCOMPARE(updates.at(2).at(1).toBool(), false);
    // The last one rebinds the inspector.
    QCOMPARE(updates.at(3).at(1).toBool(), true);
    QCOMPARE(updates.at(3).at(0).value<QList<WysiwygComponent *>>(), QList<WysiwygComponent *>{component});
}

void TestWysiwygSelection::multipleSelectionEndsEditing()
{
    // Set before the fixture adds its rectangles, so that the first one can be put into editing.
    WysiModuleRectangle::defaults().editable = true;
    WysiwygTestFixture fixture;
    WysiwygComponent *first = fixture.addRectangle(QRect(50, 50, 100, 40));
    WysiwygComponent *second = fixture.addRectangle(QRect(250, 50, 40, 40), 4);
    first->setSelected(true);
    first->setEditing(true);
    // An update with a single component selected must not end the editing, so the change checked
    // further down comes from the second component joining.
    fixture.scene->selectionChange(false);
    QVERIFY(first->isEditing());

    second->setSelected(true);

    QVERIFY(!first->isEditing());
    QVERIFY(first->isMultiSelected());
    QVERIFY(second->isMultiSelected());
}

void TestWysiwygSelection::offsetsInsideTheSelection()
{
    WysiwygTestFixture fixture;
    WysiwygComponent *left = fixture.addRectangle(QRect(50, 80, 100, 40));
    WysiwygComponent *right = fixture.addRectangle(QRect(200, 50, 40, 40), 4);
    left->setSelected(true);
    right->setSelected(true);

    // The rectangles span 50 to 150 and 200 to 240 across, 80 to 120 and 50 to 90 down, so their
    // union runs from (50, 50) to (240, 120).
    QCOMPARE(fixture.scene->selectionRect(), QRectF(50, 50, 190, 70));
    // An offset is the component's position less the top left corner of the selection: (50 - 50,
    // 80 - 50) here and (200 - 50, 50 - 50) for the right one.
    QCOMPARE(left->selectionOffset(), QPointF(0, 30));
    QCOMPARE(right->selectionOffset(), QPointF(150, 0));

    // The selection shrinks to the left rectangle, whose own corner becomes the origin, so its
    // offset drops from (0, 30) to zero.
    right->setSelected(false);
    QVERIFY(left->isSingleSelected());
    QCOMPARE(left->selectionOffset(), QPointF(0, 0));
}

QTEST_MAIN(TestWysiwygSelection)
void TestWysiwygSelection::removalUpdatesOnce_data()
{
    // The first two columns hold indexes into the three rectangles, the last two the expected
    // number of updates and of components still selected.
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<int>("updates");
    QTest::addColumn<int>("left");

    QTest::newRow("the selected one") << QList<int>{0} << QList<int>{0} << 1 << 0;
    QTest::newRow("one of two selected") << QList<int>{0, 1} << QList<int>{1} << 1 << 1;
    QTest::newRow("both selected") << QList<int>{0, 1} << QList<int>{0, 1} << 1 << 0;
    // Removing a component outside the selection leaves the selection as it was, so no update may
    // be sent.
    QTest::newRow("an unselected one") << QList<int>{0} << QList<int>{2} << 0 << 1;
}

void TestWysiwygSelection::removalUpdatesOnce()
{
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, removed);
    QFETCH(int, updates);
    QFETCH(int, left);

    WysiwygTestFixture fixture;
    QList<WysiwygComponent *> components;
    for (int i = 0; i < 3; ++i)
        components.append(fixture.addRectangle(QRect(10 + 80 * i, 10, 60, 40), 4 * i));
    for (int i : selected)
        components.at(i)->setSelected(true);
    // Identifiers are collected before the removal; the component pointers are not used after it.
    QStringList ids;
    for (int i : removed)
        ids.append(components.at(i)->id());
    QSignalSpy spy(fixture.scene, SIGNAL(selectionChanged(QList<WysiwygComponent *>, bool)));

    fixture.scene->removeComponents(ids);

    // The listeners learn of the selection that went with the components, once.
    QCOMPARE(spy.count(), updates);
    // In the row without updates the spy is empty, and last() must not be called on an empty list.
    if (updates)
        QCOMPARE(spy.last().at(0).value<QList<WysiwygComponent *>>().size(), left);
    QCOMPARE(fixture.scene->selectedComponents().size(), left);
    // The two rectangles must still agree after the removal, also when nothing is left selected.
    QCOMPARE(fixture.scene->selectionRect(), fixture.scene->selectionBoundingRect());
}

#include "tst_wysiwygselection.moc"
