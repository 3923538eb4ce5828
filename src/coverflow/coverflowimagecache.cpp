/*
 * Keeps finished slide faces in a QCache under a key of side and slide, and checks on lookup that
 * the picture, slide size and background still match.
 */
#include "coverflowimagecache.h"

CoverFlowImageCache::CoverFlowImageCache(int maxCostKiB) : m_entries(maxCostKiB) {}

QString CoverFlowImageCache::key(const QString &slideKey, int side)
{
    // The side comes before the first bar, so a bar inside the slide key cannot make two keys
    // equal.
    return QString::number(side) + QLatin1Char('|') + slideKey;
}

bool CoverFlowImageCache::find(const QString &slideKey, int side, const QImage &picture, QSize slideSize,
                               QRgb background, Face *face)
{
    const Entry *entry = m_entries.object(key(slideKey, side));
    if (!entry)
        return false;
    if (entry->pictureKey != picture.cacheKey() || entry->slideSize != slideSize || entry->background != background) {
        // Made from what the slide no longer shows: none of its faces is any use now.
        remove(slideKey);
        return false;
    }
    *face = entry->face;
    return true;
}

bool CoverFlowImageCache::insert(const QString &slideKey, int side, const QImage &picture, QSize slideSize,
                                 QRgb background, const Face &face)
{
    auto *entry = new Entry;
    entry->face = face;
    entry->pictureKey = picture.cacheKey();
    entry->slideSize = slideSize;
    entry->background = background;
    const qint64 bytes = face.picture.sizeInBytes() + face.reflection.sizeInBytes();
    // The cache owns the entry from here and deletes it even when refusing it. Cost rounds up to
    // at least 1: 240000 bytes cost 235.
    return m_entries.insert(key(slideKey, side), entry, int(qMax<qint64>(1, (bytes + 1023) / 1024)));
}

void CoverFlowImageCache::remove(const QString &slideKey)
{
    for (int side : {Left, Front, Right})
        m_entries.remove(key(slideKey, side));
}
