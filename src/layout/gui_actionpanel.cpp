/*
 * Keeps the ordered entries of a panel, some of which can be folders with entries of their own.
 * Lookups by id, collecting action items and removal look at the panel's entries and one level
 * into its folders. Positions, in contrast, refer to the panel's own list, where a folder counts
 * as one entry.
 */
#include "gui_actionpanel.h"

#include "gui_actionitem.h"
#include "gui_activeitemcontainer.h"
#include "gui_layoutcheck.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_actionPanel)

GUI_actionPanel::GUI_actionPanel(QObject *parent) : GUI_panel(parent) {}

GUI_actionPanel::~GUI_actionPanel()
{
    clearItems();
}

void GUI_actionPanel::mapFields(XmlObjectMappingContext &context)
{
    GUI_panel::mapFields(context);
    // The check must get the context before mapList does, so that it can act on the entries ahead
    // of the mapping.
    GUI_layoutCheck::dropMisplacedEntries(context, QStringLiteral("actions"), GUI_layoutCheck::ItemList, this);
    mapList(context, QStringLiteral("actions"), &actions);
    mapInt(context, QStringLiteral("orientation"), &m_orientation);
}

void GUI_actionPanel::localize(GuiLocalizationContext *context)
{
    for (XmlObjectMapping *entry : actions.items)
        if (auto *item = qobject_cast<GUI_activeItem *>(entry))
            item->localize(context);
}

// Compares ids in panel order and looks into a folder as soon as it is reached, so the first match
// wins. The parent is the panel or the folder that holds the match; on a miss it is left
// unchanged. The panel's own id is not compared.
GUI_element *GUI_actionPanel::findElement(const QString &id, GUI_element **parent) const
{
    for (XmlObjectMapping *entry : actions.items) {
        auto *item = qobject_cast<GUI_activeItem *>(entry);
        if (!item)
            continue;
        if (item->guiId() == id) {
            if (parent)
                *parent = const_cast<GUI_actionPanel *>(this);
            return item;
        }
        if (auto *folder = qobject_cast<GUI_activeItemContainer *>(item))
            if (GUI_activeItem *found = folder->findItem(id, parent))
                return found;
    }
    return nullptr;
}

void GUI_actionPanel::appendItem(GUI_activeItem *item)
{
    actions.append(item);
}

// With three entries, index 7 becomes 3 and index -1 becomes 0.
void GUI_actionPanel::insertItem(GUI_activeItem *item, int index)
{
    // Callers pass counts taken before a removal: past the end appends.
    actions.insert(qBound(0, index, actions.items.size()), item);
}

int GUI_actionPanel::indexOfItem(GUI_activeItem *item) const
{
    return actions.items.indexOf(item);
}

GUI_activeItem *GUI_actionPanel::itemAt(int index) const
{
    // Null means either an index out of range or an entry that is not an active item.
    return index >= 0 && index < actions.items.size() ? qobject_cast<GUI_activeItem *>(actions.items.at(index))
                                                      : nullptr;
}

QList<GUI_actionItem *> GUI_actionPanel::actionItems() const
{
    QList<GUI_actionItem *> result;
    // A panel of A, a folder with B and C, and D gives A, B, C, D. The folder itself is not in the
    // result.
    for (XmlObjectMapping *entry : actions.items) {
        if (auto *item = qobject_cast<GUI_actionItem *>(entry)) {
            result.append(item);
        } else if (auto *folder = qobject_cast<GUI_activeItemContainer *>(entry)) {
            for (GUI_activeItem *inner : folder->items())
                if (auto *innerItem = qobject_cast<GUI_actionItem *>(inner))
                    result.append(innerItem);
        }
    }
    return result;
}

GUI_activeItemContainer *GUI_actionPanel::folderOf(GUI_activeItem *item) const
{
    for (XmlObjectMapping *entry : actions.items)
        if (auto *folder = qobject_cast<GUI_activeItemContainer *>(entry))
            if (folder->indexOfItem(item) >= 0)
                return folder;
    return nullptr;
}

GUI_activeItem *GUI_actionPanel::removeItem(GUI_activeItem *item)
{
    // Folders are asked first; an item found in none of them is looked for in the panel's own
    // list. Removal drops the pointer and leaves the object alive, so the caller has to keep track
    // of it.
    if (GUI_activeItemContainer *folder = folderOf(item))
        return folder->takeItem(item) ? item : nullptr;
    return actions.items.removeOne(item) ? item : nullptr;
}

void GUI_actionPanel::clearItems()
{
    actions.clear();
}
