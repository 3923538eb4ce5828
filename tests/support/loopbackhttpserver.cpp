#include "loopbackhttpserver.h"

#include "testsupport.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QUrlQuery>

#include <memory>

namespace
{
QByteArray tlsFile(const QString &name, const char *kind)
{
    QFile file(TestSupport::dataPath(QStringLiteral("tls/%1-%2.pem").arg(name, QLatin1String(kind))));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

QByteArray LoopbackHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &line : headers) {
        if (line.first.compare(name, Qt::CaseInsensitive) == 0)
            return line.second;
    }
    return QByteArray();
}

void LoopbackHttpServer::Listener::incomingConnection(qintptr handle)
{
    if (certificate.isNull()) {
        QTcpServer::incomingConnection(handle);
        return;
    }
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificate);
    socket->setPrivateKey(key);
    addPendingConnection(socket);
    socket->startServerEncryption();
}

LoopbackHttpServer::LoopbackHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onNewConnection);
}

bool LoopbackHttpServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

bool LoopbackHttpServer::listenEncrypted(const QString &name)
{
    m_server.certificate = QSslCertificate(tlsFile(name, "cert"), QSsl::Pem);
    m_server.key = QSslKey(tlsFile(name, "key"), QSsl::Rsa, QSsl::Pem);
    return !m_server.certificate.isNull() && !m_server.key.isNull() && listen();
}

bool LoopbackHttpServer::trustCertificate(const QString &name)
{
    const QSslCertificate certificate(tlsFile(name, "cert"), QSsl::Pem);
    if (certificate.isNull())
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

quint16 LoopbackHttpServer::port() const
{
    return m_server.serverPort();
}

QString LoopbackHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QUrl LoopbackHttpServer::url(const QString &pathAndQuery) const
{
    const QString scheme = m_server.certificate.isNull() ? QStringLiteral("http") : QStringLiteral("https");
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(port()).arg(pathAndQuery));
}

void LoopbackHttpServer::route(const QString &path, const Reply &reply)
{
    m_routes.insert(path, reply);
}

LoopbackHttpServer::Reply LoopbackHttpServer::content(const QByteArray &body, const QByteArray &contentType)
{
    Reply reply;
    reply.body = body;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    return reply;
}

LoopbackHttpServer::Reply LoopbackHttpServer::redirect(const QString &location, int status)
{
    Reply reply;
    reply.status = status;
    reply.reason = "Found";
    reply.headers.append(qMakePair(QByteArray("Location"), location.toUtf8()));
    reply.body = "moved";
    return reply;
}

void LoopbackHttpServer::requireCookie(const QString &path, const QByteArray &nameValue, const Reply &refusal)
{
    m_cookieRoutes.insert(path, qMakePair(nameValue, refusal));
}

LoopbackHttpServer::Reply LoopbackHttpServer::settingCookie(Reply reply, const QByteArray &nameValue)
{
    reply.headers.append(qMakePair(QByteArray("Set-Cookie"), nameValue + "; Path=/"));
    return reply;
}

int LoopbackHttpServer::requestCount(const QString &path) const
{
    if (path.isEmpty())
        return m_requests.size();
    int count = 0;
    for (const QString &request : m_requests)
        if (request.section(QLatin1Char('?'), 0, 0) == path)
            ++count;
    return count;
}

void LoopbackHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
    }
}

void LoopbackHttpServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &received = m_pending[socket];
    received += socket->readAll();
    const int end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    Request request;
    qint64 length = 0;
    const QList<QByteArray> lines = received.left(end).split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        request.headers.append(qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
        const QByteArray name = line.left(colon).trimmed().toLower();
        if (name == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
        else if (name == "cookie")
            request.cookie = line.mid(colon + 1).trimmed();
    }
    // A POST answers once its whole body is in.
    if (received.size() < end + 4 + length)
        return;
    // "GET /path?query HTTP/1.1"
    const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
    request.method = requestLine.value(0);
    request.body = received.mid(end + 4, int(length));
    received.clear();
    const QString target = requestLine.size() >= 2 ? QString::fromLatin1(requestLine.at(1)) : QString();
    request.target = target;
    m_requests.append(target);
    m_received.append(request);
    answer(socket, target, request.cookie);
}

void LoopbackHttpServer::writeInChunks(QTcpSocket *socket, const QByteArray &body)
{
    // A large body written at once would be copied, and encrypted over TLS, in one turn of the
    // event loop that the client under test shares: a chunk whenever the last one is out.
    static constexpr int chunk = 256 * 1024;
    auto offset = std::make_shared<int>(0);
    auto *secure = qobject_cast<QSslSocket *>(socket);
    auto next = [socket, secure, body, offset] {
        const qint64 pending = socket->bytesToWrite() + (secure ? secure->encryptedBytesToWrite() : 0);
        if (*offset > body.size() || pending > chunk)
            return;
        if (*offset == body.size()) {
            *offset += 1;
            socket->disconnectFromHost();
            return;
        }
        const int size = qMin(chunk, body.size() - *offset);
        socket->write(body.constData() + *offset, size);
        *offset += size;
    };
    if (body.size() <= chunk) {
        socket->write(body);
        socket->disconnectFromHost();
        return;
    }
    connect(socket, &QTcpSocket::bytesWritten, socket, next);
    if (secure)
        connect(secure, &QSslSocket::encryptedBytesWritten, socket, next);
    next();
}

void LoopbackHttpServer::answer(QTcpSocket *socket, const QString &target, const QByteArray &cookie)
{
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    Reply reply;
    const auto required = m_cookieRoutes.constFind(path);
    if (required != m_cookieRoutes.constEnd() && !cookie.contains(required.value().first)) {
        reply = required.value().second;
    } else if (m_routes.contains(target)) {
        reply = m_routes.value(target);
    } else if (m_routes.contains(path)) {
        reply = m_routes.value(path);
    } else {
        reply.status = 404;
        reply.reason = "Not Found";
        reply.body = "<html><body>Not found</body></html>";
        reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html")));
    }
    const qint64 length = reply.announcedLength >= 0 ? reply.announcedLength : reply.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n";
    head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto &header : qAsConst(reply.headers))
        head += header.first + ": " + header.second + "\r\n";
    head += "\r\n";
    socket->write(head);
    switch (reply.delivery) {
    case Reply::Delivery::Whole:
        writeInChunks(socket, reply.body);
        break;
    case Reply::Delivery::DropMidway:
        socket->write(reply.body.left(reply.body.size() / 2));
        socket->flush();
        socket->abort();
        break;
    case Reply::Delivery::NeverFinishes:
        socket->write(reply.body.left(qMin(16, reply.body.size())));
        socket->flush();
        break;
    }
}
