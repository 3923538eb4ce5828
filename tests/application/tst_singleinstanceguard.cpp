/*
 * Runs a small helper program as separate processes, and a guard inside the test process, to check
 * that one start takes the lock while a later one passes on an activation and exits. init() gives
 * each run fresh folders, launch() points a helper at them through its environment, and the tests
 * read from its output whether it became "first" or "second". Processes started in one run meet
 * through the lock file in m_runtime, so that folder has to outlive them; cleanup() ends them
 * before the next init() replaces it.
 */
#include "singleinstanceguard.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Two real processes of a small program that starts with the guard, each with the same temporary
// HOME and runtime folder.
class tst_SingleInstanceGuard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void secondStartLeavesAndFirstIsAsked_data();
    void secondStartLeavesAndFirstIsAsked();
    void killedHolderIsReplaced();
    void lockOfAnotherProgramIsStale();
    void simultaneousStartsLeaveOne();
    void peerInput_data();
    void peerInput();
    void cleanup();

private:
    QProcess *launch();
    // The first line the process prints, within the given bound.
    static QByteArray firstLine(QProcess *process, int timeoutMs = 20000);
    static bool waitForOutput(QProcess *process, const QByteArray &text, int timeoutMs = 20000);
    QString lockFile() const { return m_runtime->path() + QStringLiteral("/Tarvisk.lock"); }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_runtime;
    // Owns the processes, which have no QObject parent; cleanup() deletes them.
    QList<QProcess *> m_processes;
};

// QtTest calls this before each test function and each data row, so no row sees the lock or socket
// of another. Assigning the new folders removes the previous ones from disk.
void tst_SingleInstanceGuard::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid() && m_runtime->isValid());
    // The XDG base directory specification wants a runtime folder that its owner alone can enter.
    QFile::setPermissions(m_runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Also called by hand between the rounds of simultaneousStartsLeaveOne(), so the list must end up
// empty: QtTest runs it once more afterwards and would otherwise delete the same pointers twice.
void tst_SingleInstanceGuard::cleanup()
{
    for (QProcess *process : qAsConst(m_processes)) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
        delete process;
    }
    m_processes.clear();
}

QProcess *tst_SingleInstanceGuard::launch()
{
    auto *process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home->path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarvisk.singleinstance.info=true"));
    process->setProcessEnvironment(environment);
    // canReadLine(), readLine() and readAll() then work on standard output alone.
    process->setReadChannel(QProcess::StandardOutput);
    process->start(QStringLiteral(SINGLE_INSTANCE_HELPER), QStringList());
    // Recorded whether or not the start succeeded; a process that never ran is simply deleted by
    // cleanup().
    m_processes.append(process);
    return process;
}

QByteArray tst_SingleInstanceGuard::firstLine(QProcess *process, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // canReadLine() wants a whole line, so a partial one keeps the loop waiting. When time runs
    // out or the process ends, whatever has arrived is returned, possibly nothing.
    while (!process->canReadLine() && !deadline.hasExpired()) {
        // A false return can also mean that the wait timed out, so the loop stops early only if
        // the process has ended as well.
        if (!process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))) &&
            process->state() == QProcess::NotRunning)
            break;
    }
    return process->readLine().trimmed();
}

// Collects output across reads, since the text may arrive in pieces. What it reads is gone for
// later calls, including anything after the match.
bool tst_SingleInstanceGuard::waitForOutput(QProcess *process, const QByteArray &text, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QByteArray seen;
    for (;;) {
        // Read before the state is checked, so output that arrived together with the exit still
        // counts.
        seen += process->readAll();
        if (seen.contains(text))
            return true;
        if (deadline.hasExpired() || process->state() == QProcess::NotRunning)
            return false;
        process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}

void tst_SingleInstanceGuard::secondStartLeavesAndFirstIsAsked_data()
{
    QTest::addColumn<bool>("ageLock");
    QTest::newRow("fresh lock") << false;
    // A live holder stays the holder however long it has run.
    QTest::newRow("lock an hour old") << true;
}

void tst_SingleInstanceGuard::secondStartLeavesAndFirstIsAsked()
{
    QFETCH(bool, ageLock);
    QProcess *first = launch();
    // Reading this line proves that the first process holds the lock before the file is aged or
    // the second one starts. It also takes the line out of the output, leaving what follows for
    // waitForOutput().
    QCOMPARE(firstLine(first), QByteArray("first"));
    if (ageLock) {
        QFile lock(lockFile());
        // ReadWrite keeps the holder's record; WriteOnly alone would truncate it.
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    QElapsedTimer clock;
    clock.start();
    QProcess *second = launch();
    QVERIFY(second->waitForFinished(20000));
    // The send is bounded by 5000 ms; the rest is a loaded machine's start-up.
    QVERIFY2(clock.elapsed() < 15000, QByteArray::number(clock.elapsed()).constData());
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    // The whole output is compared, so the second process may print nothing besides this line.
    QCOMPARE(second->readAllStandardOutput().trimmed(), QByteArray("second"));
    QVERIFY(waitForOutput(first, "received: activateWindow\nraise\n"));
    QCOMPARE(first->state(), QProcess::Running);
}

void tst_SingleInstanceGuard::killedHolderIsReplaced()
{
    QProcess *first = launch();
    QCOMPARE(firstLine(first), QByteArray("first"));
    // On Unix this is SIGKILL: the process gets no chance to tidy up, and the lock file stays
    // behind, as checked below.
    first->kill();
    QVERIFY(first->waitForFinished(10000));
    QVERIFY(QFile::exists(lockFile()));

    QProcess *replacement = launch();
    QCOMPARE(firstLine(replacement), QByteArray("first"));
    // It listens on the socket the killed one left behind.
    QProcess *second = launch();
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(second->readAllStandardOutput().trimmed(), QByteArray("second"));
    QVERIFY(waitForOutput(replacement, "received: activateWindow"));
}

void tst_SingleInstanceGuard::lockOfAnotherProgramIsStale()
{
    // The number of a live process that is not the program: a number reused after a crash.
    QFile lock(lockFile());
    QVERIFY(lock.open(QIODevice::WriteOnly));
    // Of the three lines written, the helper's name and this machine's name fit a real holder.
    // With process number 4242 the file starts with "4242", which is this test program and not the
    // helper, so the record must count as stale.
    const QByteArray helperName = QFileInfo(QStringLiteral(SINGLE_INSTANCE_HELPER)).fileName().toUtf8();
    lock.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' + helperName + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n');
    // Closing flushes the buffered record, so the helper finds it complete.
    lock.close();

    QProcess *process = launch();
    QCOMPARE(firstLine(process), QByteArray("first"));
    QFile taken(lockFile());
    QVERIFY(taken.open(QIODevice::ReadOnly));
    // The new holder has put its own number in the first line.
    QCOMPARE(taken.readLine().trimmed(), QByteArray::number(process->processId()));
}

void tst_SingleInstanceGuard::simultaneousStartsLeaveOne()
{
    for (int round = 0; round < 3; ++round) {
        // The old processes end first, then init() replaces their folders; the other way round
        // they would lose the folders while running.
        cleanup();
        init();
        QProcess *a = launch();
        QProcess *b = launch();
        const QByteArray lineA = firstLine(a);
        const QByteArray lineB = firstLine(b);
        // Comparing two booleans with != demands exactly one "first": "first / first" fails, and
        // so do two starts that both print something else.
        QVERIFY2((lineA == "first") != (lineB == "first"), (lineA + " / " + lineB).constData());
        QProcess *holder = lineA == "first" ? a : b;
        QProcess *other = holder == a ? b : a;
        QVERIFY(other->waitForFinished(20000));
        QCOMPARE(other->exitCode(), 0);
        QVERIFY(waitForOutput(holder, "received: activateWindow"));
        QCOMPARE(holder->state(), QProcess::Running);
    }
}

// What a local peer sends, taken in this process: only the activation line raises the window.
void tst_SingleInstanceGuard::peerInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("activations");

    QTest::newRow("activation") << QByteArray("activateWindow\n") << QStringList{"activateWindow"} << 1;
    QTest::newRow("two lines") << QByteArray("hello\r\nactivateWindow\n") << QStringList{"hello", "activateWindow"}
                               << 1;
    // This line is reported as a message but requests no activation, so the match is on the whole
    // line, not on its beginning.
    QTest::newRow("other text") << QByteArray("activateWindow please\n") << QStringList{"activateWindow please"} << 0;
    QTest::newRow("no end of line") << QByteArray("activateWindow") << QStringList() << 0;
    // Ten characters over the limit. The valid activation line behind it is expected to be dropped
    // too, so the rest of that connection no longer counts.
    QTest::newRow("over-long line") << (QByteArray(SingleInstanceGuard::MaximumMessageLength + 10, 'x') +
                                        "\nactivateWindow\n")
                                    << QStringList() << 0;
}

void tst_SingleInstanceGuard::peerInput()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, messages);
    QFETCH(int, activations);

    // Set before the guard is built, in this process's own environment; launch() sets the variable
    // separately for its children.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
    SingleInstanceGuard guard(QStringLiteral("Tarvisk"));
    QVERIFY(guard.start());
    QVERIFY(!guard.isRunning());
    QSignalSpy received(&guard, &SingleInstanceGuard::messageReceived);
    QSignalSpy raised(&guard, &SingleInstanceGuard::activationRequested);
    // The guard's own slot runs first and takes the connection: its socket is then a child.
    auto *server = guard.findChild<QLocalServer *>();
    QVERIFY(server);
    // A QPointer turns null when its socket is deleted, which is how the test below learns that
    // the guard has finished with the connection.
    QList<QPointer<QLocalSocket>> accepted;
    connect(server, &QLocalServer::newConnection, this, [&guard, &accepted] {
        for (QLocalSocket *socket : guard.findChildren<QLocalSocket *>()) {
            if (!accepted.contains(socket))
                accepted << socket;
        }
    });

    QLocalSocket peer;
    peer.connectToServer(guard.serverName());
    QVERIFY(peer.waitForConnected(5000));
    peer.write(input);
    // Hands the bytes to the system before the peer disconnects. The guard lives in this same
    // thread and handles them once the waits below turn the event loop.
    QVERIFY(peer.waitForBytesWritten(5000));
    peer.disconnectFromServer();
    // Until the guard has taken the connection, read it to its end and let its socket go: what
    // it emits comes before.
    QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(accepted.first().isNull(), 20000);
    QStringList seen;
    for (const QList<QVariant> &arguments : qAsConst(received))
        seen << arguments.at(0).toString();
    QCOMPARE(seen, messages);
    QCOMPARE(raised.count(), activations);
}

// A QCoreApplication is enough here: it supplies the event loop for the sockets, and no window is
// shown.
QTEST_GUILESS_MAIN(tst_SingleInstanceGuard)
#include "tst_singleinstanceguard.moc"
