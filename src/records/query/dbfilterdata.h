#ifndef DBFILTERDATA_H
#define DBFILTERDATA_H

#include "dbconditionset.h"
#include "xmlobjectmapping.h"

#include <QStringList>

class DBRecordSnapshot;
class DBSearchRequest;
class DBTableFactory;

// A saved filter: the record tables it reads and one set of conditions on their fields.
// Panel elements and simple lists hold one; it writes its WHERE text per table, its
// identity and COUNT statements, and tests a record in memory as its SQL would.
// Stored as "tables", "conditions" and "is_initialized".
//
// The tables it reads are its listed tables that the collection knows and its conditions fit;
// an empty list means every table. A list that names tables of which none is valid (masks
// gone, conditions fitting none) reads nothing, so a broken filter shows and counts nothing.
class DBFilterData : public XmlObjectMapping
{
    Q_OBJECT
public:
    DBFilterData();

    void mapFields(XmlObjectMappingContext &context) override;

    QStringList &tables() { return m_tables; }
    const QStringList &tables() const { return m_tables; }
    // Also marks the filter initialized, whatever the list holds.
    void setTables(const QStringList &tables);
    bool isInitialized() const { return m_initialized; }
    DBConditionSet &conditions() { return m_conditions; }
    const DBConditionSet &conditions() const { return m_conditions; }
    void clearConditions();
    // Takes ownership.
    void addCondition(DBCondition *condition);

    QStringList validTables(const DBTableFactory *tables) const;
    QStringList validTableList(const DBTableFactory *tables) const { return validTables(tables); }
    bool usesTable(const QString &table, const DBTableFactory *tables) const;
    bool dependsOn(const DBTableFactory *tables, const QString &table) const;

    // The request (may be null) narrows the record as the quick search does.
    bool matches(const DBTableFactory *tables, const DBRecordSnapshot &record, const DBSearchRequest *request) const;
    // Empty when nothing narrows the table.
    QString whereClause(const DBTableFactory *tables, const QString &table, const DBSearchRequest *request) const;
    // The filter's key in the counters' table; not run. Empty when it reads no table.
    QString selectSql(const DBTableFactory *tables) const;
    // The number of its records outside the trash; a statement counting 0 when it reads no table.
    QString countSql(const DBTableFactory *tables) const;

private:
    DBConditionSet m_conditions;
    QStringList m_tables;
    bool m_initialized = false;
};

#endif // DBFILTERDATA_H
