/*
 * Turns a stored filter into SQL per table and applies the same filter to single records in
 * memory. Each path starts from the tables, mostly through validTables(), and then asks the
 * condition set for a text or an outcome. A quick-search request, where one is given, narrows the
 * result further as a second condition set joined by AND. selectSql() yields a text that
 * identifies the filter, while countSql() yields the statement that counts its records.
 */
#include "dbfilterdata.h"

#include "dbnames.h"
#include "dbrecordsnapshot.h"
#include "dbsearchrequest.h"
#include "dbsqlutil.h"
#include "dbtablefactory.h"
#include "sqlloanstate.h"
#include "xmlobjectmappingregistry.h"

#include <memory>

XML_OBJECT_MAPPING_REGISTER(DBFilterData)

DBFilterData::DBFilterData() = default;

void DBFilterData::mapFields(XmlObjectMappingContext &context)
{
    mapStringList(context, QStringLiteral("tables"), &m_tables);
    mapObject(context, QStringLiteral("conditions"), &m_conditions);
    mapBool(context, QStringLiteral("is_initialized"), &m_initialized);
}

void DBFilterData::setTables(const QStringList &tables)
{
    m_tables = tables;
    m_initialized = true;
}

void DBFilterData::clearConditions()
{
    m_conditions.clear();
}

void DBFilterData::addCondition(DBCondition *condition)
{
    m_conditions.addCondition(condition);
}

QStringList DBFilterData::validTables(const DBTableFactory *tables) const
{
    if (!tables)
        return QStringList();
    // No listed tables means the factory's names are returned as they are, without asking the
    // conditions.
    if (m_tables.isEmpty())
        return tables->tableNames();
    QStringList valid;
    for (const QString &name : m_tables) {
        // The known-table test comes first, so the conditions are asked only about tables the
        // factory has. The order of the list is kept and shows in the SQL built from it.
        if (tables->table(name) && m_conditions.isValidForTable(tables, name))
            valid << name;
    }
    return valid;
}

bool DBFilterData::usesTable(const QString &table, const DBTableFactory *tables) const
{
    return validTables(tables).contains(table);
}

bool DBFilterData::dependsOn(const DBTableFactory *tables, const QString &table) const
{
    // Both must hold: a condition may name a table that this filter does not read.
    return usesTable(table, tables) && m_conditions.refersToTable(tables, table);
}

bool DBFilterData::matches(const DBTableFactory *tables, const DBRecordSnapshot &record,
                           const DBSearchRequest *request) const
{
    if (!validTables(tables).contains(record.tableName()))
        return false;
    // Not applied (no SQL text) lets the record pass; NULL rejects it, as the WHERE does.
    const DBCondition::Outcome own = m_conditions.evaluate(tables, record);
    if (own != DBCondition::Outcome::NotApplied && own != DBCondition::Outcome::True)
        return false;
    if (request) {
        const DBCondition::Outcome search =
            request->cachedCondition(tables, record.tableName())->evaluate(tables, record);
        if (search != DBCondition::Outcome::NotApplied && search != DBCondition::Outcome::True)
            return false;
    }
    return true;
}

QString DBFilterData::whereClause(const DBTableFactory *tables, const QString &table,
                                  const DBSearchRequest *request) const
{
    QString text = m_conditions.sqlWhere(table, this, tables, request);
    if (request) {
        // The condition set is handed over to the caller here, hence the unique_ptr; matches()
        // borrows the cached one and does not delete it.
        const std::unique_ptr<DBConditionSet> search(request->quickSearchCondition(tables, table));
        // The request goes in as null because this set already expresses it. Both texts are
        // parenthesised, so the plain AND below cannot regroup an OR inside either.
        const QString searchText = search->sqlWhere(table, this, tables, nullptr);
        if (!searchText.isEmpty())
            text = text.isEmpty() ? searchText : text + QLatin1String(" AND ") + searchText;
    }
    return text;
}

QString DBFilterData::selectSql(const DBTableFactory *tables) const
{
    QStringList selects;
    for (const QString &table : validTables(tables)) {
        QString select = QLatin1String("SELECT * from ") + DBSqlUtil::quoteIdentifier(table);
        const QString where = m_conditions.sqlWhere(table, this, tables, nullptr);
        if (!where.isEmpty())
            select += QLatin1String(" WHERE ") + where;
        // Table order and condition text are part of the key: the same tables listed in another
        // order give another text.
        selects << select;
    }
    return selects.join(QLatin1String(" UNION "));
}

QString DBFilterData::countSql(const DBTableFactory *tables) const
{
    QStringList selects;
    for (const QString &table : validTables(tables)) {
        QString select = SqlLoanState::loanEnabledColumn(
            tables, table,
            QLatin1String("SELECT id,") + SqlLoanState::loanStatePlaceholder() + QLatin1String(" from ") +
                DBSqlUtil::quoteIdentifier(table) + QLatin1String(" WHERE ") + DBNames::trashTagColumn +
                QLatin1String(" is NULL"));
        // The trash test has already opened the WHERE, so the conditions follow with AND; in
        // selectSql() they open it themselves.
        const QString where = whereClause(tables, table, nullptr);
        if (!where.isEmpty())
            select += QLatin1String(" AND ") + where;
        selects << select;
    }
    // A filter that reads no table counts nothing, rather than failing on an empty FROM.
    if (selects.isEmpty())
        return QStringLiteral("select 0");
    // UNION ALL keeps equal rows apart: records with id 5 in two tables count as 2, where UNION
    // would merge them if their second column matched too.
    return QLatin1String("select count(id) from (") + selects.join(QLatin1String(" UNION ALL ")) + QLatin1Char(')');
}
