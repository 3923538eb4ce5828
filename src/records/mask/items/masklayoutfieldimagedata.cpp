#include "masklayoutfieldimagedata.h"

#include "dbtablefielddata.h"
#include "maskitempixmaps.h"
#include "xmlobjectmappingregistry.h"

#include <QPainter>
#include <QPixmap>

XML_OBJECT_MAPPING_REGISTER(MaskLayoutFieldImageData)

void MaskLayoutFieldImageData::mapFields(XmlObjectMappingContext &context)
{
    MaskLayoutItemData::mapFields(context);
    mapInt(context, QStringLiteral("img_size_max"), &m_imageSizeMax);
}

void MaskLayoutFieldImageData::paintImage(QPainter *painter, const QRect &rect, const QVariant &value,
                                          bool placeholderMode, ItemRendererContext *) const
{
    // A value that holds no pixmap gives a null one, which counts as no picture.
    QPixmap picture = value.value<QPixmap>();
    const bool shown = placeholderMode || !picture.isNull();
    if (shown && picture.isNull())
        picture = MaskItemPixmaps::picture(QStringLiteral(":/misc/collections/image_picker/custom_image.png"));

    QBrush brush(Qt::black);
    QPen pen(Qt::white);
    if (placeholderMode) {
        // Three looks result: dashed and opaque for a placeholder, dashed at 40 percent alpha for
        // a missing picture, solid for a real one.
        pen.setStyle(Qt::DashLine);
    } else if (!shown) {
        pen.setStyle(Qt::DashLine);
        QColor penColor = pen.color();
        penColor.setAlphaF(0.4);
        pen.setColor(penColor);
        QColor brushColor = brush.color();
        brushColor.setAlphaF(0.4);
        brush.setColor(brushColor);
    }
    painter->setBrush(brush);
    painter->setPen(pen);
    // Half a pixel puts the thin outline on pixel centres and keeps it sharp; it is undone before
    // the picture is drawn, which belongs on whole pixels.
    painter->translate(0.5, 0.5);
    painter->drawRoundedRect(QRectF(rect), 6, 6, Qt::AbsoluteSize);
    painter->translate(-0.5, -0.5);
    if (picture.isNull())
        return;
    // With a margin of 6 on each side, a 400 x 200 picture in a 112 x 112 box becomes 100 x 50,
    // placed 6 from the left and 31 from the top. Small pictures are enlarged as well.
    const QSize size = picture.size().scaled(rect.adjusted(6, 6, -6, -6).size(), Qt::KeepAspectRatio);
    const QRect target(rect.left() + (rect.width() - size.width()) / 2,
                       rect.top() + (rect.height() - size.height()) / 2, size.width(), size.height());
    painter->drawPixmap(target, picture);
}

QString MaskLayoutFieldImageData::label() const
{
    return fieldCode();
}

void MaskLayoutFieldImageData::paint(QPainter *painter, const QRect &rect, const QVariant &value,
                                     ItemRendererContext *context) const
{
    paintImage(painter, rect, value, true, context);
}

DBTableFieldData MaskLayoutFieldImageData::columnDescriptor() const
{
    return DBTableFieldData(fieldCode(), 6);
}

QStringList MaskLayoutFieldImageData::inspectorSheets() const
{
    return {QStringLiteral("InspectorField_image")};
}
