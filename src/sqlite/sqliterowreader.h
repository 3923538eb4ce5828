#ifndef SQLITEROWREADER_H
#define SQLITEROWREADER_H

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3_stmt;
class CustomQSQLiteDriver;

// A forward-only statement stepped straight on a connection of the program's driver, for a
// reader of many rows that writes each value out at once (an export): a column's own UTF-8
// or number without a QVariant for each, or the value the driver's queries give.
class SQLiteRowReader
{
public:
    // The connection must be the driver's and opened by the calling thread.
    SQLiteRowReader(const QSqlDatabase &database, const QString &statement);
    ~SQLiteRowReader();
    SQLiteRowReader(const SQLiteRowReader &) = delete;
    SQLiteRowReader &operator=(const SQLiteRowReader &) = delete;

    bool isValid() const { return m_statement != nullptr; }
    // As the driver's QSqlError::text(): SQLite's message, then what failed.
    QString errorText() const { return m_error; }
    int columnCount() const { return m_names.size(); }
    // The first column of that name in any case, as QSqlRecord::indexOf; -1 for none.
    int indexOf(const QString &name) const;

    // Steps to the next row: false at the end, and on a failure, with hasError().
    bool next();
    bool hasError() const { return !m_error.isEmpty(); }

    // The current row's column: its SQLite type (SQLITE_INTEGER...), its text as SQLite holds
    // it (UTF-8, not for NULL), its integer, and the value a query of the driver gives.
    int type(int column) const;
    const char *text(int column, int *bytes) const;
    qint64 integer(int column) const;
    QVariant value(int column) const;

private:
    void setError(int code, const QString &text);

    QSql::NumericalPrecisionPolicy m_policy;
    const CustomQSQLiteDriver *m_driver = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    QStringList m_names;
    QString m_error;
    bool m_ended = false;
};

#endif // SQLITEROWREADER_H
