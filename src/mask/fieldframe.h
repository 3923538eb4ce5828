#ifndef FIELDFRAME_H
#define FIELDFRAME_H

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
    void layout();
    void drawBox(QPainter *painter);
    void drawLabel(QPainter *painter);
    void drawGloss(QPainter *painter);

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
