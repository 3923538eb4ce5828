/*
 * Declares a set of item pointers that remembers insertion order; membership and removal are hash
 * look-ups, while items() and at() sort on each call. It does not own the items, so a deleted one
 * has to be removed by the user of the set.
 */
#ifndef FLYERITEMSINDEX_H
#define FLYERITEMSINDEX_H

#include <QHash>
#include <QList>

class QGraphicsItem;

// An ordered set of items: the order in which they were inserted.
class FlyerItemsIndex
{
public:
    FlyerItemsIndex() = default;
    virtual ~FlyerItemsIndex() = default;

    void clear();
    bool insert(QGraphicsItem *item);
    FlyerItemsIndex &operator<<(QGraphicsItem *item)
    {
        insert(item);
        return *this;
    }
    bool remove(QGraphicsItem *item);
    bool contains(QGraphicsItem *item) const { return m_numbers.contains(item); }
    int count() const { return m_numbers.count(); }
    bool isEmpty() const { return m_numbers.isEmpty(); }
    QList<QGraphicsItem *> items() const;
    QGraphicsItem *at(int i) const;
    QGraphicsItem *last() const;
    void assign(const QList<QGraphicsItem *> &items);
    FlyerItemsIndex &operator=(const QList<QGraphicsItem *> &items)
    {
        assign(items);
        return *this;
    }
    void insertAll(const QList<QGraphicsItem *> &items);
    // The numbers count too: B alone has number 0, but number 1 after A, B were inserted and A
    // removed.
    bool operator==(const FlyerItemsIndex &other) const
    {
        return m_next == other.m_next && m_numbers == other.m_numbers && m_items == other.m_items;
    }
    bool operator!=(const FlyerItemsIndex &other) const { return !(*this == other); }

private:
    // Number of the next insertion; back to 0 on clear().
    int m_next = 0;
    QHash<QGraphicsItem *, int> m_numbers;
    QHash<int, QGraphicsItem *> m_items;
};

#endif // FLYERITEMSINDEX_H
