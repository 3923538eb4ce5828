/*
 * Draws a decoration in two stages: render() builds images from the mapped settings and the size,
 * and draw() paints those stored images. Width, height and settings must be set first, and
 * render() called again after a change, or draw() keeps showing the old result. workImage gathers
 * fill, border ring and soft edge in that order; shadow and final picture both derive from it, so
 * the shadow follows the softened outline.
 */
#include "decoitemrenderer.h"

#include "effectfilter.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

void DecoItemRenderer::mapFields(XmlObjectMappingContext &context)
{
    XmlObjectMapping::mapFields(context);
    mapSettings(context, &opacity, &cornerSize, &borderSize, &borderColor, &hasShadow, &borderBlur, &gradient);
}

void DecoItemRenderer::mapSettings(XmlObjectMappingContext &context, int *opacity, int *cornerSize, int *borderSize,
                                   QColor *borderColor, bool *hasShadow, int *borderBlur,
                                   GradientXmlProperties *gradient)
{
    mapInt(context, QStringLiteral("opacity"), opacity);
    mapInt(context, QStringLiteral("corner_size"), cornerSize);
    mapInt(context, QStringLiteral("border_size"), borderSize);
    mapColor(context, QStringLiteral("border_color"), borderColor);
    mapBool(context, QStringLiteral("has_shadow"), hasShadow);
    mapInt(context, QStringLiteral("border_blur"), borderBlur);
    mapObject(context, QStringLiteral("gradient"), gradient);
}

// AbsoluteSize makes the radius a length, not a percentage of the rectangle; zero or less gives
// square corners.
static QPainterPath roundedRect(const QRectF &rect, int radius)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
    else
        path.addRect(rect);
    return path;
}

void DecoItemRenderer::render()
{
    if (width <= 0 || height <= 0)
        return;
    const int b = borderSize;
    const int r = cornerSize;
    const int u = borderBlur;
    workImage = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is blended
    // onto it.
    workImage.fill(Qt::transparent);
    {
        QPainter painter(&workImage);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        const QSizeF inner(width - 2 * b, height - 2 * b);
        QBrush brush;
        gradient.brush(inner, 100, &brush);
        painter.setBrush(brush);
        painter.drawPath(roundedRect(QRectF(QPointF(b, b), inner), r));
        if (b > 0 && borderColor.isValid()) {
            // Odd-even filling leaves out the area covered by both paths: at width 100 and border
            // 4, the 92-wide inner shape stays open and only the rim is painted.
            QPainterPath ring = roundedRect(QRectF(0, 0, width, height), r);
            ring.addPath(roundedRect(QRectF(b, b, width - 2 * b, height - 2 * b), r));
            ring.setFillRule(Qt::OddEvenFill);
            painter.setBrush(borderColor);
            painter.drawPath(ring);
        }
    }
    if (u > 0) {
        QImage mask(width, height, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            // The shape is inset by the blur radius so that the blur has room to fade out before
            // the image edge.
            painter.drawPath(roundedRect(QRectF(u, u, width - 2 * u, height - 2 * u), r));
        }
        EffectFilter::blur(mask, u);
        QPainter painter(&workImage);
        // DestinationIn scales the picture's alpha by the mask's, which fades the edge and keeps
        // the colours.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, mask);
    }
    // Dividing by 100.0 keeps the fraction: 40 gives 0.4, while 150 is capped at 1.0.
    const double factor = qBound(0.0, opacity / 100.0, 1.0);
    if (hasShadow) {
        // The shadow is taken before opacity is applied, then faded by the same factor, so opacity
        // counts once for each image.
        shadowSource = workImage;
        shadowImage = EffectFilter::dropShadow(workImage, 6, QColor(50, 50, 50), false);
        EffectFilter::setOpacity(shadowImage, factor);
    }
    finalImage = workImage;
    EffectFilter::setOpacity(finalImage, factor);
}

void DecoItemRenderer::draw(QPainter *painter) const
{
    if (hasShadow && !shadowImage.isNull()) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        // This is 3 * 0.7071 - 6, about -3.88, so the shadow image starts above and left of the
        // decoration.
        const double offset = 3 * qCos(qDegreesToRadians(45.0)) - 6;
        painter->drawImage(QPointF(offset, offset), shadowImage);
        painter->setRenderHint(QPainter::Antialiasing, true);
    }
    if (!finalImage.isNull())
        painter->drawImage(QRect(0, 0, width, height), finalImage);
}
