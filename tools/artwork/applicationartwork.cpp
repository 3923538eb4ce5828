// The pictures of the application's own windows: the start page's backgrounds, list frame
// and collection icons, the about box, the preferences' page icons and phone picture, and
// the language flags.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <functional>

namespace
{

using Glyph = ArtworkPainter::Glyph;

// The warm plate of the start page and the about box; white text reads on all of it.
void drawPlate(QPainter &p, const QRectF &r)
{
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(236, 150, 52));
    fill.setColorAt(0.6, QColor(214, 118, 36));
    fill.setColorAt(1, QColor(160, 78, 22));
    p.setPen(QPen(QColor(120, 60, 20), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    ArtworkPainter::drawGloss(p, r, 3, 12, 0.3, 70);
}

// Three stacked books above the title of the left half.
void drawEmblem(QPainter &p, const QPointF &centre)
{
    const QColor colours[] = {QColor(255, 244, 226), QColor(255, 226, 180), QColor(255, 206, 140)};
    for (int i = 0; i < 3; ++i) {
        const QRectF book(centre.x() - 38 + i * 6, centre.y() + 18 - i * 20, 76 - i * 12, 16);
        p.setPen(QPen(QColor(120, 60, 20), 1.2));
        p.setBrush(colours[i]);
        p.drawRoundedRect(book, 3, 3);
        p.drawLine(QPointF(book.left() + 8, book.top() + 3), QPointF(book.left() + 8, book.bottom() - 3));
    }
}

QImage startPage(int width)
{
    return ArtworkPainter::canvas(QSize(width, 437), [width](QPainter &p, const QRectF &r) {
        drawPlate(p, r);
        drawEmblem(p, QPointF(178, 100));
        if (width < 700)
            return;
        // The light bed under the list and its buttons.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawRoundedRect(QRectF(345, 24, 329, 400), 12, 12);
    });
}

// Drawn over the list: a rounded ring and a header band; the list shows through the middle.
QImage listBorder()
{
    return ArtworkPainter::canvas(QSize(309, 331), [](QPainter &p, const QRectF &r) {
        QPainterPath outer;
        outer.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        QPainterPath inner;
        inner.addRect(QRectF(2, 35, 305, 272));
        QLinearGradient band(r.topLeft(), r.bottomLeft());
        band.setColorAt(0, QColor(250, 250, 250));
        band.setColorAt(0.1, QColor(222, 222, 226));
        band.setColorAt(0.9, QColor(222, 222, 226));
        band.setColorAt(1, QColor(200, 200, 206));
        p.setPen(Qt::NoPen);
        p.fillPath(outer.subtracted(inner), band);
        p.setPen(QPen(QColor(120, 120, 128), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outer);
        p.drawRect(QRectF(1.5, 34.5, 306, 273));
        // Lines of a list header, as a hint of what lies below.
        p.setPen(QPen(QColor(150, 150, 158), 2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(16, 12 + i * 6), QPointF(36, 12 + i * 6));
    });
}

QImage maskIconBackground()
{
    return ArtworkPainter::canvas(QSize(55, 55), [](QPainter &p, const QRectF &r) {
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, QColor(252, 252, 252));
        fill.setColorAt(1, QColor(206, 208, 214));
        p.setPen(QPen(QColor(150, 152, 160), 1));
        p.setBrush(fill);
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
    });
}

QImage maskIconForeground()
{
    return ArtworkPainter::canvas(QSize(55, 55), [](QPainter &p, const QRectF &r) {
        ArtworkPainter::drawGlossyFrame(p, r.adjusted(1.5, 1.5, -1.5, -1.5), QPen(QColor(90, 90, 96), 1.5), 6, 0.4,
                                        120);
    });
}

// A closed cardboard box: a collection without a screenshot of its own.
QImage box()
{
    return ArtworkPainter::canvas(QSize(41, 51), [](QPainter &p, const QRectF &) {
        p.setPen(QPen(QColor(110, 70, 30), 1.2));
        QPolygonF front({QPointF(4, 18), QPointF(26, 24), QPointF(26, 48), QPointF(4, 42)});
        QPolygonF side({QPointF(26, 24), QPointF(38, 18), QPointF(38, 42), QPointF(26, 48)});
        QPolygonF top({QPointF(4, 18), QPointF(16, 12), QPointF(38, 18), QPointF(26, 24)});
        p.setBrush(QColor(214, 168, 110));
        p.drawPolygon(front);
        p.setBrush(QColor(188, 140, 86));
        p.drawPolygon(side);
        p.setBrush(QColor(236, 196, 140));
        p.drawPolygon(top);
        p.setPen(QPen(QColor(160, 110, 60), 3));
        p.drawLine(QPointF(10, 15), QPointF(32, 21));
    });
}

QImage aboutBackground()
{
    return ArtworkPainter::canvas(QSize(350, 437), [](QPainter &p, const QRectF &r) {
        drawPlate(p, r);
        drawEmblem(p, QPointF(175, 86));
    });
}

QImage aboutFrame()
{
    return ArtworkPainter::canvas(QSize(235, 203), [](QPainter &p, const QRectF &r) {
        p.setPen(QPen(QColor(140, 80, 30), 1));
        p.setBrush(QColor(255, 250, 240, 235));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    });
}

// The phone's form with the two fields the user fills in, where the dialog writes them.
QImage phone()
{
    return ArtworkPainter::canvas(QSize(271, 151), [](QPainter &p, const QRectF &r) {
        p.setPen(QPen(QColor(40, 40, 44), 2));
        p.setBrush(QColor(60, 62, 68));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 16, 16);
        p.setBrush(QColor(236, 238, 242));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(16, 4, 239, 143));
        const QRectF fields[] = {QRectF(86, 8, 175, 33), QRectF(86, 43, 175, 28)};
        const char *labels[] = {"User", "Key"};
        QFont font = p.font();
        font.setPixelSize(11);
        p.setFont(font);
        for (int i = 0; i < 2; ++i) {
            p.setPen(QColor(80, 80, 86));
            p.drawText(QRectF(24, fields[i].top(), 58, fields[i].height()), Qt::AlignVCenter, labels[i]);
            p.setPen(QPen(QColor(170, 172, 180), 1));
            p.setBrush(Qt::white);
            p.drawRoundedRect(fields[i].adjusted(0, 2, -10, -2), 4, 4);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 120, 210));
        p.drawRoundedRect(QRectF(96, 100, 90, 26), 6, 6);
    });
}

// Simple flags: horizontal or vertical bands, and a few with a sign of their own.
QImage bands(const QList<QColor> &colours, bool vertical)
{
    return ArtworkPainter::canvas(QSize(20, 20), [=](QPainter &p, const QRectF &) {
        const QRectF area(0, 3, 20, 14);
        const int n = colours.size();
        for (int i = 0; i < n; ++i) {
            const QRectF band =
                vertical ? QRectF(area.left() + area.width() * i / n, area.top(), area.width() / n, area.height())
                         : QRectF(area.left(), area.top() + area.height() * i / n, area.width(), area.height() / n);
            p.fillRect(band, colours.at(i));
        }
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    });
}

QImage signFlag(const QColor &ground, const std::function<void(QPainter &, const QRectF &)> &sign)
{
    return ArtworkPainter::canvas(QSize(20, 20), [=](QPainter &p, const QRectF &) {
        const QRectF area(0, 3, 20, 14);
        p.fillRect(area, ground);
        sign(p, area);
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    });
}

void addFlags(ArtworkList &list)
{
    const auto flag = [&list](const char *country, const std::function<QImage()> &draw) {
        list.append({QStringLiteral(":/flags/%1.png").arg(QLatin1String(country)), draw});
    };
    flag("de", [] { return bands({Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)}, false); });
    flag("fr", [] { return bands({QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)}, true); });
    flag("it", [] { return bands({QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)}, true); });
    flag("es", [] {
        return bands({QColor(198, 11, 30), QColor(255, 196, 0), QColor(255, 196, 0), QColor(198, 11, 30)}, false);
    });
    flag("ru", [] { return bands({Qt::white, QColor(0, 57, 166), QColor(213, 43, 30)}, false); });
    flag("in", [] {
        return signFlag(Qt::white, [](QPainter &p, const QRectF &a) {
            p.fillRect(QRectF(a.left(), a.top(), a.width(), a.height() / 3), QColor(255, 153, 51));
            p.fillRect(QRectF(a.left(), a.bottom() - a.height() / 3, a.width(), a.height() / 3), QColor(19, 136, 8));
            p.setPen(QPen(QColor(0, 0, 128), 1));
            p.drawEllipse(a.center(), 2, 2);
        });
    });
    flag("jp", [] {
        return signFlag(Qt::white, [](QPainter &p, const QRectF &a) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(188, 0, 45));
            p.drawEllipse(a.center(), 4, 4);
        });
    });
    flag("cn", [] {
        return signFlag(QColor(222, 41, 16), [](QPainter &p, const QRectF &a) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 222, 0));
            p.drawEllipse(QPointF(a.left() + 4, a.top() + 4), 2, 2);
        });
    });
    flag("gr", [] {
        return signFlag(QColor(13, 94, 175), [](QPainter &p, const QRectF &a) {
            for (int i = 1; i < 9; i += 2)
                p.fillRect(QRectF(a.left(), a.top() + a.height() * i / 9, a.width(), a.height() / 9), Qt::white);
            p.fillRect(QRectF(a.left(), a.top(), 8, 8), QColor(13, 94, 175));
            p.fillRect(QRectF(a.left() + 3, a.top(), 2, 8), Qt::white);
            p.fillRect(QRectF(a.left(), a.top() + 3, 8, 2), Qt::white);
        });
    });
    flag("pt", [] {
        return signFlag(QColor(255, 0, 0), [](QPainter &p, const QRectF &a) {
            p.fillRect(QRectF(a.left(), a.top(), 8, a.height()), QColor(0, 102, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 204, 0));
            p.drawEllipse(QPointF(a.left() + 8, a.center().y()), 3, 3);
        });
    });
    flag("sa", [] {
        return signFlag(QColor(0, 108, 53), [](QPainter &p, const QRectF &a) {
            p.setPen(QPen(Qt::white, 1));
            p.drawLine(QPointF(a.left() + 5, a.center().y() + 3), QPointF(a.right() - 5, a.center().y() + 3));
            p.drawLine(QPointF(a.left() + 5, a.center().y() - 2), QPointF(a.right() - 5, a.center().y() - 2));
        });
    });
    flag("gb", [] {
        return signFlag(QColor(1, 33, 105), [](QPainter &p, const QRectF &a) {
            p.setPen(QPen(Qt::white, 3));
            p.drawLine(a.topLeft(), a.bottomRight());
            p.drawLine(a.bottomLeft(), a.topRight());
            p.setPen(QPen(QColor(200, 16, 46), 1));
            p.drawLine(a.topLeft(), a.bottomRight());
            p.drawLine(a.bottomLeft(), a.topRight());
            p.fillRect(QRectF(a.center().x() - 2.5, a.top(), 5, a.height()), Qt::white);
            p.fillRect(QRectF(a.left(), a.center().y() - 2.5, a.width(), 5), Qt::white);
            p.fillRect(QRectF(a.center().x() - 1.5, a.top(), 3, a.height()), QColor(200, 16, 46));
            p.fillRect(QRectF(a.left(), a.center().y() - 1.5, a.width(), 3), QColor(200, 16, 46));
        });
    });
    flag("us", [] {
        return signFlag(Qt::white, [](QPainter &p, const QRectF &a) {
            for (int i = 0; i < 7; i += 2)
                p.fillRect(QRectF(a.left(), a.top() + a.height() * i / 7, a.width(), a.height() / 7),
                           QColor(178, 34, 52));
            p.fillRect(QRectF(a.left(), a.top(), 9, a.height() * 4 / 7), QColor(60, 59, 110));
        });
    });
}

// The state boxes of the translation editor's contexts and messages (16 x 16): a tick when
// finished, an empty box when not, a dotted one when untranslated, marks for doubtful ones.
void addTranslationStates(ArtworkList &list)
{
    enum Mark { NoMark, Tick, Exclamation, Dash };
    const auto box = [](const QColor &frame, const QColor &fill, Qt::PenStyle style, Mark mark, const QColor &ink) {
        return ArtworkPainter::canvas(QSize(16, 16), [=](QPainter &p, const QRectF &) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(frame, 1.2, style));
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
            p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            if (mark == Tick)
                p.drawPolyline(QPolygonF({QPointF(5, 8.5), QPointF(7.2, 10.8), QPointF(11.5, 5.2)}));
            else if (mark == Exclamation) {
                p.drawLine(QPointF(8, 5), QPointF(8, 8.8));
                p.drawPoint(QPointF(8, 11.2));
            } else if (mark == Dash)
                p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        });
    };
    const QColor green(40, 140, 60);
    const QColor frame(90, 96, 106);
    list.append({QStringLiteral(":/icons/s_check_on.png"),
                 [=] { return box(green, QColor(232, 246, 234), Qt::SolidLine, Tick, green); }});
    list.append({QStringLiteral(":/icons/s_check_off.png"),
                 [=] { return box(frame, Qt::white, Qt::SolidLine, NoMark, frame); }});
    list.append({QStringLiteral(":/icons/s_check_empty.png"),
                 [=] { return box(frame, Qt::white, Qt::DotLine, NoMark, frame); }});
    list.append({QStringLiteral(":/icons/s_check_obsolete.png"), [=] {
                     return box(QColor(160, 160, 160), QColor(236, 236, 236), Qt::SolidLine, Dash,
                                QColor(150, 150, 150));
                 }});
    list.append({QStringLiteral(":/icons/s_check_danger.png"), [=] {
                     return box(QColor(200, 45, 40), QColor(253, 236, 234), Qt::SolidLine, Exclamation,
                                QColor(200, 45, 40));
                 }});
    list.append({QStringLiteral(":/icons/s_check_warning.png"), [=] {
                     return box(QColor(210, 140, 20), QColor(254, 244, 224), Qt::SolidLine, Exclamation,
                                QColor(210, 140, 20));
                 }});
}

} // namespace

void ArtworkCatalogue::addApplicationArtwork(ArtworkList &list)
{
    list.append({QStringLiteral(":/home/home1.png"), [] { return startPage(350); }});
    list.append({QStringLiteral(":/home/home2.png"), [] { return startPage(700); }});
    list.append({QStringLiteral(":/home/border.png"), listBorder});
    list.append({QStringLiteral(":/home/mask-icon-background.png"), maskIconBackground});
    list.append({QStringLiteral(":/home/mask-icon-foreground.png"), maskIconForeground});
    list.append({QStringLiteral(":/home/box1.png"), box});
    list.append({QStringLiteral(":/about/about.png"), aboutBackground});
    list.append({QStringLiteral(":/about/frame.png"), aboutFrame});
    list.append({QStringLiteral(":/settings/general.png"),
                 [] { return ArtworkPainter::roundIcon(32, QColor(90, 96, 108), Glyph::Dots); }});
    list.append({QStringLiteral(":/settings/language.png"),
                 [] { return ArtworkPainter::roundIcon(32, QColor(40, 120, 150), Glyph::Globe); }});
    list.append({QStringLiteral(":/settings/import.png"),
                 [] { return ArtworkPainter::roundIcon(32, QColor(46, 140, 70), Glyph::Magnifier); }});
    list.append({QStringLiteral(":/settings/barcode.png"),
                 [] { return ArtworkPainter::roundIcon(32, QColor(110, 80, 160), Glyph::Barcode); }});
    list.append({QStringLiteral(":/settings/mobile_apple_scanner.png"), phone});
    addFlags(list);
    addTranslationStates(list);
}
