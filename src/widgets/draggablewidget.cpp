/*
 * A press with the left button alone stores its position, and each move then either hands the drag
 * to the platform or shifts the top-level window. noDrag in m_pressPosition means that no drag is
 * running; a release or a hand-over restores it.
 */
#include "draggablewidget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

namespace
{
const QPoint noDrag(-1, -1);
}

DraggableWidget::DraggableWidget(QWidget *parent) : QWidget(parent) {}

bool DraggableWidget::startPlatformMove(QWidget *window)
{
    if (!window || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    QWindow *handle = window->windowHandle();
    return handle && handle->startSystemMove();
}

void DraggableWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    m_pressPosition = noDrag;
    if (event->modifiers() != Qt::NoModifier || event->buttons() != Qt::LeftButton)
        return;
    m_pressPosition = event->pos();
}

void DraggableWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (m_pressPosition == noDrag)
        return;
    QWidget *top = window();
    if (startPlatformMove(top)) {
        m_pressPosition = noDrag;
        return;
    }
    const QPoint corner = top->frameGeometry().topLeft();
    // Pressed at (10, 5) with the cursor now over (13, 9), the window moves by (3, 4).
    top->move(corner + (event->globalPos() - mapToGlobal(m_pressPosition)));
}

void DraggableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    m_pressPosition = noDrag;
}
