#include "maskitempixmaps.h"

#include "maskitemartwork.h"
#include "systemutil.h"

#include <QPixmapCache>

QPixmap MaskItemPixmaps::picture(const QString &resourcePath)
{
    QPixmap pixmap;
    if (QPixmapCache::find(resourcePath, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(SystemUtil::readImage(resourcePath));
    if (pixmap.isNull())
        pixmap = QPixmap::fromImage(MaskItemArtwork::draw(resourcePath));
    if (!pixmap.isNull())
        QPixmapCache::insert(resourcePath, pixmap);
    return pixmap;
}
