/*
 * Implements a folder of panel items with a label and two expansion flags. The entries live in one
 * mapped list, and searching and localisation go through a filtered copy of it, while insertion,
 * removal and index lookups work on the list itself. Searches cover the direct entries and do not
 * descend further.
 */
#include "gui_activeitemcontainer.h"

#include "gui_layoutcheck.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_activeItemContainer)

GUI_activeItemContainer::GUI_activeItemContainer(QObject *parent) : GUI_activeItem(parent) {}

GUI_activeItemContainer::~GUI_activeItemContainer()
{
    clearItems();
}

void GUI_activeItemContainer::mapFields(XmlObjectMappingContext &context)
{
    GUI_activeItem::mapFields(context);
    mapObject(context, QStringLiteral("label"), &label);
    mapBool(context, QStringLiteral("expandable"), &expandable);
    mapBool(context, QStringLiteral("expanded"), &expanded);
    // As in the panel, the check precedes the list mapping, but with the rules for entries inside
    // a folder.
    GUI_layoutCheck::dropMisplacedEntries(context, QStringLiteral("items"), GUI_layoutCheck::FolderItemList, this);
    mapList(context, QStringLiteral("items"), &itemList);
}

void GUI_activeItemContainer::localize(GuiLocalizationContext *context)
{
    if (!context)
        return;
    // The folder's own label comes first, then each item localises itself with the same context.
    label.mapTranslations(*context);
    for (GUI_activeItem *item : items())
        item->localize(context);
}

QString GUI_activeItemContainer::typeName() const
{
    return tr("Folder");
}

void GUI_activeItemContainer::appendItem(GUI_activeItem *item)
{
    itemList.append(item);
}

void GUI_activeItemContainer::insertItem(GUI_activeItem *item, int index)
{
    // The index is limited to the range from 0 to the count, so a position past the end appends.
    itemList.insert(qBound(0, index, itemList.items.size()), item);
}

int GUI_activeItemContainer::indexOfItem(GUI_activeItem *item) const
{
    return itemList.items.indexOf(item);
}

GUI_activeItem *GUI_activeItemContainer::itemAt(int index) const
{
    return index >= 0 && index < itemList.items.size() ? qobject_cast<GUI_activeItem *>(itemList.items.at(index))
                                                       : nullptr;
}

// Builds a new list on each call, so changing it does not change the folder. Entries that are not
// active items are left out, and positions here can then differ from those of itemAt and
// indexOfItem.
QList<GUI_activeItem *> GUI_activeItemContainer::items() const
{
    QList<GUI_activeItem *> result;
    for (XmlObjectMapping *entry : itemList.items)
        if (auto *item = qobject_cast<GUI_activeItem *>(entry))
            result.append(item);
    return result;
}

// Writes the parent on a match and leaves it unchanged otherwise, which lets the panel go on
// searching with the same pointer.
GUI_activeItem *GUI_activeItemContainer::findItem(const QString &id, GUI_element **parent) const
{
    for (GUI_activeItem *item : items()) {
        if (item->guiId() == id) {
            if (parent)
                *parent = const_cast<GUI_activeItemContainer *>(this);
            return item;
        }
    }
    return nullptr;
}

// Returns false when the item is not a direct entry. The object is not deleted.
bool GUI_activeItemContainer::takeItem(GUI_activeItem *item)
{
    return itemList.items.removeOne(item);
}

void GUI_activeItemContainer::clearItems()
{
    itemList.clear();
}

// Copies the label and the flags; the entries of both folders stay where they are, so no item ends
// up in two lists.
void GUI_activeItemContainer::assign(const GUI_activeItemContainer &other)
{
    label = other.label;
    expandable = other.expandable;
    expanded = other.expanded;
}
