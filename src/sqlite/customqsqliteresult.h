#ifndef CUSTOMQSQLITERESULT_H
#define CUSTOMQSQLITERESULT_H

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVector>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class CustomQSQLiteDriver;

// A statement of the program's SQLite driver. exec() steps to the first row at once (so a
// failing statement fails in exec); rows are cached for backward navigation unless the
// query is forward-only.
class CustomQSQLiteResult : public QSqlResult
{
public:
    explicit CustomQSQLiteResult(const CustomQSQLiteDriver *driver);
    ~CustomQSQLiteResult() override;

    QVariant handle() const override;
    // The driver closes its connection: the statement is finalised and the result inactive.
    void connectionClosed();
    // A forward-only query's current row, moved into *row instead of copied value by value:
    // the values then read as invalid until the next row. What *row held becomes the next
    // row's buffer: a text of it that nobody else holds takes the next text of its column
    // where that needs no more room, instead of being freed as a new one is allocated. False
    // when there is no such row.
    bool takeRow(QVector<QVariant> *row);

    // A column of a statement's current row as the driver's queries give it; `value` is reused
    // when it holds a value of that type (a text, with `fitted`, only where it takes no more
    // room than a new one would).
    static void readValue(sqlite3_stmt *statement, int column, QSql::NumericalPrecisionPolicy policy, QVariant &value,
                          bool fitted = false);
    // A column's name as the driver's records give it: without quotes or a table's prefix.
    static QString columnName(sqlite3_stmt *statement, int column);

protected:
    bool prepare(const QString &query) override;
    bool exec() override;
    bool reset(const QString &query) override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant lastInsertId() const override;
    void detachFromResultSet() override;

    QVariant data(int field) override;
    bool isNull(int field) override;
    bool fetch(int row) override;
    bool fetchNext() override;
    bool fetchPrevious() override;
    bool fetchFirst() override;
    bool fetchLast() override;

private:
    const CustomQSQLiteDriver *sqliteDriver() const;
    bool onConnectionThread();
    void finalize();
    void cleanup();
    void clearRows();
    int resetStatement();
    bool fetchRow(QVector<QVariant> *row, bool initial);
    void readRow(QVector<QVariant> *row);
    void buildRecord(bool emptyResult);
    void setStatementError(const QString &text, QSqlError::ErrorType type, int code);
    bool cacheNext();

    sqlite3 *m_connection = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    std::shared_ptr<QAtomicInt> m_running; // the connection's count of running statements
    bool m_counted = false;                // this statement is counted in m_running

    bool m_skippedStatus = false;
    bool m_skipRow = false;
    QSqlRecord m_recordInfo;
    QVector<QVariant> m_firstRow;

    int m_columns = 0;
    QVector<QVariant> m_row;   // current row of a forward-only query
    bool m_rowTaken = false;   // m_row was handed over by takeRow
    QVector<QVariant> m_cache; // all rows fetched so far otherwise, row after row
    int m_cachedRows = 0;
    bool m_atEnd = false; // the statement ran to its end (and was reset)
};

#endif // CUSTOMQSQLITERESULT_H
