/*
 * Carries out copy requests one after another in a worker thread and reports to the copier by
 * signals. The copier's side puts requests in with copy() and then calls restart(); run() takes
 * the lowest id first and handleRequest() sees it through, stopping on an error until skip(),
 * retry(), overwrite() or one of their "all" forms answers. m_mutex guards the request map and the
 * answer state, and methods ending in Locked expect the caller to hold it. The thread sleeps when
 * the map is empty and ends only after a stop is requested.
 */
#include "qtcopythread.h"

#include "copytask.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>

// The parent is the application, not the copier, so the thread can outlive the copier and finish
// its current block.
QtCopyThread::QtCopyThread(QtFileCopier *copier) : QThread(QCoreApplication::instance()), m_copier(copier)
{
    qRegisterMetaType<QtFileCopier::Error>("QtFileCopier::Error");
    connect(this, &QtCopyThread::error, copier, &QtFileCopier::copyError);
    connect(this, &QtCopyThread::started, copier, &QtFileCopier::copyStarted);
    connect(this, &QtCopyThread::dataTransferProgress, copier, &QtFileCopier::dataTransferProgress);
    connect(this, &QtCopyThread::finished, copier, &QtFileCopier::copyFinished);
    connect(this, &QtCopyThread::canceled, copier, &QtFileCopier::copyCanceled);
    // Direct, because the stop must be set while the copier is being destroyed, without waiting
    // for an event loop.
    connect(copier, &QObject::destroyed, this, &QtCopyThread::copierDestroyed, Qt::DirectConnection);
}

QtCopyThread::~QtCopyThread()
{
    if (isRunning()) {
        // Sets the stop and wakes the worker; without it wait() could last forever on a sleeping
        // thread.
        copierDestroyed();
        wait();
    }
}

void QtCopyThread::setAutoReset(bool autoReset)
{
    QMutexLocker locker(&m_mutex);
    m_autoReset = autoReset;
}

bool QtCopyThread::isCanceled(int id)
{
    QMutexLocker locker(&m_mutex);
    if (m_cancelRequested.loadRelaxed())
        return true;
    const auto it = m_requests.constFind(id);
    return it != m_requests.cend() && it->canceled;
}

bool QtCopyThread::isCopied(int id)
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_requests.constFind(id);
    return it != m_requests.cend() && it->copied;
}

void QtCopyThread::setCopied(int id, bool copied)
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_requests.find(id);
    if (it != m_requests.end())
        it->copied = copied;
}

void QtCopyThread::reportProgress(int id, qint64 bytes)
{
    QMutexLocker locker(&m_mutex);
    // The copier lives in another thread, so its slots are queued and do not run here under the
    // mutex. Clearing the request afterwards makes one progress() call good for one report.
    emit dataTransferProgress(id, bytes);
    m_progressRequested.storeRelaxed(0);
}

void QtCopyThread::handleRequest(int id)
{
    if (m_cancelRequested.loadRelaxed())
        return;
    m_mutex.lock();
    // An entry dropped with its failed or skipped folder is neither carried out nor reported.
    if (!m_requests.contains(id)) {
        m_mutex.unlock();
        return;
    }
    // Put back at the end, so that a request handled inside another leaves the outer one current
    // again.
    const int savedId = m_currentId;
    m_currentId = id;
    m_mutex.unlock();
    emit started(id);

    QtFileCopier::Error code = QtFileCopier::NoError;
    bool folder = false;
    for (bool done = false; !done;) {
        m_mutex.lock();
        // Read afresh in each round, because an answer works by changing the canceled and
        // overwrite marks that the next chain is built with.
        const ThreadRequest entry = m_requests.value(id);
        const bool overwriteAll = m_overwriteAllRequested;
        m_mutex.unlock();
        folder = entry.request.folder;

        CopyTask *chain =
            CopyTask::createChain(entry.request, this, id, entry.canceled, entry.overwrite || overwriteAll);
        done = chain->run();
        code = chain->error();
        delete chain;

        if (!done && !entry.request.flags.testFlag(QtFileCopier::Unattended)) {
            QMutexLocker locker(&m_mutex);
            // An error the user chose to skip for all ends the request without a question and is
            // reported as not stopped.
            if (m_stopRequested || m_skippedErrors.contains(code)) {
                done = true;
                if (!m_stopRequested)
                    emit error(id, code, false);
            } else {
                // The mutex is held from the signal until wait() releases it, so an answer cannot
                // slip in before m_waitingForAnswer is set and be ignored.
                emit error(id, code, true);
                m_waitingForAnswer = true;
                while (m_waitingForAnswer && !m_stopRequested)
                    m_answerCondition.wait(&m_mutex);
                // skipAll() does not know which error is being asked about, so the code is added
                // here, where it is known.
                if (m_skipAllPending) {
                    m_skipAllPending = false;
                    m_skippedErrors.insert(code);
                }
                m_waitingForAnswer = false;
            }
        } else {
            // An unattended request gets here even when its chain failed: it ends with the error
            // reported and no question.
            done = true;
            if (code != QtFileCopier::NoError) {
                QMutexLocker locker(&m_mutex);
                if (!m_stopRequested)
                    emit error(id, code, false);
            }
        }
    }

    QMutexLocker locker(&m_mutex);
    // What a failed folder did not reach goes with it: the copier forgets it too.
    if (folder && code != QtFileCopier::NoError)
        dropChildrenLocked(id);
    emit finished(id, code != QtFileCopier::NoError);
    m_currentId = savedId;
    m_requests.remove(id);
}

// Reports a request and all below it as done without copying anything. For a folder 1 holding file
// 2 the order is started 1, started 2, progress 2, finished 2, finished 1.
void QtCopyThread::reportCompleted(int id)
{
    m_mutex.lock();
    if (!m_requests.contains(id)) {
        m_mutex.unlock();
        return;
    }
    const ThreadRequest entry = m_requests.value(id);
    const int savedId = m_currentId;
    m_currentId = id;
    // Released before the recursion and reportProgress(), which lock it themselves.
    m_mutex.unlock();
    emit started(id);
    for (int child : entry.request.childIds)
        reportCompleted(child);
    if (!entry.request.folder)
        reportProgress(id, QFileInfo(entry.request.destination).size());
    QMutexLocker locker(&m_mutex);
    emit finished(id, false);
    m_currentId = savedId;
    m_requests.remove(id);
}

void QtCopyThread::dropChildren(int id)
{
    QMutexLocker locker(&m_mutex);
    dropChildrenLocked(id);
}

void QtCopyThread::dropChildrenLocked(int id)
{
    const auto it = m_requests.constFind(id);
    if (it == m_requests.cend())
        return;
    // The list is copied because the removals below change the map the iterator points into.
    const QList<int> children = it->request.childIds;
    for (int child : children) {
        dropChildrenLocked(child);
        m_requests.remove(child);
    }
}

void QtCopyThread::markCanceledLocked(int id)
{
    const auto it = m_requests.find(id);
    if (it == m_requests.end())
        return;
    // The marks go down the whole subtree, so skipping a folder also skips its entries; ids
    // already gone from the map are passed over.
    it->canceled = true;
    const QList<int> children = it->request.childIds;
    for (int child : children)
        markCanceledLocked(child);
}

void QtCopyThread::markOverwriteLocked(int id)
{
    const auto it = m_requests.find(id);
    if (it == m_requests.end())
        return;
    it->overwrite = true;
    const QList<int> children = it->request.childIds;
    for (int child : children)
        markOverwriteLocked(child);
}

void QtCopyThread::answerLocked()
{
    m_waitingForAnswer = false;
    m_answerCondition.wakeOne();
}

void QtCopyThread::restart()
{
    if (!isRunning())
        start(QThread::InheritPriority);
    // Call it after copy(). run() looks at the map under this mutex before it sleeps, so new work
    // is seen even if the wake-up comes before the wait.
    QMutexLocker locker(&m_mutex);
    m_newWorkCondition.wakeOne();
}

void QtCopyThread::copy(int id, const CopyRequest &request)
{
    QMutexLocker locker(&m_mutex);
    ThreadRequest entry;
    entry.request = request;
    m_requests.insert(id, entry);
    // A cancel-all made before this work was handed over is not this work's.
    m_cancelRequested.storeRelaxed(0);
}

void QtCopyThread::copy(const QMap<int, CopyRequest> &requests)
{
    // One lock for the whole batch, so the worker cannot start on a folder whose entries are not
    // in the map yet.
    QMutexLocker locker(&m_mutex);
    for (auto it = requests.cbegin(); it != requests.cend(); ++it) {
        ThreadRequest entry;
        entry.request = it.value();
        m_requests.insert(it.key(), entry);
    }
    m_cancelRequested.storeRelaxed(0);
}

void QtCopyThread::cancel()
{
    QMutexLocker locker(&m_mutex);
    // Both marks are needed: copy() clears the general one for new work, and the mark on each
    // request keeps the old work canceled.
    for (auto it = m_requests.begin(); it != m_requests.end(); ++it)
        it->canceled = true;
    m_cancelRequested.storeRelaxed(1);
}

void QtCopyThread::cancel(int id)
{
    QMutexLocker locker(&m_mutex);
    markCanceledLocked(id);
}

void QtCopyThread::skip()
{
    QMutexLocker locker(&m_mutex);
    // Without a pending question m_currentId may already be another request, so a late or second
    // answer is ignored.
    if (!m_waitingForAnswer)
        return;
    markCanceledLocked(m_currentId);
    answerLocked();
}

void QtCopyThread::skipAll()
{
    QMutexLocker locker(&m_mutex);
    if (!m_waitingForAnswer)
        return;
    markCanceledLocked(m_currentId);
    m_skipAllPending = true;
    answerLocked();
}

void QtCopyThread::retry()
{
    QMutexLocker locker(&m_mutex);
    if (m_waitingForAnswer)
        answerLocked();
}

void QtCopyThread::overwrite()
{
    QMutexLocker locker(&m_mutex);
    if (!m_waitingForAnswer)
        return;
    markOverwriteLocked(m_currentId);
    answerLocked();
}

void QtCopyThread::overwriteAll()
{
    QMutexLocker locker(&m_mutex);
    if (!m_waitingForAnswer)
        return;
    // Stays set for later requests until resetOverwrite() or the automatic reset in run().
    m_overwriteAllRequested = true;
    answerLocked();
}

void QtCopyThread::resetOverwrite()
{
    QMutexLocker locker(&m_mutex);
    m_overwriteAllRequested = false;
}

void QtCopyThread::resetSkip()
{
    QMutexLocker locker(&m_mutex);
    m_skippedErrors.clear();
}

void QtCopyThread::progress()
{
    m_progressRequested.storeRelaxed(1);
}

void QtCopyThread::copierDestroyed()
{
    QMutexLocker locker(&m_mutex);
    // Nobody is left to hear about the rest: it is canceled, so the worker ends after the
    // block in progress instead of copying everything first.
    m_stopRequested = true;
    for (auto it = m_requests.begin(); it != m_requests.end(); ++it)
        it->canceled = true;
    m_cancelRequested.storeRelaxed(1);
    // The worker may be asleep in either wait, for work or for an answer, so both are woken.
    m_newWorkCondition.wakeOne();
    m_answerCondition.wakeOne();
}

void QtCopyThread::run()
{
    m_mutex.lock();
    for (;;) {
        if (!m_requests.isEmpty()) {
            if (m_cancelRequested.loadRelaxed()) {
                // A cancel-all empties the map in one go and is told by one canceled() signal, not
                // by a finished() for each request.
                m_requests.clear();
                m_cancelRequested.storeRelaxed(0);
                if (!m_stopRequested)
                    emit canceled();
                continue;
            }
            const int id = m_requests.firstKey();
            m_mutex.unlock();
            handleRequest(id);
            m_mutex.lock();
            // A request that could not start (a cancel-all came first) is the loop's to clear.
            continue;
        }
        // Tested only once the map is empty, which is why copierDestroyed() also cancels
        // everything.
        if (m_stopRequested)
            break;
        m_progressRequested.storeRelaxed(0);
        m_cancelRequested.storeRelaxed(0);
        m_newWorkCondition.wait(&m_mutex);
        // New work starts without the "all" answers given for the batch before.
        if (m_autoReset) {
            m_overwriteAllRequested = false;
            m_skippedErrors.clear();
        }
    }
    m_mutex.unlock();
    // The object is deleted by the event loop of the thread it belongs to; if run() has not quite
    // returned by then, the destructor waits for it.
    deleteLater();
}
