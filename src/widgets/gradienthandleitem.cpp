/*
 * Draws a round handle with a cross and corrects its position in itemChange() before it takes
 * effect. Within a scene, a drag and setCenter() are rounded and clamped alike, and both set
 * m_moved, so code that places a handle must reset the flag. pos() is the top left corner, while
 * center() and setCenter() work with the middle, 7.5 further right and down.
 */
#include "gradienthandleitem.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPen>
#include <QtMath>

GradientHandleItem::GradientHandleItem(QGraphicsScene *scene) : QGraphicsEllipseItem(0, 0, 15, 15)
{
    setFlag(QGraphicsItem::ItemIsMovable);
    // Snapping, clamping and m_moved depend on the position notices these flags request.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges);
    setBrush(QColor(150, 150, 150, 100));
    // Width 0 is the cosmetic hairline: the handle's bounding box stays 15 x 15.
    setPen(QPen(Qt::white, 0));
    setZValue(10);
    if (scene)
        scene->addItem(this);
}

void GradientHandleItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QGraphicsEllipseItem::paint(painter, option, widget);
    const QPointF middle = boundingRect().center();
    painter->setPen(QPen(Qt::black, 0));
    painter->drawLine(middle - QPointF(4, 0), middle + QPointF(4, 0));
    painter->drawLine(middle - QPointF(0, 4), middle + QPointF(0, 4));
}

QPointF GradientHandleItem::center() const
{
    const float half = float(boundingRect().width() / 2);
    return QPointF(float(pos().x()) + half, float(pos().y()) + half);
}

void GradientHandleItem::setCenter(const QPointF &point)
{
    const qreal half = boundingRect().width() / 2;
    setPos(point - QPointF(half, half));
}

void GradientHandleItem::setColor(const QColor &color)
{
    m_color = color.isValid() ? color : QColor(0, 0, 0, 0);
}

QVariant GradientHandleItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange && scene()) {
        QPointF position(qRound(value.toPointF().x()), qRound(value.toPointF().y()));
        const qreal half = boundingRect().width() / 2;
        const QRect area = scene()->sceneRect().toRect();
        // In a scene 100 wide the upper limit of 90.5 is cut to 90, centre 97.5; the lower limit
        // of -7.5 is cut to -7, centre 0.5.
        if (position.x() < -half)
            position.setX(std::trunc(-half));
        else if (position.x() >= area.width() - half - 2)
            position.setX(std::trunc(area.width() - half - 2));
        if (position.y() < -half)
            position.setY(std::trunc(-half));
        else if (position.y() >= area.height() - half - 2)
            position.setY(std::trunc(area.height() - half - 2));
        // The returned value replaces the requested position.
        return position;
    }
    if (change == ItemPositionHasChanged)
        m_moved = true;
    return QGraphicsEllipseItem::itemChange(change, value);
}
