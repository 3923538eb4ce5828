#ifndef PROGRAM_H
#define PROGRAM_H

#include <memory>

class MainWindow;
class SingleInstanceGuard;
class TerminationSignals;
namespace QCA
{
class Initializer;
}

// The program's start as main() runs it, in steps that a test can take one by one inside a
// QApplication of its own: start(), showWindow(), openAtStart(), then the event loop.
class Program
{
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // The application's names and the single-instance guard, before anything reads a
    // setting. False on a second start: the first was told to come forward.
    bool start();
    // Settings, language and the main window shown; the message of an unreadable settings
    // file comes over it once the loop runs.
    MainWindow *showWindow();
    // Reopens the last collection or shows the start page. True when the user asked to quit there.
    bool openAtStart();
    MainWindow *window() const { return m_window.get(); }

private:
    // SIGTERM, SIGINT or SIGHUP: the Quit command, once the event loop runs with no modal
    // window (each is closed as Escape would), so that nothing being opened or asked is
    // pulled from under its caller.
    void quitOnSignal();

    std::unique_ptr<SingleInstanceGuard> m_guard;
    // The signing library's set-up, alive from before the window to after it.
    std::unique_ptr<QCA::Initializer> m_signing;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<TerminationSignals> m_signals;
    bool m_extensionRegistered = false;
    // Past the start: the event loop is the program's own.
    bool m_started = false;
};

#endif // PROGRAM_H
