#ifndef FILESYSTEMSYNC_H
#define FILESYSTEMSYNC_H

#include <QString>
#include <QStringList>

// One sync for a batch of files written without syncing each: made before the first file is
// written, on a folder of the file system that receives them; sync() then forces everything
// written there to disk, folder entries included, and reports a write error the disk met
// meanwhile, also one met while the system wrote the files out in the background.
// A batch that names what it wrote (add) and stays small is synced file by file instead:
// syncing the whole file system also waits for every other program's writes.
class FileSystemSync
{
public:
    explicit FileSystemSync(const QString &folder);
    ~FileSystemSync();
    FileSystemSync(const FileSystemSync &) = delete;
    FileSystemSync &operator=(const FileSystemSync &) = delete;

    // Past this many paths added, sync() syncs the file system.
    static constexpr int PathLimit = 32;
    // A file written, or a folder that got or lost a name, since the batch began.
    void add(const QString &path);

    // False, with the reason when errorText is given, when the disk did not take it all or
    // the folder could not be opened.
    bool sync(QString *errorText = nullptr);

private:
    QString m_folder;
    int m_descriptor = -1;
    int m_openError = 0;
    bool m_named = false;
    QStringList m_paths;
};

#endif // FILESYSTEMSYNC_H
