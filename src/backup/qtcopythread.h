#ifndef QTCOPYTHREAD_H
#define QTCOPYTHREAD_H

#include "qtfilecopier.h"

#include <QAtomicInt>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QWaitCondition>

// The worker of one copier: its own table of requests, carried out one at a time in
// ascending id order through a fresh task chain per attempt. A failed attempt that may ask
// stops the worker until the copier passes an answer. Everything the copier's thread and the
// worker share is guarded by one mutex; reports reach the copier as queued signals.
//
// A folder that ends with an error takes its remaining entries out of the table: they are
// neither carried out nor reported. New work clears a cancel-all made before it, and the
// copier's end cancels whatever is left, so the worker ends after the block in progress.
class QtCopyThread : public QThread
{
    Q_OBJECT
public:
    explicit QtCopyThread(QtFileCopier *copier);
    ~QtCopyThread() override;

    void setAutoReset(bool autoReset);

    // What the task chain asks of its worker. Each takes the lock itself.
    // Whether the request is to end as canceled now: a cancel-all or its own mark.
    bool isCanceled(int id);
    bool isCopied(int id);
    void setCopied(int id, bool copied);
    // The progress timer asked for a count since the last report (read without the lock).
    bool progressRequested() const { return m_progressRequested.loadRelaxed() != 0; }
    // Reports the count and clears the request for one.
    void reportProgress(int id, qint64 bytes);
    // Carries out one request completely: started, attempts and answers, finished.
    void handleRequest(int id);
    // Reports a request and its tree as done without copying (a folder moved by a rename).
    void reportCompleted(int id);
    // Removes every descendant of the id from the table; the id itself stays.
    void dropChildren(int id);

public slots:
    void restart();
    void copy(int id, const CopyRequest &request);
    void copy(const QMap<int, CopyRequest> &requests);
    void cancel();
    void cancel(int id);
    void skip();
    void skipAll();
    void retry();
    void overwrite();
    void overwriteAll();
    void resetOverwrite();
    void resetSkip();
    void progress();
    void copierDestroyed();

signals:
    void error(int id, QtFileCopier::Error error, bool stopped);
    void started(int id);
    void dataTransferProgress(int id, qint64 progress);
    void finished(int id, bool error);
    void canceled();

protected:
    void run() override;

private:
    struct ThreadRequest {
        CopyRequest request;
        bool canceled = false;
        bool overwrite = false;
        bool copied = false;
    };

    // The caller holds the lock.
    void markCanceledLocked(int id);
    void markOverwriteLocked(int id);
    void dropChildrenLocked(int id);
    void answerLocked();

    QtFileCopier *m_copier = nullptr;
    QMap<int, ThreadRequest> m_requests;
    QMutex m_mutex;
    QWaitCondition m_newWorkCondition;
    QWaitCondition m_answerCondition;
    bool m_waitingForAnswer = false;
    bool m_stopRequested = false;
    bool m_skipAllPending = false;
    QSet<int> m_skippedErrors;
    bool m_overwriteAllRequested = false;
    QAtomicInt m_cancelRequested = 0;
    int m_currentId = -1;
    QAtomicInt m_progressRequested = 0;
    bool m_autoReset = true;
};

#endif // QTCOPYTHREAD_H
