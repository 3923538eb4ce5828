/*
 * A small icon button that calls a named method of its controller when the mouse is released. It
 * joins the scene of the controller's component as an item of its own and starts hidden, to be
 * placed and shown by the component. The hover flag only changes how large the icon is painted.
 */
#include "wysiwygcomponentbutton.h"

#include "generalutil.h"
#include "wysiwygcomponentinterface.h"
#include "wysiwygmodulegeneric.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QPainter>

WysiwygComponentButton::WysiwygComponentButton(WysiwygModuleGeneric *controller, const char *slotName)
    : m_controller(controller), m_slotName(slotName)
{
    // Without a controller, or a component that has a design scene, the button is built but not
    // added to a scene.
    WysiwygComponentInterface *component = controller ? controller->componentInterface() : nullptr;
    if (component && component->designScene())
        component->graphicsItem()->scene()->addItem(this);
    setZValue(1000000);
    setCursor(Qt::PointingHandCursor);
    setAcceptHoverEvents(true);
    setRect(0, 0, 25, 25);
    hide();
}

void WysiwygComponentButton::setIcon(const QIcon &icon)
{
    m_icon = icon;
}

QIcon WysiwygComponentButton::icon() const
{
    return m_icon;
}

bool WysiwygComponentButton::isHovered() const
{
    return m_hovered;
}

void WysiwygComponentButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF r = rect();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient gradient(r.topLeft(), QPointF(r.left(), r.top() + r.height()));
    QColor top(QStringLiteral("#c1fcfe"));
    QColor bottom(QStringLiteral("#055fc0"));
    top.setAlphaF(0.8);
    bottom.setAlphaF(0.8);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter->setBrush(gradient);
    QPen pen(QColor(50, 50, 50, 100));
    // A cosmetic pen keeps its width at any zoom.
    pen.setCosmetic(true);
    painter->setPen(pen);
    const QRect whole = r.toRect();
    GeneralUtil::drawRoundedRect(painter, whole, 4);
    painter->setBrush(Qt::NoBrush);
    const QPixmap pixmap = m_icon.pixmap(whole.size(), QIcon::Normal, QIcon::Off);
    // On the 25 x 25 button the icon is drawn 21 units wide, or 23 while hovered, so it seems to
    // grow under the mouse.
    const int inset = m_hovered ? 1 : 2;
    painter->drawPixmap(whole.adjusted(inset, inset, -inset, -inset), pixmap);
}

int WysiwygComponentButton::type() const
{
    return Type;
}

void WysiwygComponentButton::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    m_hovered = true;
    QGraphicsRectItem::hoverEnterEvent(event);
}

void WysiwygComponentButton::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    m_hovered = false;
    QGraphicsRectItem::hoverLeaveEvent(event);
}

void WysiwygComponentButton::mousePressEvent(QGraphicsSceneMouseEvent *)
{
    // Keeping the press makes the release come here.
}

void WysiwygComponentButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    // invokeMethod expects the bare method name, without a signature, and no arguments are passed.
    // The button is used again after the call, so the method must not delete it on the spot.
    if (m_controller && m_slotName)
        QMetaObject::invokeMethod(m_controller, m_slotName, Qt::AutoConnection);
    prepareGeometryChange();
    update();
}
