#ifndef FLYERIMAGELOADER_H
#define FLYERIMAGELOADER_H

#include "imrequest.h"
#include "persistentmodelindexlist.h"
#include "viewimagekey.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QStringList>

// What the thumbnail grid needs of the process-wide picture loader thread: queue a request
// (newest served first, an equal waiting request shares its id), empty the whole queue, and
// the replies and cancellations, which carry the id. Without a loader set, the grids share
// one that hands their requests to the views' ThreadedImageLoader.
class FlyerImageLoader : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static FlyerImageLoader *instance();
    // Null gives the grids the threaded loader again.
    static void setInstance(FlyerImageLoader *loader);

    virtual int addRequest(const QString &key, const QPersistentModelIndexList &indexes, const QStringList &paths,
                           const QRect &target, const ViewImageKey &context) = 0;
    // The whole request, with the collection folder and the loan band settled by the grid.
    virtual int addImageRequest(const IMRequest &request)
    {
        return addRequest(request.cacheKey, request.indexes, request.fileNames, request.rect, request.viewKey);
    }
    virtual void clearRequests() = 0;

signals:
    void requestFinished(int id, const QString &key, const QImage &image);
    // Dropped before it was served (the queue was emptied): the grid asks again.
    void requestCanceled(int id);
};

#endif // FLYERIMAGELOADER_H
