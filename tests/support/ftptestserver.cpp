#include "ftptestserver.h"

#include "testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

FtpTestServer::FtpTestServer(const QStringList &options)
{
    QDir().mkpath(m_dir.path() + QStringLiteral("/root/home/user"));
    QDir().mkpath(m_dir.path() + QStringLiteral("/certificates"));
    // Debian's interpreter, which has the packages, whatever else comes first on the path.
    m_process.setProgram(QStringLiteral("/usr/bin/python3"));
    m_process.setArguments(QStringList{TestSupport::dataPath(QStringLiteral("publication/ftpserver.py")), "--root",
                                       m_dir.path() + QStringLiteral("/root"), "--log",
                                       m_dir.path() + QStringLiteral("/events.log"), "--certificates",
                                       m_dir.path() + QStringLiteral("/certificates")} +
                           options);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(10000))
        return;
    QDeadlineTimer deadline(20000);
    QByteArray out;
    while (!out.contains('\n') && !deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        out += m_process.readAllStandardOutput();
    }
    if (out.startsWith("PORT "))
        m_port = out.mid(5).trimmed().toInt();
}

FtpTestServer::~FtpTestServer()
{
    // The script ends when its input closes.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString FtpTestServer::root() const
{
    return m_dir.path() + QStringLiteral("/root/");
}

QString FtpTestServer::caFile() const
{
    return m_dir.path() + QStringLiteral("/certificates/ca.pem");
}

VFSConnectionSettings FtpTestServer::settings(const QString &password) const
{
    VFSConnectionSettings settings(QStringLiteral("user"), password);
    settings.setHost(QStringLiteral("127.0.0.1"), quint16(m_port));
    return settings;
}

QStringList FtpTestServer::events() const
{
    QFile file(m_dir.path() + QStringLiteral("/events.log"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList FtpTestServer::commands() const
{
    QStringList result;
    for (const QString &event : events()) {
        if (event.startsWith(QLatin1String("CMD ")))
            result << event.mid(4);
    }
    return result;
}

bool FtpTestServer::waitForEvent(const QString &event, int count, int milliseconds) const
{
    // The server writes its log from another process: nothing here can signal it.
    QDeadlineTimer deadline(milliseconds);
    while (events().count(event) < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

void FtpTestServer::clearEvents()
{
    QFile::resize(m_dir.path() + QStringLiteral("/events.log"), 0);
}
