/*
 * Holds the fields of one record table and derives from them both the name lists and the table's
 * stored layout. Fields enter through addField() and nothing here removes or reorders them, so the
 * derived lists follow the order of insertion. toSchemaTable() and schemaIndexes() read the same
 * fields and need the same maxTagId, or an index could name a flag column that the table lacks.
 */
#include "dbtabledata.h"

#include "dbnames.h"
#include "dbreservedcolumns.h"
#include "dbschemaindex.h"
#include "dbschematable.h"
#include "dbsqlutil.h"

DBTableData::DBTableData() = default;

DBTableData::DBTableData(const QString &name) : m_name(name) {}

DBTableData::~DBTableData() = default;

QList<DBTableFieldData> DBTableData::fields() const
{
    return m_fields.toList();
}

QStringList DBTableData::fieldNames() const
{
    QStringList names;
    names.reserve(m_fields.size());
    for (const DBTableFieldData &field : m_fields)
        names.append(field.name());
    return names;
}

QStringList DBTableData::searchableFieldNames() const
{
    QStringList names;
    for (const DBTableFieldData &field : m_fields) {
        if (field.isSearchable())
            names.append(field.name());
    }
    return names;
}

// Compares names exactly, unlike hasField(): with a field "title", field("Title") gives the
// default descriptor while hasField("Title") is true.
DBTableFieldData DBTableData::field(const QString &name) const
{
    for (const DBTableFieldData &field : m_fields) {
        if (field.name() == name)
            return field;
    }
    return DBTableFieldData();
}

bool DBTableData::hasField(const QString &name) const
{
    for (const DBTableFieldData &field : m_fields) {
        if (DBSqlUtil::sqlNameKey(field.name()) == DBSqlUtil::sqlNameKey(name))
            return true;
    }
    return false;
}

// Both passes go through hasField(), so a field whose name differs only in ASCII case lands in
// neither list. A name is appended in the spelling of the table that has it.
void DBTableData::diffFieldNames(const DBTableData &other, QStringList &onlyInOther, QStringList &onlyInThis) const
{
    for (const DBTableFieldData &field : m_fields) {
        if (!other.hasField(field.name()))
            onlyInThis.append(field.name());
    }
    for (const DBTableFieldData &field : other.m_fields) {
        if (!hasField(field.name()))
            onlyInOther.append(field.name());
    }
}

bool DBTableData::hasLoanFields() const
{
    return hasField(reservedLoanDateEndName());
}

QStringList DBTableData::imageFieldNames() const
{
    QStringList names;
    for (const DBTableFieldData &field : m_fields) {
        if (field.isImage() && field.relevance() >= 0)
            names.append(field.name());
    }
    return names;
}

QString DBTableData::firstImageFieldName() const
{
    const QStringList names = imageFieldNames();
    return names.isEmpty() ? QString() : names.first();
}

bool DBTableData::hasImageField() const
{
    // Rests on firstImageFieldName() giving an empty string when no image field has a relevance of
    // 0 or more.
    return !firstImageFieldName().isEmpty();
}

void DBTableData::addField(const DBTableFieldData &field)
{
    for (const DBTableFieldData &existing : qAsConst(m_fields)) {
        if (existing.name() == field.name())
            return;
    }
    m_fields.append(field);
}

DBSchemaTable DBTableData::toSchemaTable(int maxTagId) const
{
    DBSchemaTable table(m_name);
    DBSchemaColumn id(QStringLiteral("id"), -1);
    id.parseType(QStringLiteral("INTEGER PRIMARY KEY"));
    table.addColumn(id);
    for (const DBTableFieldData &field : m_fields) {
        if (!field.isLoanEnabledField())
            table.addColumn(DBSchemaColumn(field.name(), field.sqlTypeCode()));
    }
    // Keeps the count between 0 and 1000: 3 gives reserved_tag_0 to reserved_tag_2, and a negative
    // number gives no flag column.
    const int tagColumns = qBound(0, maxTagId, DBSqlUtil::tagIdLimit);
    for (int i = 0; i < tagColumns; ++i)
        table.addColumn(DBSchemaColumn(DBSqlUtil::tagColumnName(i), 0));
    table.addColumn(DBSchemaColumn(DBNames::trashTagColumn, 0));
    return table;
}

QList<DBSchemaIndex> DBTableData::schemaIndexes(int maxTagId) const
{
    const QString prefix = DBSqlUtil::indexPrefix + m_name;
    QList<DBSchemaIndex> indexes;
    DBSchemaIndex main(prefix);
    main.setTable(m_name);
    QStringList columns;
    for (const DBTableFieldData &field : m_fields) {
        if (field.isIndexed())
            columns.append(field.name());
    }
    // Appended even when no field is indexed, so the main index has at least one column.
    columns.append(DBNames::trashTagColumn);
    main.setColumns(columns);
    indexes.append(main);
    const int tagColumns = qBound(0, maxTagId, DBSqlUtil::tagIdLimit);
    for (int i = 0; i < tagColumns; ++i) {
        const QString column = DBSqlUtil::tagColumnName(i);
        // For a table "books" and maxTagId 2 this gives idx_books_reserved_tag_0 and
        // idx_books_reserved_tag_1, each on its own flag column.
        DBSchemaIndex tagIndex(prefix + QLatin1Char('_') + column);
        tagIndex.setTable(m_name);
        tagIndex.setColumns({column});
        indexes.append(tagIndex);
    }
    return indexes;
}
