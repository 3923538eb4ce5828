/*
 * Turns mouse drags on a handle into resize or rotation commits. A press records the outline,
 * positions, angle and centre; Qt then moves the item, and itemChange() first limits the proposed
 * position and afterwards passes the accepted one to resizeTo() or rotateTo(). Both measure from
 * the state at the press rather than from the previous step, and commit the result through the
 * scene. The release applies the kept ratio, ends the drag and informs the controller.
 */
#include "wysiwyghandleitem.h"

#include "generalutil.h"
#include "wysiwygcomponentinterface.h"
#include "wysiwygcomponentsceneinterface.h"
#include "wysiwygmodulegeneric.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <QTransform>
#include <QtMath>

namespace
{

// Corner of the outline that stays in place, and the corner that gives the edge direction.
const int handleAnchorCorner[8] = {2, 2, 3, 3, 0, 0, 1, 1};
// Corners run 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left. For a corner handle the two
// tables name a horizontal edge of the unturned outline, so along it is width and across it is
// height. For a middle handle they name the opposite edge: handle 3, on the right, gets corners 3
// and 0, the left edge.
const int handleDirectionCorner[8] = {3, 3, 2, 0, 1, 1, 0, 2};

// The angle between two lines, 0 to 180 degrees.
qreal handleLineAngle(const QLineF &a, const QLineF &b)
{
    // angleTo() gives 0 to 360 in one direction, so 350 one way is 10 the other and the result is
    // 10. The direction is lost, and rotateTo() has to find the sign itself.
    return qMin(a.angleTo(b), b.angleTo(a));
}

} // namespace

WysiwygHandleItem::WysiwygHandleItem(QGraphicsScene *scene, WysiwygComponentInterface *component, int index)
    : m_component(component), m_index(index)
{
    setRect(0, 0, 8, 8);
    // Qt reports position changes to itemChange() only when asked to by flag; without it a drag
    // would move the handle and nothing else.
    setFlags(ItemIsMovable | ItemSendsGeometryChanges | ItemSendsScenePositionChanges);
    if (scene)
        scene->addItem(this);
}

WysiwygComponent *WysiwygHandleItem::component() const
{
    return m_component ? m_component->wysiwygComponent() : nullptr;
}

int WysiwygHandleItem::index() const
{
    return m_index;
}

bool WysiwygHandleItem::isDragging() const
{
    return m_dragging;
}

bool WysiwygHandleItem::rotationMode() const
{
    return m_rotationMode;
}

void WysiwygHandleItem::setRotationMode(bool on)
{
    m_rotationMode = on;
}

int WysiwygHandleItem::type() const
{
    return Type;
}

void WysiwygHandleItem::updateCursor()
{
    WysiwygComponentSceneInterface *scene = m_component ? m_component->designScene() : nullptr;
    if (!scene)
        return;
    QPixmap pixmap = m_rotationMode ? scene->rotationCursorPixmap(m_index) : scene->resizeCursorPixmap(m_index);
    // The scene loads its cursor pictures when a view takes it; until then the item keeps its cursor.
    if (pixmap.isNull())
        return;
    // The picture is turned with the component so that it still matches the tilted edge.
    const int rotation = m_component->geometry().rot;
    if (rotation != 0)
        pixmap = pixmap.transformed(QTransform().rotate(rotation), Qt::SmoothTransformation);
    // A negative hot spot makes Qt use the centre of the picture.
    setCursor(QCursor(pixmap, -1, -1));
}

void WysiwygHandleItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_dragging || !m_component)
        return;
    const QSize size = m_component->geometry().size;
    // On an edge no longer than the handle itself, a middle handle would lie over the corner ones.
    if ((m_index == 1 || m_index == 5) && size.width() <= 8)
        return;
    if ((m_index == 3 || m_index == 7) && size.height() <= 8)
        return;
    // On a small component the handle is drawn 6 units wide instead of 8; the item's rectangle
    // keeps its size.
    const qreal inset = (size.width() <= 16 || size.height() <= 16) ? 1 : 0;
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = rect().adjusted(inset, inset, -inset, -inset);

    QColor top = QColor("#c1fcfe").lighter(130);
    top.setAlphaF(0.8);
    QColor bottom("#055fc0");
    bottom.setAlphaF(0.8);
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter->setBrush(gradient);
    painter->setPen(QColor(40, 40, 40, 150));
    GeneralUtil::drawRoundedRect(painter, r.toRect(), 2);

    if (m_rotationMode || m_rotating) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QColor(0, 0, 255, 150));
        painter->drawRoundedRect(r.adjusted(2, 2, -2, -2), 25, 25, Qt::RelativeSize);
    }
    painter->setRenderHint(QPainter::Antialiasing, false);
}

void WysiwygHandleItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // An ignored press is offered to the item underneath and starts no drag here.
    if (!m_component || !m_component->isInteractive()) {
        event->ignore();
        return;
    }
    QGraphicsRectItem::mousePressEvent(event);
    m_dragging = true;
    m_pressOutline = m_component->outlinePolygon();
    m_pressComponentPos = m_component->graphicsItem()->pos();
    m_pressHandlePos = pos();
    const QPointF corner = m_pressOutline.value(m_index / 2);
    // An even index stands for a corner, an odd one for the middle of the edge to the next corner.
    // Handle 7 takes corners 3 and 0, as the remainder wraps 4 to 0.
    m_pressOutlinePoint = m_index % 2 ? (corner + m_pressOutline.value((m_index / 2 + 1) % 4)) / 2 : corner;
    m_pressPoint = event->scenePos();
    m_pressRotation = m_component->geometry().rot;
    const QPointF c0 = m_pressOutline.value(0);
    const QPointF c2 = m_pressOutline.value(2);
    const float sumX = float(c0.x() + c2.x());
    const float sumY = float(c0.y() + c2.y());
    // The middle of the diagonal is the centre at any angle. It is fixed for the whole drag,
    // because the outline and the position change while the component turns.
    m_rotationCentre = QPointF(m_component->geometry().pos) + QPointF(sumX / 2, sumY / 2);
    WysiwygComponentSceneInterface *scene = m_component->designScene();
    WysiwygModuleGeneric *module = m_component->module();
    // Control turns this one drag into a rotation, and only if the controller allows it; the
    // release clears the flag, while the rotation mode stays until it is set otherwise.
    if (scene && scene->isControlHeld() && module && module->canRotate())
        m_rotating = true;
    for (WysiwygHandleItem *handle : m_component->resizeHandles()) {
        if (handle != this)
            handle->hide();
    }
    m_component->hideButtons();
}

void WysiwygHandleItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_component || !m_component->isInteractive()) {
        event->ignore();
        return;
    }
    QGraphicsRectItem::mouseReleaseEvent(event);
    // resizeTo() takes no account of the kept ratio, so it is applied here, once the final size is
    // known.
    m_component->applyKeepRatio(m_index);
    m_component->updateHandles();
    // Cleared before the controller is called, so isDragging() is already false in its
    // geometryChanged().
    m_dragging = false;
    m_rotating = false;
    m_component->setResizeInProgress(false);
    if (WysiwygModuleGeneric *module = m_component->module())
        module->geometryChanged();
    m_component->refresh();
    update();
}

QVariant WysiwygHandleItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    WysiwygComponentSceneInterface *scene = m_component ? m_component->designScene() : nullptr;
    if (change == ItemPositionChange) {
        QPointF p = value.toPointF();
        // Only a handle held by the mouse is limited; positions set by code pass unchanged. Qt
        // uses the value returned here in place of the proposed one, so with an area from 0 to 500
        // an x of 520 becomes 500.
        if (!m_rotating && scene && scene->mouseGrabberComponent() == this) {
            const QRectF area = scene->workingArea();
            p.setX(qMin(qMax(p.x(), area.left()), area.left() + area.width()));
            p.setY(qMin(qMax(p.y(), area.top()), area.top() + area.height()));
            if (m_dragging)
                ensureVisible(QRectF(), 2, 2);
        }
        return p;
    }
    if (change == ItemPositionHasChanged) {
        // A handle placed by code must not resize or turn its component, hence the same test for
        // the mouse grabber.
        if (scene && scene->mouseGrabberComponent() == this) {
            if (m_rotationMode || m_rotating)
                rotateTo(value.toPointF());
            else
                resizeTo(value.toPointF());
        }
        return value;
    }
    return QGraphicsRectItem::itemChange(change, value);
}

void WysiwygHandleItem::resizeTo(const QPointF &position)
{
    WysiwygComponentSceneInterface *scene = m_component->designScene();
    // The outline's point taken along by the drag: the handle itself sits a few units off it,
    // and measuring from the handle would make the edge jump away from the mouse at the first move.
    const QPointF q = m_pressOutlinePoint + (position - m_pressHandlePos);
    m_component->setResizeInProgress(true);

    const QPointF a = m_pressOutline.value(handleAnchorCorner[m_index]);
    const QPointF b = m_pressOutline.value(handleDirectionCorner[m_index]);
    const QPointF u = a - q;
    const QPointF v = a - b;
    // The sign tells on which side of the anchor edge the point lies, which the unsigned distance
    // across cannot. For handle 4 on a 100 x 50 outline, the point (100, 50) gives -5000; dragged
    // above the top edge to (100, -10) it gives 1000, and the height becomes 0. Handles 2 and 6
    // have the opposite sign.
    const qreal side = v.y() * u.x() - u.y() * v.x();
    const WysiCompGeometricData &live = m_component->geometry();
    int width = live.size.width();
    int height = live.size.height();
    if (m_index % 2 == 1) {
        // The distance from the handle to the anchor's edge, across it.
        int extent = WysiwygComponentInterface::projectedOffset(a, b, QPointF(), q).y();
        if (side > 0)
            extent = 0;
        if (m_index == 1 || m_index == 5)
            height = extent;
        else
            width = extent;
    } else {
        const QPoint offset = WysiwygComponentInterface::projectedOffset(a, b, QPointF(), q);
        // The distance along the edge is signed: dragged past the anchor it goes negative, and the
        // minimum size below lifts it again.
        width = offset.x();
        height = offset.y();
        if (((m_index == 0 || m_index == 4) && side > 0) || ((m_index == 2 || m_index == 6) && side < 0))
            height = 0;
    }

    if (scene->isGridAttractionEnabled()) {
        const int step = scene->gridStep();
        const int distance = scene->attractionDistance();
        // The size is drawn to the grid, not the edge's place in the scene. With step 10 and
        // distance 4, a width of 97 becomes 100, while 95 is 5 away and stays.
        const int snappedWidth = qRound(double(width) / step) * step;
        if (qAbs(snappedWidth - width) < distance)
            width = snappedWidth;
        const int snappedHeight = qRound(double(height) / step) * step;
        if (qAbs(snappedHeight - height) < distance)
            height = snappedHeight;
    }
    // Comes after the grid, which could round below the minimum, and before the position, which
    // depends on the final size.
    width = qMax(width, m_component->minimumSize().width());
    height = qMax(height, m_component->minimumSize().height());

    QTransform transform;
    const QPolygonF outline = WysiwygComponentInterface::rotationTransform(transform, QSizeF(width, height), live.rot);
    // The outline's box starts at the origin at any size, so a new size moves the anchor corner
    // within it, and the position has to make up for that. Shrinking an unturned 100 x 50 to 80 x
    // 40 by handle 0 takes corner 2 from (100, 50) to (80, 40); the component moves by (20, 10)
    // and the corner stays in place.
    const QPointF moved =
        outline.value(handleAnchorCorner[m_index]) - m_pressOutline.value(handleAnchorCorner[m_index]);
    const QPointF pos = m_pressComponentPos - moved;

    WysiCompGeometricData geometry(live);
    geometry.pos = QPoint(qRound(pos.x()), qRound(pos.y()));
    geometry.size = QSize(width, height);
    scene->commitResize(m_component->wysiwygComponent(), geometry, false);
}

void WysiwygHandleItem::rotateTo(const QPointF &position)
{
    WysiwygComponentSceneInterface *scene = m_component->designScene();
    // The mouse, not the handle's corner, against the mouse at the press: measured from the
    // corner, the component would turn by a few degrees as soon as the handle is taken.
    const QPointF mouse = position + (m_pressPoint - m_pressHandlePos);
    const QPointF s = m_pressPoint - m_rotationCentre;
    const QPointF t = mouse - m_rotationCentre;
    // With y pointing down, a positive value means the mouse went clockwise, the direction of a
    // positive rotation in Qt. From (10, 0) to (0, 10) it is 100, so the angle stays +90.
    const qreal side = t.y() * s.x() - s.y() * t.x();
    qreal angle = handleLineAngle(QLineF(m_rotationCentre, mouse), QLineF(m_rotationCentre, m_pressPoint));
    if (side < 0)
        angle = -angle;
    // The full angle is added to the rotation at the press, so rounding does not add up from step
    // to step.
    const int rotation = qRound(m_pressRotation + angle);
    // Brings the angle shown into a full turn: -30 reads as 330.
    const int shown = (rotation + 360) % 360;
    m_component->refresh();

    WysiCompGeometricData geometry(m_component->geometry());
    geometry.setRotation(rotation);
    scene->commitGeometryChange({m_component->wysiwygComponent()}, QStringLiteral("rotation"), {geometry}, false);
    scene->showToolTip(QCoreApplication::translate("WysiwygHandleItem", "%1 °").arg(shown));
}
