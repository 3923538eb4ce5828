// The worker's archive mode: a folder into a ZIP archive and an archive back into a folder.
#include "backupmanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <QStorageInfo>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <limits>

namespace
{

const int blockSize = 4096;
// The ZIP library's internal-error code: a block the destination refused.
const int refusedBlock = -104;

QString entryName(const QString &stored)
{
    return QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool isSkippedEntry(const QString &name)
{
    return name.startsWith(QLatin1String("__MACOSX/")) ||
           name.contains(QLatin1String("Thumbs.db"), Qt::CaseInsensitive);
}

// A name that would land outside the folder it is extracted into.
bool leavesTarget(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')) || (name.size() >= 2 && name.at(1) == QLatin1Char(':')))
        return true;
    return name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

} // namespace

bool BackupManager::zipFolder(const QString &source, const QString &archive)
{
    m_archive->setZipName(archive);
    // Names in UTF-8, and entries past 4 GiB.
    m_archive->setUtf8Enabled(true);
    m_archive->setZip64Enabled(true);
    if (!m_archive->open(QuaZip::mdCreate)) {
        emit error(QStringLiteral("mZip.open(): %1").arg(m_archive->getZipError()));
        return false;
    }
    const QString root = QFileInfo(source).canonicalFilePath();
    QStringList listed{root};
    const QFileInfoList files = listFiles(source, root, listed);
    const int last = files.size() - 1;
    {
        QMutexLocker locker(&m_stateMutex);
        m_lastIndex = last;
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i).absoluteFilePath();
        emit zipFileStarted(path);
        const bool ok = zipFile(path, source);
        emit zipFileFinished(path, ok);
        emit progressChanged(i, last);
        if (!ok || abortedLocked())
            return false;
    }
    m_archive->close();
    if (m_archive->getZipError() != 0) {
        emit error(QStringLiteral("mZip.close(): %1").arg(m_archive->getZipError()));
        return false;
    }
    return checkArchive(archive);
}

bool BackupManager::checkArchive(const QString &archive)
{
    QuaZip check(archive);
    if (check.open(QuaZip::mdUnzip)) {
        check.close();
        return true;
    }
    {
        QMutexLocker locker(&m_stateMutex);
        m_archiveCorrupted = true;
    }
    emit error(QStringLiteral("mZip.open(): %1").arg(check.getZipError()));
    return false;
}

bool BackupManager::zipFile(const QString &path, const QString &sourceFolder)
{
    if (QFileInfo(path).fileName().contains(QLatin1String("Thumbs.db"), Qt::CaseInsensitive))
        return true;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        emit error(QStringLiteral("zipFile:iFile.open(): %1").arg(in.errorString()));
        return false;
    }
    const QString folder = QDir::cleanPath(QFileInfo(sourceFolder).absoluteFilePath());
    const QString name = QFileInfo(folder).fileName() + QLatin1Char('/') + QDir(folder).relativeFilePath(path);
    QuaZipFile out(m_archive);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name, path))) {
        emit error(QStringLiteral("zipFile:zFile.open(): %1").arg(out.getZipError()));
        return false;
    }
    int code = 0;
    char buffer[blockSize];
    while (!in.atEnd()) {
        const qint64 read = in.read(buffer, blockSize);
        if (read <= 0)
            break;
        if (out.write(buffer, read) != read) {
            code = refusedBlock;
            break;
        }
        if (out.getZipError() != 0) {
            emit error(QStringLiteral("zipFile:zFile.write(): %1").arg(out.getZipError()));
            return false;
        }
        if (m_aborted.loadRelaxed())
            return false;
    }
    out.close();
    if (out.getZipError() != 0 || code != 0) {
        emit error(QStringLiteral("zipFile:zFile.close(): %1").arg(out.getZipError() != 0 ? out.getZipError() : code));
        return false;
    }
    return true;
}

bool BackupManager::unZipArchive(const QString &archive, const QString &target)
{
    m_archive->setZipName(archive);
    if (!m_archive->open(QuaZip::mdUnzip)) {
        emit error(QStringLiteral("mZip.open(): %1").arg(m_archive->getZipError()));
        return false;
    }
    // The whole directory is checked before anything is written.
    qint64 limit = 0;
    {
        QMutexLocker locker(&m_stateMutex);
        limit = m_archiveSizeLimit;
    }
    const QList<QuaZipFileInfo64> entries = m_archive->getFileInfoList64();
    if (m_archive->getZipError() != 0) {
        emit error(QStringLiteral("getCurrentFileInfo(): %1").arg(m_archive->getZipError()));
        return false;
    }
    QSet<QString> names;
    qint64 declared = 0;
    for (const QuaZipFileInfo64 &entry : entries) {
        const QString name = entryName(entry.name);
        if (isSkippedEntry(name))
            continue;
        if (leavesTarget(name)) {
            emit error(QStringLiteral("unZipFile:Can't create target file path"));
            return false;
        }
        if (entry.isSymbolicLink()) {
            emit error(QStringLiteral("unZipArchive:Link entry refused: %1").arg(name));
            return false;
        }
        QString key = name;
        while (key.endsWith(QLatin1Char('/')))
            key.chop(1);
        if (names.contains(key)) {
            emit error(QStringLiteral("unZipArchive:Repeated entry: %1").arg(name));
            return false;
        }
        names.insert(key);
        if (entry.uncompressedSize > quint64(std::numeric_limits<qint64>::max() - declared)) {
            declared = std::numeric_limits<qint64>::max();
            break;
        }
        declared += qint64(entry.uncompressedSize);
    }
    if (declared > limit) {
        emit error(QStringLiteral("unZipArchive:The archive holds %1 bytes, more than %2").arg(declared).arg(limit));
        return false;
    }
    const qint64 available = QStorageInfo(target).bytesAvailable();
    if (available >= 0 && declared > available) {
        emit error(QStringLiteral("unZipArchive:The archive holds %1 bytes, %2 are free").arg(declared).arg(available));
        return false;
    }

    const int last = m_archive->getEntriesCount() - 1;
    {
        QMutexLocker locker(&m_stateMutex);
        m_lastIndex = last;
    }
    int index = 0;
    for (bool more = m_archive->goToFirstFile(); more; more = m_archive->goToNextFile(), ++index) {
        QuaZipFileInfo64 info;
        if (!m_archive->getCurrentFileInfo(&info)) {
            emit error(QStringLiteral("getCurrentFileInfo(): %1").arg(m_archive->getZipError()));
            return false;
        }
        emit unZipFileStarted(info.name);
        const qint64 size = info.uncompressedSize > quint64(std::numeric_limits<qint64>::max())
                                ? std::numeric_limits<qint64>::max()
                                : qint64(info.uncompressedSize);
        const bool ok = unZipFile(target, size);
        emit unZipFileFinished(info.name, ok);
        emit progressChanged(index, last);
        if (!ok || abortedLocked())
            return false;
    }
    if (m_archive->getZipError() != 0) {
        emit error(QStringLiteral("getCurrentFileInfo(): %1").arg(m_archive->getZipError()));
        return false;
    }
    m_archive->close();
    if (m_archive->getZipError() != 0) {
        emit error(QStringLiteral("mZip.close(): %1").arg(m_archive->getZipError()));
        return false;
    }
    return true;
}

bool BackupManager::unZipFile(const QString &target, qint64 declaredSize)
{
    QuaZipFile in(m_archive);
    if (!in.open(QIODevice::ReadOnly)) {
        emit error(QStringLiteral("unZipFile:zFile.open(): %1").arg(in.getZipError()));
        return false;
    }
    const QString name = entryName(in.getActualFileName());
    {
        QMutexLocker locker(&m_stateMutex);
        const int slash = name.indexOf(QLatin1Char('/'));
        if (m_archiveRootFolder.isEmpty() && slash > 0)
            m_archiveRootFolder = name.left(slash);
    }
    if (in.getZipError() != 0) {
        emit error(QStringLiteral("unZipFile:zFile.getFileName(): %1").arg(in.getZipError()));
        return false;
    }
    if (isSkippedEntry(name))
        return true;
    if (leavesTarget(name)) {
        emit error(QStringLiteral("unZipFile:Can't create target file path"));
        return false;
    }
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && !QDir().mkpath(target + QLatin1Char('/') + name.left(slash))) {
        emit error(QStringLiteral("unZipFile:Can't create target file path"));
        return false;
    }
    if (name.endsWith(QLatin1Char('/')))
        return true;
    QFile out(target + QLatin1Char('/') + name);
    // Never over a file already extracted, nor through a name the archive named twice.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        emit error(QStringLiteral("unZipFile:Can't create file for writing"));
        return false;
    }
    int code = 0;
    qint64 written = 0;
    char buffer[blockSize];
    if (!in.atEnd()) {
        for (;;) {
            const qint64 read = in.read(buffer, blockSize);
            if (read <= 0) {
                if (read < 0)
                    code = in.getZipError() != 0 ? in.getZipError() : refusedBlock;
                break;
            }
            written += read;
            if (written > declaredSize) {
                emit error(
                    QStringLiteral("unZipFile:The entry holds more than the %1 bytes it declares").arg(declaredSize));
                return false;
            }
            if (out.write(buffer, read) != read) {
                code = refusedBlock;
                break;
            }
            if (m_aborted.loadRelaxed())
                return false;
        }
    }
    out.close();
    if (code != 0 || in.getZipError() != 0) {
        emit error(QStringLiteral("unZipFile:zFile.read(): %1").arg(code != 0 ? code : in.getZipError()));
        return false;
    }
    if (!in.atEnd()) {
        emit error(QStringLiteral("unZipFile:Read all but not EOF"));
        return false;
    }
    in.close();
    if (in.getZipError() != 0) {
        emit error(QStringLiteral("unZipFile:zFile.close(): %1").arg(in.getZipError()));
        return false;
    }
    return true;
}
