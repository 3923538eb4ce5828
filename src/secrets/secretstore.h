#ifndef SECRETSTORE_H
#define SECRETSTORE_H

#include "dialogseam.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

namespace QKeychain
{
class Job;
}

// Passwords and access keys, kept by the desktop's keyring. Records hold only a reference,
// "keyring:" followed by a uuid; the text lives here for the session and in the keyring for
// good. Nothing waits on the keyring: writes and reads run in the background and a secret not
// fetched yet reads as empty until fetched() names it. Without a keyring (no session bus, or
// the keyring refuses) secrets last the session only and the user is told once; there is no
// plain-text fallback.
class SecretStore : public QObject
{
    Q_OBJECT
public:
    enum class Persistence { Unknown, Keyring, SessionOnly };

    static SecretStore *instance();
    static bool isReference(const QString &stored);

    // A new reference for the text, kept for the session at once and written to the keyring.
    QString store(const QString &secret);
    // The text of a reference; empty while unknown (a fetch from the keyring is then started).
    QString secret(const QString &reference);
    bool isKnown(const QString &reference) const;
    // Starts reading the reference from the keyring unless known or already asked for.
    void fetch(const QString &reference);

    Persistence persistence() const { return m_persistence; }
    // The notice for a user whose secrets are not remembered, empty while they are (or when told already).
    DialogSeam::MessageRequest takePendingMessage();

    // Forgets the session's copies, as a new start would; the keyring keeps its entries.
    void clearSessionCache();

    // The keyring's service name of the entries.
    static QString serviceName();

signals:
    void fetched(const QString &reference);
    // The keyring turned out to be missing: secrets are kept for this session only.
    void sessionOnly(const QString &message);

private:
    explicit SecretStore(QObject *parent = nullptr);
    static QString keyOf(const QString &reference);
    void becomeSessionOnly(const QString &reason);
    void onWritten(QKeychain::Job *job);
    void onRead(QKeychain::Job *job, const QString &reference);

    QHash<QString, QString> m_secrets;
    QSet<QString> m_asked;
    Persistence m_persistence = Persistence::Unknown;
    DialogSeam::MessageRequest m_pendingMessage;
    bool m_told = false;
    QString m_reason;
};

#endif // SECRETSTORE_H
