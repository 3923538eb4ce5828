// The generic category of the images library installed beside the program: icons of panel
// items, mask backgrounds and panel pictures, one folder per kind.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace
{

using Glyph = ArtworkPainter::Glyph;

// Square canvas shared by all the item pictures. The heart and the star's gradient use fixed
// coordinates that assume 64 by 64, so a change of size means reworking those numbers too.
const QSize itemSize(64, 64);

// A rounded tile of the colour with a white glyph, as the panel shows item pictures.
QImage itemIcon(const QColor &colour, Glyph glyph)
{
    // Everything is inset from the tile, not the canvas: for a 64 by 64 r the tile is 54 by 54 at
    // (5, 5), and the glyph gets 28 by 30 in its middle.
    return ArtworkPainter::canvas(itemSize, [colour, glyph](QPainter &p, const QRectF &r) {
        const QRectF tile = r.adjusted(5, 5, -5, -5);
        QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
        fill.setColorAt(0, colour.lighter(130));
        fill.setColorAt(1, colour.darker(115));
        p.setPen(QPen(colour.darker(150), 1));
        p.setBrush(fill);
        p.drawRoundedRect(tile, 10, 10);
        // The gloss goes over the tile but under the glyph, so the white glyph keeps its full
        // strength.
        ArtworkPainter::drawGloss(p, tile, 1.5, 9, 0.45, 120);
        ArtworkPainter::drawGlyph(p, glyph, tile.adjusted(13, 12, -13, -12), Qt::white);
    });
}

// With bullets each row gets a dot and its line starts 14 from the page's left edge; without them
// the line starts at 8 and a funnel badge is added at the end.
QImage listIcon(bool bullets)
{
    return ArtworkPainter::canvas(itemSize, [bullets](QPainter &p, const QRectF &r) {
        const QRectF page = r.adjusted(12, 6, -12, -6);
        p.setPen(QPen(QColor(110, 116, 128), 1.5));
        p.setBrush(QColor(250, 250, 246));
        p.drawRoundedRect(page, 4, 4);
        for (int i = 0; i < 5; ++i) {
            // With the page running from 6 to 58 the rows fall at 16, 25, 34, 43 and 52. A sixth
            // would be at 61, below the page.
            const qreal y = page.top() + 10 + i * 9;
            if (bullets) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(60, 110, 190));
                p.drawEllipse(QPointF(page.left() + 8, y), 2.5, 2.5);
            }
            // The pen has to be set again for each row, because drawing a bullet turns it off.
            p.setPen(QPen(QColor(120, 124, 134), 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(page.left() + (bullets ? 14 : 8), y), QPointF(page.right() - 7, y));
        }
        // Painted after the rows, so that the badge covers the ends of the lower ones.
        if (!bullets) {
            // A funnel over the list: the records a saved search finds.
            const QRectF badge(r.right() - 30, r.bottom() - 30, 26, 26);
            p.setPen(QPen(QColor(150, 90, 10), 1));
            p.setBrush(QColor(240, 160, 40));
            p.drawEllipse(badge);
            ArtworkPainter::drawGlyph(p, Glyph::Funnel, badge.adjusted(6, 6, -6, -6), Qt::white);
        }
    });
}

QImage starIcon()
{
    return ArtworkPainter::canvas(itemSize, [](QPainter &p, const QRectF &r) {
        QPainterPath star;
        // The top point reaches 26 above the centre but the two lowest only about 21 below it (26
        // * cos 36°). Moving the centre down by 2 evens out the margins: the star spans about 8 to
        // 55.
        const QPointF centre = r.center() + QPointF(0, 2);
        for (int i = 0; i < 10; ++i) {
            // Even steps are the points of the star, odd ones the notches between them. The angle
            // starts at -90, which is straight up because y grows downwards: i = 0 is the top
            // point and i = 1 a notch at -54 degrees.
            const qreal radius = i % 2 ? 11.5 : 26;
            const qreal angle = qDegreesToRadians(-90.0 + i * 36);
            const QPointF point = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
            // The first point must open the path; a lineTo there would draw a line from the origin
            // (0, 0).
            i ? star.lineTo(point) : star.moveTo(point);
        }
        // Joins the last notch to the top point. The fill would close by itself, but the outline
        // would lack that side.
        star.closeSubpath();
        QLinearGradient fill(0, 6, 0, 58);
        fill.setColorAt(0, QColor(255, 222, 90));
        fill.setColorAt(1, QColor(235, 150, 10));
        p.setPen(QPen(QColor(170, 100, 0), 1.5));
        p.setBrush(fill);
        p.drawPath(star);
    });
}

QImage heartIcon()
{
    return ArtworkPainter::canvas(itemSize, [](QPainter &p, const QRectF &) {
        QPainterPath heart;
        // Starts at the bottom tip and goes round by the top of the left lobe, the notch and the
        // top of the right lobe back to the tip. The right half mirrors the left about x = 32, so
        // a control point at x = 4 has its twin at 60; change both together.
        heart.moveTo(32, 56);
        heart.cubicTo(4, 36, 6, 10, 22, 10);
        heart.cubicTo(28, 10, 31, 14, 32, 19);
        heart.cubicTo(33, 14, 36, 10, 42, 10);
        heart.cubicTo(58, 10, 60, 36, 32, 56);
        // Centred in the left lobe rather than the middle, so the light seems to come from the
        // upper left.
        QRadialGradient fill(24, 22, 36);
        fill.setColorAt(0, QColor(255, 120, 120));
        fill.setColorAt(1, QColor(190, 30, 40));
        p.setPen(QPen(QColor(130, 20, 30), 1.5));
        p.setBrush(fill);
        p.drawPath(heart);
    });
}

// A mask background: a tile of paper-like grain, the same on every build.
QImage paperBackground(const QColor &base, quint32 seed)
{
    QImage image(256, 256, QImage::Format_RGB32);
    // The fixed seed makes the grain repeatable. One number is drawn per pixel, row by row, so
    // another loop order or an extra draw would change the whole picture.
    QRandomGenerator grain(seed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // bounded(13) gives 0 to 12, so the shade runs from -6 to 6. The same shade goes to
            // all three channels, which varies the brightness and not the tint.
            const int shade = int(grain.bounded(13)) - 6;
            // The clamp keeps very light or dark bases valid: a channel of 252 with a shade of 6
            // would make 258, outside what QColor accepts.
            image.setPixelColor(x, y,
                                QColor(qBound(0, base.red() + shade, 255), qBound(0, base.green() + shade, 255),
                                       qBound(0, base.blue() + shade, 255)));
        }
    return image;
}

QImage linenBackground()
{
    QImage image(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Every fourth column and row is darker, and crossings add up: (1, 1) loses 0, (0, 1)
            // loses 10, (1, 0) loses 8 and (0, 0) loses 18. As 256 is a multiple of 4, the weave
            // continues unbroken when the tile repeats.
            const int weave = (x % 4 == 0 ? 10 : 0) + (y % 4 == 0 ? 8 : 0);
            image.setPixelColor(x, y, QColor(222 - weave, 216 - weave, 200 - weave));
        }
    return image;
}

QImage gradientBackground()
{
    return ArtworkPainter::canvas(QSize(400, 300), [](QPainter &p, const QRectF &r) {
        QLinearGradient fill(r.topLeft(), r.bottomRight());
        fill.setColorAt(0, QColor(236, 242, 250));
        fill.setColorAt(1, QColor(150, 175, 210));
        p.fillRect(r, fill);
        // Faint wide rings round a point near the top-right corner. Their radii go from 60 to 335,
        // so the larger ones run off the picture.
        p.setPen(QPen(QColor(255, 255, 255, 60), 18));
        for (int i = 0; i < 6; ++i)
            p.drawEllipse(QPointF(360, 30), 60.0 + i * 55, 60.0 + i * 55);
    });
}

// Panel pictures stand at the foot of the panel, over its colour: shapes on transparency.
const QSize pictureSize(200, 150);

QImage booksPicture()
{
    return ArtworkPainter::canvas(pictureSize, [](QPainter &p, const QRectF &r) {
        const QColor spines[] = {QColor(160, 50, 45), QColor(45, 90, 160), QColor(60, 130, 70), QColor(200, 140, 40),
                                 QColor(110, 70, 140)};
        // Matched by index with the spines' colours; the loop count must fit both arrays.
        const int heights[] = {110, 96, 120, 88, 104};
        qreal x = 22;
        for (int i = 0; i < 5; ++i) {
            // Measured up from the shelf's top, 10 above the bottom edge, so books of different
            // heights stand on one line. A step of 31 for a width of 28 leaves a gap of 3.
            const QRectF spine(x, r.bottom() - 10 - heights[i], 28, heights[i]);
            p.setPen(QPen(spines[i].darker(160), 1.5));
            p.setBrush(spines[i]);
            p.drawRoundedRect(spine, 3, 3);
            p.setPen(QPen(QColor(255, 255, 255, 150), 2));
            p.drawLine(QPointF(spine.left() + 5, spine.top() + 14), QPointF(spine.right() - 5, spine.top() + 14));
            p.drawLine(QPointF(spine.left() + 5, spine.bottom() - 14), QPointF(spine.right() - 5, spine.bottom() - 14));
            x += 31;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 60, 40));
        p.drawRect(QRectF(10, r.bottom() - 10, r.width() - 20, 8));
    });
}

QImage discsPicture()
{
    return ArtworkPainter::canvas(pictureSize, [](QPainter &p, const QRectF &r) {
        // The centres are closer than two radii, so the second disc, drawn later, overlaps the
        // first.
        const QPointF centres[] = {QPointF(70, 82), QPointF(132, 92)};
        for (const QPointF &centre : centres) {
            // Slightly larger than the disc's radius of 54, so the edge shows only part of the
            // final lightening that begins at 0.9, about 50 from the centre.
            QRadialGradient disc(centre, 56);
            disc.setColorAt(0, QColor(80, 80, 86));
            disc.setColorAt(0.9, QColor(20, 20, 24));
            disc.setColorAt(1, QColor(50, 50, 56));
            p.setPen(QPen(QColor(10, 10, 12), 1.5));
            p.setBrush(disc);
            p.drawEllipse(centre, 54, 54);
            p.setPen(QPen(QColor(255, 255, 255, 35), 1));
            // Without this each groove would be filled with the disc's gradient and hide the
            // smaller ones drawn before it. The grooves have radii 22 to 46, between the label and
            // the rim.
            p.setBrush(Qt::NoBrush);
            for (int ring = 22; ring < 52; ring += 6)
                p.drawEllipse(centre, ring, ring);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 70, 50));
            p.drawEllipse(centre, 16, 16);
            p.setBrush(QColor(240, 240, 240));
            p.drawEllipse(centre, 3, 3);
        }
        // The discs stand at fixed positions, so the rectangle the canvas passes goes unused.
        Q_UNUSED(r)
    });
}

QImage reelPicture()
{
    return ArtworkPainter::canvas(pictureSize, [](QPainter &p, const QRectF &r) {
        const QPointF centre(r.center().x(), r.center().y() + 4);
        p.setPen(QPen(QColor(40, 44, 52), 2));
        p.setBrush(QColor(120, 128, 140));
        p.drawEllipse(centre, 62, 62);
        p.setBrush(QColor(70, 76, 88));
        for (int i = 0; i < 6; ++i) {
            const qreal angle = qDegreesToRadians(i * 60.0);
            // Neighbouring holes have centres 36 apart and radii of 14, which leaves 8 between
            // them. They reach from 22 to 50 from the centre, clear of both hub and rim.
            p.drawEllipse(centre + QPointF(36 * qCos(angle), 36 * qSin(angle)), 14, 14);
        }
        p.setBrush(QColor(200, 204, 210));
        p.drawEllipse(centre, 9, 9);
        // The end of the film, running out to the right.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 34));
        p.drawRect(QRectF(centre.x(), centre.y() + 50, 96, 14));
        p.setBrush(QColor(230, 230, 230));
        for (qreal x = centre.x() + 4; x < r.right(); x += 9)
            p.drawRect(QRectF(x, centre.y() + 52, 4, 3));
    });
}

} // namespace

// Pairs each file with the function that draws it; nothing is painted until a caller runs draw().
// The paths are relative, without the ":/" of resource pictures, because the --library mode of
// main joins them to the folder it is given and makes the subfolders. Drawing functions that take
// no arguments are listed directly, the others through lambdas that fix their arguments.
ArtworkList ArtworkCatalogue::imagesLibrary()
{
    // The closing slash of each folder is needed, as file names are appended as they are.
    const QString items = QStringLiteral("generic/panel_items/");
    const QString backgrounds = QStringLiteral("generic/bg_mask/");
    const QString pictures = QStringLiteral("generic/panel_picture/");
    return {
        {items + QStringLiteral("list_intelligent.png"), [] { return listIcon(false); }},
        {items + QStringLiteral("list_simple.png"), [] { return listIcon(true); }},
        {items + QStringLiteral("stats.png"), [] { return itemIcon(QColor(70, 130, 200), Glyph::Chart); }},
        {items + QStringLiteral("folder.png"), [] { return itemIcon(QColor(220, 160, 50), Glyph::Folder); }},
        {items + QStringLiteral("search.png"), [] { return itemIcon(QColor(90, 150, 90), Glyph::Magnifier); }},
        {items + QStringLiteral("star.png"), starIcon},
        {items + QStringLiteral("heart.png"), heartIcon},
        {backgrounds + QStringLiteral("paper.png"), [] { return paperBackground(QColor(244, 238, 222), 7); }},
        {backgrounds + QStringLiteral("grey_paper.png"), [] { return paperBackground(QColor(224, 226, 230), 11); }},
        {backgrounds + QStringLiteral("linen.png"), linenBackground},
        {backgrounds + QStringLiteral("blue_gradient.png"), gradientBackground},
        {pictures + QStringLiteral("books.png"), booksPicture},
        {pictures + QStringLiteral("discs.png"), discsPicture},
        {pictures + QStringLiteral("film_reel.png"), reelPicture},
    };
}
