#ifndef ACTIONPANELVIEWINTERFACE_H
#define ACTIONPANELVIEWINTERFACE_H

class GUI_actionPanel;
class GUI_activeItem;

// A panel view as the layout commands reach it: its panel of the layout, the layout of its
// item widgets, and the widgets of elements that the commands put into its panel, take out
// of it or change. Implemented by ActionPanelView.
// The commands change the tree first and then tell every view; a view does what concerns it.
class ActionPanelViewInterface
{
public:
    virtual ~ActionPanelViewInterface() = default;

    // The panel of the layout that the view shows.
    virtual GUI_actionPanel *panelElement() const = 0;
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

#endif // ACTIONPANELVIEWINTERFACE_H
