#ifndef UPDATEDOWNLOAD_H
#define UPDATEDOWNLOAD_H

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

// The downloads of the update check (the version list, the change log): a GET whose address
// changes every hour for the caches, redirected only to the same or a safer scheme, ended
// after a time without data, and cut off past 1 MiB. Certificate errors end it as any error.
class UpdateDownload
{
public:
    UpdateDownload() = delete;

    static constexpr qint64 maximumBodySize = 1024 * 1024;

    // "<address>?t=dd.MM.yyyy_hh" at that moment.
    static QUrl stampedUrl(const QString &address, const QDateTime &now = QDateTime::currentDateTime());
    // The request issued on the manager; the reply is the caller's.
    static QNetworkReply *get(QNetworkAccessManager *manager, const QUrl &url);
    // The whole body of a finished reply that succeeded within the bound; empty otherwise.
    static QByteArray body(QNetworkReply *reply);
    // Whether the reply was cut off for passing the bound (the server did answer).
    static bool wasTooLarge(QNetworkReply *reply);

    // Milliseconds without data after which a download ends (30000; tests shorten it).
    static int transferTimeout();
    static void setTransferTimeout(int milliseconds);
};

#endif // UPDATEDOWNLOAD_H
