/*
 * Turns a left-button drag on the grip into stepped resizes of its container. A press records the
 * start point, moves are ignored until they pass the threshold and then resize, and a release arms
 * the threshold again.
 */
#include "stylizedsizegrip.h"

#include <QMouseEvent>
#include <QPainter>

StylizedSizeGrip::StylizedSizeGrip(QWidget *parent) : QSizeGrip(parent) {}

void StylizedSizeGrip::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    updateGeometry();
}

QWidget *StylizedSizeGrip::container() const
{
    // Qt::SubWindow shares a bit with Qt::Dialog, which Qt::Tool contains, so this test matches
    // those windows too.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (w->windowFlags() & Qt::SubWindow)
            return w;
    return window();
}

QSize StylizedSizeGrip::sizeHint() const
{
    return m_pixmap.isNull() ? QSize(0, 0) : m_pixmap.size();
}

QSize StylizedSizeGrip::minimumSizeHint() const
{
    return sizeHint();
}

void StylizedSizeGrip::mousePressEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_waiting = true;
    m_pressPoint = event->pos();
    emit containerResizingStarted();
}

void StylizedSizeGrip::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Relative to the grip: when the grip follows the container's corner, d is the travel still to
    // apply, not the total.
    const QPoint d = event->pos() - m_pressPoint;
    if (m_waiting) {
        if (d.manhattanLength() <= m_threshold)
            return;
        m_waiting = false;
    }
    QWidget *c = container();
    const int step = qMax(1, m_step);
    // Rounds down to a multiple of the step: 203 wide, dragged by 14 in steps of 10, gives 217 and
    // then 210.
    const int w = qMax(c->width() + d.x(), c->minimumWidth()) / step * step;
    const int h = qMax(c->height() + d.y(), c->minimumHeight()) / step * step;
    if (QSize(w, h) == c->size())
        return;
    c->resize(w, h);
    emit containerResized();
}

void StylizedSizeGrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || (event->buttons() & Qt::LeftButton))
        return;
    m_waiting = true;
    emit containerResizingFinished();
}

void StylizedSizeGrip::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(width() - m_pixmap.width(), height() - m_pixmap.height(), m_pixmap);
}
