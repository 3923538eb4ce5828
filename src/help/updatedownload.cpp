#include "updatedownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace
{
const char tooLargeProperty[] = "tarviskTooLarge";
int timeoutMs = 30000;

void cutOff(QNetworkReply *reply)
{
    reply->setProperty(tooLargeProperty, true);
    reply->abort();
}
} // namespace

QUrl UpdateDownload::stampedUrl(const QString &address, const QDateTime &now)
{
    // Appended as text: the registered address may already carry a query.
    return QUrl(address + QStringLiteral("?t=") + now.toString(QStringLiteral("dd.MM.yyyy_hh")));
}

QNetworkReply *UpdateDownload::get(QNetworkAccessManager *manager, const QUrl &url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    QNetworkReply *reply = manager->get(request);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maximumBodySize)
            cutOff(reply);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maximumBodySize)
            cutOff(reply);
    });
    return reply;
}

QByteArray UpdateDownload::body(QNetworkReply *reply)
{
    if (!reply || reply->property(tooLargeProperty).toBool() || reply->error() != QNetworkReply::NoError)
        return QByteArray();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() / 100 != 2)
        return QByteArray();
    const QByteArray bytes = reply->read(maximumBodySize + 1);
    return bytes.size() > maximumBodySize ? QByteArray() : bytes;
}

bool UpdateDownload::wasTooLarge(QNetworkReply *reply)
{
    return reply && (reply->property(tooLargeProperty).toBool() ||
                     (reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > maximumBodySize));
}

int UpdateDownload::transferTimeout()
{
    return timeoutMs;
}

void UpdateDownload::setTransferTimeout(int milliseconds)
{
    timeoutMs = milliseconds;
}
