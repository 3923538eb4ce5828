// The pictures of the mask designer: the mark of a listed field that is on no page yet, and
// the buttons of the inspector's sheets, one per kind of item.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace
{

// A blue disc with a white arrow pointing at the page, where the field can be dropped.
QImage dropFieldMark()
{
    return ArtworkPainter::canvas(QSize(16, 16), [](QPainter &painter, const QRectF &) {
        painter.setPen(QPen(QColor(20, 70, 150), 1));
        painter.setBrush(QColor(52, 120, 210));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        ArtworkPainter::drawGlyph(painter, ArtworkPainter::Glyph::ArrowRight, QRectF(3.5, 3, 10, 10), Qt::white);
    });
}

using Glyph = ArtworkPainter::Glyph;

const QColor sheetInk(44, 62, 96);
const QColor sheetBlue(52, 120, 210);

// The common ground of the sheet buttons: a pale card with a soft outline, 32 pixels square.
QImage sheetIcon(const std::function<void(QPainter &)> &draw)
{
    return ArtworkPainter::canvas(QSize(32, 32), [&draw](QPainter &painter, const QRectF &) {
        QLinearGradient card(0, 2, 0, 30);
        card.setColorAt(0, QColor(252, 253, 255));
        card.setColorAt(1, QColor(222, 228, 238));
        painter.setPen(QPen(QColor(150, 162, 184), 1));
        painter.setBrush(card);
        painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
        draw(painter);
    });
}

// A white field box with a blue caret, as a text field shows on a card.
void drawFieldBox(QPainter &painter, const QRectF &box)
{
    painter.setPen(QPen(QColor(120, 134, 160), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 2, 2);
}

void drawText(QPainter &painter, const QRectF &box, const QString &text, int pixelSize, const QColor &colour)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

QPainterPath starPath(const QPointF &centre, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? inner : outer;
        const qreal angle = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF point = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// The decoration: a rounded panel with the default gradient and a grey border.
QImage decorationSheet()
{
    return sheetIcon([](QPainter &painter) {
        QLinearGradient fill(0, 7, 0, 25);
        fill.setColorAt(0, QColor(0x57, 0x5f, 0x7d));
        fill.setColorAt(1, QColor(0xc3, 0xc5, 0xcf));
        painter.setPen(QPen(QColor(150, 150, 150), 2));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(6, 7, 20, 18), 6, 6);
    });
}

// The tab item: a tab open onto its panel, a second one behind it.
QImage tabSheet()
{
    return sheetIcon([](QPainter &painter) {
        const QPen outline(QColor(90, 104, 130), 1);
        painter.setPen(outline);
        painter.setBrush(QColor(168, 180, 202));
        painter.drawRoundedRect(QRectF(17.5, 8.5, 9, 7), 2, 2);
        QPainterPath front;
        front.moveTo(5.5, 25.5);
        front.lineTo(5.5, 8.5);
        front.quadTo(5.5, 6.5, 7.5, 6.5);
        front.lineTo(14.5, 6.5);
        front.quadTo(16.5, 6.5, 16.5, 8.5);
        front.lineTo(16.5, 12.5);
        front.lineTo(26.5, 12.5);
        front.lineTo(26.5, 25.5);
        front.closeSubpath();
        painter.setBrush(Qt::white);
        painter.drawPath(front);
        painter.setPen(QPen(sheetBlue, 1.5));
        for (qreal y : {17.0, 21.0})
            painter.drawLine(QPointF(9, y), QPointF(23, y));
    });
}

QImage glyphSheet(Glyph glyph)
{
    return sheetIcon(
        [glyph](QPainter &painter) { ArtworkPainter::drawGlyph(painter, glyph, QRectF(6, 6, 20, 20), sheetInk); });
}

// The number field: digits in a field box.
QImage numberSheet()
{
    return sheetIcon([](QPainter &painter) {
        drawFieldBox(painter, QRectF(4.5, 9.5, 23, 13));
        drawText(painter, QRectF(4.5, 9.5, 23, 13), QStringLiteral("1.23"), 10, sheetInk);
    });
}

// The value-rating field: a price tag with the euro sign.
QImage cotationSheet()
{
    return sheetIcon([](QPainter &painter) {
        QPainterPath tag;
        tag.moveTo(6, 16);
        tag.lineTo(12, 8);
        tag.lineTo(26, 8);
        tag.lineTo(26, 24);
        tag.lineTo(12, 24);
        tag.closeSubpath();
        painter.setPen(QPen(QColor(150, 110, 30), 1.2));
        painter.setBrush(QColor(246, 204, 92));
        painter.drawPath(tag);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(9.5, 14, 3, 3));
        drawText(painter, QRectF(12, 8, 14, 16), QString(QChar(0x20AC)), 13, QColor(110, 70, 10));
    });
}

// The text field: a field box with "Ab" and a caret.
QImage textSheet()
{
    return sheetIcon([](QPainter &painter) {
        drawFieldBox(painter, QRectF(4.5, 9.5, 23, 13));
        drawText(painter, QRectF(5, 9.5, 15, 13), QStringLiteral("Ab"), 10, sheetInk);
        painter.setPen(QPen(sheetBlue, 1.5));
        painter.drawLine(QPointF(22, 12), QPointF(22, 20));
    });
}

// The star rating: a golden star.
QImage rankSheet()
{
    return sheetIcon([](QPainter &painter) {
        painter.setPen(QPen(QColor(176, 118, 16), 1.2));
        painter.setBrush(QColor(250, 196, 40));
        painter.drawPath(starPath(QPointF(16, 17), 11, 4.6));
    });
}

// The image field: a framed landscape with a sun.
QImage imageSheet()
{
    return sheetIcon([](QPainter &painter) {
        painter.setPen(QPen(QColor(110, 124, 150), 1));
        painter.setBrush(QColor(196, 224, 250));
        painter.drawRect(QRectF(5.5, 7.5, 21, 17));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 200, 60));
        painter.drawEllipse(QRectF(19, 10, 5, 5));
        QPainterPath hills;
        hills.moveTo(6, 24);
        hills.lineTo(12, 15);
        hills.lineTo(17, 21);
        hills.lineTo(20, 18);
        hills.lineTo(26, 24);
        hills.closeSubpath();
        painter.setBrush(QColor(70, 146, 84));
        painter.drawPath(hills);
    });
}

// The check box: a box with a green tick.
QImage checkSheet()
{
    return sheetIcon([](QPainter &painter) {
        drawFieldBox(painter, QRectF(7.5, 7.5, 17, 17));
        QPainterPath tick;
        tick.moveTo(10.5, 16);
        tick.lineTo(14.5, 20.5);
        tick.lineTo(22, 10.5);
        painter.setPen(QPen(QColor(40, 150, 60), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    });
}

} // namespace

void ArtworkCatalogue::addMaskDesignerArtwork(ArtworkList &list)
{
    list.append({QStringLiteral(":/customization/mask/arrow_dropfield_list.png"), dropFieldMark});
    list.append({QStringLiteral(":/customization/mask/color-bouton-design.png"), decorationSheet});
    list.append({QStringLiteral(":/customization/mask/tab-bouton-design.png"), tabSheet});
    list.append(
        {QStringLiteral(":/customization/mask/date-bouton-design.png"), [] { return glyphSheet(Glyph::Calendar); }});
    list.append({QStringLiteral(":/customization/mask/number-bouton-design.png"), numberSheet});
    list.append(
        {QStringLiteral(":/customization/mask/ean-bouton-design.png"), [] { return glyphSheet(Glyph::Barcode); }});
    list.append({QStringLiteral(":/customization/mask/cote-bouton-design.png"), cotationSheet});
    list.append({QStringLiteral(":/customization/mask/field-bouton-design.png"), textSheet});
    list.append(
        {QStringLiteral(":/customization/mask/pret-bouton-design.png"), [] { return glyphSheet(Glyph::LendOut); }});
    list.append({QStringLiteral(":/customization/mask/star-bouton-design.png"), rankSheet});
    list.append({QStringLiteral(":/customization/mask/image-bouton-design.png"), imageSheet});
    list.append({QStringLiteral(":/customization/mask/check-bouton-design.png"), checkSheet});
}
