// An import of 10,000 records from each reader: a Delicious Library export and a Bookpedia
// bundle into a collection of the "book" template, a BDGest database into one of the "comics"
// template, timed from ThirdPartyImportThread::start to finished(bool), with the longest stall
// of the GUI thread meanwhile; beside it, DBFactory::insertNewRecords of the same records in the
// same run. The hand-over of the new records to the controller (GuiProxy::updateNewRecords, the
// creation command and the views), which the dialog makes once the thread has delivered them,
// is timed apart: from the call until the view panel holds and selects every new record, in its
// sort, with the longest stall of the GUI thread meanwhile. Target: at least 2,000 records a
// second per reader, no stall of 50 ms in the import nor in the hand-over.
// The thread's lines go to the debug window, as the import dialog sends them. Then two figures
// of Delicious Library exports: the longest stall of an import of 100,000 records without box
// measurements (four lines each), into an unsorted view and into one sorted by title (whose rows
// move once they are in), and the read of one item of 50,000 attributes beside that of a file
// of the same attributes over 1,000 items (target: under a second). Next, the longest stall of an
// import of 10,000 records whose last (the current one once they are in) has a title of 8 MB of
// text, beside the same import without it: from the start through the hand-over and a second of
// the window painting what came in, with the masks' description field on the title so that the
// views' captions and tool tips show it too (target: under 50 ms, the title whole in the
// database). Last, the pictures of one import's transaction: DBFactory::insertNewRecords of 30,000
// records with a picture each, its time per picture beside that of 3,000 (target: within 1.5x, a
// cost that grows in proportion).
//   bench_import [records] [--pictures]   (--pictures: that last figure alone)
#include "benchrow.h"
#include "benchtiming.h"
#include "controllerfixture.h"
#include "dbtabledata.h"
#include "debugwidget.h"
#include "importfixtures.h"
#include "importhandover.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "syntheticvalues.h"
#include "thirdpartyimportthread.h"
#include "thirdpartyreaderinterface.h"
#include "thirdpartyreadersregistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{

int Records = 10000;
constexpr double TargetRate = 2000;
constexpr double TargetGapMs = 50;

QString isoDate(QRandomGenerator &random)
{
    return SyntheticValues::date(random).toString(Qt::ISODate);
}

// With boxes false the items carry no box measurements, as many exports: each then tells four
// "can't convert to double" lines. A lastTitle given is the last item's title.
QString writeDelicious(const QString &folder, int records = Records, bool boxes = true,
                       const QString &lastTitle = QString())
{
    QRandomGenerator random(20240611);
    QList<ImportFixtures::DeliciousItem> items;
    items.reserve(records);
    for (int i = 0; i < records; ++i) {
        ImportFixtures::DeliciousItem item{QStringLiteral("book"), {}, QString()};
        item.attributes = {{"title", SyntheticValues::title(random)},
                           {"author", SyntheticValues::person(random)},
                           {"publisher", SyntheticValues::category(random, QStringLiteral("publisher"))},
                           {"published", isoDate(random)},
                           {"pages", QString::number(random.bounded(40, 900))},
                           {"price", SyntheticValues::price(random).section(' ', 0, 0)},
                           {"rating", QString::number(random.bounded(0, 6))},
                           {"upc", SyntheticValues::ean(random)},
                           {"asin", QString::number(random.bounded(1000000, 9999999))},
                           {"uuid", QStringLiteral("U%1").arg(i)},
                           {"lastLookupTime", isoDate(random) + QStringLiteral("T12:00:00Z")}};
        if (i == records - 1 && !lastTitle.isEmpty())
            item.attributes.first().second = lastTitle;
        if (boxes)
            item.attributes += {{"boxWidthInInches", "6"},
                                {"boxHeightInInches", "9"},
                                {"boxLengthInInches", "1"},
                                {"boxWeightInPounds", "1.5"}};
        items.append(item);
    }
    const QString path = folder + QStringLiteral("/Library Media Data.xml");
    return ImportFixtures::writeFile(path, ImportFixtures::deliciousXml(items)) ? path : QString();
}

// 50,000 attributes: on one item, or fifty on each of 1,000 items.
QByteArray manyAttributes(int items)
{
    constexpr int total = 50000;
    QList<ImportFixtures::DeliciousItem> list;
    for (int i = 0; i < items; ++i) {
        ImportFixtures::DeliciousItem item{
            QStringLiteral("book"), {{"title", QStringLiteral("Book %1").arg(i)}}, QString()};
        for (int a = 0; a < total / items; ++a)
            item.attributes.append({QStringLiteral("extra%1").arg(a), QStringLiteral("value")});
        list.append(item);
    }
    return ImportFixtures::deliciousXml(list);
}

// The read of the export (parse and items) by the Delicious Library reader, in ms; -1 when it
// fails without a word of its own.
double readDelicious(const QString &templateName, const QString &path, bool *read = nullptr)
{
    ControllerFixture fixture(templateName, QStringLiteral("Bench"));
    if (!fixture.open())
        return -1;
    std::unique_ptr<ThirdPartyReaderInterface> reader(ThirdPartyReadersRegistry::createReader(0, nullptr));
    reader->setGuiProxy(fixture.proxy);
    QElapsedTimer timer;
    timer.start();
    const bool parsed = reader->setFileName(path);
    if (parsed)
        reader->readItems();
    else if (!reader->hasError())
        return -1;
    if (read)
        *read = parsed;
    return timer.nsecsElapsed() / 1e6;
}

QString writeBundle(const QString &folder)
{
    QRandomGenerator random(20240612);
    QList<ImportFixtures::PediaItem> items;
    items.reserve(Records);
    using namespace ImportFixtures;
    for (int i = 0; i < Records; ++i) {
        items.append(PediaItem{QString::number(i + 1),
                               {{"title", plistString(SyntheticValues::title(random))},
                                {"author", plistString(SyntheticValues::person(random))},
                                {"publisher", plistString(SyntheticValues::category(random, "publisher"))},
                                {"releaseDate", plistDate(isoDate(random) + QStringLiteral("T00:00:00Z"))},
                                {"pages", plistInteger(random.bounded(40, 900))},
                                {"price", plistString(SyntheticValues::price(random).section(' ', 0, 0))},
                                {"myRating", plistString(QString::number(random.bounded(0, 6)))},
                                {"isbn", plistString(SyntheticValues::ean(random))},
                                {"genre", plistArray({SyntheticValues::category(random, "genre"), "Fiction"})},
                                {"dateAdded", plistDate(isoDate(random) + QStringLiteral("T12:00:00Z"))},
                                {"comments", plistString(SyntheticValues::phrase(random, 3, 12))}}});
    }
    return writeBundle(folder, QStringLiteral("Library"), QStringLiteral("book"), items);
}

QString writeDatabase(const QString &folder)
{
    QRandomGenerator random(20240613);
    QList<QVariantMap> albums;
    QList<QVariantMap> authors;
    QList<QVariantMap> series;
    for (int i = 1; i <= 200; ++i)
        authors.append({{"IdAuteur", i},
                        {"Nom", SyntheticValues::person(random).section(' ', 1)},
                        {"Prenom", SyntheticValues::person(random).section(' ', 0, 0)}});
    for (int i = 1; i <= 300; ++i)
        series.append({{"IdSerie", i}, {"Titre", SyntheticValues::phrase(random, 1, 4)}});
    for (int i = 1; i <= Records; ++i)
        albums.append({{"IdAlbum", i},
                       {"Num", QString::number(random.bounded(1, 80))},
                       {"Titre", SyntheticValues::title(random)},
                       {"IdSerie", random.bounded(1, 301)},
                       {"DateAchat", isoDate(random)},
                       {"PrixAchat", random.bounded(500, 5000) / 100.0},
                       {"Editeur", SyntheticValues::category(random, "publisher")},
                       {"Etat", random.bounded(0, 5)},
                       {"Format", random.bounded(0, 6)},
                       {"EdO", random.bounded(0, 2)},
                       {"HorsSerie", 0},
                       {"Collection", SyntheticValues::phrase(random, 1, 3)},
                       {"CoteActuelle", random.bounded(500, 20000) / 100.0},
                       {"Reference", SyntheticValues::ean(random)},
                       {"DL", QString::number(random.bounded(1950, 2024))},
                       {"Commentaire", SyntheticValues::phrase(random, 0, 20)},
                       {"IdDessinateur", random.bounded(1, 201)},
                       {"IdColoriste", random.bounded(1, 201)},
                       {"IdScenariste", random.bounded(1, 201)},
                       {"NbPages", random.bounded(44, 120)},
                       {"DateMod", isoDate(random) + QStringLiteral("T08:00:00")},
                       {"DateImpression", isoDate(random)},
                       {"IdBEL", random.bounded(1, 900000)},
                       {"Resume", SyntheticValues::phrase(random, 5, 30)}});
    const QString path = folder + QStringLiteral("/bdgest.mdb");
    QString error;
    if (!ImportFixtures::writeMdb(path, ImportFixtures::bdgestTables(albums, authors, series), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return QString();
    }
    return path;
}

struct Run {
    double importMs = -1;
    double insertMs = -1;
    double gapMs = 0;
    double handOverMs = -1;
    double handOverGapMs = 0;
    // The second after the hand-over, with captions only.
    double shownGapMs = 0;
    // The longest title the database holds, with captions only.
    qint64 longestTitle = 0;
    int records = 0;
};

// With sortedByTitle, the view is sorted by title before the records are handed over. With
// captions, the masks' description field is the title, and the window is watched for a second
// after the hand-over.
Run import(const QString &templateName, int type, const QString &source, bool sortedByTitle = false,
           bool captions = false)
{
    Run run;
    ControllerFixture fixture(templateName, QStringLiteral("Bench"));
    if (!fixture.open())
        return run;
    if (captions) {
        MaskLayoutFactory *masks = fixture.space->maskFactory();
        for (const QString &name : masks->maskNames())
            masks->mask(name)->setDescriptionField(QStringLiteral("title"));
    }
    if (sortedByTitle && fixture.model())
        fixture.model()->sort(fixture.model()->requestInfo().columnIndexOf(templateName, QStringLiteral("title")),
                              Qt::AscendingOrder);
    ThirdPartyImportThread thread;
    QVector<DBRecordSnapshot> delivered;
    // Kept for the hand-over, timed apart: the controller's creation command and the views.
    QObject::connect(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate, fixture.proxy,
                     [&](const QVector<DBRecordSnapshot> &records) { delivered = records; });
    // The import dialog's log: every line goes to the debug window.
    QObject::connect(&thread, &ThirdPartyImportThread::message, fixture.proxy,
                     [](const QString &line) { DebugWidget::post(line, QStringLiteral("ThirdPartyImport")); });
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    GapMeter gaps;
    QElapsedTimer timer;
    gaps.start();
    timer.start();
    if (!thread.start(fixture.proxy, type, false, source) || !finished.wait(600000))
        return run;
    run.importMs = timer.nsecsElapsed() / 1e6;
    run.gapMs = gaps.stop();
    if (!finished.first().first().toBool())
        return run;
    run.records = delivered.size();
    // The dialog's hand-over, on this thread: the controller's creation command and the views.
    const int shown = int(std::count_if(delivered.cbegin(), delivered.cend(),
                                        [](const DBRecordSnapshot &record) { return record.matchesView; }));
    const int rows = (fixture.model() ? fixture.model()->rowCount() : 0) + shown;
    const HandOver handOver =
        timeHandOver(fixture, rows, shown, [&] { fixture.proxy->updateNewRecords(delivered, true); });
    if (handOver.ms < 0)
        std::fprintf(stderr, "The views did not take the %d records\n", shown);
    run.handOverMs = handOver.ms;
    run.handOverGapMs = handOver.gapMs;
    if (captions) {
        // What the views paint and lay out once the new records are shown.
        GapMeter shown;
        shown.start();
        QTest::qWait(1000);
        run.shownGapMs = shown.stop();
        run.longestTitle =
            fixture.scalar(QStringLiteral("SELECT max(length(title)) FROM %1").arg(templateName)).toLongLong();
    }

    // The same records once more, inserted by the database object on this thread.
    for (DBRecordSnapshot &record : delivered) {
        record.setId(-1);
        record.index() = QPersistentModelIndex();
    }
    timer.restart();
    QString error;
    if (fixture.db()->insertNewRecords(delivered, &error, DBFactory::KeepStamps))
        run.insertMs = timer.nsecsElapsed() / 1e6;
    else
        std::fprintf(stderr, "Insert failed: %s\n", qPrintable(error));
    return run;
}

// The records of an import, each with its picture, handed to the database in one transaction:
// its time in ms, -1 on failure.
double stagedPicturesMs(int records)
{
    ControllerFixture fixture(QStringLiteral("book"), QStringLiteral("Bench"));
    if (!fixture.open())
        return -1;
    const DBTableData *table = fixture.db()->tableFactory()->table(QStringLiteral("book"));
    const QString field = table ? table->firstImageFieldName() : QString();
    if (field.isEmpty())
        return -1;
    // A few pictures, shared by the records: each is encoded and written for each record all the same.
    QVector<QImage> pictures;
    for (int hue = 0; hue < 360; hue += 45) {
        QImage picture(60, 90, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(hue, 200, 220));
        pictures.append(picture);
    }
    QVector<DBRecordSnapshot> snapshots;
    snapshots.reserve(records);
    for (int i = 0; i < records; ++i) {
        DBRecordSnapshot snapshot(QStringLiteral("book"));
        snapshot.setValue(QStringLiteral("title"), QStringLiteral("Book %1").arg(i));
        snapshot.setValue(field, pictures.at(i % pictures.size()));
        snapshots.append(snapshot);
    }
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!fixture.db()->insertNewRecords(snapshots, &error, DBFactory::KeepStamps)) {
        std::fprintf(stderr, "Insert failed: %s\n", qPrintable(error));
        return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

// Each figure's median over the rounds; a failed round fails the whole.
Run medianRun(const std::vector<Run> &runs)
{
    Run result;
    std::vector<double> imports, inserts, gaps, handOvers, handOverGaps, shownGaps;
    for (const Run &run : runs) {
        if (run.importMs < 0 || run.insertMs < 0)
            return Run();
        imports.push_back(run.importMs);
        inserts.push_back(run.insertMs);
        gaps.push_back(run.gapMs);
        handOvers.push_back(run.handOverMs);
        handOverGaps.push_back(run.handOverGapMs);
        shownGaps.push_back(run.shownGapMs);
        result.records = run.records;
        result.longestTitle = run.longestTitle;
    }
    if (runs.empty())
        return Run();
    result.importMs = median(imports);
    result.insertMs = median(inserts);
    result.gapMs = median(gaps);
    result.handOverMs = median(handOvers);
    result.handOverGapMs = median(handOverGaps);
    result.shownGapMs = median(shownGaps);
    return result;
}

// The readers' imports, the large export and the read of many attributes; whether each met its target.
bool importReaders(int rounds)
{
    QTemporaryDir sources;
    struct Reader {
        QString name;
        int type;
        QString templateName;
        QString source;
    };
    const QList<Reader> readers{{"Delicious Library", 0, "book", writeDelicious(sources.path())},
                                {"X Pedia", 1, "book", writeBundle(sources.path())},
                                {"BDGest", 2, "comics", writeDatabase(sources.path())}};

    std::printf("Import of %d records per reader, from start to finished(bool); the insert of the same records by "
                "DBFactory::insertNewRecords beside it\n",
                Records);
    std::printf("  %-18s %8s %10s %11s %10s %7s %10s %12s %13s   %s\n", "reader", "records", "import ms", "records/s",
                "insert ms", "ratio", "GUI gap", "hand-over ms", "hand-over gap", "targets");
    // The readers in turn, round after round, each round starting one reader later.
    std::vector<std::vector<Run>> runs(size_t(readers.size()));
    for (int round = 0; round < rounds; ++round) {
        for (int step = 0; step < readers.size(); ++step) {
            const int index = (round + step) % readers.size();
            const Reader &reader = readers.at(index);
            runs[size_t(index)].push_back(
                reader.source.isEmpty() ? Run() : import(reader.templateName, reader.type, reader.source));
        }
    }
    bool met = true;
    for (int index = 0; index < readers.size(); ++index) {
        const Reader &reader = readers.at(index);
        const Run run = medianRun(runs[size_t(index)]);
        if (run.importMs < 0 || run.insertMs < 0) {
            std::printf("  %-18s failed\n", qPrintable(reader.name));
            met = false;
            continue;
        }
        const double rate = run.records / (run.importMs / 1000.0);
        const bool ok = run.records == Records && rate >= TargetRate && run.gapMs < TargetGapMs &&
                        run.handOverMs >= 0 && run.handOverGapMs < TargetGapMs;
        met = met && ok;
        std::printf(
            "  %-18s %8d %10.0f %11.0f %10.0f %7.2f %7.1f ms %12.0f %10.1f ms   %s (>= %.0f records/s, gaps < %.0f "
            "ms)\n",
            qPrintable(reader.name), run.records, run.importMs, rate, run.insertMs, run.importMs / run.insertMs,
            run.gapMs, run.handOverMs, run.handOverGapMs, ok ? "met" : "MISSED", TargetRate, TargetGapMs);
        benchRow(QStringLiteral("import, %1 reader (records/s)").arg(reader.name), Records, rate,
                 run.records / (run.insertMs / 1000.0), "rec/s", ">= 2000");
        benchRow(QStringLiteral("import, %1 reader: longest GUI stall").arg(reader.name), Records, run.gapMs, 0, "ms",
                 "< 50");
        // The dialog hands the records to the window on the GUI thread: its stalls count too.
        benchRow(
            QStringLiteral("import, %1 reader: hand-over to the window, every record in and selected").arg(reader.name),
            Records, run.handOverMs, 0, "ms");
        benchRow(QStringLiteral("import, %1 reader: longest GUI stall of the hand-over").arg(reader.name), Records,
                 run.handOverGapMs, 0, "ms", "< 50");
    }

    // A large Delicious Library export: the records come to the window from the import thread.
    constexpr int Large = 100000;
    QTemporaryDir largeSource;
    const QString largePath = writeDelicious(largeSource.path(), Large, false);
    // Unsorted and sorted by title in turn: a sorted view moves the new rows once they are in.
    std::vector<Run> largeRuns, sortedRuns;
    for (int round = 0; round < rounds; ++round) {
        for (int step = 0; step < 2; ++step) {
            const bool sorted = (round + step) % 2;
            (sorted ? sortedRuns : largeRuns)
                .push_back(largePath.isEmpty() ? Run() : import(QStringLiteral("book"), 0, largePath, sorted));
        }
    }
    std::printf("\nImport of %d records from a Delicious Library export\n", Large);
    for (int sorted = 0; sorted < 2; ++sorted) {
        const Run large = medianRun(sorted ? sortedRuns : largeRuns);
        const bool largeMet = large.records == Large && large.gapMs < TargetGapMs && large.handOverMs >= 0 &&
                              large.handOverGapMs < TargetGapMs;
        met = met && largeMet;
        const QString name =
            sorted ? QStringLiteral("Delicious Library, sorted view") : QStringLiteral("Delicious Library");
        std::printf("  %-18s %8d %10.0f %11.0f %10.0f %7.2f %7.1f ms %12.0f %10.1f ms   %s (gaps < %.0f ms)\n",
                    qPrintable(name), large.records, large.importMs, large.records / (large.importMs / 1000.0),
                    large.insertMs, large.importMs / large.insertMs, large.gapMs, large.handOverMs, large.handOverGapMs,
                    largeMet ? "met" : "MISSED", TargetGapMs);
        if (!sorted)
            benchRow(QStringLiteral("import, Delicious Library reader: longest GUI stall"), Large, large.gapMs, 0, "ms",
                     "< 50");
        const QString view = sorted ? QStringLiteral(" into a view sorted by title") : QString();
        benchRow(QStringLiteral("import, Delicious Library reader: hand-over to the window%1, every record in and "
                                "selected")
                     .arg(view),
                 Large, large.handOverMs, 0, "ms");
        benchRow(QStringLiteral("import, Delicious Library reader: longest GUI stall of the hand-over%1").arg(view),
                 Large, large.handOverGapMs, 0, "ms", "< 50");
    }

    // One item of 50,000 attributes, beside the same attributes on 1,000 items.
    QTemporaryDir attributeSources;
    const QString oneItem = attributeSources.filePath(QStringLiteral("one/Library Media Data.xml"));
    const QString spread = attributeSources.filePath(QStringLiteral("spread/Library Media Data.xml"));
    double oneMs = -1;
    double spreadMs = -1;
    bool oneRead = false;
    if (ImportFixtures::writeFile(oneItem, manyAttributes(1)) &&
        ImportFixtures::writeFile(spread, manyAttributes(1000))) {
        std::vector<double> ones, spreads;
        for (int round = 0; round < rounds; ++round) {
            ones.push_back(readDelicious(QStringLiteral("book"), oneItem, &oneRead));
            spreads.push_back(readDelicious(QStringLiteral("book"), spread));
        }
        oneMs = median(ones);
        spreadMs = median(spreads);
    }
    const bool attributesMet = oneMs >= 0 && oneMs < 1000;
    met = met && attributesMet;
    std::printf("\nRead of 50,000 attributes by the Delicious Library reader\n");
    std::printf("  one item %10.1f ms (%s)   1,000 items %10.1f ms   ratio %6.2f   %s (< 1000 ms)\n", oneMs,
                oneRead ? "read" : "refused", spreadMs, spreadMs > 0 ? oneMs / spreadMs : 0.0,
                attributesMet ? "met" : "MISSED");
    benchRow(QStringLiteral("Delicious Library reader: one item of 50,000 attributes"), 1, oneMs, spreadMs, "ms",
             "< 1000");

    // The same export with and without a last title of 8 MB, in turn.
    QString bigTitle;
    QRandomGenerator words(20240614);
    constexpr int BigText = 8 * 1024 * 1024;
    while (bigTitle.size() < BigText)
        bigTitle += SyntheticValues::phrase(words, 5, 30) + QLatin1Char(' ');
    bigTitle = bigTitle.trimmed();
    QTemporaryDir bigSources;
    const QString plainPath = writeDelicious(bigSources.filePath(QStringLiteral("plain")), Records);
    const QString bigPath = writeDelicious(bigSources.filePath(QStringLiteral("big")), Records, true, bigTitle);
    std::vector<Run> plainRuns, bigRuns;
    for (int round = 0; round < rounds; ++round) {
        for (int step = 0; step < 2; ++step) {
            const bool big = (round + step) % 2;
            const QString &path = big ? bigPath : plainPath;
            (big ? bigRuns : plainRuns)
                .push_back(path.isEmpty() ? Run() : import(QStringLiteral("book"), 0, path, false, true));
        }
    }
    const auto longestStall = [](const Run &run) { return std::max({run.gapMs, run.handOverGapMs, run.shownGapMs}); };
    const Run plain = medianRun(plainRuns);
    const Run big = medianRun(bigRuns);
    const bool whole = big.longestTitle == bigTitle.size();
    const bool bigMet = plain.records == Records && big.records == Records && whole && longestStall(big) < TargetGapMs;
    met = met && bigMet;
    std::printf("\nImport of %d records, the last with a title of %d characters, beside the same without it\n", Records,
                int(bigTitle.size()));
    std::printf("  %-22s %8s %10s %10s %14s %12s\n", "", "records", "import gap", "hand-over", "shown 1 s", "longest");
    for (const Run *run : {&plain, &big})
        std::printf("  %-22s %8d %7.1f ms %7.1f ms %11.1f ms %9.1f ms\n",
                    run == &big ? "with the 8 MB title" : "without it", run->records, run->gapMs, run->handOverGapMs,
                    run->shownGapMs, longestStall(*run));
    std::printf("  the title %s in the database   %s (< %.0f ms)\n", whole ? "whole" : "NOT WHOLE",
                bigMet ? "met" : "MISSED", TargetGapMs);
    benchRow(QStringLiteral("import, Delicious Library reader, the last record's title of 8 MB: longest GUI stall to "
                            "the window showing it"),
             Records, longestStall(big), longestStall(plain), "ms", "< 50");
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    // Off screen unless the caller chose a platform; the views' spinner drawn by software.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    if (argc > 1 && QByteArray(argv[1]).toInt() > 0)
        Records = QByteArray(argv[1]).toInt();
    const bool picturesOnly = QCoreApplication::arguments().contains(QStringLiteral("--pictures"));
    QStandardPaths::setTestModeEnabled(true);
    ThirdPartyReadersRegistry::registerReaders();
    // The program's debug window, which the import dialog's log lines go to.
    DebugWidget::instance();

    bool met = true;
    const int rounds = benchRounds(1);
    if (!picturesOnly)
        met = importReaders(rounds);

    // The pictures of one transaction at two sizes, in turn.
    constexpr int FewPictures = 3000;
    constexpr int ManyPictures = 30000;
    std::vector<double> fewRuns, manyRuns;
    for (int round = 0; round < rounds; ++round) {
        for (int step = 0; step < 2; ++step) {
            if ((round + step) % 2)
                manyRuns.push_back(stagedPicturesMs(ManyPictures));
            else
                fewRuns.push_back(stagedPicturesMs(FewPictures));
        }
    }
    const bool picturesFailed = std::any_of(fewRuns.cbegin(), fewRuns.cend(), [](double ms) { return ms < 0; }) ||
                                std::any_of(manyRuns.cbegin(), manyRuns.cend(), [](double ms) { return ms < 0; });
    const double fewUs = picturesFailed ? -1 : median(fewRuns) * 1000 / FewPictures;
    const double manyUs = picturesFailed ? -1 : median(manyRuns) * 1000 / ManyPictures;
    const double growth = fewUs > 0 ? manyUs / fewUs : 0;
    const bool picturesMet = !picturesFailed && growth <= 1.5;
    met = met && picturesMet;
    std::printf("\nPictures of one transaction, inserted by DBFactory::insertNewRecords\n");
    std::printf("  %6d pictures %10.0f ms %8.1f us each\n  %6d pictures %10.0f ms %8.1f us each   ratio %5.2f   %s "
                "(<= 1.5x)\n",
                FewPictures, fewUs * FewPictures / 1000, fewUs, ManyPictures, manyUs * ManyPictures / 1000, manyUs,
                growth, picturesMet ? "met" : "MISSED");
    benchRow(QStringLiteral("import, pictures of one transaction: time per picture beside that of %1").arg(FewPictures),
             ManyPictures, manyUs, fewUs, "us", "<= 1.5x");
    return met ? 0 : 1;
}
