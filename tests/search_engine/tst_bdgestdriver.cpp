/*
 * Checks the requests first as built objects and then as traffic. The site address comes from a
 * settings file: useSite() writes one and makes it current, init() does so with a fixed address
 * before each test, and the loopback tests call it again with their server's address. driver()
 * makes a driver that is not yet logged in, on a network manager shared by the whole class. The
 * table tests compare addresses, headers and parsed texts without connecting; the last three call
 * search() and count what reached the login and search pages.
 */
#include "bdgestsearchdriver.h"
#include "loopbackhttpserver.h"
#include "messagelog.h"
#include "searchserviceconfiguration.h"
#include "testsupport.h"
#include "thematicsfactory.h"

#include <QNetworkCookieJar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Query = AbstractSearchDriver::Query;

// The BDGest driver's requests: the service folder of each kind of registration, the login and
// search addresses with their query items, the search pages and picture folders of the
// thematics, the album pages, the login check and the constructor's tables; then whole
// searches on a loopback site: the login's cookie going with the search, a refused key that
// sends no search and logs in again next time, and a failing login that tells no key.
class TestBDGestDriver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void keyType_data();
    void keyType();
    void loginRequest_data();
    void loginRequest();
    void queryItems_data();
    void queryItems();
    void pages_data();
    void pages();
    void albumPages_data();
    void albumPages();
    void checkLogin_data();
    void checkLogin();
    void fieldTypeNames_data();
    void fieldTypeNames();
    void fieldPaths_data();
    void fieldPaths();
    void tables();
    void resultThematics_data();
    void resultThematics();
    void loginCookieGoesWithTheSearch();
    void refusedKey();
    void failingLoginTellsNoKey();

private:
    void useSite(const QString &address);
    std::unique_ptr<BDGestSearchDriver> driver(const QString &keyType = QStringLiteral("BDGest7"),
                                               const QString &key = QStringLiteral("K3Y-2024"));

    // Holds the settings files written by useSite() and removes them when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Shared by the drivers from driver(), and with it the cookie jar: this is what carries the
    // cookie from the login reply to the search request.
    QNetworkAccessManager m_manager;
};

namespace
{
// The address for tests that just build requests; no test connects to it.
const QString site = QStringLiteral("https://www.comics.test");

// An invalid variant leaves its key out of the query, which differs from an empty value; the "no
// keyword" and "no country" rows of queryItems_data() rely on this. The default country is the one
// that gives "langue=Francais".
Query query(const QVariant &keyword, const QString &thematic, const QVariant &country = int(QLocale::France))
{
    Query q{{AbstractSearchDriver::SearchTypeKey, 1}, {AbstractSearchDriver::ThematicKey, thematic}};
    if (keyword.isValid())
        q.insert(AbstractSearchDriver::KeywordKey, keyword);
    if (country.isValid())
        q.insert(AbstractSearchDriver::CountryKey, country);
    return q;
}

} // namespace

void TestBDGestDriver::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// The tests on loopback name their server's address.
void TestBDGestDriver::init()
{
    // Runs before each row of each test, so an address left behind by a loopback test, whose
    // server is gone by then, doesn't reach the next one.
    useSite(site);
}

void TestBDGestDriver::cleanupTestCase()
{
    // The path is static state and would outlast the directory that it points into.
    SearchServiceConfiguration::setFilePath(QString());
}

void TestBDGestDriver::useSite(const QString &address)
{
    // Counts across calls, giving services1.ini, services2.ini and so on. Every call thus hands
    // over a path that was not used before, and nothing kept from an earlier file can answer for
    // it.
    static int files = 0;
    const QString path = m_dir.filePath(QStringLiteral("services%1.ini").arg(++files));
    QFile file(path);
    // A failure here leaves useSite() but not the test that called it, which goes on with the
    // previous address and is already marked as failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[BDGest]\nSiteAddress=" + address.toUtf8() + "\n");
    // Closed before the path is handed over, so that the buffered text is on disk when the file is
    // read.
    file.close();
    SearchServiceConfiguration::setFilePath(path);
    // Proves that the new file is in effect before a request is built from it.
    QCOMPARE(BDGestSearchDriver::siteAddress(), address);
}

std::unique_ptr<BDGestSearchDriver> TestBDGestDriver::driver(const QString &keyType, const QString &key)
{
    auto made = std::make_unique<BDGestSearchDriver>();
    made->setNetworkAccessManager(&m_manager);
    made->setTransferTimeout(20000);
    QHash<QString, QString> values{{QStringLiteral("Key"), key}};
    // A null type leaves "KeyType" unset, while an empty one is stored as an empty value;
    // keyType_data() has a row for each.
    if (!keyType.isNull())
        values.insert(QStringLiteral("KeyType"), keyType);
    made->setValues(values);
    return made;
}

void TestBDGestDriver::keyType_data()
{
    QTest::addColumn<QString>("keyType");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("userAgent");
    // The folder is chosen without regard to letter case, but the user agent keeps the spelling of
    // the setting: "BDGEST7" gives the folder "bdgest7" and the header "BDGEST7". A text that
    // differs in more than case, such as "BDGest 7" with its space, falls to "bdgest6proxy".
    QTest::newRow("BDGest7") << "BDGest7"
                             << "bdgest7" << QByteArray("BDGest7");
    QTest::newRow("bdgest7") << "bdgest7"
                             << "bdgest7" << QByteArray("bdgest7");
    QTest::newRow("BDGEST7") << "BDGEST7"
                             << "bdgest7" << QByteArray("BDGEST7");
    QTest::newRow("iBede") << "iBede"
                           << "bdgest6proxy" << QByteArray("iBede");
    QTest::newRow("empty") << ""
                           << "bdgest6proxy" << QByteArray();
    QTest::newRow("missing") << QString() << "bdgest6proxy" << QByteArray();
    QTest::newRow("another text") << "BDGest 7"
                                  << "bdgest6proxy" << QByteArray("BDGest 7");
    // A settings file's line break would start a header of its own.
    QTest::newRow("a line break") << "BDGest7\r\nX-Other: 1"
                                  << "bdgest6proxy" << QByteArray("BDGest7X-Other: 1");
}

void TestBDGestDriver::keyType()
{
    QFETCH(QString, keyType);
    QFETCH(QString, folder);
    QFETCH(QByteArray, userAgent);
    auto made = driver(keyType);
    QCOMPARE(made->userAgent(), userAgent);
    const QNetworkRequest login = made->loginRequest();
    // The query is removed before comparing, as it holds the key; loginRequest() checks that part.
    QCOMPARE(login.url().toString(QUrl::RemoveQuery), QStringLiteral("%1/%2/bel_droits.php").arg(site, folder));
    QCOMPARE(login.rawHeader("User-Agent"), userAgent);
    const QNetworkRequest search = made->queryRequest(query("Tintin", QStringLiteral("comics")));
    QCOMPARE(search.url().toString(QUrl::RemoveQuery), QStringLiteral("%1/%2/bel_album.php").arg(site, folder));
    QCOMPARE(search.rawHeader("User-Agent"), userAgent);
    QCOMPARE(made->serviceUrl(QStringLiteral("bel_revue.php")).toString(),
             QStringLiteral("%1/%2/bel_revue.php").arg(site, folder));
}

void TestBDGestDriver::loginRequest_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("query");
    QTest::newRow("a key") << "K3Y-2024"
                           << "cle=K3Y-2024";
    // Each sign would change the address if it went out bare: "&" would start another item, "#"
    // would cut off the rest as a fragment, and "+" is commonly read back as a space.
    QTest::newRow("signs of a query") << "a+b&c=d #%"
                                      << "cle=a%2Bb%26c%3Dd%20%23%25";
    // The key is encoded as UTF-8, two bytes for "é", although the site's replies are read as
    // Windows-1252.
    QTest::newRow("beyond ASCII") << QStringLiteral("clé") << "cle=cl%C3%A9";
    // Left to the site to refuse.
    QTest::newRow("no key") << ""
                            << "cle=";
}

void TestBDGestDriver::loginRequest()
{
    QFETCH(QString, key);
    QFETCH(QString, query);
    auto made = driver(QStringLiteral("iBede"), key);
    QCOMPARE(made->loginRequest().url().query(QUrl::FullyEncoded), query);
    // The login is a plain GET without a body, so the key travels in the address alone.
    // failingLoginTellsNoKey() depends on this, as error texts can quote addresses.
    QVERIFY(made->loginData().isEmpty());
    QCOMPARE(made->operation(), QNetworkAccessManager::GetOperation);
}

void TestBDGestDriver::queryItems_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("items");
    // A list of keywords becomes one search text joined by spaces, here "abc def". The empty
    // "active" value of this row leaves France active, hence "Francais".
    QTest::newRow("two keywords") << query(QStringList{"abc", "def"}, "comics") << ""
                                  << "recherche=abc%20def&langue=Francais";
    QTest::newRow("one text") << query("Blake et Mortimer", "book") << ""
                              << "recherche=Blake%20et%20Mortimer&langue=Francais";
    QTest::newRow("signs and accents") << query(QStringLiteral("C++ & Co = 100% #1 été"), "comics") << ""
                                       << "recherche=C%2B%2B%20%26%20Co%20%3D%20100%25%20%231%20%C3%A9t%C3%A9"
                                          "&langue=Francais";
    // A country that the driver doesn't serve still sends the "langue" item, just without a value.
    QTest::newRow("another country") << query("abc", "comics", int(QLocale::UnitedStates)) << ""
                                     << "recherche=abc&langue=";
    QTest::newRow("no country") << query("abc", "comics", QVariant()) << ""
                                << "recherche=abc&langue=";
    // The query asks for France, but the active countries don't include it, so the language is
    // empty as for a foreign country.
    QTest::newRow("France left out of the countries") << query("abc", "comics") << "225"
                                                      << "recherche=abc&langue=";
    QTest::newRow("no keyword") << query(QVariant(), "comics") << ""
                                << "recherche=&langue=Francais";
    // Type, page and criteria are all set to something unusual here, and none of them shows in the
    // address: the items are the same as for a text search.
    Query barcode = query("9782203001190", "comics");
    barcode.insert(AbstractSearchDriver::SearchTypeKey, 0);
    barcode.insert(AbstractSearchDriver::PageKey, 3);
    barcode.insert(AbstractSearchDriver::CriteriaKey, QStringList{"Title"});
    QTest::newRow("a barcode, a page and criteria: all alike") << barcode << ""
                                                               << "recherche=9782203001190&langue=Francais";
}

void TestBDGestDriver::queryItems()
{
    QFETCH(Query, query);
    QFETCH(QString, active);
    QFETCH(QString, items);
    // Made by hand because driver() has no way to set the active countries. No network manager is
    // needed, as the request is built but not sent.
    auto made = std::make_unique<BDGestSearchDriver>();
    made->setValues({{QStringLiteral("KeyType"), QStringLiteral("BDGest7")},
                     {QStringLiteral("Key"), QStringLiteral("K")},
                     {QStringLiteral("ActiveCountries"), active}});
    const QNetworkRequest request = made->queryRequest(query);
    QCOMPARE(request.url().query(QUrl::FullyEncoded), items);
    // The user agent is the one header set on the request; anything added to it would show up
    // here.
    QCOMPARE(request.rawHeaderList(), QList<QByteArray>{"User-Agent"});
}

// One thematic decides both the search page and the picture folder, so the two are listed side by
// side. Letter case is ignored, as "POP_Collectible" shows, and an empty thematic falls back to
// the albums.
void TestBDGestDriver::pages_data()
{
    QTest::addColumn<QString>("thematic");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("folder");
    QTest::newRow("comics") << "comics"
                            << "bel_album.php"
                            << "Couvertures";
    QTest::newRow("book") << "book"
                          << "bel_album.php"
                          << "Couvertures";
    QTest::newRow("none") << ""
                          << "bel_album.php"
                          << "Couvertures";
    QTest::newRow("POP_Collectible") << "POP_Collectible"
                                     << "bel_parabd.php"
                                     << "ParaBD";
    QTest::newRow("comics-magazine") << "comics-magazine"
                                     << "bel_revue.php"
                                     << "Revue";
    QTest::newRow("Comics-Magazine") << "Comics-Magazine"
                                     << "bel_revue.php"
                                     << "Revue";
}

void TestBDGestDriver::pages()
{
    QFETCH(QString, thematic);
    QFETCH(QString, page);
    QFETCH(QString, folder);
    auto made = driver();
    QCOMPARE(made->searchPageUrl(thematic).toString(), QStringLiteral("%1/bdgest7/%2").arg(site, page));
    QCOMPARE(made->queryRequest(query("x", thematic)).url().path(), QStringLiteral("/bdgest7/") + page);
    QCOMPARE(BDGestSearchDriver::pictureUrl(QStringLiteral("Couv_1.jpg"), thematic).toString(),
             QStringLiteral("%1/%2/Couv_1.jpg").arg(site, folder));
    // Without a file name the result is the folder's address with its closing slash, not an empty
    // address.
    QCOMPARE(BDGestSearchDriver::pictureUrl(QString(), thematic).toString(),
             QStringLiteral("%1/%2/").arg(site, folder));
    // A row's picture is made from its "Recto" value and its own thematic; no absolute address is
    // stored in the row.
    const AbstractSearchResult result(thematic, QVariantMap{{"Recto", "Couv_2.jpg"}});
    QCOMPARE(made->pixmapUrl(result), QUrl(QStringLiteral("%1/%2/Couv_2.jpg").arg(site, folder)));
}

void TestBDGestDriver::albumPages_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("page");
    // The apostrophe and the spaces become hyphens, "é" becomes "e" and "à" becomes "a", which
    // turns "L'été à Paris" into "L-ete-a-Paris".
    QTest::newRow("the site's spelling") << "123" << QStringLiteral("L'été à Paris")
                                         << "album-123-BD-L-ete-a-Paris.html";
    QTest::newRow("ç and è") << "7" << QStringLiteral("Leçon très") << "album-7-BD-Lecon-tres.html";
    // Replacement works by character and not by word: in "Été" the capital stays and is encoded as
    // %C3%89, while the small "é" becomes a plain "e".
    QTest::newRow("capitals and other accents are encoded, not replaced")
        << "8" << QStringLiteral("Été ê Ç") << "album-8-BD-%C3%89te-%C3%AA-%C3%87.html";
    // The slash has to be encoded like the rest, or the title would add a level to the path; the
    // spaces around it become hyphens as usual.
    QTest::newRow("signs of an address stay in the title")
        << "9" << QStringLiteral("Qui? #1 / 50% & co") << "album-9-BD-Qui%3F-%231-%2F-50%25-%26-co.html";
    QTest::newRow("and in the id") << "1?x=2#y"
                                   << "T"
                                   << "album-1%3Fx%3D2%23y-BD-T.html";
    QTest::newRow("nothing") << ""
                             << ""
                             << "album--BD-.html";
}

void TestBDGestDriver::albumPages()
{
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(QString, page);
    const QUrl url = BDGestSearchDriver::albumPageUrl(id, title);
    QCOMPARE(url.toString(QUrl::FullyEncoded), site + QLatin1Char('/') + page);
    QCOMPARE(url.host(), QStringLiteral("www.comics.test"));
    // A bare "?" or "#" in the id or title would have ended the path early and moved the rest into
    // the query or fragment.
    QVERIFY(!url.hasQuery());
    QVERIFY(!url.hasFragment());
}

void TestBDGestDriver::checkLogin_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<QString>("message");
    // The status is the first character once the markers and the white space around it are gone:
    // "[DEBUT] 1 [FIN]" and "1 Bienvenue" both come down to "1". Any text after a good status is
    // dropped.
    QTest::newRow("1") << "1" << true << "";
    QTest::newRow("white space around") << " \r\n 1 \n" << true << "";
    QTest::newRow("markers") << "[DEBUT]1[FIN]" << true << "";
    QTest::newRow("markers and white space") << "[DEBUT] 1 [FIN]\r\n" << true << "";
    QTest::newRow("text after") << "1 Bienvenue" << true << "";
    QTest::newRow("refused") << QStringLiteral("0Clé refusée") << false << QStringLiteral("Clé refusée");
    QTest::newRow("refused within markers")
        << QStringLiteral("[DEBUT]0Compte expiré[FIN]") << false << QStringLiteral("Compte expiré");
    // Every status but "1" in this table is a refusal. Just the status character is cut off, so
    // the space after it stays in the message.
    QTest::newRow("another status") << "2 Trop de connexions" << false << " Trop de connexions";
    QTest::newRow("a status alone") << "0" << false << "";
    // An empty reply counts as a refusal and still emits an error, with an empty text.
    QTest::newRow("empty") << "" << false << "";
}

void TestBDGestDriver::checkLogin()
{
    QFETCH(QString, reply);
    QFETCH(bool, logged);
    QFETCH(QString, message);
    auto made = driver();
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    QCOMPARE(made->checkLogin(reply), logged);
    // A refusal emits exactly one signal, even when there is no message to pass on, so the user's
    // search doesn't end unnoticed.
    QCOMPARE(errors.count(), logged ? 0 : 1);
    if (!logged)
        QCOMPARE(errors.first().first().toString(), message);
}

void TestBDGestDriver::fieldTypeNames_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "AlbumId";
    // Several names share the value 5 and the lookup returns the first. Data is therefore stored
    // under "Illustrator", which is why fieldPaths_data() expects that path for both "story" and
    // "illustrator".
    QTest::newRow("5: the first key") << 5 << "Illustrator";
    QTest::newRow("9") << 9 << "Unknow2";
    QTest::newRow("13") << 13 << "Format";
    QTest::newRow("20") << 20 << "Unknow20";
    QTest::newRow("31") << 31 << "SerieId";
    QTest::newRow("39") << 39 << "Unknow39";
    QTest::newRow("40") << 40 << "Verso";
    QTest::newRow("41") << 41 << "Unknow41";
}

void TestBDGestDriver::fieldTypeNames()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QCOMPARE(BDGestSearchDriver::fieldTypeName(value), name);
}

// The path column has three states: a text is the path to read, an empty text is a field that is
// listed but gets nothing from this service, and null is a field that isn't listed.
void TestBDGestDriver::fieldPaths_data()
{
    QTest::addColumn<QString>("thematic");
    QTest::addColumn<QString>("field");
    // Null: no row at all.
    QTest::addColumn<QString>("path");
    const QString comments = ThematicsFactory::textTabColumn(0);
    const QString notes = ThematicsFactory::textTabColumn(2);
    const QString summary = ThematicsFactory::textTabColumn(9);
    for (const char *thematic : {"comics", "book"}) {
        // Takes the thematic by value and puts it into the row's name, as in "comics story", so
        // that the two passes of the loop don't produce the same names.
        auto row = [thematic](const char *field, const QString &path) {
            QTest::addRow("%s %s", thematic, field) << thematic << field << path;
        };
        row("story", "Illustrator");
        row("illustrator", "Illustrator");
        row("serie", "Serie");
        row("number", "Number");
        row("edition_type", "Edition");
        row("format", "Format");
        row("dedicated", "HS");
        row("cotation", "Cost");
        row("eancode", "ISBN");
        row("legal_printing_date", "LegalDepot");
        row("pages_number", "PagesNumber");
        row("colors", "Colors");
        row("buy_date", "");
        row("state", "");
        row("wishlist", "");
        QTest::addRow("%s personal notes", thematic) << thematic << notes << "EditionInformations";
        QTest::addRow("%s summary", thematic) << thematic << summary << "";
    }
    // The two thematics differ here: comics lists the comments field with an empty path, while
    // book has no row for it.
    QTest::newRow("comics comments") << "comics" << comments << "";
    QTest::newRow("book has no comments") << "book" << comments << QString();
    QTest::newRow("no path Story") << "comics"
                                   << "Story" << QString();
}

void TestBDGestDriver::fieldPaths()
{
    QFETCH(QString, thematic);
    QFETCH(QString, field);
    QFETCH(QString, path);
    auto made = driver();
    const QHash<QString, QString> rows = made->fieldPaths().value(thematic);
    // fieldPath() gives an empty text both for a missing row and for an empty path, and QCOMPARE
    // treats null and empty as equal. This line is what tells the two apart.
    QCOMPARE(rows.contains(field), !path.isNull());
    QCOMPARE(made->fieldPath(thematic, field), path.isNull() ? QString() : path);
}

void TestBDGestDriver::tables()
{
    auto made = driver();
    QCOMPARE(made->name(), QStringLiteral("BDGest"));
    QCOMPARE(made->type(), 0);
    QVERIFY(!made->isLogged());
    QCOMPARE(made->encoding(), QByteArray("Windows-1252"));
    QCOMPARE(made->supportedCountries(), QList<QLocale::Country>{QLocale::France});
    // The value kept for the country is the word that goes out as "langue", not a host name; the
    // host comes from siteAddress().
    QCOMPARE(made->countryHosts(), (AbstractSearchDriver::CountryHosts{{QLocale::France, QStringLiteral("Francais")}}));
    QVERIFY(made->criteria().isEmpty());
    // One row more than book, which fits the comments field that comics alone has in
    // fieldPaths_data().
    QCOMPARE(made->fieldPaths().value(QStringLiteral("comics")).size(), 25);
    QCOMPARE(made->fieldPaths().value(QStringLiteral("book")).size(), 24);
    QStringList thematics = made->supportedThematics();
    thematics.sort();
    QCOMPARE(thematics, (QStringList{"book", "comics"}));
    QCOMPARE(made->filters(),
             (QList<SearchResultFilter>{SearchResultFilter(42, -1, QStringLiteral("Serie Filter")),
                                        SearchResultFilter(43, -1, QStringLiteral("Edition Filter"))}));
    QCOMPARE(made->values().value(QStringLiteral("Backend")), QStringLiteral("BDGest"));
    // France left out of the active countries: no country to search.
    made->setValues({{QStringLiteral("ActiveCountries"), QStringLiteral("225")}});
    // This emptied table is what leaves "langue=" without a value in queryItems().
    QVERIFY(made->countryHosts().isEmpty());
}

void TestBDGestDriver::resultThematics_data()
{
    QTest::addColumn<QVariant>("backendType");
    QTest::addColumn<QStringList>("thematics");
    // The backend type is read as a number, and a missing or unreadable one counts as 0, which is
    // this driver's own type. Rows of other types, such as 1 and 501, get no thematics.
    QTest::newRow("0") << QVariant("0") << QStringList{"comics", "book"};
    QTest::newRow("missing") << QVariant() << QStringList{"comics", "book"};
    QTest::newRow("no number") << QVariant("BDGest") << QStringList{"comics", "book"};
    QTest::newRow("1") << QVariant("1") << QStringList();
    QTest::newRow("501") << QVariant("501") << QStringList();
}

void TestBDGestDriver::resultThematics()
{
    QFETCH(QVariant, backendType);
    QFETCH(QStringList, thematics);
    QVariantMap data;
    if (backendType.isValid())
        data.insert(QStringLiteral("#BackendType"), backendType);
    // The row says "video", which this driver doesn't support, to show that the answer depends on
    // the backend type and not on the row's thematic.
    QCOMPARE(driver()->resultThematics(AbstractSearchResult(QStringLiteral("video"), data)), thematics);
}

// The site keeps the login in a cookie: the search sends it back, and a second search needs no login.
void TestBDGestDriver::loginCookieGoesWithTheSearch()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    useSite(QStringLiteral("http://") + server.hostAndPort());
    const QByteArray cookie = "BDGSESSID=4f2a";
    server.route(QStringLiteral("/bdgest7/bel_droits.php"),
                 LoopbackHttpServer::settingCookie(LoopbackHttpServer::content("[DEBUT]1[FIN]", "text/plain"), cookie));
    // Answers with a refusal when the cookie is missing, so a search that lost it would not give
    // the two albums expected below.
    server.requireCookie(QStringLiteral("/bdgest7/bel_album.php"), cookie,
                         LoopbackHttpServer::content("0Vous n'êtes pas connecté", "text/plain"));
    server.route(QStringLiteral("/bdgest7/bel_album.php"),
                 LoopbackHttpServer::content(
                     TestSupport::readData(QStringLiteral("search_engine/bdgest/reply-albums.txt")), "text/plain"));
    auto made = driver();
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    const AbstractSearchResult::List results = made->search(query(QStringLiteral("Lune"), QStringLiteral("comics")));
    // The description can be evaluated even when the check passes, and first() must not be called
    // on an empty spy, hence the second test of isEmpty().
    QVERIFY2(errors.isEmpty(), errors.isEmpty() ? "" : qPrintable(errors.first().first().toString()));
    QCOMPARE(results.size(), 2);
    QVERIFY(made->isLogged());
    // Decoded as the site writes: Windows-1252.
    QCOMPARE(results.first().data().value(QStringLiteral("#Title")).toString(),
             QStringLiteral("On a marché sur la Lune"));
    // "œ" here and "€" in the next line exist in Windows-1252 but not in Latin-1, so decoding with
    // the wrong one of these two would show.
    QCOMPARE(results.last().data().value(QStringLiteral("Serie")).toString(), QStringLiteral("Sœurs de sang"));
    QCOMPARE(results.last().data().value(QStringLiteral("Cost")).toString(), QStringLiteral("12 €"));

    const QList<LoopbackHttpServer::Request> received = server.received();
    // Exactly two requests, in this order: the login has to be answered before the search can send
    // its cookie.
    QCOMPARE(received.size(), 2);
    QCOMPARE(received.at(0).target, QStringLiteral("/bdgest7/bel_droits.php?cle=K3Y-2024"));
    QCOMPARE(received.at(0).header("User-Agent"), QByteArray("BDGest7"));
    QCOMPARE(received.at(1).target, QStringLiteral("/bdgest7/bel_album.php?recherche=Lune&langue=Francais"));
    QCOMPARE(received.at(1).header("User-Agent"), QByteArray("BDGest7"));
    QVERIFY(received.at(1).cookie.contains(cookie));

    // The driver remembers that it is logged in, so a second search adds one request to the album
    // page and none to the login page.
    QCOMPARE(made->search(query(QStringLiteral("Lune"), QStringLiteral("comics"))).size(), 2);
    QCOMPARE(server.requestCount(QStringLiteral("/bdgest7/bel_droits.php")), 1);
    QCOMPARE(server.requestCount(QStringLiteral("/bdgest7/bel_album.php")), 2);
}

// The site's refusal reaches the user without its status character; nothing is searched, and
// the next search logs in again.
void TestBDGestDriver::refusedKey()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    useSite(QStringLiteral("http://") + server.hostAndPort());
    // The accents are single Windows-1252 bytes. The last "e" is written as \x65 because a plain
    // "e" after \xe9 would be taken as another digit of that escape.
    server.route(QStringLiteral("/bdgest6proxy/bel_droits.php"),
                 LoopbackHttpServer::content("0Cl\xe9 refus\xe9\x65", "text/plain"));
    // A reply that would make a row, so a search sent in spite of the refusal would show both in
    // the results and in the request count.
    server.route(QStringLiteral("/bdgest6proxy/bel_album.php"),
                 LoopbackHttpServer::content("1|Serie|1|E|Titre", "text/plain"));
    auto made = driver(QStringLiteral("iBede"));
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    // The same driver searches twice. Each run must add one error and one login request, which
    // shows that a refusal is neither remembered nor taken for a login.
    for (int run = 1; run <= 2; ++run) {
        QVERIFY(made->search(query(QStringLiteral("Lune"), QStringLiteral("book"))).isEmpty());
        QCOMPARE(errors.count(), run);
        QCOMPARE(errors.last().first().toString(), QStringLiteral("Clé refusée"));
        QVERIFY(!made->isLogged());
        QCOMPARE(server.requestCount(QStringLiteral("/bdgest6proxy/bel_droits.php")), run);
    }
    QCOMPARE(server.requestCount(QStringLiteral("/bdgest6proxy/bel_album.php")), 0);
}

// A login that fails on the network is told with the server's error, without the address's key.
void TestBDGestDriver::failingLoginTellsNoKey()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    useSite(QStringLiteral("http://") + server.hostAndPort());
    LoopbackHttpServer::Reply failure = LoopbackHttpServer::content("<html>Down for maintenance</html>", "text/html");
    // An HTTP error status makes the transfer itself fail, unlike refusedKey(), where the site
    // answers normally and the refusal is in the text.
    failure.status = 503;
    failure.reason = "Service Unavailable";
    server.route(QStringLiteral("/bdgest7/bel_droits.php"), failure);
    auto made = driver();
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    QStringList lines;
    {
        // Collects the messages written during the search; they are copied out before the log
        // object goes, so the checks below run outside it.
        MessageLog log;
        QVERIFY(made->search(query(QStringLiteral("Lune"), QStringLiteral("comics"))).isEmpty());
        lines = MessageLog::lines();
    }
    QCOMPARE(errors.count(), 1);
    const QString error = errors.first().first().toString();
    QVERIFY2(error.contains(QLatin1String("Service Unavailable")), qPrintable(error));
    // Qt's error text for a failed transfer quotes the full address, and the login's address
    // contains the key. Both the log and the error signal are searched, for the key itself and for
    // the name of its query item.
    for (const QString &text : lines + QStringList{error}) {
        QVERIFY2(!text.contains(QLatin1String("K3Y-2024")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("cle=")), qPrintable(text));
    }
    // Without a login the search is not sent at all, as after a refusal.
    QCOMPARE(server.requestCount(QStringLiteral("/bdgest7/bel_album.php")), 0);
}

QTEST_MAIN(TestBDGestDriver)
#include "tst_bdgestdriver.moc"
