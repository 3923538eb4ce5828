/*
 * Checks how the scene arranges components: alignment, turning in 45 degree steps, stacking order,
 * and the context menu and named actions that lead to them. A test builds a fixture with
 * rectangles, selects some, calls a scene action and then compares the stored geometry and the
 * undo stack, so a change has to appear in the data and arrive there as one undoable step. Rows
 * that must change nothing expect an empty stack. The rectangle module's default switches are
 * shared between tests, so the one that alters them puts them back at once.
 */
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwyggeometrycommand.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"

#include <QMenu>
#include <QtTest>

// Makes the pointer type known to QVariant. Qt then covers a QList of it too, which the
// registration in initTestCase() relies on.
Q_DECLARE_METATYPE(WysiwygComponent *)

namespace
{
using Rects = QList<QRect>;
using Points = QList<QPoint>;

// The components of the command on top of the stack, or -1 when it is no geometry command.
int topCommandSize(QUndoStack *stack)
{
    // An empty stack gives the same -1 as a foreign command, so a row expecting -1 can't tell them
    // apart by this value; alignment() also checks the count.
    if (stack->count() == 0)
        return -1;
    // count() includes undone commands as well, so this is the last command pushed, not the one at
    // the stack's current index.
    const auto *command = dynamic_cast<const WysiwygGeometryCommand *>(stack->command(stack->count() - 1));
    return command ? command->componentIds().size() : -1;
}
} // namespace

// The context menu's arrangement section, alignment, rotation by steps and the stacking order.
class TestWysiwygArrange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest pairs a function with its table by name: alignment() runs once for each row of
    // alignment_data(). Renaming just one of them breaks the pair, and QFETCH then finds no data.
    void alignment_data();
    void alignment();
    void rotation_data();
    void rotation();
    void stacking_data();
    void stacking();
    void renumberingPushesNothing();
    void contextMenuOrder();
    void contextMenuEndsTheSuspendedPress();
    void namedActions();
};

void TestWysiwygArrange::initTestCase()
{
    // Runs once, ahead of the other slots, so the classes are registered before the first fixture
    // adds a rectangle.
    WysiwygTestSupport::registerClasses();
    // QSignalSpy stores signal arguments as QVariant and needs their types registered at run time.
    // The spy on selectionChanged in rotation() depends on such registration.
    qRegisterMetaType<QList<WysiwygComponent *>>();
}

// "inCommand" is the number of components the pushed command holds, those that really moved; -1
// means that nothing may be pushed. "expected" lists a position for each rectangle, in the order
// of "rects".
void TestWysiwygArrange::alignment_data()
{
    QTest::addColumn<Rects>("rects");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("flag");
    QTest::addColumn<Points>("expected");
    QTest::addColumn<int>("inCommand");

    // The selection's right edge is 100 + 50 = 150, so the others go to 150 - 20 = 130 and 150 -
    // 30 = 120. The third is there already and is left out of the command, hence 2.
    QTest::newRow("right of three, the rightmost stays")
        << Rects{{10, 0, 20, 20}, {40, 0, 30, 20}, {100, 0, 50, 20}} << 0 << int(Qt::AlignRight)
        << Points{{130, 0}, {120, 0}, {100, 0}} << 2;
    QTest::newRow("left of three") << Rects{{10, 0, 20, 20}, {40, 5, 30, 20}, {100, 9, 50, 20}} << 0
                                   << int(Qt::AlignLeft) << Points{{10, 0}, {10, 5}, {10, 9}} << 2;
    // The selection spans y 10 to 90, so its middle is 50: the first goes to 50 - 10 = 40, the
    // second to 50 - 20 = 30. Both move, although one of them defines each outer edge.
    QTest::newRow("middle of two") << Rects{{0, 10, 20, 20}, {40, 50, 20, 40}} << 0 << int(Qt::AlignVCenter)
                                   << Points{{0, 40}, {40, 30}} << 2;
    QTest::newRow("top of two") << Rects{{0, 10, 20, 20}, {40, 50, 20, 40}} << 0 << int(Qt::AlignTop)
                                << Points{{0, 10}, {40, 10}} << 1;
    // The common bottom is 50 + 40 = 90, which puts the first at 90 - 20 = 70. The x values are
    // untouched.
    QTest::newRow("bottom of two") << Rects{{0, 10, 20, 20}, {40, 50, 20, 40}} << 0 << int(Qt::AlignBottom)
                                   << Points{{0, 70}, {40, 50}} << 1;
    // A single component is aligned in the scene, 800 x 600: right margin 20, bottom margin 10.
    QTest::newRow("single right") << Rects{{50, 50, 100, 100}} << 0 << int(Qt::AlignRight) << Points{{680, 50}} << 1;
    // The centre is that of the area without the margin: (800 - 20) / 2 - 50 = 340, not 350.
    QTest::newRow("single center") << Rects{{50, 50, 100, 100}} << 0 << int(Qt::AlignHCenter) << Points{{340, 50}} << 1;
    QTest::newRow("single left") << Rects{{50, 50, 100, 100}} << 0 << int(Qt::AlignLeft) << Points{{0, 50}} << 1;
    QTest::newRow("single bottom") << Rects{{50, 50, 100, 100}} << 0 << int(Qt::AlignBottom) << Points{{50, 490}} << 1;
    // Likewise (600 - 10) / 2 - 50 = 245.
    QTest::newRow("single middle") << Rects{{50, 50, 100, 100}} << 0 << int(Qt::AlignVCenter) << Points{{50, 245}} << 1;
    // 390 - 20.5 and 390 - 11.16...: truncated, not rounded.
    QTest::newRow("half truncated") << Rects{{50, 50, 41, 10}} << 0 << int(Qt::AlignHCenter) << Points{{369, 50}} << 1;
    // Turned by 30 degrees, the 20 x 10 rectangle has an outline 20 * cos 30 + 10 * sin 30 = 22.32
    // wide. Half of that from 390 leaves 378.84, stored as 378.
    QTest::newRow("turned outline truncated")
        << Rects{{50, 50, 20, 10}} << 30 << int(Qt::AlignHCenter) << Points{{378, 50}} << 1;
    // Both left edges are at 0 already, so no command may be pushed, not even an empty one.
    QTest::newRow("already aligned") << Rects{{0, 10, 20, 20}, {0, 50, 20, 40}} << 0 << int(Qt::AlignLeft)
                                     << Points{{0, 10}, {0, 50}} << -1;
    // AlignJustify is a valid Qt flag but none of the six directions offered by the menu. It has
    // to leave positions and undo stack alone.
    QTest::newRow("not an alignment") << Rects{{0, 10, 20, 20}, {40, 50, 20, 40}} << 0 << int(Qt::AlignJustify)
                                      << Points{{0, 10}, {40, 50}} << -1;
}

void TestWysiwygArrange::alignment()
{
    QFETCH(Rects, rects);
    QFETCH(int, rotation);
    QFETCH(int, flag);
    QFETCH(Points, expected);
    QFETCH(int, inCommand);

    WysiwygTestFixture f;
    // Gives the 800 x 600 scene that the rows with a single component count with, for example 800
    // - 20 - 100 = 680 for "single right".
    f.scene->setDesignSize(QSize(780, 580));
    QList<WysiwygComponent *> components;
    // qAsConst keeps the range-for from detaching, and so copying, the implicitly shared list.
    for (const QRect &r : qAsConst(rects)) {
        components.append(f.addRectangle(r, 0, rotation));
        components.last()->setSelected(true);
    }
    f.scene->alignObjects(Qt::AlignmentFlag(flag));
    Points positions;
    for (WysiwygComponent *component : qAsConst(components)) {
        positions.append(component->data()->geometry.pos);
        // The item on the scene and its stored data must agree. Moving only one of them would show
        // a place that differs from the saved one.
        QCOMPARE(component->pos(), QPointF(component->data()->geometry.pos));
    }
    QCOMPARE(positions, expected);
    // Checked before the second alignment, while the command on top can only come from the first.
    QCOMPARE(topCommandSize(f.scene->undoStack()), inCommand);
    // Aligned once more: nothing left to change, no second step.
    f.scene->alignObjects(Qt::AlignmentFlag(flag));
    QCOMPARE(f.scene->undoStack()->count(), inCommand == -1 ? 0 : 1);
}

// The step is added first, then the sum is cut down to a multiple of 45 and wrapped into 0 to 359.
// So 30 + 45 = 75 gives 45, 50 + 45 = 95 gives 90, 50 - 45 = 5 gives 0, and 0 - 45 gives 315.
// Rounding to the nearest multiple would turn the first into 90.
void TestWysiwygArrange::rotation_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("canRotate");
    QTest::addColumn<int>("to");

    QTest::newRow("30 clockwise") << 30 << 45 << true << 45;
    QTest::newRow("50 clockwise") << 50 << 45 << true << 90;
    QTest::newRow("50 anticlockwise") << 50 << -45 << true << 0;
    QTest::newRow("0 anticlockwise") << 0 << -45 << true << 315;
    QTest::newRow("315 clockwise") << 315 << 45 << true << 0;
    QTest::newRow("not allowed to turn") << 30 << 45 << false << 30;
}

void TestWysiwygArrange::rotation()
{
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(bool, canRotate);
    QFETCH(int, to);

    // The switch has to be set before the rectangle is created and is reset right after. The
    // defaults outlive the test, and a failing QCOMPARE returns early, so a reset at the end could
    // be skipped and spoil later rows.
    WysiModuleRectangle::defaults().canRotate = canRotate;
    WysiwygTestFixture f;
    WysiwygComponent *component = f.addRectangle(QRect(100, 100, 60, 20), 0, from);
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
    component->setSelected(true);
    // Taken in scene coordinates, since item coordinates turn with the component and would hide a
    // shift of the centre.
    const QPointF centre = component->mapToScene(component->outlineRect().center());
    // Installed after setSelected(), so that the signal from selecting isn't counted.
    QSignalSpy selection(f.scene, &WysiwygScene::selectionChanged);
    // Only the sign of "step" is used here; the size of the turn is up to the scene's actions.
    if (step > 0)
        f.scene->action_rotateClockwise();
    else
        f.scene->action_rotateAnticlockwise();
    QCOMPARE(component->data()->geometry.rot, to);
    QCOMPARE(f.scene->undoStack()->count(), canRotate ? 1 : 0);
    // The selection is refreshed without a rebind, turned or not.
    QCOMPARE(selection.count(), 1);
    QCOMPARE(selection.first().at(1).toBool(), false);
    const QPointF after = component->mapToScene(component->outlineRect().center());
    // Stored positions are whole numbers, so keeping the centre while turning can cost a fraction.
    // One unit on each axis is accepted.
    QVERIFY2(qAbs(after.x() - centre.x()) <= 1 && qAbs(after.y() - centre.y()) <= 1, "the centre stays in place");
}

// "selected" holds places in the list, not z indexes. "expected" gives the new index of each
// component in order of creation: {4, 0, 8} means that A and B have changed places. Each expected
// list has the same numbers as "indexes", only handed out anew.
void TestWysiwygArrange::stacking_data()
{
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("expected");

    const QString forward = QStringLiteral("forward");
    const QString backward = QStringLiteral("backward");
    const QString front = QStringLiteral("front");
    const QString back = QStringLiteral("back");
    QTest::newRow("A forward") << QList<int>{0, 4, 8} << QList<int>{0} << forward << QList<int>{4, 0, 8};
    // Both pass C and keep their own order: from back to front it is then C, A, B, D.
    QTest::newRow("A and B forward") << QList<int>{0, 4, 8, 12} << QList<int>{0, 1} << forward
                                     << QList<int>{4, 8, 0, 12};
    // The pair keeps its distance of 8: C passes D and gets 12, while A passes just B and gets 4.
    // The order becomes B, A, D, C.
    QTest::newRow("A and C to front") << QList<int>{0, 4, 8, 12} << QList<int>{0, 2} << front
                                      << QList<int>{4, 0, 12, 8};
    QTest::newRow("C backward") << QList<int>{0, 4, 8} << QList<int>{2} << backward << QList<int>{0, 8, 4};
    QTest::newRow("C to back") << QList<int>{0, 4, 8} << QList<int>{2} << back << QList<int>{4, 8, 0};
    QTest::newRow("A backward: already behind")
        << QList<int>{0, 4, 8} << QList<int>{0} << backward << QList<int>{0, 4, 8};
    QTest::newRow("C forward: already in front")
        << QList<int>{0, 4, 8} << QList<int>{2} << forward << QList<int>{0, 4, 8};
    QTest::newRow("C to front: already in front")
        << QList<int>{0, 4, 8} << QList<int>{2} << front << QList<int>{0, 4, 8};
    // A gap of 10 is no obstacle: A passes its neighbour however far the index is, and the two
    // uneven indexes are exchanged, not renumbered to 0 and 4.
    QTest::newRow("the step grows to the next") << QList<int>{0, 10} << QList<int>{0} << forward << QList<int>{10, 0};
    // With the whole scene selected there is nothing left to pass.
    QTest::newRow("all selected") << QList<int>{0, 4, 8} << QList<int>{0, 1, 2} << forward << QList<int>{0, 4, 8};
    QTest::newRow("none selected") << QList<int>{0, 4, 8} << QList<int>{} << front << QList<int>{0, 4, 8};
}

void TestWysiwygArrange::stacking()
{
    QFETCH(QList<int>, indexes);
    QFETCH(QList<int>, selected);
    QFETCH(QString, action);
    QFETCH(QList<int>, expected);

    WysiwygTestFixture f;
    QList<WysiwygComponent *> components;
    // The rectangles are 20 wide and start 30 apart, so none overlap. The order therefore has to
    // take in the whole scene, not just components that cover each other.
    for (int i = 0; i < indexes.size(); ++i)
        components.append(f.addRectangle(QRect(10 + 30 * i, 10, 20, 20), indexes.at(i)));
    for (int i : qAsConst(selected))
        components.at(i)->setSelected(true);
    if (action == QLatin1String("forward"))
        f.scene->action_forwardZindex();
    else if (action == QLatin1String("backward"))
        f.scene->action_backwardZindex();
    else if (action == QLatin1String("front"))
        f.scene->action_toFrontZindex();
    else
        f.scene->action_toBackZindex();
    QList<int> result;
    for (WysiwygComponent *component : qAsConst(components))
        result.append(component->data()->geometry.z);
    QCOMPARE(result, expected);
    const bool changed = expected != indexes;
    // Several components may get new indexes, yet one action is one undo step, and an action
    // without effect leaves none.
    QCOMPARE(f.scene->undoStack()->count(), changed ? 1 : 0);
    if (!changed)
        return;
    QCOMPARE(f.scene->undoStack()->text(0), QStringLiteral("Change z index"));
    // One undo has to bring back the indexes of all components, including unselected ones that
    // were passed.
    f.scene->undo();
    result.clear();
    for (WysiwygComponent *component : qAsConst(components))
        result.append(component->data()->geometry.z);
    QCOMPARE(result, indexes);
}

void TestWysiwygArrange::renumberingPushesNothing()
{
    WysiwygTestFixture f;
    // Unordered and uneven on purpose. Sorted they are 1, 3, 7, 9, 20 and become 0, 4, 8, 12, 16,
    // so the component with 3 gets 4 and the one with 20 gets 16.
    const QList<int> indexes{3, 1, 9, 20, 7};
    QList<WysiwygComponent *> components;
    for (int i = 0; i < indexes.size(); ++i)
        components.append(f.addRectangle(QRect(10 + 30 * i, 10, 20, 20), indexes.at(i)));
    components.at(2)->setSelected(true);
    // Created after the setup, so that adding and selecting components doesn't count as a
    // modification.
    QSignalSpy modified(f.scene, &WysiwygScene::sceneModified);
    f.scene->updateComponentsZOrder(true);
    QList<int> stored;
    QList<int> live;
    for (WysiwygComponent *component : qAsConst(components)) {
        stored.append(component->data()->geometry.z);
        live.append(component->geometry().z);
    }
    // The extra parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    QCOMPARE(stored, (QList<int>{4, 0, 12, 16, 8}));
    QCOMPARE(live, stored);
    // Renumbering keeps the visible order, so it must neither be undoable nor mark the scene as
    // modified.
    QCOMPARE(f.scene->undoStack()->count(), 0);
    QCOMPARE(modified.count(), 0);
    // The selected one is drawn above the others whatever its index.
    QCOMPARE(components.at(2)->zValue(), 12 + 1000000.0);
    QCOMPARE(components.at(3)->zValue(), 16.0);
}

void TestWysiwygArrange::contextMenuOrder()
{
    WysiwygTestFixture f;
    QMenu menu;
    f.scene->populateContextMenu(&menu);
    // Expected layout: separator, four stacking entries at 1 to 4, separator, alignment submenu at
    // 6. The indexes used below depend on it.
    const QList<QAction *> actions = menu.actions();
    QCOMPARE(actions.size(), 7);
    QVERIFY(actions.at(0)->isSeparator());
    const QStringList texts{QStringLiteral("Set to Back Zindex"), QStringLiteral("Set to Front Zindex"),
                            QStringLiteral("backward Zindex"), QStringLiteral("forward Zindex")};
    const QList<QKeySequence> keys{QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_B),
                                   QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F),
                                   QKeySequence(Qt::ALT | Qt::SHIFT | Qt::CTRL | Qt::Key_B),
                                   QKeySequence(Qt::ALT | Qt::SHIFT | Qt::CTRL | Qt::Key_F)};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(actions.at(1 + i)->text(), texts.at(i));
        QCOMPARE(actions.at(1 + i)->shortcut(), keys.at(i));
    }
    QVERIFY(actions.at(5)->isSeparator());
    QMenu *align = actions.at(6)->menu();
    QVERIFY(align);
    QCOMPARE(align->title(), QStringLiteral("Align objects"));
    QStringList alignTexts;
    // PortableText spells shortcuts the same on each platform, so the comparison doesn't depend on
    // where it runs. The separator at index 3 becomes "-".
    for (QAction *action : align->actions())
        alignTexts.append(action->isSeparator() ? QStringLiteral("-")
                                                : action->text() + QLatin1Char(' ') +
                                                      action->shortcut().toString(QKeySequence::PortableText));
    QCOMPARE(alignTexts, (QStringList{"Align left Meta+Alt+L", "Align center Meta+Alt+C", "Align right Meta+Alt+R", "-",
                                      "Align top Meta+Alt+T", "Align middle Meta+Alt+M", "Align bottom Meta+Alt+B"}));

    // A second menu gets the very same actions.
    QMenu other;
    f.scene->populateContextMenu(&other);
    // Compares pointers: the scene hands out its own actions and doesn't create new ones for each
    // menu.
    QCOMPARE(other.actions().mid(1, 4), actions.mid(1, 4));
    QCOMPARE(other.actions().at(6), actions.at(6));

    // The entries reach their slots.
    WysiwygComponent *a = f.addRectangle(QRect(10, 10, 20, 20), 0);
    WysiwygComponent *b = f.addRectangle(QRect(60, 40, 20, 20), 4);
    a->setSelected(true);
    b->setSelected(true);
    // Index 2 is "Align right". The common right edge is 60 + 20 = 80, so a moves to x 60 and
    // keeps y 10.
    align->actions().at(2)->trigger();
    QCOMPARE(a->data()->geometry.pos, QPoint(60, 10));
    // With b still selected there would be nothing to pass. Alone, a goes forward past b and takes
    // over its index 4.
    b->setSelected(false);
    actions.at(4)->trigger();
    QCOMPARE(a->data()->geometry.z, 4);

    // For a look at the menus: TARVISK_GRAB_DIR=<folder>.
    const QString grabs = qEnvironmentVariable("TARVISK_GRAB_DIR");
    if (!grabs.isEmpty()) {
        // The menus haven't been shown, so they are given their proper size before being painted
        // into a picture.
        menu.adjustSize();
        align->adjustSize();
        menu.grab().save(grabs + QStringLiteral("/wysiwyg-contextmenu.png"));
        align->grab().save(grabs + QStringLiteral("/wysiwyg-alignmenu.png"));
    }
}

void TestWysiwygArrange::contextMenuEndsTheSuspendedPress()
{
    WysiwygTestFixture f;
    WysiwygComponent *a = f.addRectangle(QRect(10, 10, 40, 40));
    // The right press suspends the selection updates, and no release follows here. Opening the
    // menu must end that state itself, or it would last after the menu has closed.
    f.press(QPointF(30, 30), Qt::NoModifier, Qt::RightButton);
    QVERIFY(f.scene->selectionUpdatesSuspended());
    // The menu takes the release; it is closed as soon as it runs.
    bool shown = false;
    // The menu runs its own event loop inside sendEvent(), so the closing has to be queued
    // beforehand; otherwise the test would hang there. "shown" proves that a popup was really
    // open.
    QTimer::singleShot(0, this, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            shown = true;
            popup->close();
        }
    });
    const QPoint at = f.viewportPoint(QPointF(30, 30));
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(f.view->viewport(), &event);
    QVERIFY(shown);
    QVERIFY(!f.scene->selectionUpdatesSuspended());
    // Deselecting first makes the next call a real change, whatever the press did. The selection
    // rectangle must then follow again.
    a->setSelected(false);
    a->setSelected(true);
    QCOMPARE(f.scene->selectionRect(), a->mapToScene(a->outlineRect()).boundingRect());
}

void TestWysiwygArrange::namedActions()
{
    WysiwygTestFixture f;
    QWidget widget;
    f.scene->addNamedAction(&widget, QStringLiteral("copy"));
    // An unknown name must add nothing, which the comparison with a list of one action proves.
    f.scene->addNamedAction(&widget, QStringLiteral("nothing"));
    QCOMPARE(widget.actions(), QList<QAction *>{f.scene->namedAction(QStringLiteral("copy"))});
    f.scene->setActionEnabled(QStringLiteral("copy"), false);
    QVERIFY(!f.scene->namedAction(QStringLiteral("copy"))->isEnabled());
    // For an unknown name there is nothing to compare; the call just has to return without harm.
    f.scene->setActionEnabled(QStringLiteral("nothing"), false);
}

// The class is declared in a .cpp file, so its moc output has to be included below, or the meta
// object that QtTest uses to find the slots is absent.
QTEST_MAIN(TestWysiwygArrange)
#include "tst_wysiwygarrange.moc"
