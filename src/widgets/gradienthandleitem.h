#ifndef GRADIENTHANDLEITEM_H
#define GRADIENTHANDLEITEM_H

#include <QColor>
#include <QGraphicsEllipseItem>

// A round, draggable colour stop of the gradient editor. Its centre stays inside the scene
// (between 0.5 and the scene's side minus 2.5) and on whole pixels.
class GradientHandleItem : public QGraphicsEllipseItem
{
public:
    explicit GradientHandleItem(QGraphicsScene *scene = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QPointF center() const;
    void setCenter(const QPointF &point);
    QColor color() const { return m_color; }
    // An invalid colour is kept as transparent black.
    void setColor(const QColor &color);

    // True once the user moved the handle since it was last placed from the record.
    bool isMoved() const { return m_moved; }
    void setMoved(bool moved) { m_moved = moved; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QColor m_color = QColor(0, 0, 0, 0);
    bool m_moved = false;
};

#endif // GRADIENTHANDLEITEM_H
