#include "filesystemsync.h"

#include "filesystemutil.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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

bool FileSystemSync::sync(QString *errorText)
{
    int error = m_openError;
    if (m_descriptor >= 0 && ::syncfs(m_descriptor) != 0)
        error = errno;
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
