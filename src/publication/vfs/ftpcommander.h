#ifndef FTPCOMMANDER_H
#define FTPCOMMANDER_H

#include "ftpcommanderitem.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

typedef void CURL;
typedef void CURLM;

// Runs FTP work items (upload, remove a file or a folder, list, existence test, download) one
// after the other over one connection, kept from run to run. The connection is made lazily by
// the first item that needs it (login, then the server's entry folder, which becomes the home
// folder) and made again when the server dropped it. With a configured base folder, item
// paths start at the server's root and include that folder; without one, at the login folder.
// Folders on the way to an uploaded file are made when missing. The control connection is
// encrypted when the server offers TLS; a certificate that does not check ends the item.
//
// start() runs the queue in the calling thread and returns when the run has ended (the
// publisher's thread: nothing here needs an event loop); finished() and the item signals are
// emitted from that thread. abort() may be called from any thread: the running transfer stops
// at once with "Aborted by user". A run also ends when the server stays silent for the time-out
// (25 s unless set): "Operation timeout".
class FtpCommander : public QObject
{
    Q_OBJECT
public:
    explicit FtpCommander(QObject *parent = nullptr);
    ~FtpCommander() override;

    // The folder loses a leading "/" and gains a trailing one; a leading "ftp://" of the host
    // is dropped. Nothing is sent.
    void setServer(const QString &host, int port, bool passive, const QString &folder);
    void setLogin(const QString &user, const QString &password);
    void addItem(const FtpCommanderItem &item);
    // False at once while a run is running, and with an empty queue (after both end signals
    // with false). Otherwise runs the queue until its end or the first failed item, whose
    // followers stay queued, and returns true.
    bool start();
    void abort();
    QString errorString() const { return m_errorText; }
    // "/" followed by the entry folder the server gave at the login and "/"; empty when it gave
    // none or "/".
    QString homeDirectory() const { return m_homeDirectory; }
    bool isHomeDirectoryKnown() const { return m_homeKnown; }
    void close() {}
    // The next item connects anew.
    void disconnectFromServer()
    {
        m_freshConnection = true;
        m_sessionChecked = false;
    }

    QString host() const { return m_host; }
    int port() const { return m_port; }
    bool isPassive() const { return m_passive; }
    QString folder() const { return m_folder; }
    // Whether the last connection's commands went encrypted.
    bool isEncrypted() const { return m_encrypted; }
    // The limit of the connection, the reply and a stalled transfer, in milliseconds.
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    // Certificates that the server's may be signed by instead of the system's.
    void setCertificateAuthorities(const QString &file) { m_caFile = file; }
    // The largest download or listing taken, in bytes.
    void setDownloadLimit(qint64 bytes) { m_downloadLimit = bytes; }

    // Whether this libcurl encrypts active data connections (older ones send them in clear;
    // the engine then refuses active transfers over an encrypted session).
    static bool activeTlsSupported();

    // The home folder of an entry folder the server named.
    static QString homeFromEntryPath(const QString &entryPath);

signals:
    void finished(bool ok);
    void commandBegin(const QString &text);
    void commandFinished(const QString &text, bool ok);
    // The running item, whenever its state or progress changes; it lives only during the call.
    void ftp_command_progress(const FtpCommanderItem *item);
    void progressUpload(const QString &path, qint64 done, qint64 total);

private:
    friend struct FtpCommanderCallbacks;

    bool runItem(FtpCommanderItem &item);
    bool probeFeatures();
    // Logs in without a transfer, to learn whether the session is encrypted.
    bool checkSession();
    // One transfer of the easy handle, prepared by the caller; false with the item's error set.
    bool perform(FtpCommanderItem *item);
    void prepareTransfer(const QString &url, bool knownFolder = true);
    QString urlOf(const QStringList &components, bool folder) const { return urlOf(components, folder, m_absolute); }
    QString urlOf(const QStringList &components, bool folder, bool absolute) const;
    // Runs the prepared easy handle to its end, an abort or a time-out.
    int transfer();
    QStringList componentsOf(const QString &path) const;
    QString failureText(int code) const;
    void endRun();
    void serverLine(const QByteArray &line);
    void commandLine(const QByteArray &line);

    QList<FtpCommanderItem> m_queue;
    QString m_folder;
    QString m_errorText;
    bool m_ok = true;
    bool m_finished = false;
    bool m_running = false;
    std::atomic<bool> m_aborted{false};
    bool m_timedOut = false;
    QString m_homeDirectory;
    bool m_homeKnown = false;
    QString m_host;
    QString m_user;
    QString m_password;
    bool m_passive = false;
    int m_port = 21;
    int m_timeout = 25000;
    QString m_caFile;
    qint64 m_downloadLimit = qint64(256) << 20;
    bool m_freshConnection = false;
    bool m_sessionChecked = false;
    // The running item's path starts with "/".
    bool m_absolute = false;
    // Folders (as addresses) an upload found or made on this server.
    QSet<QString> m_knownFolders;
    enum class Listing { Unknown, Mlsd, List };
    Listing m_listing = Listing::Unknown;

    CURLM *m_multi = nullptr;
    CURL *m_easy = nullptr;
    char *m_curlError = nullptr;
    // What the server said and what was sent on the current connection.
    int m_lastReplyCode = 0;
    QString m_lastReply;
    QByteArray m_lastVerb;
    // The refusal of the last MKD while only CWDs followed it.
    QString m_folderRefusal;
    bool m_loginPending = false;
    bool m_encrypted = false;
    bool m_collectFeatures = false;
    QStringList m_features;
    QString m_untrustedCertificate;
    // The transfer in progress.
    FtpCommanderItem *m_current = nullptr;
    QByteArray m_received;
    bool m_tooLarge = false;
    qint64 m_uploadOffset = 0;
    class QFile *m_uploadFile = nullptr;
};

#endif // FTPCOMMANDER_H
