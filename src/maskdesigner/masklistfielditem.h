#ifndef MASKLISTFIELDITEM_H
#define MASKLISTFIELDITEM_H

#include <QString>
#include <QTreeWidgetItem>

// One entry of the designer's field list: a mask item kept as its dump (column 0, user role),
// shown by its label, with an arrow in column 2 while the item is on no page.
class MaskListFieldItem : public QTreeWidgetItem
{
public:
    MaskListFieldItem();

    // Takes a new dump; a dump that gives no mask item leaves the entry as it was.
    void setXmlData(const QString &xml);
    QString xmlData() const;
    // The item's design key.
    QString fieldKey() const;
    // The page the item is placed on ("index_wysiwyg_view"), -1 when it is on none.
    int pageIndex() const;
    bool isImageField() const;

private:
    int m_pageIndex = -1;
    QString m_key;
    bool m_isImageField = false;
};

#endif // MASKLISTFIELDITEM_H
