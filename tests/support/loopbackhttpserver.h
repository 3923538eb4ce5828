#ifndef LOOPBACKHTTPSERVER_H
#define LOOPBACKHTTPSERVER_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests of code that downloads: each path is given
// a reply (a body, a status, a redirect, a connection dropped midway, a reply that never
// ends); unknown paths answer 404. A path may require a cookie (a login's), answering
// another reply without it. It keeps the requests it received: method, target, headers and
// body. It may speak TLS, with a certificate of tests/data/tls that a test trusts or not.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Reply {
        enum class Delivery {
            Whole,         // everything, then the connection closes
            DropMidway,    // the headers announce the whole body, half is sent, the connection drops
            NeverFinishes, // the headers and a first chunk, then nothing more
        };
        int status = 200;
        QByteArray reason = "OK";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        Delivery delivery = Delivery::Whole;
        // Content-Length sent; -1 for the body's own length.
        qint64 announcedLength = -1;
    };

    struct Request {
        QByteArray method;
        QString target;
        QByteArray body;
        QByteArray cookie;
        // The header lines as received, names as written.
        QList<QPair<QByteArray, QByteArray>> headers;
        // The value of the first header of that name, letter case aside; empty for none.
        QByteArray header(const QByteArray &name) const;
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);

    // Listens on 127.0.0.1 on a free port.
    bool listen();
    // The same over TLS, presenting the certificate and key of tests/data/tls/<name>-cert.pem
    // and <name>-key.pem ("loopback", "untrusted").
    bool listenEncrypted(const QString &name);
    quint16 port() const;
    // "127.0.0.1:<port>".
    QString hostAndPort() const;
    // "http://127.0.0.1:<port>" + path ("https" when encrypted).
    QUrl url(const QString &pathAndQuery) const;
    // Adds tests/data/tls/<name>-cert.pem to the CA certificates of the default SSL
    // configuration: the clients of this process then trust a server presenting it.
    static bool trustCertificate(const QString &name);

    // A path with a query answers only requests of that exact target, before its path's route.
    void route(const QString &path, const Reply &reply);
    static Reply content(const QByteArray &body, const QByteArray &contentType);
    static Reply redirect(const QString &location, int status = 302);
    // The path answers its route only to requests whose Cookie header holds "name=value";
    // others get the refusal.
    void requireCookie(const QString &path, const QByteArray &nameValue, const Reply &refusal);
    // A route's reply with a header that sets the cookie "name=value".
    static Reply settingCookie(Reply reply, const QByteArray &nameValue);

    // Requests received, for one path (without the query) or for all.
    int requestCount(const QString &path = QString()) const;
    QStringList requests() const { return m_requests; }
    QList<Request> received() const { return m_received; }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &target, const QByteArray &cookie);
    void writeInChunks(QTcpSocket *socket, const QByteArray &body);

    QHash<QString, Reply> m_routes;
    QHash<QString, QPair<QByteArray, Reply>> m_cookieRoutes;
    QList<Request> m_received;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QStringList m_requests;
    // Hands over encrypted sockets once a certificate is set.
    class Listener : public QTcpServer
    {
    public:
        QSslCertificate certificate;
        QSslKey key;

    protected:
        void incomingConnection(qintptr handle) override;
    };

    // Last: its connections die first, while what they report to still exists.
    Listener m_server;
};

#endif // LOOPBACKHTTPSERVER_H
