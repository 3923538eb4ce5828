#include "helpgeneratorrun.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

HelpGeneratorRun::Result HelpGeneratorRun::run(const QString &program, const QStringList &arguments,
                                               const QString &folder, int startBoundMs, int finishBoundMs,
                                               int *exitCode)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    bool started = false;
    bool ended = false;
    bool timedOut = false;
    QObject::connect(&process, &QProcess::started, &loop, [&] {
        started = true;
        bound.start(finishBoundMs);
    });
    QObject::connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                     [&](int code, QProcess::ExitStatus status) {
                         ended = true;
                         *exitCode = status == QProcess::NormalExit ? code : -1;
                         loop.quit();
                     });
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    // Its output is read and dropped so that a talkative generator never blocks on a full pipe.
    QObject::connect(&process, &QProcess::readyRead, &loop, [&] { process.readAll(); });
    QObject::connect(&bound, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    bound.start(startBoundMs);
    process.start(program, arguments);
    if (!ended && !(process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart))
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (ended)
        return Finished;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (!started || (timedOut && !started))
        return NotStarted;
    return NotFinished;
}
