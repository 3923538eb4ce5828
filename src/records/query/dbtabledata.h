#ifndef DBTABLEDATA_H
#define DBTABLEDATA_H

#include "dbtablefielddata.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class DBSchemaIndex;
class DBSchemaTable;

// The definition of one record table: its name and its field descriptors in table order.
// No two fields share exactly the same name.
class DBTableData
{
public:
    DBTableData();
    explicit DBTableData(const QString &name);
    virtual ~DBTableData();

    const QString &name() const { return m_name; }
    QList<DBTableFieldData> fields() const;
    QStringList fieldNames() const;
    QStringList searchableFieldNames() const;
    // Exact (case-sensitive) lookup; a default descriptor when there is none.
    DBTableFieldData field(const QString &name) const;
    // Case-insensitive.
    bool hasField(const QString &name) const;
    // Appends to onlyInThis, then to onlyInOther; neither list is cleared first.
    void diffFieldNames(const DBTableData &other, QStringList &onlyInOther, QStringList &onlyInThis) const;
    bool hasLoanFields() const;
    // Image fields placed on a page of the mask (relevance 0 or more), in order.
    QStringList imageFieldNames() const;
    QString firstImageFieldName() const;
    bool hasImageField() const;
    // Keeps the existing field when one has exactly the same name.
    void addField(const DBTableFieldData &field);

    // The stored form: "id", the fields (without the computed loan state), one flag
    // column per simple list (maxTagId of the database settings, at most DBSqlUtil::tagIdLimit)
    // and the trash flag.
    DBSchemaTable toSchemaTable(int maxTagId) const;
    // "idx_<table>" on the indexed fields and the trash flag, then one per simple list.
    QList<DBSchemaIndex> schemaIndexes(int maxTagId) const;

private:
    QString m_name;
    QVector<DBTableFieldData> m_fields;
};

#endif // DBTABLEDATA_H
