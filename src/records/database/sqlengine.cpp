#include "sqlengine.h"

#include "customqsqlitedriver.h"
#include "customqsqliteresult.h"
#include "dbrecordsnapshot.h"
#include "systemutil.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

namespace
{

constexpr int ChunkRows = 2048;
constexpr int MaxChunkRows = 65536;
// The first chunks keep their size, whatever the receiver: a short result streams as before.
constexpr int SteadyChunks = 8;
// What taking one chunk in may cost the receiver's thread: chunks grow while it takes less
// than half of it and shrink when it takes more, so the window never stalls on a chunk.
constexpr qint64 TakeBudgetNanoseconds = 16 * 1000 * 1000;
constexpr int ChunkMilliseconds = 1000;
constexpr int ChunkPauseMilliseconds = 125;
constexpr int ConnectRetryMilliseconds = 500;
constexpr int ConnectPollMilliseconds = 25;
constexpr int IdlePollMilliseconds = 10;
constexpr int LargeResultRows = 10000;

// How the rows of one statement are cut into records: the column names once, and where
// the table name stands. Short texts that come again in a column (table names, flags,
// names, formats) share one string, so that a large result holds each of them once; a
// column whose texts rarely repeat soon stops being looked at.
struct RowLayout {
    static constexpr int SharedTextLength = 32;
    static constexpr int SharedTexts = 4096;
    static constexpr int Trial = 256;

    struct SharedColumn {
        QSet<QString> texts;
        int lookups = 0;
        int hits = 0;
        bool enabled = true;
    };

    QStringList names;
    int tableColumn = -1;
    QVector<SharedColumn> shared;

    explicit RowLayout(const QSqlRecord &record)
    {
        names.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        tableColumn = names.indexOf(reservedTableNameName());
        shared.resize(names.size());
    }

    // The rows of the results this one replaces, taken over by its own once its first rows
    // are on their way: their vectors, and the texts nobody else holds, get the new values
    // where they fit, instead of being freed while the new ones are allocated. The lowest
    // addresses first, so that what is left lies together and goes back to the system.
    QList<SQLEngineRecords *> *replaced = nullptr;
    bool takingOver = false;

    void takeOverReplaced()
    {
        if (!replaced || takingOver)
            return;
        for (SQLEngineRecords *set : qAsConst(*replaced))
            std::sort(set->rows.begin(), set->rows.end(), std::greater<SQLEngineRecord *>());
        takingOver = true;
    }

    SQLEngineRecord *newRow()
    {
        while (takingOver && !replaced->isEmpty()) {
            SQLEngineRecords *set = replaced->last();
            if (!set->rows.isEmpty())
                return set->rows.takeLast();
            delete set;
            replaced->removeLast();
        }
        return new SQLEngineRecord;
    }

    // The current row of the query, appended to the set as SQLEngineRecords::appendRecord does.
    // The program's driver hands its row over whole; another one value by value.
    void append(const QSqlQuery &query, SQLEngineRecords *records)
    {
        const int count = names.size();
        if (count == 0)
            return;
        auto *row = newRow();
        auto *result = dynamic_cast<CustomQSQLiteResult *>(const_cast<QSqlResult *>(query.result()));
        const bool taken = result && result->takeRow(row) && row->size() == count;
        if (!taken) {
            row->resize(count);
            for (int i = 0; i < count; ++i)
                (*row)[i] = query.value(i);
        }
        QVariant *values = row->data();
        for (int i = 0; i < count; ++i) {
            if (shared[i].enabled && values[i].userType() == QMetaType::QString)
                share(shared[i], values[i], taken);
        }
        const QString key = tableColumn < 0 ? SQLEngineRecords::defaultKey() : values[tableColumn].toString();
        if (!records->hasTable(key))
            records->setFieldNames(key, names);
        records->appendRow(row);
    }

    // In a row the driver handed over, a text held elsewhere already is shared: the row taken
    // over kept its column's value.
    static void share(SharedColumn &column, QVariant &value, bool taken)
    {
        const auto *text = static_cast<const QString *>(value.constData());
        if (text->isNull() || text->size() > SharedTextLength || (taken && !text->isDetached()))
            return;
        ++column.lookups;
        const auto known = column.texts.constFind(*text);
        if (known != column.texts.constEnd()) {
            ++column.hits;
            value = *known;
        } else if (column.texts.size() < SharedTexts) {
            column.texts.insert(*text);
        }
        if (column.lookups == Trial && column.hits * 4 < column.lookups) {
            column.enabled = false;
            column.texts.clear();
        }
    }
};

} // namespace

SQLEngine::SQLEngine(QObject *parent, const SQLEngineInformations &informations)
    : QThread(parent), m_receiverPause(ChunkPauseMilliseconds)
{
    qRegisterMetaType<SQLEngineInformations>("SQLEngineInformations");
    qRegisterMetaType<SQLEngineRecord>("SQLEngineRecord");
    qRegisterMetaType<SQLEngineRecords>("SQLEngineRecords");
    qRegisterMetaType<SQLEngineRecordList>("SQLEngineRecordList");
    qRegisterMetaType<SQLEngineResult>("SQLEngineResult");
    qRegisterMetaType<SQLEngineTask>("SQLEngineTask");
    setInformations(informations);
}

SQLEngine::~SQLEngine()
{
    stop();
    freeRecords(m_recordsToRelease);
    m_recordsToRelease.clear();
}

SQLEngineInformations SQLEngine::informations() const
{
    QMutexLocker locker(&m_mutex);
    return m_informations;
}

void SQLEngine::setInformations(const SQLEngineInformations &informations)
{
    QMutexLocker locker(&m_mutex);
    m_informations = informations;
    m_wakeCondition.wakeAll();
}

void SQLEngine::setOwnsConnection(bool owns)
{
    QMutexLocker locker(&m_mutex);
    m_ownsConnection = owns;
}

bool SQLEngine::waitForConnection(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (timer.elapsed() >= timeoutMs)
            return false;
        {
            QMutexLocker locker(&m_mutex);
            if (m_connected)
                return true;
        }
        QThread::msleep(ConnectPollMilliseconds);
    }
}

int SQLEngine::addTask(const SQLEngineTask &task)
{
    QMutexLocker locker(&m_mutex);
    const int id = m_nextTaskId++;
    SQLEngineTask queued = task;
    queued.id = id;
    m_tasks.insert(id, queued);
    m_wakeCondition.wakeAll();
    return id;
}

void SQLEngine::setReceiverPause(int milliseconds)
{
    QMutexLocker locker(&m_mutex);
    m_receiverPause = qMax(0, milliseconds);
}

void SQLEngine::removeTasks(const QList<int> &ids)
{
    QMutexLocker locker(&m_mutex);
    for (int id : ids)
        m_tasks.remove(id);
}

void SQLEngine::interrupt()
{
    QMutexLocker locker(&m_mutex);
    m_interruptRequested = true;
    // The handle is cleared under this lock before the connection closes.
    if (m_handle)
        sqlite3_interrupt(m_handle);
    m_wakeCondition.wakeAll();
}

void SQLEngine::chunkTaken(int taskId, qint64 nanoseconds)
{
    QMutexLocker locker(&m_mutex);
    // A late word about an ended task would wake the idle thread for nothing.
    if (taskId != m_streamingTaskId || m_chunksTaken >= m_chunksSent)
        return;
    ++m_chunksTaken;
    m_lastTakeNanoseconds = nanoseconds;
    m_wakeCondition.wakeAll();
}

void SQLEngine::releaseRecords(SQLEngineRecords *records)
{
    if (!records)
        return;
    QMutexLocker locker(&m_mutex);
    m_recordsToRelease.append(records);
}

void SQLEngine::stop()
{
    {
        QMutexLocker locker(&m_mutex);
        m_stopRequested = true;
    }
    interrupt();
    wait();
}

void SQLEngine::freeRecords(const QList<SQLEngineRecords *> &sets)
{
    for (SQLEngineRecords *set : sets) {
        // Rows come back in the views' order, which a sort shuffles: in the order of their
        // addresses, which is mostly the order they were read in, their blocks go back to the
        // heap in one pass over memory, not a cache miss each (a third of the time at 500,000).
        if (set->rows.size() >= LargeResultRows)
            std::sort(set->rows.begin(), set->rows.end());
        set->clear(true);
        delete set;
    }
}

void SQLEngine::freeReplacedRecords()
{
    freeRecords(m_replacedRecords);
    m_replacedRecords.clear();
}

bool SQLEngine::cancelRequested()
{
    QMutexLocker locker(&m_mutex);
    return m_stopRequested || m_interruptRequested;
}

void SQLEngine::run()
{
    {
        QMutexLocker locker(&m_mutex);
        m_connected = false;
        m_stopRequested = false;
        m_interruptRequested = false;
    }
    SQLEngineInformations local;
    bool localConnected = false;
    bool owns = true;
    QSqlDatabase database;

    for (;;) {
        {
            QMutexLocker locker(&m_mutex);
            if (m_stopRequested)
                break;
            m_interruptRequested = false;
            if (m_informations != local)
                local = m_informations;
            owns = m_ownsConnection;
        }

        if (!localConnected) {
            QSqlError error;
            localConnected = connectDatabase(local, owns, &database, &error);
            emit databaseConnection(SQLEngineResult(error));
            if (!localConnected) {
                QMutexLocker locker(&m_mutex);
                if (!m_stopRequested)
                    m_wakeCondition.wait(&m_mutex, ConnectRetryMilliseconds);
                continue;
            }
        }

        SQLEngineTask task;
        bool hasTask = false;
        {
            QMutexLocker locker(&m_mutex);
            if (!m_tasks.isEmpty()) {
                task = m_tasks.take(m_tasks.firstKey());
                hasTask = true;
            } else if (!m_stopRequested && !m_interruptRequested) {
                m_wakeCondition.wait(&m_mutex);
            }
        }

        if (hasTask) {
            QList<SQLEngineRecords *> toFree;
            bool stop = false;
            {
                QMutexLocker locker(&m_mutex);
                stop = m_stopRequested;
                m_interruptRequested = false;
                toFree.swap(m_recordsToRelease);
            }
            int freedRows = 0;
            for (const SQLEngineRecords *set : qAsConst(toFree))
                freedRows += set->rows.size();
            // The rows of a large result the request replaces take a tenth of a second and more
            // to free at 500,000: a streamed result takes them over as it reads its own rows.
            if (freedRows >= LargeResultRows)
                m_replacedRecords = toFree;
            else
                freeRecords(toFree);
            if (!stop)
                executeTask(task, database);
            // What is left of the old rows goes once the new result is in, and their blocks the
            // new rows did not take go back to the system.
            freeReplacedRecords();
            if (freedRows >= LargeResultRows)
                SystemUtil::releaseFreedMemory();
        }

        bool interrupted = false;
        {
            QMutexLocker locker(&m_mutex);
            interrupted = m_interruptRequested;
        }
        if (interrupted)
            waitUntilIdle();
        bool idle = false;
        {
            QMutexLocker locker(&m_mutex);
            idle = m_tasks.isEmpty();
        }
        if (idle)
            emit allTasksFinished();
    }

    QList<SQLEngineRecords *> toFree;
    {
        QMutexLocker locker(&m_mutex);
        m_handle = nullptr;
        m_connected = false;
        toFree.swap(m_recordsToRelease);
    }
    freeRecords(toFree);
    if (owns && database.isValid()) {
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(local.connectionName);
    }
    database = QSqlDatabase();
}

bool SQLEngine::connectDatabase(const SQLEngineInformations &informations, bool owns, QSqlDatabase *database,
                                QSqlError *error)
{
    *database = QSqlDatabase();
    *error = QSqlError(QStringLiteral("No connection"), QString(), QSqlError::ConnectionError);
    bool open = false;
    if (!informations.connectionName.isEmpty() && !owns) {
        // Qt hands out a connection only to the thread that made it.
        *database = QSqlDatabase::database(informations.connectionName, false);
        open = database->isOpen();
    } else if (!informations.connectionName.isEmpty()) {
        if (QSqlDatabase::contains(informations.connectionName)) {
            *database = QSqlDatabase::database(informations.connectionName, false);
            database->close();
        } else {
            *database = QSqlDatabase::addDatabase(new CustomQSQLiteDriver, informations.connectionName);
        }
        if (database->isValid()) {
            database->setConnectOptions(informations.connectOptions);
            database->setHostName(informations.hostName);
            database->setPort(informations.port);
            database->setDatabaseName(informations.databaseName);
            database->setUserName(informations.userName);
            database->setPassword(informations.password);
            open = database->open();
            if (!open) {
                // Added anew at the next attempt, which may bring other informations.
                *error = database->lastError();
                database->close();
                *database = QSqlDatabase();
                QSqlDatabase::removeDatabase(informations.connectionName);
            }
        }
    }
    if (database->isValid())
        *error = database->lastError();
    auto *driver = open ? qobject_cast<CustomQSQLiteDriver *>(database->driver()) : nullptr;
    QMutexLocker locker(&m_mutex);
    m_connected = open;
    m_handle = driver ? driver->sqliteHandle() : nullptr;
    return open;
}

void SQLEngine::executeTask(SQLEngineTask &task, QSqlDatabase &database)
{
    if (task.flags & SQLEngineTask::Progressive)
        executeGenericProgressiveQuery(task, database);
    else
        executeGenericQuery(task, database);
}

void SQLEngine::executeGenericProgressiveQuery(SQLEngineTask &task, QSqlDatabase &database)
{
    if (task.sql.isEmpty())
        return;
    emit taskStarted(task);

    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(task.sql)) {
        qWarning("void SQLEngine::executeGenericProgressiveQuery(SQLEngineTask&, QSqlDatabase&) \"%s\"",
                 qPrintable(query.lastError().text()));
    } else {
        const bool fetch = task.flags & SQLEngineTask::FetchRecords;
        SQLEngineRecords chunk;
        int counter = 0;
        Pace pace;
        pace.rows = ChunkRows;
        bool more = query.next();
        RowLayout layout(more && fetch ? query.record() : QSqlRecord());
        layout.replaced = &m_replacedRecords;
        {
            QMutexLocker locker(&m_mutex);
            m_streamingTaskId = task.id;
            m_chunksSent = 0;
            m_chunksTaken = 0;
        }
        QElapsedTimer timer;
        timer.start();
        QElapsedTimer sinceSent;
        while (more) {
            ++counter;
            if (fetch)
                layout.append(query, &chunk);
            more = query.next();
            if (!readOn(&pace)) {
                chunk.clear(true);
                break;
            }
            if (counter >= pace.rows || timer.elapsed() > ChunkMilliseconds || !more) {
                // These rows were read while the receiver took the previous chunk in.
                if (sinceSent.isValid() && !waitForReceiver(sinceSent, &pace)) {
                    chunk.clear(true);
                    break;
                }
                task.result = SQLEngineResult(chunk);
                task.markRowsDelivered();
                {
                    QMutexLocker locker(&m_mutex);
                    ++m_chunksSent;
                }
                emit taskProgressed(task);
                sinceSent.start();
                layout.takeOverReplaced();
                task.result = SQLEngineResult();
                task.markRowsDelivered();
                chunk.clear(false);
                counter = 0;
                timer.restart();
            }
        }
        // The end, too, waits for the receiver to have taken the last chunk in.
        if (sinceSent.isValid() && !cancelRequested())
            waitForReceiver(sinceSent, &pace);
        QMutexLocker locker(&m_mutex);
        m_streamingTaskId = -1;
    }
    task.result = SQLEngineResult(query, SQLEngineRecords());
    emit taskFinished(task);
}

void SQLEngine::executeGenericQuery(SQLEngineTask &task, QSqlDatabase &database)
{
    emit taskStarted(task);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    SQLEngineRecords records;
    if (query.exec(task.sql) && (task.flags & SQLEngineTask::FetchRecords)) {
        bool first = true;
        RowLayout layout{QSqlRecord()};
        while (query.next()) {
            if (first) {
                layout = RowLayout(query.record());
                first = false;
            }
            layout.append(query, &records);
            if (cancelRequested()) {
                records.clear(true);
                break;
            }
        }
    }
    task.result = SQLEngineResult(query, records);
    task.markRowsDelivered();
    emit taskFinished(task);
}

bool SQLEngine::readOn(Pace *pace)
{
    QMutexLocker locker(&m_mutex);
    if (m_chunksTaken != pace->taken)
        followReceiver(pace, true);
    return !m_stopRequested && !m_interruptRequested;
}

bool SQLEngine::waitForReceiver(const QElapsedTimer &sinceSent, Pace *pace)
{
    QMutexLocker locker(&m_mutex);
    // A timed wait, so that interrupt() and stop() end it at once, and a receiver that never
    // tells (gone, or not listening) costs the pause and no more.
    const QDeadlineTimer deadline(qMax<qint64>(0, m_receiverPause - sinceSent.elapsed()));
    while (!m_stopRequested && !m_interruptRequested && m_chunksTaken < m_chunksSent &&
           m_wakeCondition.wait(&m_mutex, deadline)) {
    }
    if (m_chunksTaken != pace->taken)
        followReceiver(pace, false);
    return !m_stopRequested && !m_interruptRequested;
}

// Under the mutex. Chunks grow only while the receiver takes them in before the next is read.
void SQLEngine::followReceiver(Pace *pace, bool keptUp)
{
    pace->taken = m_chunksTaken;
    if (m_lastTakeNanoseconds > TakeBudgetNanoseconds)
        pace->rows = qMax(ChunkRows, pace->rows / 2);
    else if (keptUp && m_chunksSent >= SteadyChunks && m_lastTakeNanoseconds < TakeBudgetNanoseconds / 2)
        pace->rows = qMin(MaxChunkRows, pace->rows * 2);
}

void SQLEngine::waitUntilIdle()
{
    sqlite3 *handle = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        handle = m_handle;
    }
    if (!handle)
        return;
    while (activeStatementCount(handle) != 0)
        QThread::msleep(IdlePollMilliseconds);
}
