#ifndef WYSIWYGCOMPONENTBUTTON_H
#define WYSIWYGCOMPONENTBUTTON_H

#include <QGraphicsRectItem>
#include <QIcon>
#include <QPointer>

class WysiwygModuleGeneric;

// A small tile over a component that calls one slot of its controller when clicked.
class WysiwygComponentButton : public QGraphicsRectItem
{
public:
    enum { Type = QGraphicsItem::UserType + 3 };

    // The slot name is not copied: pass a string literal.
    WysiwygComponentButton(WysiwygModuleGeneric *controller, const char *slotName);

    void setIcon(const QIcon &icon);
    QIcon icon() const;
    bool isHovered() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPointer<WysiwygModuleGeneric> m_controller;
    bool m_hovered = false;
    const char *m_slotName;
    QIcon m_icon;
};

#endif // WYSIWYGCOMPONENTBUTTON_H
