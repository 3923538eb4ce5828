/*
 * Maps a saved filter as a panel item and paints the icon that stands for it. A tile is made
 * first, from the item's own picture or from three layered resource images. It is then shrunk to
 * leave a margin and drawn on two canvases of equal size, one plain and one with a white halo.
 */
#include "gui_actionfilter.h"

#include "effectfilter.h"
#include "generalutil.h"
#include "opencollectioninterface.h"
#include "systemutil.h"
#include "xmlobjectmappingregistry.h"

#include <QImage>
#include <QPainter>

XML_OBJECT_MAPPING_REGISTER(GUI_actionFilter)

GUI_actionFilter::GUI_actionFilter(QObject *parent) : GUI_actionItem(parent) {}

void GUI_actionFilter::mapFields(XmlObjectMappingContext &context)
{
    GUI_actionItem::mapFields(context);
    mapObject(context, QStringLiteral("filter"), &filter);
}

QString GUI_actionFilter::typeName() const
{
    return tr("Intelligent list");
}

QPixmap GUI_actionFilter::backgroundPixmap(const GUI_actionItem *item, OpenCollectionInterface *proxy,
                                           const QColor &colour)
{
    // Without an item, a proxy or an image reference the path stays empty, which leads to the
    // default tile just as an unresolved reference does.
    const QString path = item && proxy && !item->pixmap.isEmpty() ? proxy->resolveImagePath(item->pixmap) : QString();
    if (!path.isEmpty())
        return QPixmap::fromImage(SystemUtil::readImage(path));
    QImage background(QStringLiteral(":/collection_templates/filter_default_bg.png"));
    QImage over(QStringLiteral(":/collection_templates/filter_default_bg_over.png"));
    QImage white(QStringLiteral(":/collection_templates/filter_default_bg_white.png"));
    if (white.isNull())
        return QPixmap();
    GeneralUtil::setImageOpacity(over, 0.8);
    GeneralUtil::setImageOpacity(background, 0.2);
    // The conversion comes before the painter, since QPainter cannot draw on an indexed image.
    // Tinting also precedes the two overlays, so the colour changes the white layer alone.
    white = white.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    GeneralUtil::tintImageByGray(white, colour);
    QPainter painter(&white);
    painter.drawImage(0, 0, background);
    painter.drawImage(0, 0, over);
    painter.end();
    return QPixmap::fromImage(white);
}

namespace
{
int roundedTimes(int value, double factor)
{
    return qRound(value * factor);
}

QRect centredIn(const QSize &canvas, const QSize &size)
{
    // For a canvas 216 wide and a size of 180, the centre is 107 and the rectangle runs from 18 to
    // 197, which leaves 18 pixels on both sides.
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(QPoint((canvas.width() - 1) / 2, (canvas.height() - 1) / 2));
    return rect;
}
} // namespace

QIcon GUI_actionFilter::filterIcon(const GUI_actionItem *item, OpenCollectionInterface *proxy, const QColor &colour,
                                   const QRect &bound)
{
    const QPixmap tile = backgroundPixmap(item, proxy, colour);
    if (tile.isNull())
        return QIcon();
    QImage canvas(tile.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(0, 0, tile);
    }
    // An invalid bound skips the fitting. Otherwise the bound is divided by 1.2 because the halo
    // canvas below grows by the same factor: a bound of 120 x 120 gives a tile of at most 100 x
    // 100 and an icon of 120 x 120. Smaller tiles are not enlarged.
    if (bound.left() <= bound.right() && bound.top() <= bound.bottom()) {
        const QSize target(qRound(bound.width() / 1.2), qRound(bound.height() / 1.2));
        if (canvas.width() > target.width() || canvas.height() > target.height())
            canvas = canvas.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    const QImage &p = canvas;
    const QSize haloSize(roundedTimes(p.width(), 1.2), roundedTimes(p.height(), 1.2));
    QImage halo(haloSize, QImage::Format_ARGB32_Premultiplied);
    halo.fill(Qt::transparent);
    {
        // The copy that becomes the halo is a tenth larger than the tile: for a tile of 100 it is
        // 110 wide and starts at 5, while the tile itself starts at 10.
        const QImage grown = p.scaled(roundedTimes(p.width(), 1.1), roundedTimes(p.height(), 1.1),
                                      Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&halo);
        painter.drawImage(centredIn(haloSize, grown.size()), grown);
    }
    EffectFilter::blur(halo, 5);
    {
        QPainter painter(&halo);
        // SourceIn keeps the blurred alpha and replaces the colours with white. The mode must go
        // back to SourceOver before the tile is drawn, or the halo's alpha would cut into it.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(halo.rect(), Qt::white);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(centredIn(haloSize, p.size()), p);
    }
    // The plain picture gets the same margin as the halo one, so the tile does not shift or change
    // size when the icon becomes active.
    QImage normal(haloSize, QImage::Format_ARGB32_Premultiplied);
    normal.fill(Qt::transparent);
    {
        QPainter painter(&normal);
        painter.drawImage(centredIn(haloSize, p.size()), p);
    }
    QIcon result;
    result.addPixmap(QPixmap::fromImage(normal), QIcon::Normal, QIcon::Off);
    result.addPixmap(QPixmap::fromImage(halo), QIcon::Active, QIcon::Off);
    return result;
}
