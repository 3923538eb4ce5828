/*
 * Takes the scene's mouse, key and drag input and decides whether the scene or one of its
 * components handles it. A press suspends selection updates through m_selectionUpdatesSuspended,
 * and each move records the position that ensureCurrentItemVisible brings into view. Drag moves
 * and drops share one test for a component that takes the data, with the background as the
 * fallback. Commands with a shortcut can ask redirectShortcut first, which lets an edited
 * component or the inspector claim the key.
 */
#include "wysiwygscene.h"

#include "wysiwygcomponent.h"
#include "wysiwygpropertypanel.h"
#include "wysiwygsheet.h"
#include "wysiwygmodulegeneric.h"

#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QKeySequence>

void WysiwygScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class goes first, while updates are not yet suspended, so a selection change made
    // by the press itself is not held back.
    QGraphicsScene::mousePressEvent(event);
    // The release brings the selection up to date once, not every step of the drag.
    m_selectionUpdatesSuspended = true;
}

void WysiwygScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem *grabber = mouseGrabberComponent();
    if (grabber && grabber->type() == WysiwygComponent::Type)
        resetInsertPosition();
    QGraphicsScene::mouseMoveEvent(event);
    m_lastMousePos = event->pos();
    // Restarting the timer at every move means it fires only after the mouse has rested for 10
    // milliseconds.
    m_ensureVisibleTimer.stop();
    m_ensureVisibleTimer.setSingleShot(true);
    m_ensureVisibleTimer.start(10);
}

void WysiwygScene::ensureCurrentItemVisible()
{
    QGraphicsItem *item = mouseGrabberComponent();
    if (item && item->type() == WysiwygComponent::Type && static_cast<WysiwygComponent *>(item)->isInteractive()) {
        const QPointF p(qRound(m_lastMousePos.x()), qRound(m_lastMousePos.y()));
        item->ensureVisible(QRectF(p, QSizeF(10, 10)), 3, 3);
    }
    update();
}

void WysiwygScene::keyPressEvent(QKeyEvent *event)
{
    QGraphicsScene::keyPressEvent(event);
    // A further key press ends the mode, so Ctrl followed by C leaves it. It starts only with Ctrl
    // as the sole modifier; Ctrl with Shift does not match.
    if (m_controlHeld) {
        m_controlHeld = false;
        for (WysiwygComponent *component : selectedComponents())
            component->updateHandlesRotationMode();
    } else if (event->modifiers() == Qt::ControlModifier) {
        m_controlHeld = true;
        for (WysiwygComponent *component : selectedComponents())
            component->updateHandlesRotationMode();
    }
}

void WysiwygScene::keyReleaseEvent(QKeyEvent *event)
{
    QGraphicsScene::keyReleaseEvent(event);
    if (m_controlHeld) {
        m_controlHeld = false;
        for (WysiwygComponent *component : selectedComponents())
            component->updateHandlesRotationMode();
    }
}

// The interactive component under a drag that takes its data, or null.
static WysiwygComponent *inputDropTarget(WysiwygScene *scene, QGraphicsSceneDragDropEvent *event)
{
    // The topmost item decides: if something other than a component lies over one, the result is
    // null and the drop goes to the background.
    QGraphicsItem *item = scene->itemAt(event->scenePos(), QTransform());
    if (!item || item->type() != WysiwygComponent::Type)
        return nullptr;
    auto *component = static_cast<WysiwygComponent *>(item);
    if (!component->isInteractive() || !component->acceptsMimeData(event->mimeData()))
        return nullptr;
    return component;
}

void WysiwygScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    // The base class ignores a drag that no item accepts, and Qt then delivers no drop. Accepting
    // it here is what lets dropEvent reach dropOnBackground.
    if (inputDropTarget(this, event))
        QGraphicsScene::dragMoveEvent(event);
    else
        event->acceptProposedAction();
}

void WysiwygScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (inputDropTarget(this, event))
        QGraphicsScene::dropEvent(event);
    else
        dropOnBackground(event);
}

// True tells the caller to leave its own command undone. A component being edited claims the
// sequence even if it has no module to receive it; otherwise the current inspector sheet decides,
// and without a sheet the answer is false.
bool WysiwygScene::redirectShortcut(const QKeySequence &sequence)
{
    for (QGraphicsItem *item : items()) {
        if (item->type() != WysiwygComponent::Type)
            continue;
        auto *component = static_cast<WysiwygComponent *>(item);
        if (component->isInteractive() && component->isEditing()) {
            if (WysiwygModuleGeneric *module = component->module())
                module->editShortcut(sequence);
            return true;
        }
    }
    if (WysiwygInspector *shownInspector = inspector()) {
        if (WysiwygInspectorSheet *sheet = shownInspector->currentSheet())
            return sheet->handlesShortcut(sequence);
    }
    return false;
}

void WysiwygScene::action_global_unselectAll()
{
    if (!redirectShortcut(QKeySequence(QStringLiteral("SHIFT+CTRL+A"))))
        clearSelection();
}
