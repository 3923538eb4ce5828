// The worker's tasks, its question and the folder mode; the archive mode is in
// backupmanager_archive.cpp.
#include "backupmanager.h"

#include "filesystemsync.h"
#include "filesystemutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <quazip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

struct BackupManager::Run {
    // The target without its trailing "/".
    QString target;
    // The hidden sibling the run writes; empty once it took the target's place, or when none.
    QString staging;
    bool stagingIsFolder = true;
};

namespace
{

// Trades the names of two entries in one step: 0, or the errno of the failure (EINVAL and
// ENOSYS where the file system or the kernel cannot).
int exchangePaths(const QString &first, const QString &second)
{
    const QByteArray a = QFile::encodeName(first);
    const QByteArray b = QFile::encodeName(second);
    return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0 ? 0 : errno;
}

bool existsOrIsLink(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString hiddenSibling(const QString &path, const QString &kind)
{
    const QFileInfo info(path);
    return QStringLiteral("%1/.%2.%3-%4")
        .arg(info.absolutePath(), info.fileName(), kind)
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// The same place however it is written ("a/", "a", "a/./").
bool samePath(const QString &first, const QString &second)
{
    return QDir::cleanPath(QFileInfo(first).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(second).absoluteFilePath());
}

bool isInside(const QString &path, const QString &root)
{
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

// SQLite's journal beside its database: the database is complete once its connection closed.
bool isDatabaseJournal(const QFileInfo &file)
{
    const QString name = file.fileName();
    if (!name.endsWith(QLatin1String("-wal")) && !name.endsWith(QLatin1String("-shm")))
        return false;
    return QFileInfo(file.absolutePath() + QLatin1Char('/') + name.left(name.size() - 4)).isFile();
}

// The reason a folder cannot be listed (QDir answers such a folder with an empty list); empty
// when it can, ENOENT's when it is gone.
int listingError(const QString &folder)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return errno != 0 ? errno : EIO;
    ::closedir(dir);
    return 0;
}

QString errorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A copy into the run's new hidden folder: nothing is there to keep, so the file is written
// in place, and the run syncs the whole folder once instead of each file. A failure to write
// gives the errno of the call that failed in writeError (-1 when the call left none); one to
// read leaves it 0.
bool copyNewFile(const QString &source, const QString &target, int *writeError)
{
    *writeError = 0;
    const auto writeFailed = [writeError] {
        *writeError = errno != 0 ? errno : -1;
        return false;
    };
    QFile in(source);
    QFile out(target);
    struct stat status {
    };
    if (!in.open(QIODevice::ReadOnly) || ::fstat(in.handle(), &status) != 0)
        return false;
    errno = 0;
    // Unbuffered: the errno of a refused block is the one of its own write.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return writeFailed();
    bool copied = true;
    while (copied && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty())
            return false;
        errno = 0;
        copied = out.write(chunk) == chunk.size() || writeFailed();
    }
    errno = 0;
    // The mode bits themselves: QFile's permissions add the writes a root user may make.
    copied = copied && (::fchmod(out.handle(), status.st_mode & 07777) == 0 || writeFailed());
    errno = 0;
    out.close();
    copied = copied && (out.error() == QFileDevice::NoError || writeFailed());
    return copied && in.error() == QFileDevice::NoError;
}

bool removePath(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return FileSystemUtil::removeFolder(path, true);
    return QFile::remove(path);
}

} // namespace

BackupManager::BackupManager(TaskFlags flags, QObject *parent)
    : QThread(parent), m_flags(flags), m_archive(new QuaZip), m_archiveSizeLimit(defaultArchiveSizeLimit())
{
}

BackupManager::BackupManager(const QString &source, const QString &target, TaskFlags flags, QObject *parent)
    : BackupManager(flags, parent)
{
    setSource(source);
    setTarget(target);
}

BackupManager::~BackupManager()
{
    if (isRunning()) {
        m_aborted.storeRelaxed(1);
        blockSignals(true);
        // A question still waiting for its answer would never be answered now.
        {
            QMutexLocker locker(&m_waitMutex);
            m_answer = false;
            m_answered = true;
            m_waitCondition.wakeAll();
        }
        wait();
    }
    delete m_archive;
}

QString BackupManager::withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

qint64 BackupManager::defaultArchiveSizeLimit()
{
    return qint64(64) << 30;
}

QString BackupManager::replacedTargetHiddenPath(const QString &target)
{
    return hiddenSibling(withoutTrailingSlash(QFileInfo(target).absoluteFilePath()), QStringLiteral("old"));
}

void BackupManager::setFlags(TaskFlags flags)
{
    if (!isRunning())
        m_flags = flags;
}

void BackupManager::setSource(const QString &source)
{
    if (isRunning())
        return;
    m_source = source;
    if (m_flags.testFlag(Backup) && !m_source.isEmpty() && !m_source.endsWith(QLatin1Char('/')))
        m_source += QLatin1Char('/');
}

void BackupManager::setTarget(const QString &target)
{
    if (isRunning())
        return;
    m_target = target;
    if (m_flags.testFlag(Restore) && !m_target.isEmpty() && !m_target.endsWith(QLatin1Char('/')))
        m_target += QLatin1Char('/');
}

void BackupManager::setExcludedPath(const QString &text)
{
    QMutexLocker locker(&m_stateMutex);
    m_excludedPath = text;
}

void BackupManager::setReplacedTargetPath(const QString &path)
{
    QMutexLocker locker(&m_stateMutex);
    m_replacedTargetPath = path;
}

void BackupManager::setArchiveSizeLimit(qint64 bytes)
{
    QMutexLocker locker(&m_stateMutex);
    m_archiveSizeLimit = bytes;
}

BackupManager::TaskFlags BackupManager::flags() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_flags;
}

QString BackupManager::source() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_source;
}

QString BackupManager::target() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_target;
}

QString BackupManager::archiveRootFolder() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_archiveRootFolder;
}

bool BackupManager::isAborted() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_aborted.loadRelaxed() != 0;
}

bool BackupManager::succeeded() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_succeeded;
}

bool BackupManager::isArchiveCorrupted() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_flags.testFlag(Zip) && m_archiveCorrupted;
}

bool BackupManager::replacedTargetMoved() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_replacedTargetMoved;
}

QString BackupManager::writeFailure() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_writeFailure;
}

void BackupManager::abort()
{
    if (!isRunning())
        return;
    {
        QMutexLocker locker(&m_stateMutex);
        m_aborted.storeRelaxed(1);
    }
    QMutexLocker locker(&m_waitMutex);
    m_waitCondition.wakeAll();
}

void BackupManager::answerUserConfirmation(bool replace)
{
    if (!isRunning())
        return;
    QMutexLocker locker(&m_waitMutex);
    m_answer = replace;
    m_answered = true;
    m_waitCondition.wakeAll();
}

bool BackupManager::renameFile(const QString &oldPath, const QString &newPath, QString *errorText)
{
    if (errorText)
        errorText->clear();
    // QFile copies a file it cannot rename; a move here is one step or nothing.
    if (QDir().rename(oldPath, newPath))
        return true;
    if (errorText) {
        if (!existsOrIsLink(oldPath))
            *errorText = QStringLiteral("%1: No such file or directory").arg(oldPath);
        else if (existsOrIsLink(newPath))
            *errorText = QStringLiteral("%1: File exists").arg(newPath);
        else
            *errorText = QStringLiteral("Can't rename %1 to %2").arg(oldPath, newPath);
    }
    return false;
}

bool BackupManager::abortedLocked() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_aborted.loadRelaxed() != 0;
}

void BackupManager::tellWriteFailure(int code)
{
    if (m_writtenFolder.isEmpty())
        return;
    {
        QMutexLocker locker(&m_stateMutex);
        if (!m_writeFailure.isEmpty())
            return;
    }
    // Asked while the run's sibling is still there: once it is removed the disk has room again.
    const QString text = FileSystemUtil::writeFailureText(m_writtenFolder, code > 0 ? code : 0);
    if (text.isEmpty())
        return;
    {
        QMutexLocker locker(&m_stateMutex);
        m_writeFailure = text;
    }
    emit error(text);
}

void BackupManager::run()
{
    {
        QMutexLocker locker(&m_stateMutex);
        m_aborted.storeRelaxed(0);
        m_archiveCorrupted = false;
        m_succeeded = false;
        m_replacedTargetMoved = false;
        m_writeFailure.clear();
    }
    m_writtenFolder.clear();
    emit progressChanged(0, 0);
    Run run;
    const bool ok = m_flags.testFlag(Backup) ? backupTask(run) : restoreTask(run);
    // A partly written archive stays readable once its directory is written.
    if (m_archive->isOpen())
        m_archive->close();
    if (!ok)
        removeStaging(run);
    {
        QMutexLocker locker(&m_stateMutex);
        m_succeeded = ok;
    }
    emit taskFinished(ok);
}

bool BackupManager::askOverwrite(const QString &target)
{
    QMutexLocker locker(&m_waitMutex);
    m_answer = false;
    m_answered = false;
    emit requestUserConfirmation(tr("The target %1 already exists, do you want to overwrite it ?").arg(target));
    while (!m_answered && !m_aborted.loadRelaxed())
        m_waitCondition.wait(&m_waitMutex);
    return m_answered && m_answer;
}

void BackupManager::removeStaleStaging(const QString &target)
{
    // What an interrupted run of the same target left: only the program's own hidden names.
    const QFileInfo info(target);
    const QRegularExpression stale(
        QStringLiteral("^\\.%1\\.(partial|old)-[0-9a-f]{8}$").arg(QRegularExpression::escape(info.fileName())));
    const QFileInfoList siblings =
        QDir(info.absolutePath()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &sibling : siblings) {
        if (stale.match(sibling.fileName()).hasMatch()) {
            const bool removed = removePath(sibling.absoluteFilePath());
            emit message(
                QStringLiteral("Removing what an interrupted run left: '%1'... %2")
                    .arg(sibling.absoluteFilePath(), removed ? QStringLiteral("OK") : QStringLiteral("Failed")));
        }
    }
}

void BackupManager::removeStaging(const Run &run)
{
    if (run.staging.isEmpty() || !existsOrIsLink(run.staging))
        return;
    const bool removed = removePath(run.staging);
    emit message((run.stagingIsFolder ? QStringLiteral("Removing directory '%1'... %2")
                                      : QStringLiteral("Removing file '%1'... %2"))
                     .arg(run.staging, removed ? QStringLiteral("OK") : QStringLiteral("Failed")));
}

bool BackupManager::checkPaths(const QString &missingSource)
{
    if (m_source.isEmpty()) {
        emit error(QStringLiteral("Source is empty"));
        return false;
    }
    if (m_target.isEmpty()) {
        emit error(QStringLiteral("Target is empty"));
        return false;
    }
    if (samePath(m_source, m_target)) {
        emit error(QStringLiteral("Source and Target are equal"));
        return false;
    }
    if (!QFile::exists(m_source)) {
        emit error(missingSource);
        return false;
    }
    return true;
}

bool BackupManager::backupTask(Run &run)
{
    if (!checkPaths(QStringLiteral("Source path don't exists")))
        return false;
    const bool zip = m_flags.testFlag(Zip);
    run.target = withoutTrailingSlash(QFileInfo(m_target).absoluteFilePath());
    if (existsOrIsLink(run.target)) {
        if (!askOverwrite(m_target)) {
            QMutexLocker locker(&m_stateMutex);
            m_aborted.storeRelaxed(1);
            return false;
        }
    }
    m_writtenFolder = QFileInfo(run.target).absolutePath();
    errno = 0;
    if (!QDir().mkpath(m_writtenFolder)) {
        const int code = errno;
        emit error(QStringLiteral("Can't create parent path"));
        tellWriteFailure(code);
        return false;
    }
    removeStaleStaging(run.target);
    FileSystemSync durable(m_writtenFolder);
    run.staging = hiddenSibling(run.target, QStringLiteral("partial"));
    run.stagingIsFolder = !zip;
    errno = 0;
    if (!zip && !QDir().mkdir(run.staging)) {
        const int code = errno;
        run.staging.clear();
        emit error(QStringLiteral("Can't create parent path"));
        tellWriteFailure(code);
        return false;
    }
    const bool written = zip ? zipFolder(m_source, run.staging) : copyFolder(m_source, run.staging);
    if (!written)
        return false;
    if (zip && m_archive->isOpen())
        m_archive->close();
    // On disk before it takes the target's name, and that name on disk before "done".
    return makeDurable(durable) && swapIn(run, QString()) && makeDurable(durable);
}

bool BackupManager::restoreTask(Run &run)
{
    if (!checkPaths(QStringLiteral("Source file not exists")))
        return false;
    run.target = withoutTrailingSlash(QFileInfo(m_target).absoluteFilePath());
    const QFileInfo target(run.target);
    if (target.isDir()) {
        if (!askOverwrite(m_target)) {
            QMutexLocker locker(&m_stateMutex);
            m_aborted.storeRelaxed(1);
            return false;
        }
    } else if (target.exists() || target.isSymLink()) {
        emit error(QStringLiteral("Can't create target path"));
        return false;
    }
    m_writtenFolder = target.absolutePath();
    errno = 0;
    if (!QDir().mkpath(m_writtenFolder)) {
        const int code = errno;
        emit error(QStringLiteral("Can't create target path"));
        tellWriteFailure(code);
        return false;
    }
    removeStaleStaging(run.target);
    FileSystemSync durable(m_writtenFolder);
    run.staging = hiddenSibling(run.target, QStringLiteral("partial"));
    errno = 0;
    if (!QDir().mkdir(run.staging)) {
        const int code = errno;
        run.staging.clear();
        emit error(QStringLiteral("Can't create target path"));
        tellWriteFailure(code);
        return false;
    }
    const bool written =
        m_flags.testFlag(Zip) ? unZipArchive(m_source, run.staging) : copyFolder(m_source, run.staging);
    if (!written)
        return false;
    if (m_archive->isOpen())
        m_archive->close();
    QString aside;
    {
        QMutexLocker locker(&m_stateMutex);
        aside = m_replacedTargetPath;
    }
    return makeDurable(durable) && swapIn(run, aside) && makeDurable(durable);
}

bool BackupManager::makeDurable(FileSystemSync &sync)
{
    QString errorText;
    if (sync.sync(&errorText))
        return true;
    emit error(errorText);
    // Some file systems tell a full disk only when the data goes out.
    tellWriteFailure(0);
    return false;
}

bool BackupManager::swapIn(Run &run, const QString &aside)
{
    const bool backup = m_flags.testFlag(Backup);
    if (!existsOrIsLink(run.target)) {
        if (!renameFile(run.staging, run.target)) {
            emit error(backup ? QStringLiteral("Can't create parent path")
                              : QStringLiteral("Can't create target path"));
            return false;
        }
        run.staging.clear();
        return true;
    }
    if (!run.stagingIsFolder) {
        // One step: the archive takes the old one's name, and the old one is gone with it.
        if (QFileInfo(run.target).isDir() ||
            std::rename(QFile::encodeName(run.staging).constData(), QFile::encodeName(run.target).constData()) != 0) {
            emit error(QStringLiteral("Can't remove file"));
            return false;
        }
        run.staging.clear();
        return true;
    }
    const QString replaced = aside.isEmpty() ? hiddenSibling(run.target, QStringLiteral("old")) : aside;
    // With a place aside for the replaced folder, the complete copy goes there first, so that
    // after the exchange the replaced folder is already under that name: never under the hidden
    // staging name, which a run after a stop clears.
    if (!aside.isEmpty() && !renameFile(run.staging, aside)) {
        emit message(QStringLiteral("Moving target '%1' to '%2'... Failed").arg(run.target, aside));
        emit error(QStringLiteral("Can't delete target"));
        return false;
    }
    const QString incoming = aside.isEmpty() ? run.staging : aside;
    // The complete copy and the target trade places in one step: a stop at any moment leaves
    // the one or the other under the target's name, never no collection at all.
    const int exchange = exchangePaths(incoming, run.target);
    if (exchange == 0) {
        if (aside.isEmpty()) {
            // The staging name holds the replaced target now.
            const bool removed = removePath(run.staging);
            emit message(QStringLiteral("Removing the replaced target '%1'... %2")
                             .arg(run.staging, removed ? QStringLiteral("OK") : QStringLiteral("Failed")));
            run.staging.clear();
            return true;
        }
        run.staging.clear();
        {
            QMutexLocker locker(&m_stateMutex);
            m_replacedTargetMoved = true;
        }
        emit message(QStringLiteral("Moving target '%1' to '%2'... OK").arg(run.target, aside));
        return true;
    }
    // The copy goes back to its hidden name, where the paths below expect it.
    if (!aside.isEmpty() && !renameFile(aside, run.staging)) {
        run.staging.clear();
        emit error(QStringLiteral("Can't delete target"));
        return false;
    }
    if (exchange != EINVAL && exchange != ENOSYS && exchange != ENOTSUP) {
        emit error(backup ? QStringLiteral("Can't remove path") : QStringLiteral("Can't delete target"));
        emit error(QStringLiteral("Can't exchange %1 and %2: %3")
                       .arg(run.staging, run.target, QString::fromLocal8Bit(std::strerror(exchange))));
        return false;
    }
    // Without the exchange: aside first, then in.
    QString renameError;
    if (!renameFile(run.target, replaced, &renameError)) {
        if (!aside.isEmpty())
            emit message(QStringLiteral("Moving target '%1' to '%2'... Failed").arg(run.target, replaced));
        emit error(backup ? QStringLiteral("Can't remove path") : QStringLiteral("Can't delete target"));
        if (!renameError.isEmpty())
            emit error(renameError);
        return false;
    }
    if (!aside.isEmpty()) {
        emit message(QStringLiteral("Moving target '%1' to '%2'... OK").arg(run.target, replaced));
        QMutexLocker locker(&m_stateMutex);
        m_replacedTargetMoved = true;
    }
    if (!renameFile(run.staging, run.target)) {
        // The target goes back where it was: the run changed nothing.
        const bool back = renameFile(replaced, run.target);
        if (back) {
            QMutexLocker locker(&m_stateMutex);
            m_replacedTargetMoved = false;
        }
        emit error(backup ? QStringLiteral("Can't create parent path") : QStringLiteral("Can't create target path"));
        return false;
    }
    run.staging.clear();
    if (aside.isEmpty() && !removePath(replaced))
        emit message(QStringLiteral("Can't remove the replaced target '%1'").arg(replaced));
    return true;
}

QFileInfoList BackupManager::listFiles(const QString &folder, const QString &root, QStringList &listed, bool &complete)
{
    QFileInfoList files;
    QString excluded;
    {
        QMutexLocker locker(&m_stateMutex);
        excluded = m_excludedPath;
    }
    // A folder that no longer exists contributes nothing; one that cannot be read (a path too
    // long, no permission) would be left out without a word.
    const int unreadable = listingError(folder);
    if (unreadable != 0) {
        if (unreadable != ENOENT) {
            emit error(QStringLiteral("Can't read %1: %2").arg(folder, errorText(unreadable)));
            complete = false;
        }
        return files;
    }
    const QString sourceFolder = QDir::cleanPath(QFileInfo(m_source).absoluteFilePath());
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        if (!complete || abortedLocked())
            break;
        const QString path = entry.absoluteFilePath();
        struct stat status;
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            const int code = errno;
            if (code == ENOENT)
                continue;
            emit error(QStringLiteral("Can't read %1: %2").arg(path, errorText(code)));
            complete = false;
            break;
        }
        if (entry.isSymLink()) {
            const QString target = entry.canonicalFilePath();
            if (target.isEmpty()) {
                emit message(QStringLiteral("Skipping broken link: %1").arg(path));
                continue;
            }
            if (!isInside(target, root)) {
                emit message(QStringLiteral("Skipping link out of the source: %1").arg(path));
                continue;
            }
        }
        if (entry.isDir()) {
            // Only what lies below the source counts: a "$" above it excludes nothing.
            const QString below = QDir::cleanPath(path).mid(sourceFolder.size());
            if (!excluded.isEmpty() && below.contains(excluded, Qt::CaseInsensitive))
                continue;
            const QString canonical = entry.canonicalFilePath();
            if (listed.contains(canonical))
                continue;
            listed.append(canonical);
            files += listFiles(path, root, listed, complete);
            listed.removeLast();
        } else if (entry.isFile()) {
            if (isDatabaseJournal(entry))
                emit message(QStringLiteral("Skipping the database's journal: %1").arg(path));
            else
                files.append(entry);
        } else {
            emit message(QStringLiteral("Skipping special file: %1").arg(path));
        }
    }
    return files;
}

bool BackupManager::copyFolder(const QString &source, const QString &target)
{
    const QString root = QFileInfo(source).canonicalFilePath();
    QStringList listed{root};
    bool complete = true;
    const QFileInfoList files = listFiles(source, root, listed, complete);
    if (!complete)
        return false;
    const int last = files.size() - 1;
    {
        QMutexLocker locker(&m_stateMutex);
        m_lastIndex = last;
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i).absoluteFilePath();
        const QString relative = QDir(source).relativeFilePath(path);
        emit copyFileStarted(relative);
        const QString targetFile = QStringLiteral("%1/%2").arg(target, relative);
        const QString targetFolder = QFileInfo(targetFile).absolutePath();
        int folderError = 0;
        errno = 0;
        if (!QFileInfo(targetFolder).isDir() && !QDir().mkpath(targetFolder)) {
            folderError = errno != 0 ? errno : -1;
            emit error(QStringLiteral("Can't create folder: %1").arg(QFileInfo(targetFile).absoluteFilePath()));
        }
        int writeError = 0;
        const bool ok = copyNewFile(path, targetFile, &writeError);
        emit copyFileFinished(relative, ok);
        // The folder's own failure is the cause: the file then only finds no folder.
        if (!ok && (folderError != 0 || writeError != 0))
            tellWriteFailure(folderError != 0 ? folderError : writeError);
        emit progressChanged(i, last);
        if (!ok || abortedLocked())
            return false;
    }
    return true;
}
