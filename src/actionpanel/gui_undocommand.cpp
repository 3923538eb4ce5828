/*
 * Carries out the changes behind the undo commands of the panel tree. Elements are named by
 * identifier and stored as class name and XML dump, so commands stay usable after the objects
 * themselves are deleted. Each operation looks up its target through the proxy, changes the tree,
 * tells the views and, where the structure changed, asks for a new layout. It returns false when
 * the target is missing or the change is not allowed.
 */
#include "gui_undocommand.h"

#include "actionpanelviewinterface.h"
#include "gui_actionfilter.h"
#include "gui_actionpanel.h"
#include "gui_activeitemcontainer.h"
#include "gui_itemcontainer.h"
#include "gui_taglist.h"
#include "panelcontrollerinterface.h"
#include "xmlobjectmappingregistry.h"

#include <QUndoStack>

#include <memory>

namespace
{

// Writing and reading a dump must use the same tag.
const QString DumpTag = QStringLiteral("dump");

void collectCommands(const QUndoCommand *command, QList<const GUI_UndoCommand *> &commands)
{
    if (auto *own = dynamic_cast<const GUI_UndoCommand *>(command))
        commands.append(own);
    // Commands grouped in a macro are children of a plain QUndoCommand, so the search goes on
    // below commands of other types too.
    for (int i = 0; i < command->childCount(); ++i)
        collectCommands(command->child(i), commands);
}

// The saved filters that arrived with the element: itself, or a folder's.
QList<GUI_actionFilter *> filtersOf(GUI_activeItem *element)
{
    QList<GUI_actionFilter *> filters;
    if (auto *filter = qobject_cast<GUI_actionFilter *>(element))
        filters.append(filter);
    else if (auto *folder = qobject_cast<GUI_activeItemContainer *>(element))
        for (GUI_activeItem *item : folder->items())
            if (auto *inner = qobject_cast<GUI_actionFilter *>(item))
                filters.append(inner);
    return filters;
}

bool takeOut(GUI_element *parent, GUI_activeItem *element)
{
    // Folders and action panels have different calls for taking an item out. With another parent,
    // or none, the result is false and nothing changes.
    if (auto *folder = qobject_cast<GUI_activeItemContainer *>(parent))
        return folder->takeItem(element);
    if (auto *panel = qobject_cast<GUI_actionPanel *>(parent))
        return panel->removeItem(element) == element;
    return false;
}

} // namespace

GUI_UndoCommand::GUI_UndoCommand(PanelControllerInterface *proxy, QUndoCommand *parent)
    : QUndoCommand(parent), m_proxy(proxy)
{
}

QString GUI_UndoCommand::dumpOf(const GUI_element *element)
{
    // A null element gives an empty dump, and classNameOf likewise an empty class name.
    return element ? element->toXml(DumpTag, true, false) : QString();
}

QString GUI_UndoCommand::classNameOf(const GUI_element *element)
{
    return element ? QString::fromLatin1(element->metaObject()->className()) : QString();
}

GUI_activeItem *GUI_UndoCommand::createFromDump(const QString &className, const QString &dump)
{
    // The smart pointer deletes the object if its class is no panel item or the dump cannot be
    // read. On success it lets go, and the caller owns the result.
    std::unique_ptr<XmlObjectMapping> record(XmlObjectMappingRegistry::create(className));
    auto *item = qobject_cast<GUI_activeItem *>(record.get());
    if (!item || !item->fromXml(dump, DumpTag, nullptr))
        return nullptr;
    record.release();
    return item;
}

QSet<int> GUI_UndoCommand::heldTagListIds(const QUndoStack *stack)
{
    QSet<int> ids;
    if (!stack)
        return ids;
    QList<const GUI_UndoCommand *> commands;
    // count() includes commands that are undone at the moment, so lists a redo could bring back
    // are counted as well.
    for (int i = 0; i < stack->count(); ++i)
        collectCommands(stack->command(i), commands);
    for (const GUI_UndoCommand *command : qAsConst(commands)) {
        for (const QPair<QString, QString> &held : command->heldElements()) {
            const std::unique_ptr<GUI_activeItem> element(createFromDump(held.first, held.second));
            // A dump that cannot be read leaves a null entry here, which the cast below skips. A
            // folder's items belong to the temporary folder, so only their numbers are kept: lists
            // 4 and 7 in one folder add 4 and 7.
            QList<GUI_activeItem *> items{element.get()};
            if (auto *folder = qobject_cast<GUI_activeItemContainer *>(element.get()))
                items += folder->items();
            for (GUI_activeItem *item : qAsConst(items))
                if (auto *list = qobject_cast<GUI_tagList *>(item))
                    ids.insert(list->tag_id);
        }
    }
    return ids;
}

bool GUI_UndoCommand::insertElement(const QString &parentId, int index, const QString &className, const QString &dump)
{
    // Both the container and the element are checked before the tree is touched, so a refusal
    // leaves it as it was.
    GUI_itemContainer *container = m_proxy->containerById(parentId);
    if (!container)
        return false;
    std::unique_ptr<GUI_activeItem> element(createFromDump(className, dump));
    if (!element)
        return false;
    // Folders hold no folders, whatever a dump says.
    if (qobject_cast<GUI_activeItemContainer *>(element.get()) && dynamic_cast<GUI_activeItemContainer *>(container))
        return false;
    // From here on the container holds the element; the plain pointer serves for the notifications
    // below.
    GUI_activeItem *inserted = element.release();
    container->insertItem(inserted, index);
    for (ActionPanelViewInterface *view : m_proxy->actionPanelViews())
        view->elementInserted(inserted);
    m_proxy->relayoutActionPanels();
    // Just a tag list inserted directly has its records cleared, and only on the first run; lists
    // inside an inserted folder keep theirs.
    if (auto *list = qobject_cast<GUI_tagList *>(inserted))
        if (m_firstRun)
            m_proxy->clearTagList(list->tag_id);
    const QList<GUI_actionFilter *> filters = filtersOf(inserted);
    if (!filters.isEmpty())
        m_proxy->updateFilterCountersOf(filters, QStringList());
    return true;
}

bool GUI_UndoCommand::removeElement(const QString &id)
{
    GUI_element *parent = nullptr;
    auto *element = qobject_cast<GUI_activeItem *>(m_proxy->findGuiElement(id, &parent));
    // A root panel is no panel item, so the cast gives null and it cannot be removed here.
    if (!element || !takeOut(parent, element))
        return false;
    for (ActionPanelViewInterface *view : m_proxy->actionPanelViews())
        view->elementRemoved(element);
    // Deletion waits for the event loop, so the pointer is still valid for the views told above
    // and for code further up the call stack.
    element->deleteLater();
    m_proxy->relayoutActionPanels();
    // The removed item may have been part of the selection.
    m_proxy->sendViewRequest(true, QString());
    return true;
}

bool GUI_UndoCommand::updateElement(const QString &id, const QString &dump)
{
    auto *element = qobject_cast<GUI_activeItem *>(m_proxy->findGuiElement(id));
    if (!element)
        return false;
    bool filterChanged = false;
    if (auto *folder = qobject_cast<GUI_activeItemContainer *>(element)) {
        // The dump is read into a temporary folder first, so one that cannot be read leaves the
        // real folder unchanged.
        GUI_activeItemContainer read;
        if (!read.fromXml(dump, DumpTag, nullptr))
            return false;
        folder->assign(read);
    } else if (auto *filter = qobject_cast<GUI_actionFilter *>(element)) {
        // Reading overwrites the filter in place, so the old state has to be copied beforehand for
        // the comparison.
        DBFilterData before;
        before.copyFrom(&filter->filter);
        if (!filter->fromXml(dump, DumpTag, nullptr))
            return false;
        filterChanged = before != filter->filter;
    } else if (!element->fromXml(dump, DumpTag, nullptr)) {
        return false;
    }
    // A dump carries its own identifier; the command's stays the element's.
    element->setGuiId(id);
    for (ActionPanelViewInterface *view : m_proxy->actionPanelViews())
        view->elementChanged(element);
    // Changing just the name of a saved filter leaves this false, so its counters are not updated
    // and no view request is sent.
    if (filterChanged) {
        auto *filter = qobject_cast<GUI_actionFilter *>(element);
        m_proxy->updateFilterCountersOf({filter}, filter->validTables(m_proxy->tableFactory()));
        m_proxy->sendViewRequest(false, QString());
    }
    return true;
}

bool GUI_UndoCommand::moveElement(const QString &toParentId, int toIndex, const QString &id)
{
    GUI_element *parent = nullptr;
    auto *element = qobject_cast<GUI_activeItem *>(m_proxy->findGuiElement(id, &parent));
    GUI_itemContainer *target = m_proxy->containerById(toParentId);
    // Every refusal that can be foreseen comes before the element is taken out; returning false
    // after that would leave it outside the tree.
    if (!element || !target || !parent)
        return false;
    if (qobject_cast<GUI_activeItemContainer *>(element) && dynamic_cast<GUI_activeItemContainer *>(target))
        return false;
    // An element never enters itself.
    if (dynamic_cast<GUI_itemContainer *>(element) == target)
        return false;
    // Taken out here, once: the container then inserts it (past the end appends).
    if (!takeOut(parent, element))
        return false;
    // The index refers to the list without the element: moving A to index 1 within A, B, C gives
    // B, A, C.
    target->insertItem(element, toIndex);
    for (ActionPanelViewInterface *view : m_proxy->actionPanelViews())
        view->elementMoved(element);
    m_proxy->relayoutActionPanels();
    return true;
}
