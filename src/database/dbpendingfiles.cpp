/*
 * Gathers file writes and removals until commit() carries them out or discard() takes them back.
 * write() and writeFrom() share place(), which writes a new file straight to its path but stages
 * the replacement of an existing one beside it. Removals touch nothing before commit(). Both
 * endings empty the lists, and the destructor discards whatever was not committed.
 */
#include "dbpendingfiles.h"

#include "filesystemutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace
{

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool exists(const QString &path)
{
    const QFileInfo info(path);
    // QFileInfo::exists() follows links and is false for a dangling one, so links are asked about
    // separately; such a path still counts as taken.
    return info.exists() || info.isSymLink();
}

// A hard link shares the content without copying it; a copy where the file system refuses.
bool linkOrCopy(const QString &source, const QString &target, QString *errorText)
{
    // link() fails when the target exists, as a leftover staged file would.
    QFile::remove(target);
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    if (FileSystemUtil::copyFile(source, target))
        return true;
    if (errorText)
        *errorText = QObject::tr("Can't copy %1 to %2").arg(source, target);
    return false;
}

void removeWithEmptyParent(const QString &path)
{
    QFile::remove(path);
    const QString parent = QFileInfo(path).absolutePath();
    if (FileSystemUtil::isEmptyFolder(parent))
        QDir().rmdir(parent);
}

} // namespace

DBPendingFiles::~DBPendingFiles()
{
    discard();
}

// Turns /a/b.jpg into /a/.b.jpg.new. Staying in the same folder keeps both on one file system,
// which rename() needs.
QString DBPendingFiles::stagingPath(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1String(".new");
}

bool DBPendingFiles::writeWhole(const QString &path, const QByteArray &content, QString *errorText)
{
    // Unbuffered, so that a write the disk cuts short fails here and not silently at commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(content) != content.size() ||
        !file.commit()) {
        if (errorText)
            *errorText = QObject::tr("Can't write %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

bool DBPendingFiles::prepareTarget(const QString &path, QString *errorText)
{
    if (FileSystemUtil::makePath(path))
        return true;
    if (errorText)
        *errorText = QObject::tr("Can't create the folder of %1").arg(path);
    return false;
}

// Drops what is pending for the path, so that the last call for it wins. Files in m_written stay
// listed: writing a new path twice stages the second content, and discard() then removes both
// files. The loops run backwards because removeAt() shifts the later entries.
void DBPendingFiles::forget(const QString &path)
{
    for (int i = m_replacements.size() - 1; i >= 0; --i) {
        if (m_replacements.at(i).target == path) {
            QFile::remove(m_replacements.at(i).staged);
            m_replacements.removeAt(i);
        }
    }
    for (int i = m_removals.size() - 1; i >= 0; --i) {
        if (m_removals.at(i).first == path)
            m_removals.removeAt(i);
    }
}

bool DBPendingFiles::place(const QString &path, const std::function<bool(const QString &)> &make, QString *errorText)
{
    forget(path);
    if (!prepareTarget(path, errorText))
        return false;
    if (exists(path)) {
        const QString staged = stagingPath(path);
        if (!make(staged))
            return false;
        // Recorded only after make succeeded, so commit() never renames a staged file that could
        // not be written.
        m_replacements.append({staged, path});
        return true;
    }
    if (!make(path))
        return false;
    m_written.append(path);
    return true;
}

bool DBPendingFiles::write(const QString &path, const QByteArray &content, QString *errorText)
{
    return place(
        path, [&](const QString &target) { return writeWhole(target, content, errorText); }, errorText);
}

bool DBPendingFiles::writeFrom(const QString &path, const QString &source, QString *errorText)
{
    return place(
        path, [&](const QString &target) { return linkOrCopy(source, target, errorText); }, errorText);
}

void DBPendingFiles::remove(const QString &path, const QString &emptiedRoot)
{
    forget(path);
    m_removals.append(qMakePair(path, emptiedRoot));
}

void DBPendingFiles::removeFolder(const QString &folder)
{
    m_folderRemovals.append(folder);
}

// The folder is deleted by discard() alone; commit() just forgets it.
void DBPendingFiles::removeFolderOnDiscard(const QString &folder)
{
    m_discardFolders.append(folder);
}

// A failure doesn't stop the rest: each remaining step is still tried, and the first error is the
// one reported. The lists are emptied even then, so a second call doesn't try the failed steps
// again.
bool DBPendingFiles::commit(QString *errorText)
{
    QString firstError;
    for (const Replacement &replacement : qAsConst(m_replacements)) {
        // rename() replaces the target in one step: a reader sees the old or the new file.
        if (std::rename(QFile::encodeName(replacement.staged).constData(),
                        QFile::encodeName(replacement.target).constData()) != 0) {
            if (firstError.isEmpty())
                firstError = QObject::tr("Can't replace %1: %2").arg(replacement.target, systemError());
            // The target keeps its old content, and the staged file must not stay behind.
            QFile::remove(replacement.staged);
        }
    }
    for (const auto &removal : qAsConst(m_removals)) {
        // A file that is already gone is no error, as the removal has nothing left to do.
        if (exists(removal.first) && !QFile::remove(removal.first) && firstError.isEmpty())
            firstError = QObject::tr("Can't remove %1").arg(removal.first);
        if (!removal.second.isEmpty())
            FileSystemUtil::removeEmptyFolders(removal.second, true);
    }
    for (const QString &folder : qAsConst(m_folderRemovals)) {
        QStringList errors;
        if (!FileSystemUtil::removeFolder(folder, true, &errors) && firstError.isEmpty())
            firstError = errors.value(0, QObject::tr("Can't remove %1").arg(folder));
    }
    m_replacements.clear();
    // Emptied so that the discard() in the destructor doesn't delete files that are now committed.
    m_written.clear();
    m_removals.clear();
    m_folderRemovals.clear();
    m_discardFolders.clear();
    if (!firstError.isEmpty()) {
        qWarning("%s", qPrintable(firstError));
        if (errorText)
            *errorText = firstError;
        return false;
    }
    return true;
}

// Existing targets were never touched, so deleting the staged and the newly written files restores
// them. Pending removals are merely forgotten.
void DBPendingFiles::discard()
{
    for (const Replacement &replacement : qAsConst(m_replacements))
        QFile::remove(replacement.staged);
    for (const QString &path : qAsConst(m_written))
        removeWithEmptyParent(path);
    for (const QString &folder : qAsConst(m_discardFolders))
        FileSystemUtil::removeFolder(folder, true);
    m_replacements.clear();
    m_written.clear();
    m_removals.clear();
    m_folderRemovals.clear();
    m_discardFolders.clear();
}
