/*
 * Lines up the columns of several record tables so that their SELECTs can be joined by position.
 * buildColumns() first fixes the table list, then gives each table its leading reserved columns
 * and its own columns, pads the lists to one length and appends the remaining reserved columns to
 * all of them. Padding has to come before those appends, since they rely on equal lengths to land
 * at the same index. The index lookups read the finished lists and return nothing useful before
 * buildColumns() has run.
 */
#include "sqlselectbuilder.h"

#include "dbfilterdata.h"
#include "dbrecordsnapshot.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"

SqlSelectBuilder::SqlSelectBuilder(const DBTableFactory *tables, const MaskLayoutFactory *masks,
                                   const QList<const DBFilterData *> &filters,
                                   const QMap<QString, QStringList> &columnsByTable, const QStringList &categoryColumns)
    : m_tableFactory(tables)
    , m_masks(masks)
    , m_filters(filters)
    , m_columnsByTable(columnsByTable)
    , m_categoryColumns(categoryColumns)
{
}

QStringList SqlSelectBuilder::requestTables() const
{
    QStringList result;
    if (!m_tableFactory)
        return result;
    for (const DBFilterData *filter : m_filters) {
        if (!filter)
            continue;
        // A name the factory does not know is dropped here, so buildColumns() can use the table's
        // definition without a null test.
        for (const QString &name : filter->validTables(m_tableFactory)) {
            if (!result.contains(name) && m_tableFactory->table(name))
                result << name;
        }
    }
    return result;
}

void SqlSelectBuilder::buildColumns()
{
    m_tables = requestTables();
    m_selectColumns.clear();
    m_categoryIndexes.clear();

    // Example: table A has the image "cover" and the columns title and author, table B has no
    // image and only title. A gets id, table name, cover, title, author; B gets id, table name, an
    // empty name, title and one padding entry. Both then hold five entries, and the description
    // goes to index 5 in each.
    int longest = 0;
    for (const QString &table : qAsConst(m_tables)) {
        SelectColumnList &columns = m_selectColumns[table];
        const QString image = m_tableFactory->table(table)->firstImageFieldName();
        appendColumn(columns, QStringLiteral("id"), true);
        appendColumn(columns, reservedTableNameName(), true);
        appendColumn(columns, image, true);
        for (const QString &name : m_columnsByTable.value(table)) {
            // The image is already at its own slot. Only a real image name is skipped: a table
            // without images keeps the empty names of the view columns it lacks, else its
            // later columns would shift under other tables' headers.
            if (!image.isEmpty() && name == image)
                continue;
            appendColumn(columns, name, false);
        }
        longest = qMax(longest, columns.size());
    }
    for (SelectColumnList &columns : m_selectColumns)
        padColumns(columns, longest);

    for (const QString &table : qAsConst(m_tables)) {
        const MaskLayoutData *mask = m_masks ? m_masks->mask(table) : nullptr;
        // When the table's own columns already include the description field, the slot is still
        // added but with an empty name, so the lists stay equally long. A table without a mask
        // gets an empty slot too.
        appendReservedColumn(m_selectColumns[table], mask ? mask->effectiveDescriptionField() : QString());
    }
    // One table with loans is enough to add the column to every list; otherwise the lists would
    // differ in length.
    if (hasLoanTables()) {
        for (SelectColumnList &columns : m_selectColumns)
            appendReservedColumn(columns, loanStatePlaceholder());
    }
    for (SelectColumnList &columns : m_selectColumns) {
        for (const QString &name : qAsConst(m_extraColumns))
            appendColumn(columns, name, true);
    }

    for (const QString &candidate : qAsConst(m_categoryColumns)) {
        if (!m_tableFactory->tablesHaveField(m_tables, candidate))
            continue;
        // A category column is reused if it already has the same index in every list. With title
        // at 3 in one table and at 4 in another there is no common index, so it is appended to all
        // lists and the second lookup finds the new last slot.
        int index = commonColumnIndex(candidate);
        if (index < 0) {
            for (SelectColumnList &columns : m_selectColumns)
                appendColumn(columns, candidate, true);
            index = commonColumnIndex(candidate);
        }
        if (index >= 0)
            m_categoryIndexes << index;
    }
}

const SelectColumnList *SqlSelectBuilder::tableColumns(const QString &table) const
{
    // The pointer leads into m_selectColumns, so another buildColumns() call, which clears the
    // map, would leave it dangling.
    const auto it = m_selectColumns.constFind(table);
    return it == m_selectColumns.cend() ? nullptr : &it.value();
}

QList<int> SqlSelectBuilder::reservedColumnIndexes() const
{
    QList<int> indexes;
    if (m_selectColumns.isEmpty())
        return indexes;
    // Any list can stand for all: buildColumns() sets the reserved flags at the same indexes in
    // each.
    const SelectColumnList &columns = m_selectColumns.first();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).reserved)
            indexes << i;
    }
    return indexes;
}

int SqlSelectBuilder::commonColumnIndex(const QString &name) const
{
    for (const QString &table : m_tables) {
        const SelectColumnList &columns = m_selectColumns.constFind(table).value();
        for (int i = 0; i < columns.size(); ++i) {
            if (columns.at(i).name != name)
                continue;
            bool everywhere = true;
            for (const QString &other : m_tables) {
                // columnAt() yields an empty name past the end of a list, so a shorter list counts
                // as a mismatch for a real name.
                if (other != table && columnAt(m_selectColumns.constFind(other).value(), i).name != name) {
                    everywhere = false;
                    break;
                }
            }
            if (everywhere)
                return i;
        }
    }
    return -1;
}

bool SqlSelectBuilder::hasLoanTables() const
{
    for (const QString &table : m_tables) {
        const DBTableData *definition = m_tableFactory->table(table);
        if (definition && definition->hasLoanFields())
            return true;
    }
    return false;
}

QStringList SqlSelectBuilder::columnNames(const SelectColumnList &columns)
{
    QStringList names;
    names.reserve(columns.size());
    for (const SelectColumn &column : columns)
        names << column.name;
    return names;
}

int SqlSelectBuilder::columnIndex(const SelectColumnList &columns, const QString &name)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).name == name)
            return i;
    }
    return -1;
}

SelectColumn SqlSelectBuilder::columnAt(const SelectColumnList &columns, int index)
{
    return index >= 0 && index < columns.size() ? columns.at(index) : SelectColumn();
}

bool SqlSelectBuilder::containsColumn(const SelectColumnList &columns, const QString &name)
{
    return columnIndex(columns, name) >= 0;
}

void SqlSelectBuilder::appendColumn(SelectColumnList &columns, const QString &name, bool reserved)
{
    columns.append(SelectColumn{name, reserved});
}

void SqlSelectBuilder::padColumns(SelectColumnList &columns, int count)
{
    while (columns.size() < count)
        columns.append(SelectColumn());
}

void SqlSelectBuilder::appendReservedColumn(SelectColumnList &columns, const QString &name)
{
    appendColumn(columns, containsColumn(columns, name) ? QString() : name, true);
}

QString SqlSelectBuilder::orderByClause(const QStringList &columns, bool ascending)
{
    QStringList terms;
    const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // The number is converted back to text for the test: "2" gives "2" and is dropped, while "02"
    // gives "2" and "title" gives "0", so both of these stay as columns.
    for (const QString &column : columns) {
        // Plain integers are positions of a grouping, not columns.
        if (column == QString::number(column.toInt()))
            continue;
        // The direction goes after every column: written once it would govern the last only.
        terms << DBSqlUtil::quoteIdentifier(column) + direction;
    }
    if (terms.isEmpty())
        return QString();
    return QLatin1String(" ORDER BY ") + terms.join(QLatin1String(", "));
}
