/*
 * Converts between a record's points, in percent, and handle positions, and paints the gradient
 * between the two handles. placeHandles() and storeHandles() share the same side lengths and
 * half-pixel offset, so they have to change together. A drag updates only the handles and the
 * background; the record changes when storeHandles() is called.
 */
#include "gradienteditorscene.h"

#include "gradienthandleitem.h"
#include "gradientxmlproperties.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QPen>
#include <QtMath>

GradientEditorScene::GradientEditorScene(QObject *parent) : QGraphicsScene(parent)
{
    m_first = new GradientHandleItem(this);
    m_second = new GradientHandleItem(this);
    m_gradientRect = addRect(QRectF(0, 0, 0, 0), Qt::NoPen);
    m_gradientRect->setZValue(0);
}

void GradientEditorScene::placeHandles(const GradientXmlProperties *gradient)
{
    m_gradientRect->setRect(0, 0, sceneRect().width(), sceneRect().height());
    const double w = std::trunc(sceneRect().width() - 2);
    const double h = std::trunc(sceneRect().height() - 2);
    // In a scene 102 wide w is 100, so 25 percent puts the centre at 25.5, and storeHandles() gets
    // 25 back.
    m_first->setCenter(QPointF(gradient->pt1.x() * w / 100 + 0.5, gradient->pt1.y() * h / 100 + 0.5));
    m_second->setCenter(QPointF(gradient->pt2.x() * w / 100 + 0.5, gradient->pt2.y() * h / 100 + 0.5));
    // Placing a handle sets its moved flag too, so the flag is cleared afterwards.
    m_first->setMoved(false);
    m_second->setMoved(false);
    setHandleColors(gradient);
}

void GradientEditorScene::storeHandles(GradientXmlProperties *gradient) const
{
    const double w = std::trunc(sceneRect().width() - 2);
    const double h = std::trunc(sceneRect().height() - 2);
    if (w <= 0 || h <= 0)
        return;
    // The inverse of placing; a handle left alone keeps its stored point, which pixel
    // snapping would otherwise shift.
    const auto percent = [&](const GradientHandleItem *handle) {
        const QPointF c = handle->center();
        return QPointF(qRound((c.x() - 0.5) * 100 / w), qRound((c.y() - 0.5) * 100 / h));
    };
    if (m_first->isMoved())
        gradient->pt1 = percent(m_first);
    if (m_second->isMoved())
        gradient->pt2 = percent(m_second);
}

void GradientEditorScene::setHandleColors(const GradientXmlProperties *gradient)
{
    m_first->setColor(gradient->col1);
    m_second->setColor(gradient->col2);
}

void GradientEditorScene::updateBackground()
{
    // pos() is a handle's top left corner, so half its width (7.5, cut to 7) is added.
    const qreal half = std::trunc(m_first->boundingRect().width() * 0.5);
    QLinearGradient gradient(m_first->pos() + QPointF(half, half), m_second->pos() + QPointF(half, half));
    gradient.setColorAt(0, m_first->color());
    gradient.setColorAt(1, m_second->color());
    m_gradientRect->setBrush(gradient);
}

void GradientEditorScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class moves the grabbed handle first; updateBackground() then reads its new
    // position.
    QGraphicsScene::mouseMoveEvent(event);
    if (event->buttons() & Qt::LeftButton) {
        updateBackground();
        emit changed();
    }
}
