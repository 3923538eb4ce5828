/*
 * Decodes one list of images per thread run and emits each as soon as it is ready. Starting a pass
 * and destroying the object both raise the stop flag and then wait; run() tests the flag after
 * each path, so that wait covers at most the image being decoded.
 */
#include "threadedgalleryimageloader.h"

#include "mediagalleryalias.h"
#include "systemutil.h"

ThreadedGalleryImageLoader::ThreadedGalleryImageLoader(QObject *parent) : QThread(parent) {}

ThreadedGalleryImageLoader::~ThreadedGalleryImageLoader()
{
    requestStop();
    wait();
}

void ThreadedGalleryImageLoader::loadImages(const QStringList &paths, const QSize &size)
{
    if (size.width() < 0 || size.height() < 0)
        return;
    requestStop();
    wait();
    // The old run has ended here, so the fields can change; a flag left raised would end the new
    // pass after its first path.
    m_stop = false;
    m_size = size;
    m_paths = paths;
    start(QThread::InheritPriority);
}

void ThreadedGalleryImageLoader::requestStop()
{
    QMutexLocker locker(&m_mutex);
    m_stop = true;
}

void ThreadedGalleryImageLoader::run()
{
    for (const QString &path : qAsConst(m_paths)) {
        // Only regular files are read: a pipe or a device named by an alias would never end.
        if (MediaGalleryAlias::isRegularFile(path)) {
            QImage image;
            if (SystemUtil::loadScaledImage(path, &image, m_size, nullptr) && !image.isNull())
                emit imageLoaded(path, image);
        }
        if (m_stop)
            return;
    }
}
