/*
 * Sends requests through a search driver to an HTTP server run by the test itself and counts what
 * arrives there, because the count tells a reply served from disk from one fetched again. QtTest
 * calls init() and cleanup() around every test function and data row, so a row starts with a new
 * driver and an empty cache folder. The server, its counters and the access manager are shared by
 * all tests, so a test reads the count first and compares against that. The last tests build
 * CachedNetworkReply directly and need no server.
 */
#include "cachednetworkreply.h"
#include "loopbackhttpserver.h"
#include "testsearchdriver.h"
#include "testsupport.h"
#include "xmlencodingclasses.h"

#include <QDir>
#include <QDirIterator>
#include <QSignalSpy>
#include <QtTest>

// The reply cache of the drivers: good replies are served again from a file named by the
// request (one server hit), POST bodies name their own files, error pages are never kept, and a
// cache that cannot be written leaves the network's reply as it came. CachedNetworkReply reads
// like a finished reply.
class TestReplyCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void getTwice();
    void postBodies();
    void errorPageNotCached_data();
    void errorPageNotCached();
    void folderIsAFile();
    void driverNameAsFolder_data();
    void driverNameAsFolder();
    void emptyUrl();
    void readInPieces();
    void seekAndAbort();
    void contentType_data();
    void contentType();

private:
    QStringList cacheFiles() const;
    std::unique_ptr<TestSearchDriver> m_driver;
    std::unique_ptr<TestSupport::TempHome> m_home;
    LoopbackHttpServer m_server;
    QNetworkAccessManager m_manager;
};

void TestReplyCache::initTestCase()
{
    // A failure here stops the whole run, since QtTest skips the test functions when
    // initTestCase() fails.
    QVERIFY(m_server.listen());
    m_server.route(QStringLiteral("/item"), LoopbackHttpServer::content("<item><title>One</title></item>", "text/xml"));
    m_server.route(QStringLiteral("/post"), LoopbackHttpServer::content("<html><body>ok", "text/html"));
}

void TestReplyCache::init()
{
    // The temporary home is set up before the driver exists. QStandardPaths' cache location then
    // lies inside it, which driverNameAsFolder() relies on when it searches the home for written
    // files.
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    m_driver = std::make_unique<TestSearchDriver>();
    m_driver->setNetworkAccessManager(&m_manager);
}

void TestReplyCache::cleanup()
{
    // The driver goes first, while the home holding its cache folder still exists.
    m_driver.reset();
    m_home.reset();
}

QStringList TestReplyCache::cacheFiles() const
{
    // Needs a driver whose cacheFolder() is not empty: QDir takes an empty path as the working
    // directory and would list the files there.
    return QDir(m_driver->cacheFolder()).entryList(QDir::Files);
}

void TestReplyCache::getTwice()
{
    const QNetworkRequest request(m_server.url(QStringLiteral("/item?id=1")));
    // The server counts by path without the query, so "/item?id=1" adds to "/item", as do the
    // requests of other tests.
    const int hits = m_server.requestCount(QStringLiteral("/item"));
    QNetworkReply *first = m_driver->get(request, true);
    QVERIFY(first);
    QCOMPARE(first->readAll(), QByteArray("<item><title>One</title></item>"));
    first->deleteLater();
    QCOMPARE(cacheFiles().size(), 1);
    QVERIFY(m_driver->cacheFolder().startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    QVERIFY(m_driver->cacheFolder().endsWith(QLatin1String("/Test")));

    // The same request again: the body now comes from the file, and the type, status, reason and
    // cache attribute checked below have to be supplied by CachedNetworkReply itself.
    QNetworkReply *second = m_driver->get(request, true);
    QVERIFY(qobject_cast<CachedNetworkReply *>(second));
    QCOMPARE(second->header(QNetworkRequest::ContentTypeHeader).toByteArray(), QByteArray("text/xml"));
    QCOMPARE(second->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(second->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray(), QByteArray("OK"));
    QVERIFY(second->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool());
    QCOMPARE(second->readAll(), QByteArray("<item><title>One</title></item>"));
    QCOMPARE(m_server.requestCount(QStringLiteral("/item")), hits + 1);
    // Its completion still comes to whoever connects right away.
    QSignalSpy finished(second, &QNetworkReply::finished);
    // wait() runs the event loop. The spy was connected after get() had returned, so a signal
    // emitted during get() would be missed and the wait would time out.
    QVERIFY(finished.wait());
    delete second;

    // Without the cache asked for, the network again.
    QNetworkReply *uncached = m_driver->get(request, false);
    // The file from the first request is still there, so this shows that passing false bypasses an
    // existing entry.
    QVERIFY(!qobject_cast<CachedNetworkReply *>(uncached));
    QCOMPARE(m_server.requestCount(QStringLiteral("/item")), hits + 2);
    delete uncached;
}

void TestReplyCache::postBodies()
{
    const QNetworkRequest request(m_server.url(QStringLiteral("/post")));
    const int hits = m_server.requestCount(QStringLiteral("/post"));
    // Three posts to one URL: "a=1" and "a=2" reach the server, and the second "a=1" is served
    // from the first one's file. That makes two hits and two files.
    for (const QByteArray &body : {QByteArray("a=1"), QByteArray("a=2"), QByteArray("a=1")}) {
        QNetworkReply *reply = m_driver->post(request, body, true);
        QVERIFY(reply);
        QCOMPARE(reply->readAll(), QByteArray("<html><body>ok"));
        delete reply;
    }
    QCOMPARE(m_server.requestCount(QStringLiteral("/post")), hits + 2);
    QCOMPARE(cacheFiles().size(), 2);
    // The device stands at position 1, so the body to post is "a=2", which the loop above has
    // already cached. Reading from the start would give "xa=2" and miss the cache. The position
    // has to be back at 1 afterwards, so working out the file name leaves the device as the caller
    // had it.
    QBuffer device;
    device.setData("xa=2");
    QVERIFY(device.open(QIODevice::ReadOnly));
    QVERIFY(device.seek(1));
    QNetworkReply *fromDevice = m_driver->post(request, &device, true);
    QVERIFY(qobject_cast<CachedNetworkReply *>(fromDevice));
    QCOMPARE(device.pos(), qint64(1));
    delete fromDevice;
}

void TestReplyCache::errorPageNotCached_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("500") << 500;
    QTest::newRow("404") << 404;
}

// An error page kept would be served for good as the item's data.
void TestReplyCache::errorPageNotCached()
{
    QFETCH(int, status);
    LoopbackHttpServer::Reply page = LoopbackHttpServer::content("<html><body>down</body></html>", "text/html");
    page.status = status;
    page.reason = "Failed";
    m_server.route(QStringLiteral("/broken"), page);
    const QNetworkRequest request(m_server.url(QStringLiteral("/broken")));
    // Read after the route is set for this row, so requests made by an earlier row do not count.
    const int hits = m_server.requestCount(QStringLiteral("/broken"));
    // Starts at 1 so that the expected count is hits + i. If the first page were kept, the second
    // round would still show hits + 1 and fail.
    for (int i = 1; i <= 2; ++i) {
        QNetworkReply *reply = m_driver->get(request, true);
        QVERIFY(reply);
        QVERIFY(!qobject_cast<CachedNetworkReply *>(reply));
        QVERIFY(reply->error() != QNetworkReply::NoError);
        QCOMPARE(m_server.requestCount(QStringLiteral("/broken")), hits + i);
        delete reply;
    }
    QVERIFY(cacheFiles().isEmpty());
}

// Puts an ordinary file where the driver's folder belongs, so the folder cannot be created. Only
// the parent is made beforehand; the fresh home guarantees that the name is still free.
void TestReplyCache::folderIsAFile()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QVERIFY(QDir().mkpath(cache));
    QFile file(cache + QStringLiteral("/Test"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty string is how the driver reports that it has no usable cache folder.
    QVERIFY(m_driver->cacheFolder().isEmpty());
    const int hits = m_server.requestCount(QStringLiteral("/item"));
    QNetworkReply *reply = m_driver->get(QNetworkRequest(m_server.url(QStringLiteral("/item"))), true);
    QVERIFY(reply);
    QCOMPARE(reply->readAll(), QByteArray("<item><title>One</title></item>"));
    delete reply;
    QCOMPARE(m_server.requestCount(QStringLiteral("/item")), hits + 1);
}

void TestReplyCache::driverNameAsFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cached");
    QTest::newRow("plain name") << "Discogs" << true;
    QTest::newRow("parent folder") << ".." << false;
    QTest::newRow("up and out") << "../escaped" << false;
    QTest::newRow("current folder") << "." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("empty") << "" << false;
}

// A generic backend's name becomes a folder: one that could leave the cache folder caches nothing.
void TestReplyCache::driverNameAsFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, cached);
    // Built directly and not through the factory, so any name can be tried without registering it.
    TestGenericDriver driver(990, name, nullptr);
    driver.setNetworkAccessManager(&m_manager);
    // The request is the same in every row. Each row has its own home, so no earlier row can have
    // left a file for it.
    const QNetworkRequest request(m_server.url(QStringLiteral("/item?id=named")));
    const int hits = m_server.requestCount(QStringLiteral("/item"));
    for (int i = 0; i < 2; ++i) {
        QNetworkReply *reply = driver.get(request, true);
        QVERIFY(reply);
        QCOMPARE(reply->readAll(), QByteArray("<item><title>One</title></item>"));
        delete reply;
    }
    // A cached name costs one request for the two rounds. A refused name costs two, and both
    // replies still have to carry the full body.
    QCOMPARE(m_server.requestCount(QStringLiteral("/item")), hits + (cached ? 1 : 2));
    QStringList written;
    // Searches the whole home and not just the cache folder, because "../escaped" would land
    // beside it. QDir::Hidden is needed to enter folders such as .cache, which would otherwise be
    // skipped.
    QDirIterator files(m_home->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        written << files.next();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/') + name;
    if (cached) {
        QCOMPARE(written.size(), 1);
        QCOMPARE(QFileInfo(written.first()).absolutePath(), folder);
    } else {
        QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char(' '))));
    }
}

void TestReplyCache::emptyUrl()
{
    const int hits = m_server.requestCount();
    // Without a URL there is no reply object at all, not one that reports an error, so callers
    // have to test the pointer.
    QVERIFY(!m_driver->get(QNetworkRequest(QUrl()), true));
    QVERIFY(!m_driver->post(QNetworkRequest(QUrl()), QByteArray("x"), true));
    QCOMPARE(m_server.requestCount(), hits);
}

void TestReplyCache::readInPieces()
{
    // The body is handed to the constructor and can be read at once, without an event loop. The
    // URL is never contacted.
    CachedNetworkReply reply(QNetworkRequest(QUrl("http://example.invalid/x")), QNetworkAccessManager::GetOperation,
                             QByteArray(25, 'z'));
    QCOMPARE(reply.bytesAvailable(), qint64(25));
    QList<qint64> counts;
    char buffer[10];
    for (int i = 0; i < 4; ++i)
        counts << reply.read(buffer, 10);
    // 25 bytes in steps of 10 give 10, 10 and 5. The fourth read returns -1 and not 0, which marks
    // the end of the data.
    QCOMPARE(counts, (QList<qint64>{10, 10, 5, -1}));
}

void TestReplyCache::seekAndAbort()
{
    CachedNetworkReply reply(QNetworkRequest(QUrl("http://example.invalid/x")), QNetworkAccessManager::GetOperation,
                             QByteArray("0123456789"));
    // Position 10 equals the size and is refused. The last one accepted is 9, which leaves 10 - 9
    // = 1 byte.
    QVERIFY(!reply.seek(10));
    QVERIFY(reply.seek(9));
    QCOMPARE(reply.bytesAvailable(), qint64(1));
    QSignalSpy finished(&reply, &QNetworkReply::finished);
    QSignalSpy errors(&reply, &QNetworkReply::errorOccurred);
    reply.abort();
    QCOMPARE(reply.error(), QNetworkReply::OperationCanceledError);
    QCOMPARE(reply.errorString(), QStringLiteral("Canceled"));
    // The event loop has not run since abort(), so both counts concern signals emitted inside the
    // call itself. The error is set without being announced.
    QCOMPARE(errors.count(), 0);
    QCOMPARE(finished.count(), 0);
}

void TestReplyCache::contentType_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("XML") << QByteArray("<?xml version=\"1.0\"?><a><b/></a>") << QByteArray("text/xml");
    QTest::newRow("HTML, not well-formed") << QByteArray("<html><body><p>open") << QByteArray("text/html");
    // Well-formed, 700,000 bytes long (100,000 times 3 plus 4) and nested 100,000 levels deep.
    // Being well-formed is therefore not enough to be typed as XML.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    QTest::newRow("too deep for the DOM") << deep << QByteArray("text/html");
    QTest::newRow("entity opening elements, used 3,000 times")
        << TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml")) << QByteArray("text/html");
    // XML only where both of Qt's parsers read the bytes as written; never one declaring an entity.
    for (const XmlEncodingClasses::Class &kind : XmlEncodingClasses::classes()) {
        // The attribute value has accented letters, so bytes decoded with the wrong encoding do
        // not pass as plain ASCII. kind.read decides which type the row expects.
        QTest::addRow("%s", kind.name) << kind.bytes(QStringLiteral("<a t=\"\u00c9t\u00e9\"><b/></a>"))
                                       << QByteArray(kind.read ? "text/xml" : "text/html");
        QTest::addRow("%s, declaring an entity", kind.name)
            << kind.bytes(QStringLiteral("<!DOCTYPE a [<!ENTITY t \"expanded\">]><a>&t;</a>"))
            << QByteArray("text/html");
    }
}

void TestReplyCache::contentType()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, type);
    CachedNetworkReply reply(QNetworkRequest(QUrl("http://example.invalid/x")), QNetworkAccessManager::GetOperation,
                             content);
    QCOMPARE(reply.header(QNetworkRequest::ContentTypeHeader).toByteArray(), type);
    // Counts bytes, not characters, which differ in encodings that use several bytes for a letter.
    QCOMPARE(reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(), qint64(content.size()));
}

QTEST_MAIN(TestReplyCache)
#include "tst_replycache.moc"
