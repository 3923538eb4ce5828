/*
 * Turns mouse, hover and drop events into selection, movement and editing of a component. A press
 * notes the start positions through prepareMove; Qt's move then passes each new position to
 * itemChange, which runs constrainPosition for the component holding the mouse, and that takes the
 * rest of the selection along. The live position is written once Qt has applied the move, and the
 * release brings the handles back.
 */
#include "wysiwygcomponent.h"

#include "wysiwygcomponentsceneinterface.h"
#include "wysiwyghandleitem.h"
#include "wysiwygmodulegeneric.h"

#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <algorithm>
#include <cmath>

namespace
{

// Halves away from zero, as the stored integer positions want it.
int interactionRound(qreal value)
{
    return int(std::round(value));
}

} // namespace

bool WysiwygComponent::acceptsMimeData(const QMimeData *mimeData) const
{
    if (!mimeData || !m_module)
        return false;
    return m_module->acceptsMimeData(mimeData);
}

void WysiwygComponent::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    if (!m_interactive || isSelected() || m_hovered)
        return;
    m_hovered = true;
    refresh();
}

void WysiwygComponent::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    // Selection is not tested here, unlike on entering: a component selected while hovered still
    // has to drop the flag.
    if (!m_interactive || !m_hovered)
        return;
    m_hovered = false;
    refresh();
}

bool WysiwygComponent::sceneEvent(QEvent *event)
{
    if (isSelected() && event->type() == QEvent::GraphicsSceneHoverMove && m_module) {
        // The controller gets the hover as a mouse event of type None with only the item position
        // filled in, so it can rely on nothing else in it. When it returns true, Qt does not see
        // the event.
        QGraphicsSceneMouseEvent mouse(QEvent::None);
        mouse.setPos(static_cast<QGraphicsSceneHoverEvent *>(event)->pos());
        if (m_module->hoverMoveEvent(&mouse))
            return true;
    }
    return QGraphicsRectItem::sceneEvent(event);
}

void WysiwygComponent::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    if (m_interactive && acceptsMimeData(event->mimeData()))
        event->acceptProposedAction();
}

void WysiwygComponent::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (!m_interactive || !acceptsMimeData(event->mimeData()))
        return;
    m_module->dropEvent(event);
    event->acceptProposedAction();
}

void WysiwygComponent::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_interactive) {
        QGraphicsRectItem::mousePressEvent(event);
        return;
    }
    if (m_module && m_module->mousePressEvent(event))
        return;
    m_selectionCycled = false;
    WysiwygComponentSceneInterface *scene = designScene();

    if (scene && isSelected() && (event->modifiers() & Qt::ShiftModifier)) {
        QList<WysiwygComponent *> stacked;
        for (QGraphicsItem *item : this->scene()->items(event->scenePos())) {
            if (item->type() != Type)
                continue;
            auto *component = static_cast<WysiwygComponent *>(item);
            if (component->isInteractive())
                stacked.append(component);
        }
        if (stacked.size() >= 2) {
            std::stable_sort(stacked.begin(), stacked.end(), [](WysiwygComponent *a, WysiwygComponent *b) {
                return a->m_geometry.z < b->m_geometry.z;
            });
            // The one just below this one, from the lowest back to the highest.
            const int here = stacked.indexOf(this);
            // With z values 1, 4 and 7, a press on 4 selects 1, and a press on 1 wraps round to 7.
            WysiwygComponent *next = here > 0 ? stacked.at(here - 1) : stacked.last();
            m_selectionCycled = true;
            // One selection update for the press, not one per item that changes.
            scene->setSelectionUpdatesSuspended(true);
            QGraphicsRectItem::mousePressEvent(event);
            setSelected(false);
            next->setSelected(true);
            scene->setSelectionUpdatesSuspended(false);
            next->updateZValue();
            next->prepareMove();
            scene->selectionChange(false);
            next->setFlag(ItemIsMovable, true);
            next->m_dragThresholdPending = true;
            return;
        }
    }
    // buttons() holds every button that is down, so a left press made while the right one is held
    // also ends here, before the selection or the start positions change.
    if (event->buttons() & Qt::RightButton)
        return;
    if (scene)
        scene->setSelectionUpdatesSuspended(true);
    QGraphicsRectItem::mousePressEvent(event);
    if (scene)
        scene->setSelectionUpdatesSuspended(false);
    prepareMove();
    if (scene)
        scene->selectionChange(false);
}

void WysiwygComponent::prepareMove()
{
    if (!m_interactive)
        return;
    if (QGraphicsScene *scene = this->scene()) {
        for (QGraphicsItem *item : scene->items()) {
            if (item->type() != Type)
                continue;
            auto *component = static_cast<WysiwygComponent *>(item);
            component->m_startPos = component->pos();
            // Qt would move every selected movable item by itself, so only the dragged one keeps
            // the flag. The others are moved by constrainPosition, which needs the start positions
            // noted here.
            component->setFlag(ItemIsMovable, component == this);
        }
    }
    setEditing(false);
    updateZValue();
}

void WysiwygComponent::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_interactive)
        return;
    QGraphicsRectItem::mouseMoveEvent(event);
    if (WysiwygComponentSceneInterface *scene = designScene()) {
        for (WysiwygComponent *component : scene->selectedComponents())
            component->hideHandles();
    }
}

void WysiwygComponent::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_interactive && isSelected()) {
        QGraphicsRectItem::mouseReleaseEvent(event);
        if (WysiwygComponentSceneInterface *scene = designScene()) {
            scene->selectionChange(false);
            for (WysiwygComponent *component : scene->selectedComponents()) {
                component->setFlag(ItemIsMovable, false);
                // Arms the dead zone again for the next drag.
                component->m_dragThresholdPending = true;
                component->updateHandles();
            }
        }
        return;
    }
    // Qt's release would take back the selection the cycling press handed on.
    if (m_interactive && m_selectionCycled)
        return;
    QGraphicsRectItem::mouseReleaseEvent(event);
}

void WysiwygComponent::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_interactive)
        return;
    if (m_module)
        m_module->action_show_inspector();
    if (m_module && m_module->isEditable() && !m_editing)
        setEditing(true);
    else
        QGraphicsRectItem::mouseDoubleClickEvent(event);
}

QVariant WysiwygComponent::itemChange(GraphicsItemChange change, const QVariant &value)
{
    WysiwygComponentSceneInterface *scene = designScene();
    if (!m_interactive || !scene)
        return QGraphicsRectItem::itemChange(change, value);
    switch (change) {
    // Qt sends this before the new state is applied, so the value, and not isSelected(), tells
    // where the selection is going.
    case ItemSelectedChange: {
        const bool selecting = value.toBool();
        if (!selecting)
            setEditing(false);
        for (WysiwygHandleItem *handle : qAsConst(m_resizeHandles))
            handle->setRotationMode(false);
        if (selecting)
            updateHandles();
        else
            hideHandles();
        return QGraphicsRectItem::itemChange(change, value);
    }
    case ItemPositionChange: {
        QPointF p = value.toPointF();
        // Only the component holding the mouse is constrained. The setPos calls that
        // constrainPosition makes on the others also come through here, find a different grabber
        // and pass unchanged.
        if (scene->mouseGrabberComponent() == this)
            p = constrainPosition(p);
        return p;
    }
    case ItemPositionHasChanged: {
        QGraphicsItem *grabber = scene->mouseGrabberComponent();
        const QPointF p = value.toPointF();
        // Moves made while no component holds the mouse leave the live position alone. The
        // followers are moved during the grabber's ItemPositionChange, so their live positions are
        // already up to date when the grabber reports its own.
        if (grabber && grabber->type() == Type) {
            m_geometry.pos = QPoint(interactionRound(p.x()), interactionRound(p.y()));
            if (grabber == this)
                scene->reportComponentGeometry(this);
        }
        return p;
    }
    default:
        return QGraphicsRectItem::itemChange(change, value);
    }
}

// The order counts: snapping starts from the proposed position, the grid is tried only when no
// component attracted, and the working area is applied last so that no snap can lead out of it.
QPointF WysiwygComponent::constrainPosition(const QPointF &proposed)
{
    WysiwygComponentSceneInterface *scene = designScene();
    if (!scene)
        return proposed;
    QPointF p = proposed;

    // Dead zone: a press that wanders less than 8 units is a click, not a drag.
    if (m_dragThresholdPending && scene->mouseGrabberComponent() == this) {
        const QPointF d = p - pos();
        // Measured from pos(), which stays put while the dead zone holds. The distance is
        // truncated: (5, 6) gives 7 and stays, (6, 6) gives 8 and starts the drag.
        const int travelled = int(std::sqrt(d.x() * d.x() + d.y() * d.y()));
        if (travelled < 8)
            return pos();
        m_dragThresholdPending = false;
    }

    int side = -1;
    QPointF adjustment(0, 0);
    if (scene->isComponentAttractionEnabled()) {
        const QList<WysiwygComponent *> candidates = attractionCandidates(p);
        // The first pass settles one side; the second looks only at the two sides across it, so
        // the component can snap in both axes without one axis being adjusted twice.
        side = snapToComponents(candidates, p, adjustment, {0, 1, 2, 3});
        if (side == 0 || side == 2)
            snapToComponents(candidates, p, adjustment, {1, 3});
        else if (side == 1 || side == 3)
            snapToComponents(candidates, p, adjustment, {0, 2});
    }
    p += adjustment;
    if (scene->isGridAttractionEnabled() && side == -1) {
        const int step = scene->gridStep();
        const int distance = scene->attractionDistance();
        // With a step of 10 and a distance of 4, x = 23 goes to 20, while 25 rounds to 30, is 5
        // away and stays. Each axis is decided alone.
        const qreal gx = std::round(p.x() / step) * step;
        const qreal gy = std::round(p.y() / step) * step;
        if (int(qAbs(gx - p.x())) < distance)
            p.setX(gx);
        if (int(qAbs(gy - p.y())) < distance)
            p.setY(gy);
    }

    // The whole selection stays inside the working area.
    const QRectF area = scene->workingArea();
    const QRectF selection = scene->selectionRect();
    // m_selectionOffset is taken as the distance of this component from the left and top of the
    // selection. For an area from 0 to 1000, a selection 300 wide and an offset of 100, x stays
    // between 100 and 800. When the selection is larger than the area, the right and bottom limits
    // win, since qMin comes last.
    p.setX(qMin(qMax(p.x(), area.x() + m_selectionOffset.x()),
                area.x() + area.width() - selection.width() + m_selectionOffset.x()));
    p.setY(qMin(qMax(p.y(), area.y() + m_selectionOffset.y()),
                area.y() + area.height() - selection.height() + m_selectionOffset.y()));

    // Counted from the start of the move and not from the last step, so the selection keeps its
    // arrangement and snaps along the way do not add up.
    const QPointF delta = p - m_startPos;
    for (WysiwygComponent *component : scene->selectedComponents()) {
        if (component != this)
            component->setPos(component->m_startPos + delta);
    }
    return p;
}

QList<WysiwygComponent *> WysiwygComponent::attractionCandidates(const QPointF &proposed) const
{
    QList<WysiwygComponent *> candidates;
    WysiwygComponentSceneInterface *scene = designScene();
    if (!scene)
        return candidates;
    const int d = scene->attractionDistance();
    const QRectF box = outlineRect();
    // The box the component would cover, widened by the distance on each side. Selected items are
    // skipped below because they move along.
    const QRectF reach(proposed.x() - d, proposed.y() - d, box.width() + 2 * d, box.height() + 2 * d);
    for (QGraphicsItem *item : this->scene()->items(reach, Qt::IntersectsItemBoundingRect)) {
        if (item == this || item->type() != Type || item->isSelected() || !item->isVisible())
            continue;
        auto *component = static_cast<WysiwygComponent *>(item);
        if (component->isInteractive())
            candidates.append(component);
    }
    return candidates;
}

int WysiwygComponent::edgeGap(const WysiwygComponent *other, const QPointF &proposed, int side) const
{
    // The position of an item is taken as the top-left corner of its outline box. With this one at
    // x 50 and 100 wide, another at x 153 gives a gap of 3 on side 1, and one at x 148 gives -2.
    const QRectF a(proposed, outlineRect().size());
    const QRectF b(other->pos(), other->outlineRect().size());
    qreal gap = 0;
    switch (side) {
    case 0:
        gap = a.top() - b.bottom();
        break;
    case 1:
        gap = b.left() - a.right();
        break;
    case 2:
        gap = b.top() - a.bottom();
        break;
    default:
        gap = a.left() - b.right();
        break;
    }
    return interactionRound(gap);
}

int WysiwygComponent::snapToComponents(const QList<WysiwygComponent *> &candidates, const QPointF &proposed,
                                       QPointF &adjustment, const QList<int> &sides) const
{
    WysiwygComponentSceneInterface *scene = designScene();
    const int d = scene ? scene->attractionDistance() : 0;
    // Candidates are tried in the given order and the first side within reach wins, even if a
    // later one is closer. The gap keeps its sign, so -2 on side 1 moves the component 2 to the
    // left and the edges meet.
    for (WysiwygComponent *other : candidates) {
        for (int side : sides) {
            const int gap = edgeGap(other, proposed, side);
            if (qAbs(gap) > d)
                continue;
            switch (side) {
            case 0:
                adjustment.ry() -= gap;
                break;
            case 1:
                adjustment.rx() += gap;
                break;
            case 2:
                adjustment.ry() += gap;
                break;
            default:
                adjustment.rx() -= gap;
                break;
            }
            return side;
        }
    }
    return -1;
}
