#include "threadedimageloader.h"

#include "imagetraitments.h"

#include <QCoreApplication>
#include <QMutexLocker>

ThreadedImageLoader *ThreadedImageLoader::instance()
{
    static ThreadedImageLoader *loader = [] {
        auto *created = new ThreadedImageLoader(QCoreApplication::instance());
        created->start(QThread::InheritPriority);
        return created;
    }();
    return loader;
}

ThreadedImageLoader::ThreadedImageLoader(QObject *parent) : QThread(parent)
{
    qRegisterMetaType<IMRequest>("IMRequest");
    connect(this, &ThreadedImageLoader::served, this, &ThreadedImageLoader::worker_served, Qt::QueuedConnection);
}

ThreadedImageLoader::~ThreadedImageLoader()
{
    {
        QMutexLocker locker(&m_mutex);
        m_queue.clear();
        m_stopping = true;
        m_condition.wakeAll();
    }
    wait();
}

int ThreadedImageLoader::addRequest(const IMRequest &request)
{
    IMRequest forWorker = request;
    forWorker.indexes.clear();
    QList<IMRequest> dropped;
    int id;
    {
        QMutexLocker locker(&m_mutex);
        if (m_stopping)
            return -1;
        id = m_queue.add(forWorker, &dropped);
        m_condition.wakeAll();
    }
    if (!m_indexes.contains(id))
        m_indexes.insert(id, request.indexes);
    // Outside the lock: a receiver may well ask again at once.
    restoreIndexes(dropped, true);
    for (const IMRequest &canceled : qAsConst(dropped))
        emit requestCanceled(canceled);
    return id;
}

void ThreadedImageLoader::clearRequests()
{
    QList<IMRequest> dropped;
    {
        QMutexLocker locker(&m_mutex);
        dropped = m_queue.clear();
    }
    restoreIndexes(dropped, true);
    for (const IMRequest &canceled : qAsConst(dropped))
        emit requestCanceled(canceled);
}

int ThreadedImageLoader::maxRequests() const
{
    QMutexLocker locker(&m_mutex);
    return m_queue.maxRequests();
}

void ThreadedImageLoader::setMaxRequests(int count)
{
    QMutexLocker locker(&m_mutex);
    m_queue.setMaxRequests(count);
}

void ThreadedImageLoader::restoreIndexes(QList<IMRequest> &requests, bool forget)
{
    for (IMRequest &request : requests)
        request.indexes = forget ? m_indexes.take(request.id) : m_indexes.value(request.id);
}

void ThreadedImageLoader::run()
{
    for (;;) {
        IMRequest local;
        {
            QMutexLocker locker(&m_mutex);
            // The test and the wait share the lock, so no request added between them is missed.
            while (!m_stopping && m_queue.isEmpty())
                m_condition.wait(&m_mutex);
            if (m_stopping)
                return;
            local = m_queue.takeNext();
        }
        if (local.image.isNull())
            ImageTraitments::loadRequestImage(local);
        {
            QMutexLocker locker(&m_mutex);
            m_queue.finishCurrent();
        }
        emit served(local, QPrivateSignal());
    }
}

void ThreadedImageLoader::worker_served(const IMRequest &request)
{
    QList<IMRequest> answer{request};
    restoreIndexes(answer, true);
    emit requestFinished(answer.first());
}
