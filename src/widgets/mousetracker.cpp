#include "mousetracker.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPointer>
#include <QTimer>

namespace
{

// Started by the first tracker and never stopped; parented to the application.
QTimer *sharedTimer()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->start(125);
    }
    return timer;
}

} // namespace

MouseTracker::MouseTracker(QObject *parent) : QObject(parent)
{
    connect(sharedTimer(), &QTimer::timeout, this, &MouseTracker::timer_timeout);
}

void MouseTracker::timer_timeout()
{
    const QPoint position = QCursor::pos();
    if (position == m_lastPosition)
        return;
    m_lastPosition = position;
    emit cursorMoved(position);
}
