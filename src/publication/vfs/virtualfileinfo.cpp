#include "virtualfileinfo.h"

VirtualFileInfo::VirtualFileInfo(const QString &name, int permissions, const QString &owner, const QString &group,
                                 qint64 size, const QDateTime &lastModified, const QDateTime &lastRead, bool isDir,
                                 bool isFile, bool isSymLink, bool isWritable, bool isReadable, bool isExecutable)
    : m_permissions(permissions)
    , m_owner(owner)
    , m_group(group)
    , m_size(size)
    , m_lastModified(lastModified)
    , m_lastRead(lastRead)
    , m_isDir(isDir)
    , m_isFile(isFile)
    , m_isSymLink(isSymLink)
    , m_isWritable(isWritable)
    , m_isReadable(isReadable)
    , m_isExecutable(isExecutable)
{
    setName(name);
}

VirtualFileInfo::VirtualFileInfo(const QUrl &url, int permissions, const QString &owner, const QString &group,
                                 qint64 size, const QDateTime &lastModified, const QDateTime &lastRead, bool isDir,
                                 bool isFile, bool isSymLink, bool isWritable, bool isReadable, bool isExecutable)
    : VirtualFileInfo(url.fileName(), permissions, owner, group, size, lastModified, lastRead, isDir, isFile, isSymLink,
                      isWritable, isReadable, isExecutable)
{
}

void VirtualFileInfo::setName(const QString &name)
{
    m_name = name;
    m_valid = true;
}
