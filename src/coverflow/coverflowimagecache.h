#ifndef COVERFLOWIMAGECACHE_H
#define COVERFLOWIMAGECACHE_H

#include <QCache>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

// The finished faces of the slides at rest, so that a frame draws them instead of making them
// again: the picture with its overlay and side shading, and its reflection. A slide has one
// face for each way it rests (turned left, facing, turned right), kept for the picture, the
// slide size and the background it was made with: asked with any other, the slide's faces
// go. Bounded in KiB of pixels, the faces drawn longest ago leaving first.
class CoverFlowImageCache
{
public:
    enum Side { Left = 0, Front = 1, Right = 2 };

    struct Face {
        QImage picture;
        QImage reflection;
    };

    explicit CoverFlowImageCache(int maxCostKiB = 0);

    // True, with the face, when the slide's face on that side was made from this picture.
    bool find(const QString &slideKey, int side, const QImage &picture, QSize slideSize, QRgb background, Face *face);
    // False when the face alone is larger than the whole cache, which then keeps nothing of it.
    bool insert(const QString &slideKey, int side, const QImage &picture, QSize slideSize, QRgb background,
                const Face &face);
    void remove(const QString &slideKey);
    void clear() { m_entries.clear(); }

    void setMaxCostKiB(int kib) { m_entries.setMaxCost(kib); }
    int maxCostKiB() const { return m_entries.maxCost(); }
    int totalCostKiB() const { return m_entries.totalCost(); }
    int count() const { return m_entries.count(); }

private:
    struct Entry {
        Face face;
        qint64 pictureKey = 0;
        QSize slideSize;
        QRgb background = 0;
    };

    static QString key(const QString &slideKey, int side);

    QCache<QString, Entry> m_entries;
};

#endif // COVERFLOWIMAGECACHE_H
