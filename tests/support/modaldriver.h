#ifndef MODALDRIVER_H
#define MODALDRIVER_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// Answers the program's own dialogs that its code runs with exec(): each modal widget that
// becomes active gets the next queued action, which accepts, rejects or fills it. Anything
// still modal when the actions ran out, or after the timeout, is rejected, so a test never
// hangs. Records the class names of the dialogs it met.
class ModalDriver : public QObject
{
    Q_OBJECT

public:
    explicit ModalDriver(int timeoutMs = 20000);

    void queue(std::function<void(QWidget *dialog)> action) { m_actions.append(action); }
    // Modal windows of this class are left alone (progress windows shown without exec()).
    void ignore(const QString &className) { m_ignored << className; }
    QStringList seen() const { return m_seen; }
    bool timedOut() const { return m_timedOut; }
    // Clicks the dialog's OK: its button box's, else the button named "okButton".
    static void clickOk(QWidget *dialog);

private:
    void poll();

    QList<std::function<void(QWidget *)>> m_actions;
    QPointer<QWidget> m_current;
    QStringList m_seen;
    QStringList m_ignored;
    QTimer m_poll;
    QTimer m_watchdog;
    bool m_timedOut = false;
};

#endif // MODALDRIVER_H
