#include "maskitempixmaps.h"

#include "maskitemartwork.h"

#include <QPixmapCache>

QPixmap MaskItemPixmaps::picture(const QString &resourcePath)
{
    QPixmap pixmap;
    if (QPixmapCache::find(resourcePath, &pixmap))
        return pixmap;
    if (!pixmap.load(resourcePath))
        pixmap = QPixmap::fromImage(MaskItemArtwork::draw(resourcePath));
    if (!pixmap.isNull())
        QPixmapCache::insert(resourcePath, pixmap);
    return pixmap;
}
