// The mask designer's pictures: the icons of the field kinds (shown in its field menu and on the
// inspector's sheet buttons), of its blue tool buttons (new, delete, more actions, general
// properties, new field), of the small buttons beside its field list, the arrow of unplaced
// fields, the new page button, the inspector's empty page and the button of a mask's category
// sorting. Icons are objects with white or coloured fills inside a dark rim, so that they read on
// the blue plates as on light ones.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace
{

using Glyph = ArtworkPainter::Glyph;

const QSize kindSize(32, 32);
// The blue tool buttons are 24 pixels high.
const QSize toolSize(24, 24);
const QSize smallSize(16, 16);
const QColor rimColour(34, 42, 58);
const QColor ink(60, 64, 72);

QPen rim(qreal width = 1.5)
{
    return QPen(rimColour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPen stroke(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QLinearGradient vertical(const QRectF &rect, const QColor &top, const QColor &bottom)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// A white box with a dark rim: the frame of the text and number fields.
void fieldBox(QPainter &painter, const QRectF &box)
{
    painter.setPen(rim());
    painter.setBrush(vertical(box, Qt::white, QColor(228, 232, 240)));
    painter.drawRoundedRect(box, 3, 3);
}

// A round badge in the bottom-right corner of a picture, with a white glyph.
void badge(QPainter &painter, const QRectF &disc, const QColor &colour, Glyph glyph)
{
    painter.setPen(QPen(Qt::white, 1.2));
    painter.setBrush(vertical(disc, colour.lighter(130), colour));
    painter.drawEllipse(disc);
    const qreal inset = disc.width() * 0.24;
    ArtworkPainter::drawGlyph(painter, glyph, disc.adjusted(inset, inset, -inset, -inset), Qt::white);
}

// A sheet of paper with its top-right corner folded: a mask.
void page(QPainter &painter, const QRectF &sheet)
{
    const qreal fold = sheet.width() * 0.32;
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(rim(1.2));
    painter.setBrush(vertical(sheet, Qt::white, QColor(222, 228, 238)));
    painter.drawPath(outline);
    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    painter.setBrush(QColor(196, 204, 218));
    painter.drawPath(corner);
    painter.setPen(stroke(QColor(150, 160, 178), 1.2));
    for (qreal y = sheet.top() + fold + 3; y < sheet.bottom() - 2; y += 3.5)
        painter.drawLine(QPointF(sheet.left() + 3, y), QPointF(sheet.right() - 3, y));
}

// A text field: a box holding a capital A and a text cursor.
QImage textFieldIcon()
{
    return ArtworkPainter::canvas(kindSize, [](QPainter &painter, const QRectF &) {
        fieldBox(painter, QRectF(2.5, 7.5, 27, 17));
        painter.setPen(stroke(rimColour, 2.2));
        painter.drawPolyline(QPolygonF({QPointF(7, 21), QPointF(11.5, 11), QPointF(16, 21)}));
        painter.drawLine(QPointF(9, 17.5), QPointF(14, 17.5));
        painter.setPen(stroke(QColor(40, 96, 176), 1.8));
        painter.drawLine(QPointF(21.5, 11), QPointF(21.5, 21));
        painter.drawLine(QPointF(19.5, 11), QPointF(23.5, 11));
        painter.drawLine(QPointF(19.5, 21), QPointF(23.5, 21));
    });
}

// A number field: a box holding a number sign.
QImage numberFieldIcon()
{
    return ArtworkPainter::canvas(kindSize, [](QPainter &painter, const QRectF &) {
        fieldBox(painter, QRectF(2.5, 7.5, 27, 17));
        painter.setPen(stroke(QColor(16, 118, 128), 2.2));
        painter.drawLine(QPointF(13.5, 10.5), QPointF(11.5, 21.5));
        painter.drawLine(QPointF(20.5, 10.5), QPointF(18.5, 21.5));
        painter.drawLine(QPointF(9, 14), QPointF(23.5, 14));
        painter.drawLine(QPointF(8.5, 18), QPointF(23, 18));
    });
}

// A calendar page: a red header with its rings over a grid of days.
QImage dateFieldIcon()
{
    return ArtworkPainter::canvas(kindSize, [](QPainter &painter, const QRectF &) {
        const QRectF sheet(4.5, 6.5, 23, 21);
        painter.setPen(rim());
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(sheet, 2.5, 2.5);
        QPainterPath header;
        header.addRoundedRect(QRectF(sheet.left(), sheet.top(), sheet.width(), 7), 2.5, 2.5);
        header.addRect(QRectF(sheet.left(), sheet.top() + 4, sheet.width(), 3));
        painter.setPen(Qt::NoPen);
        painter.setBrush(
            vertical(QRectF(sheet.topLeft(), QSizeF(sheet.width(), 7)), QColor(236, 92, 74), QColor(196, 48, 36)));
        painter.drawPath(header.simplified());
        painter.setPen(rim());
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(sheet, 2.5, 2.5);
        painter.setPen(stroke(rimColour, 2));
        painter.drawLine(QPointF(10.5, 4), QPointF(10.5, 9));
        painter.drawLine(QPointF(21.5, 4), QPointF(21.5, 9));
        painter.setPen(Qt::NoPen);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                const bool today = row == 1 && column == 2;
                painter.setBrush(today ? QColor(196, 48, 36) : QColor(120, 128, 144));
                painter.drawRect(QRectF(7.5 + column * 4.6, 15.5 + row * 3.8, 3, 2.6));
            }
        }
    });
}

// A picture in its frame: sky, sun and two hills.
QImage imageFieldIcon()
{
    return ArtworkPainter::canvas(kindSize, [](QPainter &painter, const QRectF &) {
        const QRectF frame(3.5, 6.5, 25, 20);
        const QRectF view = frame.adjusted(2.5, 2.5, -2.5, -2.5);
        painter.setPen(rim());
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(frame, 2, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(vertical(view, QColor(120, 186, 240), QColor(200, 230, 252)));
        painter.drawRect(view);
        painter.setBrush(QColor(250, 196, 40));
        painter.drawEllipse(QRectF(view.right() - 7.5, view.top() + 1.5, 5, 5));
        painter.setClipRect(view);
        QPainterPath hills;
        hills.moveTo(view.left(), view.bottom());
        hills.lineTo(view.left(), view.bottom() - 4);
        hills.lineTo(view.left() + 7, view.top() + 5);
        hills.lineTo(view.left() + 12, view.bottom() - 6);
        hills.lineTo(view.left() + 15, view.bottom() - 9);
        hills.lineTo(view.right(), view.bottom() - 2);
        hills.lineTo(view.right(), view.bottom());
        hills.closeSubpath();
        painter.setPen(QPen(QColor(28, 96, 40), 1));
        painter.setBrush(vertical(view, QColor(96, 180, 80), QColor(48, 128, 56)));
        painter.drawPath(hills);
    });
}

// A check box with its mark.
QImage checkFieldIcon()
{
    return ArtworkPainter::canvas(kindSize, [](QPainter &painter, const QRectF &) {
        const QRectF box(5.5, 8.5, 19, 19);
        painter.setPen(rim());
        painter.setBrush(vertical(box, Qt::white, QColor(226, 230, 238)));
        painter.drawRoundedRect(box, 3, 3);
        QPainterPath mark;
        mark.moveTo(9.5, 17.5);
        mark.lineTo(14.5, 23);
        mark.lineTo(27, 6.5);
        painter.setPen(stroke(Qt::white, 6));
        painter.drawPath(mark);
        painter.setPen(stroke(QColor(44, 150, 60), 3.4));
        painter.drawPath(mark);
    });
}

QPainterPath starPath(const QPointF &centre, qreal outer, qreal inner)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const qreal radius = i % 2 ? inner : outer;
        const QPointF point(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    return star;
}

// A rank: a gold star.
QImage rankFieldIcon()
{
    return ArtworkPainter::canvas(kindSize, [](QPainter &painter, const QRectF &) {
        const QPainterPath star = starPath(QPointF(16, 17), 14, 6);
        painter.setPen(stroke(QColor(140, 84, 0), 1.5));
        painter.setBrush(vertical(QRectF(2, 3, 28, 28), QColor(255, 224, 96), QColor(236, 150, 16)));
        painter.drawPath(star);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 120));
        painter.drawPath(starPath(QPointF(16, 15.5), 7, 3));
    });
}

// A price rating: a price tag under a rising curve.
QImage priceRatingFieldIcon()
{
    return ArtworkPainter::canvas(kindSize, [](QPainter &painter, const QRectF &) {
        QPainterPath tag;
        tag.moveTo(2.5, 21);
        tag.lineTo(9, 14.5);
        tag.lineTo(24.5, 14.5);
        tag.lineTo(24.5, 27.5);
        tag.lineTo(9, 27.5);
        tag.closeSubpath();
        painter.setPen(rim());
        painter.setBrush(vertical(QRectF(2, 14, 23, 14), QColor(120, 200, 110), QColor(40, 140, 60)));
        painter.drawPath(tag);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(7, 19.3, 3.4, 3.4));
        painter.setPen(stroke(Qt::white, 1.8));
        painter.drawLine(QPointF(13.5, 21), QPointF(21, 21));
        QPainterPath rise;
        rise.moveTo(11, 10);
        rise.lineTo(16.5, 6.5);
        rise.lineTo(20.5, 9);
        rise.lineTo(26, 4.5);
        painter.setPen(stroke(Qt::white, 4.2));
        painter.drawPath(rise);
        painter.setPen(stroke(QColor(196, 48, 36), 2.2));
        painter.drawPath(rise);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(196, 48, 36));
        painter.drawPolygon(QPolygonF({QPointF(29.5, 2), QPointF(23, 3.2), QPointF(27.8, 8.2)}));
    });
}

// A barcode: black bars on a white label.
QImage barcodeFieldIcon()
{
    return ArtworkPainter::canvas(kindSize, [](QPainter &painter, const QRectF &) {
        const QRectF label(2.5, 6.5, 27, 20);
        painter.setPen(rim());
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(label, 2.5, 2.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 20, 24));
        const qreal bars[][2] = {{5.5, 1.5}, {8, 1},    {10, 2},   {13, 1},    {15, 1.5},
                                 {17.5, 1},  {19.5, 2}, {22.5, 1}, {24.5, 1.5}};
        for (const auto &bar : bars) {
            const bool guard = bar[0] < 6 || bar[0] > 24 || bar[0] == 15;
            painter.drawRect(QRectF(bar[0], 9.5, bar[1], guard ? 15 : 12));
        }
    });
}

// A colour zone: a rounded area with a gradient of colours.
QImage colourZoneIcon()
{
    return ArtworkPainter::canvas(kindSize, [](QPainter &painter, const QRectF &) {
        const QRectF zone(3.5, 5.5, 25, 21);
        QLinearGradient colours(zone.topLeft(), zone.bottomRight());
        colours.setColorAt(0, QColor(64, 140, 236));
        colours.setColorAt(0.5, QColor(184, 80, 200));
        colours.setColorAt(1, QColor(250, 160, 40));
        painter.setPen(rim());
        painter.setBrush(colours);
        painter.drawRoundedRect(zone, 5, 5);
        ArtworkPainter::drawGloss(painter, zone, 1.5, 4, 0.5, 140);
    });
}

// A tab item: a page under two tabs, the front one white.
QImage tabItemIcon()
{
    return ArtworkPainter::canvas(kindSize, [](QPainter &painter, const QRectF &) {
        painter.setPen(rim(1.3));
        painter.setBrush(QColor(168, 178, 196));
        painter.drawRoundedRect(QRectF(15.5, 5.5, 11, 8), 2, 2);
        QPainterPath front;
        front.moveTo(3.5, 27.5);
        front.lineTo(3.5, 7.5);
        front.quadTo(3.5, 5.5, 5.5, 5.5);
        front.lineTo(12.5, 5.5);
        front.quadTo(14.5, 5.5, 14.5, 7.5);
        front.lineTo(14.5, 11.5);
        front.lineTo(28.5, 11.5);
        front.lineTo(28.5, 27.5);
        front.closeSubpath();
        painter.setBrush(vertical(QRectF(3, 5, 26, 23), Qt::white, QColor(222, 228, 238)));
        painter.drawPath(front);
        painter.setPen(stroke(QColor(150, 160, 178), 1.3));
        for (qreal y = 16.5; y < 26; y += 3.5)
            painter.drawLine(QPointF(7, y), QPointF(y < 20 ? 25 : 19, y));
    });
}

// A loan: a book with an arrow leaving it.
QImage loanItemIcon()
{
    return ArtworkPainter::canvas(kindSize, [](QPainter &painter, const QRectF &) {
        const QRectF cover(3.5, 5.5, 15, 22);
        painter.setPen(rim());
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(cover.translated(2, 0), 1.5, 1.5);
        painter.setBrush(vertical(cover, QColor(84, 140, 220), QColor(36, 82, 160)));
        painter.drawRoundedRect(cover, 1.5, 1.5);
        painter.setPen(stroke(QColor(255, 255, 255, 170), 1.2));
        painter.drawLine(QPointF(6.5, 7.5), QPointF(6.5, 25.5));
        QPainterPath arrow;
        arrow.moveTo(12, 19.5);
        arrow.lineTo(22, 19.5);
        arrow.lineTo(22, 15);
        arrow.lineTo(30, 21.5);
        arrow.lineTo(22, 28);
        arrow.lineTo(22, 23.5);
        arrow.lineTo(12, 23.5);
        arrow.closeSubpath();
        painter.setPen(rim(1.3));
        painter.setBrush(vertical(QRectF(12, 15, 18, 13), QColor(255, 180, 60), QColor(224, 110, 20)));
        painter.drawPath(arrow);
    });
}

// The general properties: a white gear.
QImage generalPropertiesIcon()
{
    return ArtworkPainter::canvas(toolSize, [](QPainter &painter, const QRectF &) {
        const QPointF centre(12, 12);
        QPainterPath gear;
        constexpr int teeth = 8;
        for (int i = 0; i < teeth * 4; ++i) {
            // Each tooth: two points on the outer circle, then two on the inner one.
            const qreal angle = qDegreesToRadians((i / 4) * 360.0 / teeth + (i % 4 - 1.5) * 360.0 / teeth / 5);
            const qreal radius = (i % 4 == 1 || i % 4 == 2) ? 10.5 : 7.8;
            const QPointF point(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
            if (i == 0)
                gear.moveTo(point);
            else
                gear.lineTo(point);
        }
        gear.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(centre, 3.2, 3.2);
        painter.setPen(rim(1.3));
        painter.setBrush(vertical(QRectF(1, 1, 22, 22), Qt::white, QColor(210, 218, 232)));
        painter.drawPath(gear.subtracted(hole));
    });
}

// New mask, delete mask: a page with a green plus or a red cross.
QImage maskIcon(bool adding)
{
    return ArtworkPainter::canvas(toolSize, [adding](QPainter &painter, const QRectF &) {
        page(painter, QRectF(3.5, 2.5, 14, 18));
        badge(painter, QRectF(11.5, 10.5, 11, 11), adding ? QColor(40, 150, 56) : QColor(204, 44, 36),
              adding ? Glyph::Plus : Glyph::Cross);
    });
}

// More actions: three white dots.
QImage actionsIcon()
{
    return ArtworkPainter::canvas(toolSize, [](QPainter &painter, const QRectF &) {
        painter.setPen(rim(1.2));
        painter.setBrush(Qt::white);
        for (qreal x : {5.0, 12.0, 19.0})
            painter.drawEllipse(QPointF(x, 12), 2.8, 2.8);
    });
}

// New field: a field box with a green plus.
QImage newFieldIcon()
{
    return ArtworkPainter::canvas(toolSize, [](QPainter &painter, const QRectF &) {
        fieldBox(painter, QRectF(1.5, 4.5, 19, 11));
        painter.setPen(stroke(QColor(40, 96, 176), 1.5));
        painter.drawLine(QPointF(5.5, 7.5), QPointF(5.5, 12.5));
        badge(painter, QRectF(11.5, 10.5, 11, 11), QColor(40, 150, 56), Glyph::Plus);
    });
}

// Drops the selected field on the page: an arrow into a tray, in the ink of the up and down icons.
QImage dropFieldIcon()
{
    return ArtworkPainter::canvas(smallSize, [](QPainter &painter, const QRectF &) {
        painter.setPen(stroke(ink, 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(
            QPolygonF({QPointF(9.5, 3.5), QPointF(14.5, 3.5), QPointF(14.5, 13.5), QPointF(9.5, 13.5)}));
        painter.drawLine(QPointF(1.5, 8.5), QPointF(7.5, 8.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPolygon(QPolygonF({QPointF(12, 8.5), QPointF(6.5, 4.5), QPointF(6.5, 12.5)}));
    });
}

// Beside a field that is on no page: an orange arrow pointing to the pages.
QImage unplacedFieldArrow()
{
    return ArtworkPainter::canvas(smallSize, [](QPainter &painter, const QRectF &) {
        QPainterPath arrow;
        arrow.moveTo(2, 6);
        arrow.lineTo(8, 6);
        arrow.lineTo(8, 2.5);
        arrow.lineTo(14, 8);
        arrow.lineTo(8, 13.5);
        arrow.lineTo(8, 10);
        arrow.lineTo(2, 10);
        arrow.closeSubpath();
        painter.setPen(stroke(QColor(150, 70, 0), 1));
        painter.setBrush(vertical(QRectF(2, 2.5, 12, 11), QColor(255, 186, 70), QColor(230, 116, 16)));
        painter.drawPath(arrow);
    });
}

// A new page: a tab with a green plus.
QImage addPageIcon()
{
    return ArtworkPainter::canvas(smallSize, [](QPainter &painter, const QRectF &) {
        QPainterPath tab;
        tab.moveTo(1.5, 13.5);
        tab.lineTo(3.5, 3.5);
        tab.lineTo(12.5, 3.5);
        tab.lineTo(14.5, 13.5);
        painter.setPen(stroke(ink, 1.3));
        painter.setBrush(vertical(QRectF(1, 3, 14, 11), Qt::white, QColor(218, 224, 234)));
        painter.drawPath(tab);
        painter.setPen(stroke(QColor(36, 140, 52), 2));
        painter.drawLine(QPointF(8, 6), QPointF(8, 12));
        painter.drawLine(QPointF(5, 9), QPointF(11, 9));
    });
}

// The inspector with nothing selected: a pointer about to pick an element of a page, drawn soft.
QImage inspectorBackground()
{
    return ArtworkPainter::canvas(QSize(160, 120), [](QPainter &painter, const QRectF &) {
        const QColor line(150, 160, 178);
        // The page with two fields and a picture.
        const QRectF sheet(20.5, 8.5, 104, 96);
        painter.setPen(QPen(line, 1.5));
        painter.setBrush(vertical(sheet, QColor(252, 253, 255), QColor(232, 236, 244)));
        painter.drawRoundedRect(sheet, 6, 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(206, 214, 228));
        painter.drawRoundedRect(QRectF(32, 20, 34, 42), 3, 3);
        for (int i = 0; i < 3; ++i)
            painter.drawRoundedRect(QRectF(74, 22 + i * 14, 40 - i * 8, 6), 3, 3);
        painter.drawRoundedRect(QRectF(32, 72, 80, 6), 3, 3);
        painter.drawRoundedRect(QRectF(32, 86, 56, 6), 3, 3);
        // The picture, picked: a dashed selection with its handles, the pointer on it.
        const QRectF element(28.5, 16.5, 42, 50);
        painter.setPen(QPen(QColor(90, 140, 210), 1.5, Qt::DashLine));
        painter.setBrush(QColor(90, 140, 210, 36));
        painter.drawRect(element);
        painter.setPen(QPen(QColor(90, 140, 210), 1.2));
        painter.setBrush(Qt::white);
        for (const QPointF &corner :
             {element.topLeft(), element.topRight(), element.bottomLeft(), element.bottomRight()})
            painter.drawRect(QRectF(corner - QPointF(3, 3), QSizeF(6, 6)));
        const QPointF tip(56, 46);
        QPainterPath pointer;
        pointer.moveTo(tip);
        for (const QPointF &point : {QPointF(0, 28), QPointF(7, 21.5), QPointF(12, 32), QPointF(17, 29.5),
                                     QPointF(12, 19.5), QPointF(21, 18.5)})
            pointer.lineTo(tip + point);
        pointer.closeSubpath();
        painter.setPen(QPen(QColor(96, 104, 120), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::white);
        painter.drawPath(pointer);
    });
}

// The mask's default category sorting: three rows of growing length beside a downward arrow.
QImage categorySortIcon()
{
    return ArtworkPainter::canvas(toolSize, [](QPainter &painter, const QRectF &) {
        painter.setPen(rim(1.2));
        for (int i = 0; i < 3; ++i) {
            const QRectF row(2.5, 3.5 + i * 6.5, 8 + i * 3.5, 4);
            painter.setBrush(vertical(row, QColor(120, 170, 235), QColor(52, 104, 190)));
            painter.drawRoundedRect(row, 1.5, 1.5);
        }
        ArtworkPainter::drawGlyph(painter, Glyph::ArrowDown, QRectF(15, 3, 8, 18), QColor(36, 140, 52));
    });
}

} // namespace

void ArtworkCatalogue::addMaskDesignerArtwork(ArtworkList &list)
{
    const QString folder = QStringLiteral(":/customization/mask/");
    const struct {
        const char *name;
        QImage (*draw)();
    } pictures[] = {
        {"field-bouton-design.png", textFieldIcon},
        {"number-bouton-design.png", numberFieldIcon},
        {"date-bouton-design.png", dateFieldIcon},
        {"image-bouton-design.png", imageFieldIcon},
        {"check-bouton-design.png", checkFieldIcon},
        {"star-bouton-design.png", rankFieldIcon},
        {"cote-bouton-design.png", priceRatingFieldIcon},
        {"ean-bouton-design.png", barcodeFieldIcon},
        {"color-bouton-design.png", colourZoneIcon},
        {"tab-bouton-design.png", tabItemIcon},
        {"pret-bouton-design.png", loanItemIcon},
        {"general-bouton-design.png", generalPropertiesIcon},
        {"add.png", [] { return maskIcon(true); }},
        {"delete.png", [] { return maskIcon(false); }},
        {"action.png", actionsIcon},
        {"create.png", newFieldIcon},
        {"arrow_dropfield.png", dropFieldIcon},
        {"arrow_dropfield_list.png", unplacedFieldArrow},
        {"addtab.png", addPageIcon},
        {"inspector-background.png", inspectorBackground},
    };
    for (const auto &picture : pictures)
        list.append({folder + QLatin1String(picture.name), picture.draw});
    // The button of the mask's category sorting in its general properties.
    list.append({QStringLiteral(":/customization/views/sort-col.png"), categorySortIcon});
    // Removes the selected field from the list, beside the up and down buttons.
    list.append({QStringLiteral(":/button-icons/remove.png"), [] {
                     return ArtworkPainter::canvas(smallSize, [](QPainter &painter, const QRectF &) {
                         ArtworkPainter::drawGlyph(painter, Glyph::Cross, QRectF(1, 1, 14, 14), QColor(200, 45, 40));
                     });
                 }});
}
