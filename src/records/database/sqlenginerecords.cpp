/*
 * Collects query rows as heap-allocated vectors held by pointer and files their column names under
 * a table key. Appending a ready row or another set copies pointers only, so the callers must
 * settle who frees the rows.
 */
#include "sqlenginerecords.h"

#include "dbreservedcolumns.h"

#include <QSqlRecord>

SQLEngineRecords::SQLEngineRecords(const QMap<QString, QStringList> &fieldNames, const SQLEngineRecordList &rows)
    : fieldNames(fieldNames), rows(rows)
{
}

QString SQLEngineRecords::defaultKey()
{
    return QStringLiteral("default");
}

void SQLEngineRecords::appendRecord(const QSqlRecord &record)
{
    const int count = record.count();
    if (count == 0)
        return;
    QStringList names;
    names.reserve(count);
    auto *row = new SQLEngineRecord(count);
    for (int i = 0; i < count; ++i) {
        names << record.fieldName(i);
        (*row)[i] = record.value(i);
    }
    const int tableColumn = names.indexOf(reservedTableNameName());
    // With the columns id and reserved_table_name and the values 7 and songs, tableColumn is 1 and
    // the key is songs.
    const QString key = tableColumn < 0 ? defaultKey() : row->at(tableColumn).toString();
    if (!fieldNames.contains(key))
        fieldNames.insert(key, names);
    rows.append(row);
}

SQLEngineRecordList &SQLEngineRecords::appendRow(SQLEngineRecord *row)
{
    rows.append(row);
    return rows;
}

void SQLEngineRecords::clear(bool deleteRows)
{
    fieldNames.clear();
    // Without deletion the pointers are only forgotten, so another holder must still have them.
    if (deleteRows)
        qDeleteAll(rows);
    rows.clear();
}

SQLEngineRecords &SQLEngineRecords::operator+=(const SQLEngineRecords &other)
{
    fieldNames = other.fieldNames;
    rows += other.rows;
    return *this;
}
