/*
 * Declares a value type that can sit in a vector, with the copy operations written out by hand.
 */
#ifndef VIEWSELECTIONDUMPITEM_H
#define VIEWSELECTIONDUMPITEM_H

#include "xmlobjectmapping.h"

#include <QList>
#include <QString>

// The dragged records of one table: "Id" (their ids) and "TableName".
class ViewSelectionDumpItem : public XmlObjectMapping
{
public:
    ViewSelectionDumpItem();
    ViewSelectionDumpItem(const QList<qint64> &ids, const QString &tableName);
    // Copying covers the two fields below and leaves the base's own state alone; a new field has
    // to be added here and in operator=.
    ViewSelectionDumpItem(const ViewSelectionDumpItem &other);
    ViewSelectionDumpItem &operator=(const ViewSelectionDumpItem &other);

    void mapFields(XmlObjectMappingContext &context) override;

    // The non-const accessors hand out the fields themselves, so callers can edit them in place.
    QList<qint64> &ids() { return m_ids; }
    const QList<qint64> &ids() const { return m_ids; }
    QString &tableName() { return m_tableName; }
    const QString &tableName() const { return m_tableName; }

private:
    QList<qint64> m_ids;
    QString m_tableName;
};

#endif // VIEWSELECTIONDUMPITEM_H
