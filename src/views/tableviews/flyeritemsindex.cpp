/*
 * Keeps items in insertion order with two hashes, item to number and number to item, which change
 * together. Numbers grow and are not reused after a removal, so the ordered reads sort by number
 * or look for the highest one.
 */
#include "flyeritemsindex.h"

#include <QMap>

void FlyerItemsIndex::clear()
{
    m_numbers.clear();
    m_items.clear();
    m_next = 0;
}

bool FlyerItemsIndex::insert(QGraphicsItem *item)
{
    // An item inserted twice keeps its first place.
    if (m_numbers.contains(item))
        return false;
    m_numbers.insert(item, m_next);
    m_items.insert(m_next, item);
    ++m_next;
    return true;
}

bool FlyerItemsIndex::remove(QGraphicsItem *item)
{
    auto it = m_numbers.find(item);
    if (it == m_numbers.end())
        return false;
    m_items.remove(it.value());
    m_numbers.erase(it);
    return true;
}

QList<QGraphicsItem *> FlyerItemsIndex::items() const
{
    // A QHash has no order of its own; the QMap sorts by number.
    QMap<int, QGraphicsItem *> ordered;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        ordered.insert(it.key(), it.value());
    return ordered.values();
}

QGraphicsItem *FlyerItemsIndex::at(int i) const
{
    const QList<QGraphicsItem *> all = items();
    return i >= 0 && i < all.size() ? all.at(i) : nullptr;
}

QGraphicsItem *FlyerItemsIndex::last() const
{
    // One pass finds the highest number without building the sorted list.
    int best = -1;
    QGraphicsItem *item = nullptr;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (it.key() > best) {
            best = it.key();
            item = it.value();
        }
    }
    return item;
}

void FlyerItemsIndex::assign(const QList<QGraphicsItem *> &items)
{
    clear();
    insertAll(items);
}

void FlyerItemsIndex::insertAll(const QList<QGraphicsItem *> &items)
{
    for (QGraphicsItem *item : items)
        insert(item);
}
