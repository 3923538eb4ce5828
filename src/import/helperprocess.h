#ifndef HELPERPROCESS_H
#define HELPERPROCESS_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs one of the program's helper executables (beside the program) that read outside files
// whose libraries may break on a damaged one: the helper's end is then its own, not the
// program's. What it writes on its standard output is collected whole. A helper silent for too
// long, or writing more than the bound, is killed. Spawned rather than forked: copying this
// process's page tables would hold up its other threads, the window's among them. Waits for the
// helper: call it from a worker thread when the file may be large.
class HelperProcess
{
public:
    struct Result {
        bool started = false;
        bool stalled = false;
        bool tooMuch = false;
        bool crashed = false; // ended by a signal
        int exitCode = -1;
        QString startError;
        QByteArray output;
    };

    static Result run(const QString &program, const QList<QByteArray> &arguments, qint64 outputBound,
                      int stallMilliseconds);
    // "<program folder>/<name>".
    static QString helperPath(const QString &name);
};

#endif // HELPERPROCESS_H
