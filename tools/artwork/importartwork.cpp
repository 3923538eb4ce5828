// The icons of the import readers, 64 x 64: a shelf of books with a ribbon for Delicious
// Library, a fan of three covers for the Pedia bundles, and a speech bubble over a comics page
// for BDGest.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{

const QSize iconSize(64, 64);

QImage shelf()
{
    return ArtworkPainter::canvas(iconSize, [](QPainter &p, const QRectF &) {
        // Wooden shelf.
        QLinearGradient wood(0, 50, 0, 58);
        // The gradient spans y 50 to 58, exactly the thickness of the board.
        wood.setColorAt(0, QColor(181, 122, 66));
        wood.setColorAt(1, QColor(120, 74, 34));
        p.setPen(Qt::NoPen);
        p.setBrush(wood);
        p.drawRoundedRect(QRectF(4, 50, 56, 8), 2, 2);
        // Book spines.
        const QColor colours[] = {QColor(196, 58, 48), QColor(52, 104, 178), QColor(64, 150, 86), QColor(230, 170, 40),
                                  QColor(128, 70, 150)};
        // Heights and colours are read with the same index, so both arrays need an entry for every
        // pass of the loop below.
        const qreal heights[] = {38, 32, 42, 30, 36};
        qreal x = 8;
        for (int i = 0; i < 5; ++i) {
            // The third book is thicker. Together the books and their gaps take 4 × 9 + 11 + 5 ×
            // 0.5 = 49.5 pixels from x 8, so the row ends before the board does at x 60.
            const qreal width = i == 2 ? 11 : 9;
            // The top is derived from the height so that every spine stands on the board at y 50;
            // the tallest, 42, reaches up to y 8.
            const QRectF spine(x, 50 - heights[i], width, heights[i]);
            // The shade runs across the spine, from light on the left to dark on the right, which
            // makes it look rounded.
            QLinearGradient shade(spine.topLeft(), spine.topRight());
            shade.setColorAt(0, colours[i].lighter(130));
            shade.setColorAt(1, colours[i].darker(125));
            p.setBrush(shade);
            p.setPen(QPen(colours[i].darker(160), 0.8));
            p.drawRoundedRect(spine, 1.5, 1.5);
            p.setPen(QPen(QColor(255, 255, 255, 150), 1));
            p.drawLine(QPointF(spine.left() + 2, spine.top() + 5), QPointF(spine.right() - 2, spine.top() + 5));
            p.drawLine(QPointF(spine.left() + 2, spine.bottom() - 6), QPointF(spine.right() - 2, spine.bottom() - 6));
            x += width + 0.5;
        }
    });
}

QImage covers()
{
    return ArtworkPainter::canvas(iconSize, [](QPainter &p, const QRectF &) {
        const QColor colours[] = {QColor(70, 130, 200), QColor(220, 120, 50), QColor(90, 170, 90)};
        const qreal angles[] = {-16, 0, 16};
        for (int i = 0; i < 3; ++i) {
            // Saving and restoring keeps the move and the turn of one cover from adding to those
            // of the next.
            p.save();
            p.translate(32, 40);
            // The covers turn about the point 32, 40, which lies in their lower half, since each
            // reaches 24 above it and 14 below. Their tops therefore spread while their feet stay
            // together. Positive angles lean right, and the last cover lies on top.
            p.rotate(angles[i]);
            const QRectF cover(-14, -24, 28, 38);
            p.setPen(QPen(QColor(40, 40, 40, 180), 1));
            QLinearGradient face(cover.topLeft(), cover.bottomRight());
            face.setColorAt(0, colours[i].lighter(140));
            face.setColorAt(1, colours[i]);
            p.setBrush(face);
            p.drawRoundedRect(cover, 2, 2);
            // A picture frame and two title lines on each cover.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 190));
            p.drawRect(QRectF(-9, -19, 18, 16));
            p.drawRect(QRectF(-9, 1, 18, 3));
            p.drawRect(QRectF(-9, 7, 12, 3));
            p.restore();
        }
    });
}

QImage comicsPage()
{
    return ArtworkPainter::canvas(iconSize, [](QPainter &p, const QRectF &) {
        // A page of four panels.
        p.setPen(QPen(QColor(50, 50, 50), 1.2));
        p.setBrush(QColor(252, 250, 240));
        p.drawRoundedRect(QRectF(12, 18, 40, 42), 2, 2);
        p.setBrush(QColor(200, 225, 245));
        p.drawRect(QRectF(16, 22, 15, 16));
        p.setBrush(QColor(250, 215, 170));
        p.drawRect(QRectF(33, 22, 15, 16));
        p.setBrush(QColor(215, 240, 200));
        // The lower panel is 32 wide, as much as the two upper ones with their gap of 2 (15 + 2 +
        // 15).
        p.drawRect(QRectF(16, 40, 32, 16));
        // The speech bubble over it.
        QPainterPath bubble;
        bubble.addEllipse(QRectF(22, 3, 38, 24));
        QPainterPath tail;
        // The tail's two base points lie inside the ellipse and just its tip, at 24, 34, comes
        // out, so the shapes overlap and can merge.
        tail.moveTo(30, 22);
        tail.lineTo(24, 34);
        tail.lineTo(38, 25);
        tail.closeSubpath();
        p.setPen(QPen(QColor(30, 30, 30), 1.6));
        p.setBrush(Qt::white);
        // Uniting the shapes gives one outline round both; drawn separately, the strokes would
        // cross where the tail meets the bubble.
        p.drawPath(bubble.united(tail));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 40, 40));
        // The dots sit at x 33, 41 and 49, centred on the bubble's middle at 41, 15.
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(33 + i * 8, 15), 2.4, 2.4);
    });
}

} // namespace

// The painters take no arguments, so they are handed over by name, to be called for the picture of
// their path.
void ArtworkCatalogue::addImportArtwork(ArtworkList &list)
{
    list.append({QStringLiteral(":/3rdparty-import/delicious-library.png"), shelf});
    list.append({QStringLiteral(":/3rdparty-import/xpedia.png"), covers});
    list.append({QStringLiteral(":/3rdparty-import/bdgest.png"), comicsPage});
}
