// The pictures of the mask designer: the mark of a listed field that is on no page yet.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QPainter>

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

} // namespace

void ArtworkCatalogue::addMaskDesignerArtwork(ArtworkList &list)
{
    list.append({QStringLiteral(":/customization/mask/arrow_dropfield_list.png"), dropFieldMark});
}
