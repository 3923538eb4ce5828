// The core utilities' standard icons.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QPainter>

namespace
{

using Glyph = ArtworkPainter::Glyph;

// Draws the bare glyph on a transparent ground, with no coloured plate behind it, so the colour
// given must itself stand out against whatever the icon is shown on.
QImage icon(Glyph glyph, const QColor &colour)
{
    QImage image = ArtworkPainter::transparentImage(QSize(16, 16));
    QPainter painter(&image);
    // 14 x 14 at (1, 1) leaves one clear pixel on each side of the 16 x 16 picture.
    ArtworkPainter::drawGlyph(painter, glyph, QRectF(1, 1, 14, 14), colour);
    return image;
}

} // namespace

void ArtworkCatalogue::addUtilityArtwork(ArtworkList &list)
{
    // The lambdas below capture this by value because the list keeps them after this function has
    // returned. A reference to the local would dangle by then.
    const QColor ink(60, 64, 72);
    // Red sets deletion apart from the neutral ink. The colour is written inside the lambda, so
    // nothing needs capturing.
    list.append(
        {QStringLiteral(":/images/standard_icon_delete.png"), [] { return icon(Glyph::Cross, QColor(200, 45, 40)); }});
    // The edit button further down uses the same glyph and ink, so both paths show the same
    // picture.
    list.append({QStringLiteral(":/images/standard_icon_rename.png"), [ink] { return icon(Glyph::Pencil, ink); }});
    list.append(
        {QStringLiteral(":/images/standard_icon_reload.png"), [] { return icon(Glyph::Reload, QColor(40, 120, 60)); }});
    list.append({QStringLiteral(":/images/standard_icon_textleft.png"), [ink] { return icon(Glyph::AlignLeft, ink); }});
    list.append(
        {QStringLiteral(":/images/standard_icon_textcenter.png"), [ink] { return icon(Glyph::AlignCenter, ink); }});
    list.append(
        {QStringLiteral(":/images/standard_icon_textright.png"), [ink] { return icon(Glyph::AlignRight, ink); }});
    list.append(
        {QStringLiteral(":/images/standard_icon_textjustify.png"), [ink] { return icon(Glyph::Justify, ink); }});
    // The Edit, Up and Down buttons of the driver settings lists.
    list.append({QStringLiteral(":/button-icons/edit.png"), [ink] { return icon(Glyph::Pencil, ink); }});
    list.append({QStringLiteral(":/button-icons/up.png"), [ink] { return icon(Glyph::ArrowUp, ink); }});
    list.append({QStringLiteral(":/button-icons/down.png"), [ink] { return icon(Glyph::ArrowDown, ink); }});
    // The Add button of the statistics counters, beside Edit, Up and Down.
    list.append({QStringLiteral(":/button-icons/add.png"), [] { return icon(Glyph::Plus, QColor(40, 120, 60)); }});
}
