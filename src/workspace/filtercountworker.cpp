/*
 * Runs count statements on a private thread and hands each result back to the owner's thread. The
 * owner places a list under the mutex and wakes run, which takes the whole list and works through
 * it. Generation numbers tie requests to results: the thread compares with m_requested between
 * statements, and the owner compares with m_generation when a queued result arrives.
 */
#include "filtercountworker.h"

#include "customqsqlitedriver.h"
#include "dbthreadconnection.h"

#include <QMutexLocker>
#include <QSqlQuery>
#include <QThread>

FilterCountWorker::FilterCountWorker(const QString &databasePath, QObject *parent)
    : QObject(parent), m_databasePath(databasePath)
{
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(QStringLiteral("FilterCountWorker"));
    m_thread->start(QThread::LowPriority);
}

FilterCountWorker::~FilterCountWorker()
{
    close();
}

void FilterCountWorker::request(const QList<Count> &counts)
{
    if (m_closed)
        return;
    ++m_generation;
    if (counts.isEmpty()) {
        // An empty request has no last result to wait for, so the pass is marked as delivered here
        // and isBusy turns false.
        m_delivering = m_generation;
        QMutexLocker locker(&m_mutex);
        m_requested = m_generation;
        m_pending.clear();
        return;
    }
    QMutexLocker locker(&m_mutex);
    m_requested = m_generation;
    m_pending = counts;
    m_wake.wakeAll();
}

void FilterCountWorker::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // Results already queued carry an older number and are dropped on arrival.
    ++m_generation;
    m_delivering = m_generation;
    {
        QMutexLocker locker(&m_mutex);
        m_stopping = true;
        m_pending.clear();
        // The mutex keeps the driver alive during this call, since run clears m_driver under the
        // same mutex before its connection goes away.
        if (m_driver)
            m_driver->interrupt(false);
        m_wake.wakeAll();
    }
    // Waits with the mutex released, because the thread needs it to see m_stopping and to leave
    // run.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

bool FilterCountWorker::superseded(quint64 generation)
{
    QMutexLocker locker(&m_mutex);
    return m_stopping || generation != m_requested;
}

void FilterCountWorker::run()
{
    // Created inside run so that the connection belongs to this thread, as Qt's SQL classes
    // require.
    DBThreadConnection connection(m_databasePath);
    {
        QMutexLocker locker(&m_mutex);
        m_driver = qobject_cast<CustomQSQLiteDriver *>(connection.database().driver());
    }
    for (;;) {
        QList<Count> counts;
        quint64 generation = 0;
        {
            QMutexLocker locker(&m_mutex);
            // The condition is tested under the mutex before waiting, so a request made before the
            // thread got here is not missed.
            while (!m_stopping && m_pending.isEmpty())
                m_wake.wait(&m_mutex);
            if (m_stopping)
                break;
            // List and number are taken under one lock, so they belong to the same request.
            counts.swap(m_pending);
            generation = m_requested;
        }
        for (int i = 0; i < counts.size(); ++i) {
            // Leaves only this pass; the outer loop then picks up the newer list or stops. A
            // statement already running is finished first unless close interrupts it.
            if (superseded(generation))
                break;
            qint64 count = -1;
            if (connection.isOpen()) {
                QSqlQuery query(connection.database());
                query.setForwardOnly(true);
                if (query.exec(counts.at(i).sql) && query.next())
                    count = query.value(0).toLongLong();
            }
            const QString guiId = counts.at(i).guiId;
            const bool last = i == counts.size() - 1;
            // Checked again on arrival: a request made meanwhile drops it.
            QMetaObject::invokeMethod(
                this,
                [this, generation, guiId, count, last] {
                    // If request 4 arrives while results of pass 3 are queued, 3 no longer equals
                    // 4 and they vanish without a signal.
                    if (generation != m_generation)
                        return;
                    emit counted(guiId, count);
                    if (last) {
                        m_delivering = generation;
                        emit passFinished();
                    }
                },
                Qt::QueuedConnection);
        }
    }
    // Declared after the connection, the lock is released before the connection is destroyed, and
    // by then close can no longer reach the driver.
    QMutexLocker locker(&m_mutex);
    m_driver = nullptr;
}
