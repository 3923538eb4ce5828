#ifndef ACTIONITEM_H
#define ACTIONITEM_H

#include "actionitemcommon.h"

#include <QPixmap>
#include <QRectF>

class GUI_actionItem;

// The item widget of a saved filter, a statistics view or a simple action: its picture, its
// label under it, the selection band and, when asked, a box with the record count. A left
// release activates the element through the controller.
class ActionItem : public ActionItemCommon
{
    Q_OBJECT
public:
    ActionItem(ActionPanelView *view, GUI_actionItem *element, QWidget *parent = nullptr);

    GUI_actionItem *actionElement() const { return m_actionElement; }
    void select();
    void unselect() override;
    bool isSelected() const { return m_selected; }
    // -1 (a count that failed) shows no number.
    void setCounter(int count);
    int counter() const { return m_counter; }
    void setDropHighlighted(bool highlighted);
    bool isDropHighlighted() const { return m_dropHighlighted; }
    void clearPixmapCache() override;
    void updateLayout() override;

    QRectF bandRect() const { return m_bandRect; }
    QRectF cellRect() const { return m_cellRect; }
    QRectF pictureRect() const { return m_pictureRect; }
    // Where the counter box goes; empty when it does not fit right of the picture.
    QRect counterBoxRect() const;
    bool hasPixmaps() const { return !m_normalPixmap.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    static void drawCounterBox(QPainter &painter, const QRect &rect, int count, const QColor &box, const QColor &text,
                               const QFont &font);
    void updateToolTip(bool withCount);

private:
    QPixmap m_normalPixmap;
    QPixmap m_activePixmap;
    bool m_selected = false;
    bool m_dropHighlighted = false;
    GUI_actionItem *m_actionElement;
    int m_counter = 0;
    QRectF m_pictureRect;
    QRectF m_cellRect;
    QRectF m_iconRect;
    QRectF m_bandRect;
    int m_margin = 8;
};

#endif // ACTIONITEM_H
