#include "discogsbackend.h"
#include "loopbackhttpserver.h"
#include "messagelog.h"
#include "searchserviceconfiguration.h"
#include "testsupport.h"
#include "thematicsfactory.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>

using Query = AbstractSearchDriver::Query;
Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)

// The music database backend on a loopback server, its cache in the test's home: the set-up's
// tables and defaults, the search requests, the page count of a page received (a short last
// page included), a page of releases each fetched by the id its address ends with (one without
// id not fetched, one whose own status failed left out), the display keys of the last artist,
// label and picture written, and the service's message of a failed search.
class TestDiscogsBackend : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void setup();
    void requests_data();
    void requests();
    void pageCount_data();
    void pageCount();
    void releasesOfAPage();
    void oneRelease_data();
    void oneRelease();
    void failedSearch();

private:
    std::unique_ptr<GenericSearchDriver> driver();

    QTemporaryDir m_dir;
    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<LoopbackHttpServer> m_server;
};

namespace
{
const QString key = QStringLiteral("user+key&1");
const QString encodedKey = QStringLiteral("user%2Bkey%261");
const QString registration = QStringLiteral("https://www.music.test/users/create");

Query search(const QVariant &keyword, const QVariant &page = QVariant(), int type = 1)
{
    Query q{{AbstractSearchDriver::SearchTypeKey, type}, {AbstractSearchDriver::ThematicKey, QStringLiteral("music")}};
    if (keyword.isValid())
        q.insert(AbstractSearchDriver::KeywordKey, keyword);
    if (page.isValid())
        q.insert(AbstractSearchDriver::PageKey, page);
    return q;
}

LoopbackHttpServer::Reply xml(const QByteArray &body, int status = 200)
{
    LoopbackHttpServer::Reply reply = LoopbackHttpServer::content(body, "text/xml");
    reply.status = status;
    reply.reason = status == 200 ? "OK" : "Not Found";
    return reply;
}

QByteArray page(const QByteArray &uri)
{
    return "<resp stat=\"ok\"><searchresults start=\"1\" end=\"1\" numResults=\"1\"><result><uri>" + uri +
           "</uri></result></searchresults></resp>";
}
} // namespace

void TestDiscogsBackend::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestDiscogsBackend::cleanupTestCase()
{
    SearchServiceConfiguration::setFilePath(QString());
}

void TestDiscogsBackend::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->listen());
    const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Discogs]\nServiceAddress=http://" + m_server->hostAndPort().toLatin1() +
               "\nRegistrationUrl=" + registration.toLatin1() + "\n");
    file.close();
    SearchServiceConfiguration::setFilePath(path);
    QVERIFY(SearchServiceConfiguration::isConfigured(QStringLiteral("Discogs")));
}

void TestDiscogsBackend::cleanup()
{
    m_server.reset();
    m_home.reset();
}

std::unique_ptr<GenericSearchDriver> TestDiscogsBackend::driver()
{
    std::unique_ptr<GenericSearchDriver> made(
        qobject_cast<GenericSearchDriver *>(discogsSetup(501, QStringLiteral("Discogs"), nullptr)));
    made->setTransferTimeout(20000);
    QHash<QString, QString> values = made->values();
    values.insert(QStringLiteral("Key"), key);
    made->setValues(values);
    return made;
}

void TestDiscogsBackend::setup()
{
    std::unique_ptr<AbstractSearchDriver> made(discogsSetup(501, QStringLiteral("Discogs"), nullptr));
    auto *generic = qobject_cast<GenericSearchDriver *>(made.get());
    QVERIFY(generic);
    QCOMPARE(made->name(), QStringLiteral("Discogs"));
    QCOMPARE(made->type(), 501);
    QCOMPARE(generic->contentType(), GenericSearchDriver::XmlContent);
    const QHash<QString, QString> values = made->values();
    QCOMPARE(values.keys().size(), 3);
    QCOMPARE(values.value(QStringLiteral("Backend")), QStringLiteral("Discogs"));
    QVERIFY(values.contains(QStringLiteral("Key")));
    QVERIFY(values.value(QStringLiteral("Key")).isEmpty());
    QCOMPARE(values.value(QStringLiteral("reg-url")), registration);
    QVERIFY(made->countryHosts().isEmpty());
    QVERIFY(made->criteria().isEmpty());
    QVERIFY(made->filters().isEmpty());
    QVERIFY(generic->parameterDescriptions().isEmpty());
    QCOMPARE(generic->parameterType(QStringLiteral("Key")), int(QVariant::String));
    QCOMPARE(made->supportedThematics(), QStringList{"music"});
    QCOMPARE(made->fieldPaths().value(QStringLiteral("music")).size(), 25);
    QCOMPARE(made->fieldPath(QStringLiteral("music"), QStringLiteral("image")), QStringLiteral("images/image/uri"));
    QCOMPARE(made->fieldPath(QStringLiteral("music"), ThematicsFactory::textTabColumn(2)), QStringLiteral("notes"));
    QCOMPARE(made->fieldPath(QStringLiteral("music"), ThematicsFactory::textTabColumn(4)), QStringLiteral("notes"));
    QVERIFY(made->fieldPaths().value(QStringLiteral("music")).contains(ThematicsFactory::textTabColumn(14)));
}

void TestDiscogsBackend::requests_data()
{
    QTest::addColumn<Query>("query");
    // Empty: a request without address.
    QTest::addColumn<QString>("target");
    const QString base = QStringLiteral("/search?type=releases&f=xml&api_key=") + encodedKey;
    QTest::newRow("two keywords, page 0")
        << search(QStringList{"miles", "davis"}, 0) << base + "&q=miles%20davis&page=1";
    QTest::newRow("no page") << search("miles") << base + "&q=miles&page=1";
    QTest::newRow("page 3") << search("miles", 3) << base + "&q=miles&page=3";
    QTest::newRow("a negative page stays") << search("miles", -2) << base + "&q=miles&page=-2";
    QTest::newRow("signs and accents") << search(QStringLiteral("C++ & Co = 100% #1 été"))
                                       << base + "&q=C%2B%2B%20%26%20Co%20%3D%20100%25%20%231%20%C3%A9t%C3%A9&page=1";
    QTest::newRow("a barcode: no address") << search("0720642442524", QVariant(), 0) << "";
}

void TestDiscogsBackend::requests()
{
    QFETCH(Query, query);
    QFETCH(QString, target);
    const QNetworkRequest request = driver()->queryRequest(query);
    QCOMPARE(request.rawHeaderList(), QList<QByteArray>{"User-Agent"});
    QCOMPARE(request.rawHeader("User-Agent"), QByteArray("Tarvisk/1.2.7"));
    if (target.isEmpty()) {
        QVERIFY(request.url().isEmpty());
        return;
    }
    QCOMPARE(request.url().toString(QUrl::FullyEncoded),
             QStringLiteral("http://%1%2").arg(m_server->hostAndPort(), target));
}

void TestDiscogsBackend::pageCount_data()
{
    QTest::addColumn<QByteArray>("results");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pages");
    auto results = [](int start, int end, int numResults) {
        return QStringLiteral("<searchresults start=\"%1\" end=\"%2\" numResults=\"%3\"/>")
            .arg(start)
            .arg(end)
            .arg(numResults)
            .toUtf8();
    };
    QTest::newRow("1 to 20 of 45") << results(1, 20, 45) << 1 << 3;
    QTest::newRow("21 to 40 of 45") << results(21, 40, 45) << 2 << 3;
    // The last page's rows are not the page size.
    QTest::newRow("41 to 45 of 45, page 3") << results(41, 45, 45) << 3 << 3;
    QTest::newRow("41 to 45 of 45, page 5 of ten") << results(41, 45, 45) << 5 << 5;
    QTest::newRow("1 to 12 of 12, page 1") << results(1, 12, 12) << 1 << 1;
    QTest::newRow("1 to 12 of 12, no page") << results(1, 12, 12) << 0 << 1;
    QTest::newRow("a start that is no page's") << results(1, 5, 5) << 3 << 1;
    QTest::newRow("no result") << results(0, 0, 0) << 1 << 0;
    QTest::newRow("no size") << results(5, 4, 10) << 1 << 0;
    QTest::newRow("more pages than an int") << results(1, 1, INT_MAX) << 1 << INT_MAX;
    QTest::newRow("no attributes") << QByteArray("<searchresults/>") << 1 << 0;
    QTest::newRow("attributes that are no numbers")
        << QByteArray("<searchresults start=\"one\" end=\"ten\" numResults=\"many\"/>") << 1 << 0;
    QTest::newRow("not XML") << QByteArray("<searchresults start=") << 1 << 0;
}

void TestDiscogsBackend::pageCount()
{
    QFETCH(QByteArray, results);
    QFETCH(int, page);
    QFETCH(int, pages);
    auto made = driver();
    made->setPageCount(-1);
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    QVERIFY(
        made->parseReply(QString::fromUtf8("<resp stat=\"ok\">" + results + "</resp>"), search("x", page)).isEmpty());
    QCOMPARE(made->pageCount(), pages);
    QCOMPARE(errors.count(), 0);
}

// Four results: one whose address ends in "/" is not fetched, one whose reply says it failed is
// left out, the two others come in the page's order.
void TestDiscogsBackend::releasesOfAPage()
{
    m_server->route(QStringLiteral("/search"),
                    xml(TestSupport::readData(QStringLiteral("search_engine/discogs/search-page.xml"))));
    for (const char *id : {"367084", "999", "4242"})
        m_server->route(QStringLiteral("/release/") + QLatin1String(id),
                        xml(TestSupport::readData(QStringLiteral("search_engine/discogs/release-%1.xml").arg(id))));
    auto made = driver();
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    const AbstractSearchResult::List results = made->search(search("nevermind"));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(made->pageCount(), 1);
    const QList<LoopbackHttpServer::Request> received = m_server->received();
    QStringList targets;
    for (const LoopbackHttpServer::Request &request : received) {
        targets << request.target;
        QCOMPARE(request.header("User-Agent"), QByteArray("Tarvisk/1.2.7"));
    }
    const QString item = QStringLiteral("?f=xml&api_key=") + encodedKey;
    QCOMPARE(targets,
             (QStringList{QStringLiteral("/search?type=releases&f=xml&api_key=") + encodedKey + "&q=nevermind&page=1",
                          "/release/367084" + item, "/release/999" + item, "/release/4242" + item}));

    QCOMPARE(results.size(), 2);
    const QString service = QStringLiteral("http://") + m_server->hostAndPort();
    const QVariantMap first = results.first().data();
    QCOMPARE(results.first().thematic(), QStringLiteral("music"));
    QCOMPARE(first.value(QStringLiteral("#BackendType")), QVariant(QStringLiteral("501")));
    QCOMPARE(first.value(QStringLiteral("#Group")), QVariant(QStringLiteral("music")));
    QCOMPARE(first.value(QStringLiteral("#Id")).toString(), QStringLiteral("367084"));
    QCOMPARE(first.value(QStringLiteral("#Title")).toString(), QStringLiteral("Nirvana - Nevermind (CD)"));
    QCOMPARE(first.value(QStringLiteral("#PixmapURL")).toString(),
             QStringLiteral("https://img.music.test/R-150-367084-1.jpg"));
    QCOMPARE(first.value(QStringLiteral("#From")).toString(), QStringLiteral("DGC"));
    QCOMPARE(first.value(QStringLiteral("#Date")).toString(), QStringLiteral("1991-09-24"));
    QCOMPARE(first.value(QStringLiteral("#MoreInfosURL")).toString(), service + QStringLiteral("/release/367084"));
    QCOMPARE(first.value(QStringLiteral("#FullData")), QVariant(true));
    // Several artists, labels and pictures: the one written last.
    const QVariantMap second = results.last().data();
    QCOMPARE(second.value(QStringLiteral("#Title")).toString(), QStringLiteral("Kim Gordon - Split (Vinyl)"));
    QCOMPARE(second.value(QStringLiteral("#From")).toString(), QStringLiteral("Blast First"));
    QCOMPARE(second.value(QStringLiteral("#PixmapURL")).toString(),
             QStringLiteral("https://img.music.test/R-4242-1.jpg"));
}

void TestDiscogsBackend::oneRelease_data()
{
    QTest::addColumn<QByteArray>("uri");
    // The release's route, "" for none expected.
    QTest::addColumn<QString>("path");
    QTest::addColumn<LoopbackHttpServer::Reply>("reply");
    // "key=text" of the row's display keys; empty: no row.
    QTest::addColumn<QStringList>("keys");
    const QByteArray release = "<resp stat=\"ok\"><release id=\"77\"><title>T</title>%1</release></resp>";
    auto with = [&release](const QByteArray &inside) { return QByteArray(release).replace("%1", inside); };
    QTest::newRow("no release element") << QByteArray("https://www.music.test/release/77") << "/release/77"
                                        << xml("<resp stat=\"ok\"><message>none</message></resp>")
                                        << QStringList{"#Id=",           "#Title= -  ()",
                                                       "#PixmapURL=",    "#MoreInfosURL=<service>/release/",
                                                       "#FullData=true", "#BackendType=501",
                                                       "#Group=music"};
    QTest::newRow("no artist") << QByteArray("77") << "/release/77"
                               << xml(with("<formats><format name=\"CD\"/></formats>"))
                               << QStringList{"#Id=77", "#Title= - T (CD)", "#MoreInfosURL=<service>/release/77"};
    QTest::newRow("no picture") << QByteArray("77") << "/release/77" << xml(with("")) << QStringList{"#PixmapURL="};
    QTest::newRow("a failed release") << QByteArray("77") << "/release/77"
                                      << xml("<resp stat=\"fail\"><error msg=\"Release not found\"/></resp>")
                                      << QStringList();
    QTest::newRow("a release that is no XML")
        << QByteArray("77") << "/release/77" << xml("<html><body>Bad gateway") << QStringList();
    QTest::newRow("a release the server does not find")
        << QByteArray("77") << "/release/77" << xml(with(""), 404) << QStringList();
    QTest::newRow("an address ending in /: nothing asked")
        << QByteArray("https://www.music.test/release/") << "" << xml(with("")) << QStringList();
    // The id is a path segment whatever it holds.
    QTest::newRow("an id holding signs of an address")
        << QByteArray("https://www.music.test/release/12?x=1#y") << "/release/12%3Fx%3D1%23y" << xml(with(""))
        << QStringList{"#Id=77"};
}

void TestDiscogsBackend::oneRelease()
{
    QFETCH(QByteArray, uri);
    QFETCH(QString, path);
    QFETCH(LoopbackHttpServer::Reply, reply);
    QFETCH(QStringList, keys);
    if (!path.isEmpty())
        m_server->route(path, reply);
    auto made = driver();
    // No thematic: the rows are music.
    const AbstractSearchResult::List results =
        made->parseReply(QString::fromUtf8(page(uri)), {{AbstractSearchDriver::SearchTypeKey, 1}});
    QCOMPARE(m_server->requestCount(), path.isEmpty() ? 0 : 1);
    if (!path.isEmpty())
        QCOMPARE(m_server->requests().first().section(QLatin1Char('?'), 0, 0), path);
    QCOMPARE(results.size(), keys.isEmpty() ? 0 : 1);
    if (keys.isEmpty())
        return;
    QCOMPARE(results.first().thematic(), QStringLiteral("music"));
    const QVariantMap data = results.first().data();
    for (QString entry : qAsConst(keys)) {
        entry.replace(QStringLiteral("<service>"), QStringLiteral("http://") + m_server->hostAndPort());
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        QVERIFY2(data.contains(name), qPrintable(name));
        QCOMPARE(name + QLatin1Char('=') + data.value(name).toString(), entry);
    }
    if (path == QLatin1String("/release/77") && uri == "https://www.music.test/release/77")
        QCOMPARE(data.size(), 9);
}

// The service's refusal, after the network's error; the key told nowhere.
void TestDiscogsBackend::failedSearch()
{
    LoopbackHttpServer::Reply refusal = xml("<resp stat=\"fail\"><error msg=\"Invalid API key\"/></resp>", 401);
    refusal.reason = "Unauthorized";
    m_server->route(QStringLiteral("/search"), refusal);
    auto made = driver();
    QStringList told;
    connect(made.get(), &AbstractSearchDriver::error, this, [&told](const QString &text) { told << text; });
    QStringList lines;
    {
        MessageLog log;
        QVERIFY(made->search(search("nevermind")).isEmpty());
        lines = MessageLog::lines();
    }
    QCOMPARE(told.size(), 2);
    QCOMPARE(told.first(), QStringLiteral("The server answered 401 Unauthorized."));
    QCOMPARE(told.last(), QStringLiteral("Invalid API key"));
    // The key is in the address: neither the messages nor the log name it.
    for (const QString &text : told + lines) {
        QVERIFY2(!text.contains(QLatin1String("api_key")), qPrintable(text));
        QVERIFY2(!text.contains(encodedKey) && !text.contains(key), qPrintable(text));
    }
}

QTEST_MAIN(TestDiscogsBackend)
#include "tst_discogsbackend.moc"
