/*
 * Decides which field of each table fills each column of a view that mixes tables. initForTables()
 * makes or extends the definitions: the longest candidate list supplies the lead field of each
 * column, and placeColumn() looks for a partner in each other table, taking used candidates out of
 * a working copy. columnsForTable() reads the finished definitions back for one table. The static
 * helpers split and join the texts and skip parts that are not exactly "table/field".
 */
#include "tableviewcolumndefinition.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(TableViewColumnDefinition)

namespace
{
const QChar Alternatives('|');
const QChar TableField('/');
} // namespace

TableViewColumnDefinition::TableViewColumnDefinition() : columnCount(0) {}

TableViewColumnDefinition::TableViewColumnDefinition(const TableViewColumnDefinition &other)
    : XmlObjectMapping(), columns(other.columns), columnCount(other.columnCount)
{
}

TableViewColumnDefinition &TableViewColumnDefinition::operator=(const TableViewColumnDefinition &other)
{
    columns = other.columns;
    columnCount = other.columnCount;
    return *this;
}

void TableViewColumnDefinition::mapFields(XmlObjectMappingContext &context)
{
    mapStringList(context, QStringLiteral("def_columns_table_view"), &columns);
    mapInt(context, QStringLiteral("def_columns_count"), &columnCount);
}

QStringList TableViewColumnDefinition::columnsForTable(const QString &table) const
{
    QStringList result;
    // The result has columnCount entries even if fewer definitions are stored. With a count of 3
    // and the columns "books/title|films/name" and "books/year", films gets "name" and two empty
    // texts, so positions still match the columns.
    for (int i = 0; i < columnCount; ++i) {
        QString field;
        const QString definition = i < columns.size() ? columns.at(i) : QString();
        // The loop runs to the end, so the last alternative wins should a definition name the
        // table twice.
        for (const QString &alternative : definition.split(Alternatives, Qt::KeepEmptyParts)) {
            const QStringList pieces = alternative.split(TableField, Qt::KeepEmptyParts);
            if (pieces.size() == 2 && pieces.at(0) == table)
                field = pieces.at(1);
        }
        result.append(field);
    }
    return result;
}

void TableViewColumnDefinition::mergeAlternative(const QString &alternative, QString &definition)
{
    // The map holds one field per table and sorts by table name: "films/name" merged into
    // "games/title|films/id" gives "films/name|games/title". A malformed alternative adds nothing,
    // but the definition is still rewritten in this form.
    QMap<QString, QString> fieldByTable;
    for (const QString &part : definition.split(Alternatives, Qt::SkipEmptyParts)) {
        const QStringList pieces = part.split(TableField, Qt::SkipEmptyParts);
        if (pieces.size() == 2)
            fieldByTable.insert(pieces.at(0), pieces.at(1));
    }
    const QStringList pieces = alternative.split(TableField, Qt::SkipEmptyParts);
    if (pieces.size() == 2)
        fieldByTable.insert(pieces.at(0), pieces.at(1));

    QStringList parts;
    for (auto it = fieldByTable.cbegin(); it != fieldByTable.cend(); ++it)
        parts.append(it.key() + TableField + it.value());
    definition = parts.join(Alternatives);
}

QMultiMap<QString, QString> TableViewColumnDefinition::alternativesByTable(const QStringList &columns)
{
    // A table has one entry for each column that names it, hence the multimap.
    QMultiMap<QString, QString> result;
    for (const QString &column : columns) {
        for (const QString &part : column.split(Alternatives, Qt::SkipEmptyParts)) {
            const QStringList pieces = part.split(TableField, Qt::SkipEmptyParts);
            if (pieces.size() == 2)
                result.insert(pieces.at(0), pieces.at(1));
        }
    }
    return result;
}

bool TableViewColumnDefinition::findUsableField(const QList<TableViewColumnField> &fields, const QString &fieldCode,
                                                TableViewColumnField *found)
{
    for (const TableViewColumnField &field : fields) {
        if (field.fieldCode == fieldCode) {
            *found = field;
            return true;
        }
    }
    return false;
}

bool TableViewColumnDefinition::removeUsableField(QList<TableViewColumnField> &fields, const QString &fieldCode)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).fieldCode == fieldCode) {
            fields.removeAt(i);
            return true;
        }
    }
    return false;
}

void TableViewColumnDefinition::placeColumn(const QString &table, QStringList &columns,
                                            const QList<TableViewColumnField> &primary, UsableFields &usableByTable,
                                            int index)
{
    // There may be more columns than lead fields: with 3 leads and 5 columns, indexes 3 and 4 are
    // left as they are.
    if (index >= primary.size())
        return;
    const TableViewColumnField &lead = primary.at(index);
    // The definition at the index must exist before it is merged into; the padding names no table.
    while (columns.size() <= index)
        columns.append(QString());
    mergeAlternative(lead.key(), columns[index]);
    // The lead's own table is served by the merge above and needs no partner.
    if (table == lead.tableName)
        return;

    // The brackets add an empty list for a table that has none; the last step of this method takes
    // it out again.
    QList<TableViewColumnField> &candidates = usableByTable[table];
    TableViewColumnField match;
    // A field with the lead's code is the first choice. Failing that, the first candidate left is
    // taken if its item class is the lead's; the ones behind it are not tried, and the column
    // stays without this table.
    if (findUsableField(candidates, lead.fieldCode, &match)) {
        mergeAlternative(match.key(), columns[index]);
        removeUsableField(candidates, match.fieldCode);
    } else if (!candidates.isEmpty() && candidates.first().itemClass == lead.itemClass) {
        // A copy, since the element itself is about to be removed from the list.
        match = candidates.first();
        mergeAlternative(match.key(), columns[index]);
        removeUsableField(candidates, match.fieldCode);
    }
    // This must stay the last step, as the reference to the candidates is dead once the table is
    // removed.
    if (candidates.isEmpty())
        usableByTable.remove(table);
}

QList<TableViewColumnField> TableViewColumnDefinition::primaryList(const UsableFields &usableByTable)
{
    QList<TableViewColumnField> primary;
    for (auto it = usableByTable.cbegin(); it != usableByTable.cend(); ++it) {
        // The strict comparison keeps the earlier list on a tie, and a QMap runs in key order:
        // with 4 fields each, books wins over films.
        if (it.value().size() > primary.size())
            primary = it.value();
    }
    return primary;
}

void TableViewColumnDefinition::initForTables(const QStringList &tables, const UsableFields &usableByTable)
{
    // placeColumn() uses up candidates, so it gets a copy. The lead list is a copy as well and
    // keeps its indexes while fields are taken.
    UsableFields remaining = usableByTable;
    const QList<TableViewColumnField> primary = primaryList(remaining);

    if (columnCount < 1) {
        // Eight leads give five columns and three give three. Without candidates the count stays
        // 0, so a later call chooses afresh.
        const int count = qMin(5, primary.size());
        QStringList made;
        // Columns are filled from the left, so the earlier ones have first pick of each table's
        // candidates.
        for (int i = 0; i < count; ++i) {
            for (const QString &table : tables)
                placeColumn(table, made, primary, remaining, i);
        }
        columns = made;
        columnCount = count;
        return;
    }

    // Taken before the loop: alternatives added on the way do not count as stored, so each table
    // is judged by the definitions as they were at the start.
    const QMultiMap<QString, QString> stored = alternativesByTable(columns);
    const QStringList candidateTables = usableByTable.keys();
    for (const QString &table : candidateTables) {
        // One column naming the table is enough to pass it over, so a table that was given fewer
        // columns is not topped up.
        if (stored.contains(table))
            continue;
        for (int i = 0; i < columnCount; ++i)
            placeColumn(table, columns, primary, remaining, i);
    }
}
