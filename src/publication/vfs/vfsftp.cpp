#include "vfsftp.h"

#include "ftpcommander.h"

VFSFTP::VFSFTP(QObject *parent) : VirtualFileSystem(parent)
{
    m_type = Ftp;
    m_engine = new FtpCommander(this);
    // The engine runs in the caller's thread, which is seldom this object's.
    connect(m_engine, &FtpCommander::finished, this, &VFSFTP::internal_finished, Qt::DirectConnection);
    connect(m_engine, &FtpCommander::ftp_command_progress, this, &VFSFTP::internal_ftp_command_progress,
            Qt::DirectConnection);
    connect(m_engine, &FtpCommander::commandBegin, this, &VFSFTP::internal_commandBegin, Qt::DirectConnection);
    connect(m_engine, &FtpCommander::progressUpload, this, &VirtualFileSystem::progressUpload, Qt::DirectConnection);
}

VFSFTP::~VFSFTP()
{
    close();
}

bool VFSFTP::open(const VFSConnectionSettings &settings)
{
    m_settings = settings;
    m_engine->setServer(settings.host, settings.port, settings.passive, settings.folder);
    m_engine->setLogin(settings.user, settings.password);
    m_connected = true;
    return true;
}

void VFSFTP::close()
{
    m_engine->close();
}

bool VFSFTP::reopen()
{
    return open(m_settings);
}

VFSInformations VFSFTP::getInformations()
{
    m_informations.setValid(true);
    m_informations.setHaveDisk(true);
    m_informations.setHaveWebHosting(true);
    return m_informations;
}

void VFSFTP::abort()
{
    VirtualFileSystem::abort();
    m_engine->abort();
}

void VFSFTP::internal_commandBegin()
{
    // An abort that came before the engine's run began is passed on to the run.
    if (m_aborted)
        m_engine->abort();
}

void VFSFTP::internal_finished(bool ok)
{
    m_success = ok;
    m_finished = true;
}

void VFSFTP::internal_ftp_command_progress(const FtpCommanderItem *item)
{
    if (item->state != FtpCommanderItem::Done)
        return;
    switch (item->kind) {
    case FtpCommanderItem::List: {
        m_listing.clear();
        const QDateTime now = QDateTime::currentDateTime();
        for (const VirtualFileInfo &entry : item->entries) {
            if (entry.name() == QLatin1String(".") || entry.name() == QLatin1String(".."))
                continue;
            VirtualFileInfo info = entry;
            info.setName(m_listedFolder + entry.name() + (entry.isDir() ? QStringLiteral("/") : QString()));
            info.setLastRead(now);
            m_listing.append(info);
        }
        break;
    }
    case FtpCommanderItem::Download:
        m_downloaded = item->received;
        break;
    case FtpCommanderItem::Exists:
        m_found = item->found;
        break;
    default:
        break;
    }
}

bool VFSFTP::runItem(const FtpCommanderItem &item, const QString &format, const QString &argument, bool abortCode)
{
    m_finished = false;
    m_success = false;
    // After an abort nothing more goes to the server.
    if (!m_aborted) {
        m_engine->addItem(item);
        m_engine->start();
    }
    if (m_finished && m_success && !m_aborted)
        return true;
    const QString engineText =
        m_aborted && m_engine->errorString().isEmpty() ? FtpCommander::tr("Aborted by user") : m_engine->errorString();
    setError(abortCode && m_aborted ? Aborted : Failed, format.arg(argument, engineText));
    return false;
}

VirtualFileList VFSFTP::list(const QString &folder)
{
    clearError();
    if (folder.isEmpty())
        return m_listing;
    m_listedFolder = folder;
    m_listing.clear();
    runItem(FtpCommanderItem(FtpCommanderItem::List, folder), tr("An error occur while listing: %1.\n%2"), folder,
            false);
    return m_listing;
}

VirtualFileList VFSFTP::listRemote(const QString &folder)
{
    if (folder != QLatin1String("/"))
        return list(folder);
    if (m_engine->isHomeDirectoryKnown()) {
        const QString home = m_engine->homeDirectory();
        return list(home.isEmpty() ? QStringLiteral("/") : home);
    }
    const VirtualFileList first = list(QStringLiteral("/"));
    const QString home = m_engine->homeDirectory();
    if (!m_engine->isHomeDirectoryKnown() || home.isEmpty())
        return first;
    // Paths from the server's root from now on, starting at the login folder.
    m_engine->disconnectFromServer();
    m_settings.folder = home;
    open(m_settings);
    return list(home);
}

bool VFSFTP::resourceExists(const QString &path)
{
    clearError();
    m_found = false;
    if (!runItem(FtpCommanderItem(FtpCommanderItem::Exists, path),
                 tr("An error occur while checking resource exists: %1.\n%2"), path, true))
        return false;
    return m_found;
}

bool VFSFTP::putData(const QByteArray &data, const QString &target, bool force)
{
    Q_UNUSED(force)
    clearError();
    FtpCommanderItem item(FtpCommanderItem::Upload, target);
    item.data = data;
    return runItem(item, tr("An error occur while putting data to %1.\n%2"), item.fileName(), false);
}

bool VFSFTP::putFile(const QString &localFile, const QString &target, bool force)
{
    Q_UNUSED(force)
    clearError();
    FtpCommanderItem item(FtpCommanderItem::Upload, target);
    item.localFile = localFile;
    const int slash = target.lastIndexOf(QLatin1Char('/'));
    return runItem(item, tr("An error occur while putting file %1.\n%2"), target.mid(slash + 1), false);
}

QByteArray VFSFTP::getData(const QString &path)
{
    clearError();
    m_downloaded.clear();
    if (!runItem(FtpCommanderItem(FtpCommanderItem::Download, path),
                 tr("An error occur while getting data file %1.\n%2"), path, true))
        return QByteArray();
    return m_downloaded;
}

bool VFSFTP::removeResource(const QString &path)
{
    clearError();
    if (path.isEmpty()) {
        setError(Failed, tr("Resource is empty"));
        return false;
    }
    if (path.endsWith(QLatin1Char('/'))) {
        if (removeFolder(path))
            return true;
        // One message for the removal as a whole.
        const QString engineText = m_aborted ? FtpCommander::tr("Aborted by user") : m_engine->errorString();
        setError(Failed, tr("An error occur while removing resource %1.\n%2").arg(path, engineText));
        return false;
    }
    return runItem(FtpCommanderItem(FtpCommanderItem::RemoveFile, path),
                   tr("An error occur while removing resource %1.\n%2"), path, false);
}

bool VFSFTP::removeFolder(const QString &path)
{
    const VirtualFileList entries = list(path);
    if (!m_success || m_aborted)
        return false;
    for (const VirtualFileInfo &entry : entries) {
        const bool removed =
            entry.isFile() || !entry.isDir() ? removeResource(entry.name()) : removeFolder(entry.name());
        if (!removed || m_aborted)
            return false;
    }
    clearError();
    return runItem(FtpCommanderItem(FtpCommanderItem::RemoveFolder, path),
                   tr("An error occur while removing resource %1.\n%2"), path, false);
}

bool VFSFTP::createDirectory(const QString &path)
{
    Q_UNUSED(path)
    clearError();
    setError(Failed, tr("VFSFTP: createDirectory not yet implemented"));
    return false;
}

bool VFSFTP::isEncrypted() const
{
    return m_engine->isEncrypted();
}

void VFSFTP::setTimeout(int milliseconds)
{
    m_engine->setTimeout(milliseconds);
}

void VFSFTP::setCertificateAuthorities(const QString &file)
{
    m_engine->setCertificateAuthorities(file);
}
