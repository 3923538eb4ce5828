/*
 * Exercises the undo steps of a scene: the text a step shows, when two steps become one, and what
 * walking the stack does to stored state. Most tests go through the scene's commit, add and remove
 * calls, which push a step; one builds the commands directly, to hand them an identifier that no
 * component has. Rectangles added through the fixture leave no step, so the stack counts cover
 * only the change under test. After an undone removal, components are looked up again by
 * identifier instead of through earlier pointers. No init() resets the shared rectangle defaults
 * here, so a test that changes them restores them itself.
 */
#include "wysiwygaddcommand.h"
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwyggeometrycommand.h"
#include "wysiwygpropertycommand.h"
#include "wysiwygremovecommand.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"

#include <QtTest>

namespace
{
// Works on a copy of the stored geometry, so the component keeps its place until the result is
// committed, and the fields other than the position go along unchanged.
WysiCompGeometricData movedBy(const WysiwygComponent *component, int dx, int dy)
{
    WysiCompGeometricData g = component->data()->geometry;
    g.pos += QPoint(dx, dy);
    return g;
}
} // namespace

// The four design commands: their texts, merging, and how undo and redo find components by
// identifier, also when one is missing or the scene is gone.
class TestWysiwygUndoCommands : public QObject
{
    Q_OBJECT

private slots:
    void elementsText_data();
    void elementsText();
    void removeTextNamesTheComponents_data();
    void removeTextNamesTheComponents();
    void geometryTexts_data();
    void geometryTexts();
    void propertyTextStopsAtAnAt();
    void merging_data();
    void merging();
    void noMergeAcrossScenesSharingAStack();
    void undoneRemovalKeepsIdentifiers();
    void redoneAdditionChoosesItsIdentifierAnew();
    void missingIdentifierIsSkippedWithItsState_data();
    void missingIdentifierIsSkippedWithItsState();
    void commandsOutliveTheirScene();
};

void TestWysiwygUndoCommands::elementsText_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");

    // Zero names take the plural form too, with empty parentheses; only a single name stands alone
    // without a count.
    QTest::newRow("none") << QStringList() << QStringLiteral("0 elements ()");
    QTest::newRow("one") << QStringList{"A"} << QStringLiteral("A");
    // The number counts the names given, the parentheses list each distinct name once.
    QTest::newRow("one twice") << QStringList{"A", "A"} << QStringLiteral("2 elements (A)");
    QTest::newRow("three") << QStringList{"A", "B", "C"} << QStringLiteral("3 elements (A,B,C)");
    // The fourth distinct name closes the list with dots, whether or not further names follow.
    QTest::newRow("four distinct") << QStringList{"A", "B", "C", "D"} << QStringLiteral("4 elements (A,B,C,D...)");
    // All six are counted, the second A is not listed again, D ends the list and E no longer
    // appears.
    QTest::newRow("six, one repeated") << QStringList{"A", "B", "A", "C", "D", "E"}
                                       << QStringLiteral("6 elements (A,B,C,D...)");
    // Names keep the order of their first appearance and are not sorted: B, then A, then C.
    QTest::newRow("five, three distinct")
        << QStringList{"B", "A", "B", "C", "A"} << QStringLiteral("5 elements (B,A,C)");
}

void TestWysiwygUndoCommands::elementsText()
{
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QCOMPARE(WysiwygUndoCommand::elementsText(names), text);
}

void TestWysiwygUndoCommands::removeTextNamesTheComponents_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");

    // A component with an empty name is shown by its class name.
    QTest::newRow("one by its class") << QStringList{QString()} << QStringLiteral("Remove 'WysiModuleRectangle' !");
    QTest::newRow("six, one repeated") << QStringList{"A", "B", "A", "C", "D", "E"}
                                       << QStringLiteral("Remove '6 elements (A,B,C,D...)' !");
}

void TestWysiwygUndoCommands::removeTextNamesTheComponents()
{
    QFETCH(QStringList, names);
    QFETCH(QString, text);

    WysiwygTestFixture fixture;
    QStringList ids;
    for (int i = 0; i < names.size(); ++i) {
        // A rectangle takes its name from the defaults when it is added, so the name is set just
        // before each call.
        WysiModuleRectangle::defaults().name = names.at(i);
        ids.append(fixture.addRectangle(QRect(10 + 50 * i, 10, 40, 40))->id());
    }
    // The components keep the names they were given. Resetting before the first comparison
    // matters, since a failing QCOMPARE leaves the function at once and the last name would reach
    // the tests that follow.
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
    // One component is removed through its module's own action, several through the scene; either
    // way exactly one step must be on the stack.
    if (ids.size() == 1)
        fixture.scene->componentById(ids.first())->module()->action_remove();
    else
        fixture.scene->removeComponents(ids);
    QCOMPARE(fixture.scene->undoStack()->count(), 1);
    QCOMPARE(fixture.scene->undoStack()->undoText(), text);
}

void TestWysiwygUndoCommands::geometryTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");

    // Both rectangles are unnamed and fall back to the same class name, so it is listed once
    // behind the count of two.
    QTest::newRow("move two") << QStringLiteral("move") << 2 << QStringLiteral("Move 2 elements (WysiModuleRectangle)");
    QTest::newRow("resize one") << QStringLiteral("resize") << 1 << QStringLiteral("Resize WysiModuleRectangle");
    // This text carries neither count nor names, although three components change.
    QTest::newRow("z index") << QStringLiteral("z_index") << 3 << QStringLiteral("Change z index");
    QTest::newRow("align") << QStringLiteral("align_middle") << 2
                           << QStringLiteral("Align middle 2 elements (WysiModuleRectangle)");
    // The key itself serves as the verb here, in lower case as it was passed.
    QTest::newRow("rotation: the key") << QStringLiteral("rotation") << 1
                                       << QStringLiteral("rotation WysiModuleRectangle");
}

void TestWysiwygUndoCommands::geometryTexts()
{
    QFETCH(QString, key);
    QFETCH(int, count);
    QFETCH(QString, text);

    WysiwygTestFixture fixture;
    QList<WysiwygComponent *> components;
    QList<WysiCompGeometricData> geometries;
    for (int i = 0; i < count; ++i) {
        components.append(fixture.addRectangle(QRect(10 + 60 * i, 10, 40, 40)));
        // Whatever the key, the change is the same shift by (5, 5), so differences between the
        // texts come from the key and the number of components.
        geometries.append(movedBy(components.last(), 5, 5));
    }
    // The lists run in parallel: the geometry at an index belongs to the component at the same
    // index.
    fixture.scene->commitGeometryChange(components, key, geometries, false);
    QCOMPARE(fixture.scene->undoStack()->count(), 1);
    QCOMPARE(fixture.scene->undoStack()->undoText(), text);
}

void TestWysiwygUndoCommands::propertyTextStopsAtAnAt()
{
    WysiModuleRectangle::defaults().name = QStringLiteral("Label@page 2");
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(10, 10, 40, 40));
    // The component already has its name, so the defaults can go back before anything is compared.
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
    fixture.scene->commitPropertyChange({component}, {WysiwygTestSupport::rectangleDump(QRect(10, 10, 50, 40))});
    // The text ends just before the @, so the rest of the name and the closing quote are not part
    // of it.
    QCOMPARE(fixture.scene->undoStack()->undoText(), QStringLiteral("Property changed on 'Label"));
    // The dump differs from the component only in its width, 50 instead of 40; the cut text has no
    // effect on the change itself.
    QCOMPARE(component->data()->geometry.size, QSize(50, 40));
}

void TestWysiwygUndoCommands::merging_data()
{
    // Two steps in a row become one only if they have the same key and name the same components in
    // the same order; the last column is the number of steps then on the stack.
    QTest::addColumn<QString>("firstKey");
    QTest::addColumn<QList<int>>("firstComponents");
    QTest::addColumn<QString>("secondKey");
    QTest::addColumn<QList<int>>("secondComponents");
    QTest::addColumn<int>("steps");

    QTest::newRow("two moves of one") << QStringLiteral("move") << QList<int>{0} << QStringLiteral("move")
                                      << QList<int>{0} << 1;
    QTest::newRow("move then resize") << QStringLiteral("move") << QList<int>{0} << QStringLiteral("resize")
                                      << QList<int>{0} << 2;
    QTest::newRow("moves of two, same order")
        << QStringLiteral("move") << QList<int>{0, 1} << QStringLiteral("move") << QList<int>{0, 1} << 1;
    // The same two components in another order stay two steps, since the states of a step are
    // matched to its components by position.
    QTest::newRow("moves of two, other order")
        << QStringLiteral("move") << QList<int>{0, 1} << QStringLiteral("move") << QList<int>{1, 0} << 2;
    QTest::newRow("moves of different ones")
        << QStringLiteral("move") << QList<int>{0} << QStringLiteral("move") << QList<int>{1} << 2;
    QTest::newRow("two rotations") << QStringLiteral("rotation") << QList<int>{1} << QStringLiteral("rotation")
                                   << QList<int>{1} << 1;
    QTest::newRow("properties, same order")
        << QStringLiteral("property") << QList<int>{0, 1} << QStringLiteral("property") << QList<int>{0, 1} << 1;
    QTest::newRow("properties, other order")
        << QStringLiteral("property") << QList<int>{0, 1} << QStringLiteral("property") << QList<int>{1, 0} << 2;
    // A property step and a geometry step on the same component stay apart.
    QTest::newRow("property then move") << QStringLiteral("property") << QList<int>{0} << QStringLiteral("move")
                                        << QList<int>{0} << 2;
}

void TestWysiwygUndoCommands::merging()
{
    QFETCH(QString, firstKey);
    QFETCH(QList<int>, firstComponents);
    QFETCH(QString, secondKey);
    QFETCH(QList<int>, secondComponents);
    QFETCH(int, steps);

    WysiwygTestFixture fixture;
    const QList<WysiwygComponent *> all{fixture.addRectangle(QRect(10, 10, 40, 40)),
                                        fixture.addRectangle(QRect(100, 10, 40, 40))};
    const QRect original0 = QRect(all[0]->data()->geometry.pos, all[0]->data()->geometry.size);
    // Prepares both kinds of change for the chosen components and commits the one that fits the
    // key. The states start from what is stored at that moment, so moves add up: component 0 goes
    // from 10 to 15 with step 5, then to 22 with step 7.
    auto commit = [&](const QString &key, const QList<int> &which, int step) {
        QList<WysiwygComponent *> components;
        QList<WysiCompGeometricData> geometries;
        QStringList dumps;
        for (int i : which) {
            components.append(all[i]);
            geometries.append(movedBy(all[i], step, 0));
            // The label is set on a clone, since changing the component's own record would alter
            // the state that undo has to restore. The clone belongs to this function and is
            // deleted once its text is taken.
            auto *record = qobject_cast<WysiDataRectangle *>(all[i]->data()->clone());
            record->label = QStringLiteral("step %1").arg(step);
            dumps.append(record->toXml(QStringLiteral("dump"), true, false));
            delete record;
        }
        if (key == QLatin1String("property"))
            fixture.scene->commitPropertyChange(components, dumps);
        else
            fixture.scene->commitGeometryChange(components, key, geometries, false);
    };
    commit(firstKey, firstComponents, 5);
    commit(secondKey, secondComponents, 7);
    QCOMPARE(fixture.scene->undoStack()->count(), steps);
    // Undoing everything brings back the state before the first step.
    while (fixture.scene->undoStack()->canUndo())
        fixture.scene->undo();
    QCOMPARE(QRect(all[0]->data()->geometry.pos, all[0]->data()->geometry.size), original0);
    QCOMPARE(qobject_cast<WysiDataRectangle *>(all[0]->data())->label, QString());
}

void TestWysiwygUndoCommands::noMergeAcrossScenesSharingAStack()
{
    // Declared before the fixtures and therefore destroyed after them, so neither scene is left
    // with a stack that no longer exists.
    QUndoStack shared;
    WysiwygTestFixture first;
    WysiwygTestFixture second;
    first.scene->setUndoStack(&shared);
    second.scene->setUndoStack(&shared);
    WysiwygComponent *a = first.addRectangle(QRect(10, 10, 40, 40));
    WysiwygComponent *b = second.addRectangle(QRect(10, 10, 40, 40));
    // Identifiers are unique only within a scene. With equal keys and equal identifiers, the scene
    // is the one thing that tells the two moves apart.
    QCOMPARE(a->id(), b->id());
    first.scene->commitMove({a}, {movedBy(a, 5, 0)}, false);
    second.scene->commitMove({b}, {movedBy(b, 0, 9)}, false);
    QCOMPARE(shared.count(), 2);
    // Takes back only the later move: the component of the second scene returns to (10, 10), while
    // that of the first stays at 15.
    shared.undo();
    QCOMPARE(a->data()->geometry.pos, QPoint(15, 10));
    QCOMPARE(b->data()->geometry.pos, QPoint(10, 10));
}

void TestWysiwygUndoCommands::undoneRemovalKeepsIdentifiers()
{
    WysiwygTestFixture fixture;
    WysiwygComponent *a = fixture.addRectangle(QRect(10, 10, 40, 40));
    WysiwygComponent *b = fixture.addRectangle(QRect(100, 10, 40, 40));
    const QString idA = a->id();
    const QString idB = b->id();
    fixture.scene->commitMove({a}, {movedBy(a, 30, 0)}, false);
    // The identifiers are passed in the reverse of the order in which the components were added;
    // the undo must still bring both back under their own.
    fixture.scene->removeComponents({idB, idA});
    QVERIFY(!fixture.scene->componentById(idA) && !fixture.scene->componentById(idB));
    fixture.scene->undo();
    WysiwygComponent *backA = fixture.scene->componentById(idA);
    QVERIFY(backA && fixture.scene->componentById(idB));
    // The component returns with its state at the time of the removal, 10 + 30 = 40, not with the
    // one it was created with.
    QCOMPARE(backA->data()->geometry.pos, QPoint(40, 10));
    // The move made before the removal finds the restored component by its identifier.
    fixture.scene->undo();
    // Both the stored position and that of the item on the scene have to follow the undo.
    QCOMPARE(fixture.scene->componentById(idA)->data()->geometry.pos, QPoint(10, 10));
    QCOMPARE(fixture.scene->componentById(idA)->pos(), QPointF(10, 10));
}

void TestWysiwygUndoCommands::redoneAdditionChoosesItsIdentifierAnew()
{
    WysiwygTestFixture fixture;
    WysiDataRectangle record;
    record.geometry.size = QSize(30, 30);
    // The string passed here becomes the text of the undo step.
    WysiwygComponent *added = fixture.scene->addComponent(&record, QStringLiteral("box"), nullptr, false);
    QVERIFY(added);
    const QString first = added->id();
    QCOMPARE(fixture.scene->undoStack()->undoText(), QStringLiteral("box"));
    fixture.scene->undo();
    QVERIFY(!fixture.scene->componentById(first));
    // Takes the identifier that the undone addition gave up. As the fixture pushes no step, the
    // addition can still be redone; a push would have discarded it.
    WysiwygComponent *other = fixture.addRectangle(QRect(0, 0, 10, 10));
    QCOMPARE(other->id(), first);
    fixture.scene->redo();
    // The old identifier is in use by now, so the redo has to pick another. The command reports
    // the one it chose last, and the component must be found under it.
    const QString second =
        static_cast<const WysiwygAddCommand *>(fixture.scene->undoStack()->command(0))->componentId();
    QVERIFY(second != first);
    QVERIFY(fixture.scene->componentById(second));
}

void TestWysiwygUndoCommands::missingIdentifierIsSkippedWithItsState_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("geometry") << QStringLiteral("geometry");
    QTest::newRow("property") << QStringLiteral("property");
    QTest::newRow("remove") << QStringLiteral("remove");
}

void TestWysiwygUndoCommands::missingIdentifierIsSkippedWithItsState()
{
    QFETCH(QString, kind);

    WysiwygTestFixture fixture;
    WysiwygComponent *a = fixture.addRectangle(QRect(10, 10, 40, 40));
    WysiwygComponent *b = fixture.addRectangle(QRect(100, 10, 40, 40));
    // The unknown identifier stands in the middle, so that a command which skipped it without
    // skipping its state would give the last component the wrong one.
    const QStringList ids{a->id(), QStringLiteral("gone7"), b->id()};
    QUndoCommand *command = nullptr;
    if (kind == QLatin1String("geometry")) {
        // The three states would put components at 11, 12 and 103. The middle one belongs to the
        // unknown identifier and must not turn up on either component.
        command = new WysiwygGeometryCommand(fixture.scene, ids, QStringLiteral("move"),
                                             {movedBy(a, 1, 0), movedBy(a, 2, 0), movedBy(b, 3, 0)});
    } else if (kind == QLatin1String("property")) {
        command = new WysiwygPropertyCommand(fixture.scene, ids,
                                             {WysiwygTestSupport::rectangleDump(QRect(11, 10, 40, 40)),
                                              WysiwygTestSupport::rectangleDump(QRect(12, 10, 40, 40)),
                                              WysiwygTestSupport::rectangleDump(QRect(103, 10, 40, 40))});
    } else {
        command = new WysiwygRemoveCommand(fixture.scene, ids);
    }
    // push() runs the command's redo at once, so the change is already made after this line, and
    // the stack owns the command from here on.
    fixture.scene->undoStack()->push(command);
    // After a removal there are no components left whose position could be read.
    if (kind != QLatin1String("remove")) {
        QCOMPARE(fixture.scene->componentById(ids[0])->data()->geometry.pos, QPoint(11, 10));
        QCOMPARE(fixture.scene->componentById(ids[2])->data()->geometry.pos, QPoint(103, 10));
    }
    fixture.scene->undo();
    // Each component gets its own state back, the one after the missing identifier too.
    QCOMPARE(fixture.scene->componentById(ids[0])->data()->geometry.pos, QPoint(10, 10));
    QCOMPARE(fixture.scene->componentById(ids[2])->data()->geometry.pos, QPoint(100, 10));
    // Undoing must not create a component for the identifier that was unknown from the start.
    QVERIFY(!fixture.scene->componentById(ids[1]));
    // A second round shows that the states still line up with their identifiers after the command
    // has run once in both directions.
    fixture.scene->redo();
    fixture.scene->undo();
    QCOMPARE(fixture.scene->componentById(ids[2])->data()->geometry.pos, QPoint(100, 10));
}

void TestWysiwygUndoCommands::commandsOutliveTheirScene()
{
    // Lives outside the block, so it keeps the commands after the fixture and its scene are
    // destroyed.
    QUndoStack shared;
    {
        WysiwygTestFixture fixture;
        fixture.scene->setUndoStack(&shared);
        WysiwygComponent *a = fixture.addRectangle(QRect(10, 10, 40, 40));
        // The move, the property change, the addition and the removal do not merge, which leaves
        // one step of each kind on the stack.
        fixture.scene->commitMove({a}, {movedBy(a, 5, 0)}, false);
        fixture.scene->commitPropertyChange({a}, {WysiwygTestSupport::rectangleDump(QRect(1, 1, 5, 5))});
        WysiDataRectangle record;
        fixture.scene->addComponent(&record, QStringLiteral("box"), nullptr, false);
        fixture.scene->removeComponents({a->id()});
        QCOMPARE(shared.count(), 4);
    }
    // A page closed while its steps stay on the shared stack: walking them does nothing.
    shared.undo();
    shared.undo();
    shared.undo();
    shared.undo();
    shared.redo();
    QCOMPARE(shared.index(), 1);
}

QTEST_MAIN(TestWysiwygUndoCommands)
#include "tst_wysiwygundocommands.moc"
