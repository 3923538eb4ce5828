#ifndef XMLOBJECTMAPPINGMAP_H
#define XMLOBJECTMAPPINGMAP_H

#include "xmlobjectmapping.h"
#include "xmlobjectmappinglist.h"

#include <QStringList>

// Records stored under text keys, paired by position: entry i is (keys[i], values[i]).
// Written as "map_keys" (a string list) and "values" (a record list). The map owns its
// values; a value stored with insert() also gets the map as its QObject parent.
class XmlObjectMappingMap : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit XmlObjectMappingMap(QObject *parent = nullptr);
    ~XmlObjectMappingMap() override;

    // The value of the first entry with that key; null when there is none.
    XmlObjectMapping *value(const QString &key) const;
    QStringList keys() const { return m_keys; }
    // Stores the object under the key; an entry already under the key is replaced (its
    // value deleted) and the entry moves to the end.
    void insert(const QString &key, XmlObjectMapping *object);
    bool removeAt(int index);
    bool remove(const QString &key);
    void clear();
    // Sorts the entries by key and keeps those whose key, split at "|", has one of the ids
    // as a part or "$" as its first part; the values of the others are deleted.
    void purgeKeys(const QStringList &ids);
    QList<XmlObjectMapping *> uniqueValues() const;

    void mapFields(XmlObjectMappingContext &ctx) override;

private:
    // The keys of a "map_keys" text, empty keys included.
    static QStringList readKeys(const QString &text, int valueCount);
    // Drops keys without a value and values without a key.
    void trimToPairs();
    // Deletes a value taken out of the map unless another entry still holds it.
    void deleteUnlessHeld(XmlObjectMapping *value, const XmlObjectMapping *keep = nullptr);

    XmlObjectMappingList m_values;
    QStringList m_keys;
};

#endif // XMLOBJECTMAPPINGMAP_H
