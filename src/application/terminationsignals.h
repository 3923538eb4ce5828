#ifndef TERMINATIONSIGNALS_H
#define TERMINATIONSIGNALS_H

#include <QObject>

class QSocketNotifier;

// SIGTERM (a desktop session's logout, a service manager), SIGINT (Ctrl+C) and SIGHUP (the
// terminal closed) as a Qt signal on the thread that made the object, so that the program
// can quit as its Quit command does rather than die with its collection open. The handler
// only writes the signal's number into a pipe, which a socket notifier reads. One object at
// a time; its destruction puts the previous handlers back. After the first signal the next
// one ends the program at once, as if nothing handled it.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or a handler could not be installed: the signals then end the
    // program as before.
    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readSignal();
    void restoreHandlers();

    QSocketNotifier *m_notifier = nullptr;
};

#endif // TERMINATIONSIGNALS_H
