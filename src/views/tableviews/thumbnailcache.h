#ifndef THUMBNAILCACHE_H
#define THUMBNAILCACHE_H

#include <QCache>
#include <QImage>
#include <QString>

// Decoded pictures by image key, one cache per cover-flow view; an entry costs its raw pixel
// bytes and the least recently used go first. A pointer read from it stays valid only until
// the next insertion or eviction. GUI thread only.
class ThumbnailCache : public QCache<QString, QImage>
{
public:
    explicit ThumbnailCache(int maxCostKB);
    virtual ~ThumbnailCache();

    int maxCostKB() const { return maxCost() / 1024; }
    void setMaxCostKB(int kb) { setMaxCost(kb * 1024); }
    static int cost(const QImage &image);

    // Takes the image; replaces the key's entry; false, deleting the image, when it costs
    // more than the whole limit.
    bool insert(const QString &key, QImage *image);
    QSize size(const QString &key);
};

#endif // THUMBNAILCACHE_H
