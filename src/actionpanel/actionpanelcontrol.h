#ifndef ACTIONPANELCONTROL_H
#define ACTIONPANELCONTROL_H

#include <QList>
#include <QString>

class ActionPanelView;
class GUI_actionItem;
class GUI_collection;
class GUI_element;
class GUI_itemContainer;
class QUndoStack;
class QWidget;

// The controller's share of the panel: lookups over the layout and over the panel views
// below the window's central widget. The controller's calls of the same names delegate here.
class ActionPanelControl
{
public:
    ActionPanelControl() = delete;

    static GUI_element *findGuiElement(const GUI_collection *layout, const QString &id, GUI_element **parent = nullptr);
    static GUI_itemContainer *containerById(const GUI_collection *layout, const QString &id);
    static GUI_itemContainer *containerItems(const GUI_collection *layout, const QString &id);

    // The panel views below the root, in widget-tree order.
    static QList<ActionPanelView *> panelViews(const QWidget *root);
    // The view showing the panel, else the item widget showing the element, else null.
    static QWidget *actionPanelViewFor(const QWidget *root, const GUI_element *element);
    static void relayoutActionPanels(const QWidget *root);
    static void unselectAllPanelItems(const QWidget *root);
    static void setPanelItemSelected(const QWidget *root, GUI_element *element, bool selected);
    static QList<GUI_actionItem *> selectedPanelElements(const QWidget *root);
    // A count that came back from the count worker: shown on the items of the element with
    // that identifier, when it still exists; false when it does not.
    static bool showCounter(const QWidget *root, const GUI_collection *layout, const QString &guiId, qint64 count);

    // The smallest simple-list number from 0 to 999 that neither a list of the layout nor a
    // list that a command on the stack can bring back uses; -1 when none is free.
    static int nextFreeTagListId(const GUI_collection *layout, const QUndoStack *stack);
};

#endif // ACTIONPANELCONTROL_H
