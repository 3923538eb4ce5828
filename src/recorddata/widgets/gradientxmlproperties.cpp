/*
 * Turns two colours and an axis given in percent into a brush for a rectangle of a given size.
 * brush() is the centre: it scales the alphas and asks gradientEndPoints() for the axis in pixels,
 * and both paintRoundedRect() and middleColor() paint with its result. The brush starts at (0, 0),
 * so whoever paints elsewhere has to move the brush origin.
 */
#include "gradientxmlproperties.h"

#include "generalutil.h"

#include <QBrush>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSizeF>
#include <QtMath>

GradientXmlProperties::GradientXmlProperties(QObject *parent)
    : XmlObjectMapping(parent), pt1(30, 50), pt2(70, 50), col1(0, 0, 0, 0), col2(0, 0, 0, 0), has_gradient(false)
{
}

void GradientXmlProperties::mapFields(XmlObjectMappingContext &context)
{
    mapPointF(context, QStringLiteral("pt1"), &pt1);
    mapPointF(context, QStringLiteral("pt2"), &pt2);
    mapColor(context, QStringLiteral("col1"), &col1);
    mapColor(context, QStringLiteral("col2"), &col2);
    mapBool(context, QStringLiteral("has_gradient"), &has_gradient);
}

// The transparent default colours are valid colours, so a new object already counts as valid
// although it paints nothing visible.
bool GradientXmlProperties::isValid() const
{
    return col1.isValid() || col2.isValid();
}

static QColor scaledColor(const QColor &colour, int opacity)
{
    if (!colour.isValid())
        return QColor(0, 0, 0, 0);
    QColor scaled = colour;
    // The opacity multiplies the colour's own alpha and the result is cut to a whole number: 200
    // at 50 percent gives 100, 255 gives 127.
    scaled.setAlpha(int(colour.alpha() * opacity / 100.0));
    return scaled;
}

bool GradientXmlProperties::brush(const QSizeF &size, int opacity, QBrush *brush) const
{
    const QColor first = scaledColor(col1, opacity);
    if (!has_gradient) {
        *brush = QBrush(first, Qt::SolidPattern);
        return true;
    }
    QPointF start, final;
    gradientEndPoints(size, &start, &final);
    QLinearGradient gradient(start, final);
    gradient.setColorAt(0, first);
    gradient.setColorAt(1, scaledColor(col2, opacity));
    *brush = QBrush(gradient);
    return true;
}

// Stretching a box tilts the colour bands, so the axis must turn to stay perpendicular to them.
// For the axis (0,0) to (100,100) in a 200 x 100 box, the middle band runs from (0,100) to (200,0)
// with slope -0.5. The axis then needs slope 2 through (100,50), and the end points become
// (60,-30) and (140,130). A horizontal or vertical axis stays perpendicular to its bands and is
// returned merely scaled.
void GradientXmlProperties::gradientEndPoints(const QSizeF &size, QPointF *start, QPointF *final) const
{
    const double w = size.width();
    const double h = size.height();
    const QPointF a(w * pt1.x() / 100, h * pt1.y() / 100);
    const QPointF b(w * pt2.x() / 100, h * pt2.y() / 100);
    *start = a;
    *final = b;
    // A box without width or height has no stretch to correct (the slopes below would be NaN).
    if (pt1.x() == pt2.x() || pt1.y() == pt2.y() || !(w > 0) || !(h > 0))
        return;

    // The iso-colour line through the axis midpoint, in percent space.
    const double xm = (pt1.x() + pt2.x()) / 2;
    const double ym = (pt1.y() + pt2.y()) / 2;
    const double k = -1 / ((pt2.y() - pt1.y()) / (pt2.x() - pt1.x()));
    QPointF p, q;
    GeneralUtil::lineRectIntersections(k, ym - xm * k, 100, 100, p, q);
    const QPointF ps(p.x() * w / 100, p.y() * h / 100);
    const QPointF qs(q.x() * w / 100, q.y() * h / 100);
    // If both intersections coincide, the band has no direction and its slope would be 0/0, so the
    // scaled end points stand.
    if (qAbs(ps.x() - qs.x()) <= 1e-12 && qAbs(ps.y() - qs.y()) <= 1e-12)
        return;

    // m is the slope of the stretched bands and n that of the axis at right angles to them.
    // Neither is zero or infinite for a slanted band.
    const double m = (qs.y() - ps.y()) / (qs.x() - ps.x());
    const double n = -1 / m;
    const QPointF ms(xm * w / 100, ym * h / 100);
    // ba and bb are the intercepts of the bands through the scaled end points. Each new end point
    // is where its band crosses the turned axis, so the colours at the original points are kept.
    const double ba = a.y() - m * a.x();
    const double bb = b.y() - m * b.x();
    const double c = -m * (ms.y() - n * ms.x());
    const double ya = (n * ba + c) / (n - m);
    const double yb = (n * bb + c) / (n - m);
    *start = QPointF((ya - ba) / m, ya);
    *final = QPointF((yb - bb) / m, yb);
}

QColor GradientXmlProperties::middleColor() const
{
    if (!has_gradient)
        return col1;
    // The gradient is really painted and sampled near its centre, so the answer follows the axis
    // and both alphas instead of being a plain average of the colours.
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QBrush fill;
    brush(QSizeF(10, 10), 100, &fill);
    QPainter painter(&image);
    painter.fillRect(image.rect(), fill);
    painter.end();
    return QColor::fromRgba(image.pixel(5, 5));
}

bool GradientXmlProperties::paintRoundedRect(QPainter *painter, const QRect &rect, int opacity, int radius) const
{
    QBrush fill;
    const bool result = brush(rect.size(), opacity, &fill);
    painter->setBrush(fill);
    // The gradient's coordinates count from the rectangle's corner; without this shift they would
    // count from the painter's origin and the colours would move with the rectangle's position.
    painter->setBrushOrigin(rect.topLeft());
    GeneralUtil::drawRoundedRect(painter, rect, radius);
    painter->setBrush(QBrush());
    // The origin goes back to (0, 0), not to an earlier value, so a caller with its own brush or
    // origin must set them again.
    painter->setBrushOrigin(0, 0);
    return result;
}
