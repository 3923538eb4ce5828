#ifndef ACTIONITEMCOMMON_H
#define ACTIONITEMCOMMON_H

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "actionpanelview.h"
class GUI_activeItem;
class GUI_element;
class PanelControllerInterface;
class QMimeData;

// Base of the widgets that show the items of an action panel: the factory choosing the
// widget class for an element, the separator of a horizontal panel, the dotted drop
// indicator, moving items by drag and drop in designer mode, the designer context menu and
// the "Designer locked" notice. The element belongs to the layout tree, never to the widget.
class ActionItemCommon : public QWidget
{
    Q_OBJECT
public:
    ActionItemCommon(ActionPanelView *view, GUI_element *element, QWidget *parent = nullptr);
    ~ActionItemCommon() override;

    // The widget for the element's class, shown; null for a class without one.
    static ActionItemCommon *createItemWidget(ActionPanelView *view, GUI_element *element, QWidget *parent);
    // The item widget alive now whose address is the number; null otherwise. The number is
    // only compared, never followed.
    static ActionItemCommon *liveItemWidget(qint64 address);
    static qint64 addressOf(const void *object) { return qint64(reinterpret_cast<quintptr>(object)); }
    // The item widget a drag of "action/actionItem" from this program names; null for a drag
    // from elsewhere, a payload that does not read, or a widget that is gone.
    static ActionItemCommon *draggedItemWidget(const QMimeData *data, const QObject *source);

    GUI_element *element() const { return m_element; }
    GUI_activeItem *activeItem() const;
    ActionPanelView *panelView() const { return m_panelView; }
    void setPanelView(ActionPanelView *view);
    PanelControllerInterface *proxy() const;
    bool isHorizontal() const;

    // Computes the widget's size from the panel's orientation and size.
    virtual void updateLayout() = 0;
    virtual void unselect() {}
    virtual void clearPixmapCache() {}

    // After an element was moved or edited: the folder holding it and the panel lay out again.
    void refreshLayout();
    void setDropIndicator(bool shown, const QPoint &pos);
    bool isDropIndicatorShown() const { return m_dropIndicatorShown; }
    bool dropBefore() const { return m_dropBefore; }
    bool dropAtFolderEnd() const { return m_dropAtFolderEnd; }

    void setItemGeometry(const QRect &rect) { setGeometry(rect); }
    void setItemGeometry(int x, int y, int w, int h) { setGeometry(x, y, w, h); }
    void moveItem(int x, int y) { move(x, y); }
    void moveItem(const QPoint &pos) { move(pos); }
    QRect itemGeometry() const { return geometry(); }

    // The move that a drop of the dragged item on this one makes, as the undo command takes
    // it; false when the drop is refused (a folder in a horizontal panel, an element that is
    // no longer in a container).
    struct DropMove {
        QString fromId;
        int fromIndex = -1;
        QString toId;
        int toIndex = -1;
        QString elementId;
    };
    bool dropMoveFor(ActionItemCommon *dragged, DropMove *move) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    bool isDesignerMode() const;
    // Painting shared by the kinds: the separator and the drop indicator.
    void paintBase(QPainter &painter);

    GUI_element *m_element;
    QPointer<ActionPanelView> m_panelView;
    bool m_dropIndicatorShown = false;
    bool m_dropBefore = false;
    bool m_dropAtFolderEnd = false;
    bool m_dragArmed = false;
    QPoint m_pressPosition;
};

#endif // ACTIONITEMCOMMON_H
