#include "downloadmanager.h"
#include "loopbackhttpserver.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace
{

using Reply = LoopbackHttpServer::Reply;

QByteArray picture(const QSize &size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size / 2), Qt::darkBlue);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Whatever the process writes to its standard output while it lives.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        m_file.open();
        std::fflush(stdout);
        m_saved = dup(fileno(stdout));
        dup2(m_file.handle(), fileno(stdout));
    }
    ~StdoutCapture() { restore(); }
    // The lines of the program, without the test framework's own.
    QByteArray text()
    {
        restore();
        m_file.seek(0);
        QByteArray result;
        for (const QByteArray &line : m_file.readAll().split('\n'))
            if (!line.isEmpty() && !line.startsWith("QDEBUG") && !line.startsWith("QWARN"))
                result += line + '\n';
        return result;
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stdout);
        dup2(m_saved, fileno(stdout));
        close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)

class TestDownloadManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fileNames_data();
    void fileNames();
    void downloads_data();
    void downloads();
    void failuresLeaveNothing_data();
    void failuresLeaveNothing();
    void refusedLinksAreNeverRequested_data();
    void refusedLinksAreNeverRequested();
    void closingMidwayLeavesNoFile();
    void droppedImageEndsARunningDownload();
    void memoryModeKeepsOnlyCompleteDownloads();
    void countsSuccessesOfTheDrop();
    void oneDownloadAtATime();
    void progressInPercent();
    void droppedImages_data();
    void droppedImages();
    void injectedTransport();

private:
    // Runs the manager until it has closed itself; false on a timeout.
    bool runToEnd(DownloadManager *manager);

    LoopbackHttpServer *m_server = nullptr;
    QTemporaryDir *m_folder = nullptr;
};

void TestDownloadManager::init()
{
    m_server = new LoopbackHttpServer;
    QVERIFY(m_server->listen());
    m_folder = new QTemporaryDir;
    QVERIFY(m_folder->isValid());
    m_server->route("/wide.png", LoopbackHttpServer::content(picture(QSize(1200, 300), "PNG"), "image/png"));
    m_server->route("/square.png", LoopbackHttpServer::content(picture(QSize(500, 500), "PNG"), "image/png"));
    m_server->route("/a/cover.jpg", LoopbackHttpServer::content(picture(QSize(40, 60), "JPEG"), "image/jpeg"));
    m_server->route("/b/cover.jpg", LoopbackHttpServer::content(picture(QSize(60, 40), "JPEG"), "image/jpeg"));
    m_server->route("/folder/", LoopbackHttpServer::content(picture(QSize(30, 30), "JPEG"), "image/jpeg"));
    m_server->route("/moved.png", LoopbackHttpServer::redirect(m_server->url("/square.png").toString()));
    m_server->route("/text.txt", LoopbackHttpServer::content("just some words", "text/plain"));
}

void TestDownloadManager::cleanup()
{
    delete m_server;
    delete m_folder;
}

bool TestDownloadManager::runToEnd(DownloadManager *manager)
{
    QPointer<DownloadManager> watched = manager;
    return QTest::qWaitFor([&] { return watched.isNull(); }, 10000);
}

void TestDownloadManager::fileNames_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");

    QTest::newRow("last element") << "http://example.org/images/cover.jpg"
                                  << "cover.jpg";
    QTest::newRow("escapes kept") << "http://example.org/my%20cover.jpg"
                                  << "my%20cover.jpg";
    QTest::newRow("path ending with a slash") << "http://example.org/images/"
                                              << "download.jpg";
    QTest::newRow("no path") << "http://example.org"
                             << "download.jpg";
    QTest::newRow("parent folder") << "http://example.org/a/.."
                                   << "download.jpg";
    QTest::newRow("escaped parent folder") << "http://example.org/a/%2E%2E"
                                           << "download.jpg";
    QTest::newRow("hidden file") << "http://example.org/.bashrc"
                                 << "download.jpg";
    QTest::newRow("escaped slashes stay one name") << "http://example.org/..%2F..%2Fevil.jpg"
                                                   << "download.jpg";
    QTest::newRow("backslash") << "http://example.org/a%5Cb.jpg"
                               << "a%5Cb.jpg";
}

void TestDownloadManager::fileNames()
{
    QFETCH(QString, url);
    QTEST(DownloadManager::fileNameFromUrl(QUrl(url)), "name");
}

void TestDownloadManager::downloads_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("maximum"); // 0: image mode off
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<QSize>>("sizes");

    QTest::newRow("a wide picture is scaled down")
        << QStringList{"/wide.png"} << 600 << QStringList{"wide.png"} << QList<QSize>{{600, 150}};
    QTest::newRow("a picture within the maximum keeps its bytes")
        << QStringList{"/square.png"} << 600 << QStringList{"square.png"} << QList<QSize>{{500, 500}};
    QTest::newRow("no limit") << QStringList{"/wide.png"} << -1 << QStringList{"wide.png"} << QList<QSize>{{1200, 300}};
    QTest::newRow("two files of one name")
        << QStringList{"/a/cover.jpg", "/b/cover.jpg"} << 0 << QStringList{"cover.jpg", "cover0.jpg"}
        << QList<QSize>{{40, 60}, {60, 40}};
    QTest::newRow("a path ending with a slash")
        << QStringList{"/folder/"} << 0 << QStringList{"download.jpg"} << QList<QSize>{{30, 30}};
    QTest::newRow("a redirect is followed")
        << QStringList{"/moved.png"} << 0 << QStringList{"moved.png"} << QList<QSize>{{500, 500}};
    QTest::newRow("an image search result gives its image")
        << QStringList{"/google/imgres?imgurl=%1&imgrefurl=x"} << 600 << QStringList{"wide.png"}
        << QList<QSize>{{600, 150}};
}

void TestDownloadManager::downloads()
{
    QFETCH(QStringList, paths);
    QFETCH(int, maximum);
    QFETCH(QStringList, files);
    QFETCH(QList<QSize>, sizes);

    auto *manager = new DownloadManager;
    if (maximum)
        manager->setMaximumImageSize(maximum);
    manager->setDestinationFolder(m_folder->path());
    QCOMPARE(manager->destinationFolder(), m_folder->path() + "/");
    QSignalSpy stored(manager, &DownloadManager::fileDownloaded);
    QMimeData drop;
    QList<QUrl> urls;
    for (const QString &path : paths) {
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(m_server->url("/wide.png").toString()));
        urls << (path.contains("%1") ? m_server->url(path.arg(encoded)) : m_server->url(path));
    }
    drop.setUrls(urls);
    manager->show();
    manager->append(&drop);
    QVERIFY(runToEnd(manager));

    QCOMPARE(stored.count(), files.size());
    QStringList sorted = files;
    sorted.sort();
    QCOMPARE(filesIn(m_folder->path()), sorted);
    for (int i = 0; i < files.size(); ++i) {
        QImageReader reader(m_folder->filePath(files.at(i)));
        QCOMPARE(reader.size(), sizes.at(i));
    }
    if (QTest::currentDataTag() == QLatin1String("a wide picture is scaled down")) {
        QCOMPARE(QImageReader(m_folder->filePath("wide.png")).format(), QByteArray("jpeg"));
    }
    if (QTest::currentDataTag() == QLatin1String("a picture within the maximum keeps its bytes") ||
        QTest::currentDataTag() == QLatin1String("a redirect is followed")) {
        QFile file(m_folder->filePath(files.at(0)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), picture(QSize(500, 500), "PNG"));
    }
    if (QTest::currentDataTag() == QLatin1String("an image search result gives its image"))
        QCOMPARE(m_server->requestCount("/google/imgres"), 0);
}

void TestDownloadManager::failuresLeaveNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Reply>("reply");

    Reply dropped = LoopbackHttpServer::content(picture(QSize(400, 400), "PNG"), "image/png");
    dropped.delivery = Reply::Delivery::DropMidway;
    Reply huge = LoopbackHttpServer::content(QByteArray(1000, 'x'), "image/png");
    huge.announcedLength = DownloadManager::maximumDownloadSize + 1;
    huge.delivery = Reply::Delivery::NeverFinishes;
    Reply error = LoopbackHttpServer::content("<html>Server error</html>", "text/html");
    error.status = 500;
    error.reason = "Internal Server Error";

    QTest::newRow("not found") << "/missing.png" << Reply{404, "Not Found", {}, "<html>nothing</html>"};
    QTest::newRow("server error") << "/broken.png" << error;
    QTest::newRow("connection dropped") << "/dropped.png" << dropped;
    QTest::newRow("larger than the cap") << "/huge.png" << huge;
    QTest::newRow("redirect to a file") << "/sneaky.png" << LoopbackHttpServer::redirect("file:///etc/passwd");
}

void TestDownloadManager::failuresLeaveNothing()
{
    QFETCH(QString, path);
    QFETCH(Reply, reply);
    m_server->route(path, reply);

    auto *manager = new DownloadManager;
    manager->setDestinationFolder(m_folder->path());
    QSignalSpy stored(manager, &DownloadManager::fileDownloaded);
    QSignalSpy finished(manager, QOverload<>::of(&DownloadManager::finished));
    manager->append(m_server->url(path));
    QVERIFY(runToEnd(manager));
    QCOMPARE(stored.count(), 0);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(filesIn(m_folder->path()), QStringList());
    QCOMPARE(m_server->requestCount(path), 1);
}

void TestDownloadManager::refusedLinksAreNeverRequested_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("imageMode");
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("resource") << "qrc:/calendar_widget/background.png" << false;
    QTest::newRow("unwrapped file") << "http://127.0.0.1:%1/google?imgurl=file%3A%2F%2F%2Fetc%2Fpasswd" << true;
    QTest::newRow("unwrapped data") << "http://127.0.0.1:%1/google?imgurl=data%3Atext%2Fplain%2Cx" << true;
}

void TestDownloadManager::refusedLinksAreNeverRequested()
{
    QFETCH(QString, link);
    QFETCH(bool, imageMode);
    auto *manager = new DownloadManager;
    if (imageMode)
        manager->setMaximumImageSize(600);
    manager->setDestinationFolder(m_folder->path());
    QSignalSpy stored(manager, &DownloadManager::fileDownloaded);
    StdoutCapture output;
    manager->append(QUrl(link.contains("%1") ? link.arg(m_server->port()) : link));
    QVERIFY(runToEnd(manager));
    QCOMPARE(output.text(), QByteArray("0/1 files downloaded successfully\n"));
    QCOMPARE(stored.count(), 0);
    QCOMPARE(m_server->requestCount(), 0);
    QCOMPARE(filesIn(m_folder->path()), QStringList());
}

void TestDownloadManager::closingMidwayLeavesNoFile()
{
    Reply slow = LoopbackHttpServer::content(picture(QSize(300, 300), "PNG"), "image/png");
    slow.delivery = Reply::Delivery::NeverFinishes;
    m_server->route("/slow.png", slow);
    QPointer<DownloadManager> manager = new DownloadManager;
    manager->setMaximumImageSize(600);
    manager->setDestinationFolder(m_folder->path());
    QSignalSpy stored(manager.data(), &DownloadManager::fileDownloaded);
    QSignalSpy finished(manager.data(), QOverload<>::of(&DownloadManager::finished));
    manager->show();
    manager->append(m_server->url("/slow.png"));
    manager->append(m_server->url("/square.png"));
    QTRY_COMPARE(m_server->requestCount("/slow.png"), 1);
    // Some bytes have arrived.
    QTest::qWait(100);
    manager->close();
    QTRY_VERIFY(manager.isNull());
    QCOMPARE(stored.count(), 0);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(filesIn(m_folder->path()), QStringList());
    QCOMPARE(m_server->requestCount("/square.png"), 0);
}

void TestDownloadManager::droppedImageEndsARunningDownload()
{
    Reply slow = LoopbackHttpServer::content(picture(QSize(300, 300), "PNG"), "image/png");
    slow.delivery = Reply::Delivery::NeverFinishes;
    m_server->route("/slow.png", slow);
    QNetworkAccessManager transport;
    QPointer<DownloadManager> manager = new DownloadManager;
    manager->setNetworkAccessManager(&transport);
    manager->setDestinationFolder(m_folder->path());
    manager->append(m_server->url("/slow.png"));
    QTRY_COMPARE(m_server->requestCount("/slow.png"), 1);
    QMimeData drop;
    drop.setImageData(QImage::fromData(picture(QSize(40, 40), "PNG")));
    manager->append(&drop);
    QVERIFY(runToEnd(manager));
    QCOMPARE(filesIn(m_folder->path()), QStringList{"download.jpeg"});
    // The abandoned reply is not left running on the shared transport.
    QVERIFY(transport.findChildren<QNetworkReply *>().isEmpty() ||
            !transport.findChildren<QNetworkReply *>().first()->isRunning());
}

void TestDownloadManager::memoryModeKeepsOnlyCompleteDownloads()
{
    auto *manager = new DownloadManager;
    manager->setMaximumImageSize(600);
    QByteArray last;
    QList<QSize> sizes;
    connect(manager, &DownloadManager::fileDownloaded, this, [&] {
        last = manager->buffer().data();
        sizes << QImage::fromData(last).size();
    });
    QMimeData drop;
    drop.setUrls({m_server->url("/wide.png"), m_server->url("/missing.png"), m_server->url("/square.png")});
    manager->append(&drop);
    QVERIFY(runToEnd(manager));
    QCOMPARE(sizes, (QList<QSize>{{600, 150}, {500, 500}}));
    QCOMPARE(last, picture(QSize(500, 500), "PNG"));
}

void TestDownloadManager::countsSuccessesOfTheDrop()
{
    auto *manager = new DownloadManager;
    manager->setDestinationFolder(m_folder->path());
    QSignalSpy finished(manager, QOverload<>::of(&DownloadManager::finished));
    QMimeData drop;
    drop.setUrls({m_server->url("/square.png"), m_server->url("/missing.png"), m_server->url("/a/cover.jpg")});
    StdoutCapture output;
    manager->append(&drop);
    QVERIFY(runToEnd(manager));
    QCOMPARE(output.text(), QByteArray("2/3 files downloaded successfully\n"));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(filesIn(m_folder->path()), QStringList({"cover.jpg", "square.png"}));
}

// A second drop while a download runs waits for it: never two requests at once.
void TestDownloadManager::oneDownloadAtATime()
{
    Reply slow = LoopbackHttpServer::content(picture(QSize(300, 300), "PNG"), "image/png");
    slow.delivery = Reply::Delivery::NeverFinishes;
    m_server->route("/slow.png", slow);
    QPointer<DownloadManager> manager = new DownloadManager;
    manager->setDestinationFolder(m_folder->path());
    manager->append(m_server->url("/slow.png"));
    QTRY_COMPARE(m_server->requestCount("/slow.png"), 1);
    QMimeData second;
    second.setUrls({m_server->url("/square.png")});
    manager->append(&second);
    QTest::qWait(200);
    QCOMPARE(m_server->requestCount("/square.png"), 0);
    delete manager;
}

void TestDownloadManager::progressInPercent()
{
    auto *manager = new DownloadManager;
    auto *bar = manager->findChild<QProgressBar *>("progressBar");
    QVERIFY(bar);
    QCOMPARE(bar->value(), 24);
    QCOMPARE(manager->size(), QSize(385, 69));
    QCOMPARE(bar->geometry(), QRect(30, 20, 331, 31));
    // Percent of byte counts whose product by 100 passes 32 bits.
    manager->downloadProgress(100LL * 1024 * 1024, 200LL * 1024 * 1024);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 50);
    manager->downloadProgress(10, -1);
    QCOMPARE(bar->maximum(), 0);
    delete manager;
}

void TestDownloadManager::droppedImages_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("memory");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("gif link stored as png")
        << QList<QUrl>{QUrl("http://example.org/img/photo.large.gif")} << false << "photo.png" << QByteArray("png");
    QTest::newRow("no link stored as jpeg") << QList<QUrl>{} << false << "download.jpeg" << QByteArray("jpeg");
    QTest::newRow("unknown suffix stored as jpeg")
        << QList<QUrl>{QUrl("http://example.org/pic.webp")} << false << "pic.jpeg" << QByteArray("jpeg");
    QTest::newRow("hidden name replaced")
        << QList<QUrl>{QUrl("http://example.org/.profile.png")} << false << "download.jpeg" << QByteArray("jpeg");
    QTest::newRow("memory mode") << QList<QUrl>{QUrl("http://example.org/cover.png")} << true << ""
                                 << QByteArray("png");
}

// An image carried by the drop is stored at once; its page link is never fetched.
void TestDownloadManager::droppedImages()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, memory);
    QFETCH(QString, file);
    QFETCH(QByteArray, format);

    auto *manager = new DownloadManager;
    manager->setMaximumImageSize(100);
    if (!memory)
        manager->setDestinationFolder(m_folder->path());
    QSignalSpy stored(manager, &DownloadManager::fileDownloaded);
    QByteArray kept;
    connect(manager, &DownloadManager::fileDownloaded, this, [&] { kept = manager->buffer().data(); });
    QMimeData drop;
    drop.setImageData(QImage::fromData(picture(QSize(400, 200), "PNG")));
    drop.setUrls(urls);
    manager->append(&drop);
    QVERIFY(runToEnd(manager));
    QCOMPARE(stored.count(), 1);
    if (memory) {
        QBuffer buffer(&kept);
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), format);
        QCOMPARE(reader.size(), QSize(100, 50));
        return;
    }
    QCOMPARE(filesIn(m_folder->path()), QStringList{file});
    QImageReader reader(m_folder->filePath(file));
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), QSize(100, 50));
}

void TestDownloadManager::injectedTransport()
{
    QNetworkAccessManager transport;
    QSignalSpy requests(&transport, &QNetworkAccessManager::finished);
    auto *manager = new DownloadManager;
    manager->setNetworkAccessManager(&transport);
    QCOMPARE(manager->networkAccessManager(), &transport);
    manager->setDestinationFolder(m_folder->path());
    manager->append(m_server->url("/square.png"));
    QVERIFY(runToEnd(manager));
    QCOMPARE(requests.count(), 1);
    QCOMPARE(filesIn(m_folder->path()), QStringList{"square.png"});
}

QTEST_MAIN(TestDownloadManager)
#include "tst_downloadmanager.moc"
