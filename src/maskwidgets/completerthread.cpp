/*
 * Runs the look-ups of a completion in a worker thread. startQuery numbers a request and wakes
 * run, which takes the newest one, queries source by source and publishes the entries under the
 * mutex before it signals. A look-up is overtaken once m_latest differs from m_running. The
 * parameters are read once as the thread begins, so setParameters must come before the first
 * startQuery.
 */
#include "completerthread.h"

#include "customqsqlitedriver.h"
#include "dbsqlutil.h"
#include "dbthreadconnection.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

namespace
{

// The progress handler runs this often (virtual machine steps) while a statement runs.
constexpr int progressSteps = 200;

} // namespace

CompleterThread::CompleterThread(QObject *parent) : QThread(parent) {}

CompleterThread::~CompleterThread()
{
    {
        // Under the lock the worker cannot miss the wake-up between testing the flags and going to
        // sleep. m_stop ends a running statement, m_stopping the loop.
        QMutexLocker locker(&m_mutex);
        m_stopping = true;
        m_stop.storeRelease(1);
        m_wake.wakeAll();
    }
    wait();
}

void CompleterThread::setParameters(const QString &databasePath, int limit, int prefixThreshold, bool multiValued)
{
    QMutexLocker locker(&m_mutex);
    m_databasePath = databasePath;
    m_limit = limit;
    m_prefixThreshold = prefixThreshold;
    m_multiValued = multiValued;
}

quint64 CompleterThread::startQuery(const QString &text, const QList<Source> &sources)
{
    quint64 number = 0;
    {
        QMutexLocker locker(&m_mutex);
        number = m_latest.loadAcquire() + 1;
        m_latest.storeRelease(number);
        m_request = {text, sources, number};
        m_pending = true;
        m_wake.wakeAll();
    }
    // The request is already posted, so a thread that starts only now finds it without needing the
    // wake-up.
    if (!isRunning())
        start();
    return number;
}

void CompleterThread::cancel()
{
    QMutexLocker locker(&m_mutex);
    // Cancelling uses up a number that no request carries: with 4 running, m_latest becomes 5, so
    // 4 is overtaken, and the next look-up is 6.
    m_latest.storeRelease(m_latest.loadAcquire() + 1);
    m_pending = false;
}

QStringList CompleterThread::results() const
{
    QMutexLocker locker(&m_mutex);
    return m_results;
}

quint64 CompleterThread::resultsNumber() const
{
    QMutexLocker locker(&m_mutex);
    return m_resultsNumber;
}

bool CompleterThread::overtaken() const
{
    return m_stop.loadAcquire() != 0 || m_latest.loadAcquire() != m_running.loadAcquire();
}

int CompleterThread::progress(void *self)
{
    // A non-zero answer makes SQLite interrupt the statement.
    return static_cast<CompleterThread *>(self)->overtaken() ? 1 : 0;
}

void CompleterThread::run()
{
    QString path;
    int limit = 10, threshold = 2;
    bool multiValued = false;
    {
        QMutexLocker locker(&m_mutex);
        path = m_databasePath;
        limit = m_limit;
        threshold = m_prefixThreshold;
        multiValued = m_multiValued;
    }
    // Built here and not in the constructor, because Qt lets a database connection be used only in
    // the thread that created it.
    DBThreadConnection connection(path);
    QSqlDatabase db = connection.database();
    sqlite3 *handle = nullptr;
    if (connection.isOpen()) {
        if (auto *driver = qobject_cast<CustomQSQLiteDriver *>(db.driver()))
            handle = driver->sqliteHandle();
    }
    // Without a handle a running statement is not cut short; a stop then takes effect before the
    // next source.
    if (handle)
        sqlite3_progress_handler(handle, progressSteps, &CompleterThread::progress, this);
    for (;;) {
        Request request;
        {
            QMutexLocker locker(&m_mutex);
            while (!m_stopping && !m_pending)
                m_wake.wait(&m_mutex);
            if (m_stopping)
                break;
            request = m_request;
            m_pending = false;
            // Set before the query starts, since the progress handler compares it with m_latest.
            m_running.storeRelease(request.number);
        }
        QStringList found;
        if (connection.isOpen())
            found = queryCompletions(db, request.text, request.sources, limit, threshold, multiValued,
                                     [this] { return overtaken(); });
        // An interrupted look-up may have gathered part of its entries; they are dropped here.
        if (overtaken())
            continue;
        {
            QMutexLocker locker(&m_mutex);
            m_results = found;
            m_resultsNumber = request.number;
        }
        // Emitted without the lock: a directly connected slot that calls results() would otherwise
        // block on the mutex.
        emit completionsFinished(request.number);
    }
    if (handle)
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
}

QString CompleterThread::likePattern(const QString &text, bool prefixOnly)
{
    QString escaped = text;
    // The backslash goes first, or those added for "%" and "_" would be doubled. "5%_a" becomes
    // "5\%\_a".
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return prefixOnly ? escaped + QLatin1Char('%') : QLatin1Char('%') + escaped + QLatin1Char('%');
}

QStringList CompleterThread::queryCompletions(QSqlDatabase db, const QString &text, const QList<Source> &sources,
                                              int limit, int prefixThreshold, bool multiValued,
                                              const std::function<bool()> &stop)
{
    QStringList results;
    if (text.isEmpty())
        return results;
    // With a threshold of 2, "a" gives "a%" and "ab" gives "%ab%".
    const QString pattern = likePattern(text, text.size() < prefixThreshold);
    for (const Source &source : sources) {
        if (stop && stop())
            break;
        // Names come from the collection's file: a quote or a dot in one stays part of it.
        const QString table = DBSqlUtil::quoteIdentifier(source.first, db.driver());
        const QString column = DBSqlUtil::quoteIdentifier(source.second, db.driver());
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // LIMIT counts rows, so a multi-valued column can yield more entries than the limit.
        query.prepare(QLatin1String("SELECT DISTINCT ") + column + QLatin1String(" FROM ") + table +
                      QLatin1String(" WHERE ") + column + QLatin1String(" LIKE ? ESCAPE '\\' LIMIT ") +
                      QString::number(limit));
        query.addBindValue(pattern);
        if (!query.exec())
            continue;
        while (query.next()) {
            const QString value = query.value(0).toString().trimmed();
            if (!multiValued) {
                results.append(value);
                continue;
            }
            for (const QString &part : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QString entry = part.trimmed();
                // The row matched as a whole: "red; green" found by "gre" yields only "green".
                if (entry.contains(text, Qt::CaseInsensitive))
                    results.append(entry);
            }
        }
        // DISTINCT covers one source's raw values; trimming, splitting and further sources can
        // repeat an entry.
        results.removeDuplicates();
    }
    return results;
}
