#ifndef FIELDFRAME_H
#define FIELDFRAME_H

#include <QBrush>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QString>

class ItemRendererContext;
class QPainter;

// The caption, rounded box and inner area shared by the item painters and the editors.
// Without a rendering context the frame draws nothing and its box is the plain rectangle.
// The draw operations change the painter's pen, brush, font and hints and don't restore them.
class FieldFrame
{
public:
    FieldFrame() = default;
    FieldFrame(const QString &label, const QRect &rect, ItemRendererContext *context)
        : label(label), rect(rect), context(context)
    {
    }

    void layout();
    void drawBox(QPainter *painter);
    void drawLabel(QPainter *painter);
    void drawGloss(QPainter *painter);

    // The glossy highlight's outline: the rectangle's top edge, its bottom edge cut in by half
    // its height on each side; and its fill, fading downwards from the theme's glossy colour.
    // A theme colour that was never set means "no fill", not black.
    static QBrush fillBrush(const QColor &colour);
    static QPainterPath glossTrapezoid(const QRectF &rect);
    static QLinearGradient glossGradient(const QRectF &rect, const QColor &glossyColour);

    QString label;
    QRect rect;
    int labelHeight = 20;
    QRectF glossRect;
    QRectF fieldBox;
    QRectF innerArea;
    QPainterPath glossPath;
    int cornerRadius = 6;
    ItemRendererContext *context = nullptr;
};

#endif // FIELDFRAME_H
