/*
 * Looks up elements of the layout by identifier and passes panel-wide actions on to the panel
 * views found under a root widget. Nothing is stored here: each call walks the layout or the
 * widget tree anew. The calls that loop over panelViews do nothing for a null root, since the list
 * is then empty. The container lookups share findGuiElement and asContainer, where a failed lookup
 * passes through as null.
 */
#include "actionpanelcontrol.h"

#include "actionitem.h"
#include "actionitemcommon.h"
#include "actionpanelview.h"
#include "gui_actiongraphicsview.h"
#include "gui_actionpanel.h"
#include "gui_activeitemcontainer.h"
#include "gui_collection.h"
#include "gui_taglist.h"
#include "gui_undocommand.h"

#include <QSet>
#include <QUndoStack>
#include <QWidget>

GUI_element *ActionPanelControl::findGuiElement(const GUI_collection *layout, const QString &id, GUI_element **parent)
{
    if (!layout || id.isEmpty())
        return nullptr;
    // The central panel is answered without writing to parent, so a caller that reads it must set
    // it to null first, as containerItems does.
    if (layout->centralPanel() && layout->centralPanel()->guiId() == id)
        return layout->centralPanel();
    return layout->findElement(id, parent);
}

namespace
{
GUI_itemContainer *asContainer(GUI_element *element)
{
    if (auto *panel = qobject_cast<GUI_actionPanel *>(element))
        return panel;
    if (auto *folder = qobject_cast<GUI_activeItemContainer *>(element))
        return folder;
    return nullptr;
}
} // namespace

GUI_itemContainer *ActionPanelControl::containerById(const GUI_collection *layout, const QString &id)
{
    return asContainer(findGuiElement(layout, id));
}

// For a folder in the panel this gives the panel, while containerById gives the folder itself. The
// central panel's own identifier gives null.
GUI_itemContainer *ActionPanelControl::containerItems(const GUI_collection *layout, const QString &id)
{
    GUI_element *parent = nullptr;
    if (!findGuiElement(layout, id, &parent))
        return nullptr;
    return asContainer(parent);
}

QList<ActionPanelView *> ActionPanelControl::panelViews(const QWidget *root)
{
    QList<ActionPanelView *> views;
    if (!root)
        return views;
    if (auto *view = qobject_cast<ActionPanelView *>(const_cast<QWidget *>(root)))
        views.append(view);
    // findChildren leaves out the root itself, hence the check before it.
    views.append(root->findChildren<ActionPanelView *>());
    return views;
}

QWidget *ActionPanelControl::actionPanelViewFor(const QWidget *root, const GUI_element *element)
{
    if (!root || !element)
        return nullptr;
    const QList<ActionPanelView *> views = panelViews(root);
    for (ActionPanelView *view : views)
        if (static_cast<const GUI_element *>(view->look()) == element)
            return view;
    // Items are searched only after no view matched. The search goes down the whole widget tree,
    // so items inside folders are found, and an element shown in several views yields the item of
    // the first.
    for (ActionPanelView *view : views)
        for (ActionItemCommon *item : view->findChildren<ActionItemCommon *>())
            if (item->element() == element)
                return item;
    return nullptr;
}

void ActionPanelControl::relayoutActionPanels(const QWidget *root)
{
    for (ActionPanelView *view : panelViews(root))
        view->relayout();
}

void ActionPanelControl::unselectAllPanelItems(const QWidget *root)
{
    for (ActionPanelView *view : panelViews(root))
        view->unselectItems(false);
}

void ActionPanelControl::setPanelItemSelected(const QWidget *root, GUI_element *element, bool selected)
{
    for (ActionPanelView *view : panelViews(root))
        view->setItemSelected(element, selected);
}

QList<GUI_actionItem *> ActionPanelControl::selectedPanelElements(const QWidget *root)
{
    QList<GUI_actionItem *> result;
    for (ActionPanelView *view : panelViews(root))
        result.append(view->selectedActionItems());
    return result;
}

// A count of -5 is shown as -1, and 4294967301, which is 2^32 + 5, as 5. The result tells whether
// the element exists, not whether a view shows it.
bool ActionPanelControl::showCounter(const QWidget *root, const GUI_collection *layout, const QString &guiId,
                                     qint64 count)
{
    GUI_element *element = findGuiElement(layout, guiId);
    if (!element)
        return false;
    // The low 32 bits, as the counter table's numbers are shown.
    const int shown = count < 0 ? -1 : int(quint32(quint64(count)));
    for (ActionPanelView *view : panelViews(root))
        view->setItemCounter(element, shown);
    return true;
}

// A missing layout gives -1, the same answer as when no number is free.
int ActionPanelControl::nextFreeTagListId(const GUI_collection *layout, const QUndoStack *stack)
{
    // One rule for the window and the layout commands: the layout's, skipping the lists that
    // the commands on the stack can bring back.
    return layout ? layout->nextFreeTagListId(GUI_UndoCommand::heldTagListIds(stack), nullptr) : -1;
}
