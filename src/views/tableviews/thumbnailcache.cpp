/*
 * Keeps decoded images under a byte limit, pricing each by its pixel data so that eviction follows
 * memory use.
 */
#include "thumbnailcache.h"

ThumbnailCache::ThumbnailCache(int maxCostKB) : QCache<QString, QImage>(maxCostKB * 1024) {}

ThumbnailCache::~ThumbnailCache() = default;

int ThumbnailCache::cost(const QImage &image)
{
    return int(qint64(image.width()) * image.height() * image.depth() / 8);
}

bool ThumbnailCache::insert(const QString &key, QImage *image)
{
    remove(key);
    return QCache<QString, QImage>::insert(key, image, cost(*image));
}

QSize ThumbnailCache::size(const QString &key)
{
    // object() also marks the entry as recently used, so asking for a size delays its eviction.
    const QImage *cached = object(key);
    return cached ? cached->size() : QSize(-1, -1);
}
