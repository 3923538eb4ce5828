#ifndef DOWNLOADMANAGER_H
#define DOWNLOADMANAGER_H

#include <QBuffer>
#include <QDialog>
#include <QPointer>
#include <QQueue>
#include <QUrl>

#include <memory>

class QMimeData;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QSaveFile;

// A small non-modal dialog that turns what was dropped on a record field into data: web
// links are downloaded one after the other into new files of a destination folder (file
// mode) or into an in-memory buffer (memory mode); an image carried by the drop is stored at
// once. It reports each stored item with fileDownloaded() and closes (and deletes) itself
// when the work is done.
//
// Only http and https are fetched, redirects too; a download that fails (network error,
// status outside 2xx, larger than maximumDownloadSize) leaves neither file nor buffer behind
// and is not reported as downloaded. Files are written under a fresh name and appear only
// once complete.
class DownloadManager : public QDialog
{
    Q_OBJECT

public:
    explicit DownloadManager(QWidget *parent = nullptr);
    ~DownloadManager() override;

    // The transport of every request; not owned. Without one the dialog's own is used.
    void setNetworkAccessManager(QNetworkAccessManager *manager);
    QNetworkAccessManager *networkAccessManager() const;

    // Image mode: image-search result links are replaced by the image they show, and
    // images wider or higher than the maximum (-1: no limit) are scaled down as JPEG.
    void setMaximumImageSize(int pixels);
    // Empty means memory mode; otherwise "/" is appended when missing.
    void setDestinationFolder(const QString &folder);
    QString destinationFolder() const { return m_destination; }

    void append(const QMimeData *data);
    void append(const QUrl &url);

    // The last file stored in memory mode.
    const QBuffer &buffer() const { return m_buffer; }
    int downloadedCount() const { return m_downloaded; }
    int totalCount() const { return m_total; }

    static constexpr qint64 maximumDownloadSize = 256 * 1024 * 1024;
    static constexpr int maximumRedirects = 8;

    // The "imgurl" value of an image-search result link, still percent-encoded.
    static bool extractImageUrl(const QUrl &url, QString *imageUrl = nullptr);
    // The link's last path element when it is a safe file name, else "download.jpg".
    static QString fileNameFromUrl(const QUrl &url);
    static bool isFetchable(const QUrl &url);

signals:
    void finished();
    void fileDownloaded();

public slots:
    void onPixmapAdded();
    void onDelayedFinish();
    void startNextDownload();
    void downloadProgress(qint64 received, qint64 total);
    void downloadFinished();
    void downloadReadyRead();

private:
    QString saveFileName(const QString &name) const;
    void scheduleStart();
    void finishAndClose();
    void closeAndCheckOutput();
    void failCurrent(const QString &reason);
    bool storeImage(const QImage &image, const QString &name);
    bool rescaleDownloadedImage();
    void log(const QString &text) const;

    QNetworkAccessManager *m_ownNetwork = nullptr;
    QPointer<QNetworkAccessManager> m_network;
    QQueue<QUrl> m_queue;
    QPointer<QNetworkReply> m_current;
    QUrl m_currentUrl;
    QString m_currentTarget;
    QString m_currentFailure;
    qint64 m_received = 0;
    std::unique_ptr<QSaveFile> m_file;
    QBuffer m_incoming;
    QBuffer m_buffer;
    int m_downloaded = 0;
    int m_total = 0;
    QString m_destination;
    bool m_imageMode = false;
    int m_maximumImageSize = -1;
    bool m_finished = false;
    bool m_startScheduled = false;
    QProgressBar *m_progressBar = nullptr;
};

#endif // DOWNLOADMANAGER_H
