// The pictures of the collection dialogs (":/new-collection/") and of the collection
// templates: frames and layers of the template icons, the side panel and its page buttons,
// and one cover picture per template.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace
{

using Glyph = ArtworkPainter::Glyph;

// The grey rounded card under a template picture, with a soft shadow.
QImage iconUnder()
{
    return ArtworkPainter::canvas(QSize(101, 101), [](QPainter &p, const QRectF &r) {
        for (int i = 4; i > 0; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 18));
            p.drawRoundedRect(r.adjusted(6 - i, 8 - i, -6 + i, -4 + i), 10, 10);
        }
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, QColor(250, 250, 250));
        fill.setColorAt(1, QColor(214, 216, 220));
        p.setBrush(fill);
        p.setPen(QPen(QColor(160, 162, 168), 1));
        p.drawRoundedRect(r.adjusted(6.5, 6.5, -6.5, -8.5), 9, 9);
    });
}

// The glossy frame over a template picture; its middle stays clear.
QImage iconAbove()
{
    return ArtworkPainter::canvas(QSize(101, 101), [](QPainter &p, const QRectF &r) {
        ArtworkPainter::drawGlossyFrame(p, r.adjusted(6.5, 6.5, -6.5, -8.5), QPen(QColor(255, 255, 255, 200), 2), 9,
                                        0.45, 110);
    });
}

QImage iconSelected()
{
    return ArtworkPainter::canvas(QSize(101, 101), [](QPainter &p, const QRectF &r) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(254, 208, 27), 5));
        p.drawRoundedRect(r.adjusted(4, 4, -4, -6), 11, 11);
        p.setPen(QPen(QColor(180, 140, 0), 1));
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -3.5), 13, 13);
    });
}

// A blank page with a plus: a collection defined from scratch.
QImage iconNew()
{
    return ArtworkPainter::canvas(QSize(101, 101), [](QPainter &p, const QRectF &r) {
        const QRectF page = r.adjusted(24, 16, -24, -20);
        p.setPen(QPen(QColor(120, 124, 132), 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(page, 3, 3);
        for (int i = 0; i < 4; ++i) {
            const qreal y = page.top() + 10 + i * 8;
            p.setPen(QPen(QColor(200, 204, 212), 2));
            p.drawLine(QPointF(page.left() + 8, y), QPointF(page.right() - 8, y));
        }
        const QRectF badge(page.right() - 18, page.bottom() - 18, 28, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 150, 60));
        p.drawEllipse(badge);
        ArtworkPainter::drawGlyph(p, Glyph::Plus, badge.adjusted(6, 6, -6, -6), Qt::white);
    });
}

// A template without a picture of its own.
QImage iconUnknown()
{
    return ArtworkPainter::canvas(QSize(101, 101), [](QPainter &p, const QRectF &r) {
        const QRectF box = r.adjusted(22, 20, -22, -24);
        p.setPen(QPen(QColor(130, 134, 142), 2, Qt::DashLine));
        p.setBrush(QColor(236, 238, 242));
        p.drawRoundedRect(box, 6, 6);
        ArtworkPainter::drawGlyph(p, Glyph::Question, box.adjusted(14, 10, -14, -10), QColor(110, 114, 122));
    });
}

QImage leftPanel()
{
    return ArtworkPainter::canvas(QSize(174, 578), [](QPainter &p, const QRectF &r) {
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, QColor(255, 226, 102));
        fill.setColorAt(0.5, QColor(254, 208, 27));
        fill.setColorAt(1, QColor(254, 208, 27, 0));
        p.fillRect(r, fill);
        p.setPen(QPen(QColor(255, 255, 255, 70), 14));
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(140, 40), 30 + i * 36, 30 + i * 36);
    });
}

QImage horizontalShadow(const QSize &size)
{
    QImage image = ArtworkPainter::transparentImage(size);
    for (int x = 0; x < size.width(); ++x) {
        const int alpha = 90 - x * 90 / size.width();
        for (int y = 0; y < size.height(); ++y)
            image.setPixelColor(x, y, QColor(0, 0, 0, alpha));
    }
    return image;
}

QImage separator(const QSize &size, const QColor &first, const QColor &second)
{
    QImage image = ArtworkPainter::transparentImage(size);
    for (int x = 0; x < size.width(); ++x)
        for (int y = 0; y < size.height(); ++y) {
            if (size.width() > 2) {
                const qreal t = qAbs(x - size.width() / 2.0) / (size.width() / 2.0);
                QColor c = first;
                c.setAlphaF(first.alphaF() * (1.0 - t));
                image.setPixelColor(x, y, c);
            } else {
                image.setPixelColor(x, y, x % 2 ? second : first);
            }
        }
    return image;
}

// The page buttons of the side panel: a large picture above the button's caption.
QImage pageButton(int state, bool custom)
{
    return ArtworkPainter::canvas(QSize(151, 164), [state, custom](QPainter &p, const QRectF &r) {
        const bool hovered = state & 1;
        const bool pressed = state & 2;
        const QRectF plate = r.adjusted(6, 6, -6, -6);
        QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
        fill.setColorAt(0, pressed ? QColor(255, 255, 255, 235) : QColor(255, 255, 255, hovered ? 170 : 110));
        fill.setColorAt(1, pressed ? QColor(255, 246, 210, 235) : QColor(255, 240, 170, hovered ? 150 : 60));
        p.setPen(QPen(pressed ? QColor(150, 110, 0) : QColor(200, 160, 20, hovered ? 220 : 120), pressed ? 2 : 1));
        p.setBrush(fill);
        p.drawRoundedRect(plate, 12, 12);
        const QRectF art(plate.center().x() - 42, plate.top() + 14, 84, 84);
        if (custom) {
            p.setPen(QPen(QColor(120, 100, 40), 2));
            p.setBrush(Qt::white);
            p.drawRoundedRect(art.adjusted(14, 4, -14, -4), 4, 4);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 150, 60));
            const QRectF badge(art.right() - 30, art.bottom() - 30, 30, 30);
            p.drawEllipse(badge);
            ArtworkPainter::drawGlyph(p, Glyph::Plus, badge.adjusted(7, 7, -7, -7), Qt::white);
        } else {
            const QColor covers[] = {QColor(200, 70, 60), QColor(60, 110, 190), QColor(70, 150, 90),
                                     QColor(230, 150, 40)};
            for (int i = 0; i < 4; ++i) {
                const QRectF cover(art.left() + (i % 2) * 44, art.top() + (i / 2) * 44, 38, 38);
                p.setPen(QPen(QColor(0, 0, 0, 90), 1));
                p.setBrush(covers[i]);
                p.drawRoundedRect(cover, 4, 4);
            }
        }
    });
}

QImage statisticsIcon()
{
    return ArtworkPainter::canvas(QSize(32, 32), [](QPainter &p, const QRectF &r) {
        p.setPen(Qt::NoPen);
        const QColor bars[] = {QColor(70, 130, 200), QColor(230, 140, 40), QColor(80, 170, 90)};
        const int heights[] = {14, 24, 18};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(bars[i]);
            p.drawRect(QRectF(5 + i * 8, r.bottom() - 4 - heights[i], 6, heights[i]));
        }
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawLine(QPointF(3, r.bottom() - 3.5), QPointF(r.right() - 2, r.bottom() - 3.5));
    });
}

// Panel item pictures of the templates.
QImage allRecordsIcon()
{
    return ArtworkPainter::canvas(QSize(32, 32), [](QPainter &p, const QRectF &) {
        const QColor covers[] = {QColor(200, 70, 60), QColor(60, 110, 190), QColor(70, 150, 90)};
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(QColor(0, 0, 0, 100), 1));
            p.setBrush(covers[i]);
            p.drawRoundedRect(QRectF(4 + i * 6, 4 + i * 4, 14, 20), 2, 2);
        }
    });
}

QImage simpleListIcon()
{
    return ArtworkPainter::canvas(QSize(32, 32), [](QPainter &p, const QRectF &) {
        for (int i = 0; i < 4; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 110, 190));
            p.drawEllipse(QRectF(5, 6 + i * 6, 4, 4));
            p.setPen(QPen(QColor(80, 80, 80), 2));
            p.drawLine(QPointF(12, 8 + i * 6), QPointF(27, 8 + i * 6));
        }
    });
}

// A cover picture per template kind.
QImage templateScreen(const QString &kind)
{
    return ArtworkPainter::canvas(QSize(200, 200), [kind](QPainter &p, const QRectF &r) {
        QRadialGradient back(r.center(), 140);
        back.setColorAt(0, QColor(255, 255, 255));
        back.setColorAt(1, QColor(205, 212, 224));
        p.fillRect(r, back);
        p.setPen(QPen(QColor(40, 40, 50), 3));
        if (kind == QLatin1String("book") || kind == QLatin1String("multimedia")) {
            const QColor spines[] = {QColor(170, 50, 45), QColor(45, 90, 160), QColor(60, 130, 70),
                                     QColor(200, 140, 40)};
            for (int i = 0; i < 4; ++i) {
                p.setBrush(spines[i]);
                p.drawRoundedRect(QRectF(40 + i * 30, 50 + (i % 2) * 10, 26, 110 - (i % 2) * 10), 3, 3);
            }
        }
        if (kind == QLatin1String("comics")) {
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(30, 40, 140, 90), 40, 40);
            const QPointF tail[] = {QPointF(70, 125), QPointF(55, 165), QPointF(100, 128)};
            p.drawPolygon(tail, 3);
            p.setPen(QPen(QColor(200, 50, 40), 8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(65, 85), QPointF(135, 85));
        }
        if (kind == QLatin1String("video") || kind == QLatin1String("multimedia")) {
            const QRectF strip = kind == QLatin1String("video") ? QRectF(30, 60, 140, 80) : QRectF(20, 130, 110, 50);
            p.setBrush(QColor(40, 40, 50));
            p.drawRect(strip);
            p.setBrush(Qt::white);
            p.setPen(Qt::NoPen);
            for (qreal x = strip.left() + 6; x < strip.right() - 8; x += 16) {
                p.drawRect(QRectF(x, strip.top() + 4, 8, 6));
                p.drawRect(QRectF(x, strip.bottom() - 10, 8, 6));
            }
            p.setBrush(QColor(120, 170, 230));
            p.drawRect(strip.adjusted(10, 14, -10, -14));
        }
        if (kind == QLatin1String("cd") || kind == QLatin1String("multimedia")) {
            const QPointF centre = kind == QLatin1String("cd") ? r.center() : QPointF(150, 140);
            const qreal radius = kind == QLatin1String("cd") ? 70 : 42;
            QRadialGradient disc(centre, radius);
            disc.setColorAt(0, QColor(240, 240, 250));
            disc.setColorAt(0.6, QColor(170, 200, 240));
            disc.setColorAt(1, QColor(220, 180, 240));
            p.setPen(QPen(QColor(90, 90, 110), 2));
            p.setBrush(disc);
            p.drawEllipse(centre, radius, radius);
            p.setBrush(QColor(205, 212, 224));
            p.drawEllipse(centre, radius * 0.18, radius * 0.18);
        }
        if (kind == QLatin1String("videogame")) {
            QPainterPath pad;
            pad.addRoundedRect(QRectF(30, 70, 140, 70), 35, 35);
            p.setBrush(QColor(70, 70, 90));
            p.drawPath(pad);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(58, 95, 24, 8));
            p.drawRect(QRectF(66, 87, 8, 24));
            p.setBrush(QColor(220, 60, 60));
            p.drawEllipse(QPointF(130, 95), 7, 7);
            p.setBrush(QColor(60, 170, 80));
            p.drawEllipse(QPointF(145, 110), 7, 7);
        }
    });
}

} // namespace

void ArtworkCatalogue::addWorkspaceArtwork(ArtworkList &list)
{
    const QStringList states{QStringLiteral("single-normal"), QStringLiteral("single-hovered"),
                             QStringLiteral("single-pressed")};
    addTheme(list, QStringLiteral(":/new-collection/template-button-theme"), states,
             [](int, int state) { return pageButton(state, false); });
    addTheme(list, QStringLiteral(":/new-collection/custom-template-button-theme"), states,
             [](int, int state) { return pageButton(state, true); });
    list.append({QStringLiteral(":/new-collection/icon-under.png"), iconUnder});
    list.append({QStringLiteral(":/new-collection/icon-above.png"), iconAbove});
    list.append({QStringLiteral(":/new-collection/icon-selected.png"), iconSelected});
    list.append({QStringLiteral(":/new-collection/icon-new.png"), iconNew});
    list.append({QStringLiteral(":/new-collection/icon-x.png"), iconUnknown});
    list.append({QStringLiteral(":/new-collection/left-panel.png"), leftPanel});
    list.append({QStringLiteral(":/new-collection/bottom.png"), [] {
                     return ArtworkPainter::verticalBand(QSize(1, 108), QColor(236, 236, 236), QColor(190, 190, 190));
                 }});
    list.append({QStringLiteral(":/new-collection/gradient.png"), [] { return horizontalShadow(QSize(8, 1)); }});
    list.append({QStringLiteral(":/new-collection/separator.png"),
                 [] { return separator(QSize(149, 1), QColor(90, 90, 90, 200), QColor()); }});
    list.append({QStringLiteral(":/new-collection/separator2.png"),
                 [] { return separator(QSize(2, 1), QColor(120, 120, 120), QColor(0, 0, 0, 0)); }});
    list.append({QStringLiteral(":/filter_8.png"), statisticsIcon});
    list.append({QStringLiteral(":/filters/all-records.png"), allRecordsIcon});
    list.append({QStringLiteral(":/filters/simple-list.png"), simpleListIcon});
    // The main window's status bar: a grey gradient one pixel wide, tiled along the bar.
    list.append({QStringLiteral(":/mainwindow/statusbar-background-win.png"), [] {
                     static const char *const rows[] = {"#eceded", "#ebeced", "#eaebeb", "#e9e9ea", "#e8e8e9",
                                                        "#e6e6e8", "#e4e4e6", "#e1e1e4", "#dddde0", "#d8d8db",
                                                        "#d3d3d6", "#cecfd2", "#c9c9cc", "#c3c3c6", "#bcbdc0",
                                                        "#b6b7ba", "#b1b2b4", "#acaeaf"};
                     QImage image(1, 18, QImage::Format_RGB32);
                     for (int y = 0; y < 18; ++y)
                         image.setPixelColor(0, y, QColor(QLatin1String(rows[y])));
                     return image;
                 }});
    // The main window's background: a light grey with a faint diagonal weave, tiled.
    list.append({QStringLiteral(":/mainwindow/window-background.jpg"), [] {
                     QImage image(64, 64, QImage::Format_RGB32);
                     for (int y = 0; y < 64; ++y)
                         for (int x = 0; x < 64; ++x) {
                             const int shade = 235 - ((x + y) % 8 == 0 ? 4 : 0) - ((x - y + 64) % 16 == 0 ? 3 : 0);
                             image.setPixelColor(x, y, QColor(shade, shade, shade + 1));
                         }
                     return image;
                 }});
    // The program's window icon: a blue disc with an open folder.
    list.append({QStringLiteral(":/icons/app_tarvisk.png"),
                 [] { return ArtworkPainter::roundIcon(64, QColor(0x2d, 0x6c, 0xb5), Glyph::Folder); }});
    // The designer-mode action names what it does, as its label does: the open padlock
    // unlocks ("Unlock"), the closed one locks ("Lock"). The "Designer locked" tip shows the
    // same open padlock as the button it asks to click.
    list.append({QStringLiteral(":/collection_templates/collection_templates/actions/action_designer_off.png"),
                 [] { return ArtworkPainter::padlock(32, true); }});
    list.append({QStringLiteral(":/collection_templates/collection_templates/actions/action_designer_on.png"),
                 [] { return ArtworkPainter::padlock(32, false); }});
    list.append({QStringLiteral(":/customization/mask/unlock.png"), [] { return ArtworkPainter::padlock(16, true); }});
    // The strips along the window in designer mode: yellow and black warning stripes.
    list.append({QStringLiteral(":/misc/under_construction_texture.png"), [] {
                     QImage image(16, 16, QImage::Format_RGB32);
                     for (int y = 0; y < 16; ++y)
                         for (int x = 0; x < 16; ++x)
                             image.setPixelColor(
                                 x, y, (x + y) % 16 < 8 ? QColor(0xf2, 0xc2, 0x1b) : QColor(0x2b, 0x2b, 0x2b));
                     return image;
                 }});
    // The bar under the collection's general properties: a grey band tiled along it, a darker
    // line on top parting it from the page above.
    list.append({QStringLiteral(":/customization/mask/bottom-bar.png"), [] {
                     QImage image =
                         ArtworkPainter::verticalBand(QSize(8, 43), QColor(0xe4, 0xe4, 0xe6), QColor(0xc4, 0xc5, 0xc9));
                     QPainter painter(&image);
                     painter.fillRect(0, 0, 8, 1, QColor(0x9a, 0x9b, 0xa0));
                     painter.fillRect(0, 1, 8, 1, QColor(0xf6, 0xf6, 0xf7));
                     return image;
                 }});
}

ArtworkList ArtworkCatalogue::templateScreens()
{
    ArtworkList list;
    for (const char *kind : {"book", "comics", "video", "cd", "videogame", "multimedia"}) {
        const QString name = QString::fromLatin1(kind);
        list.append({name + QStringLiteral("/screen.png"), [name] { return templateScreen(name); }});
    }
    return list;
}
