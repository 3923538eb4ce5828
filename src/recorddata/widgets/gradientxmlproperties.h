#ifndef GRADIENTXMLPROPERTIES_H
#define GRADIENTXMLPROPERTIES_H

#include "xmlobjectmapping.h"

#include <QColor>
#include <QPointF>

class QBrush;
class QPainter;
class QRect;
class QSizeF;

// How a rectangle is filled: one plain colour, or a two-colour linear gradient whose axis
// is given in percent of the rectangle so that it fits rectangles of any shape.
class GradientXmlProperties : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit GradientXmlProperties(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;

    bool isValid() const;
    // Fills the brush for a rectangle of that size whose top left corner is the brush
    // origin; each colour's alpha is scaled by the opacity in percent. Always true.
    bool brush(const QSizeF &size, int opacity, QBrush *brush) const;
    // The axis end points for that size, turned so that the colour bands keep passing
    // through the same relative points once the rectangle is stretched.
    void gradientEndPoints(const QSizeF &size, QPointF *start, QPointF *final) const;
    QColor middleColor() const;
    // Draws the rounded rectangle filled with this gradient, then clears the painter's brush.
    bool paintRoundedRect(QPainter *painter, const QRect &rect, int opacity, int radius) const;

    QPointF pt1;
    QPointF pt2;
    QColor col1;
    QColor col2;
    bool has_gradient;
};

#endif // GRADIENTXMLPROPERTIES_H
