/*
 * Turns finished drags, moves to a position and size changes into committed geometries. Moves and
 * resizes are worked out on copies, kept within the scene's margins or above the component's
 * minimum size, and passed to commitMove or commitResize. After a drag the live geometry has
 * already changed, so it is compared with the record to see whether there is anything to commit.
 */
#include "wysiwygscene.h"

#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"

#include <QGraphicsSceneMouseEvent>
#include <cmath>

void WysiwygScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_selectionUpdatesSuspended = false;
    // A handle is an item of its own: its drag has committed itself already.
    QGraphicsItem *grabber = mouseGrabberComponent();
    // Read before the base class handles the release, because that can end the grab and leave no
    // grabber to ask.
    const bool componentReleased = grabber && grabber->type() == WysiwygComponent::Type;
    QGraphicsScene::mouseReleaseEvent(event);
    if (componentReleased) {
        const QList<WysiwygComponent *> selected = selectedComponents();
        QList<WysiCompGeometricData> geometries;
        bool changed = false;
        for (WysiwygComponent *component : selected) {
            // Unmoved components are listed too, since commitMove gets the whole selection and
            // matches it by index. A plain click finds no difference from the records and commits
            // nothing.
            geometries.append(component->geometry());
            WysiwygDataGeneric *record = component->data();
            if (record && !(geometries.last() == record->geometry))
                changed = true;
        }
        if (changed)
            commitMove(selected, geometries, false);
    }
    m_lastMousePos = event->pos();
    selectionChange(false);
    selectionChange(true);
}

// A negative coordinate keeps the present one on that axis. The selection moves as a block within
// a margin of 10: in a scene 800 wide starting at 0, a selection 100 wide asked to go to x 750
// stops at 690.
void WysiwygScene::moveSelectionTo(qreal x, qreal y)
{
    resetInsertPosition();
    const QList<WysiwygComponent *> selected = selectedComponents();
    if (selected.isEmpty())
        return;
    const QRectF area = sceneRect().adjusted(10, 10, -10, -10);
    const QRectF s = selectionBoundingRect();
    qreal nx = x >= 0 ? x : s.left();
    qreal ny = y >= 0 ? y : s.top();
    // Wider than the area: the far edges meet.
    nx = qMin(area.left() + area.width() - s.width(), qMax(area.left(), nx));
    ny = qMin(area.top() + area.height() - s.height(), qMax(area.top(), ny));
    const qreal dx = nx - s.left();
    const qreal dy = ny - s.top();
    if (dx == 0 && dy == 0)
        return;
    QList<WysiCompGeometricData> geometries;
    for (WysiwygComponent *component : selected) {
        WysiCompGeometricData geometry(component->geometry());
        const QPointF moved = component->pos() + QPointF(dx, dy);
        geometry.pos = QPoint(int(std::round(moved.x())), int(std::round(moved.y())));
        geometries.append(geometry);
    }
    commitMove(selected, geometries, true);
    selectionChange(false);
}

void WysiwygScene::moveSelectionBy(const QPointF &offset)
{
    const QPointF target = selectionBoundingRect().topLeft() + offset;
    moveSelectionTo(target.x(), target.y());
}

// A width or height of zero or less keeps the live value, and the minimum size applies after that.
// With a live size of 120 by 40 and a minimum of 20 by 20, a request for 0 by 5 gives 120 by 20.
void WysiwygScene::resizeComponent(WysiwygComponent *component, int width, int height)
{
    if (!component)
        return;
    const WysiCompGeometricData &live = component->geometry();
    int w = width > 0 ? width : live.size.width();
    int h = height > 0 ? height : live.size.height();
    w = qMax(w, component->minimumSize().width());
    h = qMax(h, component->minimumSize().height());
    WysiCompGeometricData geometry(live);
    geometry.size = QSize(w, h);
    commitResize(component, geometry, true);
    selectionChange(false);
}
