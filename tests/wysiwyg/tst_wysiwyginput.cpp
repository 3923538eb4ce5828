/*
 * Sends key, drag-and-drop and mouse events to a scene and checks where they end up: in the
 * handles, a component's module, the background or the view's scroll bar. Most tests use the
 * shared fixture; the drop test builds its own scene in order to count the drops that reach the
 * background. Module switches are static, so each test sets them before it creates components, and
 * init() restores them before each row. What a module received is read from its own counters and
 * logs.
 */
#include "wysiwygcomponent.h"
#include "wysiwyghandleitem.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"

#include <QAction>
#include <QGraphicsSceneDragDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QtTest>

// What the scene adds to the toolkit's dispatch: the rotation mode of the Control key, drops
// no component takes, the new elements' place after a drag and the shortcuts of an editor.
class TestWysiwygInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rotationMode_data();
    void rotationMode();
    void dropRouting_data();
    void dropRouting();
    void dragResetsTheInsertPosition();
    void dragPastTheEdgeScrolls();
    void shortcutsGoToTheEditor_data();
    void shortcutsGoToTheEditor();
};

namespace
{

// Replaces the scene's handling of background drops with a counter. The event is left untouched,
// so a drop that ends here is reported as not accepted.
class DropCountingScene : public WysiwygScene
{
public:
    void dropOnBackground(QGraphicsSceneDragDropEvent *) override { ++backgroundDrops; }
    int backgroundDrops = 0;
};

// The modifiers are the state before the key event. For the Control key itself
// QKeyEvent::modifiers() flips the Control flag: a press sent with none reads as Control held, a
// release sent with Control reads as none.
void sendKey(QObject *receiver, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, key, modifiers);
    QCoreApplication::sendEvent(receiver, &event);
}

// A drag over the point and its drop there; true when the drop took the proposed action.
bool dragAndDrop(QGraphicsScene *scene, const QPointF &scenePos, QMimeData *mimeData)
{
    QGraphicsSceneDragDropEvent move(QEvent::GraphicsSceneDragMove);
    move.setScenePos(scenePos);
    move.setMimeData(mimeData);
    move.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
    move.setProposedAction(Qt::CopyAction);
    // The move has to come first: QGraphicsScene picks the item under the drag while handling it
    // and gives the later drop to that item.
    QCoreApplication::sendEvent(scene, &move);
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setScenePos(scenePos);
    drop.setMimeData(mimeData);
    drop.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
    drop.setProposedAction(Qt::CopyAction);
    // Starts from no action, so that CopyAction afterwards can only come from a receiver that took
    // the proposed one.
    drop.setDropAction(Qt::IgnoreAction);
    QCoreApplication::sendEvent(scene, &drop);
    return drop.dropAction() == Qt::CopyAction;
}

} // namespace

void TestWysiwygInput::init()
{
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
}

void TestWysiwygInput::rotationMode_data()
{
    QTest::addColumn<bool>("canRotate");
    QTest::addColumn<Qt::KeyboardModifiers>("heldBefore");
    // Codes for a second key event: 0 none, 1 the A key with Control held, 2 Control pressed
    // again, 3 Control released.
    QTest::addColumn<int>("followUp");
    QTest::addColumn<bool>("expected");

    // A press of Control carries the state from before it; QKeyEvent adds the key itself.
    QTest::newRow("Control alone") << true << Qt::KeyboardModifiers() << 0 << true;
    QTest::newRow("Control with Shift") << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << false;
    QTest::newRow("then another key") << true << Qt::KeyboardModifiers() << 1 << false;
    QTest::newRow("then Control again") << true << Qt::KeyboardModifiers() << 2 << false;
    QTest::newRow("then a release") << true << Qt::KeyboardModifiers() << 3 << false;
    QTest::newRow("controller cannot rotate") << false << Qt::KeyboardModifiers() << 0 << false;
}

void TestWysiwygInput::rotationMode()
{
    QFETCH(bool, canRotate);
    QFETCH(Qt::KeyboardModifiers, heldBefore);
    QFETCH(int, followUp);
    QFETCH(bool, expected);

    WysiModuleRectangle::defaults().canRotate = canRotate;
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(50, 50, 100, 40));
    component->setSelected(true);

    // Sent after the selection, because unselected handles are not in rotation mode and the key
    // has to find them shown.
    sendKey(fixture.scene, QEvent::KeyPress, Qt::Key_Control, heldBefore);
    if (followUp == 1)
        sendKey(fixture.scene, QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    else if (followUp == 2)
        sendKey(fixture.scene, QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    else if (followUp == 3)
        sendKey(fixture.scene, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);

    for (WysiwygHandleItem *handle : component->resizeHandles())
        QCOMPARE(handle->rotationMode(), expected);
    // Unselected, the handles leave the mode whatever the keys did.
    component->setSelected(false);
    for (WysiwygHandleItem *handle : component->resizeHandles())
        QVERIFY(!handle->rotationMode());
}

void TestWysiwygInput::dropRouting_data()
{
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("componentDrops");
    QTest::addColumn<int>("backgroundDrops");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("component that takes it") << true << true << QPointF(60, 60) << 1 << 0 << true;
    QTest::newRow("component that refuses it") << true << false << QPointF(60, 60) << 0 << 1 << false;
    // A component created as not interactive does not get the drop even though its module would
    // take the data, so the drop falls through to the background.
    QTest::newRow("template") << false << true << QPointF(60, 60) << 0 << 1 << false;
    // The component covers x from 50 to 150 and y from 50 to 90. (60, 60) is inside it, (300, 250)
    // is not.
    QTest::newRow("background") << true << true << QPointF(300, 250) << 0 << 1 << false;
}

void TestWysiwygInput::dropRouting()
{
    QFETCH(bool, interactive);
    QFETCH(bool, accepts);
    QFETCH(QPointF, at);
    QFETCH(int, componentDrops);
    QFETCH(int, backgroundDrops);
    QFETCH(bool, accepted);

    // createComponent is given the class by name, so the classes are registered beforehand.
    WysiwygTestSupport::registerClasses();
    WysiModuleRectangle::defaults().acceptsMimeData = accepts;
    DropCountingScene scene;
    scene.setDesignSize(QSize(400, 300));
    const QString id =
        scene.createComponent(QStringLiteral("WysiDataRectangle"),
                              WysiwygTestSupport::rectangleDump(QRect(50, 50, 100, 40)), interactive, QString(), false);
    // The cast is unchecked and relies on the class name passed above, which yields a rectangle
    // module.
    auto *module = static_cast<WysiModuleRectangle *>(scene.componentById(id)->module());
    // Lives on the stack and outlasts both events, which hold a pointer to it without owning it.
    QMimeData mimeData;
    mimeData.setText(QStringLiteral("field"));

    // The dropOnBackground of this test counts without accepting.
    const bool wasAccepted = dragAndDrop(&scene, at, &mimeData);
    QCOMPARE(module->drops, componentDrops);
    QCOMPARE(scene.backgroundDrops, backgroundDrops);
    QCOMPARE(wasAccepted, accepted);
}

void TestWysiwygInput::dragResetsTheInsertPosition()
{
    WysiwygTestFixture fixture;
    fixture.scene->enableGridAttraction(false);
    WysiwygComponent *added = fixture.scene->addNewElement(QStringLiteral("WysiDataRectangle"), QString());
    QVERIFY(added);
    QCOMPARE(fixture.scene->insertPosition(), QPointF(60, 60));

    fixture.hover(QPointF(300, 250));
    fixture.hover(QPointF(320, 260));
    // Moving the mouse with no button down must leave the insert position alone.
    QCOMPARE(fixture.scene->insertPosition(), QPointF(60, 60));
    fixture.press(QPointF(300, 250));
    fixture.drag(QPointF(330, 270));
    fixture.release(QPointF(330, 270));
    // Neither does a drag that starts on empty ground and moves no component.
    QCOMPARE(fixture.scene->insertPosition(), QPointF(60, 60));

    // The new element has no size of its own here; another component is dragged.
    fixture.addRectangle(QRect(100, 100, 40, 40), 8);
    // Inside the 40 x 40 rectangle at (100, 100). It is not selected yet, so there is no handle in
    // the way and the component itself is dragged.
    const QPointF grip(110, 110);
    fixture.press(grip);
    fixture.drag(grip + QPointF(20, 0));
    fixture.release(grip + QPointF(20, 0));
    // (-1, -1) means that no position is remembered. Moving a component is what clears it.
    QCOMPARE(fixture.scene->insertPosition(), QPointF(-1, -1));
}

void TestWysiwygInput::dragPastTheEdgeScrolls()
{
    WysiwygTestFixture fixture;
    fixture.scene->enableGridAttraction(false);
    // Smaller than the 400 x 300 working area, so that there is something to scroll.
    fixture.view->resize(200, 150);
    fixture.addRectangle(QRect(100, 60, 40, 20));
    QScrollBar *bar = fixture.view->horizontalScrollBar();
    // Starting from 0 makes the later value above 0 proof of a scroll to the right.
    QCOMPARE(bar->value(), 0);

    // Taken 10 in from the left edge. With the mouse at 188 the component spans 178 to 218 and
    // sticks out of the 200 wide view.
    fixture.press(QPointF(110, 65));
    // Two units from the viewport's right edge: the mouse's corner of the component scrolls in.
    fixture.drag(QPointF(188, 65));
    // Retried for a while, since the scrolling need not happen within the drag call. The button
    // stays down until it has.
    QTRY_VERIFY(bar->value() > 0);
    fixture.release(QPointF(188, 65));
}

void TestWysiwygInput::shortcutsGoToTheEditor_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QKeySequence>("logged");

    QTest::newRow("select all") << "select_all" << false << 3 << QKeySequence();
    // While editing, the selection stays at the one edited component and the key sequence goes to
    // its module instead. In the other rows the scene acts itself and the module logs nothing.
    QTest::newRow("select all while editing") << "select_all" << true << 1 << QKeySequence(QKeySequence::SelectAll);
    QTest::newRow("unselect") << "unselect" << false << 0 << QKeySequence();
    QTest::newRow("unselect while editing") << "unselect" << true << 1 << QKeySequence("SHIFT+CTRL+A");
}

void TestWysiwygInput::shortcutsGoToTheEditor()
{
    QFETCH(QString, action);
    QFETCH(bool, editing);
    QFETCH(int, selectedAfter);
    QFETCH(QKeySequence, logged);

    WysiModuleRectangle::defaults().editable = true;
    WysiwygTestFixture fixture;
    WysiwygComponent *edited = fixture.addRectangle(QRect(50, 50, 100, 40));
    fixture.addRectangle(QRect(200, 50, 40, 40), 4);
    fixture.addRectangle(QRect(200, 150, 40, 40), 8);
    edited->setSelected(true);
    edited->setEditing(editing);

    // Triggers the action directly, so the test does not depend on keyboard focus or on how the
    // platform maps the keys.
    fixture.scene->namedAction(action)->trigger();

    QCOMPARE(fixture.scene->selectedComponents().size(), selectedAfter);
    const QList<QKeySequence> log = static_cast<WysiModuleRectangle *>(edited->module())->shortcutLog;
    // An empty sequence stands for an empty log. Otherwise the log must hold exactly one entry, so
    // a shortcut passed on twice fails too.
    QCOMPARE(log, logged.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence>{logged});
}

QTEST_MAIN(TestWysiwygInput)
#include "tst_wysiwyginput.moc"
