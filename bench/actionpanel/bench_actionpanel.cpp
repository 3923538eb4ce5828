// The panel's counts off the GUI thread against the same counts run in one go on the GUI
// thread's own connection, over 100,000 records: the longest stall of the event loop (how
// late a 5 ms timer fires) and the time to the last count. Then records dropped on a simple
// list, 1,000 and 10,000 at a time: the time per record.
#include "actionpanelview.h"
#include "actiontaglist.h"
#include "benchcollection.h"
#include "benchdatabase.h"
#include "benchtiming.h"
#include "dbfactory.h"
#include "filtercountworker.h"
#include "gui_actiongraphicsview.h"
#include "gui_taglist.h"
#include "testcontroller.h"
#include "viewselectiondump.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTimer>
#include <QUndoStack>

#include <cstdio>

namespace
{

// Both parts share one database of this size. The counts run first and the drops after the worker
// is closed, and the drops take only the first 10,000 of these books.
constexpr int Records = 100000;
constexpr int Rounds = 5;

// Thirty filters as the panel holds them: ranges, ratings and words of the summaries.
QList<FilterCountWorker::Count> filters()
{
    // Three kinds are appended per step, so the index keeps the names apart: pages above 0 to 450,
    // ratings from 0 to 4.5 with lengths above 60 to 105, and one word each. The order matters,
    // since main compares the two ways' results position by position.
    QList<FilterCountWorker::Count> counts;
    const QStringList words{"love", "war", "city", "night", "river", "secret", "king", "dream", "road", "house"};
    for (int i = 0; i < 10; ++i) {
        counts.append(
            {QStringLiteral("pages%1").arg(i),
             QStringLiteral("SELECT COUNT(*) FROM books WHERE pages > %1 AND reserved_trash_tag = 0").arg(50 * i)});
        counts.append({QStringLiteral("films%1").arg(i),
                       QStringLiteral("SELECT COUNT(*) FROM films WHERE rating >= %1 AND length > %2")
                           .arg(i * 0.5)
                           .arg(60 + 5 * i)});
        // Only the middle %1 is a placeholder. The outer percent signs stay as LIKE wildcards, so
        // the first word gives '%love%'.
        counts.append({QStringLiteral("word%1").arg(i),
                       QStringLiteral("SELECT COUNT(*) FROM books WHERE summary LIKE '%%1%'").arg(words.at(i))});
    }
    return counts;
}

// The stall is the lateness beyond the 5 ms interval, not the whole gap. The total ends when
// done() is called and leaves out the short wait before the loop quits.
struct PassResult {
    double stallMs = 0;
    double totalMs = 0;
};

// Runs the event loop with a 5 ms timer until done() is called; the start function begins
// the work from inside the loop.
PassResult watchLoop(const std::function<void(const std::function<void()> &done)> &start)
{
    QEventLoop loop;
    QElapsedTimer clock;
    QTimer tick;
    // A coarse timer may shift its timeouts to save wakeups, and that shift would be counted as a
    // stall.
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(5);
    qint64 last = 0;
    double worst = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        // Two ticks 48 ms apart give a stall of 43 ms. As worst starts at 0, a tick that comes
        // early changes nothing.
        worst = qMax(worst, (now - last) / 1e6 - 5.0);
        last = now;
    });
    PassResult result;
    auto done = [&] {
        result.totalMs = clock.nsecsElapsed() / 1e6;
        // Work that blocked the loop has let no tick through yet. The 10 ms before quitting let
        // the overdue tick fire and record that gap; quitting at once could lose it.
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
    };
    clock.start();
    tick.start();
    QTimer::singleShot(0, &loop, [&] { start(done); });
    loop.exec();
    result.stallMs = worst;
    return result;
}

PassResult synchronousPass(DBFactory *factory, QList<qint64> *counts)
{
    // All thirty queries run within one turn of the event loop, so no tick can fire between them
    // and the stall comes close to the total.
    return watchLoop([factory, counts](const std::function<void()> &done) {
        counts->clear();
        for (const FilterCountWorker::Count &count : filters())
            counts->append(factory->executeQueryReturningInteger(count.sql));
        done();
    });
}

PassResult workerPass(FilterCountWorker *worker, QList<qint64> *counts)
{
    counts->clear();
    QMetaObject::Connection arrived = QObject::connect(worker, &FilterCountWorker::counted,
                                                       [counts](const QString &, qint64 n) { counts->append(n); });
    // Declared out here because the connection is made inside the loop but has to be cut after it.
    QMetaObject::Connection finished;
    const PassResult result = watchLoop([worker, &finished](const std::function<void()> &done) {
        // Connected before the request goes out, so the end of the pass cannot be missed.
        finished = QObject::connect(worker, &FilterCountWorker::passFinished, done);
        worker->request(filters());
    });
    QObject::disconnect(arrived);
    // done refers to locals of watchLoop, which are gone by now. Left connected, the next pass of
    // the same worker would call it again.
    QObject::disconnect(finished);
    return result;
}

QByteArray payload(const QList<qint64> &ids)
{
    ViewSelectionDump dump;
    XmlObjectMappingValueVector<ViewSelectionDumpItem> items;
    items.vector.append(ViewSelectionDumpItem(ids, QStringLiteral("books")));
    dump.setItems(items);
    return dump.toXml(QStringLiteral("dump"), true, false).toUtf8();
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the QApplication is constructed, which picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchDatabase database;
    database.data().maxTagId = 1;
    BenchCollection collection;
    QString error;
    if (!database.open(collection, Records, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    DBFactory &factory = database.factory();
    // The books column is the one cleared after each timed drop; the list below gets the matching
    // tag_id 0.
    factory.executeQueries({QStringLiteral("ALTER TABLE books ADD COLUMN reserved_tag_0 INTEGER DEFAULT 0"),
                            QStringLiteral("ALTER TABLE films ADD COLUMN reserved_tag_0 INTEGER DEFAULT 0")});

    // Counts.
    FilterCountWorker worker(factory.databasePath());
    QList<qint64> syncCounts;
    QList<qint64> workerCounts;
    std::vector<double> syncStall, syncTotal, workerStall, workerTotal;
    // Six rounds run and five are kept, since round 0 only fills the caches.
    for (int round = 0; round <= Rounds; ++round) {
        // Turns alternate which way goes first.
        for (int step = 0; step < 2; ++step) {
            // Round 1 starts with the worker, round 2 with the synchronous way, and so on.
            const bool sync = (round + step) % 2 == 0;
            const PassResult r = sync ? synchronousPass(&factory, &syncCounts) : workerPass(&worker, &workerCounts);
            if (round == 0)
                continue; // warming
            (sync ? syncStall : workerStall).push_back(r.stallMs);
            (sync ? syncTotal : workerTotal).push_back(r.totalMs);
        }
    }
    // Each pass clears its list first, so this compares the last round's counts, both values and
    // order.
    if (syncCounts != workerCounts) {
        std::fprintf(stderr, "the worker's counts differ from the synchronous ones\n");
        return 1;
    }
    std::printf("Counting 30 filters over %d records (median of %d rounds, ways interleaved)\n", Records, Rounds);
    std::printf("%-28s %14s %18s\n", "way", "longest stall", "to the last count");
    std::printf("%-28s %11.1f ms %15.1f ms\n", "synchronous, GUI thread", median(syncStall), median(syncTotal));
    std::printf("%-28s %11.1f ms %15.1f ms\n", "count worker", median(workerStall), median(workerTotal));
    std::printf("%-28s %14.3f %18.3f\n", "ratio worker / synchronous", median(workerStall) / median(syncStall),
                median(workerTotal) / median(syncTotal));
    worker.close();

    // Drops.
    QUndoStack undo;
    TestController proxy(&factory, &undo);
    GUI_actionGraphicsView panel;
    auto *list = new GUI_tagList;
    list->generateGuiId();
    list->tag_id = 0;
    // The list joins the panel before the view is built, and its widget is then looked up in that
    // view.
    panel.appendItem(list);
    ActionPanelView view(nullptr, &proxy, &panel);
    auto *item = qobject_cast<ActionTagList *>(view.itemWidget(list));
    QList<qint64> ids;
    QSqlQuery query(factory.database());
    // Ordered by id, so the smaller drop is the first part of the larger one. The limit equals the
    // largest size below.
    query.exec(QStringLiteral("SELECT id FROM books ORDER BY id LIMIT 10000"));
    while (query.next())
        ids.append(query.value(0).toLongLong());
    std::printf("\nRecords dropped on a simple list (median of %d rounds, sizes interleaved)\n", Rounds);
    std::printf("%-10s %12s %16s\n", "records", "drop", "per record");
    const QList<int> sizes{1000, 10000};
    std::vector<std::function<double()>> ways;
    for (int size : sizes) {
        const QByteArray bytes = payload(ids.mid(0, size));
        // bytes is captured by value because it ends with this turn of the loop, while the way
        // runs later. Building the XML stays outside the timing.
        ways.push_back([&, bytes] {
            QElapsedTimer timer;
            timer.start();
            item->addDroppedRecords(bytes);
            // Read before the clean-up, so clearing the undo stack and resetting the column are
            // not timed. Both are needed for every round to start from unmarked books and an empty
            // stack.
            const double ms = timer.nsecsElapsed() / 1e6;
            proxy.undoStack()->clear();
            factory.executeQuery(QStringLiteral("UPDATE books SET reserved_tag_0 = 0"));
            return ms;
        });
    }
    const std::vector<double> drops = interleavedMediansReportedMs(ways, Rounds);
    // Milliseconds times 1000 over the size gives microseconds: 250 ms for 10,000 records is 25.00
    // us each.
    for (int i = 0; i < sizes.size(); ++i)
        std::printf("%-10d %9.1f ms %13.2f us\n", sizes.at(i), drops[i], drops[i] * 1000.0 / sizes.at(i));
    // Near 1 the time grows in step with the number of records. With 20 ms for 1,000 and 300 ms
    // for 10,000 it is 0.03 / 0.02 = 1.5, so each record costs half as much again in the large
    // drop.
    std::printf("%-10s %29.3f\n", "ratio", (drops[1] / sizes.at(1)) / (drops[0] / sizes.at(0)));
    return 0;
}
