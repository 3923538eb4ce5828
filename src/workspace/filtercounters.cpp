/*
 * Keeps the counts of the panel's filters current by combining stored numbers with counts made by
 * a background worker. A call of update chooses the affected filters, announces the usable stored
 * counts at once and puts the rest in m_pending, which requestPending sends to the worker. Each
 * result returns through worker_counted, which stores it and then announces it. The pending map
 * ties these steps together: a result whose gui id is no longer in it is ignored, and countsDone
 * is emitted when it runs empty.
 */
#include "filtercounters.h"

#include "dbfactory.h"
#include "dbfilterdata.h"
#include "dbtablefactory.h"
#include "filtercountworker.h"
#include "gui_actionfilter.h"
#include "gui_collection.h"

#include <QSqlError>
#include <QSqlQuery>

FilterCounters::FilterCounters(QObject *parent) : QObject(parent) {}

FilterCounters::~FilterCounters()
{
    close();
}

void FilterCounters::close()
{
    // Pending entries go first, so a result that still arrives finds no entry and is dropped.
    m_pending.clear();
    if (m_worker)
        m_worker->close();
    m_worker.reset();
    m_workerPath.clear();
    m_factory = nullptr;
}

void FilterCounters::update(GUI_collection *layout, DBFactory *factory, const QStringList &tables, bool useStored,
                            bool strict, const QList<GUI_actionFilter *> *restriction)
{
    if (!layout || !factory || !factory->isOpen())
        return;
    // A count's own connection would open the path the collection left, and find nothing there:
    // the counters keep what they show.
    if (!factory->isInPlace()) {
        emit countsDone();
        return;
    }
    // Another factory, or the same one now open on another path, makes the pending counts and the
    // worker's connection stale. The worker is tested too because its path stays behind after it
    // has been retired.
    if (factory != m_factory || (m_worker && factory->databasePath() != m_workerPath))
        close();
    m_factory = factory;
    const DBTableFactory *tableFactory = factory->tableFactory();

    const QMap<QString, qint64> stored = factory->loadFilterCounters();
    QMap<QString, bool> seen;
    // Each stored statement starts as unmet; those still false after the loop over the layout lose
    // their row.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        seen.insert(it.key(), false);
    const QStringList changed = tables.isEmpty() ? tableFactory->tableNames() : tables;

    QList<GUI_actionFilter *> matched;
    for (GUI_actionItem *item : layout->findActionItems()) {
        auto *element = qobject_cast<GUI_actionFilter *>(item);
        if (!element || !element->has_counter)
            continue;
        if (restriction && !restriction->contains(element))
            continue;
        // Marked before the test for affected tables, so a filter that this change does not touch
        // still keeps its row.
        seen.insert(element->filter.selectSql(tableFactory), true);
        bool affected = false;
        for (const QString &table : changed) {
            affected = strict ? element->filter.dependsOn(tableFactory, table)
                              : element->filter.usesTable(table, tableFactory);
            if (affected)
                break;
        }
        // A filter that is not initialized is left out of the counting, though its statement was
        // marked as met above.
        if (affected && element->filter.isInitialized())
            matched.append(element);
    }

    bool requested = false;
    for (GUI_actionFilter *element : qAsConst(matched)) {
        const QString key = element->filter.selectSql(tableFactory);
        // A missing row and a stored -1 look the same here, so a count that failed earlier is
        // tried again. A stored 0 is a real count and is shown.
        const qint64 count = useStored ? stored.value(key, -1) : -1;
        if (count != -1) {
            // An older pass may still be counting this element; without the entry its late result
            // cannot overwrite the number shown now.
            m_pending.remove(element->guiId());
            emit counterChanged(element->guiId(), count);
            continue;
        }
        m_pending.insert(element->guiId(), Pending{key, element->filter.countSql(tableFactory)});
        requested = true;
    }

    QStringList unseen;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (!it.value())
            unseen.append(it.key());
    deleteRows(unseen);

    // When nothing new was requested but an earlier pass still has counts due, countsDone is left
    // to worker_counted.
    if (requested)
        requestPending();
    else if (m_pending.isEmpty())
        emit countsDone();
}

void FilterCounters::requestPending()
{
    // A worker is bound to one database path for life, so a changed path needs a new one.
    // Resetting the old one joins its thread before the new thread starts.
    if (!m_worker || m_workerPath != m_factory->databasePath()) {
        m_worker.reset();
        m_workerPath = m_factory->databasePath();
        m_worker = std::make_unique<FilterCountWorker>(m_workerPath);
        connect(m_worker.get(), &FilterCountWorker::counted, this, &FilterCounters::worker_counted);
    }
    // A request supersedes the one still running: everything not yet delivered goes again.
    QList<FilterCountWorker::Count> counts;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        counts.append({it.key(), it.value().countSql});
    m_worker->request(counts);
}

void FilterCounters::worker_counted(const QString &guiId, qint64 count)
{
    // A count of a collection closed meanwhile belongs to no table of the open one.
    if (!m_pending.contains(guiId) || !m_factory || m_factory->databasePath() != m_workerPath)
        return;
    // Taken out before the signals below, so a slot that starts a new pass can enter the same gui
    // id again without losing it.
    const Pending pending = m_pending.take(guiId);
    store(pending.key, count);
    emit counterChanged(guiId, count);
    if (!m_pending.isEmpty())
        return;
    // The worker's thread and connection live only while counts are due, so that none
    // outlasts its collection; it goes once its signal has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked again because a pass started since then may have filled the map and be using
            // this worker. Deleting it directly in this slot would destroy the object while it is
            // still emitting, and it touches its own members after the signal.
            if (m_pending.isEmpty() && m_worker) {
                m_worker->close();
                m_worker.reset();
            }
        },
        Qt::QueuedConnection);
    emit countsDone();
}

// Runs on the owner's thread through the factory's connection. A failure is logged and leaves the
// announced number unaffected. A count of -1 is stored like any other.
void FilterCounters::store(const QString &key, qint64 count)
{
    if (!m_factory || !m_factory->isOpen())
        return;
    QString error;
    if (!m_factory->beginTransaction(&error)) {
        qWarning("Filter counter not stored: %s", qPrintable(error));
        return;
    }
    const QString table = DBFactory::filterCounterTableName();
    QSqlQuery update(m_factory->database());
    update.prepare(QLatin1String("UPDATE ") + table + QLatin1String(" SET counter = ? WHERE sql = ?"));
    update.addBindValue(count);
    update.addBindValue(key);
    // The update decides whether a row exists: with two elements sharing one statement, the first
    // result inserts the row and the second finds it and changes one row.
    bool done = update.exec();
    // One row per statement, also for two elements with the same filter.
    if (done && update.numRowsAffected() == 0) {
        QSqlQuery insert(m_factory->database());
        insert.prepare(QLatin1String("INSERT INTO ") + table + QLatin1String(" (sql,counter) VALUES (?,?)"));
        insert.addBindValue(key);
        insert.addBindValue(count);
        done = insert.exec();
        if (!done)
            error = insert.lastError().text();
    } else if (!done) {
        error = update.lastError().text();
    }
    if (!done) {
        qWarning("Filter counter not stored: %s", qPrintable(error));
        m_factory->rollbackTransaction();
        return;
    }
    if (!m_factory->commitTransaction(&error))
        qWarning("Filter counter not stored: %s", qPrintable(error));
}

// Deletes the rows in one transaction, so a failing statement rolls back the earlier deletions
// too. It needs m_factory to be set, which update does before calling it.
void FilterCounters::deleteRows(const QStringList &keys)
{
    if (keys.isEmpty())
        return;
    QString error;
    if (!m_factory->beginTransaction(&error)) {
        qWarning("Filter counters not deleted: %s", qPrintable(error));
        return;
    }
    QSqlQuery query(m_factory->database());
    query.prepare(QLatin1String("DELETE FROM ") + DBFactory::filterCounterTableName() +
                  QLatin1String(" WHERE sql = ?"));
    for (const QString &key : keys) {
        query.bindValue(0, key);
        if (!query.exec()) {
            qWarning("Filter counters not deleted: %s", qPrintable(query.lastError().text()));
            m_factory->rollbackTransaction();
            return;
        }
    }
    if (!m_factory->commitTransaction(&error))
        qWarning("Filter counters not deleted: %s", qPrintable(error));
}
