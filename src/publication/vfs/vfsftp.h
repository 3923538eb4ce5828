#ifndef VFSFTP_H
#define VFSFTP_H

#include "virtualfilesystem.h"

class FtpCommander;
class FtpCommanderItem;

// The virtual file system on an FTP server: each operation is one run of its FtpCommander,
// in the calling thread (the publisher's), over the connection the engine keeps. A failure
// says what was done to which path, then the engine's text on a second line.
class VFSFTP : public VirtualFileSystem
{
    Q_OBJECT
public:
    explicit VFSFTP(QObject *parent = nullptr);
    ~VFSFTP() override;

    bool open(const VFSConnectionSettings &settings) override;
    void close() override;
    bool reopen() override;
    VFSInformations getInformations() override;
    // The entries' names are the folder followed by their own, and "/" for a folder; "." and
    // ".." are left out. An empty folder sends nothing and gives the previous listing.
    VirtualFileList list(const QString &folder) override;
    // "/" lists the login folder.
    VirtualFileList listRemote(const QString &folder) override;
    bool resourceExists(const QString &path) override;
    bool putData(const QByteArray &data, const QString &target, bool force) override;
    bool putFile(const QString &localFile, const QString &target, bool force) override;
    QByteArray getData(const QString &path) override;
    bool removeResource(const QString &path) override;
    void abort() override;
    // Not offered: uploads make their folders.
    bool createDirectory(const QString &path);

    // Whether the commands of the last operation went encrypted.
    bool isEncrypted() const;
    // The engine's time-out and certificate authorities (see FtpCommander).
    void setTimeout(int milliseconds);
    void setCertificateAuthorities(const QString &file);

private slots:
    void internal_finished(bool ok);
    void internal_ftp_command_progress(const FtpCommanderItem *item);
    void internal_commandBegin();

private:
    // Runs the item; false (with the error set from the format) when it failed or was aborted.
    bool runItem(const FtpCommanderItem &item, const QString &format, const QString &argument, bool abortCode);
    bool removeFolder(const QString &path);

    FtpCommander *m_engine = nullptr;
    VirtualFileList m_listing;
    QString m_listedFolder;
    QByteArray m_downloaded;
    bool m_finished = false;
    bool m_success = false;
    bool m_found = false;
};

#endif // VFSFTP_H
