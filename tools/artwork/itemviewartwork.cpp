// The item views' pictures: the cover flow's scroll bar theme.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{

QLinearGradient band(double top, double bottom, const QColor &light, const QColor &dark)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    return gradient;
}

// The left button: a plate rounded on its outer side with a left arrow; the right button is
// its mirror image.
QImage scrollButton(bool pressed)
{
    QImage image = ArtworkPainter::transparentImage(QSize(21, 16));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(0.5, 1.5, 26, 13), 6.5, 6.5);
    QPainterPath clip;
    clip.addRect(0, 0, 21, 16);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(pressed ? band(1, 15, QColor(150, 150, 150), QColor(95, 95, 95))
                             : band(1, 15, QColor(85, 85, 85), QColor(40, 40, 40)));
    painter.drawPath(plate.intersected(clip));
    QPainterPath arrow;
    arrow.moveTo(7, 8);
    arrow.lineTo(13, 4.5);
    arrow.lineTo(13, 11.5);
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(pressed ? QColor(30, 30, 30) : QColor(210, 210, 210));
    painter.drawPath(arrow);
    return image;
}

// The track: a dark groove across the middle of the bar.
QImage scrollTrack()
{
    QImage image = ArtworkPainter::transparentImage(QSize(4, 16));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 2, 4, 12), QColor(90, 90, 90));
    painter.fillRect(QRect(0, 3, 4, 10), band(3, 13, QColor(20, 20, 20), QColor(45, 45, 45)));
    return image;
}

const QColor cursorLight(205, 205, 205);
const QColor cursorDark(125, 125, 125);

// The cursor's left end: the rounded cap of a light pill; the right end is its mirror image.
QImage cursorSide()
{
    QImage image = ArtworkPainter::transparentImage(QSize(7, 16));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(0.5, 3.5, 14, 9), 4.5, 4.5);
    QPainterPath clip;
    clip.addRect(0, 0, 7, 16);
    painter.setPen(QColor(70, 70, 70));
    painter.setBrush(band(3, 13, cursorLight, cursorDark));
    painter.drawPath(pill.intersected(clip));
    return image;
}

QImage cursorMiddle()
{
    QImage image = ArtworkPainter::transparentImage(QSize(3, 16));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 3, 3, 1), QColor(70, 70, 70));
    painter.fillRect(QRect(0, 12, 3, 1), QColor(70, 70, 70));
    painter.fillRect(QRect(0, 4, 3, 8), band(4, 12, cursorLight, cursorDark));
    return image;
}

// Three short grooves in the middle of the cursor.
QImage cursorGrip()
{
    QImage image = ArtworkPainter::transparentImage(QSize(21, 14));
    QPainter painter(&image);
    for (int x : {7, 10, 13}) {
        painter.fillRect(QRect(x, 4, 1, 6), QColor(80, 80, 80));
        painter.fillRect(QRect(x + 1, 4, 1, 6), QColor(235, 235, 235));
    }
    return image;
}

} // namespace

void ArtworkCatalogue::addItemViewArtwork(ArtworkList &list)
{
    list.append({QStringLiteral(":/libcoverflow/button.png"), [] { return scrollButton(false); }});
    list.append({QStringLiteral(":/libcoverflow/button-pressed.png"), [] { return scrollButton(true); }});
    list.append({QStringLiteral(":/libcoverflow/slider.png"), [] { return scrollTrack(); }});
    list.append({QStringLiteral(":/libcoverflow/cursor-side.png"), [] { return cursorSide(); }});
    list.append({QStringLiteral(":/libcoverflow/cursor-middle.png"), [] { return cursorMiddle(); }});
    list.append({QStringLiteral(":/libcoverflow/cursor-grip.png"), [] { return cursorGrip(); }});
}
