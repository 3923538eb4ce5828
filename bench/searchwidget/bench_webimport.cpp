// (a) The web import of ten search results with their pictures into a collection of 100,000
// records made from the shipped "multimedia" template: from the click on Import to the
// window's importFinished(), with the longest stall of the event loop meanwhile. Beside it,
// in the same run, what the import cannot do without: the ten pictures downloaded bare from
// the same loopback server, then the ten records made and written by the database object's
// insertNewRecords and the controller's updateNewRecords. Medians of rounds taken in turn.
// (b) Search replies of 100, 10,000 and 100,000 items of each driver listed in the window:
// from the click on Search to the last row listed, with the longest stall of the event loop
// meanwhile, beside the reply downloaded bare from the same server. Target: no stall above
// 50 ms. "listing" as an argument runs (b) alone.
#include "benchcollection.h"
#include "benchrow.h"
#include "benchtiming.h"
#include "searchengine.h"
#include "searchresultproxymodel.h"
#include "searchwidgetmodel.h"
#include "stylizedbutton.h"
#include "systemutil.h"
#include "views/benchviewsetup.h"
#include "webimporter.h"
#include "webimportfixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace
{

// The number of records; a first argument replaces it for a quick run.
int Records = 100000;
// Sets the items in the reply, the pictures routed, the requests of the baseline and the row
// counts waited for. The hues of the covers are i * 36, which stays below 360 only up to ten
// results.
constexpr int Results = 10;
// The rounds that count: the loop in main() runs one more and drops the first.
constexpr int Rounds = 7;
constexpr double TargetRatio = 2.0;
constexpr double TargetGapMs = 100;

// Leaves through std::exit, so the locals of the callers are not destroyed. Being noreturn, it can
// end a function that returns a value without a dummy return.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// Writes the records in batches, each with an insert of its own: 12,000 records go in as 5000,
// 5000 and 2000. The time includes making the snapshots. *ms is set only on success; after a
// failure it keeps its former value, and earlier batches have already been handed over.
bool writeRecords(DBFactory *factory, const BenchCollection &collection, double *ms)
{
    QElapsedTimer timer;
    timer.start();
    constexpr int Batch = 5000;
    for (int first = 0; first < Records; first += Batch) {
        QVector<DBRecordSnapshot> batch;
        batch.reserve(Batch);
        for (int i = first; i < first + Batch && i < Records; ++i)
            batch.append(collection.templateRecord(i));
        QString error;
        if (!factory->insertNewRecords(batch, &error)) {
            std::fprintf(stderr, "Insert failed: %s\n", qPrintable(error));
            return false;
        }
    }
    *ms = timer.nsecsElapsed() / 1e6;
    return true;
}

// A search reply of ten books, each with a cover of its own on the picture server.
QByteArray tenBooks(const WebImportFixture &f)
{
    // The first item of the sample reply serves as the pattern. Everything from it up to the
    // closing Items tag is replaced, so further items in the sample would be dropped, while the
    // head and tail stay as they are.
    const QByteArray book = TestSupport::readData(QStringLiteral("search_engine/amazon/reply-book.xml"));
    const int start = book.indexOf("<Item>");
    const int end = book.indexOf("</Item>") + int(qstrlen("</Item>"));
    const QByteArray item = book.mid(start, end - start);
    QByteArray items;
    // Each turn changes a copy, as replace() works in place. Item 3 gets the number 2266233303,
    // the picture cover-3.jpg and the title "Dune 3". The number is kept in 64 bits because it
    // exceeds the largest 32-bit int, 2147483647.
    for (int i = 0; i < Results; ++i)
        items += QByteArray(item)
                     .replace("2266233203", QByteArray::number(qlonglong(2266233300) + i))
                     .replace("51dune%2B.jpg", "cover-" + QByteArray::number(i) + ".jpg")
                     .replace("<Title>Dune</Title>", "<Title>Dune " + QByteArray::number(i) + "</Title>");
    const int itemsEnd = book.indexOf("</Items>");
    return f.sitePictures(book.left(start) + items + book.mid(itemsEnd));
}

// The file name has to match the one tenBooks() writes into the reply: the routes and the bare
// downloads are both built from this path.
QString coverPath(int i)
{
    return QStringLiteral("/I/cover-%1.jpg").arg(i);
}

// The search, all its results added to the items to import.
bool fillImportList(WebImportFixture &f, WebImportWidget *window)
{
    // False when the search cannot be started, when the ten rows do not arrive within 30 seconds,
    // or when the click on Add does not leave ten entries in the import list.
    if (!f.search(window, WebImportFixture::Amazon, QStringLiteral("dune")))
        return false;
    SearchWidgetModel *model = window->resultModel();
    // Both conditions are needed: the rows may be complete while the engine is still busy, and an
    // idle engine alone does not show that all rows are there.
    if (!QTest::qWaitFor([&] { return model->rowCount() == Results && !window->engine()->isBusy(); }, 30000))
        return false;
    window->resultList()->selectAll();
    QTest::mouseClick(window->addButton(), Qt::LeftButton);
    return window->importList()->topLevelItemCount() == Results;
}

// What one import costs: the time until its end is announced and the longest stall of the event
// loop on the way, both in milliseconds.
struct Import {
    double ms = 0;
    double gap = 0;
};

// The import list must be filled beforehand, as fillImportList() does; an import that never
// announces its end stops the whole run after a minute.
Import importClicked(WebImportWidget *window)
{
    Import import;
    bool finished = false;
    // Connected before the click, so that the signal cannot be missed even if it comes during the
    // click itself.
    const QMetaObject::Connection done =
        QObject::connect(window, &WebImportWidget::importFinished, [&finished] { finished = true; });
    GapMeter gaps;
    QElapsedTimer clock;
    clock.start();
    gaps.start();
    QTest::mouseClick(window->importButton(), Qt::LeftButton);
    if (!QTest::qWaitFor([&finished] { return finished; }, 60000))
        fail("The import did not end within a minute");
    import.ms = clock.nsecsElapsed() / 1e6;
    import.gap = gaps.stop();
    // The connected lambda refers to a local flag; if it stayed connected, the next import would
    // write to a variable that no longer exists.
    QObject::disconnect(done);
    return import;
}

// The ten pictures fetched at once from the server, as bytes.
double bareDownloads(WebImportFixture &f, QNetworkAccessManager *manager, QList<QImage> *images)
{
    // All requests are issued before any is waited for, so the downloads may overlap and the time
    // is that of the whole set, not a sum of single ones.
    QElapsedTimer clock;
    clock.start();
    QList<QNetworkReply *> replies;
    for (int i = 0; i < Results; ++i)
        replies << manager->get(QNetworkRequest(QUrl(QStringLiteral("http://") + f.site.hostAndPort() + coverPath(i))));
    if (!QTest::qWaitFor(
            [&] {
                return std::all_of(replies.cbegin(), replies.cend(), [](QNetworkReply *r) { return r->isFinished(); });
            },
            30000))
        fail("The pictures did not come");
    // Read before the decoding, so the baseline's download covers the transfer alone. The decoded
    // images are for writeSnapshots().
    const double ms = clock.nsecsElapsed() / 1e6;
    // The caller reuses one list for every round; without this the pictures of earlier rounds
    // would stay in front.
    images->clear();
    for (QNetworkReply *reply : qAsConst(replies)) {
        images->append(QImage::fromData(reply->readAll()));
        reply->deleteLater();
    }
    return ms;
}

// The records of the entries with their pictures, written and announced as the import does.
double writeSnapshots(WebImportFixture &f, const QList<WebImporter::Entry> &entries, const QList<QImage> &images)
{
    // The clock starts before the snapshots are made, so making them, inserting them and telling
    // the views are all counted.
    QElapsedTimer clock;
    clock.start();
    QVector<DBRecordSnapshot> records;
    // value() gives a null image when the list is shorter than the entries, where at() would be
    // out of range.
    for (int i = 0; i < entries.size(); ++i)
        records.append(WebImporter::snapshotOf(f.collection.proxy, entries.at(i), images.value(i)));
    QString error;
    // The insert comes first: the views are told only of records that the database has taken.
    if (!f.collection.db()->insertNewRecords(records, &error))
        fail("The records were refused");
    if (!f.collection.proxy->updateNewRecords(records, true))
        fail("The views refused the records");
    return clock.nsecsElapsed() / 1e6;
}

// (b): one reply of many items, listed.
struct Listing {
    QString name;
    int driver = 0;
    // The items the reply carries. Together with the name it identifies the row for the
    // environment filter and in the printed figures.
    int items = 0;
    // The rows the window lists for it.
    int rows = 0;
    // Not owned: it points at one of the fixture's servers, so the fixture has to outlive the
    // listing.
    LoopbackHttpServer *server = nullptr;
    // The same path is routed on the service's server for the window and on the separate one for
    // the bare download.
    QString path;
    QByteArray reply;
    QByteArray contentType;
};

// Decides between "met" and "missed" in the table. The benchRow call in listReplies() spells the
// same bound as text, "< 50", so the two have to be changed together.
constexpr double TargetListingGapMs = 50;
// 32 MiB; listReplies() stops the run when a reply is larger, before anything is timed on it.
constexpr qint64 MaxReply = 32 * 1024 * 1024;

// With full set, the sample's first item is repeated whole, only its title and ASIN changed, so
// each copy names the same picture. Otherwise short items are written with just the fields shown,
// each with a picture address of its own. Either way item 42 gets the ASIN B42.
QByteArray amazonItems(int count, bool full)
{
    const QByteArray book = TestSupport::readData(QStringLiteral("search_engine/amazon/reply-book.xml"));
    const int start = book.indexOf("<Item>");
    const int end = book.indexOf("</Item>") + int(qstrlen("</Item>"));
    const int itemsEnd = book.indexOf("</Items>");
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (full) {
            items += book.mid(start, end - start)
                         .replace("<Title>Dune</Title>", "<Title>Dune " + n + "</Title>")
                         .replace("<ASIN>2266233203</ASIN>", "<ASIN>B" + n + "</ASIN>");
        } else {
            items += "<Item><ASIN>B" + n + "</ASIN><LargeImage><URL>https://images.service.test/I/" + n +
                     ".jpg</URL></LargeImage><ItemAttributes><Author>Author " + n + "</Author><ProductGroup>Book" +
                     "</ProductGroup><PublicationDate>2012-10-04</PublicationDate><Title>Title " + n +
                     "</Title></ItemAttributes></Item>";
        }
    }
    return book.left(start) + items + book.mid(itemsEnd);
}

// Repeats the first row of the sample with its first column replaced by the counter: the kept part
// starts at the first bar, so row 7 begins "7|". The last row is closed by a separator too, which
// leaves an empty part before the end marker; it is not among the rows expected.
QByteArray comicRows(int count)
{
    const QByteArray albums = TestSupport::readData(QStringLiteral("search_engine/bdgest/reply-albums.txt"));
    const QByteArray row = albums.mid(int(qstrlen("[DEBUT]")), albums.indexOf("##") - int(qstrlen("[DEBUT]")));
    QByteArray rows = "[DEBUT]";
    for (int i = 0; i < count; ++i)
        rows += QByteArray::number(i) + row.mid(row.indexOf('|')) + "##";
    return rows + "[FIN]";
}

// One row only, without a row separator: the first column is "1" and count - 1 times "|x" follow.
// The finished text has 2 * count + 11 bytes, so the reserved space lets the loop append without
// reallocating.
QByteArray comicColumns(int count)
{
    QByteArray row = "[DEBUT]1";
    row.reserve(count * 2 + 16);
    for (int i = 1; i < count; ++i)
        row += "|x";
    return row + "[FIN]";
}

// The codes start at 1000, where routeFullData() puts its films. The feed always states a count of
// 10, though its list holds all the films asked for. The comma goes before each film but the
// first, which keeps the JSON valid for zero films as well.
QByteArray films(int count)
{
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += QByteArray(i ? "," : "") + "{\"code\": " + QByteArray::number(1000 + i) +
                ", \"originalTitle\": \"Film " + QByteArray::number(i) + "\"}";
    return "{\"feed\": {\"count\": 10, \"totalResults\": " + QByteArray::number(count) + ", \"movie\": [" + list +
           "]}}";
}

// The addresses end in 1000 and up, to match the release routes of routeFullData(). The header
// states an end of 20 whatever the number of results in the list.
QByteArray releases(int count)
{
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += "<result num=\"" + QByteArray::number(i + 1) + "\" type=\"release\"><title>Release " +
                QByteArray::number(i) + "</title><uri>https://www.music.test/release/" + QByteArray::number(1000 + i) +
                "</uri></result>";
    return "<resp stat=\"ok\"><searchresults start=\"1\" end=\"20\" numResults=\"" + QByteArray::number(count) + "\">" +
           list + "</searchresults></resp>";
}

// Builds all replies up front, so every one of them is in memory until the last has been listed.
QList<Listing> listings(WebImportFixture &f)
{
    QList<Listing> list;
    // Items and expected rows differ for two drivers: of 10,000 films 10 rows are expected, and of
    // 10,000 releases 20. The other two are expected to list everything.
    for (int items : {100, 10000, 100000}) {
        list.append({QStringLiteral("Amazon SOAP items"), WebImportFixture::Amazon, items, items, &f.amazon,
                     QStringLiteral("/onca/soap"), f.sitePictures(amazonItems(items, false)), "text/xml"});
        list.append({QStringLiteral("BDGest comic rows"), WebImportFixture::BDGest, items, items, &f.site,
                     QStringLiteral("/bdgest7/bel_album.php"), comicRows(items), "text/plain"});
        list.append({QStringLiteral("AlloCine films"), WebImportFixture::AlloCine, items, qMin(items, 10), &f.site,
                     QStringLiteral("/rest/v3/search"), films(items), "application/json"});
        list.append({QStringLiteral("Discogs releases"), WebImportFixture::Discogs, items, qMin(items, 20), &f.site,
                     QStringLiteral("/search"), releases(items), "text/xml"});
    }
    list.append({QStringLiteral("Amazon full SOAP items"), WebImportFixture::Amazon, 10000, 10000, &f.amazon,
                 QStringLiteral("/onca/soap"), f.sitePictures(amazonItems(10000, true)), "text/xml"});
    // The item figure counts columns here: a million of them make a single row.
    list.append({QStringLiteral("BDGest columns of one row"), WebImportFixture::BDGest, 1000000, 1, &f.site,
                 QStringLiteral("/bdgest7/bel_album.php"), comicColumns(1000000), "text/plain"});
    return list;
}

// The full data the movie and music drivers fetch for their first results.
void routeFullData(WebImportFixture &f)
{
    const QByteArray film =
        f.sitePictures(TestSupport::readData(QStringLiteral("search_engine/allocine/movie-1234.json")));
    // The ten codes and the twenty release numbers below cover exactly the rows expected of these
    // two drivers. The same sample is served under each of them, so only the requests differ, not
    // the content.
    for (int i = 0; i < 10; ++i)
        f.site.route(f.filmTarget(QString::number(1000 + i)), LoopbackHttpServer::content(film, "application/json"));
    const QByteArray release =
        f.sitePictures(TestSupport::readData(QStringLiteral("search_engine/discogs/release-367084.xml")));
    for (int i = 0; i < 20; ++i)
        f.site.route(QStringLiteral("/release/%1").arg(1000 + i), LoopbackHttpServer::content(release, "text/xml"));
}

// The counterpart of Import for one search: time to the last row and longest stall, in
// milliseconds.
struct Listed {
    double ms = 0;
    double gap = 0;
};

Listed listOnce(WebImportFixture &f, WebImportWidget *window, const Listing &listing)
{
    // Several listings share a path, such as the three sizes of one driver, so the reply is set
    // anew before each search. This and the emptying of the cache happen before the clock starts.
    listing.server->route(listing.path, LoopbackHttpServer::content(listing.reply, listing.contentType));
    // The full data served from the reply cache would hide its share.
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
    Listed listed;
    GapMeter gaps;
    QElapsedTimer clock;
    clock.start();
    gaps.start();
    if (!f.search(window, listing.driver, QStringLiteral("listing")))
        fail("The driver is not offered");
    SearchWidgetModel *model = window->resultModel();
    // An idle engine is not enough, as the window may still be adding rows. The row count is
    // compared with >= so that surplus rows end the wait and are reported just below, instead of
    // running into the ten-minute limit.
    if (!QTest::qWaitFor(
            [&] { return !window->engine()->isBusy() && !window->isListing() && model->rowCount() >= listing.rows; },
            600000))
        fail("The rows were not listed within ten minutes");
    listed.ms = clock.nsecsElapsed() / 1e6;
    listed.gap = gaps.stop();
    if (model->rowCount() != listing.rows) {
        std::fprintf(stderr, "%s: %d rows listed of %d (%s)\n", qPrintable(listing.name), model->rowCount(),
                     listing.rows, qPrintable(window->errorText().left(200)));
        fail("Not the rows expected");
    }
    return listed;
}

// From a server of its own: the window's pictures may still come from the services'.
double downloadOnce(QNetworkAccessManager *manager, LoopbackHttpServer *bare, const Listing &listing)
{
    bare->route(listing.path, LoopbackHttpServer::content(listing.reply, listing.contentType));
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = manager->get(QNetworkRequest(bare->url(listing.path)));
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 60000))
        fail("The bare download did not end");
    // The body is read before the time is taken, so reading it is part of the download.
    const qint64 size = reply->readAll().size();
    const double ms = clock.nsecsElapsed() / 1e6;
    reply->deleteLater();
    // The reply's error state is not looked at; a failed or cut transfer shows here by its size.
    if (size != listing.reply.size())
        fail("The bare download is short");
    return ms;
}

void listReplies(WebImportFixture &f, WebImportWidget *window)
{
    // Routed once for all listings: the full data stays the same, and only the search replies are
    // exchanged from one listing to the next.
    routeFullData(f);
    f.routeBDGest();
    QNetworkAccessManager manager;
    LoopbackHttpServer bare;
    if (!bare.listen())
        fail("No server for the bare downloads");
    const int rounds = benchRounds(3);
    std::printf("\nSearch replies listed in the web import window, median of %d rounds (ms)\n", rounds);
    std::printf("%-26s %8s %9s %11s | %9s %8s | %7s\n", "reply", "items", "MiB", "listed", "download", "ratio",
                "gap ok");
    // TARVISK_BENCH_LISTING="<reply> <items>[;<reply> <items>...]" runs those rows alone.
    const QString only = qEnvironmentVariable("TARVISK_BENCH_LISTING");
    for (const Listing &listing : listings(f)) {
        // The name and the number must match exactly, as in "AlloCine films 10000;Discogs releases
        // 100"; nothing is trimmed, so a space after the semicolon makes an entry miss. With the
        // variable unset or empty every listing runs.
        if (!only.isEmpty() &&
            !only.split(QLatin1Char(';')).contains(QStringLiteral("%1 %2").arg(listing.name).arg(listing.items)))
            continue;
        if (listing.reply.size() > MaxReply)
            fail("A reply passes the drivers' bound");
        std::vector<double> ms, gaps, downloads;
        // Round 0 warms things up and is dropped: for three rounds the loop runs four times.
        // Listing and download alternate, so a slow phase of the machine touches both.
        for (int round = 0; round <= rounds; ++round) {
            const Listed listed = listOnce(f, window, listing);
            const double download = downloadOnce(&manager, &bare, listing);
            if (round == 0)
                continue;
            ms.push_back(listed.ms);
            gaps.push_back(listed.gap);
            downloads.push_back(download);
        }
        // Each median is taken on its own, so the three figures of a row may come from different
        // rounds.
        const double listedMs = median(ms);
        const double gapMs = median(gaps);
        const double downloadMs = median(downloads);
        std::printf("%-26s %8d %9.1f %11.1f | %9.1f %7.1fx | %7s   longest stall %.1f\n", qPrintable(listing.name),
                    listing.items, listing.reply.size() / (1024.0 * 1024.0), listedMs, downloadMs,
                    downloadMs > 0 ? listedMs / downloadMs : 0.0, gapMs <= TargetListingGapMs ? "met" : "missed",
                    gapMs);
        // The next listing can take minutes; flushing shows the finished row at once, even when
        // the output goes to a file.
        std::fflush(stdout);
        const QString figure = QStringLiteral("web import: %1 listed").arg(listing.name);
        benchRow(figure, listing.items, listedMs, downloadMs, "ms");
        // The stall has no baseline to stand beside, hence the 0 where the row above passes the
        // download time.
        benchRow(QStringLiteral("web import: GUI gap, %1 listed").arg(listing.name), listing.items, gapMs, 0, "ms",
                 "< 50");
    }
    std::printf("listed: from the click on Search to the last row in the list (full data of the movie and music\n"
                "drivers' first results fetched too); download: the reply alone fetched from the same server;\n"
                "gap: the longest stall of the event loop while listing; target: no stall above %.0f ms\n",
                TargetListingGapMs);
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does.
    SystemUtil::mergeFreedBlocksAtOnce();
    // Comes before QApplication, which chooses its platform on construction.
    useOffscreenPlatform();
    QApplication app(argc, argv);
    bool listingOnly = false;
    // A positive number replaces the record count, so "500" gives a quick run. Other words convert
    // to 0 and are ignored.
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "listing")
            listingOnly = true;
        else if (QByteArray(argv[i]).toInt() > 0)
            Records = QByteArray(argv[i]).toInt();
    }
    // Moves the standard paths to test locations. It must come before the fixture and the
    // searches, because listOnce() deletes the whole cache folder found through those paths;
    // without this line that would be the user's own.
    QStandardPaths::setTestModeEnabled(true);

    WebImportFixture f;
    if (!f.setUp())
        fail("The services or the collection are not in place");
    // Returns before the large collection is written, so (b) then runs on what the fixture set up.
    if (listingOnly) {
        WebImportWidget *window = f.window();
        if (!window)
            fail("No web import window");
        listReplies(f, window);
        return 0;
    }
    const BenchCollection collection;
    double writeMs = 0;
    if (!writeRecords(f.collection.db(), collection, &writeMs))
        return 1;
    f.collection.proxy->activatePanelItemById(QStringLiteral("all_records"));
    // listReplies() later routes its own replies on this same path, so the ten books are served
    // only until (a) is over.
    f.amazon.route(QStringLiteral("/onca/soap"), LoopbackHttpServer::content(tenBooks(f), "text/xml"));
    // Covers of a size a shop serves.
    for (int i = 0; i < Results; ++i)
        f.routePicture(coverPath(i), QSize(500, 750), QColor::fromHsv(i * 36, 160, 160));
    std::printf("%d records written through the database object in %.0f ms\n", Records, writeMs);

    WebImportWidget *window = f.window();
    if (!window)
        fail("No web import window");
    // Searched once ahead of the rounds, because the baseline's entries are read from the listed
    // results. The filled import list then serves round 0.
    if (!fillImportList(f, window))
        fail("The search did not list the ten books");
    // The entries the baseline writes: the window's own results, into the book mask.
    QList<WebImporter::Entry> entries;
    // The entries are made once and written again in every round, so the collection grows as the
    // rounds go on: ten records from the baseline and ten from the window each time, few beside
    // the 100,000.
    for (int i = 0; i < Results; ++i) {
        WebImporter::Entry entry;
        entry.result = window->resultModel()->result(i);
        entry.driver = window->engine()->driver(WebImportFixture::Amazon);
        entry.table = QStringLiteral("book");
        entry.pictureUrl = window->resultModel()->pictureUrl(i);
        entries << entry;
    }
    QNetworkAccessManager manager;

    std::vector<double> imports, gaps, downloads, writes;
    QList<QImage> images;
    // Eight rounds, of which round 0 is dropped below. Taking turns at going first keeps either
    // side from always profiting from what the other has just warmed up.
    for (int round = 0; round <= Rounds; ++round) {
        // The window first in one round, the baseline first in the next.
        const bool windowFirst = round % 2 == 0;
        double download = 0;
        double write = 0;
        // The downloads have to precede the writing, which needs their decoded images.
        if (!windowFirst) {
            download = bareDownloads(f, &manager, &images);
            write = writeSnapshots(f, entries, images);
        }
        // Refilled only when the list is empty, and outside the timed part: the search and the
        // adding are not counted in the import.
        if (window->importList()->topLevelItemCount() == 0 && !fillImportList(f, window))
            fail("The search did not list the ten books");
        const Import import = importClicked(window);
        if (windowFirst) {
            download = bareDownloads(f, &manager, &images);
            write = writeSnapshots(f, entries, images);
        }
        if (round == 0)
            continue;
        imports.push_back(import.ms);
        gaps.push_back(import.gap);
        downloads.push_back(download);
        writes.push_back(write);
    }

    const double importMs = median(imports);
    const double downloadMs = median(downloads);
    const double writeBaseMs = median(writes);
    // A sum of two medians, not the median of the sums. With 40 ms of downloads and 160 ms of
    // writing the baseline is 200 ms, and an import of 390 ms prints 1.95x and meets the target of
    // 2.
    const double baseline = downloadMs + writeBaseMs;
    const double gapMs = median(gaps);
    std::printf("\nWeb import of %d results with pictures, %d records in the collection, median of %d rounds (ms)\n",
                Results, Records, Rounds);
    std::printf("%12s %9s | %10s %10s %10s | %7s %8s %8s\n", "Import click", "GUI gap", "downloads", "write",
                "baseline", "ratio", "ratio ok", "gap ok");
    // The verdict multiplies the baseline instead of dividing by it, so it holds for a baseline of
    // zero too, where the ratio is printed as 0.
    std::printf("%12.1f %9.1f | %10.1f %10.1f %10.1f | %6.2fx %8s %8s\n", importMs, gapMs, downloadMs, writeBaseMs,
                baseline, baseline > 0 ? importMs / baseline : 0.0,
                importMs <= TargetRatio * baseline ? "met" : "missed", gapMs <= TargetGapMs ? "met" : "missed");
    std::printf("Import click: from the click on Import to importFinished(); GUI gap: the longest stall of the event\n"
                "loop meanwhile; baseline: the ten pictures downloaded bare, then the ten records made, inserted\n"
                "and announced to the views; targets: within %.0fx the baseline, no stall above %.0f ms\n",
                TargetRatio, TargetGapMs);
    // Whatever is still waiting for import is taken out, so that (b) starts with an empty list.
    window->importList()->clear();
    listReplies(f, window);
    // Missed targets are only printed; a non-zero exit comes from a step that failed.
    return 0;
}
