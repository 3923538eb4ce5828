#include "maskitemartwork.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace
{

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPolygonF starPolygon(const QRectF &box)
{
    const QPointF centre = box.center();
    const qreal outer = qMin(box.width(), box.height()) / 2.0;
    const qreal inner = outer * 0.45;
    QPolygonF polygon;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2 == 0) ? outer : inner;
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        polygon << centre + QPointF(radius * qCos(angle), radius * qSin(angle) + outer * 0.08);
    }
    return polygon;
}

QImage star(int side, const QColor &top, const QColor &bottom, const QColor &outline)
{
    QImage image = transparentImage(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, side);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(outline, 1));
    painter.drawPolygon(starPolygon(QRectF(0.5, 0.5, side - 1, side - 1)));
    return image;
}

// The loan marks of the views (17 x 17): an orange ring for a loan on time, a red disc with
// an exclamation mark once it is late.
QImage loanMark(bool late)
{
    QImage image = transparentImage(17, 17);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!late) {
        painter.setPen(QPen(QColor(255, 142, 0), 3));
        painter.setBrush(QColor(255, 230, 190));
        painter.drawEllipse(QRectF(2, 2, 13, 13));
        return image;
    }
    painter.setPen(QPen(QColor(120, 0, 0), 1));
    painter.setBrush(QColor(212, 0, 0));
    painter.drawEllipse(QRectF(0.5, 0.5, 16, 16));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(7, 3, 3, 7.5), 1.2, 1.2);
    painter.drawEllipse(QRectF(7, 11.5, 3, 3));
    return image;
}

QImage checkedBox()
{
    QImage image = transparentImage(17, 17);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 14, 14), 2, 2);
    QPen tick(QColor(30, 140, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(tick);
    painter.drawPolyline(QPolygonF({QPointF(4.5, 9), QPointF(7.5, 12), QPointF(12.5, 5)}));
    return image;
}

QImage loanIcon()
{
    // An object handed on: a book with an arrow leaving it.
    QImage image = transparentImage(64, 64);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 230), 3));
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawRoundedRect(QRectF(8, 10, 28, 44), 3, 3);
    painter.drawLine(QPointF(14, 10), QPointF(14, 54));
    QPainterPath arrow;
    arrow.moveTo(26, 32);
    arrow.lineTo(46, 32);
    arrow.lineTo(46, 24);
    arrow.lineTo(60, 36);
    arrow.lineTo(46, 48);
    arrow.lineTo(46, 40);
    arrow.lineTo(26, 40);
    arrow.closeSubpath();
    painter.setPen(QPen(QColor(40, 40, 40, 160), 1.5));
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
    return image;
}

QImage roundButton(int width, int height, const QColor &colour, bool plus)
{
    QImage image = transparentImage(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, 0.5, width - 1, height - 1);
    painter.setPen(QPen(colour.darker(140), 1));
    painter.setBrush(colour);
    if (plus)
        painter.drawEllipse(box);
    else
        painter.drawRoundedRect(box, 3, 3);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = box.center();
    const qreal arm = qMin(width, height) * 0.25;
    if (plus) {
        painter.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
        painter.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
    } else {
        painter.drawLine(c - QPointF(arm, arm), c + QPointF(arm, arm));
        painter.drawLine(c - QPointF(arm, -arm), c + QPointF(arm, -arm));
    }
    return image;
}

QImage arrow(bool left)
{
    QImage image = transparentImage(10, 12);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    const QPolygonF right({QPointF(2, 1), QPointF(9, 6), QPointF(2, 11)});
    painter.drawPolygon(left ? QTransform(-1, 0, 0, 1, 10, 0).map(right) : right);
    return image;
}

QImage imagePlaceholder()
{
    // A framed landscape: the picture a field shows before it has one.
    QImage image = transparentImage(153, 153);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 3));
    painter.setBrush(QColor(255, 255, 255, 25));
    painter.drawRoundedRect(QRectF(16.5, 28.5, 120, 96), 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 120));
    painter.drawEllipse(QPointF(108, 56), 10, 10);
    painter.drawPolygon(
        QPolygonF({QPointF(26, 114), QPointF(62, 66), QPointF(88, 100), QPointF(102, 84), QPointF(127, 114)}));
    return image;
}

using Painters = QHash<QString, QImage (*)()>;

const Painters &painters()
{
    static const Painters table = {
        {QStringLiteral(":/mask/star_off.png"),
         [] { return star(20, QColor(235, 235, 235), QColor(190, 190, 190), QColor(130, 130, 130)); }},
        {QStringLiteral(":/mask/star_off_2.png"),
         [] { return star(20, QColor(255, 255, 255, 70), QColor(255, 255, 255, 30), QColor(255, 255, 255, 120)); }},
        {QStringLiteral(":/mask/star_on.png"),
         [] { return star(20, QColor(255, 214, 60), QColor(240, 150, 0), QColor(180, 110, 0)); }},
        // The tile of the views' rank strips: five make a 65-pixel strip.
        {QStringLiteral(":/views/star_view.png"),
         [] { return star(13, QColor(255, 214, 60), QColor(240, 150, 0), QColor(180, 110, 0)); }},
        {QStringLiteral(":/views/checkbox_view.png"), checkedBox},
        {QStringLiteral(":/views/puce-pret.png"), [] { return loanMark(false); }},
        {QStringLiteral(":/views/puce-pret_out.png"), [] { return loanMark(true); }},
        {QStringLiteral(":/mask/icon_pret.png"), loanIcon},
        {QStringLiteral(":/customization/mask/tab_buttons/add.png"),
         [] { return roundButton(20, 20, QColor(60, 160, 70), true); }},
        {QStringLiteral(":/customization/mask/tab_buttons/delete.png"),
         [] { return roundButton(17, 15, QColor(200, 50, 40), false); }},
        {QStringLiteral(":/customization/mask/tab_buttons/arrow_left.png"), [] { return arrow(true); }},
        {QStringLiteral(":/customization/mask/tab_buttons/arrow_right.png"), [] { return arrow(false); }},
        {QStringLiteral(":/misc/collections/image_picker/custom_image.png"), imagePlaceholder},
    };
    return table;
}

} // namespace

QImage MaskItemArtwork::draw(const QString &resourcePath)
{
    const auto painter = painters().value(resourcePath);
    return painter ? painter() : QImage();
}

QStringList MaskItemArtwork::paths()
{
    QStringList result = painters().keys();
    result.sort();
    return result;
}
