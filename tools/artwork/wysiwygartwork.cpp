// The pictures of the design framework: the cursors of its resize and rotation handles, drawn
// black on a white rim so they show on any content, the delete button's icon and the inspector's
// geometry sheet button.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace
{

const QSize cursorSize(32, 32);

// A line with an arrow head at each end, from a to b, outlined in white.
void drawDoubleArrow(QPainter &painter, const QPointF &a, const QPointF &b)
{
    const QLineF line(a, b);
    const QLineF unit = line.unitVector();
    const QPointF along(unit.dx(), unit.dy());
    const QPointF across(-along.y(), along.x());
    QPainterPath path;
    for (const auto &end : {std::make_pair(a, along), std::make_pair(b, -along)}) {
        const QPointF tip = end.first;
        const QPointF back = tip + end.second * 8;
        path.moveTo(tip);
        path.lineTo(back + across * 5);
        path.lineTo(back - across * 5);
        path.closeSubpath();
    }
    QPainterPath shaft;
    shaft.moveTo(a + along * 6);
    shaft.lineTo(b - along * 6);
    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    painter.drawPath(shaft);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(shaft);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    painter.drawPath(path);
}

QImage resizeCursor(bool diagonal)
{
    return ArtworkPainter::canvas(cursorSize, [diagonal](QPainter &painter, const QRectF &) {
        if (diagonal)
            drawDoubleArrow(painter, QPointF(5, 5), QPointF(27, 27));
        else
            drawDoubleArrow(painter, QPointF(3, 16), QPointF(29, 16));
    });
}

// Three quarters of a circle with an arrow head at its end.
QImage rotationCursor()
{
    return ArtworkPainter::canvas(cursorSize, [](QPainter &painter, const QRectF &) {
        const QRectF circle(6, 6, 20, 20);
        QPainterPath arc;
        arc.arcMoveTo(circle, 90);
        arc.arcTo(circle, 90, 270);
        QPainterPath head;
        head.moveTo(16, 1);
        head.lineTo(23, 6);
        head.lineTo(16, 11);
        head.closeSubpath();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(arc);
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::white);
        painter.drawPath(head);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
        painter.drawPath(arc);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::black);
        painter.drawPath(head);
    });
}

// A white cross on a red disc: the button's tile around it is blue.
QImage deleteIcon()
{
    return ArtworkPainter::canvas(QSize(32, 32), [](QPainter &painter, const QRectF &) {
        painter.setPen(QPen(QColor(120, 20, 16), 1.5));
        painter.setBrush(QColor(214, 48, 40));
        painter.drawEllipse(QRectF(3, 3, 26, 26));
        ArtworkPainter::drawGlyph(painter, ArtworkPainter::Glyph::Cross, QRectF(10, 10, 12, 12), Qt::white);
    });
}

// A blue outline box with a handle at each corner and a measuring arrow under it: the sheet that
// places and sizes the selection.
QImage geometryIcon()
{
    return ArtworkPainter::canvas(QSize(32, 32), [](QPainter &painter, const QRectF &) {
        const QColor blue(40, 96, 176);
        const QRectF box(6.5, 4.5, 19, 15);
        painter.setPen(QPen(blue, 1.5, Qt::DashLine));
        painter.setBrush(QColor(40, 96, 176, 40));
        painter.drawRect(box);
        painter.setPen(QPen(QColor(20, 48, 96), 1));
        painter.setBrush(Qt::white);
        for (const QPointF &corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            painter.drawRect(QRectF(corner - QPointF(2.5, 2.5), QSizeF(5, 5)));
        const qreal y = 26.5;
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawLine(QPointF(box.left(), 23), QPointF(box.left(), 30));
        painter.drawLine(QPointF(box.right(), 23), QPointF(box.right(), 30));
        painter.drawLine(QPointF(box.left() + 2, y), QPointF(box.right() - 2, y));
        QPainterPath heads;
        heads.moveTo(box.left() + 1, y);
        heads.lineTo(box.left() + 5, y - 3);
        heads.lineTo(box.left() + 5, y + 3);
        heads.closeSubpath();
        heads.moveTo(box.right() - 1, y);
        heads.lineTo(box.right() - 5, y - 3);
        heads.lineTo(box.right() - 5, y + 3);
        heads.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPath(heads);
    });
}

} // namespace

void ArtworkCatalogue::addWysiwygArtwork(ArtworkList &list)
{
    list.append({QStringLiteral(":/wysiwyg_framework/cursorResizeDiag.png"), [] { return resizeCursor(true); }});
    list.append({QStringLiteral(":/wysiwyg_framework/cursorResizeHorz.png"), [] { return resizeCursor(false); }});
    list.append({QStringLiteral(":/wysiwyg_framework/cursorRotation.png"), rotationCursor});
    list.append({QStringLiteral(":/wysiwyg_framework/icone_delete.png"), deleteIcon});
    list.append({QStringLiteral(":/wysiwyg_framework/inspect_geometry.png"), geometryIcon});
}
