// The pictures of the backups (":/io/"): the drive of the backup dialogs' headers and the
// outcome marks of the backup log.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace
{

// A drive seen from the front: a steel box with a slot and a green light.
QImage disk()
{
    return ArtworkPainter::canvas(QSize(48, 48), [](QPainter &p, const QRectF &) {
        const QRectF body(4, 14, 40, 22);
        QLinearGradient steel(body.topLeft(), body.bottomLeft());
        steel.setColorAt(0, QColor(0xe4, 0xe8, 0xee));
        steel.setColorAt(1, QColor(0x9a, 0xa3, 0xb0));
        p.setPen(QPen(QColor(0x55, 0x5e, 0x6b), 1.5));
        p.setBrush(steel);
        p.drawRoundedRect(body, 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4a, 0x52, 0x5e));
        p.drawRoundedRect(QRectF(9, 27, 22, 3), 1.5, 1.5);
        p.setBrush(QColor(0x3c, 0xc4, 0x4e));
        p.drawEllipse(QPointF(37, 28.5), 2.5, 2.5);
    });
}

// A disc of the colour with a white mark drawn by the path.
QImage mark(const QColor &colour, const std::function<QPainterPath()> &glyph)
{
    return ArtworkPainter::canvas(QSize(16, 16), [colour, glyph](QPainter &p, const QRectF &) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(glyph());
    });
}

// A ring of dots fading round, the still form of the busy mark.
QImage loading()
{
    return ArtworkPainter::canvas(QSize(16, 16), [](QPainter &p, const QRectF &) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 8; ++i) {
            const double angle = i * M_PI / 4;
            p.setBrush(QColor(0x3a, 0x6e, 0xc8, 60 + i * 24));
            p.drawEllipse(QPointF(8 + 5.5 * std::cos(angle), 8 + 5.5 * std::sin(angle)), 1.6, 1.6);
        }
    });
}

} // namespace

void ArtworkCatalogue::addBackupArtwork(ArtworkList &list)
{
    list.append({QStringLiteral(":/io/loading.png"), loading});
    list.append({QStringLiteral(":/io/disk.png"), disk});
    list.append({QStringLiteral(":/io/success.png"), [] {
                     return mark(QColor(0x2e, 0xa0, 0x43), [] {
                         QPainterPath path(QPointF(4.5, 8.5));
                         path.lineTo(7, 11);
                         path.lineTo(11.5, 5.5);
                         return path;
                     });
                 }});
    list.append({QStringLiteral(":/io/error.png"), [] {
                     return mark(QColor(0xd0, 0x36, 0x2c), [] {
                         QPainterPath path(QPointF(5, 5));
                         path.lineTo(11, 11);
                         path.moveTo(11, 5);
                         path.lineTo(5, 11);
                         return path;
                     });
                 }});
}
