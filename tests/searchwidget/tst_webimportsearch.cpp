/*
 * Each test builds its own fixture, sets it up, gives the loopback servers their replies, and then
 * opens the import window and searches as a user would. The replies arrive through the event loop,
 * so the tests poll with the QTRY macros until the rows, the error text or the idle engine show
 * that the work is over. What the servers recorded is then compared with what the widgets show,
 * which ties a choice in the window to the bytes it sent. The order counts: routes and settings
 * must be in place before the search that uses them.
 */
#include "applicationsettings.h"
#include "searchdriverfactory.h"
#include "searchdriverproperties.h"
#include "searchresultproxymodel.h"
#include "searchserviceconfiguration.h"
#include "searchwidgetmodel.h"
#include "stylizedbutton.h"
#include "testsupport.h"
#include "webimportfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

// The web import window's searches on the multimedia collection, its drivers on loopback: the
// choices each driver offers (the categories a mask of the collection is for), the words sent
// with their page and criteria, the pages Amazon offers, the BDGest series filter, a code
// looked up on the drivers that can, a stop while a release is fetched, a service's message
// shown as it is written, what each driver lacks when none can search, and what happened on
// the network said once, before any parser's words.
class TestWebImportSearch : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a slot ending in _data before the slot named like it, and then runs that slot
    // once per row. The names and types given to addColumn must match the QFETCH lines of the
    // partner, or the test stops there.
    void choices_data();
    void choices();
    void wordsPagesAndCriteria();
    void seriesFilter();
    void codeGoesToTheDriversThatLookCodesUp();
    void stopDuringAFetch();
    void serviceMessageAsPlainText();
    void nothingReady_data();
    void nothingReady();
    void networkFailures_data();
    void networkFailures();
};

// Categories and countries are expected as the item data of the combo boxes, not as the words
// shown, while criteria are the texts of the menu. The lists are compared whole, so their order
// counts too.
void TestWebImportSearch::choices_data()
{
    QTest::addColumn<int>("driver");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QStringList>("countries");
    QTest::addColumn<QStringList>("criteria");
    QTest::newRow("Amazon") << int(WebImportFixture::Amazon) << QStringList{"book", "music", "video", "videogame"}
                            << QStringList{"225", "74"} << QStringList{"All", "Author", "Publisher", "Title"};
    // An empty criteria list stands for a driver whose criteria button stays hidden. An empty
    // country list means that the country box has no entries.
    QTest::newRow("BDGest") << int(WebImportFixture::BDGest) << QStringList{"book"} << QStringList{"74"}
                            << QStringList();
    QTest::newRow("Discogs") << int(WebImportFixture::Discogs) << QStringList{"music"} << QStringList()
                             << QStringList();
    QTest::newRow("AlloCine") << int(WebImportFixture::AlloCine) << QStringList{"video"} << QStringList()
                              << QStringList();
}

// Opens the window for books whatever the row, then switches to the row's driver and reads back
// what the boxes offer. The switch is part of the test: the boxes must be refilled and keep
// nothing of the driver that was current before.
void TestWebImportSearch::choices()
{
    QFETCH(int, driver);
    QFETCH(QStringList, categories);
    QFETCH(QStringList, countries);
    QFETCH(QStringList, criteria);
    WebImportFixture f;
    QVERIFY(f.setUp());
    WebImportWidget *window = f.window(QStringLiteral("book"));
    QVERIFY(window);
    QStringList drivers;
    for (int i = 0; i < window->backendCombo()->count(); ++i)
        drivers << window->backendCombo()->itemText(i);
    QCOMPARE(drivers, (QStringList{"BDGest", "Amazon", "Discogs", "AlloCine"}));
    // Opened for books: the first driver that has them.
    QCOMPARE(window->backendCombo()->currentText(), QStringLiteral("BDGest"));
    // The driver's number is the item data of its entry, so the choice doesn't depend on the
    // entry's place or its label.
    window->backendCombo()->setCurrentIndex(window->backendCombo()->findData(driver));
    QStringList shown;
    for (int i = 0; i < window->categoryCombo()->count(); ++i)
        shown << window->categoryCombo()->itemData(i).toString();
    QCOMPARE(shown, categories);
    QStringList shownCountries;
    for (int i = 0; i < window->countryCombo()->count(); ++i)
        shownCountries << window->countryCombo()->itemData(i).toString();
    QCOMPARE(shownCountries, countries);
    // The collection's country, the United States, when the driver serves it.
    if (countries.contains(QStringLiteral("225")))
        QCOMPARE(window->countryCombo()->currentData().toInt(), 225);
    // isVisibleTo asks whether the button would show if the window did, so the answer doesn't
    // depend on the window being on screen. A hidden button leaves the list empty, which is what
    // the rows without criteria expect.
    QStringList labels;
    if (window->criteriaButton()->isVisibleTo(window))
        for (QAction *action : window->criteriaButton()->menu()->actions())
            labels << action->text();
    QCOMPARE(labels, criteria);
}

// Follows one window through three requests: a first search, a click on the second page, and a
// search with one criterion ticked. The request count is awaited before a later body is read, so
// that last() is the new request and not the one before.
void TestWebImportSearch::wordsPagesAndCriteria()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeAmazon(QStringLiteral("reply-book.xml"), "25");
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, WebImportFixture::Amazon, QStringLiteral("Dune"), QStringLiteral("book")));
    // The search is only started by the call above. Polling runs the event loop, which the
    // loopback server and the window both need to get on with their work.
    QTRY_COMPARE(window->resultModel()->rowCount(), 2);
    QVERIFY2(window->errorText().isEmpty(), qPrintable(window->errorText()));
    QCOMPARE(window->resultModel()->index(0, 0).data().toString(), QStringLiteral("Dune"));
    // 25 pages found, 10 offered.
    QCOMPARE(window->pageButtons().size(), 10);
    QVERIFY(window->pageButtons().first()->isChecked());
    // Copied out because last() will mean another request as soon as the next one arrives.
    const QByteArray first = f.amazon.received().last().body;
    QVERIFY(first.contains("<Keywords>Dune</Keywords>"));
    QVERIFY(first.contains("<SearchIndex>Books</SearchIndex>"));
    QVERIFY(first.contains("<ItemPage>1</ItemPage>"));
    // The results' pictures come when fetched.
    QTRY_VERIFY(!window->resultModel()->index(0, 0).data(SearchWidgetModel::PictureRole).value<QPixmap>().isNull());
    // The second result stays without a picture, so a picture must not spill over from one row to
    // another.
    QVERIFY(window->resultModel()->index(1, 0).data(SearchWidgetModel::PictureRole).value<QPixmap>().isNull());
    TestSupport::grabForReview(window, QStringLiteral("webimport-list"));

    // The buttons count from 0 and the pages from 1: button 1 asks for page 2, which the body must
    // show as ItemPage 2.
    QTest::mouseClick(window->pageButtons().at(1), Qt::LeftButton);
    // The request reaches the loopback server on a later turn of the event loop.
    QTRY_COMPARE(f.amazon.requestCount(), 2);
    QTRY_VERIFY(f.amazon.received().last().body.contains("<ItemPage>2</ItemPage>"));
    QTRY_COMPARE(window->pageButtons().size(), 10);
    QVERIFY(window->pageButtons().at(1)->isChecked());
    QVERIFY(!window->pageButtons().first()->isChecked());

    // One criterion ticked: the words are looked for there alone.
    QMenu *menu = window->criteriaButton()->menu();
    QAction *title = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QLatin1String("Title"))
            title = action;
    QVERIFY(title);
    // Triggering the action ticks it as a click in the menu would. The first entry, All, must then
    // lose its tick, and the button takes the name of the criterion chosen.
    title->trigger();
    QVERIFY(title->isChecked());
    QVERIFY(!menu->actions().first()->isChecked());
    QCOMPARE(window->criteriaButton()->text(), QStringLiteral("Title"));
    QTest::mouseClick(window->searchButton(), Qt::LeftButton);
    QTRY_COMPARE(f.amazon.requestCount(), 3);
    const QByteArray titled = f.amazon.received().last().body;
    QVERIFY(titled.contains("<Title>Dune</Title>"));
    QVERIFY(!titled.contains("<Keywords>"));
    // The window was on page 2 before this search. A new search starts again at page 1 and doesn't
    // carry the old page along.
    QVERIFY(titled.contains("<ItemPage>1</ItemPage>"));
}

// The filter narrows shownResults, which the list and the grid both follow, while resultModel
// holds what the search found. Going back to the first entry therefore brings both rows back
// without a new search.
void TestWebImportSearch::seriesFilter()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeBDGest();
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, WebImportFixture::BDGest, QStringLiteral("Lune")));
    QTRY_COMPARE(window->resultModel()->rowCount(), 2);
    const QList<QComboBox *> filters = window->filterCombos();
    QCOMPARE(filters.size(), 2);
    QComboBox *series = filters.first();
    QCOMPARE(series->itemText(0), QStringLiteral("Serie Filter"));
    // The three entries are the heading at index 0, which filters nothing, and two series to
    // choose from.
    QCOMPARE(series->count(), 3);
    // The site answers with one page.
    QCOMPARE(window->pageButtons().size(), 1);
    series->setCurrentIndex(series->findText(QStringLiteral("Les Aventures de Tintin")));
    // Compared at once, without polling: the filter works on rows already fetched and must take
    // effect before setCurrentIndex returns.
    QCOMPARE(window->shownResults()->rowCount(), 1);
    QCOMPARE(window->shownResults()->index(0, 0).data().toString(), QStringLiteral("On a marché sur la Lune"));
    QCOMPARE(window->resultList()->model()->rowCount(), 1);
    window->gridViewButton()->click();
    QCOMPARE(window->resultGrid()->model()->rowCount(), 1);
    // The picture is polled for because it is fetched apart from the text, and the row is looked
    // up through the filtered model, where index 0 is the one row left.
    QTRY_VERIFY(!window->shownResults()->index(0, 0).data(SearchWidgetModel::PictureRole).value<QPixmap>().isNull());
    TestSupport::grabForReview(window, QStringLiteral("webimport-grid"));
    series->setCurrentIndex(0);
    QCOMPARE(window->shownResults()->rowCount(), 2);
}

// Types a code with hyphens and starts the search with the button, choosing no driver. The code
// must go out as bare digits, 978-2266-233200 becoming 9782266233200, to the drivers that look
// codes up, and their answers must end in one list.
void TestWebImportSearch::codeGoesToTheDriversThatLookCodesUp()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeAmazon(QStringLiteral("reply-book.xml"));
    f.routeBDGest();
    f.routeDiscogs();
    f.routeAlloCine();
    WebImportWidget *window = f.window();
    QVERIFY(window);
    window->keywordEdit()->setText(QStringLiteral("978-2266-233200"));
    QTest::mouseClick(window->searchButton(), Qt::LeftButton);
    // The same replies gave two rows for Amazon and two for BDGest in the tests above, so four
    // rows mean that both answers were kept, neither replacing the other.
    QTRY_COMPARE(window->resultModel()->rowCount(), 4);
    // The counts of zero below prove something only once the engine is idle, since a request to
    // another driver could otherwise still be on its way.
    QTRY_VERIFY(!window->engine()->isBusy());
    // Amazon's item look-up at the United States' host, BDGest's search page; the others
    // have no look-up of codes.
    QCOMPARE(f.amazon.requestCount(), 1);
    const QByteArray lookup = f.amazon.received().first().body;
    QVERIFY(lookup.contains("ItemLookup"));
    QVERIFY(lookup.contains("<ItemId>9782266233200</ItemId>"));
    QCOMPARE(f.site.requestCount(QStringLiteral("/bdgest7/bel_album.php")), 1);
    QVERIFY(f.site.requests().filter(QStringLiteral("recherche=9782266233200")).size() == 1);
    // These two are the search paths of Discogs and AlloCine. Both were given routes, so a request
    // sent there by mistake would be answered and counted.
    QCOMPARE(f.site.requestCount(QStringLiteral("/search")), 0);
    QCOMPARE(f.site.requestCount(QStringLiteral("/rest/v3/search")), 0);
    // Several results: the user chooses.
    QCOMPARE(window->importList()->topLevelItemCount(), 0);
    QVERIFY(window->pageButtons().isEmpty());
}

// Stops the search at a known moment, when the server receives the request for the first release.
// The search must end with no rows, and the second release must not be asked for.
void TestWebImportSearch::stopDuringAFetch()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    f.routeDiscogs();
    // This reply never ends, so the fetch is sure to be running still when the stop button is
    // clicked. With a normal reply the release could be complete before the click.
    LoopbackHttpServer::Reply stalled;
    stalled.delivery = LoopbackHttpServer::Reply::Delivery::NeverFinishes;
    stalled.body = QByteArray(4096, ' ');
    f.site.route(QStringLiteral("/release/367084"), stalled);
    WebImportWidget *window = f.window();
    QVERIFY(window);
    // The state of the buttons is kept here and checked after the search, because a failing
    // QVERIFY inside the lambda would return from the lambda alone and let the test go on.
    bool stopEnabled = false;
    // Must be set before the search starts, or the request it waits for could come first.
    WebImportFixture::whenRequested(&f.site, QStringLiteral("/release/367084"), 0, [&] {
        stopEnabled = window->stopButton()->isEnabled() && !window->searchButton()->isEnabled();
        QTest::mouseClick(window->stopButton(), Qt::LeftButton);
    });
    QVERIFY(f.search(window, WebImportFixture::Discogs, QStringLiteral("nevermind")));
    QTRY_VERIFY(!window->engine()->isBusy());
    QVERIFY(stopEnabled);
    QCOMPARE(window->resultModel()->rowCount(), 0);
    QCOMPARE(window->statusText(), QStringLiteral("The search was stopped."));
    QCOMPARE(f.site.requestCount(QStringLiteral("/release/4242")), 0);
    QVERIFY(window->searchButton()->isEnabled());
    QVERIFY(!window->stopButton()->isEnabled());
}

// The reply's message holds escaped markup. Reading the XML undoes the escapes once, and the
// brackets and the ampersand must then reach the label as ordinary characters.
void TestWebImportSearch::serviceMessageAsPlainText()
{
    WebImportFixture f;
    QVERIFY(f.setUp());
    LoopbackHttpServer::Reply refusal = LoopbackHttpServer::content(
        "<resp stat=\"fail\"><error msg=\"&lt;b&gt;Invalid&lt;/b&gt; key &amp; &lt;img src=x&gt;\"/></resp>",
        "text/xml");
    // A refusing status together with a readable body gives the window two things to tell, the
    // status and the service's own words.
    refusal.status = 401;
    refusal.reason = "Unauthorized";
    f.site.route(QStringLiteral("/search"), refusal);
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QVERIFY(f.search(window, WebImportFixture::Discogs, QStringLiteral("nevermind")));
    QTRY_VERIFY(!window->errorText().isEmpty());
    QVERIFY2(window->errorText().startsWith(QLatin1String("Discogs: ")), qPrintable(window->errorText()));
    QVERIFY2(window->errorText().contains(QLatin1String("<b>Invalid</b> key & <img src=x>")),
             qPrintable(window->errorText()));
    auto *label = window->findChild<QLabel *>(QStringLiteral("lError"));
    QVERIFY(label);
    // A QLabel left on its automatic format would take text with tags for rich text and swallow
    // them, so the format has to be set to plain text.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->isVisible());
    // Both messages, the status and the service's, show whole once the window is laid out.
    QCOMPARE(window->errorText().count(QLatin1Char('\n')), 1);
    QTRY_VERIFY(label->height() >= label->heightForWidth(label->width()));
    TestSupport::grabForReview(window, QStringLiteral("webimport-error"));
}

// The lines are the whole error text, one for the general state and one per driver that can't
// search, in the order in which the drivers are set up.
void TestWebImportSearch::nothingReady_data()
{
    QTest::addColumn<bool>("shippedServices");
    QTest::addColumn<bool>("keys");
    QTest::addColumn<QStringList>("lines");
    const QString first = QStringLiteral("No search service is ready: enable one and fill in its settings on the "
                                         "Online DB page of the settings.");
    const QString gone = QStringLiteral("%1: its service no longer offers the interface this program uses.");
    const QString account = QStringLiteral("%1: an account is missing (its key, on the Online DB page of the "
                                           "settings).");
    // Nothing the user sets can make one ready: none of the shipped services can be used.
    QTest::newRow("the shipped services, keys typed")
        << true << true
        << QStringList{QStringLiteral("No search service can be used in this installation."),
                       QStringLiteral("BDGest: the service's address is missing (search_services.ini of the "
                                      "installation)."),
                       gone.arg("Amazon"), gone.arg("Discogs"), gone.arg("AlloCine")};
    // Three drivers are set up for this row, so AlloCine has no line. Amazon has no key either,
    // but being switched off is the reason given for it.
    QTest::newRow("services, no keys") << false << false
                                       << QStringList{first, account.arg("BDGest"),
                                                      QStringLiteral("Amazon: switched off."), account.arg("Discogs")};
}

// Prepares the records of the drivers and then opens the window, which must offer no driver, say
// why, and keep its search button disabled.
void TestWebImportSearch::nothingReady()
{
    QFETCH(bool, shippedServices);
    QFETCH(bool, keys);
    QFETCH(QStringList, lines);
    WebImportFixture f;
    const QList<int> drivers =
        keys ? QList<int>{WebImportFixture::BDGest, WebImportFixture::Amazon, WebImportFixture::Discogs,
                          WebImportFixture::AlloCine}
             : QList<int>{WebImportFixture::BDGest, WebImportFixture::Amazon, WebImportFixture::Discogs};
    QVERIFY(f.setUp(drivers));
    if (shippedServices)
        SearchServiceConfiguration::setFilePath(QString());
    XmlObjectMappingList &records = ApplicationSettings::instance()->backendsProperties;
    // New records replace those of the fixture, so that no key is filled in. Index 1 is Amazon
    // because the records are appended in the order of the drivers list, which has it second.
    if (!keys) {
        records.clear();
        for (int type : drivers)
            records.append(SearchDriverFactory::createProperties(type));
        qobject_cast<SearchDriverProperties *>(records.items.at(1))->setEnabled(false);
    }
    // Opened last, once the service file and the records are as the row wants them, since the
    // window is checked as it first shows.
    WebImportWidget *window = f.window();
    QVERIFY(window);
    QCOMPARE(window->backendCombo()->count(), 0);
    QCOMPARE(window->errorText().split(QLatin1Char('\n')), lines);
    QVERIFY(!window->searchButton()->isEnabled());
    if (shippedServices)
        TestSupport::grabForReview(window, QStringLiteral("webimport-nothing-ready"));
}

// Lets Qt carry a Reply in a QVariant, which addColumn and QFETCH need. It must stand at file
// scope, before the first use of the type in a column.
Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)

void TestWebImportSearch::networkFailures_data()
{
    QTest::addColumn<int>("driver");
    QTest::addColumn<LoopbackHttpServer::Reply>("reply");
    QTest::addColumn<QString>("told");
    const QString loopText = QStringLiteral("The server redirected the request more than 10 times.");
    const QString cutText = QStringLiteral("The reply was cut off before its end.");
    // The reply announces 4096 bytes, sends a few and then stays open. The client keeps waiting
    // for the rest until its own time limit ends the transfer.
    LoopbackHttpServer::Reply slow = LoopbackHttpServer::content("<resp stat=\"ok\">", "text/xml");
    slow.delivery = LoopbackHttpServer::Reply::Delivery::NeverFinishes;
    slow.announcedLength = 4096;
    LoopbackHttpServer::Reply cut = LoopbackHttpServer::content(QByteArray(4096, ' '), "text/xml");
    cut.delivery = LoopbackHttpServer::Reply::Delivery::DropMidway;
    // The loop is the search's own path: each driver's search sends the request there first.
    QTest::newRow("movies, a redirect loop")
        << int(WebImportFixture::AlloCine) << LoopbackHttpServer::redirect(QStringLiteral("/rest/v3/search"))
        << "AlloCine: " + loopText;
    QTest::newRow("music, a redirect loop")
        << int(WebImportFixture::Discogs) << LoopbackHttpServer::redirect(QStringLiteral("/search"))
        << "Discogs: " + loopText;
    // The half second told here is the 500 ms that networkFailures sets on the driver. The two
    // must be changed together.
    QTest::newRow("music, a slow server")
        << int(WebImportFixture::Discogs) << slow << "Discogs: The server did not answer within 0.5 seconds.";
    QTest::newRow("music, a reply cut") << int(WebImportFixture::Discogs) << cut << "Discogs: " + cutText;
    QTest::newRow("movies, a reply cut") << int(WebImportFixture::AlloCine) << cut << "AlloCine: " + cutText;
    QTest::newRow("music, sent to another host")
        << int(WebImportFixture::Discogs) << LoopbackHttpServer::redirect(QStringLiteral("http://localhost/search"))
        << "Discogs: The server sent the request on to localhost, which is not followed: redirects stay on the "
           "server asked and never leave https.";
    // No status is set on this reply, unlike in serviceMessageAsPlainText, so the service's words
    // stand alone without a line about the status.
    QTest::newRow("music, the service's refusal")
        << int(WebImportFixture::Discogs)
        << LoopbackHttpServer::content("<resp stat=\"fail\"><error msg=\"Invalid API key &lt;x&gt;\"/></resp>",
                                       "text/xml")
        << "Discogs: Invalid API key <x>";
}

// Puts the row's reply on the search path of its driver and compares the whole error text, so a
// second line added by a parser would fail the test as surely as a wrong one.
void TestWebImportSearch::networkFailures()
{
    QFETCH(int, driver);
    QFETCH(LoopbackHttpServer::Reply, reply);
    QFETCH(QString, told);
    WebImportFixture f;
    QVERIFY(f.setUp());
    // Rows for a driver other than AlloCine get the path of Discogs. A row for a third driver
    // would need its own path here.
    const QString path =
        driver == WebImportFixture::AlloCine ? QStringLiteral("/rest/v3/search") : QStringLiteral("/search");
    f.site.route(path, reply);
    WebImportWidget *window = f.window();
    QVERIFY(window);
    // The driver is reached through the window's engine, so the limit can be set only once the
    // window exists, and it must be set before the search.
    window->engine()->driver(driver)->setTransferTimeout(500);
    QVERIFY(f.search(window, driver, QStringLiteral("nevermind")));
    QTRY_VERIFY(!window->engine()->isBusy());
    QCOMPARE(window->errorText(), told);
    QCOMPARE(window->resultModel()->rowCount(), 0);
    // Nothing was fetched but the search, on the site's host.
    for (const QString &target : f.site.requests())
        QCOMPARE(target.section(QLatin1Char('?'), 0, 0), path);
    // The picture's name is fixed, so it is taken for a single row and the other rows don't write
    // over it.
    if (QByteArray(QTest::currentDataTag()) == "music, the service's refusal")
        TestSupport::grabForReview(window, QStringLiteral("webimport-refusal"));
}

QTEST_MAIN(TestWebImportSearch)
#include "tst_webimportsearch.moc"
