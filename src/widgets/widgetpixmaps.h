#ifndef WIDGETPIXMAPS_H
#define WIDGETPIXMAPS_H

#include <QPixmap>
#include <QString>

// Pictures many widgets share, read once and kept in QPixmapCache under their path.
class WidgetPixmaps
{
public:
    WidgetPixmaps() = delete;

    // The picture from the cache, else loaded and inserted. A failed load (with
    // warnWhenMissing) or a refused insertion prints the function's signature, then
    // "Can't load pixmap" or "Can't cache pixmap" and the quoted path.
    static QPixmap cached(const QString &path, const char *function, bool warnWhenMissing = true);
};

#endif // WIDGETPIXMAPS_H
