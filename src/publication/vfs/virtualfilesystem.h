#ifndef VIRTUALFILESYSTEM_H
#define VIRTUALFILESYSTEM_H

#include "vfsconnectionsettings.h"
#include "vfsinformations.h"
#include "virtualfileinfo.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>

// The file system a publication uploads to: synchronous operations on a remote tree, called
// one after the other from the publisher's thread. Each returns when its work has ended,
// failed or been aborted; a failure leaves its code and text in errorCode()/errorString(),
// which describe the last operation only. abort() may come from another thread at any time:
// the running operation and every later one fail.
//
// Error codes: -1 none, 0 aborted, 1 failed, 2 invalid account, 3 login refused.
class VirtualFileSystem : public QObject
{
    Q_OBJECT
public:
    enum Type { Ftp = 2 };
    enum ErrorCode { NoError = -1, Aborted = 0, Failed = 1, InvalidAccount = 2, BadCredentials = 3 };

    explicit VirtualFileSystem(QObject *parent = nullptr);

    int type() const { return m_type; }
    VFSConnectionSettings connectionSettings() const { return m_settings; }
    // Stores the settings and prepares the connection; nothing goes over the network: a
    // refused login or an unreachable server fails the first real operation.
    virtual bool open(const VFSConnectionSettings &settings) = 0;
    virtual void close() = 0;
    bool isOpen() const { return m_connected && !m_aborted; }
    bool isAborted() const { return m_aborted; }
    virtual bool reopen() = 0;
    QString errorString() const { return m_errorText; }
    int errorCode() const { return m_errorCode; }
    virtual VFSInformations getInformations();
    virtual VirtualFileList list(const QString &folder) = 0;
    virtual VirtualFileList listRemote(const QString &folder) = 0;
    virtual bool resourceExists(const QString &path) = 0;
    // The target is replaced when it exists.
    virtual bool putData(const QByteArray &data, const QString &target, bool force) = 0;
    virtual bool putFile(const QString &localFile, const QString &target, bool force) = 0;
    // Empty on failure.
    virtual QByteArray getData(const QString &path) = 0;
    // A path ending with "/" names a folder, removed with its content.
    virtual bool removeResource(const QString &path) = 0;
    // Any thread.
    virtual void abort();
    virtual void reset();
    // An empty text takes the code's own.
    void setError(int code, const QString &text);
    void clearError() { setError(NoError, QString()); }

signals:
    void progressUpload(const QString &path, qint64 done, qint64 total);

protected:
    int m_type = -1;
    VFSConnectionSettings m_settings;
    bool m_connected = false;
    QString m_errorText;
    std::atomic<bool> m_aborted{false};
    VFSInformations m_informations;
    int m_errorCode = NoError;
};

// A new back end of the type, a child of the parent: 2 makes the FTP back end; every other
// type gives null.
VirtualFileSystem *createVirtualFileSystem(int type, QObject *parent);

#endif // VIRTUALFILESYSTEM_H
