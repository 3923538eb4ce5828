#ifndef THUMBNAILPIXMAPCACHE_H
#define THUMBNAILPIXMAPCACHE_H

#include <QCache>
#include <QPixmap>
#include <QString>

// The process-wide cache of thumbnail pixmaps by image key, shared by every thumbnail view;
// an entry costs its raw pixel bytes and the least recently used go first. GUI thread only.
class ThumbnailPixmapCache : public QCache<QString, QPixmap>
{
public:
    explicit ThumbnailPixmapCache(int maxCostKB);
    virtual ~ThumbnailPixmapCache();

    // Created by the first call with its limit; later limits are ignored.
    static ThumbnailPixmapCache *instance(int maxCostKB);

    int maxCostKB() const { return maxCost() / 1024; }
    void setMaxCostKB(int kb) { setMaxCost(kb * 1024); }
    static int cost(const QPixmap &pixmap);

    // Replaces the key's entry; false, storing nothing, for a pixmap costlier than the limit.
    bool insert(const QString &key, const QPixmap &pixmap);
    bool find(const QString &key, QPixmap &pixmap);
    QSize size(const QString &key);
};

#endif // THUMBNAILPIXMAPCACHE_H
