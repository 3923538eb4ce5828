#ifndef THUMBNAILSCENEINTERFACE_H
#define THUMBNAILSCENEINTERFACE_H

#include <QRect>
#include <QSize>
#include <QString>

class AbstractFlyerItem;
class ItemsRenderer;
class QPixmap;
class ThumbnailViewInterface;

// The thumbnail scene as its tiles see it. Implemented by GraphicsScene.
class ThumbnailSceneInterface
{
public:
    virtual ~ThumbnailSceneInterface() = default;

    virtual QSize itemSize() const = 0;
    virtual int spacing() const = 0;
    virtual int itemMargin() const = 0;
    virtual int margin() const = 0;
    virtual QRect thumbnailRect() const = 0;
    virtual int sizeStretch() const = 0;
    virtual ThumbnailViewInterface *graphicsView() const = 0;
    virtual ItemsRenderer *itemsRenderer() const = 0;
    virtual void setCurrentItem(AbstractFlyerItem *item) = 0;
    virtual void setHoverItem(AbstractFlyerItem *item) = 0;
    virtual void forgetItem(AbstractFlyerItem *item) = 0;
    // A click on the tile's eye: the scene reports it as a double click (itemDoubleClicked).
    virtual void eyeClicked(AbstractFlyerItem *item) = 0;

    // The process-wide pixmap cache of the thumbnail grids (20480 KiB, least recently used
    // first). Defined with GraphicsScene.
    static bool hasCachedPixmap(const QString &key);
    static bool findCachedPixmap(const QString &key, QPixmap &pixmap);
    static void insertCachedPixmap(const QString &key, const QPixmap &pixmap);
    static void removeCachedPixmap(const QString &key);
    static void clearCachedPixmaps();
};

#endif // THUMBNAILSCENEINTERFACE_H
