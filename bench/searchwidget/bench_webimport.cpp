// The web import of ten search results with their pictures into a collection of 100,000
// records made from the shipped "multimedia" template: from the click on Import to the
// window's importFinished(), with the longest stall of the event loop meanwhile. Beside it,
// in the same run, what the import cannot do without: the ten pictures downloaded bare from
// the same loopback server, then the ten records made and written by the database object's
// insertNewRecords and the controller's updateNewRecords. Medians of rounds taken in turn.
#include "benchcollection.h"
#include "benchtiming.h"
#include "searchengine.h"
#include "searchresultproxymodel.h"
#include "searchwidgetmodel.h"
#include "stylizedbutton.h"
#include "views/benchviewsetup.h"
#include "webimporter.h"
#include "webimportfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

namespace
{

// The number of records; a first argument replaces it for a quick run.
int Records = 100000;
constexpr int Results = 10;
constexpr int Rounds = 7;
constexpr double TargetRatio = 2.0;
constexpr double TargetGapMs = 100;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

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
    const QByteArray book = TestSupport::readData(QStringLiteral("search_engine/amazon/reply-book.xml"));
    const int start = book.indexOf("<Item>");
    const int end = book.indexOf("</Item>") + int(qstrlen("</Item>"));
    const QByteArray item = book.mid(start, end - start);
    QByteArray items;
    for (int i = 0; i < Results; ++i)
        items += QByteArray(item)
                     .replace("2266233203", QByteArray::number(qlonglong(2266233300) + i))
                     .replace("51dune%2B.jpg", "cover-" + QByteArray::number(i) + ".jpg")
                     .replace("<Title>Dune</Title>", "<Title>Dune " + QByteArray::number(i) + "</Title>");
    const int itemsEnd = book.indexOf("</Items>");
    return f.sitePictures(book.left(start) + items + book.mid(itemsEnd));
}

QString coverPath(int i)
{
    return QStringLiteral("/I/cover-%1.jpg").arg(i);
}

// The search, all its results added to the items to import.
bool fillImportList(WebImportFixture &f, WebImportWidget *window)
{
    if (!f.search(window, WebImportFixture::Amazon, QStringLiteral("dune")))
        return false;
    SearchWidgetModel *model = window->resultModel();
    if (!QTest::qWaitFor([&] { return model->rowCount() == Results && !window->engine()->isBusy(); }, 30000))
        return false;
    window->resultList()->selectAll();
    QTest::mouseClick(window->addButton(), Qt::LeftButton);
    return window->importList()->topLevelItemCount() == Results;
}

struct Import {
    double ms = 0;
    double gap = 0;
};

Import importClicked(WebImportWidget *window)
{
    Import import;
    bool finished = false;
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
    QObject::disconnect(done);
    return import;
}

// The ten pictures fetched at once from the server, as bytes.
double bareDownloads(WebImportFixture &f, QNetworkAccessManager *manager, QList<QImage> *images)
{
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
    const double ms = clock.nsecsElapsed() / 1e6;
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
    QElapsedTimer clock;
    clock.start();
    QVector<DBRecordSnapshot> records;
    for (int i = 0; i < entries.size(); ++i)
        records.append(WebImporter::snapshotOf(f.collection.proxy, entries.at(i), images.value(i)));
    QString error;
    if (!f.collection.db()->insertNewRecords(records, &error))
        fail("The records were refused");
    if (!f.collection.proxy->updateNewRecords(records, true))
        fail("The views refused the records");
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]).toInt() > 0)
        Records = QByteArray(argv[1]).toInt();
    QStandardPaths::setTestModeEnabled(true);

    WebImportFixture f;
    if (!f.setUp({WebImportFixture::Amazon}))
        fail("The services or the collection are not in place");
    const BenchCollection collection;
    double writeMs = 0;
    if (!writeRecords(f.collection.db(), collection, &writeMs))
        return 1;
    f.collection.proxy->activatePanelItemById(QStringLiteral("all_records"));
    f.amazon.route(QStringLiteral("/onca/soap"), LoopbackHttpServer::content(tenBooks(f), "text/xml"));
    // Covers of a size a shop serves.
    for (int i = 0; i < Results; ++i)
        f.routePicture(coverPath(i), QSize(500, 750), QColor::fromHsv(i * 36, 160, 160));
    std::printf("%d records written through the database object in %.0f ms\n", Records, writeMs);

    WebImportWidget *window = f.window();
    if (!window)
        fail("No web import window");
    if (!fillImportList(f, window))
        fail("The search did not list the ten books");
    // The entries the baseline writes: the window's own results, into the book mask.
    QList<WebImporter::Entry> entries;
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
    for (int round = 0; round <= Rounds; ++round) {
        // The window first in one round, the baseline first in the next.
        const bool windowFirst = round % 2 == 0;
        double download = 0;
        double write = 0;
        if (!windowFirst) {
            download = bareDownloads(f, &manager, &images);
            write = writeSnapshots(f, entries, images);
        }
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
    const double baseline = downloadMs + writeBaseMs;
    const double gapMs = median(gaps);
    std::printf("\nWeb import of %d results with pictures, %d records in the collection, median of %d rounds (ms)\n",
                Results, Records, Rounds);
    std::printf("%12s %9s | %10s %10s %10s | %7s %8s %8s\n", "Import click", "GUI gap", "downloads", "write",
                "baseline", "ratio", "ratio ok", "gap ok");
    std::printf("%12.1f %9.1f | %10.1f %10.1f %10.1f | %6.2fx %8s %8s\n", importMs, gapMs, downloadMs, writeBaseMs,
                baseline, baseline > 0 ? importMs / baseline : 0.0,
                importMs <= TargetRatio * baseline ? "met" : "missed", gapMs <= TargetGapMs ? "met" : "missed");
    std::printf("Import click: from the click on Import to importFinished(); GUI gap: the longest stall of the event\n"
                "loop meanwhile; baseline: the ten pictures downloaded bare, then the ten records made, inserted\n"
                "and announced to the views; targets: within %.0fx the baseline, no stall above %.0f ms\n",
                TargetRatio, TargetGapMs);
    return 0;
}
