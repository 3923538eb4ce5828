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
    const QList<XmlObjectMapping *> old = items;
    items.clear();
    if (!m_autoDelete)
        return;
    // An item stored twice is deleted once.
    QSet<XmlObjectMapping *> deleted;
    for (XmlObjectMapping *item : old) {
        if (item && !deleted.contains(item)) {
            deleted.insert(item);
            delete item;
        }
    }
}

bool XmlObjectMappingList::copyFrom(const XmlObjectMappingList &other, bool deep)
{
    // Onto itself: the items and their owner stay as they are.
    if (&other == this)
        return true;
    clear();
    m_autoDelete = false;
    bool complete = true;
    for (XmlObjectMapping *item : other.items) {
        if (!item)
            continue;
        if (!deep) {
            items.append(item);
            continue;
        }
        XmlObjectMapping *copy = item->clone();
        if (!copy) {
            // No message box: copies are made in worker threads too.
            qWarning("list error%s", item->className());
            complete = false;
            continue;
        }
        items.append(copy);
    }
    return complete;
}
