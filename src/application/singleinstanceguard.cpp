#include "singleinstanceguard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>

// Its information lines (each message received) only when asked for: they would land on the
// terminal of the program a second start hands over to.
Q_LOGGING_CATEGORY(lcSingleInstance, "tarvisk.singleinstance", QtWarningMsg)

SingleInstanceGuard::SingleInstanceGuard(const QString &identifier, QObject *parent)
    : QObject(parent), m_identifier(identifier)
{
    m_folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (m_folder.isEmpty())
        m_folder = QDir::tempPath();
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (m_server) {
        m_server->close();
        delete m_server;
    }
    if (m_lock)
        m_lock->unlock();
}

QString SingleInstanceGuard::lockFilePath() const
{
    return m_folder + QLatin1Char('/') + m_identifier + QStringLiteral(".lock");
}

QString SingleInstanceGuard::serverName() const
{
    // A full path: the socket lives in the user's own runtime folder, not in /tmp.
    return m_folder + QLatin1Char('/') + m_identifier + QStringLiteral(".socket");
}

bool SingleInstanceGuard::isRunning() const
{
    return m_started && !m_first;
}

bool SingleInstanceGuard::start()
{
    if (m_started)
        return m_first;
    m_started = true;

    QDir().mkpath(m_folder);
    m_lock.reset(new QLockFile(lockFilePath()));
    // Qt's default takes a live lock older than 30 s for stale; only a dead holder is stale here.
    m_lock->setStaleLockTime(0);

    // The lock names the holder by its application name, and a later start compares it with the
    // holder's executable name to tell a reused process number. Until the program sets its own
    // name both are the executable's; write that one whatever the name is by now.
    const QString programName = QCoreApplication::applicationName();
    const QString executableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!executableName.isEmpty())
        QCoreApplication::setApplicationName(executableName);
    const bool locked = m_lock->tryLock(0);
    const QLockFile::LockError error = m_lock->error();
    QCoreApplication::setApplicationName(programName);

    if (!locked && error == QLockFile::LockFailedError) {
        m_first = false;
        return false;
    }
    if (!locked) {
        // The folder is not writable or similar: run unguarded rather than not at all.
        qCWarning(lcSingleInstance) << "Cannot take the single-instance lock" << lockFilePath() << "error" << error;
        m_lock.reset();
    }
    m_first = true;

    // A socket left by a killed holder would make listen fail.
    QLocalServer::removeServer(serverName());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::acceptConnection);
    if (!m_server->listen(serverName()))
        qCWarning(lcSingleInstance) << "Cannot listen on" << serverName() << m_server->errorString();
    return true;
}

void SingleInstanceGuard::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readLines(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readLines(socket);
            socket->deleteLater();
        });
        readLines(socket);
    }
}

void SingleInstanceGuard::readLines(QLocalSocket *socket)
{
    // An aborted socket may still hold what followed the over-long line.
    if (socket->property("dropped").toBool())
        return;
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(MaximumMessageLength + 2);
        if (!line.endsWith('\n')) {
            qCWarning(lcSingleInstance) << "Dropping an over-long message";
            socket->setProperty("dropped", true);
            socket->abort();
            return;
        }
        const QString message = QString::fromUtf8(line).trimmed();
        qCInfo(lcSingleInstance) << "Message received:" << message;
        emit messageReceived(message);
        if (message == activationMessage())
            emit activationRequested();
    }
    if (socket->bytesAvailable() > MaximumMessageLength) {
        qCWarning(lcSingleInstance) << "Dropping an over-long message";
        socket->setProperty("dropped", true);
        socket->abort();
    }
}

bool SingleInstanceGuard::sendMessage(const QString &message, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The holder may have taken the lock a moment ago and not listen yet: try until the deadline.
    for (;;) {
        socket.connectToServer(serverName());
        if (socket.waitForConnected(int(qMax<qint64>(0, deadline.remainingTime()))))
            break;
        socket.abort();
        if (deadline.hasExpired()) {
            qCWarning(lcSingleInstance) << "No running instance answered on" << serverName();
            return false;
        }
        QThread::msleep(qMin<qint64>(50, qMax<qint64>(1, deadline.remainingTime())));
    }
    QByteArray data = message.toUtf8();
    data.replace('\n', ' ');
    data.append('\n');
    socket.write(data);
    bool written = true;
    while (socket.bytesToWrite() > 0 && written)
        written = socket.waitForBytesWritten(int(qMax<qint64>(0, deadline.remainingTime())));
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(int(qMax<qint64>(0, deadline.remainingTime())));
    return written;
}
