// The quick search over a collection of 100,000 records made from the shipped "multimedia"
// template, written by the database object's own inserts: a rare and a common word typed
// into the tool bar's search field, timed from the last key to the first rows inserted into
// the current view's model (the 300 ms pause that waits for more typing included), and to
// the last row. Beside it, the statement the controller sent, run raw through SQLite's C API
// on a connection of its own: to its first and to its last row. The longest stall of the
// event loop while the rows come in is shown too. Medians of rounds.
#include "benchcollection.h"
#include "benchtiming.h"
#include "controllerfixture.h"
#include "searchedit.h"
#include "searchedit_win.h"
#include "views/benchviewsetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace
{

// The number of records; a first argument replaces it for a quick run.
int Records = 100000;
constexpr int Rounds = 5;
constexpr double TargetMs = 400;

struct Search {
    double firstRows = -1;
    double allRows = -1;
    double gap = 0;
    int rows = 0;
};

struct Raw {
    double firstRow = -1;
    double lastRow = -1;
    int rows = 0;
};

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

bool waitUntilIdle(SQLModel *model)
{
    return QTest::qWaitFor([model] { return !model->isSearching(); }, 60000);
}

// Types the word over the field's text, as a user who selects it and types anew.
Search typeWord(ControllerFixture &fixture, const QString &word)
{
    Search result;
    SQLModel *model = fixture.model();
    QLineEdit *edit = fixture.searchField()->edit();
    edit->setFocus();
    edit->selectAll();
    QElapsedTimer clock;
    qint64 first = -1;
    const QMetaObject::Connection inserted = QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] {
        if (first < 0)
            first = clock.nsecsElapsed();
    });
    bool done = false;
    const QMetaObject::Connection searching = QObject::connect(model, &SQLModel::searching, [&](bool running) {
        if (!running && first >= 0)
            done = true;
    });
    QTest::keyClicks(edit, word);
    clock.start();
    GapMeter gaps;
    gaps.start();
    if (!QTest::qWaitFor([&] { return done; }, 60000)) {
        std::fprintf(stderr, "The search for \"%s\" did not end within a minute\n", qPrintable(word));
        std::exit(1);
    }
    result.gap = gaps.stop();
    const qint64 all = clock.nsecsElapsed();
    QObject::disconnect(inserted);
    QObject::disconnect(searching);
    result.firstRows = first / 1e6;
    result.allRows = all / 1e6;
    result.rows = model->rowCount();
    return result;
}

Raw runRaw(const QString &path, const QString &sql)
{
    Raw result;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return result;
    }
    QElapsedTimer clock;
    clock.start();
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), text.size(), &statement, nullptr) == SQLITE_OK) {
        const int columns = sqlite3_column_count(statement);
        qint64 bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (result.rows++ == 0)
                result.firstRow = clock.nsecsElapsed() / 1e6;
            for (int c = 0; c < columns; ++c)
                bytes += sqlite3_column_bytes(statement, c);
        }
        result.lastRow = clock.nsecsElapsed() / 1e6;
        if (bytes < 0)
            std::fprintf(stderr, "?\n");
    } else {
        std::fprintf(stderr, "Raw statement refused: %s\n", sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]).toInt() > 0)
        Records = QByteArray(argv[1]).toInt();
    QStandardPaths::setTestModeEnabled(true);

    ControllerFixture fixture;
    if (!fixture.open()) {
        std::fprintf(stderr, "The collection did not open\n");
        return 1;
    }
    const BenchCollection collection;
    double writeMs = 0;
    if (!writeRecords(fixture.db(), collection, &writeMs))
        return 1;
    fixture.proxy->updateFilterCounters(QStringList(), false, false);
    fixture.proxy->activatePanelItemById(QStringLiteral("all_records"));
    SQLModel *model = fixture.model();
    if (!model || !fixture.searchField()) {
        std::fprintf(stderr, "No view or no search field\n");
        return 1;
    }
    // The view opened before the records were written: it shows them all once.
    fixture.proxy->sendViewRequest(true, QString());
    // A small collection's query may have ended already: then there is nothing to wait for.
    (void)QTest::qWaitFor([model] { return model->isSearching(); }, 5000);
    waitUntilIdle(model);
    std::printf("%d records written through the database object in %.0f ms; %d rows in the first view\n", Records,
                writeMs, model->rowCount());

    const QStringList words{BenchCollection::rareWord(), BenchCollection::commonWord()};
    QMap<QString, std::vector<double>> first, all, gaps, rawFirst, rawLast;
    QMap<QString, int> rows, rawRows;
    // A warming round, then words in turn, so that each search replaces the other's text.
    for (int round = 0; round <= Rounds; ++round) {
        for (const QString &word : words) {
            const Search search = typeWord(fixture, word);
            waitUntilIdle(model);
            const Raw raw = runRaw(fixture.db()->databasePath(), fixture.proxy->lastViewSql());
            if (round == 0)
                continue;
            first[word].push_back(search.firstRows);
            all[word].push_back(search.allRows);
            gaps[word].push_back(search.gap);
            rows[word] = search.rows;
            rawFirst[word].push_back(raw.firstRow);
            rawLast[word].push_back(raw.lastRow);
            rawRows[word] = raw.rows;
        }
    }

    std::printf("\nQuick search, %d records, median of %d rounds (ms; the search includes the 300 ms pause)\n", Records,
                Rounds);
    std::printf("%-10s %7s | %12s %11s %10s %9s | %10s %10s %8s | %9s %6s\n", "word", "rows", "first rows",
                "less pause", "all rows", "GUI gap", "raw first", "raw last", "raw rows", "ratio", "target");
    for (const QString &word : words) {
        const double firstMs = median(first[word]);
        const double rawFirstMs = median(rawFirst[word]);
        std::printf("%-10s %7d | %12.1f %11.1f %10.1f %9.1f | %10.1f %10.1f %8d | %8.1fx %6s\n", qPrintable(word),
                    rows[word], firstMs, firstMs - 300, median(all[word]), median(gaps[word]), rawFirstMs,
                    median(rawLast[word]), rawRows[word], rawFirstMs > 0 ? firstMs / rawFirstMs : 0.0,
                    firstMs <= TargetMs ? "met" : "missed");
    }
    std::printf(
        "less pause: first rows without the 300 ms the search waits for more typing\n"
        "ratio: first rows of the search over the raw statement's first row; target: first rows within %.0f ms\n",
        TargetMs);
    return 0;
}
