/*
 * Runs a small test driver through its lookups and through whole searches against an HTTP server
 * in the same process. A network test sets a route on m_server, points a driver at it, calls
 * search() and then checks the results, the error signal and the requests the server noted. The
 * server, its request log, the network manager and its cookies are shared by the tests, so request
 * counts are compared with an earlier reading. search() waits in an event loop, which lets timers
 * and signals act on the driver meanwhile.
 */
#include "guilocalizedsring.h"
#include "loopbackhttpserver.h"
#include "testsearchdriver.h"
#include "testsupport.h"

#include <QNetworkCookieJar>
#include <QSignalSpy>
#include <QtTest>

using Hosts = AbstractSearchDriver::CountryHosts;
// addColumn and QFETCH carry the values in a QVariant, which needs these types known to the
// meta-type system.
Q_DECLARE_METATYPE(Hosts)
Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)

// The driver base: its settings values and country order, lookups, the mapping of results,
// decoding, and whole query runs against a loopback server: login, refusal, cancel, server
// errors, time-outs, oversized, cut and hostile replies, redirects on the server asked and
// elsewhere, and a driver deleted while it waits.
class TestAbstractSearchDriver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void countryOrder_data();
    void countryOrder();
    void lookups();
    void fieldValue_data();
    void fieldValue();
    void resultThematics_data();
    void resultThematics();
    void pixmapUrl_data();
    void pixmapUrl();
    void decodeReply_data();
    void decodeReply();
    void search();
    void loginRefused();
    void loginCookies();
    void post();
    void noReply();
    void failures_data();
    void failures();
    void redirectOnTheServer();
    void abortedByUser();
    void deletedDuringWait();

private:
    std::unique_ptr<TestSearchDriver> driver();
    LoopbackHttpServer m_server;
    QNetworkAccessManager m_manager;
};

namespace
{
const QByteArray twoItems = "<reply><item><title>One</title></item><item><title>Two</title></item></reply>";

// Builds host74 for 74 and so on, in the order given, so that a reordering shows in the numbers.
Hosts hosts(const QList<int> &countries)
{
    Hosts list;
    for (int country : countries)
        list << qMakePair(QLocale::Country(country), QStringLiteral("host%1").arg(country));
    return list;
}
} // namespace

void TestAbstractSearchDriver::init()
{
    // init() runs before each data row too; a port of 0 means that the server is not listening
    // yet, so it starts just once.
    if (!m_server.port())
        QVERIFY(m_server.listen());
    // countryOrder() changes this static value, which would otherwise carry over into later tests.
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
}

std::unique_ptr<TestSearchDriver> TestAbstractSearchDriver::driver()
{
    auto made = std::make_unique<TestSearchDriver>();
    made->setNetworkAccessManager(&m_manager);
    made->setTransferTimeout(20000);
    made->queryUrl = m_server.url(QStringLiteral("/query"));
    made->loginUrl = m_server.url(QStringLiteral("/login"));
    return made;
}

void TestAbstractSearchDriver::countryOrder_data()
{
    QTest::addColumn<Hosts>("before");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("language");
    QTest::addColumn<Hosts>("after");
    // A list of numbers selects and orders at once: of 225, 224 and 74, the value 74;225 keeps
    // two, in its own order, and drops 224.
    QTest::newRow("74;225") << hosts({225, 224, 74}) << "74;225"
                            << "en" << hosts({74, 225});
    // 999 has no host here, so it is passed over and 74 alone remains.
    QTest::newRow("999;74") << hosts({225, 224, 74}) << "999;74"
                            << "en" << hosts({74});
    QTest::newRow("listed twice") << hosts({225, 224, 74}) << "74;225;74"
                                  << "en" << hosts({74, 225});
    QTest::newRow(";; is empty: French") << hosts({225, 224, 74}) << ";;"
                                         << "fr" << hosts({74, 225, 224});
    // With no list the language decides: 74 moves to the front and the others keep their order,
    // 225 before 224.
    QTest::newRow("French") << hosts({225, 224, 74}) << ""
                            << "fr" << hosts({74, 225, 224});
    QTest::newRow("English, hosts 82 and 224") << hosts({82, 224}) << ""
                                               << "en" << hosts({224, 82});
    // The language's own country has no host here, so 225 stands in for it.
    QTest::newRow("British English, no UK host") << hosts({82, 225}) << ""
                                                 << "en_GB" << hosts({225, 82});
    QTest::newRow("no host, no substitute") << hosts({225, 224, 74}) << ""
                                            << "ja" << hosts({225, 224, 74});
}

void TestAbstractSearchDriver::countryOrder()
{
    QFETCH(Hosts, before);
    QFETCH(QString, active);
    QFETCH(QString, language);
    QFETCH(Hosts, after);
    GuiLocalizedSring::guiLanguage = language;
    auto made = driver();
    made->setCountryHosts(before);
    made->setValues({{QStringLiteral("ActiveCountries"), active}});
    QCOMPARE(made->countryHosts(), after);
    QCOMPARE(made->values().value(QStringLiteral("Backend")), QStringLiteral("Test"));
    // Dropped hosts do not come back.
    made->setValues({});
    // Just the number is compared, as the order may change once the values name no countries.
    QCOMPARE(made->countryHosts().size(), after.size());
}

void TestAbstractSearchDriver::lookups()
{
    auto made = driver();
    made->setCountryHosts(hosts({225, 74}));
    QCOMPARE(made->hostForCountry(QLocale::France), QStringLiteral("host74"));
    QVERIFY(made->hostForCountry(QLocale::Japan).isEmpty());
    // Field codes are mapped to reply paths per thematic, so the same code has no path under
    // music.
    QCOMPARE(made->fieldPath(QStringLiteral("book"), QStringLiteral("authors")), QStringLiteral("author"));
    QVERIFY(made->fieldPath(QStringLiteral("music"), QStringLiteral("authors")).isEmpty());
    QStringList thematics = made->supportedThematics();
    thematics.sort();
    QCOMPARE(thematics, (QStringList{"book", "comics"}));
    QCOMPARE(made->criterionLabel(QStringLiteral("music"), QString()), QStringLiteral("All"));
    QCOMPARE(made->criterionLabel(QStringLiteral("book"), QStringLiteral("title")), QStringLiteral("Title"));
    QVERIFY(made->criterionLabel(QStringLiteral("book"), QStringLiteral("isbn")).isEmpty());
    QMultiMap<QString, QVariant> full;
    full.insert(QStringLiteral("#FullData"), true);
    // One flag per result, in the same order; a result without the #FullData key counts as not
    // full.
    const auto flags = made->fullDataFlags({AbstractSearchResult(QStringLiteral("book"), QVariantMap(full)),
                                            AbstractSearchResult(QStringLiteral("book"), QVariantMap())});
    QCOMPARE(flags.size(), 2);
    QVERIFY(flags.at(0).second);
    QVERIFY(!flags.at(1).second);
}

void TestAbstractSearchDriver::fieldValue_data()
{
    QTest::addColumn<QVariantList>("authors");
    QTest::addColumn<QString>("expected");
    // Names are compared without case and the first spelling stays, so Smith, SMITH and an empty
    // text leave Smith.
    QTest::newRow("case duplicates and empty") << QVariantList{"Smith", "SMITH", ""} << "Smith";
    QTest::newRow("two names") << QVariantList{"Smith", "Jones"} << "Smith\nJones";
    // A list under the key is opened up and goes through the same duplicate check: A, a, B leave A
    // and B.
    QTest::newRow("a list value") << QVariantList{QVariant(QVariantList{"A", "a", "B"})} << "A\nB";
    QTest::newRow("numbers and maps give nothing") << QVariantList{7, QVariantMap{{"x", "y"}}} << "";
    QTest::newRow("nothing") << QVariantList() << "";
}

void TestAbstractSearchDriver::fieldValue()
{
    QFETCH(QVariantList, authors);
    QFETCH(QString, expected);
    QMultiMap<QString, QVariant> data;
    // Inserted last to first, so that they are listed in the row's order.
    for (int i = authors.size() - 1; i >= 0; --i)
        data.insert(QStringLiteral("author"), authors.at(i));
    auto made = driver();
    const AbstractSearchResult result(QStringLiteral("book"), QVariantMap(data));
    // No item is passed, so the value comes back as joined text with one name to a line.
    QCOMPARE(made->fieldValue(QStringLiteral("book"), nullptr, QStringLiteral("authors"), result).toString(), expected);
}

void TestAbstractSearchDriver::resultThematics_data()
{
    QTest::addColumn<QString>("thematic");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("expected");
    // The name is matched without case but kept as written, hence Book next to comics.
    QTest::newRow("Book adds comics") << "Book"
                                      << "" << QStringList{"Book", "comics"};
    QTest::newRow("group stands in") << ""
                                     << "DVD" << QStringList{"DVD"};
    QTest::newRow("group book") << ""
                                << "book" << QStringList{"book", "comics"};
    QTest::newRow("nothing") << ""
                             << "" << QStringList();
}

void TestAbstractSearchDriver::resultThematics()
{
    QFETCH(QString, thematic);
    QFETCH(QString, group);
    QFETCH(QStringList, expected);
    QVariantMap data;
    if (!group.isEmpty())
        data.insert(QStringLiteral("#Group"), group);
    QCOMPARE(driver()->resultThematics(AbstractSearchResult(thematic, data)), expected);
}

void TestAbstractSearchDriver::pixmapUrl_data()
{
    QTest::addColumn<QString>("thematic");
    QTest::addColumn<QVariantMap>("data");
    QTest::addColumn<QUrl>("expected");
    // Two different addresses in one result, so the expected value tells which source was used.
    // The image path of the thematic comes first, #PixmapURL second.
    const QVariantMap cover{{"cover", QVariantMap{{"uri", "https://img.example/c.jpg"}}},
                            {"#PixmapURL", "http://img.example/p.jpg"}};
    QTest::newRow("image path") << "book" << cover << QUrl("https://img.example/c.jpg");
    QTest::newRow("no image path: #PixmapURL") << "comics" << cover << QUrl("http://img.example/p.jpg");
    QTest::newRow("path empty: #PixmapURL")
        << "book" << QVariantMap{{"#PixmapURL", "http://img.example/p.jpg"}} << QUrl("http://img.example/p.jpg");
    // A refused scheme counts as no address at all, so the lookup goes on to #PixmapURL; in the
    // next row nothing is left and the result is an empty URL.
    QTest::newRow("file URL refused") << "book"
                                      << QVariantMap{{"cover", QVariantMap{{"uri", "file:///etc/passwd"}}},
                                                     {"#PixmapURL", "http://img.example/p.jpg"}}
                                      << QUrl("http://img.example/p.jpg");
    QTest::newRow("data URL refused") << "comics" << QVariantMap{{"#PixmapURL", "data:image/png;base64,AAAA"}}
                                      << QUrl();
}

void TestAbstractSearchDriver::pixmapUrl()
{
    QFETCH(QString, thematic);
    QFETCH(QVariantMap, data);
    QFETCH(QUrl, expected);
    QCOMPARE(driver()->pixmapUrl(AbstractSearchResult(thematic, data)), expected);
}

void TestAbstractSearchDriver::decodeReply_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << QByteArray("caf\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9");
    // The byte 80 is the euro sign in Windows-1252 but a control character in ISO-8859-1, so this
    // row tells the two apart.
    QTest::newRow("Windows-1252") << QByteArray("Windows-1252") << QByteArray("caf\xe9 \x80")
                                  << QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac");
    // When the codec name is unknown, the charset declared in the page's meta tag decides; e9 is
    // then read as an accented e.
    QTest::newRow("unknown codec: the page's charset")
        << QByteArray("no-such-codec") << QByteArray("<html><head><meta charset=\"ISO-8859-1\"></head>caf\xe9</html>")
        << QString::fromUtf8("<html><head><meta charset=\"ISO-8859-1\"></head>caf\xc3\xa9</html>");
}

void TestAbstractSearchDriver::decodeReply()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    auto made = driver();
    made->setEncoding(encoding);
    QCOMPARE(made->decodeReply(bytes), expected);
    // Independent of the row: the tags go and the space at both ends is trimmed.
    QCOMPARE(AbstractSearchDriver::htmlToText(QStringLiteral("<p>  a <b>b</b> </p>")), QStringLiteral("a b"));
}

void TestAbstractSearchDriver::search()
{
    m_server.route(QStringLiteral("/query"), LoopbackHttpServer::content(twoItems, "text/xml"));
    auto made = driver();
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    const AbstractSearchResult::List results = made->search(TestSearchDriver::keywordQuery(QStringLiteral("abc")));
    QCOMPARE(results.size(), 2);
    QCOMPARE(results.at(1).variantTreeValue(QStringLiteral("title")).toString(), QStringLiteral("Two"));
    QCOMPARE(made->pageCount(), 1);
    QVERIFY(!made->wasAborted());
    QCOMPARE(errors.count(), 0);
    // The keyword travels in the address here; post() finds it in the body.
    QCOMPARE(m_server.received().last().target, QStringLiteral("/query?q=abc"));
}

void TestAbstractSearchDriver::loginRefused()
{
    m_server.route(QStringLiteral("/login"), LoopbackHttpServer::content("go away", "text/plain"));
    m_server.route(QStringLiteral("/query"), LoopbackHttpServer::content(twoItems, "text/xml"));
    auto made = driver();
    made->needsLogin = true;
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    const int logins = m_server.requestCount(QStringLiteral("/login"));
    const int queries = m_server.requestCount(QStringLiteral("/query"));
    // Two runs, because a refused login must not be remembered: the second search has to ask
    // again.
    for (int run = 1; run <= 2; ++run) {
        QVERIFY(made->search(TestSearchDriver::keywordQuery(QStringLiteral("x"))).isEmpty());
        QCOMPARE(m_server.requestCount(QStringLiteral("/login")), logins + run);
    }
    // Without a login the query is not sent at all; the run just ends with no results and no error
    // signal.
    QCOMPARE(m_server.requestCount(QStringLiteral("/query")), queries);
    QCOMPARE(errors.count(), 0);
}

void TestAbstractSearchDriver::loginCookies()
{
    const QByteArray cookie = "session=s3cr3t";
    m_server.route(QStringLiteral("/login"),
                   LoopbackHttpServer::settingCookie(LoopbackHttpServer::content("welcome", "text/plain"), cookie));
    // Sent to a request without the cookie, so two results prove that the login's cookie went
    // along.
    LoopbackHttpServer::Reply refusal = LoopbackHttpServer::content("<reply/>", "text/xml");
    refusal.status = 403;
    refusal.reason = "Forbidden";
    m_server.requireCookie(QStringLiteral("/cookiequery"), cookie, refusal);
    m_server.route(QStringLiteral("/cookiequery"), LoopbackHttpServer::content(twoItems, "text/xml"));
    auto made = driver();
    made->needsLogin = true;
    // A path of its own keeps the cookie rule away from the tests that use /query.
    made->queryUrl = m_server.url(QStringLiteral("/cookiequery"));
    made->setValues({{QStringLiteral("Key"), QStringLiteral("one")}});
    QCOMPARE(made->search(TestSearchDriver::keywordQuery(QStringLiteral("x"))).size(), 2);
    QVERIFY(made->isLogged());
    // Read after the first login, so that the next search must leave it unchanged: the login is
    // reused.
    const int logins = m_server.requestCount(QStringLiteral("/login"));
    QCOMPARE(made->search(TestSearchDriver::keywordQuery(QStringLiteral("y"))).size(), 2);
    QCOMPARE(m_server.requestCount(QStringLiteral("/login")), logins);
    // New values: logged out, and the login's cookie is out of the shared jar.
    made->setValues({{QStringLiteral("Key"), QStringLiteral("two")}});
    QVERIFY(!made->isLogged());
    QVERIFY(m_manager.cookieJar()->cookiesForUrl(made->queryUrl).isEmpty());
    // The same hash again still logs out ("Backend" is added to the stored one).
    QCOMPARE(made->search(TestSearchDriver::keywordQuery(QStringLiteral("z"))).size(), 2);
    made->setValues({{QStringLiteral("Key"), QStringLiteral("two")}});
    QVERIFY(!made->isLogged());
}

void TestAbstractSearchDriver::post()
{
    m_server.route(QStringLiteral("/postquery"), LoopbackHttpServer::content(twoItems, "text/xml"));
    auto made = driver();
    made->setOperation(QNetworkAccessManager::PostOperation);
    made->queryUrl = m_server.url(QStringLiteral("/postquery"));
    QCOMPARE(made->search(TestSearchDriver::keywordQuery(QStringLiteral("abc"))).size(), 2);
    QCOMPARE(m_server.received().last().method, QByteArray("POST"));
    // A POST sends the keyword as a form field in the body, under another name than in the
    // address.
    QCOMPARE(m_server.received().last().body, QByteArray("keyword=abc"));
}

void TestAbstractSearchDriver::noReply()
{
    auto made = driver();
    // With an empty address no reply ever comes, and the run must report that exactly once.
    made->queryUrl = QUrl();
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    QVERIFY(made->search(TestSearchDriver::keywordQuery(QStringLiteral("abc"))).isEmpty());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral("No reply received, possible cause are loggin failed, invalid search type..."));
}

// errorHas is a part that the error text must contain. page is the text that must reach
// handleSearchError(), where an empty one means that it must not be called.
void TestAbstractSearchDriver::failures_data()
{
    QTest::addColumn<LoopbackHttpServer::Reply>("reply");
    QTest::addColumn<QString>("errorHas");
    QTest::addColumn<QString>("page");

    LoopbackHttpServer::Reply serverError =
        LoopbackHttpServer::content("<html><body>Service down</body></html>", "text/html");
    serverError.status = 500;
    serverError.reason = "Internal Server Error";
    QTest::newRow("500 with a page") << serverError << "The server answered 500 Internal Server Error."
                                     << "<html><body>Service down</body></html>";
    LoopbackHttpServer::Reply notFound =
        LoopbackHttpServer::content("<html><body>No such page</body></html>", "text/html");
    notFound.status = 404;
    notFound.reason = "Not Found";
    QTest::newRow("404 with a page") << notFound << "The server answered 404 Not Found."
                                     << "<html><body>No such page</body></html>";
    // The route points to itself, so following it would never end; the limit of 10 stops the run.
    QTest::newRow("redirected in a loop") << LoopbackHttpServer::redirect(m_server.url("/failing").toString())
                                          << "redirected the request more than 10 times" << QString();
    // The same port under another host name already counts as another server, and the message
    // names the host alone.
    QTest::newRow("redirected to another host")
        << LoopbackHttpServer::redirect(QStringLiteral("http://localhost:%1/query").arg(m_server.port()))
        << "sent the request on to localhost, which is not followed" << QString();
    // An address without a host, or off the web, is named whole but for its query.
    QTest::newRow("redirected to a file")
        << LoopbackHttpServer::redirect(QStringLiteral("file:///etc/passwd"))
        << "sent the request on to file:///etc/passwd, which is not followed" << QString();
    QTest::newRow("redirected to data") << LoopbackHttpServer::redirect(QStringLiteral("data:text/plain,hello"))
                                        << "sent the request on to data:text/plain,hello, which is not followed"
                                        << QString();
    // The query and the fragment are left out of the message; a key in them would otherwise show
    // up in the error.
    QTest::newRow("redirected to ftp with a query")
        << LoopbackHttpServer::redirect(QStringLiteral("ftp://localhost/pub?key=secret-word#part"))
        << "sent the request on to ftp://localhost/pub, which is not followed" << QString();
    QTest::newRow("redirected to no host")
        << LoopbackHttpServer::redirect(QStringLiteral("http:///query?key=secret-word"))
        << "sent the request on to http:///query, which is not followed" << QString();
    // A long address is cut to 200 characters before the ellipsis: the scheme and slashes take 8
    // and 192 letters follow.
    QTest::newRow("redirected to a long address")
        << LoopbackHttpServer::redirect(QStringLiteral("file:///") + QString(300, QLatin1Char('a')))
        << QStringLiteral("sent the request on to file:///%1\u2026, which").arg(QString(192, QLatin1Char('a')))
        << QString();
    // Long padding follows the items, so both may have arrived before the cut; the search must
    // still return none of them.
    LoopbackHttpServer::Reply cut = LoopbackHttpServer::content(twoItems + QByteArray(4096, ' '), "text/xml");
    cut.delivery = LoopbackHttpServer::Reply::Delivery::DropMidway;
    QTest::newRow("cut midway") << cut << "The reply was cut off before its end." << QString();

    LoopbackHttpServer::Reply stalled = LoopbackHttpServer::content("<reply><item>", "text/xml");
    stalled.delivery = LoopbackHttpServer::Reply::Delivery::NeverFinishes;
    // More is announced than sent, so the reply stays open until the driver's own time-out.
    stalled.announcedLength = 1000;
    QTest::newRow("time-out") << stalled << "did not answer" << QString();

    // 1 MiB against the limit of 512 KiB that failures() sets.
    QTest::newRow("oversized") << LoopbackHttpServer::content(QByteArray(1024 * 1024, 'x'), "text/plain")
                               << "larger than" << QString();

    // Little is sent and the reply never ends, so the driver must refuse the announced length
    // itself; waiting would give the time-out message instead.
    LoopbackHttpServer::Reply announced = LoopbackHttpServer::content("<reply/>", "text/xml");
    announced.delivery = LoopbackHttpServer::Reply::Delivery::NeverFinishes;
    announced.announcedLength = 512 * 1024 * 1024;
    QTest::newRow("oversized as announced") << announced << "larger than" << QString();

    // 100,000 tags of 3 bytes are 300,000 bytes, below the limit of 524,288, so it is the depth
    // that is refused and not the size.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    QTest::newRow("100,000 levels") << LoopbackHttpServer::content(deep, "text/xml") << "deeper" << QString();
    // Expanded, this is just 300 times lol, or 900 characters: the declaration itself is refused,
    // however small its result.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"lol\"><!ENTITY b \"";
    for (int i = 0; i < 300; ++i)
        laughs += "&a;";
    laughs += "\">]><r>&b;</r>";
    QTest::newRow("entity declarations") << LoopbackHttpServer::content(laughs, "text/xml") << "declares an entity"
                                         << QString();
    QTest::newRow("entity opening elements, used 3,000 times")
        << LoopbackHttpServer::content(TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml")),
                                       "text/xml")
        << "The document declares an entity on line 2." << QString();
    // An empty errorHas is found in any text, so this row asks for exactly one error but not for
    // its wording.
    QTest::newRow("undecodable bytes") << LoopbackHttpServer::content("<r>\xff\xfe\x00\x01</r>", "text/xml") << ""
                                       << QString();
}

void TestAbstractSearchDriver::failures()
{
    QFETCH(LoopbackHttpServer::Reply, reply);
    QFETCH(QString, errorHas);
    QFETCH(QString, page);
    m_server.route(QStringLiteral("/failing"), reply);
    auto made = driver();
    made->queryUrl = m_server.url(QStringLiteral("/failing"));
    made->setTransferTimeout(500);
    made->setMaxReplySize(512 * 1024);
    QStringList order;
    // Notes how many pages handleSearchError() had received when the signal came, which the check
    // for "error 0" reads below.
    connect(made.get(), &AbstractSearchDriver::error, this, [&](const QString &text) {
        order << QStringLiteral("error %1 %2").arg(made->searchErrors.size()).arg(text);
    });
    QVERIFY(made->search(TestSearchDriver::keywordQuery(QStringLiteral("secret-word"))).isEmpty());
    QVERIFY(!made->wasAborted());
    QCOMPARE(order.size(), 1);
    // The error comes before the page reaches handleSearchError, and names no query.
    QVERIFY2(order.first().startsWith(QLatin1String("error 0 ")), qPrintable(order.first()));
    QVERIFY2(order.first().contains(errorHas), qPrintable(order.first()));
    // The keyword of this search and the keys in some redirect rows are the same word, so one
    // check covers both.
    QVERIFY(!order.first().contains(QLatin1String("secret-word")));
    // A reply that did not come whole has no page to tell more.
    QCOMPARE(made->searchErrors, page.isEmpty() ? QStringList() : QStringList{page});
}

// A redirect on the server asked is followed, the query's items with it.
void TestAbstractSearchDriver::redirectOnTheServer()
{
    m_server.route(QStringLiteral("/query"), LoopbackHttpServer::content(twoItems, "text/xml"));
    // The target is a path without a host, so it stays on the server asked, and it carries the
    // query items itself.
    m_server.route(QStringLiteral("/moved"), LoopbackHttpServer::redirect(QStringLiteral("/query?q=abc"), 301));
    auto made = driver();
    made->queryUrl = m_server.url(QStringLiteral("/moved"));
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    const int found = made->search(TestSearchDriver::keywordQuery(QStringLiteral("abc"))).size();
    QCOMPARE(found, 2);
    QCOMPARE(errors.count(), 0);
    // The log also holds requests of earlier tests, hence the last two.
    QCOMPARE(m_server.requests().mid(m_server.requests().size() - 2), (QStringList{"/moved?q=abc", "/query?q=abc"}));
}

void TestAbstractSearchDriver::abortedByUser()
{
    LoopbackHttpServer::Reply stalled = LoopbackHttpServer::content("<reply><item>", "text/xml");
    stalled.delivery = LoopbackHttpServer::Reply::Delivery::NeverFinishes;
    // Keeps the reply unfinished, so the search is still waiting when the stop arrives.
    stalled.announcedLength = 1000;
    m_server.route(QStringLiteral("/stalled"), stalled);
    auto made = driver();
    made->queryUrl = m_server.url(QStringLiteral("/stalled"));
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    // The user's stop, once the first bytes are in.
    QTimer::singleShot(0, made.get(), [&made] {
        // The timer fires once search() waits in its event loop, so the reply exists by then.
        QNetworkReply *reply = made->currentReply();
        QVERIFY(reply);
        connect(reply, &QNetworkReply::readyRead, made.get(), [&made] { made->abortQuery(); });
    });
    QVERIFY(made->search(TestSearchDriver::keywordQuery(QStringLiteral("abc"))).isEmpty());
    QVERIFY(made->wasAborted());
    // A stop by the user is no failure: no error signal follows, unlike after a time-out.
    QCOMPARE(errors.count(), 0);
    QVERIFY(made->searchErrors.isEmpty());
}

// Deleted by an event handled during its wait (the window closing mid-search): the wait ends
// at once and nothing of the driver is touched afterwards (the sanitizer would tell).
void TestAbstractSearchDriver::deletedDuringWait()
{
    LoopbackHttpServer::Reply stalled = LoopbackHttpServer::content("<reply><item>", "text/xml");
    stalled.delivery = LoopbackHttpServer::Reply::Delivery::NeverFinishes;
    stalled.announcedLength = 1000;
    m_server.route(QStringLiteral("/stalled"), stalled);
    // Released, because the driver is deleted by the lambda below; a unique_ptr would delete it a
    // second time.
    TestSearchDriver *made = driver().release();
    made->queryUrl = m_server.url(QStringLiteral("/stalled"));
    // No time-out: only the destructor can end this wait.
    made->setTransferTimeout(0);
    // Turns null by itself when the reply is destroyed, which the watchdog and the last check rely
    // on.
    QPointer<QNetworkReply> reply;
    QTimer::singleShot(0, made, [made, &reply] {
        reply = made->currentReply();
        connect(reply, &QNetworkReply::readyRead, made, [made] { delete made; });
    });
    // A watchdog, should the wait not end: it stops the reply from outside and fails the test.
    bool watchdog = false;
    // Its context is the test, not the driver: a timer tied to the driver would go away with it.
    QTimer::singleShot(60000, this, [&reply, &watchdog] {
        watchdog = true;
        if (reply)
            reply->abort();
    });
    // The driver is gone when this returns, so made must not be used below.
    QVERIFY(made->search(TestSearchDriver::keywordQuery(QStringLiteral("abc"))).isEmpty());
    QVERIFY(!watchdog);
    // The reply may be deleted later from the event loop, so the check is repeated for a while
    // rather than made once.
    QTRY_VERIFY(!reply);
}

QTEST_MAIN(TestAbstractSearchDriver)
#include "tst_abstractsearchdriver.moc"
