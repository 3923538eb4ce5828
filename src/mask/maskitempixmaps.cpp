#include "maskitempixmaps.h"

#include <QPainter>
#include <QPixmapCache>

namespace
{

QPixmap cachedPixmap(const QString &path)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap) && pixmap.load(path))
        QPixmapCache::insert(path, pixmap);
    return pixmap;
}

} // namespace

QPixmap MaskItemPixmaps::pixmap(Kind kind)
{
    switch (kind) {
    case Lent:
        return cachedPixmap(QStringLiteral(":/views/puce-pret.png"));
    case LentLate:
        return cachedPixmap(QStringLiteral(":/views/puce-pret_out.png"));
    case CheckedBox:
        return cachedPixmap(QStringLiteral(":/views/checkbox_view.png"));
    }
    return QPixmap();
}

QPixmap MaskItemPixmaps::rankPixmap(int starCount, double value)
{
    if (value <= 0 || starCount <= 0)
        return QPixmap();
    const QPixmap star = cachedPixmap(QStringLiteral(":/views/star_view.png"));
    if (star.isNull())
        return QPixmap();
    const int width = qRound(star.width() * starCount * qMin(value, 100.0) / 100.0);
    if (width <= 0)
        return QPixmap();
    const QString key = QStringLiteral(":/views/star_view_%1_%2.png").arg(width).arg(star.height());
    QPixmap strip;
    if (QPixmapCache::find(key, &strip))
        return strip;
    strip = QPixmap(width, star.height());
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int i = 0; i < starCount; ++i)
        painter.drawPixmap(i * star.width(), 0, star);
    painter.end();
    QPixmapCache::insert(key, strip);
    return strip;
}
