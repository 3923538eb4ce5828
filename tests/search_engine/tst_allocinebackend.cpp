/*
 * Runs the driver made by alloCineSetup against a loopback server and compares the requests it
 * sends, the errors it emits and the films it returns. Before each test, init starts the server,
 * then writes a configuration file that carries its address and the partner code. Replies reach
 * the driver in two ways: handed straight to parseReply, or served on a route and asked for by
 * search. Either way the films named in the feed are fetched from the server inside that call, so
 * their routes must be registered first. Tests that check errors connect to the error signal
 * before the call, as the errors are emitted while it runs.
 */
#include "allocinebackend.h"
#include "loopbackhttpserver.h"
#include "messagelog.h"
#include "searchserviceconfiguration.h"
#include "testsupport.h"
#include "thematicsfactory.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Query = AbstractSearchDriver::Query;

// The movie database backend on a loopback server, its cache in the test's home: the set-up's
// tables, the search requests, the feeds' page counts and failures, the films of a page each
// fetched by its code (one without code skipped, one that is no JSON told and skipped), the
// display keys and their fallbacks, a warm cache sending only the search, and a search stopped,
// or its driver deleted, while the second film is awaited; a failed search told without the
// partner code.
class TestAlloCineBackend : public QObject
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
    void feeds_data();
    void feeds();
    void films();
    void fallbacks_data();
    void fallbacks();
    void warmCache();
    void stoppedDuringAFilm_data();
    void stoppedDuringAFilm();
    void failedSearch();

private:
    // The caller is the sole owner, as the driver is made without a parent.
    std::unique_ptr<GenericSearchDriver> driver();
    // The route of a film's full data, as the backend asks for it.
    QString filmTarget(const QString &code) const;

    // Holds the configuration files and lasts for the whole run, whereas the home and the server
    // below are replaced for each test.
    QTemporaryDir m_dir;
    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<LoopbackHttpServer> m_server;
};

namespace
{
// Goes into the configuration file and comes back in the expected addresses, so requests_data,
// filmTarget and failedSearch all depend on this one value.
const QString partner = QStringLiteral("TestPartner0001");

// An invalid QVariant leaves its key out of the query, which is not the same as a page of 0: both
// cases have their row in requests_data. A type of 0 stands there for a barcode search, which the
// backend does not send.
Query search(const QVariant &keyword, const QVariant &page = QVariant(), int type = 1)
{
    Query q{{AbstractSearchDriver::SearchTypeKey, type}, {AbstractSearchDriver::ThematicKey, QStringLiteral("video")}};
    if (keyword.isValid())
        q.insert(AbstractSearchDriver::KeywordKey, keyword);
    if (page.isValid())
        q.insert(AbstractSearchDriver::PageKey, page);
    return q;
}

// The stalled and the failing replies start from this one too, then have their delivery or status
// changed.
LoopbackHttpServer::Reply json(const QByteArray &body)
{
    return LoopbackHttpServer::content(body, "application/json");
}

// A manager that tells which reply it made for which address, before the wait begins.
class WatchingManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    using QNetworkAccessManager::QNetworkAccessManager;
signals:
    void made(QNetworkReply *reply);

protected:
    // The manager's get and its sisters all pass through this virtual method. As the signal is
    // emitted before the return, a directly connected slot can attach itself to the reply before
    // the caller holds the pointer, and so runs ahead of the slots the caller connects later.
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkReply *reply = QNetworkAccessManager::createRequest(operation, request, data);
        emit made(reply);
        return reply;
    }
};
} // namespace

void TestAlloCineBackend::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestAlloCineBackend::cleanupTestCase()
{
    // The path is set by a static call and would otherwise outlast m_dir, still naming a file in a
    // folder that is removed with the test object.
    SearchServiceConfiguration::setFilePath(QString());
}

// A server, a configuration naming it and an empty cache for each test.
void TestAlloCineBackend::init()
{
    // The home is replaced before the test makes a driver, so films cached by an earlier test or
    // data row cannot answer in place of the server.
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    m_server = std::make_unique<LoopbackHttpServer>();
    // Listening comes before the file is written, because the file carries the server's host and
    // port.
    QVERIFY(m_server->listen());
    // QtTest calls init for each data row, yet currentTestFunction gives the function's name
    // without the row. The rows of one function therefore share a file, which WriteOnly empties
    // and writes again with the new server's address.
    const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[AlloCine]\nApiAddress=http://" + m_server->hostAndPort().toLatin1() +
               "\nPartnerCode=" + partner.toLatin1() + "\n");
    // QFile buffers its writes, so the file is closed before the configuration is pointed at it.
    file.close();
    SearchServiceConfiguration::setFilePath(path);
    // Stops here if the file was not understood, rather than letting each request fail later for a
    // less obvious reason.
    QVERIFY(SearchServiceConfiguration::isConfigured(QStringLiteral("AlloCine")));
}

void TestAlloCineBackend::cleanup()
{
    // Runs after each data row, a failed one included. A driver held by the test function is
    // already gone by then, as its locals die when it returns, so no driver outlives the server or
    // the home.
    m_server.reset();
    m_home.reset();
}

std::unique_ptr<GenericSearchDriver> TestAlloCineBackend::driver()
{
    // The number 502 is seen again as the driver's type in setup and as the text of #BackendType
    // in films; the three have to change together.
    std::unique_ptr<GenericSearchDriver> made(
        qobject_cast<GenericSearchDriver *>(alloCineSetup(502, QStringLiteral("AlloCine"), nullptr)));
    // Keeps a reply that stalls by mistake from holding up the run. stoppedDuringAFilm sets
    // another value, as a stalled reply is its very subject.
    made->setTransferTimeout(20000);
    return made;
}

QString TestAlloCineBackend::filmTarget(const QString &code) const
{
    // The text serves both as a route to register and as the request expected, so the order of the
    // parameters counts. For the code 1234 it gives
    // "/rest/v3/movie?partner=TestPartner0001&code=1234&profile=large&mediafmt=mp4-hip&format=json".
    return QStringLiteral("/rest/v3/movie?partner=%1&code=%2&profile=large&mediafmt=mp4-hip&format=json")
        .arg(partner, code);
}

// Pins the tables the driver is made with; no request is sent. A field added to the video table or
// taken out of it changes the count of 30 below.
void TestAlloCineBackend::setup()
{
    auto made = driver();
    QVERIFY(made);
    QCOMPARE(made->name(), QStringLiteral("AlloCine"));
    QCOMPARE(made->type(), 502);
    QCOMPARE(made->contentType(), GenericSearchDriver::JsonContent);
    QCOMPARE(made->values(), (QHash<QString, QString>{{"Backend", "AlloCine"}}));
    QVERIFY(made->countryHosts().isEmpty());
    QVERIFY(made->criteria().isEmpty());
    QVERIFY(made->filters().isEmpty());
    QVERIFY(made->parameterDescriptions().isEmpty());
    QCOMPARE(made->supportedThematics(), QStringList{"video"});
    QCOMPARE(made->fieldPaths().value(QStringLiteral("video")).size(), 30);
    // A slash in a path steps into a nested object: "poster/href" is the href inside the film's
    // poster.
    QCOMPARE(made->fieldPath(QStringLiteral("video"), QStringLiteral("image")), QStringLiteral("poster/href"));
    QCOMPARE(made->fieldPath(QStringLiteral("video"), ThematicsFactory::textTabColumn(11)), QStringLiteral("synopsis"));
    QCOMPARE(made->fieldPath(QStringLiteral("video"), ThematicsFactory::textTabColumn(4)),
             QStringLiteral("trailer/href"));
    // Column 0 is checked for its presence in the table alone, whatever path it has.
    QVERIFY(made->fieldPaths().value(QStringLiteral("video")).contains(ThematicsFactory::textTabColumn(0)));
    // A field without a mapping gives an empty path. The spelling of the name is part of the
    // check.
    QVERIFY(made->fieldPath(QStringLiteral("video"), QStringLiteral("whishlist")).isEmpty());
}

void TestAlloCineBackend::requests_data()
{
    QTest::addColumn<Query>("query");
    // The search's target; empty for no request.
    QTest::addColumn<QString>("target");
    const QString base = QStringLiteral("/rest/v3/search?partner=") + partner;
    // The service counts its pages from 1: page 0 and a missing page both become page=1, while
    // page 3 is passed on as 3.
    QTest::newRow("page 0") << search("Metropolis", 0)
                            << base + "&q=Metropolis&format=json&filter=movie&count=10&page=1";
    QTest::newRow("no page") << search("Metropolis") << base + "&q=Metropolis&format=json&filter=movie&count=10&page=1";
    QTest::newRow("page 3") << search("Metropolis", 3)
                            << base + "&q=Metropolis&format=json&filter=movie&count=10&page=3";
    // Several keywords are joined by a space, which is sent as %20.
    QTest::newRow("two keywords, page 2")
        << search(QStringList{"Fritz", "Lang"}, 2) << base + "&q=Fritz%20Lang&format=json&filter=movie&count=10&page=2";
    // Each sign with a meaning of its own in a query has to be escaped inside the keyword: a bare
    // & would end the q parameter and a bare # would end the query. The é becomes the two bytes of
    // its UTF-8 form, %C3%A9.
    QTest::newRow("signs and accents") << search(QStringLiteral("C++ & Co = 100% #1 été"))
                                       << base + "&q=C%2B%2B%20%26%20Co%20%3D%20100%25%20%231%20%C3%A9t%C3%A9"
                                                 "&format=json&filter=movie&count=10&page=1";
    // The keyword is there, but the search type 0 alone is enough for an empty request.
    QTest::newRow("a barcode: none") << search("3700301007806", QVariant(), 0) << "";
    // A missing type is not taken for a film search: it gives an empty request as well.
    QTest::newRow("no search type: none") << Query{{AbstractSearchDriver::KeywordKey, "Metropolis"}} << "";
}

void TestAlloCineBackend::requests()
{
    QFETCH(Query, query);
    QFETCH(QString, target);
    auto made = driver();
    const QNetworkRequest request = made->queryRequest(query);
    if (target.isEmpty()) {
        QVERIFY(request.url().isEmpty());
        return;
    }
    // Compared in the fully encoded form, since a decoded one would hide whether the keyword's
    // signs were escaped.
    QCOMPARE(request.url().toString(QUrl::FullyEncoded),
             QStringLiteral("http://%1%2").arg(m_server->hostAndPort(), target));
    // The backend adds no header of its own to the request.
    QVERIFY(request.rawHeaderList().isEmpty());
}

void TestAlloCineBackend::feeds_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("errors");
    // One and the same message is expected for each reply that has no usable feed, whatever is
    // wrong with it.
    const QStringList failed{"An error occurred during parsing"};
    // Films without code: nothing fetched.
    const QByteArray films = "\"movie\": [{\"originalTitle\": \"A\"}, {\"originalTitle\": \"B\"}]";
    // The page count is the total divided by the page size and rounded up: 25 results by 10 make 3
    // pages, and the 20 of the next row make exactly 2, without an empty third.
    QTest::newRow("25 results of 10") << "{\"feed\": {\"count\": 10, \"totalResults\": 25, " + films + "}}" << 3
                                      << QStringList();
    QTest::newRow("20 results of 10") << QByteArray("{\"feed\": {\"count\": 10, \"totalResults\": 20}}") << 2
                                      << QStringList();
    // A feed that tells of no result is a valid answer: 0 pages and no error, unlike the empty
    // feed object further down.
    QTest::newRow("none") << QByteArray("{\"feed\": {\"count\": 10, \"totalResults\": 0, \"movie\": []}}") << 0
                          << QStringList();
    // A count of 0 cannot serve as a divisor. The films that came show that there is a page, so
    // the answer is 1; with no count and no film, as in the next row, it is 0.
    QTest::newRow("count 0 with films") << "{\"feed\": {\"count\": 0, \"totalResults\": 25, " + films + "}}" << 1
                                        << QStringList();
    QTest::newRow("no count, no film") << QByteArray("{\"feed\": {\"totalResults\": 25}}") << 0 << QStringList();
    // The quotient of 1e300 does not fit an int, so the result is held at INT_MAX instead of being
    // converted out of range.
    QTest::newRow("more pages than an int")
        << QByteArray("{\"feed\": {\"count\": 1, \"totalResults\": 1e300}}") << INT_MAX << QStringList();
    // The page count stays as it was.
    QTest::newRow("no JSON") << QByteArray("<html>Bad gateway</html>") << -1 << failed;
    QTest::newRow("an array at the root") << QByteArray("[{\"feed\": {\"count\": 10}}]") << -1 << failed;
    // The feed is an object here, but without any content it counts as a failure and not as zero
    // results.
    QTest::newRow("an empty feed") << QByteArray("{\"feed\": {}}") << -1 << failed;
    QTest::newRow("no feed") << QByteArray("{\"error\": \"Invalid partner\"}") << -1 << failed;
    QTest::newRow("a feed that is no object") << QByteArray("{\"feed\": 3}") << -1 << failed;
}

void TestAlloCineBackend::feeds()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, pages);
    QFETCH(QStringList, errors);
    auto made = driver();
    // Neither a valid feed nor an empty one gives -1, so a count still at -1 afterwards shows that
    // a failed parse left it alone.
    made->setPageCount(-1);
    QStringList told;
    connect(made.get(), &AbstractSearchDriver::error, this, [&told](const QString &text) { told << text; });
    // No row gives a result: either the reply is refused or its films carry no code to fetch them
    // by.
    QVERIFY(made->parseReply(QString::fromUtf8(reply), search("x")).isEmpty());
    QCOMPARE(made->pageCount(), pages);
    QCOMPARE(told, errors);
    // Proves that the films without code were skipped before any request, rather than asked for
    // and dropped afterwards.
    QCOMPARE(m_server->requestCount(), 0);
}

// A page of four films: one without code is not fetched, one whose data is no JSON is told and
// left out, the two others come in the search's order with their display keys.
void TestAlloCineBackend::films()
{
    // This route has no query part, so it answers the search whatever its parameters; each film's
    // route below names its code, so that every film gets its own data.
    m_server->route(QStringLiteral("/rest/v3/search"),
                    json(TestSupport::readData(QStringLiteral("search_engine/allocine/search-page.json"))));
    m_server->route(filmTarget(QStringLiteral("1234")),
                    json(TestSupport::readData(QStringLiteral("search_engine/allocine/movie-1234.json"))));
    m_server->route(filmTarget(QStringLiteral("5678")),
                    LoopbackHttpServer::content(
                        TestSupport::readData(QStringLiteral("search_engine/allocine/movie-5678.html")), "text/html"));
    m_server->route(filmTarget(QStringLiteral("9012")),
                    json(TestSupport::readData(QStringLiteral("search_engine/allocine/movie-9012.json"))));
    auto made = driver();
    QStringList told;
    connect(made.get(), &AbstractSearchDriver::error, this, [&told](const QString &text) { told << text; });
    const AbstractSearchResult::List results = made->search(search("Metropolis"));
    QCOMPARE(told, QStringList{"An error occurred during 'Das Cabinet des Dr. Caligari' movie parsing"});
    QCOMPARE(made->pageCount(), 3);
    QStringList targets = m_server->requests();
    // One search and three films: the film without code costs no request, the one with unreadable
    // data does.
    QCOMPARE(targets.size(), 4);
    // The search comes first. With it removed, the rest must be the films in the order of the
    // page, the unreadable one in the middle without ending the series.
    targets.removeFirst();
    QCOMPARE(targets, (QStringList{filmTarget("1234"), filmTarget("5678"), filmTarget("9012")}));

    QCOMPARE(results.size(), 2);
    const AbstractSearchResult &first = results.first();
    QCOMPARE(first.thematic(), QStringLiteral("video"));
    const QVariantMap data = first.data();
    // The type is stored as text, not as the int that type() returns.
    QCOMPARE(data.value(QStringLiteral("#BackendType")), QVariant(QStringLiteral("502")));
    QCOMPARE(data.value(QStringLiteral("#Group")), QVariant(QStringLiteral("video")));
    QCOMPARE(data.value(QStringLiteral("#Id")), QVariant(QStringLiteral("1234")));
    // Made of the film's title followed by its original title in brackets.
    QCOMPARE(data.value(QStringLiteral("#Title")).toString(), QStringLiteral("Métropolis (Metropolis)"));
    QCOMPARE(data.value(QStringLiteral("#PixmapURL")).toString(),
             QStringLiteral("https://images.movies.test/p/1234.jpg"));
    QCOMPARE(data.value(QStringLiteral("#From")).toString(), QStringLiteral("Carlotta Films"));
    QCOMPARE(data.value(QStringLiteral("#Date")).toDate(), QDate(1927, 3, 18));
    QCOMPARE(data.value(QStringLiteral("#MoreInfosURL")).toString(),
             QStringLiteral("https://www.movies.test/film/1234.html"));
    QCOMPARE(data.value(QStringLiteral("#FullData")), QVariant(true));
    // The film's own data as the service wrote it, numbers read as text.
    QCOMPARE(first.variantTreeValue(QStringLiteral("castingShort/directors")).toString(), QStringLiteral("Fritz Lang"));
    // The path works on the film's own tree. The runtime stays in seconds at this stage; turning
    // it into minutes belongs to the field import.
    QCOMPARE(first.variantTreeValue(QStringLiteral("runtime")).toString(), QStringLiteral("8820"));
    // The film left out in the middle leaves no gap: 9012 directly follows 1234.
    QCOMPARE(results.last().data().value(QStringLiteral("#Id")), QVariant(QStringLiteral("9012")));
}

void TestAlloCineBackend::fallbacks_data()
{
    QTest::addColumn<QByteArray>("film");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QDate>("date");
    // These three pieces end with a comma, so a row has to close with a last pair of its own to
    // stay valid JSON, which is why one below ends with a bare code.
    const QByteArray nationality = "\"nationality\": [{\"$\": \"allemand\"}], ";
    const QByteArray directors = "\"castingShort\": {\"directors\": \"F.W. Murnau\"}, ";
    const QByteArray titles = "\"title\": \"Nosferatu\", \"originalTitle\": \"Nosferatu\", ";
    // Each preferred source comes with its rival: the distributor wins over nationality and
    // directors, and the release date of 1922 over the production year 1921.
    QTest::newRow("a distributor, a release date")
        << titles + "\"release\": {\"releaseDate\": \"1922-03-04\", \"distributor\": {\"name\": \"Prana\"}}, " +
               nationality + directors + "\"productionYear\": 1921"
        << "Nosferatu (Nosferatu)"
        << "Prana" << QDate(1922, 3, 4);
    // Without a distributor, nationality and directors are joined by " - ". The production year
    // alone gives 1 January of that year.
    QTest::newRow("no distributor: nationality and directors")
        << titles + nationality + directors + "\"productionYear\": 1922"
        << "Nosferatu (Nosferatu)"
        << "allemand - F.W. Murnau" << QDate(1922, 1, 1);
    // An empty distributor name counts as none. With the nationality missing too, the directors
    // stand alone without a separator, and a year written as text is read like a number.
    QTest::newRow("a distributor without name")
        << titles + "\"release\": {\"distributor\": {\"name\": \"\"}}, " + directors + "\"productionYear\": \"1922\""
        << "Nosferatu (Nosferatu)"
        << "F.W. Murnau" << QDate(1922, 1, 1);
    QTest::newRow("neither nationality nor directors") << titles + "\"code\": 1"
                                                       << "Nosferatu (Nosferatu)"
                                                       << "" << QDate();
    // A release date not written as year, month and day is passed over in favour of the production
    // year, so neither 4 March nor 3 April comes out.
    QTest::newRow("a release date of another form")
        << titles + "\"release\": {\"releaseDate\": \"04/03/1922\"}, \"productionYear\": 1922"
        << "Nosferatu (Nosferatu)"
        << "" << QDate(1922, 1, 1);
    // A missing original title leaves empty brackets behind, and a year that cannot be read gives
    // a null date instead of a guess.
    QTest::newRow("a production year that is no year")
        << QByteArray("\"title\": \"T\", \"productionYear\": \"vers 1920\"") << "T ()"
        << "" << QDate();
}

// The display keys of one film, served whatever its code.
void TestAlloCineBackend::fallbacks()
{
    QFETCH(QByteArray, film);
    QFETCH(QString, title);
    QFETCH(QString, from);
    QFETCH(QDate, date);
    m_server->route(QStringLiteral("/rest/v3/movie"), json("{\"movie\": {" + film + "}}"));
    auto made = driver();
    // No thematic: the rows are films.
    const AbstractSearchResult::List results =
        made->parseReply(QStringLiteral("{\"feed\": {\"count\": 10, \"totalResults\": 1, \"movie\": [{\"code\": 1}]}}"),
                         {{AbstractSearchDriver::SearchTypeKey, 1}});
    QCOMPARE(results.size(), 1);
    // Without a thematic in the query the result falls back to "movie", where films() gets the
    // "video" it asked for; #Group follows the same value.
    QCOMPARE(results.first().thematic(), QStringLiteral("movie"));
    const QVariantMap data = results.first().data();
    QCOMPARE(data.value(QStringLiteral("#Group")).toString(), QStringLiteral("movie"));
    QCOMPARE(data.value(QStringLiteral("#Title")).toString(), title);
    QCOMPARE(data.value(QStringLiteral("#From")).toString(), from);
    QCOMPARE(data.value(QStringLiteral("#Date")).toDate(), date);
}

// Films fetched once come from the cache: a second search sends only the search.
void TestAlloCineBackend::warmCache()
{
    m_server->route(QStringLiteral("/rest/v3/search"),
                    json(TestSupport::readData(QStringLiteral("search_engine/allocine/search-page.json"))));
    for (const char *code : {"1234", "9012"})
        m_server->route(filmTarget(QLatin1String(code)),
                        json(TestSupport::readData(QStringLiteral("search_engine/allocine/movie-%1.json").arg(code))));
    m_server->route(filmTarget(QStringLiteral("5678")),
                    LoopbackHttpServer::content(
                        TestSupport::readData(QStringLiteral("search_engine/allocine/movie-5678.html")), "text/html"));
    auto made = driver();
    // Fills the cache. The film that is no JSON gives no result, yet its reply is kept as well, as
    // the count of requests further down shows.
    QCOMPARE(made->search(search("Metropolis")).size(), 2);
    const int sent = m_server->requestCount();
    QCOMPARE(sent, 4);
    // A second driver, so that nothing the first one holds in memory can pass for the cache on
    // disk.
    auto again = driver();
    QStringList told;
    connect(again.get(), &AbstractSearchDriver::error, this, [&told](const QString &text) { told << text; });
    const AbstractSearchResult::List results = again->search(search("Metropolis"));
    // Five requests in all. A film asked for again, the unreadable one included, would raise the
    // count further.
    QCOMPARE(m_server->requestCount(), sent + 1);
    QCOMPARE(m_server->requests().last().section(QLatin1Char('?'), 0, 0), QStringLiteral("/rest/v3/search"));
    QCOMPARE(results.size(), 2);
    QCOMPARE(results.first().data().value(QStringLiteral("#Title")).toString(),
             QStringLiteral("Métropolis (Metropolis)"));
    // The page that is no film came back as it was, and is told again.
    QCOMPARE(told, QStringList{"An error occurred during 'Das Cabinet des Dr. Caligari' movie parsing"});
}

void TestAlloCineBackend::stoppedDuringAFilm_data()
{
    // True has the driver deleted by the slot, false has the search aborted through abortQuery.
    QTest::addColumn<bool>("deleted");
    QTest::newRow("the user's stop") << false;
    QTest::newRow("the driver deleted") << true;
}

// While the second of three films is awaited (it never ends), the user stops the search or its
// owner deletes the driver: nothing comes, nothing more is asked, nothing of the driver is
// touched afterwards (the sanitizer would tell).
void TestAlloCineBackend::stoppedDuringAFilm()
{
    QFETCH(bool, deleted);
    m_server->route(QStringLiteral("/rest/v3/search"),
                    json("{\"feed\": {\"count\": 10, \"totalResults\": 3, \"movie\": [{\"code\": 1}, {\"code\": 2}, "
                         "{\"code\": 3}]}}"));
    const QByteArray film = "{\"movie\": {\"title\": \"T\", \"originalTitle\": \"O\"}}";
    m_server->route(filmTarget(QStringLiteral("1")), json(film));
    // The body is the same as for the other films, but the reply does not finish: data arrives and
    // readyRead fires while the driver goes on waiting, which is the moment the test needs.
    LoopbackHttpServer::Reply stalled = json(film);
    stalled.delivery = LoopbackHttpServer::Reply::Delivery::NeverFinishes;
    m_server->route(filmTarget(QStringLiteral("2")), stalled);
    m_server->route(filmTarget(QStringLiteral("3")), json(film));

    WatchingManager manager;
    // Taken out of its unique_ptr because the slot below may delete it; a smart pointer would then
    // delete it a second time at the end of the test.
    GenericSearchDriver *made = driver().release();
    made->setNetworkAccessManager(&manager);
    // Only the stop may end this wait.
    made->setTransferTimeout(0);
    // A QPointer turns null when its object is destroyed, so the driver's end can be checked
    // without touching the raw pointer.
    QPointer<GenericSearchDriver> alive(made);
    QPointer<QNetworkReply> second;
    connect(&manager, &WatchingManager::made, this, [&](QNetworkReply *reply) {
        // Lets the search and the films 1 and 3 pass. The match is on a part of the query, so no
        // other code used here may begin with 2.
        if (!reply->request().url().query().contains(QLatin1String("code=2")))
            return;
        second = reply;
        // Attached from within createRequest, before the driver has the reply. The slot runs while
        // search is still on the stack, so the locals it refers to are alive; in the second row
        // the driver disappears under its own waiting call.
        connect(reply, &QNetworkReply::readyRead, this, [&, deleted] {
            if (deleted)
                delete made;
            else
                made->abortQuery();
        });
    });
    // A watchdog, should the wait not end: it stops the reply from outside and fails the test.
    bool watchdog = false;
    QTimer::singleShot(60000, this, [&second, &watchdog] {
        watchdog = true;
        if (second)
            second->abort();
    });
    QStringList told;
    connect(made, &AbstractSearchDriver::error, this, [&told](const QString &text) { told << text; });
    const AbstractSearchResult::List results = made->search(search("T"));
    // Comes first: if the watchdog had ended the wait, the checks below would say nothing about
    // the stop.
    QVERIFY(!watchdog);
    QVERIFY(results.isEmpty());
    // A stop asked for by the user is not an error, so nothing is told.
    QVERIFY(told.isEmpty());
    QCOMPARE(alive.isNull(), deleted);
    // The driver exists in this branch alone. It must say that it was aborted, and the test then
    // deletes it, as no smart pointer does.
    if (!deleted) {
        QVERIFY(made->wasAborted());
        delete made;
    }
    // Films 1 and 2 were asked for; a third request would mean that the loop went on after the
    // stop.
    QCOMPARE(m_server->requestCount(QStringLiteral("/rest/v3/movie")), 2);
    // The reply may be released by a deferred delete, which needs the event loop; the macro keeps
    // it running until the pointer is null or its time is up.
    QTRY_VERIFY(!second);
}

// The framework tells the network's error, the backend adds nothing; the partner code of the
// address is told nowhere.
void TestAlloCineBackend::failedSearch()
{
    LoopbackHttpServer::Reply failure = json("{\"error\": {\"code\": 500, \"$\": \"Internal error\"}}");
    // The body is valid JSON on purpose: the failure has to be recognised by the status, and the
    // message told is expected to carry the reason phrase.
    failure.status = 500;
    failure.reason = "Internal Server Error";
    m_server->route(QStringLiteral("/rest/v3/search"), failure);
    auto made = driver();
    QStringList told;
    connect(made.get(), &AbstractSearchDriver::error, this, [&told](const QString &text) { told << text; });
    QStringList lines;
    {
        MessageLog log;
        QVERIFY(made->search(search("Metropolis")).isEmpty());
        // Read while the log is still in scope, and kept outside it for the checks below.
        lines = MessageLog::lines();
    }
    // One message in all: a second would be the backend adding its own parsing error to the
    // network's.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QLatin1String("Internal Server Error")), qPrintable(told.first()));
    for (const QString &text : told + lines) {
        // Two checks are needed because contains heeds the case: "partner" finds the parameter's
        // name in an address, but not the value TestPartner0001, which has a capital P.
        QVERIFY2(!text.contains(QLatin1String("partner")), qPrintable(text));
        QVERIFY2(!text.contains(partner), qPrintable(text));
    }
    QCOMPARE(m_server->requestCount(QStringLiteral("/rest/v3/movie")), 0);
}

// The .moc included below supplies the meta-objects of the Q_OBJECT classes defined in this .cpp,
// and with them the private slots that QtTest finds and runs; it has to follow the class
// definitions.
QTEST_MAIN(TestAlloCineBackend)
#include "tst_allocinebackend.moc"
