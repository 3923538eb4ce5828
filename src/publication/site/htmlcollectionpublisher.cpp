#include "htmlcollectionpublisher.h"

#include "htmlexportsettings.h"
#include "vfsftp.h"
#include "virtualfilesystem.h"
#include "websynchrocontext.h"
#include "websynchrolist.h"
#include "websynchrolistfile.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>

HtmlCollectionPublisher::HtmlCollectionPublisher(QObject *parent, OpenCollectionInterface *) : QThread(parent) {}

HtmlCollectionPublisher::~HtmlCollectionPublisher()
{
    // Never destroyed while running: the dialog deletes it after finished(); a late abort
    // still ends the run before the back end goes.
    abort();
    wait();
}

void HtmlCollectionPublisher::publish(const HtmlExportSettings &settings, const QString &localFolder)
{
    m_subFolder = settings.sub_folder;
    m_localFolder = localFolder;
    m_errorMessage.clear();
    m_currentFolder.clear();
    if (settings.type_publication == HtmlExportSettings::Ftp) {
        QMutexLocker locker(&m_mutex);
        m_fileSystem = createVirtualFileSystem(VirtualFileSystem::Ftp, this);
        const FtpSettings *ftp = settings.ftpSettings();
        m_connection.setHost(ftp->host, quint16(ftp->port));
        m_connection.setUser(ftp->login);
        m_connection.setPassword(ftp->password());
        m_connection.setFolder(ftp->folder);
        m_connection.setPassive(ftp->passive);
        if (auto *backEnd = qobject_cast<VFSFTP *>(m_fileSystem); backEnd && !m_caFile.isEmpty())
            backEnd->setCertificateAuthorities(m_caFile);
    }
    start();
}

void HtmlCollectionPublisher::abort()
{
    QMutexLocker locker(&m_mutex);
    if (m_fileSystem && isRunning()) {
        emit logMessage(tr("Abort"));
        m_fileSystem->abort();
    }
}

QString HtmlCollectionPublisher::errorMessage() const
{
    QMutexLocker locker(&m_mutex);
    return m_errorMessage;
}

void HtmlCollectionPublisher::fail(const QString &text)
{
    QMutexLocker locker(&m_mutex);
    if (m_errorMessage.isEmpty())
        m_errorMessage = text;
}

QString HtmlCollectionPublisher::announce(const QString &key)
{
    const QString folder = QFileInfo(key).path();
    if (folder != m_currentFolder) {
        m_currentFolder = folder;
        if (m_currentFolder == QLatin1String("."))
            m_currentFolder.clear();
        if (!m_currentFolder.isEmpty())
            emit logMessage(tr("Folder %1").arg(m_currentFolder + QLatin1Char('/')));
    }
    return key.mid(key.lastIndexOf(QLatin1Char('/')) + 1);
}

void HtmlCollectionPublisher::run()
{
    VirtualFileSystem *fileSystem = m_fileSystem;
    if (!fileSystem) {
        const QString text = tr("This publication target cannot be uploaded to.");
        fail(text);
        emit logMessage(tr("Error %1").arg(text));
        return;
    }
    fileSystem->open(m_connection);

    // Held as the bytes of their files: a publish of a few files of a large site reads its
    // lists, it does not make a record of each entry.
    WebSynchroListFile site;
    site.loadFrom(m_localFolder, WebSynchroList::synchronizationFileName());
    WebSynchroListFile server;
    server.loadFrom(m_localFolder, WebSynchroList::publishLogFileName());
    QStringList updated;
    QStringList removed;
    site.compare(server, updated, removed);
    // "$signature_hosting.txt" names the host and the login: the bookkeeping stays here, also
    // when a list written elsewhere names it.
    const auto bookkeeping = [](const QString &key) { return WebSynchroContext::isBookkeepingFile(key); };
    updated.erase(std::remove_if(updated.begin(), updated.end(), bookkeeping), updated.end());
    removed.erase(std::remove_if(removed.begin(), removed.end(), bookkeeping), removed.end());
    if (updated.isEmpty() && removed.isEmpty()) {
        emit logMessage(tr("Nothing to publish !"));
        return;
    }

    QString base = m_connection.folder;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    base += m_subFolder;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');

    bool warnedClear = false;
    auto warnClear = [&]() {
        auto *ftp = qobject_cast<VFSFTP *>(fileSystem);
        if (!warnedClear && ftp && !ftp->isEncrypted()) {
            warnedClear = true;
            emit logMessage(tr("The connection to %1 is not encrypted: the password and the files cross the network "
                               "in clear.")
                                .arg(m_connection.host));
        }
    };

    bool failed = false;
    QStringList removedKeys;
    for (const QString &key : qAsConst(updated)) {
        const QString name = announce(key);
        const QString local = m_localFolder + key;
        // Keys of a read list are checked on reading; a folder is never sent as a file.
        if (!WebSynchroList::isSafeKey(key) || !QFileInfo(local).isFile()) {
            const QString text = tr("%1 is not a file of the site").arg(key);
            emit logMessage(tr("Error %1").arg(text));
            fail(text);
            failed = true;
            break;
        }
        const bool sent = fileSystem->putFile(local, base + key, true);
        warnClear();
        if (!sent) {
            const QString text = fileSystem->isAborted() ? tr("Aborted by user") : fileSystem->errorString();
            emit logMessage(tr("Error %1").arg(fileSystem->errorString()));
            fail(text);
            failed = true;
            break;
        }
        server.setItem(key, site.id(key));
        emit logMessage(tr("File %1 updated").arg(name));
    }

    if (!failed) {
        for (const QString &key : qAsConst(removed)) {
            if (fileSystem->isAborted()) {
                fail(tr("Aborted by user"));
                failed = true;
                break;
            }
            const QString name = announce(key);
            // Only a file: a key naming a folder would remove it with its content.
            if (!WebSynchroList::isSafeKey(key)) {
                const QString text = tr("%1 is not a file of the site").arg(key);
                emit logMessage(tr("Error %1").arg(text));
                fail(text);
                failed = true;
                continue;
            }
            bool gone = fileSystem->removeResource(base + key);
            warnClear();
            // An abort can land after the server removed the file, and a file removed by
            // hand would fail every later run: what the server no longer has is removed.
            if (!gone && !fileSystem->isAborted()) {
                const QString text = fileSystem->errorString();
                gone = !fileSystem->resourceExists(base + key) && fileSystem->errorCode() == VirtualFileSystem::NoError;
                if (!gone)
                    fileSystem->setError(VirtualFileSystem::Failed, text);
            }
            if (!gone) {
                emit logMessage(tr("Error %1").arg(fileSystem->errorString()));
                fail(fileSystem->isAborted() ? tr("Aborted by user") : fileSystem->errorString());
                failed = true;
                continue;
            }
            removedKeys.append(key);
            emit logMessage(tr("File %1 removed").arg(name));
        }
    }

    // What reached the server is recorded even when the run ended early, so the next
    // publication goes on from there.
    server.removeItems(removedKeys);
    server.saveTo(m_localFolder, WebSynchroList::publishLogFileName());
    if (!failed)
        emit logMessage(tr("HTML publication finished !"));
}
