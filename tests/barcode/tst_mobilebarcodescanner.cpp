/*
 * Runs MobileBarcodeScanner against a local HTTP server and checks its stored identity, its
 * parsing of answers and its polling. init() gives each data row a new home, empty settings and a
 * new server, then configure() writes the server's address to an ini file and points
 * SearchServiceConfiguration at it. The scanner is not handed an address, so this has to happen
 * before start(). Tests change a route, stop the server or rewrite the ini file to get another
 * outcome, and signal spies show what the scanner told.
 */
#include "loopbackhttpserver.h"
#include "messagelog.h"
#include "mobilebarcodescanner.h"
#include "searchserviceconfiguration.h"
#include "secretstore.h"
#include "testsupport.h"

#include <QNetworkAccessManager>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

// The mobile scanning service on a loopback server: the installation's identifier made once
// and kept, its request key made at random and kept by the secret store, the web
// application's address; polls that carry both, one code a line each told once, and failures
// told without the key or the address it travels in; no poll without a configured service.
class TestMobileBarcodeScanner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void identity();
    void codesOf_data();
    void codesOf();
    void polls();
    void failuresTellNoKey_data();
    void failuresTellNoKey();
    void notConfigured();

private:
    void configure(const QByteArray &address);

    // Lives as long as the test object, unlike the home and the server, which are made anew for
    // each row.
    QTemporaryDir m_dir;
    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<LoopbackHttpServer> m_server;
    QNetworkAccessManager m_manager;
};

void TestMobileBarcodeScanner::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestMobileBarcodeScanner::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    QSettings().clear();
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->listen());
    // Comes last because the port is known only once the server listens.
    configure("http://" + m_server->hostAndPort().toLatin1());
}

void TestMobileBarcodeScanner::cleanup()
{
    m_server.reset();
    m_home.reset();
    SearchServiceConfiguration::setFilePath(QString());
}

// The file is named after the running test function, so a second call in one test, or its next
// row, overwrites the first. An empty address leaves an empty file, which stands for a service
// that is not configured.
void TestMobileBarcodeScanner::configure(const QByteArray &address)
{
    const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (!address.isEmpty())
        file.write("[MobileScanner]\nServiceAddress=" + address + "\n");
    // Closed first, so the bytes are on disk before the path is handed over.
    file.close();
    SearchServiceConfiguration::setFilePath(path);
}

void TestMobileBarcodeScanner::identity()
{
    const QString id = MobileBarcodeScanner::userId();
    QCOMPARE(id.size(), 8);
    // A second call has to return the stored value and not make a new one; the same goes for the
    // key below.
    QCOMPARE(MobileBarcodeScanner::userId(), id);
    QCOMPARE(QSettings().value(MobileBarcodeScanner::userIdKey()).toString(), id);

    const QString key = MobileBarcodeScanner::requestKey();
    QCOMPARE(key.size(), 6);
    QCOMPARE(MobileBarcodeScanner::requestKey(), key);
    // The platform store holds the keyring's reference, never the key.
    const QString reference = QSettings().value(MobileBarcodeScanner::requestKeyReferenceKey()).toString();
    QVERIFY(SecretStore::isReference(reference));
    QVERIFY(!reference.contains(key));
    QCOMPARE(SecretStore::instance()->secret(reference), key);

    // Another installation gets others.
    QSettings().clear();
    // Clearing the settings drops both values. Either one could come out the same by chance, so it
    // is enough that one differs.
    QVERIFY(MobileBarcodeScanner::userId() != id || MobileBarcodeScanner::requestKey() != key);

    QCOMPARE(MobileBarcodeScanner::webAppUrl(), m_server->url(QStringLiteral("/index.php")).toString());
}

void TestMobileBarcodeScanner::codesOf_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("two codes") << QByteArray("9782266233200\n40063813\n") << QStringList{"9782266233200", "40063813"};
    QTest::newRow("Windows line ends") << QByteArray("9782266233200\r\n40063813\r\n")
                                       << QStringList{"9782266233200", "40063813"};
    // Spaces and dashes are dropped before the length counts: this line has 17 characters without
    // its outer spaces, but 13 digits.
    QTest::newRow("spaces and dashes") << QByteArray(" 978-2-266-23320-0 \n") << QStringList{"9782266233200"};
    // 7 and 14 digits fall just outside the lengths of the accepted codes, 8 and 13.
    QTest::newRow("too short, too long, words")
        << QByteArray("1234567\n12345678901234\nhello\n<html>\n") << QStringList();
    QTest::newRow("nothing") << QByteArray() << QStringList();
}

void TestMobileBarcodeScanner::codesOf()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, codes);
    QCOMPARE(MobileBarcodeScanner::codesOf(answer), codes);
}

void TestMobileBarcodeScanner::polls()
{
    m_server->route(QStringLiteral("/barcodes.php"),
                    LoopbackHttpServer::content("9782266233200\n40063813\n", "text/plain"));
    MobileBarcodeScanner scanner;
    scanner.setNetworkAccessManager(&m_manager);
    scanner.setInterval(50);
    QSignalSpy received(&scanner, &MobileBarcodeScanner::barcodesReceived);
    QVERIFY(scanner.start());
    QVERIFY(received.wait(10000));
    QCOMPARE(received.first().first().toStringList(), (QStringList{"9782266233200", "40063813"}));
    // The service hands each scan once: later answers are empty.
    m_server->route(QStringLiteral("/barcodes.php"), LoopbackHttpServer::content(QByteArray(), "text/plain"));
    // Waiting for the fourth request lets several polls pass after the first answer. The spy must
    // still hold one signal, so empty answers are not told.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount(QStringLiteral("/barcodes.php")) >= 4, 10000);
    QCOMPARE(received.size(), 1);
    scanner.stop();
    QVERIFY(!scanner.isRunning());

    // Only the request target is recorded, that is, path and query without a host, and QUrl parses
    // it as a relative address.
    const QUrlQuery query(QUrl(m_server->received().first().target).query());
    QCOMPARE(query.queryItemValue(QStringLiteral("user")), MobileBarcodeScanner::userId());
    QCOMPARE(query.queryItemValue(QStringLiteral("crc")), MobileBarcodeScanner::requestKey());
}

void TestMobileBarcodeScanner::failuresTellNoKey_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("server error") << 500 << "The mobile scanning service answered with the error 500.";
    QTest::newRow("no such page") << 404 << "The mobile scanning service answered with the error 404.";
    QTest::newRow("unreachable") << 0 << "The mobile scanning service can't be reached.";
}

// Each status needs its own setup: 500 gets a prepared reply, 404 needs no route at all, and 0
// stands for no answer, with the server gone.
void TestMobileBarcodeScanner::failuresTellNoKey()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    if (status == 500) {
        LoopbackHttpServer::Reply reply = LoopbackHttpServer::content("<html>down</html>", "text/html");
        reply.status = 500;
        reply.reason = "Internal Server Error";
        m_server->route(QStringLiteral("/barcodes.php"), reply);
    } else if (status == 0) {
        // Read before the server is destroyed, so the configuration names a port where nothing
        // listens any more.
        const QString address = m_server->hostAndPort();
        m_server.reset();
        configure("http://" + address.toLatin1());
    }
    MessageLog log;
    MobileBarcodeScanner scanner;
    scanner.setNetworkAccessManager(&m_manager);
    scanner.setInterval(20);
    QSignalSpy errors(&scanner, &MobileBarcodeScanner::error);
    // Counts every finished reply of the manager, failed ones included. Three replies against one
    // error signal show that polling went on while the repeated failure stayed quiet.
    QSignalSpy answers(&m_manager, &QNetworkAccessManager::finished);
    QVERIFY(scanner.start());
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.first().first().toString(), text);
    // The same failure again is not told again.
    QTRY_VERIFY_WITH_TIMEOUT(answers.size() >= 3, 10000);
    QCOMPARE(errors.size(), 1);
    scanner.stop();
    const QString key = MobileBarcodeScanner::requestKey();
    // The text shown to the user is checked along with the logged lines. The page name stands for
    // the whole request address, whose query carries the key.
    for (const QString &line : MessageLog::lines() + QStringList{text}) {
        QVERIFY2(!line.contains(key), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("barcodes.php")), qPrintable(line));
    }
}

void TestMobileBarcodeScanner::notConfigured()
{
    // Replaces the address that init() has just configured. start() must then refuse and leave the
    // scanner stopped.
    configure(QByteArray());
    MobileBarcodeScanner scanner;
    scanner.setNetworkAccessManager(&m_manager);
    QVERIFY(!MobileBarcodeScanner::isConfigured());
    QVERIFY(MobileBarcodeScanner::webAppUrl().isEmpty());
    QVERIFY(!scanner.start());
    QVERIFY(!scanner.isRunning());
}

QTEST_MAIN(TestMobileBarcodeScanner)
#include "tst_mobilebarcodescanner.moc"
