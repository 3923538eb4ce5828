/*
 * Draws a slider from theme pictures and translates between mouse positions and values.
 * grooveRect() derives from the two box rectangles, steps() derives the scale from the groove, and
 * both positionOfValue() and valueAtPosition() use that scale, so painting and mouse handling
 * share one geometry. Each value change restarts a timer, and sizeStretchChanged() goes out when
 * the timer runs out. The widget owns the pictures in m_theme, which loadTheme() replaces as a
 * whole and the destructor frees.
 */
#include "viewsizeslider.h"

#include "systemutil.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace
{

const QMap<QString, int> &partsByName()
{
    static const QMap<QString, int> parts{{QStringLiteral("box_left"), ViewSizeSlider::BoxLeft},
                                          {QStringLiteral("slider"), ViewSizeSlider::Groove},
                                          {QStringLiteral("cursor_released"), ViewSizeSlider::CursorReleased},
                                          {QStringLiteral("cursor_pressed"), ViewSizeSlider::CursorPressed},
                                          {QStringLiteral("box_right"), ViewSizeSlider::BoxRight}};
    return parts;
}

// The centre of an inclusive rectangle as the painting takes it.
QPoint centreOf(const QRect &rect)
{
    return QPoint((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
}

// Draws nothing for a missing picture, so optional theme parts need no check by the caller. A
// width of 0 or more stretches the picture horizontally; its height is kept.
void drawCentred(QPainter &painter, const QPixmap *pixmap, const QPoint &centre, int width = -1)
{
    if (!pixmap || pixmap->isNull())
        return;
    QRect target(0, 0, width < 0 ? pixmap->width() : width, pixmap->height());
    target.moveCenter(centre);
    painter.drawPixmap(target, *pixmap);
}

} // namespace

ViewSizeSlider::ViewSizeSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent), m_delayTimer(new QTimer(this))
{
    // Set before the connect below: the new range lifts the initial value 0 to 1, and that change
    // would otherwise start the timer.
    setRange(1, 20);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setFocusPolicy(Qt::NoFocus);
    m_delayTimer->setInterval(250);
    connect(this, &QAbstractSlider::valueChanged, this, &ViewSizeSlider::_q_valueChanged);
    connect(m_delayTimer, &QTimer::timeout, this, &ViewSizeSlider::delayTimer_timeout);
    loadTheme(QStringLiteral(":/views/slider"));
}

ViewSizeSlider::~ViewSizeSlider()
{
    clearTheme();
}

void ViewSizeSlider::clearTheme()
{
    qDeleteAll(m_theme);
    m_theme.clear();
}

bool ViewSizeSlider::loadTheme(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    // The new pictures collect in a local map, so a rejected folder leaves the current theme
    // untouched.
    QMap<int, QPixmap *> theme;
    const QFileInfoList entries = dir.entryInfoList(
        {QStringLiteral("*.png"), QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"), QStringLiteral("*.gif")},
        QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        const auto part = partsByName().constFind(entry.completeBaseName());
        if (part == partsByName().constEnd())
            continue;
        // Two files can name the same part, such as slider.png and slider.gif. The later one
        // listed wins and the earlier picture is freed here.
        delete theme.value(*part);
        theme.insert(*part, new QPixmap(QPixmap::fromImage(SystemUtil::readImage(entry.absoluteFilePath()))));
    }
    if (!theme.contains(Groove) || !theme.contains(CursorReleased)) {
        qDeleteAll(theme);
        return false;
    }
    // The old pictures are freed before the map is overwritten, which also passes ownership of the
    // new ones to m_theme.
    clearTheme();
    m_theme = theme;
    update();
    return true;
}

QSize ViewSizeSlider::sizeHint() const
{
    int width = -1;
    int height = -1;
    for (auto it = m_theme.constBegin(); it != m_theme.constEnd(); ++it) {
        height = qMax(height, it.value()->height());
        // The cursor pictures move along the groove, so they count for the height but not for the
        // width.
        if (it.key() == BoxLeft || it.key() == Groove || it.key() == BoxRight)
            width += it.value()->width();
    }
    if (width >= 0 && height >= 0)
        return QSize(width, height);
    return QSize(100, 18);
}

QRect ViewSizeSlider::leftBoxRect() const
{
    // The box area is a square with the hint's height as its side, whatever the width of its
    // picture.
    const int h = sizeHint().height();
    return m_theme.contains(BoxLeft) ? QRect(QPoint(0, 0), QPoint(h - 1, h - 1)) : QRect();
}

QRect ViewSizeSlider::rightBoxRect() const
{
    const int h = sizeHint().height();
    return m_theme.contains(BoxRight) ? QRect(QPoint(width() - h, 0), QPoint(width() - 1, h - 1)) : QRect();
}

QRect ViewSizeSlider::grooveRect() const
{
    const QRect left = leftBoxRect();
    const QRect right = rightBoxRect();
    // For a width of 200 and boxes of 18, the left box ends at 17 and the groove starts at 21. Its
    // right end is 21 + 199 - 17 - 17 - 8 = 178, which leaves 3 free pixels on either side, as the
    // right box starts at 182.
    const int grooveLeft = left.right() + m_margin;
    const int grooveRight =
        grooveLeft + (width() - 1) - (left.right() - left.left()) - (right.right() - right.left()) - 2 * m_margin;
    const int top = left.top();
    return QRect(QPoint(grooveLeft, top), QPoint(grooveRight, top + height() - 1));
}

// One outer step stays free at each end of the groove and the values share the rest. A groove of
// 158 pixels with range 1 to 20 gives n = 19, outer = 8.32, usable = 141 and inner = 7.42.
void ViewSizeSlider::steps(double *outer, double *inner) const
{
    const QRect groove = grooveRect();
    const int g = groove.right() - groove.left() + 1;
    const int n = qMax(1, maximum() - minimum());
    *outer = double(g) / n;
    const int usable = int(g - 2 * *outer);
    *inner = double(usable) / n;
}

int ViewSizeSlider::positionOfValue(int value) const
{
    double outer = 0;
    double inner = 0;
    steps(&outer, &inner);
    // With the groove at 21 and those steps, value 1 lies at pixel 29 and value 20 at pixel 170.
    return qRound(grooveRect().left() + outer + (value - minimum()) * inner);
}

int ViewSizeSlider::valueAtPosition(int x) const
{
    double outer = 0;
    double inner = 0;
    steps(&outer, &inner);
    // A groove too narrow for any usable width would make the division below meaningless.
    if (inner <= 0)
        return minimum();
    // Pixel 170 gives (170 - 29.32) / 7.42 = 18.96, rounded to 19, plus 1 = 20. Positions beyond
    // the ends are clamped to the range.
    const int value = qRound((x - (outer + grooveRect().left())) / inner) + 1;
    return qBound(minimum(), value, maximum());
}

void ViewSizeSlider::_q_valueChanged(int)
{
    // start() restarts a running timer, so a drag through many values reports only after the last
    // change.
    m_delayTimer->start();
}

void ViewSizeSlider::delayTimer_timeout()
{
    // The timer is not single-shot; without the stop it would report the same value every 250 ms.
    m_delayTimer->stop();
    emit sizeStretchChanged(value());
}

void ViewSizeSlider::mousePressEvent(QMouseEvent *event)
{
    if (minimum() != maximum() && event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton &&
        event->pos().x() >= 0 && event->pos().y() >= 0) {
        event->accept();
        // The position is set before the slider counts as down, so the press itself emits no
        // sliderMoved().
        setSliderPosition(valueAtPosition(event->pos().x()));
        setSliderDown(true);
        update();
        return;
    }
    event->ignore();
}

void ViewSizeSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        event->accept();
        setSliderPosition(valueAtPosition(event->pos().x()));
        update();
        return;
    }
    event->ignore();
}

void ViewSizeSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::NoButton) {
        event->ignore();
        return;
    }
    if (event->pos().x() >= 0 && event->pos().y() >= 0) {
        event->accept();
        setValue(valueAtPosition(event->pos().x()));
    } else {
        event->ignore();
    }
    // Also runs for a release beyond the left or upper edge, so the cursor returns to its released
    // picture; the value then stays where the last move put it.
    setSliderDown(false);
    update();
}

void ViewSizeSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_theme.isEmpty()) {
        painter.setPen(Qt::red);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("[No Slider Theme]"));
        return;
    }
    drawCentred(painter, m_theme.value(BoxLeft), centreOf(leftBoxRect()));
    drawCentred(painter, m_theme.value(BoxRight), centreOf(rightBoxRect()));
    const QRect groove = grooveRect();
    drawCentred(painter, m_theme.value(Groove), centreOf(groove), groove.width());
    const QPixmap *cursor = m_theme.value(CursorReleased);
    // The pressed picture is optional, as loadTheme() requires only the groove and the released
    // cursor.
    if (isSliderDown() && m_theme.contains(CursorPressed))
        cursor = m_theme.value(CursorPressed);
    drawCentred(painter, cursor, QPoint(positionOfValue(value()), centreOf(groove).y()));
}
