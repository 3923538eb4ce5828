/*
 * Starts a program with posix_spawn, gathers its standard output through a pipe and condenses how
 * it ended into a Result. run() reads until end of file, too long a silence or too much output,
 * kills the child in the last two cases and then reaps it. A runner set through setRunner()
 * answers first, before any pipe or process is made.
 */
#include "helperprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QVector>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace
{

HelperProcess::Runner &runner()
{
    static HelperProcess::Runner answer = nullptr;
    return answer;
}

} // namespace

void HelperProcess::setRunner(Runner answer)
{
    runner() = answer;
}

QString HelperProcess::helperPath(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

HelperProcess::Result HelperProcess::run(const QString &program, const QList<QByteArray> &arguments, qint64 outputBound,
                                         int stallMilliseconds)
{
    if (runner()) {
        Result answered = runner()(program, arguments);
        answered.tooMuch = answered.tooMuch || answered.output.size() > outputBound;
        return answered;
    }
    Result result;
    int pipe[2];
    // Close-on-exec on both ends: a process another thread starts meanwhile would otherwise
    // inherit the write end and hold back end of file here.
    if (pipe2(pipe, O_CLOEXEC) != 0) {
        result.startError = qt_error_string();
        return result;
    }
    QList<QByteArray> all{QFile::encodeName(program)};
    all.append(arguments);
    QVector<char *> argv;
    for (QByteArray &argument : all)
        argv.append(argument.data());
    argv.append(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv.first(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        // posix_spawn returns the error number instead of setting errno.
        result.startError = qt_error_string(spawned);
        return result;
    }
    result.started = true;
    char buffer[65536];
    while (true) {
        pollfd ready{pipe[0], POLLIN, 0};
        // The limit starts anew with each wait: at 30000, a helper that writes every 20 seconds
        // does not count as stalled, however long it runs.
        const int polled = ::poll(&ready, 1, stallMilliseconds);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0) {
            result.stalled = true;
            break;
        }
        const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        result.output.append(buffer, int(got));
        // Tested after appending, so the output may pass the bound by up to one buffer.
        if (result.output.size() > outputBound) {
            result.tooMuch = true;
            break;
        }
    }
    ::close(pipe[0]);
    if (result.stalled || result.tooMuch)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The SIGKILL above counts as a signal too, so callers test stalled and tooMuch first.
    result.crashed = WIFSIGNALED(status);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
