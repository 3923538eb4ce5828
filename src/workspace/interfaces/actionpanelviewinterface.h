#ifndef ACTIONPANELVIEWINTERFACE_H
#define ACTIONPANELVIEWINTERFACE_H

#include <QList>
#include <QObject>

class GUI_actionItem;
class GUI_actionPanel;
class GUI_element;

// One action panel view of the window as the controller sees it: the panel it shows, the
// selection marks and the counters of its items. Implemented by ActionPanelView; found among
// the window's widgets with qobject_cast.
class ActionPanelViewInterface
{
public:
    virtual ~ActionPanelViewInterface() = default;

    virtual GUI_actionPanel *panelElement() const = 0;
    // With allPanels, every panel view of the window through the controller.
    virtual void unselectItems(bool allPanels) = 0;
    virtual void setItemSelected(GUI_element *element, bool selected) = 0;
    // The selected action items, in panel order (a folder's at its place).
    virtual QList<GUI_actionItem *> selectedActionItems() const = 0;
    // Shows the count on the element's item; false when this view shows no item for it.
    virtual bool setItemCounter(GUI_element *element, int count) = 0;
    virtual void relayout() = 0;
};

#define ActionPanelViewInterface_iid "Tarvisk.ActionPanelViewInterface"
Q_DECLARE_INTERFACE(ActionPanelViewInterface, ActionPanelViewInterface_iid)

#endif // ACTIONPANELVIEWINTERFACE_H
