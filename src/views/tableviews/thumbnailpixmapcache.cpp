/*
 * Stores copies of pixmaps under a byte limit and hands copies back, so that no caller holds a
 * pointer into the cache.
 */
#include "thumbnailpixmapcache.h"

ThumbnailPixmapCache::ThumbnailPixmapCache(int maxCostKB) : QCache<QString, QPixmap>(maxCostKB * 1024) {}

ThumbnailPixmapCache::~ThumbnailPixmapCache() = default;

ThumbnailPixmapCache *ThumbnailPixmapCache::instance(int maxCostKB)
{
    // Lives until the program ends, after the last view that reads it.
    static ThumbnailPixmapCache *cache = new ThumbnailPixmapCache(maxCostKB);
    return cache;
}

int ThumbnailPixmapCache::cost(const QPixmap &pixmap)
{
    // A 100 x 100 pixmap of 32 bits costs 40000 bytes.
    return int(qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8);
}

bool ThumbnailPixmapCache::insert(const QString &key, const QPixmap &pixmap)
{
    remove(key);
    return QCache<QString, QPixmap>::insert(key, new QPixmap(pixmap), cost(pixmap));
}

bool ThumbnailPixmapCache::find(const QString &key, QPixmap &pixmap)
{
    const QPixmap *cached = object(key);
    if (!cached)
        return false;
    // The copy stays valid after the entry is evicted; on a miss the caller's pixmap is left
    // untouched.
    pixmap = *cached;
    return true;
}

QSize ThumbnailPixmapCache::size(const QString &key)
{
    const QPixmap *cached = object(key);
    return cached ? cached->size() : QSize(-1, -1);
}
