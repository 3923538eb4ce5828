#ifndef WINDOWMANAGERDISPLAY_H
#define WINDOWMANAGERDISPLAY_H

#include <QMap>
#include <QProcess>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

// An X display of its own for a test that needs a real window manager: Xvfb (1600 x 1000) on a
// free display number with openbox on it, both ended with the object. The test's row runs again
// in a child process on that display (runRowInChild); the child drives windows with the real
// pointer (xdotool) and asks the X server where they are, not Qt.
class WindowManagerDisplay
{
public:
    WindowManagerDisplay();
    ~WindowManagerDisplay();
    WindowManagerDisplay(const WindowManagerDisplay &) = delete;
    WindowManagerDisplay &operator=(const WindowManagerDisplay &) = delete;

    bool isRunning() const { return !m_display.isEmpty(); }
    QString failure() const { return m_failure; }
    // ":N".
    QString display() const { return m_display; }

    // True in the child, where the test runs its checks.
    static bool isChild();
    // In the test process: runs the current row in a child on a display of its own. False when it
    // failed, or when it could not run (*skipped, unless the test tools are required), with why.
    static bool runRowInChild(QString *message, bool *skipped);

    // In the child. Where the X server has the widget on the screen: a window by its own position,
    // a widget inside one by its place in its window; *viewable when the server shows it.
    static QRect screenRect(const QWidget *widget, bool *viewable = nullptr);
    // A click of the real pointer at a point of the screen.
    static bool click(const QPoint &at);
    // A drag of the real pointer with the left button held.
    static bool drag(const QPoint &from, const QPoint &to);
    // The window moved as the window manager moves it, on another client's request.
    static bool moveWindow(const QWidget *window, const QPoint &topLeft);
    // The window's frame moved without the window manager, which tells the window nothing: what a
    // window manager does when it places a new window and keeps quiet about it.
    static bool moveFrameUntold(const QWidget *window, const QPoint &topLeft);
    // Calls `check` with the window where it first appears, dragged by its grip with the pointer,
    // moved by the window manager, then placed without a word; the window stays on the screen.
    static void visitPlaces(QWidget *window, QWidget *grip, const std::function<void(const QString &place)> &check);
    // Clicks `clicked`, waits for the pop-up it opens and checks it on the screen: over or
    // against `widget`, across its middle, within its window's width. Closes it (a menu's own
    // loop too). Fails the running test otherwise. With a review name, grabForReview takes it.
    static void verifyPopupAtWidget(QWidget *widget, QWidget *clicked, const QString &where,
                                    const QString &review = QString());

private:
    static bool runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr);

    QProcess m_server;
    QProcess m_manager;
    QString m_display;
    QString m_failure;
};

// Opens a test function whose rows run under the window manager: in the test process it runs the
// current row in the child and returns with the child's verdict (a skip when the display could
// not run); in the child it does nothing, and the function goes on to its checks.
#define TARVISK_ROW_UNDER_WINDOW_MANAGER()                                                                             \
    do {                                                                                                               \
        if (!WindowManagerDisplay::isChild()) {                                                                        \
            QString childMessage;                                                                                      \
            bool childSkipped = false;                                                                                 \
            const bool childPassed = WindowManagerDisplay::runRowInChild(&childMessage, &childSkipped);                \
            if (childSkipped)                                                                                          \
                QSKIP(qPrintable(childMessage));                                                                       \
            QVERIFY2(childPassed, qPrintable(childMessage));                                                           \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)

#endif // WINDOWMANAGERDISPLAY_H
