#ifndef MOUSEINPUT_H
#define MOUSEINPUT_H

#include <QPoint>
#include <Qt>

class QWidget;

// Mouse events with any set of held buttons and a global position of the test's choosing.
// QTest's own moves only place the cursor and carry no buttons; drags need both.
namespace MouseInput
{

// The global position defaults to the widget's mapping of the local one.
void press(QWidget *widget, const QPoint &local, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void move(QWidget *widget, const QPoint &local, const QPoint &global, Qt::MouseButtons held,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void release(QWidget *widget, const QPoint &local, Qt::MouseButton button, Qt::MouseButtons stillHeld = Qt::NoButton);

} // namespace MouseInput

#endif // MOUSEINPUT_H
