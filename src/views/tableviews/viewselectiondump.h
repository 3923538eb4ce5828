#ifndef VIEWSELECTIONDUMP_H
#define VIEWSELECTIONDUMP_H

#include "viewselectiondumpitem.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappingvaluevector.h"

#include <QMultiMap>
#include <QPixmap>
#include <QStringList>

// What a drag of records carries under the MIME type "view/selection": the type and grouped
// column of the view it started from and one item per table with the ids of its records,
// written with the root tag "dump".
class ViewSelectionDump : public XmlObjectMapping
{
public:
    ViewSelectionDump();

    static QString mimeType() { return QStringLiteral("view/selection"); }

    void mapFields(XmlObjectMappingContext &context) override;

    int viewType() const { return m_viewType; }
    void setViewType(int type) { m_viewType = type; }
    int groupedColumn() const { return m_groupedColumn; }
    void setGroupedColumn(int column) { m_groupedColumn = column; }
    bool isGrouped() const { return m_groupedColumn >= 0; }
    QVector<ViewSelectionDumpItem> &items() { return m_items.vector; }
    const QVector<ViewSelectionDumpItem> &items() const { return m_items.vector; }
    int itemCount() const { return m_items.count(); }
    void setItems(const XmlObjectMappingValueVector<ViewSelectionDumpItem> &items) { m_items = items; }
    // One item per table, in table order, holding the table's ids in the order they came.
    void setItemsFromIds(const QMultiMap<QString, qint64> &idsByTable);

    // The drag picture: the records' pictures on a 70 x 70 base with the count on a red badge
    // at the lower right.
    // Pictures outside the collection folder stand for the default thumbnail.
    static QPixmap createDragPixmap(const QStringList &imagePaths, int count,
                                    const QString &collectionFolder = QString());

private:
    int m_viewType = -1;
    int m_groupedColumn = -1;
    XmlObjectMappingValueVector<ViewSelectionDumpItem> m_items;
};

#endif // VIEWSELECTIONDUMP_H
