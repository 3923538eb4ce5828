// Starts like the program does: the guard first. Prints "first" or "second" on a line of its own,
// then, when first, every message received as "received: <text>" (and "raise" when the window
// would come forward) until it is killed.
#include "singleinstanceguard.h"

#include <QCoreApplication>

#include <cstdio>

static void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SingleInstanceGuard guard(QStringLiteral("Tarvisk"));
    if (!guard.start()) {
        say("second");
        guard.sendMessage(SingleInstanceGuard::activationMessage(), 5000);
        return 0;
    }
    QObject::connect(&guard, &SingleInstanceGuard::messageReceived,
                     [](const QString &message) { say("received: " + message.toUtf8()); });
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, [] { say("raise"); });
    say("first");
    return app.exec();
}
