// The pictures of the media gallery and its full-screen viewer, and the frame pieces of the
// multiple-record editor's cells.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{

using Glyph = ArtworkPainter::Glyph;

// A small white arrow bent round on a blue disc: an alias.
QImage aliasBadge(int side, const QColor &disc)
{
    QImage image = ArtworkPainter::transparentImage(QSize(side, side));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 1));
    painter.setBrush(disc);
    // The half-pixel inset puts the one-pixel outline wholly inside the image: at side 16 the
    // rectangle runs from 0.5 to 15.5 and its stroke covers 0 to 16. The corner radius grows with
    // the side, 3.2 at 16 and 4 at 20.
    painter.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), side / 5.0, side / 5.0);
    // The arrow is laid out on a grid of 16 units, and s turns units into pixels: 1 at side 16,
    // 1.25 at side 20, where the tip at 13 units lands on 16.25.
    const qreal s = side / 16.0;
    QPainterPath path;
    path.moveTo(4 * s, 12 * s);
    path.cubicTo(4 * s, 7 * s, 6 * s, 6 * s, 10 * s, 6 * s);
    // Qt closes an open path when it fills it, so the brush goes off to leave the shaft a plain
    // stroke.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.8 * s, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(path);
    QPainterPath head;
    head.moveTo(9 * s, 3 * s);
    head.lineTo(13 * s, 6 * s);
    head.lineTo(9 * s, 9 * s);
    head.closeSubpath();
    // Without a pen the head keeps its exact outline of 4 by 6 units; the shaft's pen would widen
    // it by 0.9 units on each side.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(head);
    return image;
}

// A torn page with a broken chain link: an alias whose file is gone.
QImage brokenAlias()
{
    QImage image = ArtworkPainter::transparentImage(QSize(70, 70));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(170, 170, 170), 2));
    painter.setBrush(QColor(90, 90, 90));
    QPainterPath page;
    page.moveTo(14, 6);
    page.lineTo(46, 6);
    page.lineTo(56, 16);
    page.lineTo(56, 40);
    // From here the lower edge zigzags between y 40 and y 48, which gives the tear.
    page.lineTo(48, 46);
    page.lineTo(40, 40);
    page.lineTo(30, 48);
    page.lineTo(22, 42);
    page.lineTo(14, 48);
    page.closeSubpath();
    painter.drawPath(page);
    painter.setPen(QPen(QColor(220, 70, 60), 4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, counterclockwise from three o'clock. This link
    // starts at 30 and sweeps 300 degrees, so its gap lies on the right, from 330 to 30. The next
    // one starts at 210 and leaves 150 to 210 open on its left, so the two gaps face each other.
    painter.drawArc(QRectF(10, 50, 18, 12), 30 * 16, 300 * 16);
    painter.drawArc(QRectF(40, 50, 18, 12), 210 * 16, 300 * 16);
    // The two slanted strokes stand in the space between the links, from x 28 to x 40.
    painter.drawLine(QPointF(31, 52), QPointF(34, 48));
    painter.drawLine(QPointF(36, 62), QPointF(39, 58));
    return image;
}

// A round previous or next button of the viewer, 54 pixels.
QImage arrowButton(bool next, bool hovered)
{
    QImage image = ArtworkPainter::transparentImage(QSize(54, 54));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, hovered ? 255 : 190), 2.5));
    painter.setBrush(hovered ? QColor(90, 120, 200, 230) : QColor(50, 50, 50, 200));
    // The 2.5-pixel pen adds 1.25 on each side, so the ring reaches from 1.75 to 52.25 and is not
    // cut off by the image edge.
    painter.drawEllipse(QRectF(3, 3, 48, 48));
    // The glyph's box is centred on 27, 27, the centre of the circle.
    ArtworkPainter::drawGlyph(painter, next ? Glyph::ArrowRight : Glyph::ArrowLeft, QRectF(16, 16, 22, 22), Qt::white);
    return image;
}

// An orange warning triangle with an exclamation mark.
QImage warningSign()
{
    QImage image = ArtworkPainter::transparentImage(QSize(23, 23));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(170, 90, 0), 1));
    painter.setBrush(QColor(245, 150, 30));
    painter.drawEllipse(QRectF(1.5, 1.5, 20, 20));
    painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(11.5, 6.5), QPointF(11.5, 12.5));
    // The round cap turns a single point into a dot as wide as the stroke, 2.6 pixels.
    painter.drawPoint(QPointF(11.5, 16.5));
    return image;
}

// The orange bar on the left edge of a cell whose records differ.
QImage frameLeft()
{
    QImage image = ArtworkPainter::transparentImage(QSize(12, 60));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The shadow fades to the right from x 6 to x 12. It is painted before the bar, which then
    // covers its left part up to x 7, so only the fading side shows.
    QLinearGradient shadow(6, 0, 12, 0);
    shadow.setColorAt(0, QColor(0, 0, 0, 50));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setBrush(shadow);
    painter.drawRoundedRect(QRectF(5, 3, 7, 55), 3, 3);
    QLinearGradient bar(0, 0, 0, 60);
    bar.setColorAt(0, QColor(0xf0, 0x9a, 0x20));
    bar.setColorAt(0.5, QColor(0xf8, 0xb2, 0x37));
    bar.setColorAt(1, QColor(0xf0, 0x9a, 0x20));
    painter.setBrush(bar);
    // A radius of half the 7-pixel width makes both ends of the bar full half circles.
    painter.drawRoundedRect(QRectF(0, 2, 7, 56), 3.5, 3.5);
    return image;
}

// A soft dark shadow along the right edge of a cell.
QImage frameRight()
{
    QImage image = ArtworkPainter::transparentImage(QSize(15, 62));
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 15, 0);
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 60));
    // The fill covers rows 4 to 57 of 62, which leaves four transparent rows above and below the
    // shadow.
    painter.fillRect(QRect(0, 4, 15, 54), gradient);
    return image;
}

} // namespace

// Each entry joins a resource path to a function that returns the picture, not to a finished
// image. Functions with parameters are wrapped in lambdas that fix the arguments; the others are
// passed by name.
void ArtworkCatalogue::addGalleryArtwork(ArtworkList &list)
{
    list.append({QStringLiteral(":/mask/alias.png"), [] { return aliasBadge(16, QColor(40, 110, 210)); }});
    list.append({QStringLiteral(":/mask/alias-edit.png"), [] { return aliasBadge(20, QColor(230, 120, 20)); }});
    list.append({QStringLiteral(":/mask/broken-alias.png"), brokenAlias});
    const QString buttons = QStringLiteral(":/mask/fullscreen_toolbar_buttons/");
    // The first flag picks the direction and the second the hover look, so the "_on" names must go
    // with a second argument of true.
    list.append({buttons + QStringLiteral("left_off.png"), [] { return arrowButton(false, false); }});
    list.append({buttons + QStringLiteral("left_on.png"), [] { return arrowButton(false, true); }});
    list.append({buttons + QStringLiteral("right_off.png"), [] { return arrowButton(true, false); }});
    list.append({buttons + QStringLiteral("right_on.png"), [] { return arrowButton(true, true); }});
    list.append({QStringLiteral(":/multiple-edition/warning.png"), warningSign});
    list.append({QStringLiteral(":/multiple-edition/frame-left.png"), frameLeft});
    list.append({QStringLiteral(":/multiple-edition/frame-right.png"), frameRight});
}
