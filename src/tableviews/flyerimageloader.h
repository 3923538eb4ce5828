#ifndef FLYERIMAGELOADER_H
#define FLYERIMAGELOADER_H

#include "persistentmodelindexlist.h"
#include "viewimagekey.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QStringList>

// What the thumbnail grid needs of the process-wide picture loader thread: queue a request
// (newest served first, an equal waiting request shares its id), empty the whole queue, and
// the replies, which carry the id. Until a loader is installed, no picture is requested and
// tiles show the view's default picture.
class FlyerImageLoader : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static FlyerImageLoader *instance();
    static void setInstance(FlyerImageLoader *loader);

    virtual int addRequest(const QString &key, const QPersistentModelIndexList &indexes, const QStringList &paths,
                           const QRect &target, const ViewImageKey &context) = 0;
    virtual void clearRequests() = 0;

signals:
    void requestFinished(int id, const QString &key, const QImage &image);
};

#endif // FLYERIMAGELOADER_H
