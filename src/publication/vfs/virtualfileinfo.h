#ifndef VIRTUALFILEINFO_H
#define VIRTUALFILEINFO_H

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

// One entry of a folder listing of the virtual file system: name, permissions, owner, group,
// size, times and the kind and access flags. A plain value.
class VirtualFileInfo
{
public:
    // Unix permission bits, as listings give them.
    enum Permission {
        ReadOwner = 0400,
        WriteOwner = 0200,
        ExeOwner = 0100,
        ReadGroup = 0040,
        WriteGroup = 0020,
        ExeGroup = 0010,
        ReadOther = 0004,
        WriteOther = 0002,
        ExeOther = 0001
    };

    VirtualFileInfo() = default;
    VirtualFileInfo(const QString &name, int permissions, const QString &owner, const QString &group, qint64 size,
                    const QDateTime &lastModified, const QDateTime &lastRead, bool isDir, bool isFile, bool isSymLink,
                    bool isWritable, bool isReadable, bool isExecutable);
    // The name is the URL's file name.
    VirtualFileInfo(const QUrl &url, int permissions, const QString &owner, const QString &group, qint64 size,
                    const QDateTime &lastModified, const QDateTime &lastRead, bool isDir, bool isFile, bool isSymLink,
                    bool isWritable, bool isReadable, bool isExecutable);

    // Valid once it has a name.
    bool isValid() const { return m_valid; }
    QString name() const { return m_name; }
    int permissions() const { return m_permissions; }
    QString owner() const { return m_owner; }
    QString group() const { return m_group; }
    qint64 size() const { return m_size; }
    QDateTime lastModified() const { return m_lastModified; }
    QDateTime lastRead() const { return m_lastRead; }
    bool isDir() const { return m_isDir; }
    bool isFile() const { return m_isFile; }
    bool isSymLink() const { return m_isSymLink; }
    bool isWritable() const { return m_isWritable; }
    bool isReadable() const { return m_isReadable; }
    bool isExecutable() const { return m_isExecutable; }

    void setName(const QString &name);
    void setPermissions(int permissions) { m_permissions = permissions; }
    void setOwner(const QString &owner) { m_owner = owner; }
    void setGroup(const QString &group) { m_group = group; }
    void setSize(qint64 size) { m_size = size; }
    void setLastModified(const QDateTime &at) { m_lastModified = at; }
    void setLastRead(const QDateTime &at) { m_lastRead = at; }
    void setDir(bool on) { m_isDir = on; }
    void setFile(bool on) { m_isFile = on; }
    void setSymLink(bool on) { m_isSymLink = on; }
    void setWritable(bool on) { m_isWritable = on; }
    void setReadable(bool on) { m_isReadable = on; }
    void setExecutable(bool on) { m_isExecutable = on; }

private:
    bool m_valid = false;
    QString m_name;
    int m_permissions = 0;
    QString m_owner;
    QString m_group;
    qint64 m_size = 0;
    QDateTime m_lastModified;
    QDateTime m_lastRead;
    bool m_isDir = false;
    bool m_isFile = false;
    bool m_isSymLink = false;
    bool m_isWritable = false;
    bool m_isReadable = false;
    bool m_isExecutable = false;
};

// A folder's entries in the order the back end produced them.
typedef QList<VirtualFileInfo> VirtualFileList;

#endif // VIRTUALFILEINFO_H
