#ifndef SINGLEINSTANCEGUARD_H
#define SINGLEINSTANCEGUARD_H

#include <QObject>
#include <QScopedPointer>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One running program per user. The first start holds a lock file in the runtime folder and
// listens on a local socket beside it; a later start finds the lock held, hands its message to
// the running one and leaves. A lock whose process is gone (or is some other program now) is
// stale and taken over, so a crash never locks the user out.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstanceGuard(const QString &identifier, QObject *parent = nullptr);
    ~SingleInstanceGuard() override;

    // Takes the lock or finds it held. Call once, before anything else of the program starts.
    // True when this process is the first: it then listens for messages.
    bool start();
    bool isRunning() const;

    // Sends one line to the running process; waits at most timeoutMs for it to be delivered.
    bool sendMessage(const QString &message, int timeoutMs);

    QString lockFilePath() const;
    QString serverName() const;

    // Longest line a peer may send; longer input is dropped with its connection.
    static constexpr int MaximumMessageLength = 1024;

    // The one message a later start sends.
    static QString activationMessage() { return QStringLiteral("activateWindow"); }

signals:
    void messageReceived(const QString &message);
    // A later start asked for the window: the window raises and activates itself. Nothing else
    // a peer sends is acted on.
    void activationRequested();

private:
    void acceptConnection();
    void readLines(QLocalSocket *socket);

    QString m_identifier;
    QString m_folder;
    QScopedPointer<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    bool m_first = false;
    bool m_started = false;
};

#endif // SINGLEINSTANCEGUARD_H
