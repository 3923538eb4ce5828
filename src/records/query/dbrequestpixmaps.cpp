#include "dbrequestpixmaps.h"

#include "maskitemartwork.h"
#include "systemutil.h"

#include <QPainter>
#include <QPixmapCache>
#include <QtDebug>

namespace
{

QString pixmapPath(int kind)
{
    switch (kind) {
    case DBRequestPixmaps::StarPixmap:
        return QStringLiteral(":/views/star_view.png");
    case DBRequestPixmaps::LoanPixmap:
        return QStringLiteral(":/views/puce-pret.png");
    case DBRequestPixmaps::LoanLatePixmap:
        return QStringLiteral(":/views/puce-pret_out.png");
    case DBRequestPixmaps::CheckPixmap:
        return QStringLiteral(":/views/checkbox_view.png");
    default:
        return QString();
    }
}

} // namespace

QPixmap DBRequestPixmaps::pixmap(Pixmap kind)
{
    const QString path = pixmapPath(kind);
    if (path.isEmpty())
        return QPixmap();
    QPixmap result;
    if (QPixmapCache::find(path, &result))
        return result;
    // The resources are compiled into the widget library; a program without it (a tool, a
    // test of this layer) gets the same drawing straight from the artwork code.
    result = QPixmap::fromImage(SystemUtil::readImage(path));
    if (result.isNull())
        result = QPixmap::fromImage(MaskItemArtwork::draw(path));
    if (!QPixmapCache::insert(path, result))
        qWarning() << "static QPixmap DBRequestInfo::pixmap(DBRequestInfo::Pixmap)"
                   << QStringLiteral("Can't cache key %1 (%2)").arg(path).arg(int(kind));
    return result;
}

QPixmap DBRequestPixmaps::rankPixmap(int starCount, qreal percent)
{
    const QPixmap star = pixmap(StarPixmap);
    const int width = int(star.width() * starCount * percent / 100.0);
    const int height = star.height();
    if (!(percent > 0) || width <= 0 || height <= 0)
        return QPixmap();
    const QString key = QStringLiteral(":/views/star_view_%1_%2.png").arg(width).arg(height);
    QPixmap strip;
    if (QPixmapCache::find(key, &strip))
        return strip;
    strip = QPixmap(width, height);
    strip.fill(Qt::transparent);
    {
        // Tiled from the left, so a fraction of a star shows as a cut star.
        QPainter painter(&strip);
        painter.drawTiledPixmap(strip.rect(), star);
    }
    if (!QPixmapCache::insert(key, strip))
        qWarning() << "static QPixmap DBRequestInfo::rankPixmap(int, qreal)"
                   << QStringLiteral("Can't cache final star key %1 (%2)").arg(key).arg(percent);
    return strip;
}
