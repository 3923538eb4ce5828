#include "searchengine.h"
#include "searchwidgetmodel.h"
#include "testsupport.h"
#include "webimportfixture.h"

#include <QtTest>

// What replies from outside make the web import window send, checked on the requests the
// services received: names of pictures and releases stay one segment under their folder, a
// reply listing more films or releases than a page gets no more full-data requests than the
// page holds, and a comic reply of separators lists nothing.
class TestWebImportReplies : public QObject
{
    Q_OBJECT
private slots:
    void namesStayInTheirFolder_data();
    void namesStayInTheirFolder();
    void fullDataOfOnePage_data();
    void fullDataOfOnePage();
    void separatorsOnly();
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

QTEST_MAIN(TestWebImportReplies)
#include "tst_webimportreplies.moc"
