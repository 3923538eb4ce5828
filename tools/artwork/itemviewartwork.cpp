// The item views' pictures: the cover flow's scroll bar theme, the default thumbnails, the
// buttons that switch a pane's view, the size slider's theme, the loading spinner, the
// thumbnails' eye and the close button of the full-screen windows.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace
{

// A vertical gradient: both ends have x 0, so the colour depends on the height alone. Above top
// and below bottom Qt goes on with the end colours.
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
    // The plate is 26 wide on a 21-pixel image. Cutting it with the clip below leaves the left end
    // round, with a radius of half its height, and the right end straight.
    plate.addRoundedRect(QRectF(0.5, 1.5, 26, 13), 6.5, 6.5);
    QPainterPath clip;
    clip.addRect(0, 0, 21, 16);
    painter.setPen(QColor(90, 90, 90));
    // Pressing reverses the contrast: a lighter plate here and a dark arrow below, instead of a
    // light arrow on a dark plate.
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
    // This fill is one row shorter at the top and at the bottom than the grey one before it, so
    // rows 2 and 13 remain as thin edges. No column differs from another, so the piece can be
    // repeated or stretched sideways without a visible joint.
    painter.fillRect(QRect(0, 3, 4, 10), band(3, 13, QColor(20, 20, 20), QColor(45, 45, 45)));
    return image;
}

// Shared by the cursor's end and middle pieces, so that the two keep the same shading when a
// colour changes.
const QColor cursorLight(205, 205, 205);
const QColor cursorDark(125, 125, 125);

// The cursor's left end: the rounded cap of a light pill; the right end is its mirror image.
QImage cursorSide()
{
    QImage image = ArtworkPainter::transparentImage(QSize(7, 16));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    // The pill is twice as wide as the image, 14 against 7, so that the clip keeps its left cap
    // and a straight piece to join the middle.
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
    // The two border rows, 3 and 12, continue the outline of the end piece, whose one-pixel stroke
    // round y 3.5 and y 12.5 covers the same rows. Moving one piece means moving the other.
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
        // A dark column with a light one to its right reads as a groove lit from one side. The
        // grooves fill rows 4 to 9 of 14, with four free rows above and below.
        painter.fillRect(QRect(x, 4, 1, 6), QColor(80, 80, 80));
        painter.fillRect(QRect(x + 1, 4, 1, 6), QColor(235, 235, 235));
    }
    return image;
}

// A cover without picture: a pale card with a landscape sign.
QImage defaultThumbnail(const QSize &size, const QColor &top, const QColor &bottom, const QColor &sign)
{
    QImage image = ArtworkPainter::transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient follows the height of the picture, so both sizes of thumbnail run through the
    // full range from top to bottom colour.
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(QPen(bottom.darker(125), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 4, 4);

    // The sign takes half of the shorter side and is 0.8 times as high as wide. A 120 x 160 card
    // gives side 60 and a frame of 60 x 48 at 30, 56; a 200 x 200 one gives 100 and a frame of 100
    // x 80 at 50, 60.
    const qreal side = qMin(size.width(), size.height()) * 0.5;
    const QRectF frame(QPointF((size.width() - side) / 2, (size.height() - side * 0.8) / 2), QSizeF(side, side * 0.8));
    // The line is a twentieth of the sign, 3 for side 60 and 5 for side 100, but not below 2. The
    // type is spelled out because qMax cannot deduce one from an int and a qreal.
    painter.setPen(QPen(sign, qMax<qreal>(2, side / 20)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, side / 12, side / 12);
    QPainterPath hills;
    // Two peaks with a dip between them, the left one higher. All offsets are fractions of side,
    // so the sign keeps its shape at any size: with side 60 the first peak stands 22.8 pixels
    // right of and below the frame's top left corner.
    hills.moveTo(frame.left() + side * 0.08, frame.bottom() - side * 0.08);
    hills.lineTo(frame.left() + side * 0.38, frame.top() + side * 0.38);
    hills.lineTo(frame.left() + side * 0.58, frame.top() + side * 0.56);
    hills.lineTo(frame.left() + side * 0.72, frame.top() + side * 0.44);
    hills.lineTo(frame.right() - side * 0.08, frame.bottom() - side * 0.08);
    hills.closeSubpath();
    painter.setBrush(sign);
    painter.drawPath(hills);
    // The sun is stroked with the same pen as the frame, which enlarges it: with side 60 its
    // radius is 4.8 plus half of the 3-pixel line, 6.3 in all.
    painter.drawEllipse(QPointF(frame.right() - side * 0.25, frame.top() + side * 0.22), side * 0.08, side * 0.08);
    return image;
}

// Selects the sign that viewButton draws; addItemViewArtwork pairs each value with its resource
// name.
enum class ViewKind { CoverFlow, Grid, Table };

// The sign of a kind of view on a 22 x 16 button face: dark on the shown view's button,
// pale ("-pressed") on the others.
QImage viewButton(ViewKind kind, bool pressed)
{
    const QSize size(22, 16);
    QImage image = ArtworkPainter::transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = pressed ? QColor(150, 150, 150) : QColor(35, 40, 50);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // There is no default branch, so a new kind needs a case of its own here; without one its
    // button would stay transparent.
    switch (kind) {
    case ViewKind::CoverFlow: {
        painter.drawRect(QRectF(7, 2, 8, 12));
        // The side covers are higher at the edge next to the middle cover, 10 against 8 pixels,
        // which makes them look turned away.
        QPolygonF left({QPointF(1, 4), QPointF(5, 3), QPointF(5, 13), QPointF(1, 12)});
        QPolygonF right({QPointF(17, 3), QPointF(21, 4), QPointF(21, 12), QPointF(17, 13)});
        // The factor is a percentage applied to the colour's HSV value. The dark ink has a value
        // of 50 and needs 260 to reach 130, while the pale one starts at 150 and gets to about 172
        // with 115.
        painter.setBrush(pressed ? ink.lighter(115) : ink.lighter(260));
        painter.drawPolygon(left);
        painter.drawPolygon(right);
        break;
    }
    case ViewKind::Grid:
        // Tiles of 5 pixels stand 6.5 apart, so the last column ends at 20 and the last row at
        // 13.5, inside the 22 x 16 face.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                painter.drawRect(QRectF(2 + column * 6.5, 2 + row * 6.5, 5, 5));
        break;
    case ViewKind::Table:
        // Each row is a short cell and a long one. With a pitch of 3.3 the fourth row ends at
        // 14.1, still above the lower edge.
        for (int row = 0; row < 4; ++row) {
            painter.drawRect(QRectF(2, 2 + row * 3.3, 4, 2.2));
            painter.drawRect(QRectF(7.5, 2 + row * 3.3, 12.5, 2.2));
        }
        break;
    }
    return image;
}

// The customisation dialog's pointer towards the shown view: a pale triangle on 20 x 20.
QImage customizationArrow()
{
    QImage image = ArtworkPainter::transparentImage(QSize(20, 20));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 230, 232));
    // The triangle is symmetrical about y 10, so its tip points to the right at half height.
    painter.drawPolygon(QPolygonF({QPointF(5, 4), QPointF(16, 10), QPointF(5, 16)}));
    return image;
}

// The brace that opens the list of the shown view's types, 10 pixels wide.
QImage customizationBrace()
{
    QImage image = ArtworkPainter::transparentImage(QSize(10, 110));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 200, 204), 1.5));
    QPainterPath path;
    // The path is symmetrical about y 55: the arms at 3 and 107 open to the right, and the point
    // between them reaches left to x 0.5. A new painter has no brush, so the open path is stroked
    // and not filled.
    path.moveTo(8, 3);
    path.quadTo(3, 3, 3, 12);
    path.lineTo(3, 46);
    path.quadTo(3, 55, 0.5, 55);
    path.quadTo(3, 55, 3, 64);
    path.lineTo(3, 98);
    path.quadTo(3, 107, 8, 107);
    painter.drawPath(path);
    return image;
}

// The panel behind the view buttons: a dark screen with a lighter frame, 144 x 110.
QImage customizationPreview()
{
    QImage image = ArtworkPainter::transparentImage(QSize(144, 110));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 120, 126), 1));
    painter.setBrush(band(0, 110, QColor(92, 92, 98), QColor(52, 52, 56)));
    // The screen starts at x 18.5 and leaves a strip at the left free for the separate bar drawn
    // below, from x 4 to 14.
    painter.drawRoundedRect(QRectF(18.5, 0.5, 124, 109), 5, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 70, 76));
    painter.drawRect(QRectF(4, 8, 10, 94));
    return image;
}

// Draws a framed square of picture pixels, centred in an image of side pixels. The list uses 8 in
// 10 and 12 in 14, so both keep a margin of 1.
QImage sliderBox(int side, int picture)
{
    QImage image = ArtworkPainter::transparentImage(QSize(side, side));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = (side - picture) / 2.0;
    // With 12 in 14 the frame runs from 1.5 to 12.5, so its one-pixel line fills whole pixels.
    const QRectF frame(inset + 0.5, inset + 0.5, picture - 1, picture - 1);
    painter.setPen(QPen(QColor(230, 230, 230), 1));
    painter.setBrush(QColor(120, 120, 120));
    painter.drawRect(frame);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 230, 230));
    // The disc sits a little below the centre: for a picture of 12 its middle is at y 8.44 and its
    // radius 2.64, so it ends at 11.08, above the frame's lower line.
    painter.drawEllipse(QPointF(frame.center().x(), frame.center().y() + picture * 0.12), picture * 0.22,
                        picture * 0.22);
    return image;
}

QImage sliderGroove()
{
    QImage image = ArtworkPainter::transparentImage(QSize(120, 8));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient covers y 2 to 6, the height of the groove with its outline. Dark above and
    // lighter below makes it look sunk in.
    QLinearGradient fill(0, 2, 0, 6);
    fill.setColorAt(0, QColor(40, 40, 40));
    fill.setColorAt(1, QColor(110, 110, 110));
    painter.setPen(QPen(QColor(20, 20, 20), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.5, 2.5, 119, 3), 1.5, 1.5);
    return image;
}

QImage sliderCursor(bool pressed)
{
    QImage image = ArtworkPainter::transparentImage(QSize(11, 10));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 10);
    // The pressed knob keeps its shape and is just darker, so swapping the two pictures does not
    // shift it.
    fill.setColorAt(0, pressed ? QColor(180, 180, 180) : QColor(255, 255, 255));
    fill.setColorAt(1, pressed ? QColor(120, 120, 120) : QColor(190, 190, 190));
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(fill);
    // With its outline the knob covers 0.5 to 10.5 across and 0 to 10 down, which fills the height
    // of the image exactly.
    painter.drawEllipse(QRectF(1, 0.5, 9, 9));
    return image;
}

// Twelve spokes fading round the circle; the spinner turns the picture in steps of 30 degrees.
QImage spinner(int side)
{
    QImage image = ArtworkPainter::transparentImage(QSize(side, side));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin goes to the middle so that each rotation turns the next spoke about the centre.
    painter.translate(side / 2.0, side / 2.0);
    const qreal width = side * 0.09;
    for (int i = 0; i < 12; ++i) {
        QColor colour(70, 90, 120);
        // The opacity climbs from 0.15 on the first spoke to 1 on the twelfth. The product with
        // 0.85 is formed first, so the division is not done in integers: spoke 5 gets about 0.54.
        colour.setAlphaF(0.15 + 0.85 * i / 11.0);
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        // Every spoke is drawn at the top and the rotation carries it to its place. At side 64 it
        // reaches from 14.1 to 28.2 from the centre, and the round cap adds 2.9, which stays
        // within the 32 available.
        painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.44));
        // Rotation is clockwise, so the strongest spoke ends up just before the faintest one at
        // the top, and the twelve steps close the circle. The step must stay 360 divided by the
        // number of spokes.
        painter.rotate(30);
    }
    return image;
}

// A dark round button with a white eye, as the thumbnail grid shows on a resting tile.
QImage eye()
{
    QImage image = ArtworkPainter::transparentImage(QSize(54, 54));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 170), 2));
    painter.setBrush(QColor(25, 25, 25, 215));
    painter.drawEllipse(QRectF(2, 2, 50, 50));
    QPainterPath almond;
    almond.moveTo(11, 27);
    // A quadratic curve goes halfway to its control point: pulled towards y 9 from a base of 27,
    // the upper lid peaks at y 18. The lower one mirrors it at 36, so the eye is 32 wide and 18
    // high.
    almond.quadTo(27, 9, 43, 27);
    almond.quadTo(27, 45, 11, 27);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(almond);
    painter.setBrush(QColor(25, 25, 25));
    // The pupil's radius of 6.5 stays inside the half height of 9, so white remains above and
    // below it.
    painter.drawEllipse(QPointF(27, 27), 6.5, 6.5);
    painter.setBrush(Qt::white);
    // A small highlight, up and right of the pupil's centre; it has to be painted last to lie on
    // the pupil.
    painter.drawEllipse(QPointF(29.5, 24.5), 2, 2);
    return image;
}

// The close button of the full-screen windows; red under the mouse.
QImage closeButton(bool hovered)
{
    QImage image = ArtworkPainter::transparentImage(QSize(30, 30));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
    painter.setBrush(hovered ? QColor(200, 30, 30) : QColor(60, 60, 60, 220));
    painter.drawEllipse(QRectF(2, 2, 26, 26));
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // The cross spans 10.5 to 19.5 both ways and is thus centred on 15, 15, like the disc.
    painter.drawLine(QPointF(10.5, 10.5), QPointF(19.5, 19.5));
    painter.drawLine(QPointF(19.5, 10.5), QPointF(10.5, 19.5));
    return image;
}

} // namespace

// Every picture is given as a lambda without parameters that calls its painter with fixed
// arguments, so one painter can serve several paths, as defaultThumbnail does for a pale upright
// card and a dark square one.
void ArtworkCatalogue::addItemViewArtwork(ArtworkList &list)
{
    list.append({QStringLiteral(":/libcoverflow/button.png"), [] { return scrollButton(false); }});
    list.append({QStringLiteral(":/libcoverflow/button-pressed.png"), [] { return scrollButton(true); }});
    list.append({QStringLiteral(":/libcoverflow/slider.png"), [] { return scrollTrack(); }});
    list.append({QStringLiteral(":/libcoverflow/cursor-side.png"), [] { return cursorSide(); }});
    list.append({QStringLiteral(":/libcoverflow/cursor-middle.png"), [] { return cursorMiddle(); }});
    list.append({QStringLiteral(":/libcoverflow/cursor-grip.png"), [] { return cursorGrip(); }});
    list.append({QStringLiteral(":/views/coll_thumbnail_default.png"), [] {
                     return defaultThumbnail(QSize(120, 160), QColor(236, 238, 242), QColor(200, 204, 212),
                                             QColor(150, 156, 168));
                 }});
    list.append({QStringLiteral(":/views/coll_thumbnail_default_cf.png"), [] {
                     return defaultThumbnail(QSize(200, 200), QColor(92, 96, 104), QColor(40, 42, 46),
                                             QColor(150, 156, 168));
                 }});
    // Each pair yields two resources, the plain name and one with "-pressed": "tableview" becomes
    // :/views/tableview.png and :/views/tableview-pressed.png.
    const QList<QPair<QString, ViewKind>> kinds{{QStringLiteral("coverflowview"), ViewKind::CoverFlow},
                                                {QStringLiteral("graphicsview"), ViewKind::Grid},
                                                {QStringLiteral("tableview"), ViewKind::Table}};
    for (const auto &kind : kinds) {
        // The lambdas take a copy of the kind. A reference to the loop's pair would outlive the
        // list, which ends with this method, if the functions are called later.
        const ViewKind view = kind.second;
        list.append({QStringLiteral(":/views/%1.png").arg(kind.first), [view] { return viewButton(view, false); }});
        list.append(
            {QStringLiteral(":/views/%1-pressed.png").arg(kind.first), [view] { return viewButton(view, true); }});
    }
    list.append({QStringLiteral(":/views/slider/box_left.png"), [] { return sliderBox(10, 8); }});
    list.append({QStringLiteral(":/views/slider/box_right.png"), [] { return sliderBox(14, 12); }});
    list.append({QStringLiteral(":/views/slider/slider.png"), [] { return sliderGroove(); }});
    list.append({QStringLiteral(":/views/slider/cursor_released.png"), [] { return sliderCursor(false); }});
    list.append({QStringLiteral(":/views/slider/cursor_pressed.png"), [] { return sliderCursor(true); }});
    list.append({QStringLiteral(":/qml/spin_loading.png"), [] { return spinner(64); }});
    list.append({QStringLiteral(":/views/eye.png"), [] { return eye(); }});
    // These two share a resource folder with the arrow buttons that addGalleryArtwork lists, so a
    // new name in that folder has to be checked against both methods.
    list.append(
        {QStringLiteral(":/mask/fullscreen_toolbar_buttons/delete_off.png"), [] { return closeButton(false); }});
    list.append({QStringLiteral(":/mask/fullscreen_toolbar_buttons/delete_on.png"), [] { return closeButton(true); }});
    // The customisation pictures reuse the signs of the view buttons in their dark form, so a
    // change to viewButton shows in both places.
    list.append(
        {QStringLiteral(":/customization/views/view_table.png"), [] { return viewButton(ViewKind::Table, false); }});
    list.append(
        {QStringLiteral(":/customization/views/view_grid.png"), [] { return viewButton(ViewKind::Grid, false); }});
    list.append({QStringLiteral(":/customization/views/view_coverflow.png"),
                 [] { return viewButton(ViewKind::CoverFlow, false); }});
    list.append({QStringLiteral(":/customization/views/arrow.png"), [] { return customizationArrow(); }});
    list.append({QStringLiteral(":/customization/views/parenthese.png"), [] { return customizationBrace(); }});
    list.append({QStringLiteral(":/customization/views/preview.png"), [] { return customizationPreview(); }});
}
