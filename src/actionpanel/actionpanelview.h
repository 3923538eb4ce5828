#ifndef ACTIONPANELVIEW_H
#define ACTIONPANELVIEW_H

#include "actionpanelviewinterface.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QScrollArea>

#include <functional>

class ActionItem;
class ActionItemCommon;
class ActionPanelViewForegroundWidget;
#include "anchoritemmenu.h"
class GUI_actionGraphicsView;
class GUI_activeItem;
class GUI_element;
class PanelControllerInterface;
class QDialog;
class QMenu;

// The widget of one action panel of the layout: its items as a column or a row of item
// widgets over the panel's background and picture, the selection operations the controller
// uses, the insert and move operations of the layout commands, and, in designer mode, the
// panel's edits (context menu, item dialogs, drops of items).
class ActionPanelView : public QScrollArea, public ActionPanelViewInterface
{
    Q_OBJECT
    Q_INTERFACES(ActionPanelViewInterface)
public:
    // Makes the dialog that edits a panel's look: run modally, it writes the look record back
    // only when accepted. The mask designer's library installs it (the program does at start);
    // without it the command is disabled.
    using PanelPropertiesDialogMaker =
        std::function<QDialog *(QWidget *parent, PanelControllerInterface *proxy, GUI_actionGraphicsView *look)>;

    ActionPanelView(QWidget *parent, PanelControllerInterface *proxy, GUI_actionGraphicsView *look);
    ~ActionPanelView() override;

    PanelControllerInterface *proxy() const { return m_proxy; }
    GUI_actionGraphicsView *look() const { return m_look; }
    Qt::Orientation orientation() const;

    void rebuild();
    void loadGraphics();
    void relayout() override;
    void paintBackground(QPainter &painter);

    QRect viewportRect() const { return viewport()->geometry(); }
    QWidget *widgetForElement(GUI_element *element) const;
    // The item widget of a top-level element of this panel, or null.
    ActionItemCommon *itemWidget(GUI_element *element) const;
    QSize counterBoxSize(int count) const;
    int lineHeight() const { return m_lineHeight; }
    int textHeight() const { return m_textHeight; }
    int contentHeight() const { return m_contentHeight; }
    const QFont &labelFont() const { return m_labelFont; }
    const QFont &folderFont() const { return m_folderFont; }
    const QFont &counterFont() const { return m_counterFont; }
    const QImage &picture() const { return m_picture; }
    AnchorItemMenu *anchorMenu() const { return m_anchorMenu; }

    // The controller's calls.
    GUI_actionPanel *panelElement() const override;
    void unselectItems(bool allPanels) override;
    ActionItem *actionItemFor(GUI_element *element) const;
    void setItemSelected(GUI_element *element, bool selected) override;
    QList<GUI_actionItem *> selectedActionItems() const override;
    bool setItemCounter(GUI_element *element, int count) override;
    // The layout commands changed the tree: the item widgets are made again from it, before
    // a removed element is deleted.
    void elementInserted(GUI_activeItem *element) override;
    void elementRemoved(GUI_activeItem *element) override;
    void elementMoved(GUI_activeItem *element) override;
    void elementChanged(GUI_activeItem *element) override;

    // The layout commands' calls. The index is clamped to the container.
    static bool insertGuiElement(PanelControllerInterface *proxy, const QString &containerId, int index,
                                 GUI_activeItem *element);
    static bool moveGuiElement(PanelControllerInterface *proxy, const QString &fromId, int fromIndex,
                               const QString &toId, int toIndex, const QString &elementId);

    // Designer edits.
    void editItem(ActionItemCommon *item);
    void addGuiElement(GUI_activeItem *element);
    bool hasStatView() const;
    QWidget *senderWidget() const;
    static void buildContextMenu(QMenu *menu, ActionPanelView *view, ActionItemCommon *item);
    static void setPanelPropertiesDialogMaker(const PanelPropertiesDialogMaker &maker);

public slots:
    void exec_addSimpleList();
    void exec_addIntelligentList();
    void exec_removeAction();
    void exec_addFolder();
    void exec_addSearchEngine();
    void exec_addStatView();
    void exec_editItem();
    void exec_editPanelProperties();
    void menuTriggerAction(bool checked);
    void scrollVerticalChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void relayoutVertical();
    void relayoutHorizontal();
    QList<GUI_element *> topLevelElements() const;
    bool isDesignerMode() const;

    PanelControllerInterface *m_proxy;
    GUI_actionGraphicsView *m_look;
    int m_lineHeight = 0;
    int m_textHeight = 0;
    int m_contentHeight = 0;
    int m_anchorReserve = 50;
    int m_laidOutWidth = -1;
    QPointer<AnchorItemMenu> m_anchorMenu;
    QFont m_labelFont;
    QFont m_folderFont;
    QFont m_counterFont;
    QImage m_picture;
    QImage m_faintPicture;
    QPointer<ActionPanelViewForegroundWidget> m_overlay;
};

// The thin shadow over the right edge of a panel; it never takes a click.
class ActionPanelViewForegroundWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ActionPanelViewForegroundWidget(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // ACTIONPANELVIEW_H
