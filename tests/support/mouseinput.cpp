#include "mouseinput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace MouseInput
{

void press(QWidget *widget, const QPoint &local, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(QEvent::MouseButtonPress, local, widget->mapToGlobal(local), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

void move(QWidget *widget, const QPoint &local, const QPoint &global, Qt::MouseButtons held,
          Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(QEvent::MouseMove, local, global, Qt::NoButton, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

void release(QWidget *widget, const QPoint &local, Qt::MouseButton button, Qt::MouseButtons stillHeld)
{
    QMouseEvent event(QEvent::MouseButtonRelease, local, widget->mapToGlobal(local), button, stillHeld, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace MouseInput
