/*
 * Drives a WysiwygScene through its public calls and checks the components it holds, the undo
 * stack and the sceneModified signal after each step. Most tests build a WysiwygTestFixture, put
 * rectangles in its scene and compare ids, positions, z values or undo counts; the _data methods
 * supply the rows for the test of the same name. Two pieces of static state on the rectangle
 * module outlive a fixture: its default switches, which are reset before each test, and its list
 * of live modules, which shows when deletion has really happened. Removal takes a component out of
 * the lookups at once, but the object itself goes only when finishEvents() has run.
 */
#include "dialoganswerer.h"
#include "wysiwygcomponent.h"
#include "wysiwygcomponentbutton.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"
#include "xmlobjectmappingregistry.h"

#include <QtTest>

namespace
{
// Sorted, so two snapshots compare equal whatever stacking order items() returns. Duplicates stay
// in the list, so a single leftover handle or button makes the comparison fail.
QList<int> itemTypes(const QGraphicsScene *scene)
{
    QList<int> types;
    for (const QGraphicsItem *item : scene->items())
        types.append(item->type());
    std::sort(types.begin(), types.end());
    return types;
}

// A record the registry knows that is no component record.
class WysiTestNotAComponent : public XmlObjectMapping
{
    Q_OBJECT
};
} // namespace

// The scene's registry of components: creation from dumps, identifiers, new elements,
// removal and its deferred deletion, lookups, and the commits that become undo commands.
class TestWysiwygRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newComponentId_data();
    void newComponentId();
    void createComponent_data();
    void createComponent();
    void addNewElementCascades();
    void addNewElementOfAnUnknownClass();
    void templateIsNotInteractive();
    void removedComponentIsDeletedAfterTheEvent();
    void clearSceneAndSceneEndDeleteOnce();
    void addAndRemoveCycles();
    void commits_data();
    void commits();
    void commitRefreshTellsTheController();
    void dataBoundingRect_data();
    void dataBoundingRect();
    void lookupsIgnoreTemplates();
};

void TestWysiwygRegistry::init()
{
    // The defaults are static, so a test that sets withButton would otherwise pass its buttons on
    // to the tests after it. Qt Test runs this slot before each test function, and before each row
    // of a data-driven one.
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
}

// The names in taken are created in order, those in removed are then taken away again, and id is
// what the next request for prefix x must return.
void TestWysiwygRegistry::newComponentId_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("removed");

    QTest::newRow("nothing taken") << QStringList() << QStringLiteral("x0") << QStringList();
    // The number is written in hexadecimal: with 0 to 9 in use the next one is ten, hence xa and
    // not x10.
    QTest::newRow("x0 to x9 taken") << QStringList{"x0", "x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9"}
                                    << QStringLiteral("xa") << QStringList();
    // The lowest free number wins, so a hole is filled before the range grows.
    QTest::newRow("a gap") << QStringList{"x0", "x2"} << QStringLiteral("x1") << QStringList();
    QTest::newRow("x0 free") << QStringList{"x1"} << QStringLiteral("x0") << QStringList();
    QTest::newRow("another prefix") << QStringList{"y0"} << QStringLiteral("x0") << QStringList();
    // Sixteen taken names use up the single digits, and sixteen in base 16 is 10.
    QTest::newRow("x0 to xf taken") << QStringList{"x0", "x1", "x2", "x3", "x4", "x5", "x6", "x7",
                                                   "x8", "x9", "xa", "xb", "xc", "xd", "xe", "xf"}
                                    << QStringLiteral("x10") << QStringList();
    // An id asked for once, then a component leaving below it: its id is the first free again.
    QTest::newRow("x1 removed") << QStringList{"x0", "x1", "x2"} << QStringLiteral("x1") << QStringList{"x1"};
    QTest::newRow("all removed") << QStringList{"x0", "x1"} << QStringLiteral("x0") << QStringList{"x1", "x0"};
}

void TestWysiwygRegistry::newComponentId()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, id);
    QFETCH(QStringList, removed);

    WysiwygTestFixture fixture;
    for (const QString &name : taken) {
        // A name passed in explicitly must come back unchanged; the scene makes up an id only when
        // the name is empty, as in createComponent().
        QCOMPARE(fixture.scene->createComponent(QStringLiteral("WysiDataRectangle"),
                                                WysiwygTestSupport::rectangleDump(QRect(0, 0, 5, 5)), true, name,
                                                false),
                 name);
    }
    if (!removed.isEmpty()) {
        // The rows with removals take names from x0 on without a gap, so the first free number
        // equals their count: three taken names give x3. A new row with removals has to keep to
        // that, or this check fails before the real one.
        QCOMPARE(fixture.scene->newComponentId(QStringLiteral("x")), QStringLiteral("x%1").arg(taken.size(), 0, 16));
        for (const QString &name : removed)
            fixture.scene->removeComponent(fixture.scene->componentById(name));
        // Lets the deferred deletions finish, so the id is asked for when the removed components
        // are really gone.
        fixture.finishEvents();
    }
    QCOMPARE(fixture.scene->newComponentId(QStringLiteral("x")), id);
}

// An empty id marks a row whose creation must fail.
void TestWysiwygRegistry::createComponent_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("id");

    // The prefix drops nine characters of the class name.
    QTest::newRow("rectangle") << QStringLiteral("WysiDataRectangle") << QStringLiteral("ectangle0");
    // These two fail for different reasons: the first name is not registered at all, while the
    // second has a factory whose product is no component record.
    QTest::newRow("unknown class") << QStringLiteral("WysiDataNowhere") << QString();
    QTest::newRow("no component record") << QStringLiteral("WysiTestNotAComponent") << QString();
}

void TestWysiwygRegistry::createComponent()
{
    QFETCH(QString, className);
    QFETCH(QString, id);

    // Without this registration the third row would fail for the same reason as the unknown class
    // and the record type would go untested.
    XmlObjectMappingRegistry::registerClass(QStringLiteral("WysiTestNotAComponent"),
                                            []() -> XmlObjectMapping * { return new WysiTestNotAComponent(); });
    WysiwygTestFixture fixture;
    const QString created = fixture.scene->createComponent(
        className, WysiwygTestSupport::rectangleDump(QRect(20, 30, 60, 40), 12), true, QString(), false);
    QCOMPARE(created, id);
    WysiwygComponent *component = fixture.scene->componentById(created);
    // Looking up the empty id of a failed creation must yield null.
    QCOMPARE(component != nullptr, !id.isEmpty());
    if (!component) {
        // A failed creation leaves no half-built item behind in the scene.
        QCOMPARE(itemTypes(fixture.scene), QList<int>());
        return;
    }
    QCOMPARE(component->id(), id);
    QCOMPARE(component->pos(), QPointF(20, 30));
    QCOMPARE(component->zValue(), qreal(12));
    // The cast is unchecked. It holds because the one row that gets this far creates a
    // WysiDataRectangle.
    auto *module = static_cast<WysiModuleRectangle *>(component->module());
    QCOMPARE(module->component(), component);
    // Creation from a dump passes false here, whereas addNewElement() leads to true; see
    // addNewElementCascades().
    QCOMPARE(module->calls.first(), QStringLiteral("initializeComponent(false)"));
    QVERIFY(module->auxiliaryData());
    // The auxiliary data must be a second record with equal values, not another pointer to the
    // first one, so a change to one leaves the other as it was.
    QVERIFY(module->auxiliaryData() != module->data());
    QCOMPARE(*module->auxiliaryData(), *module->data());
    // createComponent() bypasses the undo stack, so tests can use it for their setup without
    // disturbing the step counts.
    QCOMPARE(fixture.scene->undoStack()->count(), 0);
}

void TestWysiwygRegistry::addNewElementCascades()
{
    WysiwygTestFixture fixture;
    QSignalSpy modified(fixture.scene, &WysiwygScene::sceneModified);
    WysiwygComponent *first = fixture.scene->addNewElement(QStringLiteral("WysiDataRectangle"), QString());
    WysiwygComponent *second = fixture.scene->addNewElement(QStringLiteral("WysiDataRectangle"), QStringLiteral("box"));
    QVERIFY(first && second);
    // Each new element lands 10 to the right of and below the one before it, so that it does not
    // cover it completely: 60, then 70.
    QCOMPARE(first->data()->geometry.pos, QPoint(60, 60));
    QCOMPARE(second->data()->geometry.pos, QPoint(70, 70));
    // Both values are four above the highest z in the scene before the call: an empty scene
    // reports -1, which gives 3, and 3 gives 7.
    QCOMPARE(first->geometry().z, 3);
    QCOMPARE(second->geometry().z, 7);
    // The new element takes over the selection, so the earlier one must have lost it.
    QVERIFY(second->isSelected());
    QVERIFY(!first->isSelected());
    QCOMPARE(static_cast<WysiModuleRectangle *>(second->module())->calls.first(),
             QStringLiteral("initializeComponent(true)"));
    QCOMPARE(fixture.scene->undoStack()->count(), 2);
    // An empty text falls back to the default wording; a given text is used as it is.
    QCOMPARE(fixture.scene->undoStack()->text(0), QStringLiteral("add New element"));
    QCOMPARE(fixture.scene->undoStack()->text(1), QStringLiteral("box"));
    QCOMPARE(modified.count(), 2);
    // The cascade follows a stored position and not the elements present: after the reset the
    // third one goes to 60, 60 although the first still sits there.
    fixture.scene->resetInsertPosition();
    WysiwygComponent *third = fixture.scene->addNewElement(QStringLiteral("WysiDataRectangle"), QString());
    QCOMPARE(third->data()->geometry.pos, QPoint(60, 60));
}

void TestWysiwygRegistry::addNewElementOfAnUnknownClass()
{
    // Collects the messages the scene raises so that the test can read them; it has to exist
    // before the call that raises one.
    DialogAnswerer answerer;
    WysiwygTestFixture fixture;
    QSignalSpy modified(fixture.scene, &WysiwygScene::sceneModified);
    // The failure is reported by a null result and one message, and it must leave neither an undo
    // step nor a modification signal.
    QVERIFY(!fixture.scene->addNewElement(QStringLiteral("WysiDataNowhere"), QString()));
    // Compared letter by letter, so this string has to change together with the one in the scene.
    QCOMPARE(answerer.messageTexts(), QStringList{QStringLiteral("WysiDataNowhere doesn't exists !")});
    QCOMPARE(answerer.messages().first().kind, DialogSeam::MessageKind::Information);
    QCOMPARE(fixture.scene->undoStack()->count(), 0);
    QCOMPARE(modified.count(), 0);
}

void TestWysiwygRegistry::templateIsNotInteractive()
{
    WysiwygTestFixture fixture;
    WysiDataRectangle record;
    record.geometry.size = QSize(100, 100);
    const QPoint at(5, 6);
    WysiwygComponent *component = fixture.scene->addComponent(&record, QStringLiteral("template"), &at, false);
    QVERIFY(component);
    QVERIFY(!component->isInteractive());
    QCOMPARE(component->pos(), QPointF(5, 6));
    // The position passed by pointer is also written into the caller's record, not just applied to
    // the component.
    QCOMPARE(record.geometry.pos, at);
    // Selecting a template directly must not bring it into the scene's selection, neither in the
    // list nor in the count.
    component->setSelected(true);
    QVERIFY(fixture.scene->selectedComponents().isEmpty());
    QCOMPARE(fixture.scene->selectedComponentCount(), 0);
    // -1 is the answer when no interactive component exists; the template's own z does not count.
    QCOMPARE(fixture.scene->maximumZIndex(), -1);
}

void TestWysiwygRegistry::removedComponentIsDeletedAfterTheEvent()
{
    // Has to be set before the rectangle is created, so that its module comes with a button.
    WysiModuleRectangle::defaults().withButton = true;
    WysiwygTestFixture fixture;
    // The item types of the empty scene, against which the state after the deletion is compared.
    const QList<int> empty = itemTypes(fixture.scene);
    WysiwygComponent *component = fixture.addRectangle(QRect(10, 10, 60, 40));
    component->setSelected(true);
    // Puts the handles and the button into the scene, so that the removal has more to clean up
    // than the component alone.
    component->updateHandles();
    QVERIFY(itemTypes(fixture.scene).contains(WysiwygComponentButton::Type));
    QVERIFY(itemTypes(fixture.scene).contains(QGraphicsItem::UserType + 2));
    // Copied now, because the component is deleted further down while the id is still needed for
    // the lookup after undo.
    const QString id = component->id();
    QSignalSpy modified(fixture.scene, &WysiwygScene::sceneModified);
    fixture.scene->removeComponents({id});
    QCOMPARE(modified.count(), 1);
    QVERIFY(!fixture.scene->componentById(id));
    QVERIFY(!fixture.scene->items().contains(component));
    // Still alive until the event is over: whoever called may be the component itself.
    QCOMPARE(WysiModuleRectangle::alive().size(), 1);
    // Runs the pending deletion. From here on the component pointer is dangling and must not be
    // used.
    WysiwygTestFixture::finishEvents();
    QVERIFY(WysiModuleRectangle::alive().isEmpty());
    // Handles and button must have gone with their component.
    QCOMPARE(itemTypes(fixture.scene), empty);
    // Undo builds a new object under the old id, since the old one has already been deleted.
    fixture.scene->undo();
    QVERIFY(fixture.scene->componentById(id));
    QCOMPARE(WysiModuleRectangle::alive().size(), 1);
}

void TestWysiwygRegistry::clearSceneAndSceneEndDeleteOnce()
{
    WysiModuleRectangle::defaults().withButton = true;
    {
        // The inner block ends the fixture, and with it the scene, before the last check of the
        // live modules.
        WysiwygTestFixture fixture;
        for (int i = 0; i < 3; ++i) {
            WysiwygComponent *component = fixture.addRectangle(QRect(10 + 80 * i, 10, 60, 40));
            component->setSelected(true);
            component->updateHandles();
        }
        // Leaves ectangle1 out of the scene but still waiting for deletion when clearScene() is
        // called, which must delete it too: no module is alive right after that call.
        fixture.scene->removeComponent(fixture.scene->componentById(QStringLiteral("ectangle1")));
        // Above its own handles in the list of items, which its deletion takes with it.
        fixture.scene->componentById(QStringLiteral("ectangle2"))->setSelected(false);
        // items() returns the topmost item first, so the component now comes before its handles.
        // Code that walks such a list and deletes as it goes would reach handles that are already
        // gone.
        fixture.scene->setComponentZValue(QStringLiteral("ectangle2"), 3000000);
        fixture.scene->clearScene();
        QVERIFY(fixture.scene->items().isEmpty());
        QVERIFY(WysiModuleRectangle::alive().isEmpty());
        QVERIFY(!fixture.scene->componentById(QStringLiteral("ectangle0")));
        // A deletion still queued for ectangle1 would run here, on an object clearScene() has
        // already deleted.
        WysiwygTestFixture::finishEvents();

        // After the clearing, ids start again at ectangle0, on which the lookups below rely.
        fixture.addRectangle(QRect(10, 10, 60, 40))->setSelected(true);
        fixture.addRectangle(QRect(100, 10, 60, 40));
        fixture.scene->componentById(QStringLiteral("ectangle0"))->updateHandles();
        // Sets up the same two cases for the end of the scene: one component awaiting deletion,
        // and one raised above its handles.
        fixture.scene->removeComponents({QStringLiteral("ectangle1")});
        fixture.scene->componentById(QStringLiteral("ectangle0"))->setSelected(false);
        fixture.scene->setComponentZValue(QStringLiteral("ectangle0"), 3000000);
        // One is still in the scene; the other has been removed but not yet deleted.
        QCOMPARE(WysiModuleRectangle::alive().size(), 2);
    }
    // The scene's end took the component waiting for deletion and the one in the scene.
    QVERIFY(WysiModuleRectangle::alive().isEmpty());
}

void TestWysiwygRegistry::addAndRemoveCycles()
{
    WysiModuleRectangle::defaults().withButton = true;
    WysiwygTestFixture fixture;
    WysiwygComponent *kept = fixture.addRectangle(QRect(200, 200, 60, 40));
    kept->setSelected(true);
    kept->updateHandles();
    // Counted while the kept rectangle shows its handles and button, so each round has to bring it
    // back to that state before comparing.
    const int items = fixture.scene->items().size();
    WysiDataRectangle record;
    record.geometry.size = QSize(40, 30);
    for (int i = 0; i < 1000; ++i) {
        WysiwygComponent *added = fixture.scene->addComponent(&record, QStringLiteral("box"), nullptr, false);
        added->setSelected(true);
        added->updateHandles();
        // Takes back the addition, and with it the selected component and its handles.
        fixture.scene->undo();
        // The kept rectangle is removed and brought back by undo, so each round covers both
        // directions.
        fixture.scene->removeComponents({kept->id()});
        fixture.scene->undo();
        // Undo has made a new object, so the pointer must be fetched again by id; the old one does
        // not survive finishEvents().
        kept = fixture.scene->componentById(QStringLiteral("ectangle0"));
        kept->setSelected(true);
        kept->updateHandles();
        WysiwygTestFixture::finishEvents();
        // Checked in each round, so even one item left over per cycle fails at once.
        QCOMPARE(fixture.scene->items().size(), items);
    }
    QCOMPARE(WysiModuleRectangle::alive().size(), 1);
}

// components and geometries are the lengths of the two lists passed in, and steps is the expected
// number of both undo commands and sceneModified signals.
void TestWysiwygRegistry::commits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("components");
    QTest::addColumn<int>("geometries");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("steps");

    QTest::newRow("move of two") << QStringLiteral("geometry") << 2 << 2 << true << 1;
    // Lists that do not match are rejected as a whole; the one pair that would fit is not moved
    // either.
    QTest::newRow("lists of different lengths") << QStringLiteral("geometry") << 2 << 1 << true << 0;
    QTest::newRow("nothing to move") << QStringLiteral("geometry") << 0 << 0 << true << 0;
    // A commit that changes nothing must not leave an empty step on the undo stack.
    QTest::newRow("one, unchanged") << QStringLiteral("geometry") << 1 << 1 << false << 0;
    QTest::newRow("property of one") << QStringLiteral("property") << 1 << 1 << true << 1;
    QTest::newRow("property of none") << QStringLiteral("property") << 0 << 0 << true << 0;
    QTest::newRow("removal of none") << QStringLiteral("remove") << 0 << 0 << true << 0;
    QTest::newRow("removal of one") << QStringLiteral("remove") << 1 << 0 << true << 1;
}

void TestWysiwygRegistry::commits()
{
    QFETCH(QString, kind);
    QFETCH(int, components);
    QFETCH(int, geometries);
    QFETCH(bool, changed);
    QFETCH(int, steps);

    WysiwygTestFixture fixture;
    QList<WysiwygComponent *> list;
    QList<WysiCompGeometricData> newGeometries;
    QStringList dumps;
    QStringList ids;
    // Creates enough rectangles for the longer list; each list then takes as many as its column
    // asks for.
    for (int i = 0; i < qMax(components, geometries); ++i) {
        WysiwygComponent *component = fixture.addRectangle(QRect(10 + 80 * i, 10, 60, 40));
        WysiCompGeometricData g = component->data()->geometry;
        // g is a copy, so the component keeps its old geometry until the commit; the first one is
        // to go from 10, 10 to 14, 14.
        if (changed)
            g.pos += QPoint(4, 4);
        if (i < components) {
            list.append(component);
            ids.append(component->id());
            dumps.append(WysiwygTestSupport::rectangleDump(QRect(g.pos, g.size)));
        }
        if (i < geometries)
            newGeometries.append(g);
    }
    // The spies start after the setup, so they count only what the commit emits.
    QSignalSpy modified(fixture.scene, &WysiwygScene::sceneModified);
    QSignalSpy reported(fixture.scene, &WysiwygScene::geometryOfSingleSelectionChanged);
    // The removal row without components passes an id nobody has instead of an empty list, so it
    // covers unknown ids.
    if (kind == QLatin1String("geometry"))
        fixture.scene->commitGeometryChange(list, QStringLiteral("move"), newGeometries, false);
    else if (kind == QLatin1String("property"))
        fixture.scene->commitPropertyChange(list, dumps);
    else
        fixture.scene->removeComponents(ids.isEmpty() ? QStringList{QStringLiteral("none0")} : ids);
    QCOMPARE(fixture.scene->undoStack()->count(), steps);
    QCOMPARE(modified.count(), steps);
    if (kind == QLatin1String("geometry") && steps) {
        // Two components move, yet there is a single report, and it carries the rectangle of the
        // first.
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.first().at(0).toRect(), QRect(QPoint(14, 14), QSize(60, 40)));
        QCOMPARE(list.first()->pos(), QPointF(14, 14));
    }
}

void TestWysiwygRegistry::commitRefreshTellsTheController()
{
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(10, 10, 60, 40));
    auto *module = static_cast<WysiModuleRectangle *>(component->module());
    WysiCompGeometricData g = component->data()->geometry;
    g.size = QSize(80, 50);
    // Forgets the calls made during creation, so geometryChanged can come only from the commit.
    module->calls.clear();
    fixture.scene->commitResize(component, g, true);
    // The undo text names the module's class, not the record's.
    QCOMPARE(fixture.scene->undoStack()->undoText(), QStringLiteral("Resize WysiModuleRectangle"));
    QCOMPARE(component->geometry().size, QSize(80, 50));
    QVERIFY(module->calls.contains(QStringLiteral("geometryChanged")));
}

void TestWysiwygRegistry::dataBoundingRect_data()
{
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<QList<int>>("rotations");
    QTest::addColumn<QRectF>("bounds");

    // Without records the result is a null rectangle.
    QTest::newRow("none") << QList<QRect>() << QList<int>() << QRectF();
    QTest::newRow("one") << QList<QRect>{QRect(10, 20, 30, 40)} << QList<int>{0} << QRectF(10, 20, 30, 40);
    QTest::newRow("one turned 90: at pos, sides swapped")
        << QList<QRect>{QRect(10, 20, 30, 40)} << QList<int>{90} << QRectF(10, 20, 40, 30);
    // The union runs from 10 to 110 across and from 5 to 60 down, hence 100 by 55.
    QTest::newRow("two apart") << QList<QRect>{QRect(10, 20, 30, 40), QRect(100, 5, 10, 10)} << QList<int>{0, 0}
                               << QRectF(10, 5, 100, 55);
}

void TestWysiwygRegistry::dataBoundingRect()
{
    QFETCH(QList<QRect>, rects);
    QFETCH(QList<int>, rotations);
    QFETCH(QRectF, bounds);

    QList<WysiwygDataGeneric *> records;
    // rects and rotations are paired by index, so a row needs as many of one as of the other.
    for (int i = 0; i < rects.size(); ++i) {
        auto *record = new WysiDataRectangle();
        record->geometry.pos = rects[i].topLeft();
        record->geometry.size = rects[i].size();
        record->geometry.rot = rotations[i];
        records.append(record);
    }
    // A static function that works on bare records, so neither a scene nor components are needed.
    QCOMPARE(WysiwygScene::dataBoundingRect(records), bounds);
    qDeleteAll(records);
}

void TestWysiwygRegistry::lookupsIgnoreTemplates()
{
    WysiwygTestFixture fixture;
    WysiwygComponent *low = fixture.addRectangle(QRect(10, 10, 60, 40), 4);
    WysiwygComponent *high = fixture.addRectangle(QRect(100, 10, 60, 40), 12);
    // The false after the dump makes this a template. Its z of 40 and its large area would show up
    // at once if a lookup counted it.
    fixture.scene->createComponent(QStringLiteral("WysiDataRectangle"),
                                   WysiwygTestSupport::rectangleDump(QRect(0, 0, 400, 300), 40), false,
                                   QStringLiteral("template0"), false);
    QCOMPARE(fixture.scene->maximumZIndex(), 12);
    QVERIFY(WysiwygScene::lessZIndex(low, high));
    QVERIFY(!WysiwygScene::lessZIndex(high, low));
    QVERIFY(WysiwygScene::greaterZIndex(high, low));
    // Lifting the lower one from 4 to 20 must reverse the comparison with the other at 12.
    fixture.scene->setComponentZValue(low->id(), 20);
    QCOMPARE(low->zValue(), qreal(20));
    QVERIFY(WysiwygScene::greaterZIndex(low, high));
    // An unknown id has to be ignored; the test is simply that the call returns.
    fixture.scene->setComponentZValue(QStringLiteral("none0"), 3);
    low->setSelected(true);
    high->setSelected(true);
    fixture.scene->componentById(QStringLiteral("template0"))->setSelected(true);
    QCOMPARE(fixture.scene->selectedComponentCount(), 2);
    QCOMPARE(fixture.scene->selectedComponents().size(), 2);
    fixture.scene->action_removeSelectedComponents();
    // Two of the three components set as selected are counted, and the template outlives the
    // removal.
    QCOMPARE(fixture.scene->undoStack()->undoText(), QStringLiteral("Remove '2 elements (WysiModuleRectangle)' !"));
    QVERIFY(fixture.scene->componentById(QStringLiteral("template0")));
}

// The moc output is included because the Q_OBJECT classes are defined in this source file and not
// in a header.
QTEST_MAIN(TestWysiwygRegistry)
#include "tst_wysiwygregistry.moc"
