#ifndef POPUPDRIVER_H
#define POPUPDRIVER_H

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// Drives a pop-up that its code runs with exec() (a menu), from outside the nested loop:
// once a pop-up is active the action runs on it. A watchdog closes every pop-up after the
// timeout, so that a test never hangs on one. Lives for one exec.
class PopupDriver : public QObject
{
    Q_OBJECT

public:
    explicit PopupDriver(std::function<void(QWidget *popup)> action, int timeoutMs = 5000);

    bool sawPopup() const { return m_saw; }
    bool timedOut() const { return m_timedOut; }

private:
    void poll();
    void watchdog();

    std::function<void(QWidget *)> m_action;
    QTimer m_poll;
    QTimer m_watchdog;
    bool m_saw = false;
    bool m_timedOut = false;
};

#endif // POPUPDRIVER_H
