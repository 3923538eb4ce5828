// The small pictures of the mask items, drawn by the mask's own painting code, and the
// pictures of the field editors: the remove button of image fields, the value-count badge
// of multi-valued fields and the frame of the loan dialog's panel; and the record card's
// tool bar icons.
#include "artworkcatalogue.h"
#include "artworkpainter.h"
#include "maskitemartwork.h"

#include <QPainter>
#include <QPainterPath>

namespace
{

using Glyph = ArtworkPainter::Glyph;

// A red disc with a white cross, on the top-left corner of a picture.
QImage removeMediaButton()
{
    QImage image = ArtworkPainter::transparentImage(QSize(17, 17));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 230), 1.2));
    painter.setBrush(QColor(196, 42, 36));
    painter.drawEllipse(QRectF(1, 1, 15, 15));
    ArtworkPainter::drawGlyph(painter, Glyph::Cross, QRectF(5, 5, 7, 7), Qt::white);
    return image;
}

// One column of the badge's background, tiled across its width: a dark blue band.
QImage countBadgePixel()
{
    QImage image = ArtworkPainter::verticalBand(QSize(1, 20), QColor(96, 118, 158), QColor(52, 68, 102));
    QPainter painter(&image);
    painter.fillRect(0, 0, 1, 1, QColor(140, 160, 196));
    painter.fillRect(0, 19, 1, 1, QColor(36, 46, 70));
    return image;
}

// The loan panel's frame: a rounded dark rim around the "#3e3d40" content, 16 pixels deep;
// the print set-up's white frame: a light rim around "#d7d7d7". Each piece is cut from one
// drawn panel, so corners and edges join.
QImage framePanel(bool white)
{
    constexpr int side = 48;
    QImage image = ArtworkPainter::transparentImage(QSize(side, side));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int ring = 0; ring < 6; ++ring) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 14 + ring * 6));
        const qreal inset = ring * 0.8;
        painter.drawRoundedRect(QRectF(inset, inset + 1, side - 2 * inset, side - 2 * inset - 1), 12 - ring, 12 - ring);
    }
    painter.setPen(QPen(white ? QColor(250, 250, 250) : QColor(118, 117, 124), 1));
    painter.setBrush(white ? QColor(236, 236, 236) : QColor(74, 73, 78));
    painter.drawRoundedRect(QRectF(5.5, 5.5, side - 11, side - 11), 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(white ? QColor(0xd7, 0xd7, 0xd7) : QColor(0x3e, 0x3d, 0x40));
    painter.drawRect(QRectF(16, 16, side - 32, side - 32));
    return image;
}

QImage framePiece(int column, int row, bool white)
{
    const QImage panel = framePanel(white);
    const int x = column == 0 ? 0 : column == 1 ? 16 : 32;
    const int y = row == 0 ? 0 : row == 1 ? 16 : 32;
    const int width = column == 1 ? 1 : 16;
    const int height = row == 1 ? 1 : 16;
    return panel.copy(x + (column == 1 ? 8 : 0), y + (row == 1 ? 8 : 0), width, height);
}

// The record card's tool bar icons, white glyphs for its dark buttons.
QImage cardGlyph(Glyph glyph, const QColor &colour)
{
    QImage image = ArtworkPainter::transparentImage(QSize(16, 16));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ArtworkPainter::drawGlyph(painter, glyph, QRectF(1, 1, 14, 14), colour);
    return image;
}

// A floppy disk: body, label slot and shutter.
QImage saveIcon(const QColor &colour)
{
    QImage image = ArtworkPainter::transparentImage(QSize(16, 16));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.moveTo(2, 2);
    body.lineTo(12, 2);
    body.lineTo(14, 4);
    body.lineTo(14, 14);
    body.lineTo(2, 14);
    body.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(body);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawRect(QRectF(4.5, 3, 6, 3.5));
    painter.drawRect(QRectF(4, 9, 8, 4));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(colour);
    painter.drawRect(QRectF(8.5, 3.5, 1.5, 2.5));
    return image;
}

} // namespace

void ArtworkCatalogue::addMaskArtwork(ArtworkList &list)
{
    for (const QString &path : MaskItemArtwork::paths())
        list.append({path, [path] { return MaskItemArtwork::draw(path); }});

    list.append({QStringLiteral(":/mask/button_remove_media.png"), removeMediaButton});
    list.append({QStringLiteral(":/mask/multivalued-edit-number-pixel.png"), countBadgePixel});
    list.append({QStringLiteral(":/mask/flip.png"), [] { return cardGlyph(Glyph::Reload, Qt::white); }});
    list.append({QStringLiteral(":/mask/edit.png"), [] { return cardGlyph(Glyph::Pencil, Qt::white); }});
    // Lit while the card edits.
    list.append(
        {QStringLiteral(":/mask/edit-pressed.png"), [] { return cardGlyph(Glyph::Pencil, QColor(255, 196, 64)); }});
    list.append({QStringLiteral(":/mask/save.png"), [] { return saveIcon(Qt::white); }});
    list.append({QStringLiteral(":/mask/save-disabled.png"), [] { return saveIcon(QColor(255, 255, 255, 90)); }});
    const struct {
        const char *name;
        int column, row;
    } pieces[] = {{"top-left", 0, 0},     {"top", 1, 0},    {"top-right", 2, 0},   {"right", 2, 1},
                  {"bottom-right", 2, 2}, {"bottom", 1, 2}, {"bottom-left", 0, 2}, {"left", 0, 1}};
    for (const auto &piece : pieces) {
        const int column = piece.column, row = piece.row;
        list.append({QStringLiteral(":/customization/views/frame-") + QLatin1String(piece.name) + QLatin1String(".png"),
                     [column, row] { return framePiece(column, row, false); }});
        list.append({QStringLiteral(":/customization/views/white-frame/frame-") + QLatin1String(piece.name) +
                         QLatin1String(".png"),
                     [column, row] { return framePiece(column, row, true); }});
    }
}
