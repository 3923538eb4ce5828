#ifndef SQLENGINERECORDS_H
#define SQLENGINERECORDS_H

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlRecord;

// One result row: its values in the order of the SELECT list. A vector, so that a row is
// one allocation for all its cells.
typedef QVector<QVariant> SQLEngineRecord;
// The rows of a result set, in the order the query returned them.
typedef QList<SQLEngineRecord *> SQLEngineRecordList;

// A result set: the rows, and for each table key the column names of that table's rows.
// The key of a row is its "reserved_table_name" value, or "default" when it has no such
// column; the names of a key are those of the first row appended under it.
// Copies share the rows: nothing here deletes them except clear(true), and exactly one
// holder may call it.
class SQLEngineRecords
{
public:
    explicit SQLEngineRecords(const QMap<QString, QStringList> &fieldNames = QMap<QString, QStringList>(),
                              const SQLEngineRecordList &rows = SQLEngineRecordList());

    QMap<QString, QStringList> fieldNames;
    SQLEngineRecordList rows;

    // Adds one row built from a query's record; an empty record adds nothing.
    void appendRecord(const QSqlRecord &record);
    // Takes the row into the set.
    SQLEngineRecordList &appendRow(SQLEngineRecord *row);
    void clear(bool deleteRows);
    bool hasTable(const QString &key) const { return fieldNames.contains(key); }
    void setFieldNames(const QString &key, const QStringList &names) { fieldNames.insert(key, names); }
    void setRows(const SQLEngineRecordList &newRows) { rows = newRows; }
    // Replaces the map by the other's and appends the other's row pointers.
    SQLEngineRecords &operator+=(const SQLEngineRecords &other);

    // The key of the rows of a result without a "reserved_table_name" column.
    static QString defaultKey();
};

Q_DECLARE_METATYPE(SQLEngineRecords)
Q_DECLARE_METATYPE(SQLEngineRecordList)

#endif // SQLENGINERECORDS_H
