// The pictures of the action panel and its tool bar: the default tile of a saved filter (a
// light base that takes the panel's colour, a shade and a gloss over it), the tool bar's band
// and the six record commands of the tool bar.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace
{

using Glyph = ArtworkPainter::Glyph;

// All three layers of the default tile are painted on this one canvas size, so they can lie on top
// of each other pixel for pixel.
const QSize tileSize(96, 64);

// Sets up the canvas and painter once and leaves the drawing to the callback, which gets an
// antialiased painter and the rectangle to fill. A new layer drawn through here lines up with the
// others without sizes of its own.
QImage tile(const std::function<void(QPainter &, const QRectF &)> &draw)
{
    QImage image = ArtworkPainter::transparentImage(tileSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset turns 96 x 64 into 84 x 54 at (6, 4). The margin keeps outlines that reach past
    // the rectangle, like the 1.5 pen of the shade, from being cut off at the picture's edge.
    draw(painter, QRectF(QPointF(0, 0), QSizeF(tileSize)).adjusted(6, 4, -6, -6));
    return image;
}

// Light enough for the tint by grey level to show the colour.
QImage tileWhite()
{
    return tile([](QPainter &p, const QRectF &r) {
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, QColor(255, 255, 255));
        fill.setColorAt(1, QColor(205, 205, 205));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(r, 8, 8);
        // Three lines of a list.
        p.setBrush(QColor(150, 150, 150));
        // With the rectangle's top at 4, the bars start at y 16, 28 and 40. The last ends at 45,
        // well above the bottom edge at 58.
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(r.left() + 14, r.top() + 12 + i * 12, r.width() - 28, 5), 2, 2);
    });
}

QImage tileBackground()
{
    return tile([](QPainter &p, const QRectF &r) {
        p.setPen(QPen(QColor(0, 0, 0, 160), 1.5));
        // Only the outline is painted. A filled shape here would cover the light base below it.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 8, 8);
    });
}

QImage tileOver()
{
    return tile([](QPainter &p, const QRectF &r) {
        // The gloss loses all its opacity at mid-height, y 31 for this rectangle.
        QLinearGradient gloss(r.topLeft(), QPointF(r.left(), r.center().y()));
        gloss.setColorAt(0, QColor(255, 255, 255, 170));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        // The shape ends at that same y: 54 less 2 at the top and 27 at the bottom leaves 25, so
        // it runs from 6 to 31. Its lower edge is therefore already transparent and shows no seam.
        p.drawRoundedRect(r.adjusted(2, 2, -2, -r.height() / 2), 6, 6);
    });
}

QImage toolbarBand()
{
    // One pixel of width is enough because the colour changes only from top to bottom.
    return ArtworkPainter::verticalBand(QSize(1, 48), QColor(236, 238, 242), QColor(198, 202, 210));
}

QImage commandIcon(Glyph glyph, const QColor &colour)
{
    return ArtworkPainter::roundIcon(24, colour, glyph);
}

} // namespace

void ArtworkCatalogue::addPanelArtwork(ArtworkList &list)
{
    // Each entry pairs a resource path with a function that returns the picture, not with a
    // finished picture.
    list.append({QStringLiteral(":/collection_templates/filter_default_bg.png"), tileBackground});
    list.append({QStringLiteral(":/collection_templates/filter_default_bg_over.png"), tileOver});
    list.append({QStringLiteral(":/collection_templates/filter_default_bg_white.png"), tileWhite});
    list.append({QStringLiteral(":/mainwindow/toolbar-background.png"), toolbarBand});
    // The folder name stands twice in this path, unlike in the tile paths above, so the two
    // prefixes can't be merged.
    const QString actions = QStringLiteral(":/collection_templates/collection_templates/actions/");
    list.append(
        {actions + QStringLiteral("action_add.png"), [] { return commandIcon(Glyph::Plus, QColor(46, 140, 70)); }});
    list.append(
        {actions + QStringLiteral("action_delete.png"), [] { return commandIcon(Glyph::Minus, QColor(190, 50, 45)); }});
    list.append(
        {actions + QStringLiteral("action_view.png"), [] { return commandIcon(Glyph::Eye, QColor(50, 90, 160)); }});
    list.append({actions + QStringLiteral("action_web_import.png"),
                 [] { return commandIcon(Glyph::Globe, QColor(40, 120, 150)); }});
    list.append({actions + QStringLiteral("action_web_publish.png"),
                 [] { return commandIcon(Glyph::Upload, QColor(110, 80, 160)); }});
    list.append({actions + QStringLiteral("action_customize_view.png"),
                 [] { return commandIcon(Glyph::Pencil, QColor(90, 96, 108)); }});
}
