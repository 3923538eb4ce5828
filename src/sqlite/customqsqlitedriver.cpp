#include "customqsqlitedriver.h"

#include "customqsqliteresult.h"
#include "pricefunctions.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <sqlite3.h>

namespace
{

constexpr int DefaultBusyTimeout = 5000;

// Running-statement counters by connection, shared by every driver adopting one handle.
struct StatementCounters {
    struct Entry {
        int users = 0;
        std::shared_ptr<QAtomicInt> running;
    };
    QMutex mutex;
    QHash<sqlite3 *, Entry> entries;

    // Never destroyed: Qt closes the connections still open at exit from its own static
    // destructor, which can run after this one would have.
    static StatementCounters &instance()
    {
        static auto *counters = new StatementCounters;
        return *counters;
    }

    std::shared_ptr<QAtomicInt> acquire(sqlite3 *connection)
    {
        QMutexLocker locker(&mutex);
        Entry &entry = entries[connection];
        if (!entry.running)
            entry.running = std::make_shared<QAtomicInt>(0);
        ++entry.users;
        return entry.running;
    }

    void release(sqlite3 *connection)
    {
        QMutexLocker locker(&mutex);
        auto it = entries.find(connection);
        if (it != entries.end() && --it->users == 0)
            entries.erase(it);
    }

    int count(sqlite3 *connection)
    {
        QMutexLocker locker(&mutex);
        auto it = entries.constFind(connection);
        return it == entries.constEnd() ? 0 : it->running->loadAcquire();
    }
};

// The observers of damage by owner, each with its database name. Never destroyed, as the counters.
struct DamageWatches {
    QMutex mutex;
    QHash<const void *, QPair<QString, CustomQSQLiteDriver::DamageObserver>> observers;

    static DamageWatches &instance()
    {
        static auto *watches = new DamageWatches;
        return *watches;
    }
};

QString connectionMessage(sqlite3 *connection)
{
    return QString(static_cast<const QChar *>(sqlite3_errmsg16(connection)));
}

} // namespace

int activeStatementCount(sqlite3 *connection)
{
    return connection ? StatementCounters::instance().count(connection) : 0;
}

CustomQSQLiteDriver::CustomQSQLiteDriver(QObject *parent) : QSqlDriver(parent)
{
    qRegisterMetaType<sqlite3 *>("sqlite3*");
    qRegisterMetaType<sqlite3_stmt *>("sqlite3_stmt*");
}

CustomQSQLiteDriver::CustomQSQLiteDriver(sqlite3 *connection, QObject *parent) : CustomQSQLiteDriver(parent)
{
    if (const char *file = connection ? sqlite3_db_filename(connection, "main") : nullptr)
        m_databaseName = QString::fromUtf8(file);
    attach(connection);
    setOpen(true);
    setOpenError(false);
    registerPriceFunctions(this);
}

CustomQSQLiteDriver::~CustomQSQLiteDriver()
{
    closeResults();
    detach();
}

void CustomQSQLiteDriver::addResult(CustomQSQLiteResult *result) const
{
    QMutexLocker locker(&m_resultsLock);
    m_results.append(result);
}

void CustomQSQLiteDriver::removeResult(CustomQSQLiteResult *result) const
{
    QMutexLocker locker(&m_resultsLock);
    m_results.removeOne(result);
}

void CustomQSQLiteDriver::closeResults()
{
    QMutexLocker locker(&m_resultsLock);
    for (CustomQSQLiteResult *result : qAsConst(m_results))
        result->connectionClosed();
}

void CustomQSQLiteDriver::attach(sqlite3 *connection)
{
    m_connection.storeRelease(connection);
    m_running = StatementCounters::instance().acquire(connection);
}

void CustomQSQLiteDriver::detach()
{
    if (sqlite3 *connection = m_connection.fetchAndStoreOrdered(nullptr))
        StatementCounters::instance().release(connection);
    m_running.reset();
}

sqlite3 *CustomQSQLiteDriver::sqliteHandle() const
{
    return m_connection.loadAcquire();
}

bool CustomQSQLiteDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LastInsertId:
    case SimpleLocking:
    case LowPrecisionNumbers:
    case FinishQuery:
        return true;
    default:
        return false;
    }
}

bool CustomQSQLiteDriver::open(const QString &db, const QString &, const QString &, const QString &, int,
                               const QString &connectOptions)
{
    if (isOpen())
        close();
    if (db.isEmpty())
        return false;

    const QStringList options = QString(connectOptions).remove(QLatin1Char(' ')).split(QLatin1Char(';'));
    const bool readOnly = options.contains(QLatin1String("QSQLITE_OPEN_READONLY"));
    const bool existing = options.contains(QLatin1String("QSQLITE_OPEN_EXISTING"));
    int busyTimeout = DefaultBusyTimeout;
    const QLatin1String timeoutOption("QSQLITE_BUSY_TIMEOUT=");
    for (const QString &option : options) {
        if (!option.startsWith(timeoutOption))
            continue;
        bool ok = false;
        const int value = option.mid(timeoutOption.size()).toInt(&ok);
        if (ok) {
            busyTimeout = value;
            break;
        }
    }

    // Extension loading is never enabled on these connections. One thread per connection
    // (see the class comment), so SQLite's per-call locking is left out.
    sqlite3 *connection = nullptr;
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (readOnly || existing ? 0 : SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(db.toUtf8().constData(), &connection, flags, nullptr) != SQLITE_OK) {
        setLastError(QSqlError(QStringLiteral("Error opening database"), connectionMessage(connection),
                               QSqlError::ConnectionError, QStringLiteral("-1")));
        sqlite3_close(connection);
        setOpenError(true);
        return false;
    }
    sqlite3_busy_timeout(connection, busyTimeout);
    // A double-quoted name that names nothing is an error, never a text: statements quote
    // every table and column name.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int *>(nullptr));
    // Functions of the program never run from a trigger, view or index that a database file
    // brings along.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, static_cast<int *>(nullptr));
    // Readers and a writer in other threads' connections then do not block each other. Still
    // busy after the time-out, another program holds the file: the opening fails at once
    // rather than at each statement after it, each waiting the time-out again.
    if (db != QLatin1String(":memory:")) {
        const int result = sqlite3_exec(connection, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (result == SQLITE_BUSY || result == SQLITE_LOCKED) {
            setLastError(QSqlError(QStringLiteral("Error opening database"), connectionMessage(connection),
                                   QSqlError::ConnectionError, QString::number(result)));
            sqlite3_close(connection);
            setOpenError(true);
            return false;
        }
    }

    m_databaseName = db;
    attach(connection);
    setOpen(true);
    setOpenError(false);
    registerPriceFunctions(this);
    return true;
}

void CustomQSQLiteDriver::watchDamage(const void *owner, const QString &databaseName, const DamageObserver &observer)
{
    DamageWatches &watches = DamageWatches::instance();
    QMutexLocker locker(&watches.mutex);
    watches.observers.insert(owner, qMakePair(databaseName, observer));
}

void CustomQSQLiteDriver::unwatchDamage(const void *owner)
{
    DamageWatches &watches = DamageWatches::instance();
    QMutexLocker locker(&watches.mutex);
    watches.observers.remove(owner);
}

void CustomQSQLiteDriver::reportFailure(int code, const QString &message) const
{
    const int primary = code & 0xff;
    if ((primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB) || m_databaseName.isEmpty())
        return;
    DamageWatches &watches = DamageWatches::instance();
    // Held while the observers run, so that none runs once its owner has unwatched.
    QMutexLocker locker(&watches.mutex);
    for (const auto &watch : qAsConst(watches.observers)) {
        if (watch.first == m_databaseName)
            watch.second(message);
    }
}

void CustomQSQLiteDriver::close()
{
    if (!isOpen())
        return;
    // A statement left prepared would make SQLite refuse to close.
    closeResults();
    sqlite3 *connection = sqliteHandle();
    {
        QMutexLocker locker(&m_closing);
        if (sqlite3_close(connection) != SQLITE_OK)
            setLastError(QSqlError(QStringLiteral("Error closing database"), connectionMessage(connection),
                                   QSqlError::ConnectionError, QStringLiteral("-1")));
        detach();
    }
    setOpen(false);
    setOpenError(false);
}

QSqlResult *CustomQSQLiteDriver::createResult() const
{
    return new CustomQSQLiteResult(this);
}

bool CustomQSQLiteDriver::runTransactionStatement(const QString &statement, const QString &errorText)
{
    if (!isOpen() || isOpenError())
        return false;
    QSqlQuery query(createResult());
    if (!query.exec(statement)) {
        setLastError(QSqlError(errorText, query.lastError().databaseText(), QSqlError::TransactionError,
                               query.lastError().nativeErrorCode()));
        return false;
    }
    return true;
}

bool CustomQSQLiteDriver::beginTransaction()
{
    // A transaction is a batch of writes. Begun deferred, a writer that reads first could not
    // upgrade its read once another connection has written, and would fail at once with
    // SQLITE_BUSY; begun immediate it waits for the other writer (busy timeout) instead.
    return runTransactionStatement(QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("Unable to begin transaction"));
}

bool CustomQSQLiteDriver::commitTransaction()
{
    return runTransactionStatement(QStringLiteral("COMMIT"), QStringLiteral("Unable to commit transaction"));
}

bool CustomQSQLiteDriver::rollbackTransaction()
{
    return runTransactionStatement(QStringLiteral("ROLLBACK"), QStringLiteral("Unable to rollback transaction"));
}

QStringList CustomQSQLiteDriver::tables(QSql::TableType type) const
{
    QStringList names;
    if (!isOpen())
        return names;
    QString condition;
    if ((type & QSql::Tables) && (type & QSql::Views))
        condition = QStringLiteral("type='table' OR type='view'");
    else if (type & QSql::Tables)
        condition = QStringLiteral("type='table'");
    else if (type & QSql::Views)
        condition = QStringLiteral("type='view'");
    if (!condition.isEmpty()) {
        QSqlQuery query(createResult());
        query.setForwardOnly(true);
        if (query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE %1 "
                                      "UNION ALL SELECT name FROM sqlite_temp_master WHERE %1")
                           .arg(condition))) {
            while (query.next())
                names << query.value(0).toString();
        }
    }
    if (type & QSql::SystemTables)
        names << QStringLiteral("sqlite_master");
    return names;
}

QVariant::Type CustomQSQLiteDriver::columnType(const QString &declaredType)
{
    const QString type = declaredType.toLower();
    if (type == QLatin1String("integer") || type == QLatin1String("int"))
        return QVariant::Int;
    if (type == QLatin1String("double") || type == QLatin1String("float") || type.startsWith(QLatin1String("numeric")))
        return QVariant::Double;
    if (type == QLatin1String("blob"))
        return QVariant::ByteArray;
    return QVariant::String;
}

QSqlIndex CustomQSQLiteDriver::tableInfo(const QString &tableName, bool onlyPrimaryKey) const
{
    QSqlIndex index;
    if (!isOpen())
        return index;
    QString table = tableName;
    if (isIdentifierEscaped(table, TableName))
        table = stripDelimiters(table, TableName);
    QString schema;
    const int dot = table.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        schema = escapeIdentifier(table.left(dot), TableName) + QLatin1Char('.');
        table = table.mid(dot + 1);
    }
    QSqlQuery query(createResult());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("PRAGMA %1table_info (%2)").arg(schema, escapeIdentifier(table, TableName))))
        return index;
    while (query.next()) {
        const bool primaryKey = query.value(5).toInt() != 0;
        if (onlyPrimaryKey && !primaryKey)
            continue;
        const QString declared = query.value(2).toString().toLower();
        QSqlField field(query.value(1).toString(), columnType(declared));
        if (primaryKey && declared == QLatin1String("integer"))
            field.setAutoValue(true);
        field.setRequired(query.value(3).toInt() != 0);
        field.setDefaultValue(query.value(4));
        index.append(field);
    }
    return index;
}

QSqlRecord CustomQSQLiteDriver::record(const QString &tableName) const
{
    return tableInfo(tableName, false);
}

QSqlIndex CustomQSQLiteDriver::primaryIndex(const QString &tableName) const
{
    return tableInfo(tableName, true);
}

QVariant CustomQSQLiteDriver::handle() const
{
    return QVariant::fromValue(sqliteHandle());
}

QString CustomQSQLiteDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    if (identifier.isEmpty() || identifier.startsWith(QLatin1Char('"')) || identifier.endsWith(QLatin1Char('"')))
        return identifier;
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    escaped = QLatin1Char('"') + escaped + QLatin1Char('"');
    escaped.replace(QLatin1Char('.'), QLatin1String("\".\""));
    return escaped;
}

void CustomQSQLiteDriver::interrupt(bool processEvents)
{
    sqlite3 *connection = nullptr;
    {
        QMutexLocker locker(&m_closing);
        connection = sqliteHandle();
        if (!connection)
            return;
        sqlite3_interrupt(connection);
    }
    while (processEvents && activeStatementCount(connection) != 0)
        QCoreApplication::processEvents();
}
