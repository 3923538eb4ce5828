#ifndef WINDOWPOSITIONSYNC_H
#define WINDOWPOSITIONSYNC_H

#include <QObject>
#include <QPoint>
#include <QSet>

class QWidget;

// Keeps where Qt has a frameless window in step with where the X server has it. A reparenting
// window manager that places such a window after it was made may never tell Qt where (openbox
// does so now and then): every pop-up, tooltip and drag mapped to the screen is then shifted by
// the window's own position. A tracked window is checked against the server when it is activated
// and before a pop-up of its own shows, and Qt is told what the window manager left out. Off X11
// nothing is done.
class WindowPositionSync : public QObject
{
    Q_OBJECT

public:
    // For the window's lifetime; a window tracked twice counts once.
    static void track(QWidget *window);
    // Tells Qt where the server shows the window, when that is not where Qt has it; the shift,
    // null when there is none or the window is not shown yet.
    static QPoint sync(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowPositionSync() = default;
    static WindowPositionSync *instance();

    QSet<const QObject *> m_windows;
};

#endif // WINDOWPOSITIONSYNC_H
