#ifndef FILESYSTEMSYNC_H
#define FILESYSTEMSYNC_H

#include <QString>

// One sync for a batch of files written without syncing each: made before the first file is
// written, on a folder of the file system that receives them; sync() then forces everything
// written there to disk, folder entries included, and reports a write error the disk met
// meanwhile, also one met while the system wrote the files out in the background.
class FileSystemSync
{
public:
    explicit FileSystemSync(const QString &folder);
    ~FileSystemSync();
    FileSystemSync(const FileSystemSync &) = delete;
    FileSystemSync &operator=(const FileSystemSync &) = delete;

    // False, with the reason when errorText is given, when the disk did not take it all or
    // the folder could not be opened.
    bool sync(QString *errorText = nullptr);

private:
    QString m_folder;
    int m_descriptor = -1;
    int m_openError = 0;
};

#endif // FILESYSTEMSYNC_H
