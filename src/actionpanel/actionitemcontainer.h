#ifndef ACTIONITEMCONTAINER_H
#define ACTIONITEMCONTAINER_H

#include "actionitemcommon.h"

#include <QList>
#include <QTimeLine>

class ActionItem;
class GUI_actionItem;
class GUI_activeItemContainer;

// The item widget of a folder: a header with its title (and an arrow when it can be opened
// and closed) above the widgets of its items, which it owns. A click on the header opens or
// closes it with a 200 ms animation; the state is kept in the element's "expanded".
class ActionItemContainer : public ActionItemCommon
{
    Q_OBJECT
public:
    ActionItemContainer(ActionPanelView *view, GUI_activeItemContainer *element);

    static int headerHeight() { return 25; }
    GUI_activeItemContainer *folderElement() const { return m_folderElement; }
    bool isExpanded() const { return m_expanded; }
    bool isAnimating() const { return m_timeLine.state() == QTimeLine::Running; }
    void invalidateHeight();
    int contentHeight(bool open);
    void toggleExpanded();
    void setChildrenVisible(qreal progress);
    void unselect() override;
    void updateLayout() override;

    QList<ActionItemCommon *> childWidgets() const;
    // The child item showing the element (address compared, never followed), or null.
    void setChildSelected(qint64 address, bool selected);
    void setChildSelected(GUI_element *element, bool selected);
    ActionItem *childItemFor(GUI_element *element) const;
    QList<GUI_actionItem *> selectedChildElements() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private slots:
    void onTimeLineOpening(qreal value);

private:
    void handleHeaderClick(QMouseEvent *event);

    GUI_activeItemContainer *m_folderElement;
    bool m_expanded = true;
    bool m_laidOut = false;
    int m_currentHeight = 25;
    int m_fullHeight = -1;
    QTimeLine m_timeLine;
    int m_bottomMargin = 5;
};

#endif // ACTIONITEMCONTAINER_H
