#include "popupdriver.h"

#include <QApplication>
#include <QWidget>

PopupDriver::PopupDriver(std::function<void(QWidget *)> action, int timeoutMs) : m_action(std::move(action))
{
    connect(&m_poll, &QTimer::timeout, this, &PopupDriver::poll);
    m_poll.start(10);
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &PopupDriver::watchdog);
    m_watchdog.start(timeoutMs);
}

void PopupDriver::poll()
{
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup || !popup->isVisible())
        return;
    m_poll.stop();
    m_saw = true;
    if (m_action)
        m_action(popup);
}

void PopupDriver::watchdog()
{
    m_timedOut = true;
    m_poll.stop();
    for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
}
