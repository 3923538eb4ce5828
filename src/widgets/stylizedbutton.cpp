/*
 * Draws a tool button from the pictures of a theme folder and takes its size from the same
 * pictures. Loading a theme fills one cache shared by the buttons of the process, while a button
 * keeps just the theme's path and looks pictures up by position and state. A paint derives the
 * state from the widget, finds the picture, stretches it through createPixmap where the sizes
 * differ, then lays the icon and label over it. Setters that can alter the size go through
 * changed(), those for colours just ask for a repaint. The contrast helpers serve
 * setReadableTextColors, which needs a loaded theme to measure against.
 */
#include "stylizedbutton.h"

#include "themefolder.h"

#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionToolButton>
#include <QtDebug>

#include <cmath>

namespace
{

ThemeFolder::Cache &themeCache()
{
    // Built on first use and kept until the program ends, so the pointers themePixmap hands out do
    // not depend on the life of a button.
    static ThemeFolder::Cache cache;
    return cache;
}

const QHash<QString, int> &positionWords()
{
    // Two words, center and in, name the same position, so a theme may use either for its middle
    // pictures.
    static const QHash<QString, int> words = {
        {QStringLiteral("single"), StylizedButton::Single}, {QStringLiteral("left"), StylizedButton::Left},
        {QStringLiteral("center"), StylizedButton::Center}, {QStringLiteral("in"), StylizedButton::Center},
        {QStringLiteral("right"), StylizedButton::Right},
    };
    return words;
}

bool isValidTheme(const ThemeFolder::Pictures &pictures)
{
    // Only Normal pictures count here: a theme with nothing but hovered or pressed ones is
    // refused. A lone single picture is enough, and so is the trio of left, center and right
    // without a single.
    const auto has = [&](StylizedButton::Style style) { return pictures.contains({style, StylizedButton::Normal}); };
    return has(StylizedButton::Single) ||
           (has(StylizedButton::Left) && has(StylizedButton::Center) && has(StylizedButton::Right));
}

StylizedButton::States stateOf(const QStyleOptionToolButton &option, const QToolButton *button)
{
    // Normal is 0, so an enabled button starts with no flags and the tests below add theirs. A
    // checked button under the mouse gives 1 | 2 = 3, a disabled one under the mouse 8 | 1 = 9.
    StylizedButton::States state =
        (option.state & QStyle::State_Enabled) ? StylizedButton::Normal : StylizedButton::Disabled;
    if (option.state & QStyle::State_HasFocus)
        state |= StylizedButton::Focused;
    if (option.state & QStyle::State_MouseOver)
        state |= StylizedButton::Hovered;
    // A checked button shows its pressed picture.
    if ((option.state & QStyle::State_Sunken) || button->isChecked() || button->isDown())
        state |= StylizedButton::Pressed;
    return state;
}

} // namespace

StylizedButton::StylizedButton(QWidget *parent) : QToolButton(parent)
{
    const QPalette &p = palette();
    m_textColors.insert(Normal, p.color(QPalette::Active, QPalette::ButtonText));
    m_textColors.insert(Hovered, p.color(QPalette::Active, QPalette::AlternateBase));
    m_textColors.insert(Disabled, p.color(QPalette::Disabled, QPalette::ButtonText));
    // Pressed and Focused copy entries inserted just above, so these two lines must stay after
    // those for Hovered and Normal.
    m_textColors.insert(Pressed, m_textColors.value(Hovered));
    m_textColors.insert(Focused, m_textColors.value(Normal));
    loadTheme(QStringLiteral(":/StylizedButton"));
    setFocusPolicy(Qt::TabFocus);
}

// The path doubles as the theme's key in the shared cache. It is stored only after a successful
// load, so a failure leaves the button's pictures and size as they were.
bool StylizedButton::loadTheme(const QString &path)
{
    if (!ThemeFolder::load(themeCache(), path, positionWords(), Single, isValidTheme, {Center, Left, Right, Single}))
        return false;
    m_theme = path;
    changed();
    return true;
}

const QPixmap *StylizedButton::themePixmap(Style style, const States &state, const QString &theme, bool *exact)
{
    // A lookup only: a theme that no button has loaded yet is not read from disk here.
    return ThemeFolder::find(themeCache(), theme, style, int(state), exact);
}

// The caps keep their proportions and the centre is repeated, not stretched, across the width.
// With a margin of 15, a 60x20 source and a target of 200x40, the caps become 30x40 each and the
// centre tile 60x40; the tiles then fill the 140 pixels from x = 30, the last one cut to 20.
QPixmap StylizedButton::createPixmap(Style style, States state, const QString &theme, const QSize &size,
                                     const QPixmap &source) const
{
    const QString key = QStringLiteral("%1-%2-%3-%4-%5:StylizedButton::createPixmap")
                            .arg(int(style))
                            .arg(int(state))
                            .arg(theme)
                            .arg(size.width())
                            .arg(size.height());
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;

    // An empty strip rectangle copies the whole picture, as QPixmap::copy does.
    const int m = m_margin, w = source.width(), h = source.height(), height = size.height();
    const QPixmap left = source.copy(0, 0, m, h).scaledToHeight(height, Qt::SmoothTransformation);
    const QPixmap centre = source.copy(m, 0, w - 2 * m, h).scaledToHeight(height, Qt::SmoothTransformation);
    const QPixmap right = source.copy(w - m, 0, m, h).scaledToHeight(height, Qt::SmoothTransformation);

    result = QPixmap(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(size.width() - right.width(), 0, right);
    const QRect middle(left.width(), 0, size.width() - left.width() - right.width(), height);
    // On a narrow target the caps can meet or overlap, which leaves no middle to tile.
    if (middle.width() > 0 && !centre.isNull())
        painter.drawTiledPixmap(middle, centre);
    // The painter must be finished before the pixmap is shared with the cache and the caller.
    painter.end();

    // A refused insert costs no more than building the picture again next time; the result is
    // returned either way.
    if (!QPixmapCache::insert(key, result))
        qWarning() << "QPixmap StylizedButton::createPixmap(StylizedButton::Style, QFlags<StylizedButton::State>, "
                      "const QString&, const QSize&, const QPixmap&) const"
                   << "Can't cache pixmap" << key;
    return result;
}

// updateGeometry makes a surrounding layout ask for sizeHint again, and update schedules the
// repaint. Setters whose value feeds the size need both.
void StylizedButton::changed()
{
    updateGeometry();
    update();
}

void StylizedButton::setButtonStyle(Style style)
{
    m_style = style;
    changed();
}

void StylizedButton::setButtonState(const States &state)
{
    m_state = state;
    changed();
}

void StylizedButton::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    changed();
}

void StylizedButton::setAdjustToContents(bool adjust)
{
    m_adjustToContents = adjust;
    changed();
}

void StylizedButton::setInlineIcon(bool inlineIcon)
{
    m_inlineIcon = inlineIcon;
    changed();
}

void StylizedButton::setTextMargin(int margin)
{
    m_margin = margin;
    changed();
}

void StylizedButton::setTextColor(const States &state, const QColor &colour)
{
    m_textColors.insert(state, colour);
    // A colour has no part in sizeHint, so a repaint is enough.
    update();
}

void StylizedButton::setTextColors(const QMap<States, QColor> &colours)
{
    m_textColors = colours;
    update();
}

namespace
{

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor &colour)
{
    // Turns a gamma-encoded channel into linear light, which the weights below expect: 128 of 255
    // is about 0.502 and becomes about 0.216. The weights add up to 1, so black gives 0 and white
    // 1.
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The mean colour of a picture's opaque part, weighted by alpha.
QColor meanColour(const QPixmap &picture)
{
    // Unlike a premultiplied format, ARGB32 keeps the colour channels independent of alpha, so the
    // weighting below applies alpha just once. It also makes each pixel one QRgb, as the cast of
    // the scan line requires.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    double r = 0, g = 0, b = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double a = qAlpha(line[x]) / 255.0;
            r += qRed(line[x]) * a;
            g += qGreen(line[x]) * a;
            b += qBlue(line[x]) * a;
            weight += a;
        }
    }
    // A fully transparent or empty picture has no mean; the invalid colour tells the caller so and
    // avoids a division by zero.
    if (weight <= 0)
        return QColor();
    return QColor(int(r / weight), int(g / weight), int(b / weight));
}

} // namespace

double StylizedButton::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant, and the 0.05
    // keeps the divisor above zero for black.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

void StylizedButton::setReadableTextColors(const QMap<States, QColor> &colours)
{
    // Only the states in the map are written; colours stored for other states stay.
    for (auto it = colours.constBegin(); it != colours.constEnd(); ++it) {
        QColor colour = it.value();
        const QPixmap *picture = themePixmap(m_style, it.key(), m_theme);
        const QColor ground = picture ? meanColour(*picture) : QColor();
        // A disabled text is meant to read faintly; the others must read.
        const double wanted = it.key() & Disabled ? 1.5 : 3.0;
        // Without a measurable picture the wanted colour is kept. On a mean grey of 128, text of
        // the same grey has a contrast of 1 and is replaced: black reaches about 5.3 and white
        // about 3.9, so black wins.
        if (ground.isValid() && contrast(colour, ground) < wanted)
            colour = contrast(Qt::black, ground) >= contrast(Qt::white, ground) ? QColor(Qt::black) : QColor(Qt::white);
        m_textColors.insert(it.key(), colour);
    }
    update();
}

QColor StylizedButton::textColor(const States &state, bool *exact) const
{
    // The chain lists the states to try in order, and the first with a stored colour wins. exact
    // reports whether that was the first entry; with no match at all the colour returned is
    // invalid.
    const QList<int> chain = ThemeFolder::fallbackChain(int(state));
    for (int i = 0; i < chain.size(); ++i) {
        const auto it = m_textColors.constFind(States(chain.at(i)));
        if (it != m_textColors.constEnd()) {
            if (exact)
                *exact = i == 0;
            return it.value();
        }
    }
    if (exact)
        *exact = false;
    return QColor();
}

QSize StylizedButton::sizeHint() const
{
    const QPixmap *picture = themePixmap(m_style, m_state, m_theme);
    // Without a picture the size is invalid, which tells a layout that there is no recommendation.
    const QSize base = picture ? picture->size() : QSize(-1, -1);
    QSize result = base;
    const QString label = text();
    if (m_adjustToContents && !label.isEmpty()) {
        QSize t = fontMetrics().boundingRect(QRect(QPoint(0, 0), base), 0, label).size();
        if (!icon().isNull()) {
            t.rwidth() += iconSize().width();
            t.setHeight(qMax(t.height(), iconSize().height()));
        }
        // The picture's size is the lower limit. With a margin of 15, a 40x14 label and a 30x20
        // picture, the width is 2 * 15 + 40 = 70 and the height the larger of 18 and 20, so 70x20.
        // A vertical button swaps this to 20x70.
        result = QSize(qMax(2 * m_margin + t.width(), base.width()), qMax(t.height() + 4, base.height()));
    }
    if (m_orientation == Qt::Vertical)
        result.transpose();
    return result;
}

QSize StylizedButton::minimumSizeHint() const
{
    return sizeHint();
}

void StylizedButton::enterEvent(QEvent *event)
{
    QToolButton::enterEvent(event);
    // Hovering selects another picture and text colour, so both entering and leaving need a
    // repaint.
    update();
}

void StylizedButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    update();
}

void StylizedButton::paintEvent(QPaintEvent *)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Taken from the live widget at each paint and kept in the member, where sizeHint and
    // buttonState read it afterwards.
    m_state = stateOf(option, this);
    const bool vertical = m_orientation == Qt::Vertical;
    QPainter painter(this);

    if (const QPixmap *picture = themePixmap(m_style, m_state, m_theme)) {
        QSize target = size();
        QPoint origin(0, 0);
        if (vertical) {
            // Drawn as a horizontal picture on the turned painter: its top edge runs down the right side.
            target.transpose();
            painter.rotate(90);
            // After the turn a point (x, y) lands at (-y, x), so the origin (0, -width()) falls on
            // the widget's top right corner. A 20x100 button thus draws a 100x20 picture whose
            // left end is at the top.
            origin = QPoint(0, -width());
        }
        if (picture->size() == target)
            painter.drawPixmap(origin, *picture);
        else
            painter.drawPixmap(origin, createPixmap(m_style, m_state, m_theme, target, *picture));
        if (vertical)
            painter.rotate(-90);
    } else {
        qWarning("Can't found pixmap");
    }

    // The label is drawn only when sizeHint also makes room for it, that is with
    // m_adjustToContents set.
    const QString label = m_adjustToContents ? text() : QString();
    const QIcon buttonIcon = icon();
    const bool hasIcon = !buttonIcon.isNull();
    const QSize iconSz = !hasIcon ? QSize(-1, -1) : (m_inlineIcon ? iconSize() : option.iconSize);

    const QFontMetrics metrics = painter.fontMetrics();
    const QRect textBounds = metrics.boundingRect(label);
    QRect textRect = textBounds.adjusted(0, 0, 5, 0);
    QRect iconRect(QPoint(0, 0), iconSz);
    // The 5 added here matches the 5 added to textRect, so icon and text fill the content side by
    // side. A 16x16 icon and a 40x14 label make 61x16; centred in a 100x30 button, the icon covers
    // x 19 to 34 and the text 35 to 79.
    QSize content = hasIcon ? QSize(textBounds.width() + iconSz.width() + 5, qMax(textBounds.height(), iconSz.height()))
                            : QSize(textBounds.width() + 4, textBounds.height());
    if (vertical)
        content.transpose();
    QRect contentRect(QPoint(0, 0), content);
    contentRect.moveCenter(QPoint((width() - 1) / 2, (height() - 1) / 2));
    iconRect.moveCenter(contentRect.center());
    iconRect.moveLeft(contentRect.left());
    textRect.moveCenter(contentRect.center());
    textRect.moveRight(contentRect.right());

    const bool enabled = !(m_state & Disabled);
    if (hasIcon) {
        // Disabled outranks focus, so a disabled button that has the focus still gets the greyed
        // icon.
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : (m_state & Focused) ? QIcon::Selected : QIcon::Normal;
        const QIcon::State iconState = (m_state & Pressed) ? QIcon::On : QIcon::Off;
        // This icon is placed within the whole button, not in iconRect; it moves to the left edge
        // when there is a label to leave room for.
        if (!m_inlineIcon) {
            buttonIcon.paint(&painter, rect(), label.isEmpty() ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter),
                             mode, iconState);
        } else {
            // The icon state is part of the key: an on and an off picture differ.
            const QString key = QStringLiteral("%1-%2-%3x%4-%5-%6-icon")
                                    .arg(int(mode))
                                    .arg(int(iconState))
                                    .arg(iconSz.width())
                                    .arg(iconSz.height())
                                    .arg(buttonIcon.cacheKey())
                                    .arg(m_theme);
            QPixmap pixmap;
            if (!QPixmapCache::find(key, &pixmap)) {
                pixmap = buttonIcon.pixmap(iconSz, mode, iconState);
                if (!QPixmapCache::insert(key, pixmap))
                    qWarning("%s: Can't cache %s", "virtual void StylizedButton::paintEvent(QPaintEvent*)",
                             qPrintable(key));
            }
            painter.drawPixmap(iconRect, pixmap);
        }
    }

    if (!label.isEmpty()) {
        // The colour follows the same state as the picture, through textColor's fallback chain.
        painter.setPen(textColor(m_state));
        painter.setBrush(Qt::NoBrush);
        painter.drawText(textRect, Qt::AlignCenter, label);
    }
}
