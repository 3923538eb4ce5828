#include "downloadmanager.h"

#include "debuglog.h"
#include "debugwidget.h"
#include "filesystemutil.h"
#include "systemutil.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QSaveFile>
#include <QTimer>
#include <QUrlQuery>
#include <QtDebug>

#include <cstdio>

namespace
{

const QString defaultName = QStringLiteral("download.jpg");

// A name from outside becomes a file name only when it cannot leave the folder or hide.
bool isSafeFileName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString baseOf(const QString &name)
{
    return name.section(QLatin1Char('.'), 0, 0);
}

QString suffixOf(const QString &name)
{
    return name.contains(QLatin1Char('.')) ? name.section(QLatin1Char('.'), -1) : QString();
}

// The image scaled to fit a square of that side, keeping its proportions.
QImage fitted(const QImage &image, int side)
{
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool tooLarge(const QSize &size, int side)
{
    return side != -1 && (size.width() > side || size.height() > side);
}

} // namespace

DownloadManager::DownloadManager(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DownloadManager"));
    setWindowTitle(QString());
    resize(385, 69);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setGeometry(30, 20, 331, 31);
    m_progressBar->setValue(24);
    setFixedSize(size());
    setModal(false);
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_DeleteOnClose);

    m_ownNetwork = new QNetworkAccessManager(this);
    m_network = m_ownNetwork;
}

// Also after a dropped image finished the dialog while links of an earlier drop were
// still queued or downloading.
DownloadManager::~DownloadManager()
{
    closeAndCheckOutput();
}

void DownloadManager::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    m_network = manager ? manager : m_ownNetwork;
}

QNetworkAccessManager *DownloadManager::networkAccessManager() const
{
    return m_network ? m_network.data() : m_ownNetwork;
}

void DownloadManager::setMaximumImageSize(int pixels)
{
    m_imageMode = true;
    m_maximumImageSize = pixels;
}

void DownloadManager::setDestinationFolder(const QString &folder)
{
    m_destination = folder;
    if (!m_destination.isEmpty() && !m_destination.endsWith(QLatin1Char('/')))
        m_destination += QLatin1Char('/');
}

void DownloadManager::log(const QString &text) const
{
    DebugWidget::post(text, QStringLiteral("DownloadManager"));
}

bool DownloadManager::extractImageUrl(const QUrl &url, QString *imageUrl)
{
    const QString text = url.toString();
    if (!text.contains(QLatin1String("google"), Qt::CaseInsensitive) ||
        !text.contains(QLatin1String("imgurl="), Qt::CaseInsensitive))
        return false;
    const QString value = QUrlQuery(url).queryItemValue(QStringLiteral("imgurl"), QUrl::FullyEncoded);
    if (value.isEmpty())
        return false;
    if (imageUrl)
        *imageUrl = value;
    return true;
}

QString DownloadManager::fileNameFromUrl(const QUrl &url)
{
    const QString path = QString::fromLatin1(url.path(QUrl::FullyEncoded).toLatin1());
    const QString name = path.section(QLatin1Char('/'), -1);
    return isSafeFileName(name) ? name : defaultName;
}

bool DownloadManager::isFetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString DownloadManager::saveFileName(const QString &name) const
{
    if (m_destination.isEmpty())
        return QString();
    return m_destination + FileSystemUtil::uniqueFileName(m_destination, baseOf(name), suffixOf(name));
}

void DownloadManager::append(const QMimeData *data)
{
    if (!data)
        return;
    if (data->hasUrls()) {
        log(QStringLiteral("DownloadManager hasUrls"));
        bool queued = false;
        for (const QUrl &url : data->urls()) {
            if (extractImageUrl(url)) {
                append(url);
                queued = true;
            }
        }
        if (queued) {
            log(QStringLiteral("DownloadManager b_has_valid_urls"));
            return;
        }
    }
    if (data->hasImage()) {
        log(QStringLiteral("DownloadManager hasImage"));
        const QImage image = qvariant_cast<QImage>(data->imageData());
        QString name = data->hasUrls() ? fileNameFromUrl(data->urls().value(0)) : defaultName;
        if (storeImage(image, name.isEmpty() ? defaultName : name))
            onPixmapAdded();
        return;
    }
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            qCDebug(tarviskDiagnostics) << "DownloadManager::append url " << url;
            append(url);
        }
    }
}

bool DownloadManager::storeImage(const QImage &source, const QString &name)
{
    QByteArray format = suffixOf(name).toUpper().toLatin1();
    if (format == "GIF")
        format = "PNG";
    else if (format == "JPG")
        format = "JPEG";
    if (format != "JPEG" && format != "PNG")
        format = "JPEG";
    if (source.isNull()) {
        log(QStringLiteral("The dropped image can't be read"));
        return false;
    }
    const QImage image = tooLarge(source.size(), m_maximumImageSize) ? fitted(source, m_maximumImageSize) : source;

    if (m_destination.isEmpty()) {
        QByteArray bytes;
        QBuffer encoder(&bytes);
        if (!encoder.open(QIODevice::WriteOnly) || !image.save(&encoder, format.constData())) {
            log(QStringLiteral("The dropped image can't be encoded"));
            return false;
        }
        m_buffer.close();
        m_buffer.setData(bytes);
        return true;
    }
    const QString path = saveFileName(baseOf(name) + QLatin1Char('.') + QString::fromLatin1(format.toLower()));
    QSaveFile file(path);
    if (!FileSystemUtil::makePath(path) || !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !image.save(&file, format.constData()) || !file.commit()) {
        log(QStringLiteral("Can't write the dropped image to '%1': %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void DownloadManager::onPixmapAdded()
{
    emit fileDownloaded();
    finishAndClose();
}

void DownloadManager::onDelayedFinish()
{
    finishAndClose();
}

void DownloadManager::append(const QUrl &url)
{
    QUrl link = url;
    QString unwrapped;
    if (m_imageMode && extractImageUrl(url, &unwrapped))
        link = QUrl::fromUserInput(QUrl::fromPercentEncoding(unwrapped.toLatin1()));
    ++m_total;
    if (!isFetchable(link)) {
        log(QStringLiteral("Refused: only http and https links are downloaded (%1)")
                .arg(link.toDisplayString(QUrl::RemoveUserInfo)));
        if (m_queue.isEmpty() && !m_current)
            scheduleStart();
        return;
    }
    // All links of one drop are queued before the first download starts.
    if (m_queue.isEmpty() && !m_current)
        scheduleStart();
    m_queue.enqueue(link);
}

void DownloadManager::scheduleStart()
{
    if (m_startScheduled)
        return;
    m_startScheduled = true;
    QTimer::singleShot(0, this, &DownloadManager::startNextDownload);
}

void DownloadManager::startNextDownload()
{
    m_startScheduled = false;
    if (m_finished || m_current)
        return;
    m_progressBar->setRange(0, 0);
    m_progressBar->setValue(0);
    if (m_queue.isEmpty()) {
        std::printf("%d/%d files downloaded successfully\n", m_downloaded, m_total);
        std::fflush(stdout);
        finishAndClose();
        return;
    }

    m_currentUrl = m_queue.dequeue();
    m_currentTarget = saveFileName(fileNameFromUrl(m_currentUrl));
    m_currentFailure.clear();
    m_received = 0;
    QIODevice *output = nullptr;
    if (m_destination.isEmpty()) {
        m_incoming.close();
        m_incoming.setData(QByteArray());
        output = &m_incoming;
    } else {
        FileSystemUtil::makePath(m_currentTarget);
        m_file = std::make_unique<QSaveFile>(m_currentTarget);
        output = m_file.get();
    }
    if (!output->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        std::fprintf(stderr, "Problem opening save file '%s' for download '%s': %s\n", qPrintable(m_currentTarget),
                     m_currentUrl.toEncoded().constData(), qPrintable(output->errorString()));
        m_file.reset();
        startNextDownload();
        return;
    }

    QNetworkRequest request(m_currentUrl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    QNetworkReply *reply = networkAccessManager()->get(request);
    m_current = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &DownloadManager::downloadProgress);
    connect(reply, &QNetworkReply::finished, this, &DownloadManager::downloadFinished);
    connect(reply, &QNetworkReply::readyRead, this, &DownloadManager::downloadReadyRead);
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl &target) {
        if (isFetchable(target))
            emit reply->redirectAllowed();
        else
            failCurrent(QStringLiteral("redirected to a link that is not http or https (%1)")
                            .arg(target.toDisplayString(QUrl::RemoveUserInfo)));
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > maximumDownloadSize)
            failCurrent(QStringLiteral("larger than %1 bytes").arg(maximumDownloadSize));
    });
}

void DownloadManager::failCurrent(const QString &reason)
{
    if (!m_currentFailure.isEmpty() || !m_current)
        return;
    m_currentFailure = reason;
    m_current->abort();
}

void DownloadManager::downloadReadyRead()
{
    if (!m_current || !m_currentFailure.isEmpty())
        return;
    const int status = m_current->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray data = m_current->readAll();
    // The body of a redirect or an error page is not what was asked for.
    if (status && (status < 200 || status > 299))
        return;
    m_received += data.size();
    if (m_received > maximumDownloadSize) {
        failCurrent(QStringLiteral("larger than %1 bytes").arg(maximumDownloadSize));
        return;
    }
    QIODevice *output = m_destination.isEmpty() ? static_cast<QIODevice *>(&m_incoming) : m_file.get();
    if (output && output->write(data) != data.size())
        failCurrent(QStringLiteral("can't write '%1': %2").arg(m_currentTarget, output->errorString()));
}

void DownloadManager::downloadProgress(qint64 received, qint64 total)
{
    if (total > maximumDownloadSize) {
        failCurrent(QStringLiteral("larger than %1 bytes").arg(maximumDownloadSize));
        return;
    }
    if (total <= 0) {
        m_progressBar->setRange(0, 0);
        return;
    }
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(int(qBound<qint64>(0, received * 100 / total, 100)));
}

void DownloadManager::downloadFinished()
{
    QNetworkReply *reply = m_current;
    if (!reply)
        return;
    qCDebug(tarviskDiagnostics) << "downloadFinished";
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString failure = m_currentFailure;
    if (failure.isEmpty() && reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    if (failure.isEmpty() && (status < 200 || status > 299))
        failure = QStringLiteral("HTTP status %1").arg(status);

    if (failure.isEmpty()) {
        if (m_destination.isEmpty()) {
            m_incoming.close();
            m_buffer.close();
            m_buffer.setData(m_incoming.data());
        } else if (!m_file->commit()) {
            failure = QStringLiteral("can't write '%1': %2").arg(m_currentTarget, m_file->errorString());
        }
    }
    if (m_file && !failure.isEmpty())
        m_file->cancelWriting();
    m_file.reset();
    m_incoming.close();
    m_incoming.setData(QByteArray());

    if (failure.isEmpty()) {
        if (m_imageMode && m_maximumImageSize != -1)
            rescaleDownloadedImage();
        qCDebug(tarviskDiagnostics) << "download Succeeded";
        ++m_downloaded;
    } else {
        qCDebug(tarviskDiagnostics) << "Failed: " << failure;
        log(QStringLiteral("Failed: %1 (%2)").arg(failure, m_currentUrl.toDisplayString(QUrl::RemoveUserInfo)));
    }

    m_current = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    if (failure.isEmpty())
        emit fileDownloaded();
    startNextDownload();
}

// Only the header is read to learn the size; the picture is decoded only when too large.
// A rewrite that fails leaves the download as it came.
bool DownloadManager::rescaleDownloadedImage()
{
    if (m_destination.isEmpty()) {
        QBuffer source(&m_buffer.buffer());
        QImageReader reader(&source);
        if (!tooLarge(reader.size(), m_maximumImageSize))
            return true;
        const QImage image = SystemUtil::readImage(reader, QSize(m_maximumImageSize, m_maximumImageSize));
        if (image.isNull())
            return false;
        QByteArray bytes;
        QBuffer encoder(&bytes);
        if (!encoder.open(QIODevice::WriteOnly) || !fitted(image, m_maximumImageSize).save(&encoder, "JPEG"))
            return false;
        m_buffer.setData(bytes);
        return true;
    }
    QImageReader reader(m_currentTarget);
    if (!tooLarge(reader.size(), m_maximumImageSize))
        return true;
    const QImage image = SystemUtil::readImage(reader, QSize(m_maximumImageSize, m_maximumImageSize));
    if (image.isNull())
        return false;
    QSaveFile file(m_currentTarget);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !fitted(image, m_maximumImageSize).save(&file, "JPEG") || !file.commit()) {
        log(QStringLiteral("Can't rescale '%1': %2").arg(m_currentTarget, file.errorString()));
        return false;
    }
    return true;
}

void DownloadManager::finishAndClose()
{
    if (m_finished)
        return;
    m_finished = true;
    emit finished();
    close();
}

// Closed or destroyed before the end: what was being downloaded is dropped unwritten.
void DownloadManager::closeAndCheckOutput()
{
    m_queue.clear();
    if (m_current) {
        QNetworkReply *reply = m_current;
        m_current = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        qCDebug(tarviskDiagnostics) << "Download of" << m_currentUrl << "abandoned";
    }
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}
