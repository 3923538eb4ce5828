#ifndef FILESYSTEMUTIL_H
#define FILESYSTEMUTIL_H

#include <QDir>
#include <QFileInfoList>
#include <QObject>
#include <QRegExp>
#include <QString>
#include <QStringList>

// File and folder operations of the program. Paths are absolute with "/" as
// separator; a folder is told from a file by its trailing "/" where either may be
// given. Nothing here follows a symbolic link into another folder: links are
// removed as entries of their own and never descended into.
class FileSystemUtil : public QObject
{
    Q_OBJECT
public:
    explicit FileSystemUtil(QObject *parent = nullptr);

    // "512 octets", "1.50 Ko", "3.00 Mo", "1.00 Go" (always a full stop).
    static QString formatSize(qint64 size);

    // Whether a name may be one component of a path: not empty, not "." or "..", without
    // "/", "\\" or control characters.
    static bool isPathComponent(const QString &name);
    // The folder of the path (up to and including its last "/"); the whole path without one.
    static QString folderOf(const QString &path);

    // Creates the folder part of the path (up to its last "/"); true when it exists.
    static bool makePath(const QString &path);

    static bool sameFileContents(const QString &first, const QString &second);
    static bool fileChecksum(const QString &path, quint16 *checksum);

    // Whether a copy forces its content to disk before it returns, or leaves that to one
    // FileSystemSync::sync() once a whole batch is written.
    enum CopySync { SyncEach, SyncLater };
    // The target may be a folder ending in "/". The new content is written beside the
    // target and renamed over it, so a failed copy leaves an existing target intact.
    // A target that is the source itself (under any spelling) is refused.
    static bool copyFile(const QString &source, const QString &target, CopySync sync = SyncEach);
    // The bytes written beside the file and renamed over it, as QSaveFile does: a failed write
    // leaves the old file whole, an existing file keeps its permissions, and a link standing
    // there is replaced, never written through.
    static bool saveFile(const QString &path, const QByteArray &bytes, CopySync sync = SyncEach);

    static QString uniqueFileName(const QString &folder, const QString &base, const QString &extension,
                                  const QStringList *avoid = nullptr);

    // Copies the non-hidden files and folders; subfolders are copied only when their
    // name matches the wildcard pattern (an empty pattern takes all). Links to files
    // inside the source are copied as files; links to folders or out of the source are
    // skipped, and a target inside the source is not copied into itself.
    static bool copyFolder(const QString &source, const QString &target, const QString &folderPattern = QString());

    // Why writing into the folder failed, in words that tell the user what to do: the disk
    // is full, or the folder cannot be written; empty when it is neither. systemError is the
    // errno of the failed call when known (0 otherwise): without it, or when it tells
    // nothing, the folder is tried (a test file of probeBytes is written and removed).
    static QString writeFailureText(const QString &folder, int systemError = 0, qint64 probeBytes = 1 << 20);
    static QString diskFullText(const QString &folder);
    static QString unwritableFolderText(const QString &folder);

    // Appends "Failed to remove file: ..." / "Failed to remove directory: ..." texts.
    static bool removeFolder(const QString &folder, bool recursive, QStringList *errors = nullptr);
    static int removeFiles(const QString &folder, const QString &nameFilter, bool recursive);
    static bool isEmptyFolder(const QString &folder);
    static int removeEmptyFolders(const QString &folder, bool recursive);

    // Files the owner cannot write; with makeWritable the owner's write bit is added
    // (never anyone else's) and only the files that stay read-only are counted.
    static int readOnlyFileCount(const QString &folder, bool recursive, bool makeWritable);

    static int listFilesRecursively(const QString &folder, QStringList *names, bool recursive,
                                    const QRegExp *folderFilter = nullptr, const QString &prefix = QString());
    // Files of subfolders come before those of the folder itself.
    static QFileInfoList findFiles(const QString &folder, const QStringList &nameFilters, bool recursive);
    static QFileInfoList findFiles(QDir &dir, const QStringList &nameFilters, bool recursive);

    static QStringList imageFilePatterns();
    static QString imageFileFilter();
};

#endif // FILESYSTEMUTIL_H
