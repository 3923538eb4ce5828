// Pictures of the value editors: the calendar pop-up and its buttons, the colour pickers'
// checkerboard, colour matrix, pick cursor and icons, and the detailed view's arrows.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace
{

using Glyph = ArtworkPainter::Glyph;
using Look = ArtworkPainter::Look;

constexpr int hoveredFlag = 1, pressedFlag = 2;

const QStringList singleReleasedHoveredPressed{QStringLiteral("single-released"), QStringLiteral("single-hovered"),
                                               QStringLiteral("single-pressed")};

// The matrix cells, row by row from the top, 39 a row.
const char *const matrixRows[9] = {
    "ffffff ccffff ccccff ccccff ccccff ccccff ccccff ccccff ccccff ccccff ccccff ffccff ffcccc ffcccc ffcccc "
    "ffcccc ffcccc ffcccc ffcccc ffcccc ffcccc ffffcc ccffcc ccffcc ccffcc ccffcc ccffcc ccffcc ccffcc ccffcc "
    "ccffcc 33cccc 66cccc 99cccc cccccc cccc99 cccc99 ffcc99 ffcc99",
    "cccccc 99ffff 99ccff 9999ff 9999ff 9999ff 9999ff 9999ff 9999ff 9999ff cc99ff ff99ff ff99cc ff9999 ff9999 "
    "ff9999 ff9999 ff9999 ff9999 ff9999 ffcc99 ffff99 ccff99 99ff99 99ff99 99ff99 99ff99 99ff99 99ff99 99ff99 "
    "99ffcc 3399cc 6699cc 9999cc cc99cc 00cc99 33cc99 66cc99 99cc99",
    "cccccc 66ffff 66ccff 6699ff 6666ff 6666ff 6666ff 6666ff 6666ff 9966ff cc66ff ff66ff ff66cc ff6699 ff6666 "
    "ff6666 ff6666 ff6666 ff6666 ff9966 ffcc66 ffff66 ccff66 99ff66 66ff66 66ff66 66ff66 66ff66 66ff66 66ff99 "
    "66ffcc 3366cc 6666cc 9966cc cc66cc 99cc66 99cc66 cccc66 cccc66",
    "999999 33ffff 33ccff 3399ff 3366ff 3333ff 3333ff 3333ff 6633ff 9933ff cc33ff ff33ff ff33cc ff3399 ff3366 "
    "ff3333 ff3333 ff3333 ff6633 ff9933 ffcc33 ffff33 ccff33 99ff33 66ff33 33ff33 33ff33 33ff33 33ff66 33ff99 "
    "33ffcc 3333cc 6633cc 9933cc cc33cc 00cc66 33cc66 66cc66 99cc66",
    "999999 00ffff 00ccff 0099ff 0066ff 0000ff 0000ff 0000ff 6600ff 9900ff cc00ff ff00ff ff00cc ff0099 ff0066 "
    "ff0033 ff0000 ff3300 ff6600 ff9900 ffcc00 ffff00 ccff00 99ff00 66ff00 00ff00 00ff00 00ff00 00ff66 00ff99 "
    "00ffcc 333399 663399 993399 cc3399 33cc33 66cc33 99cc33 cccc33",
    "666666 00cccc 00cccc 0099cc 0066cc 0033cc 0000cc 3300cc 6600cc 9900cc cc00cc cc00cc cc00cc cc0099 cc0066 "
    "cc0033 cc0000 cc3300 cc6600 cc9900 cccc00 cccc00 cccc00 99cc00 66cc00 33cc00 00cc00 00cc33 00cc66 00cc99 "
    "00cccc 339999 669999 999999 cc9999 339933 669933 999933 cc9933",
    "666666 009999 009999 009999 006699 003399 000099 330099 660099 990099 990099 990099 990099 990099 990066 "
    "990033 990000 993300 996600 999900 999900 999900 999900 999900 669900 339900 009900 009933 009966 009999 "
    "009999 336699 666699 996699 cc6699 339966 669966 999966 cc9966",
    "333333 006666 006666 006666 006666 003366 000066 330066 660066 660066 660066 660066 660066 660066 660066 "
    "660033 660000 663300 666600 666600 666600 666600 666600 666600 666600 336600 006600 006633 006666 006666 "
    "006666 336666 666666 996666 cc6666 336633 666633 996633 cc6633",
    "000000 003333 003333 003333 003333 003333 000033 330033 330033 330033 330033 330033 330033 330033 330033 "
    "330033 330000 333300 333300 333300 333300 333300 333300 333300 333300 333300 003300 003333 003333 003333 "
    "333333 333366 663366 993366 cc3366 663333 993333 cc3333 ff6633",
};

// 39 x 9 cells of 9 x 9 pixels between one-pixel black grid lines, the border included.
QImage colourMatrix()
{
    constexpr int columns = 39, rows = 9, cell = 10;
    QImage image(columns * cell + 1, rows * cell + 1, QImage::Format_ARGB32);
    image.fill(Qt::black);
    for (int row = 0; row < rows; ++row) {
        const QStringList colours = QString::fromLatin1(matrixRows[row]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (colours.size() != columns)
            return QImage(); // refused by the generator as blank
        for (int column = 0; column < columns; ++column) {
            const QColor colour(QLatin1Char('#') + colours.at(column));
            for (int y = 1; y < cell; ++y)
                for (int x = 1; x < cell; ++x)
                    image.setPixel(column * cell + x, row * cell + y, colour.rgba());
        }
    }
    return image;
}

// White and light grey squares of 8 pixels, white in the top left corner.
QImage checkerboard()
{
    QImage image(96, 96, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ((x / 8 + y / 8) % 2) ? qRgb(204, 204, 204) : qRgb(255, 255, 255));
    return image;
}

// The calendar's month arrows: a light triangle on the dark pop-up, brighter under the mouse.
QImage calendarArrow(bool pointsLeft, int state)
{
    QImage image = ArtworkPainter::transparentImage(QSize(12, 13));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = (state & pressedFlag)   ? QColor(150, 150, 150)
                          : (state & hoveredFlag) ? QColor(255, 255, 255)
                                                  : QColor(205, 205, 205);
    if (state & hoveredFlag) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 45));
        painter.drawRoundedRect(QRectF(0, 0.5, 12, 12), 3, 3);
    }
    QPolygonF triangle;
    if (pointsLeft)
        triangle << QPointF(3, 6.5) << QPointF(8.5, 2.5) << QPointF(8.5, 10.5);
    else
        triangle << QPointF(9, 6.5) << QPointF(3.5, 2.5) << QPointF(3.5, 10.5);
    painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPolygon(triangle);
    return image;
}

// The date pop-up: a dark, slightly translucent rounded panel with a lighter rim and a
// faint band behind the month bar.
QImage calendarBackground()
{
    const QSize size(294, 152);
    QImage image = ArtworkPainter::transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, QColor(62, 64, 70, 240));
    fill.setColorAt(1, QColor(26, 27, 30, 240));
    painter.setPen(QPen(QColor(120, 122, 130, 230), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(panel, 7, 7);
    QLinearGradient band(0, 1, 0, 23);
    band.setColorAt(0, QColor(255, 255, 255, 46));
    band.setColorAt(1, QColor(255, 255, 255, 8));
    QPainterPath clip;
    clip.addRoundedRect(panel.adjusted(1, 1, -1, -1), 6, 6);
    painter.setClipPath(clip);
    painter.fillRect(QRectF(0, 0, size.width(), 23), band);
    painter.setPen(QPen(QColor(0, 0, 0, 110), 1));
    painter.drawLine(QPointF(1, 23.5), QPointF(size.width() - 1, 23.5));
    painter.setPen(QPen(QColor(255, 255, 255, 30), 1));
    painter.drawLine(QPointF(1, 24.5), QPointF(size.width() - 1, 24.5));
    return image;
}

// A pipette whose tip is the cursor's hot spot at (8, 23).
void drawPipette(QPainter &painter, const QTransform &place, const QColor &body, const QColor &outline)
{
    painter.save();
    painter.setTransform(place);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn along the x axis from the tip at (0, 0), then turned to point down-left.
    painter.rotate(-45);
    painter.setPen(QPen(outline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(255, 255, 255, 235));
    QPainterPath tube;
    tube.moveTo(0, 0);
    tube.lineTo(4, -1.6);
    tube.lineTo(14, -1.6);
    tube.lineTo(14, 1.6);
    tube.lineTo(4, 1.6);
    tube.closeSubpath();
    painter.drawPath(tube);
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(13, -3.2, 4, 6.4), 1, 1);
    painter.drawRoundedRect(QRectF(17, -2.4, 6.5, 4.8), 2.4, 2.4);
    painter.restore();
}

QImage pickCursor()
{
    QImage image = ArtworkPainter::transparentImage(QSize(32, 32));
    QPainter painter(&image);
    QTransform place;
    place.translate(8, 23);
    drawPipette(painter, place, QColor(40, 40, 40), Qt::black);
    // A white rim keeps the cursor visible over dark colours.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(8, 23), 1.5, 1.5);
    return image;
}

QImage pipetteIcon()
{
    QImage image = ArtworkPainter::transparentImage(QSize(16, 16));
    QPainter painter(&image);
    QTransform place;
    place.translate(2, 14);
    place.scale(0.55, 0.55);
    drawPipette(painter, place, QColor(52, 110, 200), QColor(40, 42, 48));
    return image;
}

// A colour wheel fading to white at its centre.
QImage chooserIcon()
{
    QImage image = ArtworkPainter::transparentImage(QSize(48, 48));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(24, 24);
    QConicalGradient hues(centre, 0);
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0, QColor::fromHsv((360 - i * 60) % 360, 255, 255));
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(hues);
    painter.drawEllipse(centre, 21.5, 21.5);
    QRadialGradient white(centre, 21.5);
    white.setColorAt(0, QColor(255, 255, 255, 255));
    white.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(white);
    painter.drawEllipse(centre, 21, 21);
    return image;
}

// The detailed view's toggle: a small dark triangle pointing right (collapsed) or down.
QImage disclosureArrow(bool down)
{
    QImage image = ArtworkPainter::transparentImage(QSize(12, 12));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 72, 80), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(70, 72, 80));
    QPolygonF triangle;
    if (down)
        triangle << QPointF(2, 3.5) << QPointF(10, 3.5) << QPointF(6, 8.5);
    else
        triangle << QPointF(3.5, 2) << QPointF(3.5, 10) << QPointF(8.5, 6);
    painter.drawPolygon(triangle);
    return image;
}

} // namespace

void ArtworkCatalogue::addEditorArtwork(ArtworkList &list)
{
    addTheme(list, QStringLiteral(":/calendar_widget/arrow-left-theme"), singleReleasedHoveredPressed,
             [](int, int state) { return calendarArrow(true, state); });
    addTheme(list, QStringLiteral(":/calendar_widget/arrow-right-theme"), singleReleasedHoveredPressed,
             [](int, int state) { return calendarArrow(false, state); });
    addTheme(list, QStringLiteral(":/calendar_widget/calendar-theme"), singleReleasedHoveredPressed,
             [](int position, int state) {
                 return ArtworkPainter::button(QSize(23, 17), Look::Light, Glyph::Calendar, position, state);
             });
    list.append({QStringLiteral(":/calendar_widget/background.png"), calendarBackground});

    list.append({QStringLiteral(":/color_picker/img_transparent_motif.png"), checkerboard});
    list.append({QStringLiteral(":/gradient_picker/img_transparent_motif.png"), checkerboard});
    list.append({QStringLiteral(":/color_picker/img_matrice_colors.png"), colourMatrix});
    list.append({QStringLiteral(":/color_picker/img_color_cursor.png"), pickCursor});
    list.append({QStringLiteral(":/color_picker/img_icon_color_pipette.png"), pipetteIcon});
    list.append({QStringLiteral(":/color_picker/img_icon_color_chooser.png"), chooserIcon});

    list.append({QStringLiteral(":/DetailledView/right_arrow.png"), [] { return disclosureArrow(false); }});
    list.append({QStringLiteral(":/DetailledView/down_arrow.png"), [] { return disclosureArrow(true); }});
}
