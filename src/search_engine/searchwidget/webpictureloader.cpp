#include "webpictureloader.h"

#include "abstractsearchdriver.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkReply>
#include <QTimer>
#include <QtConcurrent>

namespace
{
constexpr int transferTimeoutMs = 30000;
const char *const tooLargeProperty = "tarviskTooLarge";
} // namespace

WebPictureLoader::WebPictureLoader(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent), m_manager(manager)
{
    // In kilobytes: some 64 MB of pictures.
    m_cache.setMaxCost(64 * 1024);
}

WebPictureLoader::~WebPictureLoader()
{
    abortAll();
}

bool WebPictureLoader::isAccepted(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() && AbstractSearchDriver::isWebUrl(url);
}

QImage WebPictureLoader::cached(const QUrl &url) const
{
    const QImage *image = m_cache.object(url);
    return image ? *image : QImage();
}

bool WebPictureLoader::load(const QUrl &url, bool urgent)
{
    if (!isAccepted(url))
        return false;
    if (m_queued.contains(url)) {
        if (urgent) {
            m_queue.removeOne(url);
            m_queue.prepend(url);
        }
        return true;
    }
    if (isLoading(url))
        return true;
    if (const QImage *image = m_cache.object(url)) {
        const QImage copy = *image;
        QTimer::singleShot(0, this, [this, url, copy] { emit loaded(url, copy); });
        return true;
    }
    if (!m_manager) {
        QTimer::singleShot(0, this, [this, url] { fail(url, tr("The picture can't be fetched.")); });
        return true;
    }
    // A reply may name thousands of pictures: a few fetches at a time.
    if (urgent)
        m_queue.prepend(url);
    else
        m_queue.append(url);
    m_queued.insert(url);
    startQueued();
    return true;
}

void WebPictureLoader::startQueued()
{
    while (m_replies.size() < MaximumRunning && !m_queue.isEmpty()) {
        const QUrl url = m_queue.takeFirst();
        m_queued.remove(url);
        start(url);
    }
}

void WebPictureLoader::start(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs);
    // Each redirect is checked as the first address was.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = m_manager->get(request);
    m_replies.insert(url, reply);
    connect(reply, &QNetworkReply::redirected, this, [url, reply](const QUrl &target) {
        // A reply's address may send the request on, never to another host nor out of https.
        if (isAccepted(target) && AbstractSearchDriver::isAllowedRedirect(url, target) &&
            AbstractSearchDriver::isAllowedRedirect(reply->url(), target))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaximumSize) {
            reply->setProperty(tooLargeProperty, true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > MaximumSize) {
            reply->setProperty(tooLargeProperty, true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, url, reply] { onFinished(url, reply); });
}

void WebPictureLoader::abort(const QUrl &url)
{
    if (m_queued.remove(url))
        m_queue.removeOne(url);
    if (QPointer<QNetworkReply> reply = m_replies.take(url)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // A decoding under way is not waited for: its picture is dropped when it comes.
    m_decoding.remove(url);
    startQueued();
}

void WebPictureLoader::abortAll()
{
    m_queue.clear();
    m_queued.clear();
    const QList<QUrl> urls = m_replies.keys() + m_decoding.keys();
    for (const QUrl &url : urls)
        abort(url);
}

QImage WebPictureLoader::decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // A few bytes may announce an enormous picture: it is read at a size that fits.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaximumEdge || size.height() > MaximumEdge))
        reader.setScaledSize(size.scaled(MaximumEdge, MaximumEdge, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (!image.isNull() && (image.width() > MaximumEdge || image.height() > MaximumEdge))
        image = image.scaled(MaximumEdge, MaximumEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

void WebPictureLoader::onFinished(const QUrl &url, QNetworkReply *reply)
{
    reply->deleteLater();
    if (m_replies.value(url) != reply)
        return;
    m_replies.remove(url);
    startQueued();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->property(tooLargeProperty).toBool()) {
        fail(url, tr("The picture is larger than %1 MB.").arg(MaximumSize / (1024 * 1024)));
        return;
    }
    if (reply->error() != QNetworkReply::NoError || status / 100 != 2) {
        // The reply's own text names the address, which may carry anything.
        fail(url, status > 0 ? tr("The picture can't be fetched (error %1).").arg(status)
                             : tr("The picture can't be fetched."));
        return;
    }
    const QByteArray bytes = reply->readAll();
    if (bytes.size() > MaximumSize) {
        fail(url, tr("The picture is larger than %1 MB.").arg(MaximumSize / (1024 * 1024)));
        return;
    }
    const int generation = ++m_generation;
    m_decoding.insert(url, generation);
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, url, generation] {
        watcher->deleteLater();
        if (m_decoding.value(url) != generation)
            return;
        m_decoding.remove(url);
        const QImage image = watcher->result();
        if (image.isNull()) {
            fail(url, tr("What came is not a picture."));
            return;
        }
        m_cache.insert(url, new QImage(image), qMax(1, int(image.sizeInBytes() / 1024)));
        emit loaded(url, image);
    });
    watcher->setFuture(QtConcurrent::run(&WebPictureLoader::decode, bytes));
}

void WebPictureLoader::fail(const QUrl &url, const QString &reason)
{
    emit failed(url, reason);
}
