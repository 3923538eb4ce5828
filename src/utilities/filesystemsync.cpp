#include "filesystemsync.h"

#include "filesystemutil.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// 0 when the file or folder at the path is on disk, else the errno of the failed call.
int syncPath(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    struct stat status {
    };
    int error = ::fstat(descriptor, &status) == 0 ? 0 : errno;
    // A folder's names are its content, which fdatasync may leave.
    if (error == 0 && (S_ISDIR(status.st_mode) ? ::fsync(descriptor) : ::fdatasync(descriptor)) != 0)
        error = errno;
    ::close(descriptor);
    return error;
}
} // namespace

FileSystemSync::FileSystemSync(const QString &folder) : m_folder(folder)
{
    // Opened first: syncfs() reports the errors met since its descriptor was opened.
    m_descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0)
        m_openError = errno;
}

FileSystemSync::~FileSystemSync()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void FileSystemSync::add(const QString &path)
{
    m_named = true;
    if (m_paths.size() <= PathLimit && !m_paths.contains(path))
        m_paths << path;
}

bool FileSystemSync::sync(QString *errorText)
{
    int error = m_openError;
    if (m_named && m_paths.size() <= PathLimit) {
        // The files before the folders that name them: a journal that commits a file's sync
        // often takes the folders' new names with it, and their syncs then find little to do.
        for (const bool folders : {false, true}) {
            for (const QString &path : qAsConst(m_paths)) {
                if (error == 0 && QFileInfo(path).isDir() == folders)
                    error = syncPath(path);
            }
        }
    } else if (m_descriptor >= 0 && ::syncfs(m_descriptor) != 0) {
        error = errno;
    }
    if (error == 0)
        return true;
    if (errorText) {
        const QString plain = FileSystemUtil::writeFailureText(m_folder, error, 0);
        *errorText = plain.isEmpty() ? QObject::tr("Can't write the files of %1 to disk: %2")
                                           .arg(m_folder, QString::fromLocal8Bit(std::strerror(error)))
                                     : plain;
    }
    return false;
}
