#ifndef THREADEDGALLERYIMAGELOADER_H
#define THREADEDGALLERYIMAGELOADER_H

#include <QAtomicInteger>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QStringList>
#include <QThread>

// Decodes the thumbnails of a gallery strip at their display size. There is no queue: a new
// request stops the pass under way and replaces it.
class ThreadedGalleryImageLoader : public QThread
{
    Q_OBJECT
public:
    explicit ThreadedGalleryImageLoader(QObject *parent = nullptr);
    ~ThreadedGalleryImageLoader() override;

    void loadImages(const QStringList &paths, const QSize &size);
    void requestStop();

signals:
    void imageLoaded(const QString &path, const QImage &image);

protected:
    void run() override;

private:
    // Written only while the thread is not running.
    QStringList m_paths;
    QSize m_size;
    QMutex m_mutex;
    QAtomicInteger<bool> m_stop{false};
};

#endif // THREADEDGALLERYIMAGELOADER_H
