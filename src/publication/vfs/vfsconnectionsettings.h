#ifndef VFSCONNECTIONSETTINGS_H
#define VFSCONNECTIONSETTINGS_H

#include <QString>

// Where and as whom a back end of the virtual file system connects. Filled from the
// publication's FTP settings each time a publication starts; held in memory only (the
// password is never written or logged).
class VFSConnectionSettings
{
public:
    explicit VFSConnectionSettings(const QString &user = QString(), const QString &password = QString());

    void setHost(const QString &host, quint16 port);
    void setUser(const QString &user) { this->user = user; }
    void setPassword(const QString &password) { this->password = password; }
    void setFolder(const QString &folder) { this->folder = folder; }
    void setPassive(bool passive) { this->passive = passive; }

    QString user;
    QString password;
    // A leading "ftp://" is tolerated by the FTP engine.
    QString host;
    quint16 port = 0;
    // The publication's base folder on the server; with one, paths start at the server's root.
    QString folder;
    bool passive = true;
};

#endif // VFSCONNECTIONSETTINGS_H
