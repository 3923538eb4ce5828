#include "vsftpdtestserver.h"

#include "testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

VsftpdTestServer::VsftpdTestServer(int options)
{
    const QString program = QStringLiteral("/usr/sbin/vsftpd");
    if (!QFileInfo(program).isExecutable()) {
        m_skipReason = QStringLiteral("vsftpd is not installed (scripts/install-deps.sh installs it)");
        return;
    }
    if (geteuid() != 0) {
        m_skipReason = QStringLiteral("vsftpd's anonymous chroot needs root, as CI runs");
        return;
    }
    // The anonymous root may not be writable by the login, its "site/" folder is; both are
    // reachable by the unprivileged "ftp" account.
    const QString root = this->root();
    QDir().mkpath(root + QStringLiteral("site"));
    QDir().mkpath(m_dir.path() + QStringLiteral("/empty"));
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const passwd *account = getpwnam("ftp");
    if (!account ||
        ::chown(QFile::encodeName(root + QStringLiteral("site")).constData(), account->pw_uid, account->pw_gid) != 0) {
        m_skipReason = QStringLiteral("no \"ftp\" account for vsftpd's anonymous login");
        return;
    }
    // The port is chosen free here and taken by the server at once after.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        m_skipReason = QStringLiteral("no free loopback port");
        return;
    }
    const int port = probe.serverPort();
    probe.close();

    QStringList lines{
        "listen=YES",
        "listen_ipv6=NO",
        "listen_address=127.0.0.1",
        "listen_port=" + QString::number(port),
        "background=NO",
        "anonymous_enable=YES",
        "local_enable=NO",
        "no_anon_password=YES",
        "anon_root=" + root,
        "ftp_username=ftp",
        "write_enable=YES",
        "anon_upload_enable=YES",
        QStringLiteral("anon_mkdir_write_enable=") + (options & NoFolderCreation ? "NO" : "YES"),
        "anon_other_write_enable=YES",
        "anon_umask=022",
        "secure_chroot_dir=" + m_dir.path() + "/empty",
        "log_ftp_protocol=YES",
        "xferlog_enable=YES",
        "dual_log_enable=NO",
        "syslog_enable=NO",
        "vsftpd_log_file=" + m_dir.path() + "/vsftpd.log",
        "pasv_enable=YES",
        "seccomp_sandbox=NO",
        "idle_session_timeout=60",
    };
    if (options & Tls) {
        const QString certificate = TestSupport::dataPath(QStringLiteral("publication/vsftpd/server.pem"));
        lines << "ssl_enable=YES"
              << "allow_anon_ssl=YES"
              << "force_anon_logins_ssl=YES"
              << "force_anon_data_ssl=YES"
              << "rsa_cert_file=" + certificate << "rsa_private_key_file=" + certificate;
    }
    const QString config = m_dir.path() + QStringLiteral("/vsftpd.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    file.close();

    m_process.setProgram(program);
    m_process.setArguments({config});
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_skipReason = QStringLiteral("vsftpd did not start");
        return;
    }
    // Up once it greets.
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (socket.waitForConnected(1000) && socket.waitForReadyRead(2000) && socket.readAll().startsWith("220")) {
            m_port = port;
            break;
        }
        QThread::msleep(20);
    }
    if (!m_port)
        m_skipReason = QStringLiteral("vsftpd did not answer on port %1").arg(port);
    clearLog();
}

VsftpdTestServer::~VsftpdTestServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

QString VsftpdTestServer::root() const
{
    return m_dir.path() + QStringLiteral("/root/");
}

QString VsftpdTestServer::caFile()
{
    return TestSupport::dataPath(QStringLiteral("publication/vsftpd/ca.pem"));
}

QStringList VsftpdTestServer::commands() const
{
    QFile file(m_dir.path() + QStringLiteral("/vsftpd.log"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    // ... FTP command: Client "127.0.0.1", "STOR a.js"
    static const QRegularExpression line(QStringLiteral("FTP command: Client \"[^\"]*\", \"(.*)\"$"));
    QStringList result;
    for (const QString &text : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch())
            result << match.captured(1);
    }
    return result;
}

bool VsftpdTestServer::waitForCommand(const QString &command, int milliseconds) const
{
    QDeadlineTimer deadline(milliseconds);
    while (!commands().contains(command)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

void VsftpdTestServer::clearLog()
{
    QFile::resize(m_dir.path() + QStringLiteral("/vsftpd.log"), 0);
}
