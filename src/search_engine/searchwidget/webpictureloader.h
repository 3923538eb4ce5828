#ifndef WEBPICTURELOADER_H
#define WEBPICTURELOADER_H

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

class QNetworkReply;

// Fetches the pictures of search results without waiting: only http and https addresses
// (redirects only on the host asked, never from https to http), at most MaximumSize bytes,
// decoded off the GUI thread into images of at most MaximumEdge pixels a side. Nothing a reply
// says becomes a file name: the picture is the bytes fetched. Decoded pictures stay cached for
// a while, by address.
class WebPictureLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 MaximumSize = 10 * 1024 * 1024;
    static constexpr int MaximumEdge = 2048;

    explicit WebPictureLoader(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~WebPictureLoader() override;

    // Whether an address may be fetched at all.
    static bool isAccepted(const QUrl &url);
    // At most this many fetches run at once; the others wait in turn.
    static constexpr int MaximumRunning = 6;

    // Fetches the picture, unless it is under way: at once while fewer than MaximumRunning
    // run, else after those asked before it (urgent: before them); a cached picture is told at
    // the next turn of the event loop. False, and nothing told, for an address not accepted.
    bool load(const QUrl &url, bool urgent = false);
    void abort(const QUrl &url);
    void abortAll();
    bool isLoading(const QUrl &url) const
    {
        return m_replies.contains(url) || m_decoding.contains(url) || m_queued.contains(url);
    }
    int pendingCount() const { return m_replies.size() + m_decoding.size() + m_queued.size(); }
    // The picture of an address fetched already; null when not (any more).
    QImage cached(const QUrl &url) const;

    // The picture in the bytes, fitted within MaximumEdge; null when they are none.
    static QImage decode(const QByteArray &bytes);

signals:
    void loaded(const QUrl &url, const QImage &image);
    void failed(const QUrl &url, const QString &reason);

private:
    void start(const QUrl &url);
    // Starts waiting fetches while there is room.
    void startQueued();
    void onFinished(const QUrl &url, QNetworkReply *reply);
    void fail(const QUrl &url, const QString &reason);

    QPointer<QNetworkAccessManager> m_manager;
    QHash<QUrl, QPointer<QNetworkReply>> m_replies;
    QHash<QUrl, int> m_decoding;
    // Waiting to be fetched, in turn; the set answers whether one waits.
    QList<QUrl> m_queue;
    QSet<QUrl> m_queued;
    QCache<QUrl, QImage> m_cache;
    int m_generation = 0;
};

#endif // WEBPICTURELOADER_H
