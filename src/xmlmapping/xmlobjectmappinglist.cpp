#include "xmlobjectmappinglist.h"

#include "xmlobjectmapping.h"

#include <QSet>

XmlObjectMappingList::XmlObjectMappingList() : QObject(nullptr) {}

XmlObjectMappingList::XmlObjectMappingList(const XmlObjectMappingList &other)
    : QObject(nullptr), items(other.items), m_autoDelete(false)
{
}

XmlObjectMappingList &XmlObjectMappingList::operator=(const XmlObjectMappingList &other)
{
    copyFrom(other, false);
    return *this;
}

XmlObjectMappingList::~XmlObjectMappingList()
{
    clear();
}

void XmlObjectMappingList::insert(int index, XmlObjectMapping *item)
{
    items.insert(index, item);
}

void XmlObjectMappingList::append(XmlObjectMapping *item)
{
    items.append(item);
}

void XmlObjectMappingList::clear()
{
    replaceItems({});
}

void XmlObjectMappingList::replaceItems(const QList<XmlObjectMapping *> &newItems)
{
    const QList<XmlObjectMapping *> old = items;
    items = newItems;
    if (!m_autoDelete)
        return;
    // An item stored twice is deleted once; one that stays in the list is not deleted.
    QSet<XmlObjectMapping *> kept(newItems.cbegin(), newItems.cend());
    for (XmlObjectMapping *item : old) {
        if (item && !kept.contains(item)) {
            kept.insert(item);
            delete item;
        }
    }
}

bool XmlObjectMappingList::copyFrom(const XmlObjectMappingList &other, bool deep)
{
    // Onto itself: the items and their owner stay as they are.
    if (&other == this)
        return true;
    // The new content is built before the old items go: the other list may hold them (a
    // shallow copy of this list assigned back to it).
    QList<XmlObjectMapping *> copied;
    bool complete = true;
    for (XmlObjectMapping *item : other.items) {
        if (!item)
            continue;
        if (!deep) {
            copied.append(item);
            continue;
        }
        XmlObjectMapping *copy = item->clone();
        if (!copy) {
            // No message box: copies are made in worker threads too.
            qWarning("list error%s", item->className());
            complete = false;
            continue;
        }
        copied.append(copy);
    }
    replaceItems(copied);
    m_autoDelete = false;
    return complete;
}
