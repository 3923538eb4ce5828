#ifndef VSFTPDTESTSERVER_H
#define VSFTPDTESTSERVER_H

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A real vsftpd on 127.0.0.1 with a configuration of its own in a temporary folder (never the
// system service): anonymous login, upload, folder creation and deletion in the writable
// folder "site/" of its root, every command in its log. With Tls, explicit TLS with the
// certificate of tests/data/publication/vsftpd, signed by caFile(), required for login and
// data; with NoFolderCreation every MKD is refused. vsftpd needs root for its chroot:
// isRunning() is false otherwise, with skipReason().
class VsftpdTestServer
{
public:
    enum Option { Tls = 1, NoFolderCreation = 2 };
    explicit VsftpdTestServer(int options = 0);
    ~VsftpdTestServer();

    bool isRunning() const { return m_port > 0; }
    QString skipReason() const { return m_skipReason; }
    int port() const { return m_port; }
    // The folder the login sees as "/", with a trailing "/".
    QString root() const;
    static QString caFile();
    // The commands the server received, in order ("STOR a.js", "DELE b.js", "MKD f1").
    QStringList commands() const;
    // Waits, bounded, until the log holds the command: the log is written by another process.
    bool waitForCommand(const QString &command, int milliseconds = 10000) const;
    void clearLog();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_skipReason;
};

#endif // VSFTPDTESTSERVER_H
