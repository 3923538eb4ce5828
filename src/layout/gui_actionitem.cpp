/*
 * Maps the picture, label and counter flag shared by panel items and turns the picture into an
 * icon. The image reference is resolved through the proxy, read, limited in size and then given
 * one pixmap for normal and one for active mode. Each step that yields nothing ends in an empty
 * icon.
 */
#include "gui_actionitem.h"

#include "effectfilter.h"
#include "guilocalizationcontext.h"
#include "opencollectioninterface.h"
#include "systemutil.h"
#include "xmlobjectmappingregistry.h"

#include <QPainter>
#include <QPixmap>

XML_OBJECT_MAPPING_REGISTER(GUI_actionItem)

GUI_actionItem::GUI_actionItem(QObject *parent) : GUI_activeItem(parent) {}

void GUI_actionItem::mapFields(XmlObjectMappingContext &context)
{
    GUI_activeItem::mapFields(context);
    mapString(context, QStringLiteral("pixmap"), &pixmap);
    mapObject(context, QStringLiteral("label"), &label);
    mapBool(context, QStringLiteral("has_counter"), &has_counter);
}

void GUI_actionItem::localize(GuiLocalizationContext *context)
{
    if (!context)
        return;
    // The picture is reported in the used-files mode alone, while the label is handed the context
    // in every mode.
    if (context->mode == GuiLocalizationContext::UsedFiles && !pixmap.isEmpty())
        context->usedFiles.append(pixmap);
    label.mapTranslations(*context);
}

QIcon GUI_actionItem::icon(OpenCollectionInterface *proxy, const GUI_actionItem *item, bool effects)
{
    if (!item || item->pixmap.isEmpty() || !proxy)
        return QIcon();
    const QString path = proxy->resolveImagePath(item->pixmap);
    if (path.isEmpty())
        return QIcon();
    QImage image = SystemUtil::readImage(path, QSize(170, 170));
    if (image.isNull())
        return QIcon();
    // The size passed to the reader is not relied on. A picture of 340 x 170 becomes 170 x 85, and
    // one already within 170 on both sides keeps its size.
    if (image.width() > 170 || image.height() > 170)
        image = image.scaled(170, 170, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return iconFromImage(image, effects);
}

namespace
{
QImage haloOf(const QImage &image, const QColor &colour, int radius)
{
    const QImage shadow = EffectFilter::scaledDropShadow(image, colour, 0, radius);
    // The middle of the shadow is cut to the size of the image, so both icon modes stay equally
    // large. With a shadow 200 wide and an image 170 wide the cut starts at 15. The image then
    // covers the whole cut, and the shadow shows through its transparent pixels.
    QImage cut = shadow.copy((shadow.width() - image.width()) / 2, (shadow.height() - image.height()) / 2,
                             image.width(), image.height());
    QPainter painter(&cut);
    painter.drawImage((cut.width() - image.width()) / 2, (cut.height() - image.height()) / 2, image);
    return cut;
}
} // namespace

QIcon GUI_actionItem::iconFromImage(const QImage &image, bool effects)
{
    QIcon result;
    if (!effects) {
        const QPixmap pixmap = QPixmap::fromImage(image);
        result.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
        result.addPixmap(pixmap, QIcon::Active, QIcon::Off);
        return result;
    }
    // Normal mode gets a half-transparent black shadow of radius 10, active mode a wider white one
    // of radius 15.
    QColor shadow(Qt::black);
    shadow.setAlphaF(0.5);
    result.addPixmap(QPixmap::fromImage(haloOf(image, shadow, 10)), QIcon::Normal, QIcon::Off);
    result.addPixmap(QPixmap::fromImage(haloOf(image, Qt::white, 15)), QIcon::Active, QIcon::Off);
    return result;
}
