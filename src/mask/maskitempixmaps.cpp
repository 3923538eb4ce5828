/*
 * Finds, loads or draws small pictures and keeps them in QPixmapCache under their resource path.
 * pixmap() maps a kind to such a path, and rankPixmap() builds its strips from the star that
 * picture() returns.
 */
#include "maskitempixmaps.h"

#include "maskitemartwork.h"

#include <QPainter>
#include <QPixmapCache>

QPixmap MaskItemPixmaps::picture(const QString &resourcePath)
{
    QPixmap pixmap;
    if (QPixmapCache::find(resourcePath, &pixmap))
        return pixmap;
    if (!pixmap.load(resourcePath))
        pixmap = QPixmap::fromImage(MaskItemArtwork::draw(resourcePath));
    // A null picture isn't stored, so the next call tries again.
    if (!pixmap.isNull())
        QPixmapCache::insert(resourcePath, pixmap);
    return pixmap;
}

QPixmap MaskItemPixmaps::pixmap(Kind kind)
{
    switch (kind) {
    case Lent:
        return picture(QStringLiteral(":/views/puce-pret.png"));
    case LentLate:
        return picture(QStringLiteral(":/views/puce-pret_out.png"));
    case CheckedBox:
        return picture(QStringLiteral(":/views/checkbox_view.png"));
    }
    return QPixmap();
}

QPixmap MaskItemPixmaps::rankPixmap(int starCount, double value)
{
    if (value <= 0 || starCount <= 0)
        return QPixmap();
    const QPixmap star = picture(QStringLiteral(":/views/star_view.png"));
    if (star.isNull())
        return QPixmap();
    // Five stars of 16 pixels at 50 percent give 40 pixels, two and a half stars. Values past 100
    // count as 100.
    const int width = qRound(star.width() * starCount * qMin(value, 100.0) / 100.0);
    if (width <= 0)
        return QPixmap();
    // The size alone fixes the picture: ten such stars at 25 percent share the 40-pixel strip.
    const QString key = QStringLiteral(":/views/star_view_%1_%2.png").arg(width).arg(star.height());
    QPixmap strip;
    if (QPixmapCache::find(key, &strip))
        return strip;
    strip = QPixmap(width, star.height());
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    // Stars past the strip's right edge are clipped.
    for (int i = 0; i < starCount; ++i)
        painter.drawPixmap(i * star.width(), 0, star);
    painter.end();
    QPixmapCache::insert(key, strip);
    return strip;
}
