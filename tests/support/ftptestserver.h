#ifndef FTPTESTSERVER_H
#define FTPTESTSERVER_H

#include "vfsconnectionsettings.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A pyftpdlib server on 127.0.0.1 (tests/data/publication/ftpserver.py) with a temporary root,
// the user "user" and the password "secret", stopped with the object. Its events ("CMD ...",
// "CONNECT", "DISCONNECT", "STORED ...") are read from its log.
class FtpTestServer
{
public:
    // Options of the script ("--tls", "required", "--home", "/home/user" ...).
    explicit FtpTestServer(const QStringList &options = QStringList());
    ~FtpTestServer();

    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    // The server's root folder, with a trailing "/".
    QString root() const;
    // The authority the server's certificate is signed by (TLS options only).
    QString caFile() const;
    VFSConnectionSettings settings(const QString &password = QStringLiteral("secret")) const;
    QStringList events() const;
    QStringList commands() const;
    // Waits, bounded, until the log holds the line (count times).
    bool waitForEvent(const QString &event, int count = 1, int milliseconds = 10000) const;
    void clearEvents();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

#endif // FTPTESTSERVER_H
