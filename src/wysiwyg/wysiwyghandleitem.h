#ifndef WYSIWYGHANDLEITEM_H
#define WYSIWYGHANDLEITEM_H

#include <QGraphicsRectItem>
#include <QPointF>
#include <QPolygonF>

class WysiwygComponent;
class WysiwygComponentInterface;

// One of the eight handles around the single selected component. Dragging it resizes the
// component about the opposite corner or edge, or turns it about its centre in rotation mode;
// every step is committed at once and merges with the one before, so a drag is one undo step.
// A top-level item of the scene, owned by its component.
class WysiwygHandleItem : public QGraphicsRectItem
{
public:
    enum { Type = QGraphicsItem::UserType + 2 };

    // Places: 0 top-left, 1 top, 2 top-right, 3 right, 4 bottom-right, 5 bottom, 6 bottom-left, 7 left.
    WysiwygHandleItem(QGraphicsScene *scene, WysiwygComponentInterface *component, int index);

    WysiwygComponent *component() const;
    int index() const;
    // Between a press and the release.
    bool isDragging() const;
    bool rotationMode() const;
    void setRotationMode(bool on);
    void updateCursor();

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void resizeTo(const QPointF &position);
    void rotateTo(const QPointF &position);

    WysiwygComponentInterface *m_component;
    int m_index;
    QPointF m_pressPoint;
    QPolygonF m_pressOutline;
    QPointF m_pressComponentPos;
    // Where the handle stood at the press, and the point of the outline it stands for.
    QPointF m_pressHandlePos;
    QPointF m_pressOutlinePoint;
    bool m_dragging = false;
    bool m_rotating = false;
    bool m_rotationMode = false;
    int m_pressRotation = 0;
    QPointF m_rotationCentre;
};

#endif // WYSIWYGHANDLEITEM_H
