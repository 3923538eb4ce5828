#ifndef ARTWORKPAINTER_H
#define ARTWORKPAINTER_H

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>

#include <functional>

class QPainter;
class QPen;

// What the artwork generator draws with: button plates for each position and state,
// glyphs as paths, grips and bands. Positions and states take the values of the button
// themes (single 0, left 1, center 2, right 4; hovered 1, pressed 2, focused 4, disabled 8).
class ArtworkPainter
{
public:
    enum class Look {
        Neutral,  // light grey plate with a dark glyph or text
        Light,    // small, pale plate of tool rows
        Blue,     // blue plate with a white glyph
        Dark,     // dark plate turning light under the mouse (white text turning black)
        TitleBar, // glyph alone on the dark title bar, a soft disc under the mouse
        Round,    // grey disc turning red under the mouse (close buttons on light bars)
        Subtle,   // barely tinted plate for icons of the tool bars
    };
    enum class Glyph {
        None,
        Cross,
        Bar,
        Square,
        Plus,
        Minus,
        ArrowLeft,
        ArrowRight,
        ArrowUp,
        ArrowDown,
        Magnifier,
        Reload,
        Pencil,
        Eye,
        Globe,
        Upload,
        Calendar,
        Funnel,
        Sigma,
        Dots,
        Folder,
        Trash,
        Expand,
        Sort,
        Barcode,
        Warning,
        Chart,
        LendOut,
        TakeBack,
        AlignLeft,
        AlignCenter,
        AlignRight,
        Justify,
        Question,
        Information,
    };

    ArtworkPainter() = delete;

    static QImage transparentImage(const QSize &size);
    // A transparent picture that draw paints, antialiased, given the picture's rectangle.
    static QImage canvas(const QSize &size, const std::function<void(QPainter &, const QRectF &)> &draw);
    // A themed button picture: the plate for the position and state with the glyph on it
    // (at the left of wide plates, where the button's text goes to the right of it).
    static QImage button(const QSize &size, Look look, Glyph glyph, int position, int state);
    static void drawPlate(QPainter &painter, const QRectF &rect, Look look, int position, int state);
    static void drawGlyph(QPainter &painter, Glyph glyph, const QRectF &box, const QColor &colour);
    static QColor glyphColor(Look look, int state);
    // A white shine fading out downwards over the top share of a rounded frame, inset from
    // its outline; alpha is the shine's at the top.
    static void drawGloss(QPainter &painter, const QRectF &frame, qreal inset, qreal radius, qreal share, int alpha);
    // The outline of a rounded frame with the gloss just inside it; the middle stays clear.
    static void drawGlossyFrame(QPainter &painter, const QRectF &frame, const QPen &outline, qreal radius, qreal share,
                                int alpha);
    // Dots on a diagonal, filling the bottom-right corner, as on a size grip.
    static QImage cornerGrip(const QSize &size, const QColor &dot, const QColor &shine);
    // A row (wide picture) or a column (tall picture) of grip dots.
    static QImage gripDots(const QSize &size, const QColor &dot, const QColor &shine, int count);
    // A vertical gradient from top to bottom, for bands tiled across a width.
    static QImage verticalBand(const QSize &size, const QColor &top, const QColor &bottom);
    // A round icon with a glyph, for message boxes without an icon theme.
    static QImage roundIcon(int side, const QColor &colour, Glyph glyph);
    // The golden padlock of the designer's lock, open or closed, one drawing at any size.
    static QImage padlock(int side, bool open);
    // True when every pixel is the same: nothing would show.
    static bool isBlank(const QImage &image);
};

#endif // ARTWORKPAINTER_H
