#ifndef THREADEDIMAGELOADER_H
#define THREADEDIMAGELOADER_H

#include "imagerequestqueue.h"
#include "imrequest.h"

#include <QHash>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

// The one worker thread that reads, scales and composes the views' pictures, newest request
// first. Callers keep the number addRequest returns and match the answer by it; several
// callers may share one number. Answers and cancellations reach the GUI thread queued and
// carry the request back with its record indexes (which never enter the worker).
class ThreadedImageLoader : public QThread
{
    Q_OBJECT

public:
    // The process-wide loader, created and started on first use.
    static ThreadedImageLoader *instance();

    // A loader of its own; start() sets its worker going.
    explicit ThreadedImageLoader(QObject *parent = nullptr);
    ~ThreadedImageLoader() override;

    // -1 once the loader is being destroyed.
    int addRequest(const IMRequest &request);
    // Drops the waiting requests of every view, each reported with requestCanceled, so that
    // their views ask again; the request in work still finishes.
    void clearRequests();

    int maxRequests() const;
    void setMaxRequests(int count);

signals:
    void requestFinished(const IMRequest &request);
    void requestCanceled(const IMRequest &request);
    void served(const IMRequest &request, QPrivateSignal);

protected:
    void run() override;

private slots:
    void worker_served(const IMRequest &request);

private:
    // Gives the records back to requests that leave the queue (GUI thread).
    void restoreIndexes(QList<IMRequest> &requests, bool forget);

    ImageRequestQueue m_queue;
    mutable QMutex m_mutex;
    bool m_stopping = false;
    QWaitCondition m_condition;
    // The records of the requests by number; read and written in the GUI thread only.
    QHash<int, QPersistentModelIndexList> m_indexes;
};

#endif // THREADEDIMAGELOADER_H
