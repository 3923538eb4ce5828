#ifndef IMAGETRAITMENTS_H
#define IMAGETRAITMENTS_H

#include "systemutil.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class DBFactory;
class QPainter;
struct IMRequest;
struct ThumbnailOptions;

// The picture work of the image loader: reading covers scaled at read time, baking the cover
// flow's card and composing group pictures. Uses QImage and QPainter on images only, so it
// runs in the loader's worker as well as in the GUI thread.
//
// A picture file is read only when it is a regular file inside the collection folder once its
// links are resolved, or a ":/" resource, and when its header gives dimensions within bounds.
// Anything else, and a file that does not decode, stands for the default thumbnail.
class ImageTraitments
{
public:
    ImageTraitments() = delete;

    static QString defaultThumbnail() { return QStringLiteral(":/views/coll_thumbnail_default.png"); }
    // The largest pictures read at all: their decoding would hold hundreds of megabytes.
    static constexpr int maxPictureSide = SystemUtil::maxPictureSide;
    static constexpr qint64 maxPicturePixels = SystemUtil::maxPicturePixels;

    // The folder record pictures lie in: the open collection's data folder; empty when closed.
    static QString collectionFolder(const DBFactory *factory);
    // Whether the file may be read: a ":/" resource, or a regular file inside the folder.
    static bool isReadablePicture(const QString &fileName, const QString &folder);
    // The picture fitted into the size (aspect kept) at read time; null when it may not be
    // read or does not decode.
    static QImage scaledToRect(const QString &fileName, const QSize &size, const QString &folder = QString());
    // As scaledToRect, the default thumbnail standing for what cannot be read.
    static QImage scaledOrDefault(const QString &fileName, const QSize &size, const QString &folder);

    static void loadRequestImage(IMRequest &request);
    static void drawRotatedImage(QPainter *painter, const QImage &image, const QPoint &center, const QSize &imageSize,
                                 int angle, const ThumbnailOptions *options, double scale);
    // Up to four covers on a transparent canvas, each read at about twice its drawn size.
    static QImage groupImage(const QStringList &files, const QSize &size, const ThumbnailOptions *options,
                             const QString &folder = QString());
};

#endif // IMAGETRAITMENTS_H
