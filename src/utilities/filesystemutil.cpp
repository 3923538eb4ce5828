/*
 * Copies, saves, lists, counts and removes files and folders, and explains a failed write to the
 * user. New content is written under a temporary name in the target's own folder and renamed into
 * place, so a failure leaves the old file as it was. The folder walks call themselves for each
 * subfolder, do not descend into links to folders, and carry on past an entry that fails. A failed
 * write is explained from its errno first, then from the free space, and last by writing a test
 * file.
 */
#include "filesystemutil.h"

#include "generalutil.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{

// Read size of 1 MiB for copyFile and sameFileContents, so their memory use does not grow with the
// file.
constexpr qint64 copyChunk = 1 << 20;

// QDir takes an empty path for the working folder: the operations that remove or
// change what they list treat it as no folder at all.
bool namesNoFolder(const QString &folder)
{
    return folder.isEmpty();
}

// Both paths must be canonical. The added slash keeps /data/ab from counting as inside /data/a,
// and the empty canonical path of a broken link is inside nothing.
bool isInside(const QString &canonicalPath, const QString &canonicalRoot)
{
    return !canonicalPath.isEmpty() &&
           (canonicalPath == canonicalRoot || canonicalPath.startsWith(canonicalRoot + QLatin1Char('/')));
}

// Both roots stay the same at every depth, while source and target move down. The pattern is
// tested on subfolder names at each level, never on files. A failure is remembered in the result
// and the remaining entries are still copied.
bool copyFolderEntries(const QString &source, const QString &target, const QString &pattern, const QString &sourceRoot,
                       const QString &targetRoot)
{
    bool ok = true;
    const QRegExp folderMatch(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
    // Hidden entries are not asked for, so they are not copied.
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        const QString to = target + QLatin1Char('/') + name;
        // Tested before isDir(), which follows links. A link to a file within the source tree
        // becomes a plain copy of that file; other links are skipped without counting as a
        // failure.
        if (entry.isSymLink()) {
            // A link to a folder could lead out of the tree or back into it without end.
            if (entry.isFile() && isInside(entry.canonicalFilePath(), sourceRoot) &&
                !FileSystemUtil::copyFile(entry.filePath(), to))
                ok = false;
            continue;
        }
        if (entry.isDir()) {
            if (!pattern.isEmpty() && !folderMatch.exactMatch(name))
                continue;
            // The target may lie inside the source: copying /a to /a/b would otherwise copy b into
            // b/b, then b/b/b, without end.
            if (entry.canonicalFilePath() == targetRoot)
                continue;
            // The trailing slash makes makePath take the last name as a folder to create, not as a
            // file name.
            if (!FileSystemUtil::makePath(to + QLatin1Char('/')) ||
                !copyFolderEntries(entry.filePath(), to, pattern, sourceRoot, targetRoot))
                ok = false;
            continue;
        }
        if (!FileSystemUtil::copyFile(entry.filePath(), to))
            ok = false;
    }
    return ok;
}

} // namespace

FileSystemUtil::FileSystemUtil(QObject *parent) : QObject(parent) {}

// The limits are strict: 1024 gives "1024" in bytes, 1025 gives "1.00" and 1536 gives "1.50" in
// the next unit.
QString FileSystemUtil::formatSize(qint64 size)
{
    const auto scaled = [](qint64 bytes, double unit) { return QString::number(double(bytes) / unit, 'f', 2); };
    if (size > 1073741824)
        return scaled(size, 1073741824.0) + QLatin1Char(' ') + tr("Go");
    if (size > 1048576)
        return scaled(size, 1048576.0) + QLatin1Char(' ') + tr("Mo");
    if (size > 1024)
        return scaled(size, 1024.0) + QLatin1Char(' ') + tr("Ko");
    return QString::number(size) + QLatin1Char(' ') + tr("octets");
}

// Makes the folder part of a path, up to its last slash: "a/b/c.txt" makes a/b, "a/b/c/" makes c
// too. A path without a slash is taken as a folder itself.
bool FileSystemUtil::makePath(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? path.left(slash + 1) : path;
    if (QFileInfo(folder).isDir())
        return true;
    if (folder.isEmpty())
        return false;
    QDir().mkpath(folder);
    // The outcome counts, not what mkpath() returned, so a folder that someone else made meanwhile
    // is a success.
    return QFileInfo(folder).isDir();
}

// Files that cannot be opened or read count as different; two empty files are the same.
bool FileSystemUtil::sameFileContents(const QString &first, const QString &second)
{
    QFile a(first), b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    if (a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray chunkA = a.read(copyChunk);
        const QByteArray chunkB = b.read(chunkA.size());
        // An empty chunk before the end means a failed read; without this test the loop might not
        // end.
        if (chunkA.isEmpty() || chunkA != chunkB)
            return false;
    }
    // False if the second file has grown since the sizes were compared.
    return b.atEnd();
}

// Reads the whole file into memory. On failure the checksum is left untouched; with a null pointer
// the call only tells whether the file can be read.
bool FileSystemUtil::fileChecksum(const QString &path, quint16 *checksum)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    // readAll() returns what it got even when a read fails, so only error() shows that the data is
    // incomplete.
    if (file.error() != QFileDevice::NoError)
        return false;
    if (checksum)
        *checksum = qChecksum(data.constData(), uint(data.size()));
    return true;
}

// A target ending in a slash is a folder that receives the source's own name: /x/a.txt copied to
// /y/ becomes /y/a.txt. Missing folders are made on the way.
bool FileSystemUtil::copyFile(const QString &source, const QString &target, CopySync sync)
{
    QString to = target;
    if (to.endsWith(QLatin1Char('/')))
        to += QFileInfo(source).fileName();
    const QFileInfo from(source);
    if (!from.isFile())
        return false;
    makePath(to);
    const QFileInfo existing(to);
    // Two paths may reach one file, for instance through a link. Canonical paths reveal it, and
    // the copy onto itself is refused.
    if (existing.exists() && existing.canonicalFilePath() == from.canonicalFilePath())
        return false;

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The new content is written to a hidden file beside the target and renamed over it:
    // a failed copy leaves the old target intact, a read-only target is replaced as a
    // removal would, and a link standing at the target is replaced, never written through.
    QTemporaryFile out(existing.absolutePath() + QStringLiteral("/.copy.XXXXXX"));
    if (!out.open())
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(copyChunk);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
    }
    // The flush comes before fdatasync, which sees only what has left Qt's buffer. Permissions are
    // set before the rename, so the target never appears with the temporary file's owner-only
    // ones.
    if (in.error() != QFileDevice::NoError || !out.flush() || (sync == SyncEach && ::fdatasync(out.handle()) != 0) ||
        !out.setPermissions(in.permissions()))
        return false;
    // Both names are in one folder, so the rename replaces the target in a single step.
    if (::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    // Until here each early return lets the destructor of out delete the temporary file; after the
    // rename there is nothing left under that name.
    out.setAutoRemove(false);
    return true;
}

// Replaces the file at the path with the bytes, or leaves it as it was and returns false. The
// folder must exist already, since none is made here.
bool FileSystemUtil::saveFile(const QString &path, const QByteArray &bytes, CopySync sync)
{
    const QFileInfo existing(path);
    // A link at the path is itself replaced by a new file; what it points to keeps its content,
    // and its permissions are not taken over.
    const bool replaced = existing.exists() && !existing.isSymLink();
    // The rename needs write access to the folder only, so without this test a read-only file
    // would be replaced.
    if (replaced && !existing.isWritable())
        return false;
    // Made as any new file is, with the permissions the umask leaves (QTemporaryFile's are the
    // owner's alone), under a name no other file has.
    QFile out;
    // NewOnly fails on a name already in use, so no existing file is overwritten; each try draws
    // another random suffix, and after 16 the save gives up.
    for (int attempt = 0; attempt < 16 && !out.isOpen(); ++attempt) {
        out.setFileName(QStringLiteral("%1/.%2.%3")
                            .arg(existing.absolutePath(), existing.fileName())
                            .arg(QRandomGenerator::global()->generate(), 0, 36));
        out.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!out.isOpen())
        return false;
    // The chain stops at the first failure. An existing file's permissions are carried over before
    // the rename makes the new one visible.
    bool written = out.write(bytes) == bytes.size() && out.flush() &&
                   (sync == SyncLater || ::fdatasync(out.handle()) == 0) &&
                   (!replaced || out.setPermissions(existing.permissions()));
    out.close();
    // Checked after close(), which returns nothing and can itself meet a write error; only
    // complete content is renamed over the path.
    written = written && out.error() == QFileDevice::NoError &&
              ::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(path).constData()) == 0;
    if (!written)
        QFile::remove(out.fileName());
    return written;
}

// Names in avoid count as taken too, so a caller can reserve names it has chosen but not written
// yet. Nothing is created here.
QString FileSystemUtil::uniqueFileName(const QString &folder, const QString &base, const QString &extension,
                                       const QStringList *avoid)
{
    const QString filter = extension.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + extension;
    QStringList taken;
    const QStringList listed = QDir(folder).entryList(QStringList{filter}, QDir::Files);
    for (const QString &name : listed) {
        if (name.startsWith(base))
            taken << name;
    }
    if (avoid) {
        for (const QString &name : *avoid) {
            if (name.startsWith(base))
                taken << name;
        }
    }
    return GeneralUtil::uniqueName(taken, base, extension);
}

// A missing source is a success, though the target folder has been made by then.
bool FileSystemUtil::copyFolder(const QString &source, const QString &target, const QString &folderPattern)
{
    const QString from = QDir::cleanPath(source);
    const QString to = QDir::cleanPath(target);
    // The target must exist before its canonical path is taken below: that path is empty for a
    // missing folder, and the guard against copying the target into itself compares with it.
    if (!QFileInfo(to).isDir() && !makePath(to + QLatin1Char('/')))
        return false;
    const QString sourceRoot = QFileInfo(from).canonicalFilePath();
    if (sourceRoot.isEmpty())
        return true; // nothing to copy
    return copyFolderEntries(from, to, folderPattern, sourceRoot, QFileInfo(to).canonicalFilePath());
}

// Returns true when nothing is left, including when the folder did not exist. Errors may be null;
// otherwise messages from all depths are appended to it, as removal goes on after a failure.
bool FileSystemUtil::removeFolder(const QString &folder, bool recursive, QStringList *errors)
{
    if (namesNoFolder(folder))
        return true;
    // Cleaned: "link/" would otherwise be taken for the folder the link points to.
    const QString cleaned = QDir::cleanPath(folder);
    if (QFileInfo(cleaned).isSymLink()) {
        // Only the link goes, never what it points to.
        QFile link(cleaned);
        if (link.remove())
            return true;
        if (errors)
            errors->append(QStringLiteral("Failed to remove directory: %1 (%2)").arg(folder, link.errorString()));
        return false;
    }
    QDir dir(folder);
    if (!dir.exists())
        return true;

    bool ok = true;
    // Hidden and System bring in dot files, broken links and special files; any entry left behind
    // would make the final rmdir() fail.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        // A link to a folder goes on to file.remove() below, which deletes the link alone. Without
        // recursive a real subfolder stays, and rmdir() then reports the failure.
        if (entry.isDir() && !entry.isSymLink()) {
            if (recursive && !removeFolder(entry.filePath(), true, errors))
                ok = false;
            continue;
        }
        // Pipes, sockets and devices are left in place, so the folder stays as well.
        if (!entry.isFile() && !entry.isSymLink()) {
            ok = false;
            continue;
        }
        QFile file(entry.filePath());
        if (!file.remove()) {
            ok = false;
            if (errors)
                errors->append(
                    QStringLiteral("Failed to remove file: %1 (%2)").arg(entry.absoluteFilePath(), file.errorString()));
        }
    }
    if (::rmdir(QFile::encodeName(cleaned).constData()) != 0) {
        // Saved at once, because the calls that build the message may change errno.
        const int reason = errno;
        if (errors)
            errors->append(QStringLiteral("Failed to remove directory: %1 (%2)").arg(folder, qt_error_string(reason)));
        return false;
    }
    return ok;
}

// Returns how many files were removed; one that could not be removed is merely not counted.
int FileSystemUtil::removeFiles(const QString &folder, const QString &nameFilter, bool recursive)
{
    if (namesNoFolder(folder))
        return 0;
    int count = 0;
    // With QDir::Dirs the name filter applies to folders too: "*.tmp" enters a subfolder x.tmp but
    // not one called cache.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QStringList{nameFilter}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            // Folders stay, and so do links to folders: neither removed nor followed.
            if (recursive && !entry.isSymLink())
                count += removeFiles(entry.filePath(), nameFilter, true);
        } else if (QFile::remove(entry.filePath())) {
            ++count;
        }
    }
    return count;
}

// A folder that does not exist lists nothing and so counts as empty; removeEmptyFolders tests
// isDir() first for that reason.
bool FileSystemUtil::isEmptyFolder(const QString &folder)
{
    return QDir(QDir::cleanPath(folder))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .isEmpty();
}

// Subfolders go first, so a folder that held only empty ones is empty when its turn comes: a/b/c
// without files gives 3. The given folder is removed and counted too.
int FileSystemUtil::removeEmptyFolders(const QString &folder, bool recursive)
{
    const QFileInfo self(QDir::cleanPath(folder));
    if (namesNoFolder(folder) || self.isSymLink())
        return 0;
    int count = 0;
    if (recursive) {
        const QFileInfoList subfolders = QDir(folder).entryInfoList(
            QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &sub : subfolders)
            count += removeEmptyFolders(sub.filePath(), true);
    }
    if (self.isDir() && isEmptyFolder(folder) && QDir().rmdir(folder))
        ++count;
    return count;
}

// Counts the files that are read-only when it ends: of five such files with makeWritable, two that
// resist the change give 2.
int FileSystemUtil::readOnlyFileCount(const QString &folder, bool recursive, bool makeWritable)
{
    if (namesNoFolder(folder))
        return 0;
    int count = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        // Setting permissions follows links and could change a file outside this folder.
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            if (recursive)
                count += readOnlyFileCount(entry.filePath(), true, makeWritable);
            continue;
        }
        const QFile::Permissions permissions = entry.permissions();
        // Only the owner's write bit decides, whoever runs the program.
        if (permissions & QFile::WriteOwner)
            continue;
        if (makeWritable && QFile::setPermissions(entry.filePath(), permissions | QFile::WriteOwner))
            continue;
        ++count;
    }
    return count;
}

// Appends to names without clearing it. Each name is relative to the first folder, as the prefix
// grows with the depth: b.txt in subfolder a is listed as "a/b.txt". The return value counts only
// the names added by this call.
int FileSystemUtil::listFilesRecursively(const QString &folder, QStringList *names, bool recursive,
                                         const QRegExp *folderFilter, const QString &prefix)
{
    if (!names)
        return 0;
    int count = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (entry.isDir()) {
            // The filter is matched on a copy because exactMatch() stores its captures in the
            // object, even though it is const. Files are not filtered.
            if (folderFilter && !QRegExp(*folderFilter).exactMatch(name))
                continue;
            if (recursive && !entry.isSymLink())
                count +=
                    listFilesRecursively(entry.filePath(), names, true, folderFilter, prefix + name + QLatin1Char('/'));
        } else {
            names->append(prefix + name);
            ++count;
        }
    }
    return count;
}

QFileInfoList FileSystemUtil::findFiles(const QString &folder, const QStringList &nameFilters, bool recursive)
{
    QDir dir(folder);
    return findFiles(dir, nameFilters, recursive);
}

// Uses dir itself to walk: it enters a subfolder, recurses, then returns to the remembered path,
// so the caller gets dir back where it was. Files of subfolders come before the folder's own, and
// empty nameFilters accept every file.
QFileInfoList FileSystemUtil::findFiles(QDir &dir, const QStringList &nameFilters, bool recursive)
{
    QFileInfoList found;
    const QString here = dir.path();
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            // A subfolder that cannot be entered is skipped silently.
            if (recursive && !entry.isSymLink() && dir.cd(entry.fileName())) {
                found += findFiles(dir, nameFilters, true);
                dir.setPath(here);
            }
        } else if (nameFilters.isEmpty() || QDir::match(nameFilters, entry.fileName())) {
            found << entry;
        }
    }
    return found;
}

// The list is built on the first call and shared by all threads, hence the mutex; the returned
// copy is made while the lock is still held.
QStringList FileSystemUtil::imageFilePatterns()
{
    static QMutex mutex;
    static QStringList patterns;
    QMutexLocker lock(&mutex);
    if (patterns.isEmpty()) {
        QSet<QString> unique;
        const QList<QByteArray> formats = QImageReader::supportedImageFormats();
        // Lower case and the set merge formats that differ only in case; the set has no order, so
        // the list is sorted afterwards.
        for (const QByteArray &format : formats)
            unique.insert(QStringLiteral("*.%1").arg(QString::fromLatin1(format).toLower()));
        patterns = QStringList(unique.cbegin(), unique.cend());
        patterns.sort();
    }
    return patterns;
}

// Gives the form file dialogs expect, such as "Supported Images (*.bmp *.png)", or an empty string
// when no format is known.
QString FileSystemUtil::imageFileFilter()
{
    const QStringList patterns = imageFilePatterns();
    if (patterns.isEmpty())
        return QString();
    return QObject::tr("Supported Images (%1)").arg(patterns.join(QLatin1Char(' ')));
}

// True when the name, added to a folder, stays directly in it: no separators, no "." or "..", no
// control characters. Backslash is refused too, although Unix file names may contain it.
bool FileSystemUtil::isPathComponent(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f ||
            c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// Keeps the slash: "a/b.txt" gives "a/". A path without a slash comes back whole, the same rule as
// in makePath.
QString FileSystemUtil::folderOf(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.left(slash + 1);
}

namespace
{

// Unknown covers both an errno that settles nothing and a probe that met no failure.
enum class WriteFailure { Unknown, DiskFull, Unwritable };

WriteFailure failureOf(int systemError)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    // The size limit of a file: the disk takes no more of it either.
    case EFBIG:
        return WriteFailure::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOTDIR:
    case ENOENT:
        return WriteFailure::Unwritable;
    default:
        return WriteFailure::Unknown;
    }
}

// Writes and removes a test file in the folder, or in the nearest one that exists when it
// could not be made: what the disk says of it.
WriteFailure probeFolder(const QString &folder, qint64 bytes)
{
    QString existing = QDir::cleanPath(folder);
    // Climbs until something exists; the root is its own parent, which ends the loop.
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            break;
        existing = parent;
    }
    const QFileInfo info(existing);
    // A file where a folder should be: nothing can ever be written there.
    if (!info.isDir())
        return WriteFailure::Unwritable;
    // mkstemp() writes the chosen name over the X's in this buffer, and unlink() needs that name
    // later.
    QByteArray name = QFile::encodeName(QDir(existing).filePath(QStringLiteral(".write-test-XXXXXX")));
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0)
        return failureOf(errno);
    WriteFailure failure = WriteFailure::Unknown;
    const QByteArray block(64 * 1024, '\0');
    // Writes blocks of 64 KiB and a shorter last one: 100000 bytes go as 65536 and 34464. With 0
    // bytes only creating and syncing the file are tested. A short write advances by what was
    // taken.
    for (qint64 written = 0; written < bytes && failure == WriteFailure::Unknown;) {
        const ssize_t done =
            ::write(descriptor, block.constData(), size_t(qMin<qint64>(block.size(), bytes - written)));
        if (done < 0)
            failure = failureOf(errno);
        if (done <= 0)
            break;
        written += done;
    }
    // Some file systems allocate space late, so a full disk may show only when the data is forced
    // out.
    if (failure == WriteFailure::Unknown && ::fsync(descriptor) != 0)
        failure = failureOf(errno);
    ::close(descriptor);
    ::unlink(name.constData());
    return failure;
}

} // namespace

QString FileSystemUtil::diskFullText(const QString &folder)
{
    return tr("The disk is full: nothing more can be written into the folder %1. Free some space on that disk, "
              "then try again.")
        .arg(QDir::toNativeSeparators(folder));
}

QString FileSystemUtil::unwritableFolderText(const QString &folder)
{
    return tr("The folder %1 cannot be written: check that it exists and that you may write into it.")
        .arg(QDir::toNativeSeparators(folder));
}

// Returns an empty string when no cause is found, and the caller then needs a text of its own. A
// systemError of 0 is allowed and leaves the answer to the disk.
QString FileSystemUtil::writeFailureText(const QString &folder, int systemError, qint64 probeBytes)
{
    WriteFailure failure = failureOf(systemError);
    if (failure == WriteFailure::Unknown) {
        struct statvfs disk {
        };
        // f_bavail counts the blocks open to ordinary users. If the call fails, for instance
        // because the folder is missing, the probe decides.
        if (::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 && disk.f_bavail == 0)
            failure = WriteFailure::DiskFull;
        else
            failure = probeFolder(folder, probeBytes);
    }
    switch (failure) {
    case WriteFailure::DiskFull:
        return diskFullText(folder);
    case WriteFailure::Unwritable:
        return unwritableFolderText(folder);
    default:
        return QString();
    }
}
