#ifndef XMLOBJECTMAPPINGLIST_H
#define XMLOBJECTMAPPINGLIST_H

#include <QList>
#include <QObject>

class XmlObjectMapping;

// An ordered list of records, mapped with XmlObjectMapping::mapList. With auto-delete on
// (the default, and after reading from XML) the list owns its items: clearing and
// destroying it delete them. The items are never QObject children of the list.
class XmlObjectMappingList : public QObject
{
    Q_OBJECT
public:
    XmlObjectMappingList();
    // Shallow: the same items, not owned (auto-delete off).
    XmlObjectMappingList(const XmlObjectMappingList &other);
    XmlObjectMappingList &operator=(const XmlObjectMappingList &other);
    ~XmlObjectMappingList() override;

    bool autoDelete() const { return m_autoDelete; }
    void setAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }

    void insert(int index, XmlObjectMapping *item);
    void append(XmlObjectMapping *item);
    void clear();
    // Replaces the content by the other list's items, or by their clones when deep; the
    // result does not own its items. A deep copy leaves out, with a warning, items whose
    // class cannot be cloned and then returns false.
    bool copyFrom(const XmlObjectMappingList &other, bool deep);

    // The items in list order; owners read and edit them directly.
    QList<XmlObjectMapping *> items;

private:
    // Sets the items, deleting the old ones that are not among the new when auto-delete is on.
    void replaceItems(const QList<XmlObjectMapping *> &newItems);

    bool m_autoDelete = true;
};

#endif // XMLOBJECTMAPPINGLIST_H
