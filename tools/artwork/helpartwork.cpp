// The help window's icons: its tool bar (previous, next, home, zoom, compile), its other
// actions (print, toggle view, find, copy) and the close button of its find bar. Dark strokes
// with light fills, drawn on the 32-pixel icons of the tool bar.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QPainter>
#include <QPainterPath>

namespace help
{

using Glyph = ArtworkPainter::Glyph;

// Of the icons in this size, those from glyphIcon follow it through the rectangle they are given.
// The others are laid out in fixed coordinates for 32 by 32 and do not adapt when this value
// changes.
const QSize iconSize(32, 32);
const QColor ink(52, 58, 70);
const QColor paper(250, 250, 246);
const QColor accent(58, 118, 196);

// The shared stroke of the icons. Round caps and joins soften line ends and corners, and callers
// vary just the width.
QPen pen(qreal width = 2)
{
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QImage glyphIcon(Glyph glyph, const QColor &colour = accent)
{
    return ArtworkPainter::canvas(iconSize, [glyph, colour](QPainter &p, const QRectF &r) {
        // A margin of 5 on every side leaves the glyph a box of 22 by 22 in a 32-pixel icon.
        ArtworkPainter::drawGlyph(p, glyph, r.adjusted(5, 5, -5, -5), colour);
    });
}

QImage home()
{
    return ArtworkPainter::canvas(iconSize, [](QPainter &p, const QRectF &) {
        QPainterPath house;
        house.moveTo(5, 16);
        house.lineTo(16, 5);
        house.lineTo(27, 16);
        p.setPen(pen(2.5));
        // The roof is an open path, and a brush would fill the triangle under it.
        p.setBrush(Qt::NoBrush);
        p.drawPath(house);
        p.setBrush(paper);
        // The walls run from x 9 to 23 while the roof spans 5 to 27, so the eaves stand out by 4
        // on each side.
        p.drawRect(QRectF(9, 15, 14, 12));
        p.setBrush(accent);
        // The door ends at y 27 like the walls and is centred on x 16, under the ridge.
        p.drawRect(QRectF(14, 20, 4, 7));
    });
}

QImage printer()
{
    return ArtworkPainter::canvas(iconSize, [](QPainter &p, const QRectF &) {
        p.setPen(pen(1.5));
        p.setBrush(paper);
        // Painting order makes the depth here: the body covers the foot of this rear sheet, and
        // the front sheet, from y 19 to 28, is then painted over the body, which ends at 23, so it
        // seems to come out of it.
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(150, 156, 168));
        p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
        p.setBrush(paper);
        p.drawRect(QRectF(9, 19, 14, 9));
        p.drawLine(QPointF(12, 23), QPointF(20, 23));
    });
}

QImage panes()
{
    return ArtworkPainter::canvas(iconSize, [](QPainter &p, const QRectF &) {
        p.setPen(pen(1.5));
        p.setBrush(paper);
        p.drawRect(QRectF(4, 6, 24, 20));
        p.setBrush(accent.lighter(150));
        // The side pane repaints the left 8 of the frame's 24 pixels at the same height, so it has
        // to come after the frame.
        p.drawRect(QRectF(4, 6, 8, 20));
        p.setPen(pen(1));
        // Gives three text lines, at y 11, 16 and 21.
        for (int y = 11; y <= 21; y += 5)
            p.drawLine(QPointF(15, y), QPointF(25, y));
    });
}

// A gear: the manual is built anew.
QImage gear()
{
    return ArtworkPainter::canvas(iconSize, [](QPainter &p, const QRectF &) {
        // The origin moves to the icon's centre so that the rotations below turn about the hub.
        p.translate(16, 16);
        p.setPen(pen(1.5));
        p.setBrush(QColor(150, 156, 168));
        for (int i = 0; i < 8; ++i) {
            // A tooth reaches from 13 down to 7 units from the centre. The disc of radius 8.5 is
            // painted later and hides the inner ends, so the teeth seem to grow out of it. Eight
            // turns of 45 degrees complete the circle.
            p.drawRect(QRectF(-2.5, -13, 5, 6));
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 8.5, 8.5);
        p.setBrush(paper);
        // The hole is a disc in the paper colour, not a transparent opening.
        p.drawEllipse(QPointF(0, 0), 3.5, 3.5);
    });
}

// The magnifier with a sign on its glass: "+", "-", or "1" for the normal size.
QImage zoom(const QString &sign)
{
    return ArtworkPainter::canvas(iconSize, [sign](QPainter &p, const QRectF &) {
        p.setPen(pen(2));
        p.setBrush(paper);
        p.drawEllipse(QPointF(13, 13), 9, 9);
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
        // The rim meets the diagonal at about 19.4 (13 + 9 × 0.707), so the handle starts right at
        // the glass.
        p.drawLine(QPointF(20, 20), QPointF(27, 27));
        p.setPen(QPen(accent, 2.5, Qt::SolidLine, Qt::RoundCap));
        // The digit is an upright stroke with a short flag, and the early return keeps it clear of
        // the bar that plus and minus share.
        if (sign == QLatin1String("1")) {
            p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
            p.drawLine(QPointF(13, 8.5), QPointF(10.5, 11));
            return;
        }
        // Any sign other than "1" gets this bar, and "+" adds the upright to it; an unknown sign
        // would therefore look like a minus.
        p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
        if (sign == QLatin1String("+"))
            p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
    });
}

QImage sheets()
{
    return ArtworkPainter::canvas(iconSize, [](QPainter &p, const QRectF &) {
        p.setPen(pen(1.5));
        p.setBrush(QColor(220, 224, 232));
        p.drawRect(QRectF(5, 4, 15, 19));
        p.setBrush(paper);
        // The front sheet lies 7 right of and 5 below the rear one and must be painted second to
        // hide the overlap.
        p.drawRect(QRectF(12, 9, 15, 19));
        p.setPen(pen(1));
        for (int y = 14; y <= 23; y += 3)
            p.drawLine(QPointF(15, y), QPointF(24, y));
    });
}

// The band behind a page title and its right end.
QImage header(bool rightEnd)
{
    // Both pieces are 40 high and use the same vertical gradient, so they join without a step in
    // colour; the right end is 40 wide instead of 400 and adds a diagonal stroke.
    return ArtworkPainter::canvas(QSize(rightEnd ? 40 : 400, 40), [rightEnd](QPainter &p, const QRectF &r) {
        QLinearGradient band(r.topLeft(), r.bottomLeft());
        band.setColorAt(0, accent.lighter(125));
        band.setColorAt(1, accent);
        p.fillRect(r, band);
        if (rightEnd) {
            p.setPen(QPen(paper, 2));
            p.drawLine(QPointF(10, 30), QPointF(30, 10));
        }
    });
}

QImage upArrow()
{
    return ArtworkPainter::canvas(QSize(24, 24), [](QPainter &p, const QRectF &r) {
        // The margin of 3 leaves the arrow 18 by 18 pixels.
        ArtworkPainter::drawGlyph(p, Glyph::ArrowUp, r.adjusted(3, 3, -3, -3), accent);
    });
}

// A collection window in small: a list of records beside a record card.
QImage overview()
{
    return ArtworkPainter::canvas(QSize(320, 180), [](QPainter &p, const QRectF &r) {
        p.setPen(pen(1.5));
        p.setBrush(paper);
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 6, 6);
        // The title bar starts 2 pixels inside the frame, which is itself inset by 2, so the
        // outline stays visible round it.
        p.fillRect(QRectF(4, 4, r.width() - 8, 18), accent);
        p.setPen(pen(1));
        // Rows are 15 high and 19 apart: the last one starts at 32 + 6 × 19 = 146 and ends at 161,
        // still inside the frame. The third row is tinted as the selected record.
        for (int row = 0; row < 7; ++row) {
            p.setBrush(row == 2 ? accent.lighter(160) : paper);
            p.drawRect(QRectF(14, 32 + row * 19, 120, 15));
        }
        p.setBrush(QColor(236, 238, 242));
        p.drawRoundedRect(QRectF(150, 32, 156, 134), 4, 4);
        p.setBrush(accent.lighter(140));
        p.drawRect(QRectF(162, 44, 50, 70));
        for (int line = 0; line < 5; ++line)
            p.drawLine(QPointF(222, 50 + line * 14), QPointF(294, 50 + line * 14));
    });
}

} // namespace help

using namespace help;

// glyphIcon falls back to the accent colour, as for the two arrows; the magnifier and the cross
// ask for ink instead.
void ArtworkCatalogue::addHelpArtwork(ArtworkList &list)
{
    const QString folder = QStringLiteral(":/icons/icons/");
    list.append({folder + QStringLiteral("previous.png"), [] { return glyphIcon(Glyph::ArrowLeft); }});
    list.append({folder + QStringLiteral("next.png"), [] { return glyphIcon(Glyph::ArrowRight); }});
    list.append({folder + QStringLiteral("home.png"), home});
    list.append({folder + QStringLiteral("print.png"), printer});
    list.append({folder + QStringLiteral("view.png"), panes});
    list.append({folder + QStringLiteral("compile.png"), gear});
    list.append({folder + QStringLiteral("zoomin.png"), [] { return zoom(QStringLiteral("+")); }});
    list.append({folder + QStringLiteral("zoomout.png"), [] { return zoom(QStringLiteral("-")); }});
    list.append({folder + QStringLiteral("resetzoom.png"), [] { return zoom(QStringLiteral("1")); }});
    list.append({folder + QStringLiteral("find.png"), [] { return glyphIcon(Glyph::Magnifier, help::ink); }});
    list.append({folder + QStringLiteral("copy.png"), sheets});
    list.append({folder + QStringLiteral("close.png"), [] { return glyphIcon(Glyph::Cross, help::ink); }});
}

// Returns a list of its own instead of adding to a given one, and its names are relative paths
// without the ":/" prefix of the resources.
ArtworkList ArtworkCatalogue::manualPictures()
{
    ArtworkList list;
    list.append({QStringLiteral("header.png"), [] { return header(false); }});
    list.append({QStringLiteral("headerright.png"), [] { return header(true); }});
    list.append({QStringLiteral("up.png"), upArrow});
    // Both language folders get the same drawing, as en/images/overview.png and
    // fr/images/overview.png. A further language needs just its code in this list.
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")})
        list.append({language + QStringLiteral("/images/overview.png"), overview});
    return list;
}
