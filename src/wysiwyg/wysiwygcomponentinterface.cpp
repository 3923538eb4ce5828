/*
 * Outline arithmetic for turned components: the box around a rotated rectangle, the transform that
 * puts that box at the origin, and a point's distances along and across an edge.
 */
#include "wysiwygcomponentinterface.h"

#include <QTransform>

#include <cmath>

QRectF WysiwygComponentInterface::rotatedBoundingRect(const QSizeF &size, int angle)
{
    QTransform transform;
    transform.rotate(angle);
    return transform.map(QPolygonF(QRectF(QPointF(0, 0), size))).boundingRect();
}

QPolygonF WysiwygComponentInterface::rotationTransform(QTransform &transform, const QSizeF &size, int angle)
{
    // Qt applies the last call to a point first, so the rectangle is turned and then shifted. A
    // 100 x 50 outline at 90 degrees spans x -50 to 0, and the shift by 50 brings its box to (0,
    // 0).
    const QRectF box = rotatedBoundingRect(size, angle);
    transform.reset();
    transform.translate(-box.x(), -box.y());
    transform.rotate(angle);
    return transform.map(QPolygonF(QRectF(QPointF(0, 0), size)));
}

QPoint WysiwygComponentInterface::projectedOffset(const QPointF &origin, const QPointF &axisEnd, const QPointF &,
                                                  const QPointF &point)
{
    const QPointF axis = axisEnd - origin;
    const QPointF offset = point - origin;
    const qreal length = std::hypot(axis.x(), axis.y());
    // Without a direction the whole distance counts as along, which also avoids dividing by zero.
    if (length == 0)
        return QPoint(int(std::hypot(offset.x(), offset.y())), 0);
    // Products rather than an angle's cosine and sine: a whole-unit offset stays whole before
    // it is truncated, where the angle's rounding would take 30 to 29.
    const qreal along = (axis.x() * offset.x() + axis.y() * offset.y()) / length;
    const qreal across = std::abs(axis.x() * offset.y() - axis.y() * offset.x()) / length;
    return QPoint(int(along), int(across));
}
