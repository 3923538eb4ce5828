/*
 * Paints a bar whose look depends on its type: a plain dark bottom bar, a shaded title bar or one
 * tiled with a picture. The setters store the value, emit a signal and ask for a new size and a
 * repaint. Painting and size hints share gradientPixmap() and backgroundPixmap(), so the room
 * reserved matches what is drawn. styleOption() prepares the window's icon and title, which the
 * style then draws as a button label.
 */
#include "tarviskdraggablebar.h"

#include "widgetpixmaps.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace
{

const QString backgroundPath = QStringLiteral(":/new-collection/top.jpg");
const QString gradientPath = QStringLiteral(":/searchengine/search-gradient.png");

// The contents rectangle less the gradient band where a title bar with the effect keeps it.
QRect paintedArea(const TarviskDraggableBar *bar, int gradientHeight)
{
    QRect r = bar->contentsRect();
    if (bar->useEffect() && (bar->type() & TarviskDraggableBar::TitleBit))
        r.setBottom(r.bottom() - gradientHeight);
    return r;
}

} // namespace

TarviskDraggableBar::TarviskDraggableBar(QWidget *parent) : DraggableWidget(parent) {}

void TarviskDraggableBar::setType(Type type)
{
    // Stored before the signal, so slots read the new type. The signal is sent even when the type
    // is unchanged.
    m_type = type;
    emit typeChanged(type);
    updateGeometry();
    update();
}

void TarviskDraggableBar::setUseEffect(bool useEffect)
{
    m_useEffect = useEffect;
    emit useEffectChanged(useEffect);
    updateGeometry();
    update();
}

QPixmap TarviskDraggableBar::backgroundPixmap() const
{
    if (m_type != PictureTitleBar)
        return QPixmap();
    return WidgetPixmaps::cached(backgroundPath, "virtual QPixmap TarviskDraggableBar::backgroundPixmap() const");
}

QPixmap TarviskDraggableBar::gradientPixmap() const
{
    // An empty picture has height 0, so callers can subtract its height without checking the type.
    if (!m_useEffect || m_type != DarkTitleBar)
        return QPixmap();
    return WidgetPixmaps::cached(gradientPath, "virtual QPixmap TarviskDraggableBar::gradientPixmap() const", false);
}

QStyleOptionButton TarviskDraggableBar::styleOption(QPainter *painter) const
{
    const QPixmap gradient = gradientPixmap();
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const QRect contents = contentsRect();
    // Keeps the title above the gradient band; it is 0 for bars without one.
    const int d = (m_useEffect && (m_type & TitleBit)) ? gradient.height() : 0;

    QStyleOptionButton option;
    option.initFrom(this);
    // The right edge moves right by the right margin, as the bars always did.
    option.rect = QRect(QPoint(contents.left() + margins.left(), contents.top()),
                        QPoint(contents.right() + margins.right(), contents.bottom() - d));
    option.iconSize = QSize(18, 18);
    option.icon = window()->windowIcon();
    option.text = window()->windowTitle();

    if (m_type == DarkTitleBar || m_type == PictureTitleBar) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(m_type == DarkTitleBar ? 11 : 13);
        // The option carries only font metrics, so the painter needs the font itself. A null
        // painter is accepted when just the option is wanted.
        if (painter)
            painter->setFont(font);
        option.fontMetrics = QFontMetrics(font);
        option.palette.setColor(QPalette::All, QPalette::ButtonText, m_type == DarkTitleBar ? Qt::white : Qt::black);
    }
    return option;
}

QSize TarviskDraggableBar::minimumSizeHint() const
{
    // Without a layout this is -1 by -1, and qMax() below then takes the fixed height.
    QSize size = QWidget::minimumSizeHint();
    switch (m_type) {
    case DarkTitleBar:
        // The gradient comes on top of 23 pixels for the title: with a gradient of 8 the bar is at
        // least 31 high.
        size.setHeight(qMax(gradientPixmap().height() + 23, size.height()));
        break;
    case DarkBottomBar:
        size.setHeight(qMax(54, size.height()));
        break;
    case PictureTitleBar:
        // The picture's height replaces the layout's, even when the layout asks for more.
        size.setHeight(backgroundPixmap().height());
        break;
    }
    return size;
}

QSize TarviskDraggableBar::sizeHint() const
{
    // The preferred height equals the minimum, so only the width follows the contents.
    return QSize(QWidget::sizeHint().width(), minimumSizeHint().height());
}

void TarviskDraggableBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap gradient = gradientPixmap();
    const QRect r = paintedArea(this, gradient.height());
    QRect band;

    if (m_type == DarkBottomBar) {
        // With the empty picture that gradientPixmap() gives here for this type, the band ends one
        // row above its start and counts as empty, so nothing is tiled.
        band = QRect(QPoint(r.left(), r.top() + 1), QPoint(r.right(), r.top() + gradient.height()));
        painter.fillRect(r, QColor(39, 39, 39));
    } else if (m_type == DarkTitleBar) {
        // The band takes the rows left free below r: in a bar 31 high with a gradient of 8, r
        // covers rows 0 to 22 and the band rows 23 to 30.
        band = QRect(QPoint(r.left(), r.bottom() + 1), QPoint(r.right(), r.bottom() + gradient.height()));
        const int half = r.height() / 2;
        const int centreX = (r.left() + r.right()) / 2;
        QLinearGradient fill(centreX, 1, centreX, half);
        fill.setColorAt(0, QColor(142, 142, 142));
        fill.setColorAt(1, QColor(62, 62, 62));
        // With r 23 rows high, half is 11: the shading fills rows 1 to 11 and the flat colour rows
        // 11 to 22, winning on the shared row as it comes second. Row 0 is left for the border
        // line.
        painter.fillRect(QRect(QPoint(r.left(), r.top() + 1), QPoint(r.right(), r.bottom() - half)), fill);
        painter.fillRect(QRect(QPoint(r.left(), r.top() + half), QPoint(r.right(), r.bottom())), QColor(43, 43, 41));
    } else if (m_type == PictureTitleBar) {
        // Reaching 5 pixels below the bar, the rounded rectangle rounds only the top corners.
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, width(), height() + 5), 5, 5);
        // Saved and restored so that the clip and the antialiasing do not reach the title drawn
        // later.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(path);
        painter.drawTiledPixmap(QRect(0, 0, width(), height()), backgroundPixmap());
        painter.restore();
    }

    // Called with the live painter, because it also sets the font that the label below is drawn
    // with.
    const QStyleOptionButton option = styleOption(&painter);
    if (m_type == DarkTitleBar || m_type == DarkBottomBar) {
        painter.setPen((m_type & TitleBit) ? QColor(196, 196, 196) : QColor(255, 255, 255));
        painter.setBrush(Qt::NoBrush);
        // The borders follow r, not the widget, so in a bar with the effect the lower line lies
        // just above the band.
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        if (m_useEffect && !band.isEmpty())
            painter.drawTiledPixmap(band, gradient);
    }
    if (m_type & TitleBit)
        style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
}
