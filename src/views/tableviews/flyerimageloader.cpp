/*
 * Gives the grids their picture loader: the one installed with setInstance(), or an adapter made
 * on first use. The adapter passes requests to the one ThreadedImageLoader and emits its replies
 * again with the request's id, which is how a grid finds its waiting tiles.
 */
#include "flyerimageloader.h"

#include "threadedimageloader.h"

#include <QCoreApplication>
#include <QPointer>

namespace
{

// The grids' face of the views' one loader thread.
class ThreadedFlyerImageLoader : public FlyerImageLoader
{
public:
    explicit ThreadedFlyerImageLoader(QObject *parent) : FlyerImageLoader(parent)
    {
        ThreadedImageLoader *loader = ThreadedImageLoader::instance();
        connect(loader, &ThreadedImageLoader::requestFinished, this, [this](const IMRequest &request) {
            emit requestFinished(request.id, request.cacheKey, request.image);
        });
        connect(loader, &ThreadedImageLoader::requestCanceled, this,
                [this](const IMRequest &request) { emit requestCanceled(request.id); });
    }

    int addRequest(const QString &key, const QPersistentModelIndexList &indexes, const QStringList &paths,
                   const QRect &target, const ViewImageKey &context) override
    {
        IMRequest request;
        request.cacheKey = key;
        request.indexes = indexes;
        request.fileNames = paths;
        // Only the target's size counts; the picture is drawn from the origin.
        request.rect = QRect(QPoint(0, 0), target.size());
        request.viewKey = context;
        return addImageRequest(request);
    }
    int addImageRequest(const IMRequest &request) override
    {
        return ThreadedImageLoader::instance()->addRequest(request);
    }
    void clearRequests() override { ThreadedImageLoader::instance()->clearRequests(); }
};

// Guarded pointers: once an installed loader is destroyed, instance() falls back to the threaded
// one.
QPointer<FlyerImageLoader> s_loader;
QPointer<FlyerImageLoader> s_threaded;

} // namespace

FlyerImageLoader *FlyerImageLoader::instance()
{
    if (s_loader)
        return s_loader.data();
    // Without an application object there is no owner for the adapter, and the result is null.
    if (!s_threaded && QCoreApplication::instance())
        s_threaded = new ThreadedFlyerImageLoader(QCoreApplication::instance());
    return s_threaded.data();
}

void FlyerImageLoader::setInstance(FlyerImageLoader *loader)
{
    s_loader = loader;
}
