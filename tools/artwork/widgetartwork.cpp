// The widget library's pictures: the button themes, the splitter handles, the bars' bands
// and grips, the search field's buttons and the message box icons.
#include "artworkcatalogue.h"
#include "artworkpainter.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

namespace
{

using Glyph = ArtworkPainter::Glyph;
using Look = ArtworkPainter::Look;

// A phone seen from the front: an opaque body around a transparent screen, which the
// publication dialog finds by scanning for the first opaque pixel from the centre.
// One frame of the waiting wheel: twelve spokes, the one at step darkest, the others fading
// behind it.
QImage loadingFrame(int step)
{
    return ArtworkPainter::canvas(QSize(24, 24), [step](QPainter &p, const QRectF &r) {
        // Moves the origin to the wheel's centre, so that each rotation below turns a spoke about
        // that point and not about the picture's corner.
        p.translate(r.center());
        for (int spoke = 0; spoke < 12; ++spoke) {
            // How many steps ago the dark spoke stood here, from 0 to 11. Adding 12 first keeps
            // the remainder from going negative: at step 0, spoke 11 gives (0 - 11 + 12) % 12 = 1,
            // the spoke just left behind.
            const int behind = (step - spoke + 12) % 12;
            // Grey runs from 60 for the current spoke up in steps of 14. A distance of 10 reaches
            // 200 exactly, and 11 would give 214, so the cap makes the two oldest spokes equally
            // light.
            const int level = qMin(200, 60 + behind * 14);
            // Saving and restoring undoes each spoke's turn. Without it the angles would add up,
            // and spoke 3 would land at 0 + 30 + 60 + 90 = 180 degrees instead of 90.
            p.save();
            p.rotate(spoke * 30.0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(level, level, level));
            // Drawn pointing straight up from the origin, from 5 to 11 pixels out, which leaves
            // the hub empty and stays within half of the 24-pixel picture.
            p.drawRoundedRect(QRectF(-1.5, -11, 3, 6), 1.5, 1.5);
            p.restore();
        }
    });
}

// One full turn of the wheel. Because the fading wraps modulo 12, the step from the last frame
// back to the first looks like any other step.
QVector<QImage> loadingFrames()
{
    QVector<QImage> frames;
    for (int step = 0; step < 12; ++step)
        frames << loadingFrame(step);
    return frames;
}

QImage phoneFrame()
{
    return ArtworkPainter::canvas(QSize(331, 491), [](QPainter &p, const QRectF &r) {
        QPainterPath body;
        body.addRoundedRect(r.adjusted(4, 4, -4, -4), 44, 44);
        QPainterPath screen;
        // The margins are uneven on purpose of layout: 70 above and 80 below leave room for the
        // bar and the round button drawn on the body.
        screen.addRect(r.adjusted(24, 70, -24, -80));
        QLinearGradient shade(r.topLeft(), r.bottomRight());
        shade.setColorAt(0, QColor(70, 74, 82));
        shade.setColorAt(1, QColor(28, 30, 34));
        p.setPen(QPen(QColor(20, 20, 24), 2));
        p.setBrush(shade);
        // Subtracting the screen leaves its pixels untouched and so transparent. Painting a screen
        // over a full body would leave opaque pixels there, and the scan from the centre would
        // stop at once.
        p.drawPath(body.subtracted(screen));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 114, 122));
        // The bar lies between 36 and 44 pixels below the top, above the screen's start at 70. The
        // button beneath lies between 58 and 22 pixels above the bottom, clear of the screen's end
        // at 80. Anything added must stay out of the hole in the same way.
        p.drawRoundedRect(QRectF(r.center().x() - 30, r.top() + 36, 60, 8), 4, 4);
        p.drawEllipse(QPointF(r.center().x(), r.bottom() - 40), 18, 18);
    });
}

// Positions form the outer loop and states the inner one, so all states of one position stand
// together: single-released, single-pressed, left-released and so on. If either list is empty, the
// result is empty.
QStringList names(const QStringList &positions, const QStringList &states)
{
    QStringList result;
    for (const QString &position : positions)
        for (const QString &state : states)
            result << position + QLatin1Char('-') + state;
    return result;
}

const QStringList single{QStringLiteral("single")};
const QStringList rows{QStringLiteral("single"), QStringLiteral("left"), QStringLiteral("center"),
                       QStringLiteral("right")};
// Differs from the next list only in the name of the resting state, released here and normal
// there. The names become part of the file names, so a theme has to use the list that matches its
// folder.
const QStringList releasedHoveredPressed{QStringLiteral("released"), QStringLiteral("hovered"),
                                         QStringLiteral("pressed")};
const QStringList normalHoveredPressed{QStringLiteral("normal"), QStringLiteral("hovered"), QStringLiteral("pressed")};
const QStringList everyState{QStringLiteral("released"), QStringLiteral("hovered"), QStringLiteral("pressed"),
                             QStringLiteral("focused"), QStringLiteral("disabled")};

void theme(ArtworkList &list, const QString &folder, const QStringList &files, const QSize &size, Look look,
           Glyph glyph = Glyph::None)
{
    // Captures by copy, so drawing doesn't depend on the caller's arguments still existing. The
    // size in particular is usually a temporary such as QSize(60, 22). The position and state
    // numbers come from addTheme, and button turns them into the right variant.
    ArtworkCatalogue::addTheme(list, folder, files, [=](int position, int state) {
        return ArtworkPainter::button(size, look, glyph, position, state);
    });
}

// Pictures that buttons stretch to their text are wider than their two 15-pixel caps.
void buttonThemes(ArtworkList &list)
{
    // These three lists cover themes that have the single position only, giving three, three and
    // five names.
    const QStringList rhp = names(single, releasedHoveredPressed);
    const QStringList nhp = names(single, normalHoveredPressed);
    const QStringList all = names(single, everyState);

    // The first three themes also have left, center and right pieces: four positions with two
    // states make 8 files here, and with three states 12 files in each of the next two. Between
    // two 15-pixel caps the widths of 60, 40 and 36 leave 30, 10 and 6 pixels.
    theme(list, QStringLiteral(":/StylizedButton"),
          names(rows, {QStringLiteral("released"), QStringLiteral("pressed")}), QSize(60, 22), Look::Neutral);
    theme(list, QStringLiteral(":/customization/bt-blue-theme"), names(rows, releasedHoveredPressed), QSize(40, 24),
          Look::Blue);
    theme(list, QStringLiteral(":/customization/bt-toolbar-mini"), names(rows, releasedHoveredPressed), QSize(36, 20),
          Look::Light);
    theme(list, QStringLiteral(":/actions-buttons-theme"), nhp, QSize(26, 26), Look::Subtle);
    // Wide enough for the view buttons' 30-pixel text margins on each side.
    theme(list, QStringLiteral(":/customization/views/button-theme-view"), rhp, QSize(72, 22), Look::Neutral);
    // The names are written out because the third state is pressed-hovered, which none of the
    // shared state lists contains.
    theme(
        list, QStringLiteral(":/customization/views/button-theme-category"),
        {QStringLiteral("single-released"), QStringLiteral("single-hovered"), QStringLiteral("single-pressed-hovered")},
        QSize(18, 18), Look::Light, Glyph::Sort);
    theme(list, QStringLiteral(":/filters/button-add"), rhp, QSize(22, 22), Look::Light, Glyph::Plus);
    theme(list, QStringLiteral(":/filters/button-filters"), rhp, QSize(22, 22), Look::Light, Glyph::Funnel);
    theme(list, QStringLiteral(":/filters/button-less"), rhp, QSize(22, 22), Look::Light, Glyph::Minus);
    // White text on these (the start page sets it): a plate dark enough for it.
    theme(list, QStringLiteral(":/home/new-button"), rhp, QSize(197, 40), Look::Blue, Glyph::Plus);
    theme(list, QStringLiteral(":/home/open-button"), rhp, QSize(98, 40), Look::Blue);
    theme(list, QStringLiteral(":/home/delete-button"), rhp, QSize(41, 40), Look::Blue, Glyph::Trash);
    theme(list, QStringLiteral(":/home/close-button"), rhp, QSize(17, 17), Look::Round, Glyph::Cross);
    theme(list, QStringLiteral(":/html_export/button-preview-theme"), rhp, QSize(34, 28), Look::Blue, Glyph::Eye);
    theme(list, QStringLiteral(":/html_export/button-publish-theme"), rhp, QSize(34, 28), Look::Blue, Glyph::Upload);
    theme(list, QStringLiteral(":/html_export/button-visit-theme"), rhp, QSize(34, 28), Look::Blue, Glyph::Globe);
    list.append({QStringLiteral(":/html_export/coque_phone.png"), phoneFrame});
    // Plain icons with a single picture each, so they go straight into the list and not through a
    // theme.
    list.append({QStringLiteral(":/html_export/icon-pub-local.png"),
                 [] { return ArtworkPainter::roundIcon(40, QColor(60, 130, 80), Glyph::Folder); }});
    list.append({QStringLiteral(":/html_export/icon-pub-ftp.png"),
                 [] { return ArtworkPainter::roundIcon(40, QColor(50, 90, 160), Glyph::Upload); }});
    // The still picture is frame 0 of the animation, so the wheel looks the same whether only the
    // still or the start of the frames is shown.
    list.append({QStringLiteral(":/io/loading.gif"), [] { return loadingFrame(0); }, loadingFrames, 80});
    list.append({QStringLiteral(":/misc/dropbox.png"),
                 [] { return ArtworkPainter::roundIcon(30, QColor(30, 110, 210), Glyph::Square); }});
    // Dark, for the white texts of the result bar and the record card.
    theme(list, QStringLiteral(":/mask/button"), all, QSize(60, 22), Look::Dark);
    // The themes with the full list get focused and disabled pictures as well. Those given the
    // shorter list have no file for these two states.
    theme(list, QStringLiteral(":/mask/add-media-button"), all, QSize(45, 32), Look::Neutral, Glyph::Plus);
    theme(list, QStringLiteral(":/mask/open-image-fullscreen"), all, QSize(35, 35), Look::Neutral, Glyph::Expand);
    theme(list, QStringLiteral(":/mask/left-nav-button"), all, QSize(28, 24), Look::Dark, Glyph::ArrowLeft);
    theme(list, QStringLiteral(":/mask/right-nav-button"), all, QSize(28, 24), Look::Dark, Glyph::ArrowRight);
    theme(list, QStringLiteral(":/mask/cotation-button-theme"), rhp, QSize(23, 17), Look::Light, Glyph::Chart);
    theme(list, QStringLiteral(":/mask/multivalued-add-button-theme"), rhp, QSize(18, 18), Look::Light, Glyph::Plus);
    theme(list, QStringLiteral(":/mask/multivalued-remove-button-theme"), rhp, QSize(18, 18), Look::Light,
          Glyph::Minus);
    theme(list, QStringLiteral(":/mask/multivalued-up-button-theme"), rhp, QSize(18, 18), Look::Light, Glyph::ArrowUp);
    theme(list, QStringLiteral(":/mask/multivalued-down-button-theme"), rhp, QSize(18, 18), Look::Light,
          Glyph::ArrowDown);
    theme(list, QStringLiteral(":/mask/multivalued-edit-button-theme"), rhp, QSize(18, 18), Look::Light, Glyph::Pencil);
    // Needs a disabled picture but has no focused one, so neither shared list fits and the states
    // are spelled out.
    theme(list, QStringLiteral(":/mask/loan1-button"),
          names(single, {QStringLiteral("released"), QStringLiteral("hovered"), QStringLiteral("pressed"),
                         QStringLiteral("disabled")}),
          QSize(26, 24), Look::Neutral, Glyph::LendOut);
    theme(list, QStringLiteral(":/mask/loan1-small-button"), rhp, QSize(18, 18), Look::Light, Glyph::TakeBack);
    theme(list, QStringLiteral(":/mask/loan2-small-button"), rhp, QSize(18, 18), Look::Light, Glyph::LendOut);
    theme(list, QStringLiteral(":/print/button"), rhp, QSize(59, 27), Look::Dark);
    theme(list, QStringLiteral(":/searchengine/minimize"), rhp, QSize(13, 13), Look::TitleBar, Glyph::Bar);
    theme(list, QStringLiteral(":/searchengine/maximize"), rhp, QSize(13, 13), Look::TitleBar, Glyph::Square);
    theme(list, QStringLiteral(":/searchengine/close"), rhp, QSize(13, 13), Look::TitleBar, Glyph::Cross);
    theme(list, QStringLiteral(":/searchengine/search"), rhp, QSize(26, 24), Look::Neutral, Glyph::Magnifier);
    theme(list, QStringLiteral(":/searchengine/add"), rhp, QSize(26, 24), Look::Neutral, Glyph::Plus);
    theme(list, QStringLiteral(":/searchengine/cancel"), rhp, QSize(26, 24), Look::Neutral, Glyph::Cross);
    // The resting picture is named single-normal here, while the search buttons just above, of the
    // same size and look, call theirs single-released.
    theme(list, QStringLiteral(":/settings/scan-button"), nhp, QSize(26, 24), Look::Neutral, Glyph::Barcode);
    // Has one state only, so there is one file and no change under the pointer or when pressed.
    theme(list, QStringLiteral(":/searchengine/error"), names(single, {QStringLiteral("released")}), QSize(24, 24),
          Look::Neutral, Glyph::Warning);
    // The fourth name joins pressed and disabled into one state, which the shared lists can't
    // supply, so all four are written out.
    theme(list, QStringLiteral(":/searchengine/pages"),
          {QStringLiteral("single-released"), QStringLiteral("single-hovered"), QStringLiteral("single-pressed"),
           QStringLiteral("single-pressed-disabled")},
          QSize(32, 22), Look::Light);
    theme(list, QStringLiteral(":/searchengine/text-button"), rhp, QSize(59, 27), Look::Dark);
    // From here on the themes of the views use normal for the resting state again.
    theme(list, QStringLiteral(":/views/button-theme"), nhp, QSize(36, 22), Look::Light);
    theme(list, QStringLiteral(":/views/close-button-theme"), nhp, QSize(16, 16), Look::Light, Glyph::Cross);
    theme(list, QStringLiteral(":/views/misc-button-theme"), nhp, QSize(16, 16), Look::Light, Glyph::Dots);
    theme(list, QStringLiteral(":/views/sum-button-theme"), nhp, QSize(22, 22), Look::Light, Glyph::Sigma);
}

// A splitter handle drawn for a vertical handle: a rounded bar with grip dots in its middle.
QImage handleBar(const QSize &size, const QColor &left, const QColor &right, const QColor &edge)
{
    QImage image = ArtworkPainter::transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs across the width and is the same at every height, which shades the bar
    // like a rounded rod.
    QLinearGradient fill(0, 0, size.width(), 0);
    fill.setColorAt(0, left);
    fill.setColorAt(1, right);
    painter.setBrush(fill);
    painter.setPen(QPen(edge, 1));
    // Half of the drawn width, so the ends become full half circles: a width of 9 gives radius 4,
    // a width of 13 gives radius 6.
    const qreal radius = (size.width() - 1) / 2.0;
    // The half-pixel offset centres the one-pixel outline on whole pixels, which keeps it sharp
    // under antialiasing. Taking 1 off the width and height keeps the far edges inside the
    // picture.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), radius, radius);
    // The dots come last so that the fill doesn't cover them. Their dark colour is derived from
    // the edge colour, so light and dark handles both get dots that suit them. The dots picture
    // has the handle's own size and can be laid on at the origin.
    painter.drawImage(0, 0, ArtworkPainter::gripDots(size, edge.darker(130), QColor(255, 255, 255, 200), 5));
    return image;
}

QImage clearButton()
{
    QImage image = ArtworkPainter::transparentImage(QSize(14, 12));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 152, 158));
    // A radius of half the height gives the plate round ends.
    painter.drawRoundedRect(QRectF(0.5, 0, 13, 12), 6, 6);
    // The cross is centred on the plate: 3.5 + 3.5 = 7 across and 2.5 + 3.5 = 6 down, the same
    // point as the middle of the 13 x 12 plate that starts at 0.5. Moving one means moving the
    // other.
    ArtworkPainter::drawGlyph(painter, Glyph::Cross, QRectF(3.5, 2.5, 7, 7), Qt::white);
    return image;
}

QImage magnifier()
{
    QImage image = ArtworkPainter::transparentImage(QSize(22, 23));
    QPainter painter(&image);
    // The 15 x 15 glyph ends at 19 both ways, which leaves margins of 4 on the left, top and
    // bottom and 3 on the right.
    ArtworkPainter::drawGlyph(painter, Glyph::Magnifier, QRectF(4, 4, 15, 15), QColor(105, 108, 116));
    return image;
}

QImage titleBand()
{
    QImage image = ArtworkPainter::verticalBand(QSize(888, 26), QColor(248, 249, 252), QColor(212, 217, 228));
    QPainter painter(&image);
    // The dark line at the bottom and the white one at the top replace the gradient's last and
    // first rows, so they have to be painted after it. Row 25 is the last of 26, and a change of
    // height must move it too.
    painter.fillRect(0, 25, 888, 1, QColor(168, 174, 188));
    painter.fillRect(0, 0, 888, 1, QColor(255, 255, 255));
    // The picture is listed under a .jpg name, and JPEG holds no transparency, so the alpha
    // channel is dropped here.
    return image.convertToFormat(QImage::Format_RGB32);
}

// The icon theme's picture at 48 x 48, else a drawn one.
QImage themeIcon(const QString &name, const QColor &colour, Glyph glyph)
{
    // The offscreen platform names no icon folders: add the system's.
    const QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                          QStandardPaths::LocateDirectory);
    // The existing paths stay in front and so keep precedence over the added folders. If no folder
    // was found, nothing changes. The search paths and theme names set here belong to the whole
    // application, so later icon lookups see them too.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() + folders);
    // Has to be set before the lookup below, which turns to the fallback theme for names that the
    // current theme lacks.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    QIcon icon = QIcon::fromTheme(name);
    // Still nothing found: make Adwaita the current theme and ask once more. It stays current
    // afterwards, so the next icon is looked up there from the start.
    if (icon.isNull()) {
        QIcon::setThemeName(QStringLiteral("Adwaita"));
        icon = QIcon::fromTheme(name);
    }
    QImage image = ArtworkPainter::transparentImage(QSize(48, 48));
    // With no icon the picture simply stays transparent, and the check at the end picks that up.
    if (!icon.isNull()) {
        QPainter painter(&image);
        icon.paint(&painter, image.rect());
    }
    // Testing the pixels covers two cases at once: no icon was found, or one was found but painted
    // nothing. Either way the drawn icon takes its place, at the same 48 x 48.
    return ArtworkPainter::isBlank(image) ? ArtworkPainter::roundIcon(48, colour, glyph) : image;
}

} // namespace

void ArtworkCatalogue::addWidgetArtwork(ArtworkList &list)
{
    buttonThemes(list);

    // The two handles share one routine and differ in size and colours: a light one of 9 x 78 and,
    // next, a dark one of 13 x 502.
    list.append(
        {QStringLiteral(":/StylizedSplitter/handle-normal.png"),
         [] { return handleBar(QSize(9, 78), QColor(250, 250, 250), QColor(214, 216, 222), QColor(150, 152, 160)); }});
    list.append({QStringLiteral(":/searchengine/splitter-theme/handle.png"),
                 [] { return handleBar(QSize(13, 502), QColor(96, 96, 96), QColor(58, 58, 58), QColor(30, 30, 30)); }});
    // Dots alone, with no bar behind them, so the splitter's own background stays visible.
    list.append({QStringLiteral(":/MacSplitter/handle.png"), [] {
                     return ArtworkPainter::gripDots(QSize(24, 4), QColor(128, 128, 128), QColor(255, 255, 255), 5);
                 }});
    list.append({QStringLiteral(":/SearchEdit/search.png"), magnifier});
    list.append({QStringLiteral(":/SearchEdit/search-clear.png"), clearButton});
    // Black that fades from an alpha of 130 to nothing over 8 pixels, which reads as a shadow
    // falling from the upper edge on any background.
    list.append({QStringLiteral(":/searchengine/search-gradient.png"),
                 [] { return ArtworkPainter::verticalBand(QSize(1, 8), QColor(0, 0, 0, 130), QColor(0, 0, 0, 0)); }});
    list.append({QStringLiteral(":/new-collection/top.jpg"), titleBand});
    // This grip and the next have the same shape and size, and only their pair of colours differs.
    list.append({QStringLiteral(":/searchengine/search-grip.png"),
                 [] { return ArtworkPainter::cornerGrip(QSize(13, 13), QColor(200, 200, 200), QColor(0, 0, 0)); }});
    list.append({QStringLiteral(":/views/collections/views/grip_widget_stat_inverted.png"), [] {
                     return ArtworkPainter::cornerGrip(QSize(13, 13), QColor(120, 122, 130), QColor(255, 255, 255));
                 }});
    list.append({QStringLiteral(":/filters/background1.png"), [] {
                     return ArtworkPainter::verticalBand(QSize(1, 34), QColor(255, 255, 255), QColor(221, 226, 238));
                 }});
    list.append({QStringLiteral(":/filters/background2.png"), [] {
                     return ArtworkPainter::verticalBand(QSize(1, 10), QColor(255, 255, 255), QColor(240, 242, 249));
                 }});
    // The colour and glyph matter only when the icon theme supplies no picture. Otherwise the
    // theme's own icon is used as it is.
    list.append({QStringLiteral(":/icons/question.png"),
                 [] { return themeIcon(QStringLiteral("dialog-question"), QColor(52, 110, 200), Glyph::Question); }});
    list.append({QStringLiteral(":/icons/information.png"), [] {
                     return themeIcon(QStringLiteral("dialog-information"), QColor(52, 110, 200), Glyph::Information);
                 }});
}
