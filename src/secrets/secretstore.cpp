#include "secretstore.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QUuid>
#include <qt5keychain/keychain.h>

namespace
{
const QString prefix = QStringLiteral("keyring:");
}

SecretStore *SecretStore::instance()
{
    static SecretStore *store = new SecretStore;
    return store;
}

SecretStore::SecretStore(QObject *parent) : QObject(parent)
{
    // Without a session bus there is no keyring to ask, and asking would only fail later.
    if (!QDBusConnection::sessionBus().isConnected())
        becomeSessionOnly(tr("No session bus is running."));
}

bool SecretStore::isReference(const QString &stored)
{
    return stored.startsWith(prefix);
}

QString SecretStore::serviceName()
{
    return QStringLiteral("Tarvisk");
}

QString SecretStore::keyOf(const QString &reference)
{
    return reference.mid(prefix.size());
}

QString SecretStore::store(const QString &secret)
{
    const QString reference = prefix + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_secrets.insert(reference, secret);
    m_asked.insert(reference);
    if (m_persistence == Persistence::SessionOnly) {
        becomeSessionOnly(QString());
        return reference;
    }
    auto *job = new QKeychain::WritePasswordJob(serviceName(), this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(keyOf(reference));
    job->setTextData(secret);
    connect(job, &QKeychain::Job::finished, this, &SecretStore::onWritten);
    job->start();
    return reference;
}

void SecretStore::onWritten(QKeychain::Job *job)
{
    if (job->error() == QKeychain::NoError) {
        if (m_persistence == Persistence::Unknown)
            m_persistence = Persistence::Keyring;
        return;
    }
    // The reason may name the entry; never the secret.
    qWarning("The keyring did not keep a secret: %s", qPrintable(job->errorString()));
    becomeSessionOnly(job->errorString());
}

QString SecretStore::secret(const QString &reference)
{
    const auto it = m_secrets.constFind(reference);
    if (it != m_secrets.constEnd())
        return it.value();
    fetch(reference);
    return QString();
}

bool SecretStore::isKnown(const QString &reference) const
{
    return m_secrets.contains(reference);
}

void SecretStore::fetch(const QString &reference)
{
    if (!isReference(reference) || m_asked.contains(reference))
        return;
    m_asked.insert(reference);
    if (m_persistence == Persistence::SessionOnly)
        return;
    auto *job = new QKeychain::ReadPasswordJob(serviceName(), this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(keyOf(reference));
    connect(job, &QKeychain::Job::finished, this, [this, reference](QKeychain::Job *done) { onRead(done, reference); });
    job->start();
}

void SecretStore::onRead(QKeychain::Job *job, const QString &reference)
{
    if (job->error() == QKeychain::NoError) {
        m_persistence = Persistence::Keyring;
        m_secrets.insert(reference, static_cast<QKeychain::ReadPasswordJob *>(job)->textData());
        emit fetched(reference);
        return;
    }
    if (job->error() == QKeychain::EntryNotFound) {
        emit fetched(reference);
        return;
    }
    qWarning("The keyring could not be read: %s", qPrintable(job->errorString()));
    becomeSessionOnly(job->errorString());
    emit fetched(reference);
}

void SecretStore::clearSessionCache()
{
    m_secrets.clear();
    m_asked.clear();
}

void SecretStore::becomeSessionOnly(const QString &reason)
{
    m_persistence = Persistence::SessionOnly;
    if (!reason.isEmpty())
        m_reason = reason;
    // Told once, when a secret is first kept without a keyring.
    if (m_told || m_secrets.isEmpty())
        return;
    m_told = true;
    m_pendingMessage = DialogSeam::MessageRequest();
    m_pendingMessage.kind = DialogSeam::MessageKind::Warning;
    m_pendingMessage.title = tr("Passwords and keys");
    m_pendingMessage.text = tr("No keyring is available: the passwords and keys you entered are kept for this "
                               "session only and must be entered again at the next start.");
    m_pendingMessage.informativeText = m_reason;
    emit sessionOnly(m_pendingMessage.text);
}

DialogSeam::MessageRequest SecretStore::takePendingMessage()
{
    const DialogSeam::MessageRequest message = m_pendingMessage;
    m_pendingMessage = DialogSeam::MessageRequest();
    return message;
}
