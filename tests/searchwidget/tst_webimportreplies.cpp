#include "searchengine.h"
#include "searchwidgetmodel.h"
#include "stylizedbutton.h"
#include "testsupport.h"
#include "webimportfixture.h"

#include <QNetworkReply>
#include <QTimer>
#include <QtTest>

// What replies from outside make the web import window send and do, checked on the requests
// the services received: names of pictures and releases stay one segment under their folder,
// a reply listing more films or releases than a page gets no more full-data requests than the
// page holds, a comic reply of separators lists nothing; a large reply is read, and its rows
// listed, with the event loop running between slices, and a stop ends it; a reply claiming
// thousands of pages gets the buttons of those around the current one.
class TestWebImportReplies : public QObject
{
    Q_OBJECT
private slots:
    void namesStayInTheirFolder_data();
    void namesStayInTheirFolder();
    void fullDataOfOnePage_data();
    void fullDataOfOnePage();
    void separatorsOnly();
    void largeRepliesLetTheWindowRun_data();
    void largeRepliesLetTheWindowRun();
    void stopWhileReading();
    void pagesAroundTheCurrentOne();
};

namespace
{
// The requests of the server, their paths only.
QStringList paths(const LoopbackHttpServer &server)
{
    QStringList list;
    for (const QString &target : server.requests())
        list << target.section(QLatin1Char('?'), 0, 0);
    return list;
}
} // namespace

void TestWebImportReplies::namesStayInTheirFolder_data()
{
    QTest::addColumn<int>("driver");
    QTest::addColumn<QString>("reply");
    // Paths the site must receive, once the rows are listed; paths it must not.
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("neverAsked");
    QTest::newRow("a comic's picture above its folder")
        << int(WebImportFixture::BDGest) << "bdgest/reply-picture-outside-folder.txt"
        << QStringList{"/Couvertures/..%2F..%2F..%2F..%2Fetc%2Fpasswd"}
        << QStringList{"/etc/passwd", "/Couvertures/..", "/Couvertures/", "/"};
    QTest::newRow("releases named . and ..")
        << int(WebImportFixture::Discogs) << "discogs/search-dot-ids.xml" << QStringList{"/release/367084"}
        << QStringList{"/", "/release/", "/release/.", "/release/.."};
}

void TestWebImportReplies::namesStayInTheirFolder()
{
    QFETCH(int, driver);
    QFETCH(QString, reply);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, neverAsked);
    WebImportFixture f;
    QVERIFY(f.setUp());
    const QByteArray body = TestSupport::readData(QStringLiteral("search_engine/") + reply);
    QVERIFY(!body.isEmpty());
    if (driver == WebImportFixture::BDGest) {
        f.routeBDGest();
        f.site.route(QStringLiteral("/bdgest7/bel_album.php"), LoopbackHttpServer::content(body, "text/plain"));
    } else {
        f.routeDiscogs();
        f.site.route(QStringLiteral("/search"), LoopbackHttpServer::content(body, "text/xml"));
    }
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, driver, QStringLiteral("anything")));
    QTRY_VERIFY(!window->engine()->isBusy());
    QVERIFY(window->resultModel()->rowCount() > 0);
    for (const QString &path : asked)
        QTRY_VERIFY2(paths(f.site).contains(path), qPrintable(paths(f.site).join(QLatin1Char(' '))));
    for (const QString &path : neverAsked)
        QVERIFY2(!paths(f.site).contains(path), qPrintable(path));
}

void TestWebImportReplies::fullDataOfOnePage_data()
{
    QTest::addColumn<int>("driver");
    QTest::addColumn<int>("listed");
    // "start-end" of the music reply's page.
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("fetches");
    QTest::newRow("30 films") << int(WebImportFixture::AlloCine) << 30 << QString() << 10;
    QTest::newRow("30 releases said to be on the page") << int(WebImportFixture::Discogs) << 30 << "1-30" << 20;
    QTest::newRow("30 releases on a last page of 5") << int(WebImportFixture::Discogs) << 30 << "41-45" << 5;
    QTest::newRow("30 releases, no page said") << int(WebImportFixture::Discogs) << 30 << QString() << 20;
}

void TestWebImportReplies::fullDataOfOnePage()
{
    QFETCH(int, driver);
    QFETCH(int, listed);
    QFETCH(QString, page);
    QFETCH(int, fetches);
    WebImportFixture f;
    QVERIFY(f.setUp());
    QString fetchPath;
    if (driver == WebImportFixture::AlloCine) {
        QByteArray films;
        for (int i = 0; i < listed; ++i)
            films += QByteArray(i ? "," : "") + "{\"code\": " + QByteArray::number(100 + i) + "}";
        f.site.route(
            QStringLiteral("/rest/v3/search"),
            LoopbackHttpServer::content("{\"feed\": {\"count\": 10, \"totalResults\": 30, \"movie\": [" + films + "]}}",
                                        "application/json"));
        fetchPath = QStringLiteral("/rest/v3/movie");
    } else {
        QByteArray results;
        for (int i = 0; i < listed; ++i)
            results += "<result><uri>https://www.music.test/release/" + QByteArray::number(100 + i) + "</uri></result>";
        const QByteArray bounds = page.isEmpty() ? QByteArray()
                                                 : " start=\"" + page.section('-', 0, 0).toLatin1() + "\" end=\"" +
                                                       page.section('-', 1).toLatin1() + "\"";
        f.site.route(QStringLiteral("/search"),
                     LoopbackHttpServer::content("<resp stat=\"ok\"><searchresults" + bounds + " numResults=\"45\">" +
                                                     results + "</searchresults></resp>",
                                                 "text/xml"));
        fetchPath = QStringLiteral("/release/");
    }
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, driver, QStringLiteral("anything")));
    QTRY_VERIFY(!window->engine()->isBusy());
    const QStringList sent = paths(f.site).filter(fetchPath);
    QCOMPARE(sent.size(), fetches);
    // The first ones of the reply, in its order.
    if (driver == WebImportFixture::Discogs)
        QCOMPARE(sent.first(), QStringLiteral("/release/100"));
}

void TestWebImportReplies::separatorsOnly()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeBDGest();
    f.site.route(
        QStringLiteral("/bdgest7/bel_album.php"),
        LoopbackHttpServer::content(
            TestSupport::readData(QStringLiteral("search_engine/bdgest/reply-separators-only.txt")), "text/plain"));
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, WebImportFixture::BDGest, QStringLiteral("anything")));
    QTRY_VERIFY(!window->engine()->isBusy());
    QCOMPARE(window->resultModel()->rowCount(), 0);
    QCOMPARE(window->statusText(), QStringLiteral("0 result(s)"));
    QVERIFY(window->errorText().isEmpty());
    QCOMPARE(paths(f.site), (QStringList{"/bdgest7/bel_droits.php", "/bdgest7/bel_album.php"}));
}

namespace
{
// A reply of that many items of the driver, and the rows it lists.
QByteArray largeReply(int driver, int items, int *rows)
{
    QByteArray body;
    *rows = items;
    switch (driver) {
    case WebImportFixture::Amazon:
        body = "<ItemSearchResponse><Items><TotalPages>1</TotalPages>";
        for (int i = 0; i < items; ++i)
            body += "<Item><ASIN>B" + QByteArray::number(i) + "</ASIN><ItemAttributes><Author>Author " +
                    QByteArray::number(i) + "</Author><ProductGroup>Book</ProductGroup><Title>Title " +
                    QByteArray::number(i) + "</Title></ItemAttributes></Item>";
        return body + "</Items></ItemSearchResponse>";
    case WebImportFixture::BDGest:
        body = "[DEBUT]";
        for (int i = 0; i < items; ++i)
            body += QByteArray::number(i) + "|Serie|1|EO|Title " + QByteArray::number(i) +
                    "|Author|Drawing|Colors|Editor||01/2000|978|0|0|N|N|N|N|48|c" + QByteArray::number(i) + ".jpg##";
        return body + "[FIN]";
    case WebImportFixture::AlloCine:
        // The films have no full data here: the search reply alone is read.
        *rows = 0;
        body = "{\"feed\": {\"count\": 10, \"totalResults\": 30, \"movie\": [";
        for (int i = 0; i < items; ++i)
            body += QByteArray(i ? "," : "") + "{\"originalTitle\": \"No code " + QByteArray::number(i) + "\"}";
        return body + "]}}";
    default:
        // Results without an id: nothing to fetch, the reply alone is read.
        *rows = 0;
        body = "<resp stat=\"ok\"><searchresults start=\"1\" end=\"20\" numResults=\"40\">";
        for (int i = 0; i < items; ++i)
            body += "<result><title>Release " + QByteArray::number(i) +
                    "</title><uri>https://www.music.test/release/</uri>"
                    "</result>";
        return body + "</searchresults></resp>";
    }
}

QString searchPath(int driver)
{
    switch (driver) {
    case WebImportFixture::Amazon:
        return QStringLiteral("/onca/soap");
    case WebImportFixture::BDGest:
        return QStringLiteral("/bdgest7/bel_album.php");
    case WebImportFixture::AlloCine:
        return QStringLiteral("/rest/v3/search");
    default:
        return QStringLiteral("/search");
    }
}

void routeLarge(WebImportFixture &f, int driver, const QByteArray &body)
{
    if (driver == WebImportFixture::BDGest)
        f.routeBDGest();
    LoopbackHttpServer &server = driver == WebImportFixture::Amazon ? f.amazon : f.site;
    server.route(searchPath(driver), LoopbackHttpServer::content(body, "text/plain"));
}

// Whether the driver is reading a reply now, no full data awaited.
bool reading(WebImportWidget *window, int driver)
{
    const AbstractSearchDriver *searching = window->engine()->driver(driver);
    const QNetworkReply *reply = searching ? searching->currentReply() : nullptr;
    return searching && searching->isReading() && (!reply || reply->isFinished());
}
} // namespace

void TestWebImportReplies::largeRepliesLetTheWindowRun_data()
{
    QTest::addColumn<int>("driver");
    QTest::addColumn<int>("items");
    QTest::newRow("Amazon, 5,000 items") << int(WebImportFixture::Amazon) << 5000;
    QTest::newRow("BDGest, 5,000 albums") << int(WebImportFixture::BDGest) << 5000;
    QTest::newRow("AlloCine, 20,000 films") << int(WebImportFixture::AlloCine) << 20000;
    QTest::newRow("Discogs, 20,000 releases") << int(WebImportFixture::Discogs) << 20000;
}

void TestWebImportReplies::largeRepliesLetTheWindowRun()
{
    QFETCH(int, driver);
    QFETCH(int, items);
    WebImportFixture f;
    QVERIFY(f.setUp());
    int rows = 0;
    routeLarge(f, driver, largeReply(driver, items, &rows));
    WebImportWidget *window = f.window();
    QVERIFY(window);
    // Turns of the event loop while the reply is read, and while its rows are listed.
    int turnsReading = 0;
    int turnsListing = 0;
    QTimer turns;
    turns.setInterval(0);
    connect(&turns, &QTimer::timeout, this, [&] {
        if (reading(window, driver))
            ++turnsReading;
        const int listed = window->resultModel()->rowCount();
        if (window->isListing() && listed > 0 && listed < rows)
            ++turnsListing;
    });
    turns.start();
    QVERIFY(f.search(window, driver, QStringLiteral("many")));
    QTRY_VERIFY_WITH_TIMEOUT(!window->engine()->isBusy() && !window->isListing(), 60000);
    turns.stop();
    QVERIFY2(turnsReading > 0, "the event loop did not run while the reply was read");
    QCOMPARE(window->resultModel()->rowCount(), rows);
    if (rows > WebImportWidget::listingBatch)
        QVERIFY2(turnsListing > 0, "the rows were listed in one turn");
    QCOMPARE(window->statusText(), QStringLiteral("%1 result(s)").arg(rows));
}

void TestWebImportReplies::stopWhileReading()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    int rows = 0;
    routeLarge(f, WebImportFixture::Amazon, largeReply(WebImportFixture::Amazon, 20000, &rows));
    WebImportWidget *window = f.window();
    QVERIFY(window);
    bool stopped = false;
    QTimer turns;
    turns.setInterval(0);
    connect(&turns, &QTimer::timeout, this, [&] {
        if (!stopped && reading(window, WebImportFixture::Amazon)) {
            stopped = true;
            QTest::mouseClick(window->stopButton(), Qt::LeftButton);
        }
    });
    turns.start();
    QVERIFY(f.search(window, WebImportFixture::Amazon, QStringLiteral("many")));
    QTRY_VERIFY(!window->engine()->isBusy());
    turns.stop();
    QVERIFY(stopped);
    QCOMPARE(window->resultModel()->rowCount(), 0);
    QCOMPARE(window->statusText(), QStringLiteral("The search was stopped."));
    QVERIFY(window->searchButton()->isEnabled());
}

void TestWebImportReplies::pagesAroundTheCurrentOne()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeAlloCine();
    // A million films, ten a page.
    QByteArray page = TestSupport::readData(QStringLiteral("search_engine/allocine/search-page.json"));
    page.replace("\"totalResults\": 25", "\"totalResults\": 1000000");
    f.site.route(QStringLiteral("/rest/v3/search"), LoopbackHttpServer::content(page, "application/json"));
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, WebImportFixture::AlloCine, QStringLiteral("metropolis")));
    QTRY_VERIFY(!window->engine()->isBusy() && !window->isListing());
    auto numbers = [window] {
        QStringList shown;
        for (const StylizedButton *button : window->pageButtons())
            shown << button->text();
        return shown;
    };
    QCOMPARE(window->pageButtons().size(), WebImportWidget::maximumPageButtons);
    QCOMPARE(numbers().first(), QStringLiteral("1"));
    QVERIFY(window->pageButtons().first()->isChecked());
    QTest::mouseClick(window->pageButtons().last(), Qt::LeftButton);
    QTRY_VERIFY(!window->engine()->isBusy() && !window->isListing());
    QVERIFY(f.site.requests().filter(QStringLiteral("/rest/v3/search")).last().contains(QLatin1String("page=20")));
    QCOMPARE(numbers().first(), QStringLiteral("10"));
    QCOMPARE(numbers().last(), QStringLiteral("29"));
    for (const StylizedButton *button : window->pageButtons())
        QCOMPARE(button->isChecked(), button->text() == QLatin1String("20"));
}

QTEST_MAIN(TestWebImportReplies)
#include "tst_webimportreplies.moc"
