#ifndef CACHEDNETWORKREPLY_H
#define CACHEDNETWORKREPLY_H

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

// A finished reply served from the reply cache: its bytes are all there at construction, its
// status 200 "OK"; its completion signals come from the event loop right after.
class CachedNetworkReply : public QNetworkReply
{
    Q_OBJECT
public:
    CachedNetworkReply(const QNetworkRequest &request, QNetworkAccessManager::Operation operation,
                       const QByteArray &content, QObject *parent = nullptr);

    void setContent(const QByteArray &content);
    void setContent(const QString &content);
    void setContentType(const QByteArray &contentType);
    void setStatus(int code, const QByteArray &reason);
    void setHeader(QNetworkRequest::KnownHeaders header, const QVariant &value);

    bool isSequential() const override;
    bool seek(qint64 pos) override;
    qint64 bytesAvailable() const override;
    void abort() override;

public slots:
    void timeout();

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    QByteArray m_content;
    qint64 m_offset = -1;
};

#endif // CACHEDNETWORKREPLY_H
