#include "artworkpainter.h"

#include "generalutil.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace
{

constexpr int hoveredFlag = 1, pressedFlag = 2, focusedFlag = 4, disabledFlag = 8;
constexpr int leftPosition = 1, centerPosition = 2, rightPosition = 4;

struct PlateColours {
    QColor top, bottom, border;
};

PlateColours plateColours(ArtworkPainter::Look look, int state)
{
    using Look = ArtworkPainter::Look;
    const int kind = (state & pressedFlag) ? 2 : (state & hoveredFlag) ? 1 : 0;
    // Normal, hovered, pressed.
    static const PlateColours neutral[3] = {{{250, 250, 250}, {220, 222, 227}, {142, 145, 153}},
                                            {{255, 255, 255}, {228, 235, 247}, {96, 128, 186}},
                                            {{194, 197, 205}, {226, 228, 233}, {112, 115, 124}}};
    static const PlateColours light[3] = {{{253, 253, 253}, {233, 234, 238}, {168, 170, 177}},
                                          {{255, 255, 255}, {236, 242, 251}, {118, 148, 200}},
                                          {{208, 211, 218}, {236, 237, 240}, {133, 136, 145}}};
    static const PlateColours blue[3] = {{{112, 164, 232}, {44, 98, 188}, {34, 70, 140}},
                                         {{142, 188, 246}, {66, 124, 214}, {40, 80, 160}},
                                         {{38, 86, 168}, {86, 136, 214}, {26, 56, 118}}};
    static const PlateColours dark[3] = {{{92, 92, 92}, {50, 50, 50}, {16, 16, 16}},
                                         {{250, 250, 250}, {204, 204, 204}, {90, 90, 90}},
                                         {{166, 166, 166}, {214, 214, 214}, {70, 70, 70}}};
    static const PlateColours subtle[3] = {{{0, 0, 0, 12}, {0, 0, 0, 24}, {0, 0, 0, 46}},
                                           {{255, 255, 255, 210}, {222, 229, 242, 210}, {0, 0, 0, 90}},
                                           {{0, 0, 0, 56}, {0, 0, 0, 30}, {0, 0, 0, 115}}};
    static const PlateColours round[3] = {{{160, 160, 160}, {112, 112, 112}, {90, 90, 90}},
                                          {{240, 92, 80}, {192, 42, 36}, {150, 30, 25}},
                                          {{150, 28, 24}, {118, 20, 16}, {90, 14, 10}}};
    static const PlateColours titleBar[3] = {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
                                             {{255, 255, 255, 70}, {255, 255, 255, 40}, {255, 255, 255, 90}},
                                             {{0, 0, 0, 120}, {0, 0, 0, 90}, {0, 0, 0, 150}}};
    switch (look) {
    case Look::Neutral:
        return neutral[kind];
    case Look::Light:
        return light[kind];
    case Look::Blue:
        return blue[kind];
    case Look::Dark:
        return dark[kind];
    case Look::Subtle:
        return subtle[kind];
    case Look::Round:
        return round[kind];
    case Look::TitleBar:
        return titleBar[kind];
    }
    return neutral[kind];
}

// Maps a point of the unit square onto the box.
struct UnitBox {
    QRectF box;
    QPointF operator()(qreal x, qreal y) const { return {box.left() + x * box.width(), box.top() + y * box.height()}; }
    QRectF rect(qreal x, qreal y, qreal w, qreal h) const
    {
        return {(*this)(x, y), QSizeF(w * box.width(), h * box.height())};
    }
};

QPolygonF polygon(const UnitBox &u, std::initializer_list<QPointF> points)
{
    QPolygonF result;
    for (const QPointF &p : points)
        result << u(p.x(), p.y());
    return result;
}

void arrowHead(QPainter &painter, const UnitBox &u, QPointF tip, QPointF back1, QPointF back2)
{
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(polygon(u, {tip, back1, back2}));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

QImage ArtworkPainter::transparentImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage ArtworkPainter::canvas(const QSize &size, const std::function<void(QPainter &, const QRectF &)> &draw)
{
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void ArtworkPainter::drawGloss(QPainter &painter, const QRectF &frame, qreal inset, qreal radius, qreal share,
                               int alpha)
{
    QPainterPath gloss;
    gloss.addRoundedRect(frame.adjusted(inset, inset, -inset, -frame.height() * (1 - share)), radius, radius);
    QLinearGradient shine(frame.topLeft(), QPointF(frame.left(), frame.top() + frame.height() * share));
    shine.setColorAt(0, QColor(255, 255, 255, alpha));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillPath(gloss, shine);
}

void ArtworkPainter::drawGlossyFrame(QPainter &painter, const QRectF &frame, const QPen &outline, qreal radius,
                                     qreal share, int alpha)
{
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, radius, radius);
    drawGloss(painter, frame, 2, radius - 1, share, alpha);
}

QColor ArtworkPainter::glyphColor(Look look, int state)
{
    const bool active = state & (hoveredFlag | pressedFlag);
    switch (look) {
    case Look::Blue:
    case Look::Round:
        return QColor(255, 255, 255);
    case Look::Dark:
        return active ? QColor(20, 20, 20) : QColor(255, 255, 255);
    case Look::TitleBar:
        return active ? QColor(255, 255, 255) : QColor(205, 205, 205);
    case Look::Subtle:
        return QColor(55, 58, 66);
    case Look::Neutral:
    case Look::Light:
        break;
    }
    return active ? QColor(30, 60, 120) : QColor(66, 68, 76);
}

void ArtworkPainter::drawPlate(QPainter &painter, const QRectF &rect, Look look, int position, int state)
{
    const PlateColours colours = plateColours(look, state);
    const QRectF r = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, colours.top);
    fill.setColorAt(1, colours.bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(colours.border, 1));

    if (look == Look::Round || look == Look::TitleBar) {
        const qreal side = qMin(r.width(), r.height());
        QRectF disc(0, 0, side, side);
        disc.moveCenter(r.center());
        painter.drawEllipse(disc);
        painter.restore();
        return;
    }

    // Inner buttons of a row lose their rounded sides and keep a divider on the right.
    const qreal radius = qMin<qreal>(4, r.height() / 4);
    QRectF shape = r;
    if (position == leftPosition || position == centerPosition)
        shape.setRight(r.right() + 3 * radius);
    if (position == centerPosition || position == rightPosition)
        shape.setLeft(r.left() - 3 * radius);
    painter.setClipRect(rect);
    painter.drawRoundedRect(shape, radius, radius);
    if (!(state & pressedFlag) && look != Look::Subtle) {
        QColor shine(255, 255, 255, look == Look::Dark ? 40 : 150);
        painter.setPen(QPen(shine, 1));
        painter.drawLine(QPointF(shape.left() + radius, r.top() + 1), QPointF(shape.right() - radius, r.top() + 1));
    }
    if (position == leftPosition || position == centerPosition) {
        painter.setPen(QPen(colours.border, 1));
        painter.drawLine(QPointF(r.right(), r.top()), QPointF(r.right(), r.bottom()));
    }
    if (state & focusedFlag) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(64, 128, 228, 220), 1.5));
        painter.drawRoundedRect(shape.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
    }
    painter.restore();
}

void ArtworkPainter::drawGlyph(QPainter &painter, Glyph glyph, const QRectF &box, const QColor &colour)
{
    if (glyph == Glyph::None)
        return;
    const UnitBox u{box};
    const qreal side = qMin(box.width(), box.height());
    const qreal stroke = qMax<qreal>(1.3, side * 0.13);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const auto line = [&](qreal x1, qreal y1, qreal x2, qreal y2) { painter.drawLine(u(x1, y1), u(x2, y2)); };
    const auto filled = [&](std::initializer_list<QPointF> points) {
        painter.setBrush(colour);
        painter.drawPolygon(polygon(u, points));
        painter.setBrush(Qt::NoBrush);
    };
    const auto dot = [&](qreal x, qreal y, qreal r) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(u(x, y), r * box.width(), r * box.height());
        painter.restore();
    };

    switch (glyph) {
    case Glyph::None:
        break;
    case Glyph::Cross:
        line(0.2, 0.2, 0.8, 0.8);
        line(0.8, 0.2, 0.2, 0.8);
        break;
    case Glyph::Bar:
        line(0.18, 0.78, 0.82, 0.78);
        break;
    case Glyph::Square:
        painter.drawRect(u.rect(0.18, 0.18, 0.64, 0.64));
        line(0.18, 0.22, 0.82, 0.22);
        break;
    case Glyph::Plus:
        line(0.5, 0.14, 0.5, 0.86);
        line(0.14, 0.5, 0.86, 0.5);
        break;
    case Glyph::Minus:
        line(0.14, 0.5, 0.86, 0.5);
        break;
    case Glyph::ArrowLeft:
        filled({{0.7, 0.14}, {0.24, 0.5}, {0.7, 0.86}});
        break;
    case Glyph::ArrowRight:
        filled({{0.3, 0.14}, {0.76, 0.5}, {0.3, 0.86}});
        break;
    case Glyph::ArrowUp:
        filled({{0.14, 0.7}, {0.5, 0.24}, {0.86, 0.7}});
        break;
    case Glyph::ArrowDown:
        filled({{0.14, 0.3}, {0.5, 0.76}, {0.86, 0.3}});
        break;
    case Glyph::Magnifier:
        painter.drawEllipse(u.rect(0.12, 0.12, 0.52, 0.52));
        painter.setPen(QPen(colour, stroke * 1.5, Qt::SolidLine, Qt::RoundCap));
        line(0.6, 0.6, 0.86, 0.86);
        break;
    case Glyph::Reload: {
        QPainterPath arc;
        const QRectF ring = u.rect(0.18, 0.18, 0.64, 0.64);
        arc.arcMoveTo(ring, 60);
        arc.arcTo(ring, 60, 270);
        painter.drawPath(arc);
        arrowHead(painter, u, {0.86, 0.24}, {0.5, 0.12}, {0.74, 0.5});
        break;
    }
    case Glyph::Pencil:
        filled({{0.16, 0.84}, {0.24, 0.6}, {0.64, 0.2}, {0.8, 0.36}, {0.4, 0.76}});
        break;
    case Glyph::Eye: {
        QPainterPath eye;
        eye.moveTo(u(0.08, 0.5));
        eye.quadTo(u(0.5, 0.05), u(0.92, 0.5));
        eye.quadTo(u(0.5, 0.95), u(0.08, 0.5));
        painter.drawPath(eye);
        dot(0.5, 0.5, 0.14);
        break;
    }
    case Glyph::Globe:
        painter.drawEllipse(u.rect(0.12, 0.12, 0.76, 0.76));
        painter.drawEllipse(u.rect(0.34, 0.12, 0.32, 0.76));
        line(0.12, 0.5, 0.88, 0.5);
        break;
    case Glyph::Upload:
        line(0.5, 0.66, 0.5, 0.2);
        arrowHead(painter, u, {0.5, 0.08}, {0.28, 0.34}, {0.72, 0.34});
        line(0.16, 0.86, 0.84, 0.86);
        break;
    case Glyph::Calendar:
        painter.drawRect(u.rect(0.14, 0.22, 0.72, 0.64));
        painter.fillRect(u.rect(0.14, 0.22, 0.72, 0.16), colour);
        line(0.34, 0.1, 0.34, 0.28);
        line(0.66, 0.1, 0.66, 0.28);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                dot(0.3 + column * 0.2, 0.55 + row * 0.18, 0.045);
        break;
    case Glyph::Funnel:
        filled({{0.1, 0.16}, {0.9, 0.16}, {0.58, 0.52}, {0.58, 0.86}, {0.42, 0.76}, {0.42, 0.52}});
        break;
    case Glyph::Sigma:
        painter.drawPolyline(polygon(u, {{0.76, 0.2}, {0.24, 0.2}, {0.56, 0.5}, {0.24, 0.8}, {0.76, 0.8}}));
        break;
    case Glyph::Dots:
        for (qreal x : {0.2, 0.5, 0.8})
            dot(x, 0.5, 0.09);
        break;
    case Glyph::Folder:
        filled({{0.08, 0.24}, {0.38, 0.24}, {0.46, 0.34}, {0.92, 0.34}, {0.92, 0.82}, {0.08, 0.82}});
        break;
    case Glyph::Trash:
        line(0.14, 0.24, 0.86, 0.24);
        line(0.4, 0.12, 0.6, 0.12);
        painter.drawPolygon(polygon(u, {{0.24, 0.34}, {0.76, 0.34}, {0.7, 0.88}, {0.3, 0.88}}));
        break;
    case Glyph::Expand:
        painter.drawPolyline(polygon(u, {{0.12, 0.4}, {0.12, 0.12}, {0.4, 0.12}}));
        painter.drawPolyline(polygon(u, {{0.6, 0.12}, {0.88, 0.12}, {0.88, 0.4}}));
        painter.drawPolyline(polygon(u, {{0.88, 0.6}, {0.88, 0.88}, {0.6, 0.88}}));
        painter.drawPolyline(polygon(u, {{0.4, 0.88}, {0.12, 0.88}, {0.12, 0.6}}));
        break;
    case Glyph::Sort:
        filled({{0.22, 0.44}, {0.5, 0.1}, {0.78, 0.44}});
        filled({{0.22, 0.56}, {0.5, 0.9}, {0.78, 0.56}});
        break;
    case Glyph::Barcode: {
        const qreal bars[][2] = {{0.12, 0.06}, {0.24, 0.04}, {0.32, 0.1}, {0.48, 0.04},
                                 {0.58, 0.08}, {0.72, 0.04}, {0.8, 0.08}};
        for (const auto &bar : bars)
            painter.fillRect(u.rect(bar[0], 0.16, bar[1], 0.68), colour);
        break;
    }
    case Glyph::Warning:
        painter.drawPolygon(polygon(u, {{0.5, 0.1}, {0.92, 0.86}, {0.08, 0.86}}));
        line(0.5, 0.38, 0.5, 0.6);
        dot(0.5, 0.74, 0.05);
        break;
    case Glyph::Chart:
        painter.drawPolyline(polygon(u, {{0.12, 0.78}, {0.38, 0.5}, {0.58, 0.64}, {0.8, 0.3}}));
        arrowHead(painter, u, {0.9, 0.14}, {0.68, 0.26}, {0.86, 0.4});
        break;
    case Glyph::LendOut:
        painter.drawRect(u.rect(0.1, 0.24, 0.36, 0.52));
        line(0.34, 0.5, 0.74, 0.5);
        arrowHead(painter, u, {0.92, 0.5}, {0.7, 0.3}, {0.7, 0.7});
        break;
    case Glyph::TakeBack:
        painter.drawRect(u.rect(0.54, 0.24, 0.36, 0.52));
        line(0.66, 0.5, 0.26, 0.5);
        arrowHead(painter, u, {0.08, 0.5}, {0.3, 0.3}, {0.3, 0.7});
        break;
    case Glyph::AlignLeft:
    case Glyph::AlignCenter:
    case Glyph::AlignRight:
    case Glyph::Justify: {
        // Four lines of text, the second and fourth shorter except when justified.
        painter.setPen(QPen(colour, qMax<qreal>(1.0, side * 0.1), Qt::SolidLine, Qt::FlatCap));
        for (int i = 0; i < 4; ++i) {
            const qreal y = 0.2 + i * 0.2;
            const qreal length = (glyph == Glyph::Justify || i % 2 == 0) ? 0.76 : 0.48;
            qreal x = 0.12;
            if (glyph == Glyph::AlignCenter)
                x = 0.5 - length / 2;
            else if (glyph == Glyph::AlignRight)
                x = 0.88 - length;
            line(x, y, x + length, y);
        }
        break;
    }
    case Glyph::Question: {
        QPainterPath hook;
        const QRectF ring = u.rect(0.3, 0.14, 0.4, 0.36);
        hook.arcMoveTo(ring, 160);
        hook.arcTo(ring, 160, -220);
        hook.quadTo(u(0.5, 0.52), u(0.5, 0.64));
        painter.drawPath(hook);
        dot(0.5, 0.82, 0.07);
        break;
    }
    case Glyph::Information:
        dot(0.5, 0.2, 0.08);
        painter.setPen(QPen(colour, stroke * 1.3, Qt::SolidLine, Qt::RoundCap));
        line(0.5, 0.42, 0.5, 0.84);
        break;
    }
    painter.restore();
}

QImage ArtworkPainter::button(const QSize &size, Look look, Glyph glyph, int position, int state)
{
    QImage image = transparentImage(size);
    QPainter painter(&image);
    drawPlate(painter, QRectF(QPointF(0, 0), size), look, position, state & ~disabledFlag);
    if (glyph != Glyph::None) {
        const qreal w = size.width(), h = size.height();
        const qreal side = qMin(w, h) * ((look == Look::TitleBar || look == Look::Round) ? 0.62 : 0.56);
        QRectF box(0, 0, side, side);
        if (w > 2 * h)
            box.moveTo(h * 0.32, (h - side) / 2);
        else
            box.moveCenter(QPointF(w / 2, h / 2));
        if (state & pressedFlag)
            box.translate(0, 0.5);
        drawGlyph(painter, glyph, box, glyphColor(look, state));
    }
    painter.end();
    if (state & disabledFlag)
        GeneralUtil::makeDisabledImage(image);
    return image;
}

QImage ArtworkPainter::cornerGrip(const QSize &size, const QColor &dot, const QColor &shine)
{
    QImage image = transparentImage(size);
    QPainter painter(&image);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row + column < 3; ++row) {
            const int x = size.width() - 3 - 4 * column - 1, y = size.height() - 3 - 4 * row - 1;
            painter.fillRect(x + 1, y + 1, 2, 2, shine);
            painter.fillRect(x, y, 2, 2, dot);
        }
    }
    return image;
}

QImage ArtworkPainter::gripDots(const QSize &size, const QColor &dot, const QColor &shine, int count)
{
    QImage image = transparentImage(size);
    QPainter painter(&image);
    const bool row = size.width() >= size.height();
    const int length = row ? size.width() : size.height();
    const int first = (length - (count * 4 - 2)) / 2;
    for (int i = 0; i < count; ++i) {
        const int along = first + 4 * i;
        const int x = row ? along : (size.width() - 3) / 2;
        const int y = row ? (size.height() - 3) / 2 : along;
        painter.fillRect(x + 1, y + 1, 2, 2, shine);
        painter.fillRect(x, y, 2, 2, dot);
    }
    return image;
}

QImage ArtworkPainter::verticalBand(const QSize &size, const QColor &top, const QColor &bottom)
{
    QImage image = transparentImage(size);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.fillRect(image.rect(), fill);
    return image;
}

QImage ArtworkPainter::roundIcon(int side, const QColor &colour, Glyph glyph)
{
    QImage image = transparentImage(QSize(side, side));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient fill(side * 0.4, side * 0.35, side * 0.6);
    fill.setColorAt(0, colour.lighter(135));
    fill.setColorAt(1, colour);
    painter.setBrush(fill);
    painter.setPen(QPen(colour.darker(140), 1));
    painter.drawEllipse(QRectF(2.5, 2.5, side - 5, side - 5));
    drawGlyph(painter, glyph, QRectF(side * 0.25, side * 0.2, side * 0.5, side * 0.6), Qt::white);
    return image;
}

QImage ArtworkPainter::padlock(int side, bool open)
{
    QImage image = transparentImage(QSize(side, side));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a grid of 16, so that every size shows the same picture.
    painter.scale(side / 16.0, side / 16.0);
    painter.setPen(QPen(QColor(0xd8, 0xd8, 0xd8), 1.8));
    painter.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    if (open) {
        // Swung open to the right.
        shackle.moveTo(5.5, 8);
        shackle.lineTo(5.5, 4.5);
        shackle.arcTo(QRectF(5.5, 1, 6, 6), 180, -180);
        shackle.lineTo(11.5, 5.5);
    } else {
        shackle.moveTo(3.5, 8);
        shackle.lineTo(3.5, 4.5);
        shackle.arcTo(QRectF(3.5, 1.5, 5, 6), 180, -180);
        shackle.lineTo(8.5, 8);
    }
    painter.drawPath(shackle);
    QLinearGradient body(0, 7, 0, 15);
    body.setColorAt(0, QColor(0xf5, 0xc2, 0x42));
    body.setColorAt(1, QColor(0xc8, 0x8a, 0x10));
    painter.setPen(QPen(QColor(0x7a, 0x52, 0x08), 1));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(1.5, 7.5, 9, 7), 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x5a, 0x3a, 0x04));
    painter.drawEllipse(QRectF(5, 9.5, 2, 2));
    painter.drawRect(QRectF(5.6, 11, 0.8, 2));
    return image;
}

bool ArtworkPainter::isBlank(const QImage &image)
{
    if (image.isNull())
        return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = argb.pixel(0, 0);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (line[x] != first)
                return false;
    }
    return true;
}
