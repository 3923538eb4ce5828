#include "widgetpixmaps.h"

#include "systemutil.h"

#include <QPixmapCache>
#include <QtDebug>

QPixmap WidgetPixmaps::cached(const QString &path, const char *function, bool warnWhenMissing)
{
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(SystemUtil::readImage(path));
    if (pixmap.isNull()) {
        if (warnWhenMissing)
            qWarning() << function << "Can't load pixmap" << path;
        return pixmap;
    }
    if (!QPixmapCache::insert(path, pixmap))
        qWarning() << function << "Can't cache pixmap" << path;
    return pixmap;
}
