/*
 * Paints a splitter handle either as a plain line or from two theme pictures, a background and a
 * centred grip. Each themed paint works out the state afresh and stores it, and size requests use
 * the stored state to choose the picture they measure. Enter and leave events only ask for a
 * repaint.
 */
#include "stylizedsplitterhandle.h"

#include "stylizedsplitter.h"
#include "themefolder.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>

StylizedSplitterHandle::StylizedSplitterHandle(StylizedSplitter *splitter, bool thin)
    : QSplitterHandle(splitter->orientation(), splitter), m_splitter(splitter), m_thin(thin)
{
}

// The given state serves size requests until the next themed paint, which replaces it with the
// computed one.
void StylizedSplitterHandle::setHandleState(int state)
{
    m_state = state;
    updateGeometry();
    update();
}

void StylizedSplitterHandle::setThin(bool thin)
{
    m_thin = thin;
    update();
}

QSize StylizedSplitterHandle::sizeHint() const
{
    const QSize base = QSplitterHandle::sizeHint();
    const bool vertical = orientation() == Qt::Vertical;
    if (m_thin) {
        // Only the drawn line is thin: the handle itself stays at least 10 pixels thick, so it can
        // still be grabbed.
        const int t = qMax(10, base.height());
        return vertical ? QSize(base.width(), t) : QSize(t, base.height());
    }
    const QString theme = m_splitter->theme();
    const QPixmap *picture = StylizedSplitter::themePixmap(StylizedSplitter::Background, m_state, theme);
    if (!picture)
        picture = StylizedSplitter::themePixmap(StylizedSplitter::Handle, m_state, theme);
    // With neither picture the size is invalid, which tells Qt there is no preferred size.
    // Otherwise a 6 by 80 picture gives 80 by 6 in a vertical splitter.
    QSize result = picture ? picture->size() : QSize(-1, -1);
    if (vertical)
        result.transpose();
    return result;
}

QSize StylizedSplitterHandle::minimumSizeHint() const
{
    return sizeHint();
}

void StylizedSplitterHandle::enterEvent(QEvent *event)
{
    QSplitterHandle::enterEvent(event);
    update();
}

void StylizedSplitterHandle::leaveEvent(QEvent *event)
{
    QSplitterHandle::leaveEvent(event);
    update();
}

int StylizedSplitterHandle::computeState() const
{
    int state = ThemeFolder::Normal;
    if (hasFocus())
        state |= ThemeFolder::Focused;
    if (testAttribute(Qt::WA_Disabled))
        state |= ThemeFolder::Disabled;
    // Asks for the real cursor position, so the state is right in any repaint. Pressed needs the
    // cursor inside and the left button alone; with a second button held the comparison fails.
    if (rect().contains(mapFromGlobal(QCursor::pos()))) {
        state |= ThemeFolder::Hovered;
        if (QApplication::mouseButtons() == Qt::LeftButton)
            state |= ThemeFolder::Pressed;
    }
    return state;
}

void StylizedSplitterHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool vertical = orientation() == Qt::Vertical;
    if (m_thin) {
        painter.setPen(QColor(145, 145, 145));
        painter.setBrush(Qt::NoBrush);
        if (vertical)
            painter.drawLine(0, 0, width(), 0);
        else
            painter.drawLine(0, 0, 0, height());
        return;
    }

    m_state = computeState();
    const QString theme = m_splitter->theme();
    QSize s = size();
    QPoint origin(0, 0);
    if (vertical) {
        // A horizontal handle: the vertical picture drawn on a turned painter.
        s.transpose();
        // For a handle 200 by 6, s becomes 6 by 200 and the origin (0, -200). The turn maps (x, y)
        // to (-y, x), which puts the picture on 0 to 200 across and 0 to 6 down.
        origin = QPoint(0, -width());
        painter.rotate(90);
    }
    if (const QPixmap *background = StylizedSplitter::themePixmap(StylizedSplitter::Background, m_state, theme)) {
        if (background->size() == s)
            painter.drawPixmap(origin, *background);
        else
            painter.drawPixmap(origin, background->scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    if (const QPixmap *picture = StylizedSplitter::themePixmap(StylizedSplitter::Handle, m_state, theme)) {
        const QRect r(origin, s);
        QRect place(QPoint(0, 0), picture->size());
        // An unturned handle of 6 by 200 has its centre at (2, 99), raised by one pixel to (2,
        // 98).
        place.moveCenter(QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2 - (vertical ? 0 : 1)));
        painter.drawPixmap(place, *picture);
    }
}
