#ifndef HELPGENERATORRUN_H
#define HELPGENERATORRUN_H

#include <QString>
#include <QStringList>

// Runs one of the toolkit's help generators as a child process and waits for it on the
// process's signals, the event loop running meanwhile: the window that started it stays
// painted. The program gets an argument list (blanks in paths are fine), never a shell line.
class HelpGeneratorRun
{
public:
    enum Result { Finished, NotStarted, NotFinished };

    // The exit code goes to *exitCode when the program finished.
    static Result run(const QString &program, const QStringList &arguments, const QString &folder, int startBoundMs,
                      int finishBoundMs, int *exitCode);
};

#endif // HELPGENERATORRUN_H
