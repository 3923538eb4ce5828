#ifndef ACTIONPANELVIEWINTERFACE_H
#define ACTIONPANELVIEWINTERFACE_H

#include <QList>
#include <QObject>

class GUI_actionItem;
class GUI_actionPanel;
class GUI_activeItem;
class GUI_element;

// One action panel view of the window as the controller and the layout commands see it: the
// panel it shows, the selection marks and the counters of its items, and the widgets of the
// elements that the commands put into its panel, take out of it or change (the commands change
// the tree first and then tell every view; a view does what concerns it). Implemented by
// ActionPanelView; found among the window's widgets with qobject_cast.
class ActionPanelViewInterface
{
public:
    virtual ~ActionPanelViewInterface() = default;

    // The panel of the layout that the view shows.
    virtual GUI_actionPanel *panelElement() const = 0;
    // With allPanels, every panel view of the window through the controller.
    virtual void unselectItems(bool allPanels) = 0;
    virtual void setItemSelected(GUI_element *element, bool selected) = 0;
    // The selected action items, in panel order (a folder's at its place).
    virtual QList<GUI_actionItem *> selectedActionItems() const = 0;
    // Shows the count on the element's item; false when this view shows no item for it.
    virtual bool setItemCounter(GUI_element *element, int count) = 0;
    virtual void relayout() = 0;

    // The element now stands in this panel or one of its folders: its widget is made there.
    virtual void elementInserted(GUI_activeItem *element) = 0;
    // The element was taken out of the tree and is deleted later: its widget goes.
    virtual void elementRemoved(GUI_activeItem *element) = 0;
    // The element stands elsewhere in the tree: its widget follows (into or out of this view).
    virtual void elementMoved(GUI_activeItem *element) = 0;
    // The element read new values: its widget is painted again.
    virtual void elementChanged(GUI_activeItem *element) = 0;
};

#define ActionPanelViewInterface_iid "Tarvisk.ActionPanelViewInterface"
Q_DECLARE_INTERFACE(ActionPanelViewInterface, ActionPanelViewInterface_iid)

#endif // ACTIONPANELVIEWINTERFACE_H
