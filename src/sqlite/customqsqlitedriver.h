#ifndef CUSTOMQSQLITEDRIVER_H
#define CUSTOMQSQLITEDRIVER_H

#include <QAtomicInt>
#include <QAtomicPointer>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class CustomQSQLiteResult;

Q_DECLARE_OPAQUE_POINTER(sqlite3 *)
Q_DECLARE_METATYPE(sqlite3 *)
Q_DECLARE_OPAQUE_POINTER(sqlite3_stmt *)
Q_DECLARE_METATYPE(sqlite3_stmt *)

// The program's Qt SQL driver over the system SQLite library. Every connection it opens is
// in WAL mode with a busy timeout and carries the price functions; the Unicode functions
// and "NOCASE" arrive through the automatic extension (registerUnicodeExtension). A file that
// stays locked past the time-out fails the opening, with SQLite's code as native error code.
// Connect options: "QSQLITE_OPEN_READONLY", "QSQLITE_OPEN_EXISTING" (a missing file is not
// created) and "QSQLITE_BUSY_TIMEOUT=<ms>" (5000 when unset).
// A connection it opens belongs to the opening thread, as Qt's connections do (SQLite's
// multi-thread mode, without a per-call lock): every other thread opens its own connection,
// and statements from another thread fail. Only interrupt(), sqliteHandle() and
// activeStatementCount() may be called from elsewhere.
class CustomQSQLiteDriver : public QSqlDriver
{
    Q_OBJECT

public:
    explicit CustomQSQLiteDriver(QObject *parent = nullptr);
    // Adopts a connection that is already open; close() closes it.
    explicit CustomQSQLiteDriver(sqlite3 *connection, QObject *parent = nullptr);
    ~CustomQSQLiteDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
              const QString &connectOptions) override;
    void close() override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString &tableName) const override;
    QSqlIndex primaryIndex(const QString &tableName) const override;
    QVariant handle() const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;

    // Callable from any thread.
    sqlite3 *sqliteHandle() const;
    // Interrupts every statement running on the connection; with processEvents, then runs
    // the event loop until none runs any more.
    void interrupt(bool processEvents);

    // The Qt type of a column declared with this SQL type.
    static QVariant::Type columnType(const QString &declaredType);

    // The file the connection was opened on, as given to open().
    QString databaseName() const { return m_databaseName; }
    // Told of every statement of the driver's connections to that database name that finds the
    // file damaged (SQLITE_CORRUPT, SQLITE_NOTADB), with SQLite's message, in the thread that ran
    // it. One observer per owner; once unwatchDamage has returned, that owner's is never called.
    using DamageObserver = std::function<void(const QString &message)>;
    static void watchDamage(const void *owner, const QString &databaseName, const DamageObserver &observer);
    static void unwatchDamage(const void *owner);
    // What a failed statement of this connection reports: damage goes to its observers.
    void reportFailure(int code, const QString &message) const;

private:
    friend class CustomQSQLiteResult;

    void attach(sqlite3 *connection);
    void detach();
    bool runTransactionStatement(const QString &statement, const QString &errorText);
    QSqlIndex tableInfo(const QString &tableName, bool onlyPrimaryKey) const;

    QAtomicPointer<sqlite3> m_connection;
    QString m_databaseName;
    QMutex m_closing; // held while the connection closes, so interrupt() never sees a closed one
    std::shared_ptr<QAtomicInt> m_running;
    // Results are made wherever a query is built, even on a wrong thread, where they only fail.
    void addResult(CustomQSQLiteResult *result) const;
    void removeResult(CustomQSQLiteResult *result) const;
    void closeResults();
    mutable QMutex m_resultsLock;
    mutable QList<CustomQSQLiteResult *> m_results;
};

// Number of statements of the connection that are executing: counted from their first step
// until they end, fail, are reset or are finalised. Safe from any thread.
int activeStatementCount(sqlite3 *connection);

#endif // CUSTOMQSQLITEDRIVER_H
