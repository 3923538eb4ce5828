// The views' item model over a collection of 100,000 records in two tables, each figure beside
// the raw baseline of the same SELECT read through the SQLite C API into plain structs:
// setQuery to the first 2048 rows, to the whole result, the heap the rows take, sorts by a text,
// a number and a price column, and the time from cancelRunningTasks to the query thread idle.
// The ways alternate in rounds (the first way rotates) and medians are reported.
#include "benchcollection.h"
#include "sqlengine.h"
#include "sqlmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int Records = 100000;
constexpr int Rounds = 5;
// rawLoad notes its first time when exactly this many rows are stored, modelLoad when the row
// count reaches or passes it, since the model grows by whole chunks.
constexpr int FirstChunk = 2048;

// One row of the view statement, its fields in the order of columns 0 to 10. The Null flags are
// kept apart because SQLite returns 0 for a NULL read as a number, and text() returns an empty
// string for it.
struct RawRow {
    qint64 id = 0;
    std::string table;
    bool cover = false;
    std::string title;
    std::string creator;
    qint64 number = 0;
    std::string price;
    bool priceNull = true;
    qint64 released = 0;
    bool releasedNull = true;
    double rating = 0;
    std::string summary;
    qint64 loan = 0;
    bool loanNull = true;
};

// Sorts its own copy, so the caller's measurements keep their order. An odd count gives the middle
// value (5 values: index 2), an even count the upper of the two middle ones, and an empty list
// gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Bytes handed out by malloc: those in use in its arenas plus the blocks it mapped separately,
// which the first figure leaves out. Callers subtract two readings, so what was allocated and
// freed in between drops out.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The text is fetched before its length, because fetching it may convert the value and
// sqlite3_column_bytes must count the converted form. NULL becomes an empty string.
std::string text(sqlite3_stmt *s, int column)
{
    const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
    return chars ? std::string(chars, size_t(sqlite3_column_bytes(s, column))) : std::string();
}

// The first time stays 0 when the result has fewer than FirstChunk rows.
struct RawLoad {
    double first = 0; // ms
    double full = 0;
    size_t bytes = 0;
    std::vector<RawRow> rows;
};

// The time covers opening the file, compiling the statement, reading and closing, so the raw
// figure is a whole cold connection each time. The SQL must yield the eleven columns in the order
// read below.
RawLoad rawLoad(const QString &path, const QString &sql)
{
    RawLoad load;
    const size_t before = heapInUse();
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        RawRow row;
        row.id = sqlite3_column_int64(s, 0);
        row.table = text(s, 1);
        row.cover = sqlite3_column_type(s, 2) != SQLITE_NULL;
        row.title = text(s, 3);
        row.creator = text(s, 4);
        row.number = sqlite3_column_int64(s, 5);
        // The type is asked before text() reads the same column: after a conversion, the type
        // SQLite reports is no longer defined.
        row.priceNull = sqlite3_column_type(s, 6) == SQLITE_NULL;
        row.price = text(s, 6);
        row.releasedNull = sqlite3_column_type(s, 7) == SQLITE_NULL;
        row.released = sqlite3_column_int64(s, 7);
        row.rating = sqlite3_column_double(s, 8);
        row.summary = text(s, 9);
        row.loanNull = sqlite3_column_type(s, 10) == SQLITE_NULL;
        row.loan = sqlite3_column_int64(s, 10);
        load.rows.push_back(std::move(row));
        // Equality makes this true once per load, at the row that completes the first chunk.
        if (load.rows.size() == FirstChunk)
            load.first = timer.nsecsElapsed() / 1e6;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    load.full = timer.nsecsElapsed() / 1e6;
    // Read after the connection is closed, so SQLite's own memory is not counted as rows. The
    // vector's spare capacity is counted, since it is still held.
    load.bytes = heapInUse() - before;
    return load;
}

struct ModelLoad {
    double first = 0;
    double full = 0;
    size_t bytes = 0;
    int chunks = 0;
    int rows = 0;
};

// Loads the whole view into a new model while a local event loop turns. If kept is given, the
// model moves there for later use; otherwise it is destroyed on return, after its heap was
// measured. The first reading is taken before the model exists, so the figure includes the model
// itself and not just its rows.
ModelLoad modelLoad(SQLEngine *engine, const BenchCollection &collection, std::unique_ptr<SQLModel> *kept)
{
    ModelLoad load;
    const size_t before = heapInUse();
    auto model = std::make_unique<SQLModel>(engine);
    collection.describeView(model->requestInfo());
    QEventLoop loop;
    QElapsedTimer timer;
    // The loop is the context object of both connections, so they end with it. The lambdas hold
    // references to locals of this function, and a model passed on through kept would otherwise
    // still call them later.
    QObject::connect(model.get(), &SQLModel::rowCountChanged, &loop, [&](int, int rows) {
        ++load.chunks;
        if (load.first == 0 && rows >= FirstChunk)
            load.first = timer.nsecsElapsed() / 1e6;
    });
    // The signal with true is ignored; the one with false marks the end of the load and is what
    // lets exec return. Both connections are made before setQuery so that no signal is missed.
    QObject::connect(model.get(), &SQLModel::searching, &loop, [&](bool on) {
        if (!on) {
            load.full = timer.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    timer.start();
    model->setQuery(collection.viewStatement());
    loop.exec();
    load.rows = model->rowCount();
    load.bytes = heapInUse() - before;
    if (kept)
        *kept = std::move(model);
    return load;
}

// Sorts of the raw rows: bytes for texts, numbers as they are, prices by amount read once.
double rawSort(const std::vector<RawRow> &rows, int column)
{
    QElapsedTimer timer;
    timer.start();
    // Indexes are sorted and the rows stay where they are, so the same rows serve every round and
    // each sort starts from the arrival order.
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Parsing each price once costs one strtod per row instead of two per comparison. A NULL price
    // counts as -1 and so comes before amounts of zero or more.
    if (column == BenchCollection::Price) {
        std::vector<double> amounts(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            amounts[i] = rows[i].priceNull ? -1 : std::strtod(rows[i].price.c_str(), nullptr);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return amounts[a] < amounts[b]; });
    } else if (column == BenchCollection::Number) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rows[a].number < rows[b].number; });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rows[a].title < rows[b].title; });
    }
    return timer.nsecsElapsed() / 1e6;
}

// Many rows sort on a worker: the event loop turns until they are in their new order.
void sortNow(SQLModel *model, int column)
{
    // A sort that is already done when sort returns skips the loop. Otherwise WaitForMoreEvents
    // lets this thread sleep between events instead of spinning beside the worker.
    model->sort(column, Qt::AscendingOrder);
    while (model->isSorting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Without the first sort, every round after the first would start from rows already in the
// requested order and measure an easier case. rawSort likewise starts from unsorted indexes.
double modelSort(SQLModel *model, int column)
{
    sortNow(model, 0); // back to the arrival order, untimed
    QElapsedTimer timer;
    timer.start();
    sortNow(model, column);
    return timer.nsecsElapsed() / 1e6;
}

// From cancelRunningTasks, at a random moment of a load, to the query thread idle.
double modelInterrupt(SQLEngine *engine, const BenchCollection &collection, QRandomGenerator &random)
{
    SQLModel model(engine);
    collection.describeView(model.requestInfo());
    // Atomic because the query thread writes it while this thread polls it; -1 means not idle yet.
    std::atomic<qint64> idleAt{-1};
    QElapsedTimer timer;
    // The direct connection runs the lambda in the emitting thread, so the time is taken at once.
    // A queued call would wait for this thread's event loop, which does not turn during the
    // polling below, and the wait would not end.
    const QMetaObject::Connection idle = QObject::connect(
        engine, &SQLEngine::allTasksFinished, engine, [&] { idleAt = timer.nsecsElapsed(); }, Qt::DirectConnection);
    QEventLoop loop;
    // The first rows end the first exec, so the cancel comes after the load has really begun. The
    // timer then adds a delay of 0 to 399 ms.
    QObject::connect(&model, &SQLModel::rowCountChanged, &loop, &QEventLoop::quit);
    model.setQuery(collection.viewStatement());
    loop.exec();
    QTimer::singleShot(random.bounded(400), &loop, &QEventLoop::quit);
    loop.exec();
    timer.start();
    // Cleared before the cancel, so that a finish signalled earlier cannot end the wait with an
    // old time.
    idleAt = -1;
    model.cancelRunningTasks();
    while (idleAt.load() < 0)
        std::this_thread::yield();
    // The lambda refers to locals and the engine outlives this call, so the connection has to go
    // before they do. Events still queued are then handled while the model exists.
    QObject::disconnect(idle);
    QCoreApplication::processEvents();
    return idleAt.load() / 1e6;
}

// A second thread steps through the statement while this one interrupts it. SQLite allows the
// interrupt from another thread as long as the connection stays open, so the close comes after the
// join.
double rawInterrupt(const QString &path, const QString &sql, QRandomGenerator &random)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::atomic<bool> running{false};
    std::atomic<qint64> stoppedAt{-1};
    QElapsedTimer timer;
    std::thread reader([&] {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
        running = true;
        // Read again and again, so the interrupt always finds a statement running.
        for (;;) {
            // An interrupted step returns neither a row nor the end of the result, so it leaves
            // the loop. Reaching the end only resets the statement and starts it over.
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) {
                sqlite3_reset(s);
                continue;
            }
            if (rc != SQLITE_ROW)
                break;
            // Reading the title makes each step include fetching a text; volatile and the cast
            // below keep the otherwise unused value.
            volatile const unsigned char *title = sqlite3_column_text(s, 3);
            (void)title;
        }
        stoppedAt = timer.nsecsElapsed();
        sqlite3_finalize(s);
    });
    while (!running.load())
        std::this_thread::yield();
    // Waits 1 to 99 ms so that the interrupt falls at varying points of the scan. The timer starts
    // just before the interrupt, and the reader takes the time as soon as its step has returned.
    std::this_thread::sleep_for(std::chrono::milliseconds(random.bounded(1, 100)));
    timer.start();
    sqlite3_interrupt(db);
    reader.join();
    sqlite3_close(db);
    return stoppedAt.load() / 1e6;
}

// A raw time of 0 prints a ratio of 0 instead of dividing by it.
void row(const char *measure, double model, double raw, const char *target)
{
    std::printf("%-34s %12.1f %12.1f %8.2f   %s\n", measure, model, raw, raw > 0 ? model / raw : 0.0, target);
}

} // namespace

int main(int argc, char **argv)
{
    // Texts sort by the collation of a language, as users' do (the C locale compares code
    // points, which is cheaper); an LC_ALL given by the caller wins.
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_ALL", "fr_FR.UTF-8");
    // Created after LC_ALL is set, because on Unix the application object takes the process locale
    // from the environment.
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath("db.sqlite3");
    BenchCollection collection;
    QString error;
    if (!collection.write(path, Records, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QString sql = collection.viewStatement();

    SQLEngine engine;
    SQLEngineInformations informations;
    informations.connectionName = "bench_view";
    informations.databaseName = path;
    informations.revision = 0;
    engine.setInformations(informations);
    engine.start();
    if (!engine.waitForConnection(5000)) {
        std::fprintf(stderr, "The query thread did not connect\n");
        return 1;
    }

    std::vector<double> modelFirst, modelFull, rawFirst, rawFull;
    ModelLoad lastModel;
    RawLoad lastRaw;
    std::unique_ptr<SQLModel> loaded;
    for (int round = 0; round < Rounds; ++round) {
        for (int way = 0; way < 2; ++way) {
            // Even rounds start with the model and odd ones with the raw read, so neither way
            // always profits from what the other left in the page cache.
            if ((way + round) % 2 == 0) {
                // The previous model goes before the next load, so two full results are not held
                // at once. The last one loaded is kept for the sorts.
                loaded.reset();
                lastModel = modelLoad(&engine, collection, &loaded);
                modelFirst.push_back(lastModel.first);
                modelFull.push_back(lastModel.full);
            } else {
                lastRaw = rawLoad(path, sql);
                rawFirst.push_back(lastRaw.first);
                rawFull.push_back(lastRaw.full);
            }
        }
    }
    const int rows = lastModel.rows;
    // A fresh load for the heap figure, with no other model alive.
    loaded.reset();
    lastModel = modelLoad(&engine, collection, &loaded);

    std::printf("%d records (%d rows after the trash test), %d rounds, medians, locale %s\n\n", Records, rows, Rounds,
                qPrintable(QLocale::system().name()));
    std::printf("%-34s %12s %12s %8s   %s\n", "", "model", "raw C API", "ratio", "target");
    row("first 2048 rows (ms)", median(modelFirst), median(rawFirst), "model <= 150 ms");
    // For example, 40 chunks account for 5000 ms of pauses. They are printed on their own line
    // because the raw read has none, which makes the bare ratio of the whole result hard to judge.
    const double pacing = lastModel.chunks * 125.0; // each chunk, the last one too, is followed by a pause
    row("whole result (ms)", median(modelFull), median(rawFull), "");
    std::printf("%-34s %12.1f %12s %8s   model <= pacing + 1.5 x raw = %.0f ms\n", "  of which pauses (ms)", pacing, "",
                "", pacing + 1.5 * median(rawFull));
    // Both heaps are divided by the model's row count, as both ways ran the same statement.
    row("heap of the loaded rows (bytes/row)", double(lastModel.bytes) / rows, double(lastRaw.bytes) / rows,
        "model - raw < 150 bytes/row");

    // The sorts work on the model and the raw rows of the last loads; nothing is read from the
    // database again.
    for (int column : {int(BenchCollection::Title), int(BenchCollection::Number), int(BenchCollection::Price)}) {
        std::vector<double> model, raw;
        for (int round = 0; round < Rounds; ++round) {
            for (int way = 0; way < 2; ++way) {
                if ((way + round) % 2 == 0)
                    model.push_back(modelSort(loaded.get(), column));
                else
                    raw.push_back(rawSort(lastRaw.rows, column));
            }
        }
        const char *name = column == BenchCollection::Title    ? "sort by title, a text (ms)"
                           : column == BenchCollection::Number ? "sort by pages, a number (ms)"
                                                               : "sort by price (ms)";
        row(name, median(model), median(raw), "model < 300 ms");
    }
    // Freed before the interrupts, so that each of those runs has the engine to its own model.
    loaded.reset();

    // The fixed seed repeats the same sequence of delays on every run of the program. Both ways
    // draw from it in turn.
    QRandomGenerator random(7);
    std::vector<double> model, raw;
    double worst = 0;
    // Three times the usual rounds, 15 in all, because a single cancel depends strongly on the
    // moment it hits; the slowest is kept beside the median.
    for (int round = 0; round < 3 * Rounds; ++round) {
        for (int way = 0; way < 2; ++way) {
            if ((way + round) % 2 == 0) {
                model.push_back(modelInterrupt(&engine, collection, random));
                worst = std::max(worst, model.back());
            } else {
                raw.push_back(rawInterrupt(path, sql, random));
            }
        }
    }
    row("cancel to query thread idle (ms)", median(model), median(raw), "model <= 50 ms");
    std::printf("%-34s %12.1f\n", "  slowest of the model's (ms)", worst);
    std::printf("\nraw C API: rows into structs of std::string and numbers; its sorts compare bytes and numbers,\n"
                "prices by an amount read once without currency (less work than the model's collation keys\n"
                "and euro amounts); its interrupt is sqlite3_interrupt to sqlite3_step returning.\n");
    engine.stop();
    return 0;
}
