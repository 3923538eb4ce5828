/*
 * Posts SQL to an engine that works on a thread of its own and checks the signals that come back:
 * started, chunks of rows, finished, and idle once nothing is left to run. A progressive task
 * sends its rows in chunks, and after each one the thread waits until chunkTaken() is called for
 * that task or a pause runs out. A plain task delivers its rows with the finished signal instead.
 * Recorder collects the signals on the test's thread, which works only while the event loop runs,
 * so the tests wait with QTRY macros. The rest covers interrupts, stopping, reuse of released
 * rows, errors and reconnecting.
 */
#include "enginefixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace
{

// What the query thread reported, as the GUI thread receives it (queued).
class Recorder : public QObject
{
public:
    // An idle event belongs to no task and has the id -1.
    struct Event {
        QString kind;
        int id = -1;
        int rows = 0;
        QString error;
    };

    // The recorder lives on the test's thread and the engine emits on its own, so the slots are
    // queued. The list is therefore used by one thread and needs no lock, but it grows only while
    // events are processed. Signals sent before the recorder exists are missed.
    explicit Recorder(SQLEngine *engine)
    {
        connect(engine, &SQLEngine::taskStarted, this, [this](const SQLEngineTask &t) { add("started", t); });
        connect(engine, &SQLEngine::taskProgressed, this, [this](const SQLEngineTask &t) { add("chunk", t); });
        connect(engine, &SQLEngine::taskFinished, this, [this](const SQLEngineTask &t) { add("finished", t); });
        connect(engine, &SQLEngine::allTasksFinished, this, [this] { events.append({"idle", -1, 0, QString()}); });
    }

    // Rows are left unclaimed: the task's last copy frees them.
    void add(const QString &kind, const SQLEngineTask &task)
    {
        events.append({kind, task.id, task.result.records.rows.size(),
                       task.result.error.isValid() ? task.result.error.text() : QString()});
        if (kind == "finished" && task.result.records.rows.size() > 0)
            lastRows = task.result.records.rows.first()->size();
    }

    // Events of one task in the order they arrived; an empty kind stands for all kinds.
    QList<Event> of(int id, const QString &kind = QString()) const
    {
        QList<Event> found;
        for (const Event &e : events) {
            if (e.id == id && (kind.isEmpty() || e.kind == kind))
                found << e;
        }
        return found;
    }
    bool finished(int id) const { return !of(id, "finished").isEmpty(); }
    // Number of rows in each chunk of the task, in order. An empty list means that no chunk came,
    // while a 0 in it is a chunk without rows.
    QList<int> chunkSizes(int id) const
    {
        QList<int> sizes;
        for (const Event &e : of(id, "chunk"))
            sizes << e.rows;
        return sizes;
    }
    int count(const QString &kind) const
    {
        int n = 0;
        for (const Event &e : events)
            n += e.kind == kind;
        return n;
    }

    QList<Event> events;
    int lastRows = 0;
};

// When the query thread sends each chunk, stamped on that thread as it emits: the gaps are
// the thread's own, whatever the receiving thread's delays.
class SendTimes : public QObject
{
public:
    explicit SendTimes(SQLEngine *engine)
    {
        // Started before the connection is made, because the slot reads the clock on the query
        // thread.
        clock.start();
        connect(
            engine, &SQLEngine::taskProgressed, this,
            [this](const SQLEngineTask &task) {
                QMutexLocker locker(&mutex);
                sent.append({task.id, clock.elapsed()});
            },
            Qt::DirectConnection);
    }

    QList<qint64> of(int id) const
    {
        // The direct connection appends on the query thread while the test reads here, so both
        // sides take the lock.
        QMutexLocker locker(&mutex);
        QList<qint64> times;
        for (const auto &s : sent) {
            if (s.first == id)
                times << s.second;
        }
        return times;
    }

private:
    mutable QMutex mutex;
    QElapsedTimer clock;
    QList<QPair<int, qint64>> sent;
};

SQLEngineTask progressive(const QString &sql, bool fetch = true)
{
    // A single enum value and a combination of two have different types; the explicit Flags gives
    // both branches the same one.
    return SQLEngineTask(fetch ? SQLEngineTask::Progressive | SQLEngineTask::FetchRecords
                               : SQLEngineTask::Flags(SQLEngineTask::Progressive),
                         sql);
}

// The recursion has no end and count(*) gives its row only after the end, so the statement runs
// until it is interrupted and never yields a chunk.
const QString endlessCount =
    QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c");

// test_sleep(ms, value): sleeps, then gives the value back; for rows that arrive slowly.
extern "C" void sleepFunction(sqlite3_context *context, int, sqlite3_value **arguments)
{
    // SQLite calls this while stepping through the statement, so the sleep holds up the query
    // thread. An interrupt takes effect only after the running sleep is over.
    QThread::msleep(ulong(sqlite3_value_int(arguments[0])));
    sqlite3_result_int(context, sqlite3_value_int(arguments[1]));
}

// Has the signature of an SQLite extension's entry point. SQLite calls it for each connection it
// opens once it is registered, and a result other than SQLITE_OK would make the opening fail.
extern "C" int registerSleep(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    return sqlite3_create_function(db, "test_sleep", 2, SQLITE_UTF8, nullptr, sleepFunction, nullptr, nullptr);
}

// The sizes of a stream whose chunks start as given and go on at 2048 rows.
QList<int> thenSteady(QList<int> sizes, int rows)
{
    // What the given chunks already carry is taken off. For no given sizes and 60000 rows the
    // result is 29 chunks of 2048 and a last one of 608.
    for (int size : qAsConst(sizes))
        rows -= size;
    for (; rows > 0; rows -= 2048)
        sizes << qMin(rows, 2048);
    return sizes;
}

} // namespace

// The query thread on a real collection file through the program's driver.
class TestSQLEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void chunks_data();
    void chunks();
    void slowRowsMakeSmallChunks();
    void chunksFollowTheirReceiver_data();
    void chunksFollowTheirReceiver();
    void nextChunkWaitsForItsReceiver();
    void waitForTheReceiverEndsAtOnce_data();
    void waitForTheReceiverEndsAtOnce();
    void plainTaskCarriesItsRows_data();
    void plainTaskCarriesItsRows();
    void keptTextsTakeNoSpareRoom();
    void nextResultsTakeOverReleasedRows();
    void emptySqlEmitsNothing();
    void failingStatementFinishesWithItsError();
    void tasksRunInPostingOrder();
    void removeTasksLeavesTheRunningTask();
    void interruptedEndlessQueryThenFullResult();
    void interruptWhileIdle();
    void interruptEndsThePause();
    void guiBatchSurvivesInterrupts();
    void guiCommitsShowInNextQuery();
    void waitForConnection();
    void connectionFailureRetries();
    void stopAndRestart();
};

void TestSQLEngine::initTestCase()
{
    // Registered for the whole process and before any fixture opens its database, since
    // connections that are already open would not get the function. The cast is needed because
    // SQLite declares the parameter without arguments and calls it with the real ones.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(registerSleep));
}

void TestSQLEngine::cleanupTestCase()
{
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(registerSleep));
}

void TestSQLEngine::chunks_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("fetch");
    QTest::addColumn<QList<int>>("sizes");
    // 2 x 2048 = 4096, which leaves 904 for the last chunk.
    QTest::newRow("5000 rows") << 5000 << true << QList<int>{2048, 2048, 904};
    // A result that ends on the border of a chunk is not followed by an empty one.
    QTest::newRow("exactly one chunk") << 2048 << true << QList<int>{2048};
    QTest::newRow("one row over") << 2049 << true << QList<int>{2048, 1};
    QTest::newRow("one row") << 1 << true << QList<int>{1};
    // Without rows there is no chunk; started and finished still come.
    QTest::newRow("no row") << 0 << true << QList<int>{};
    // The rows are counted but not kept, so 5000 of them still make three chunks.
    QTest::newRow("without fetching, empty chunks") << 5000 << false << QList<int>{0, 0, 0};
}

void TestSQLEngine::chunks()
{
    QFETCH(int, rows);
    QFETCH(bool, fetch);
    QFETCH(QList<int>, sizes);
    EngineFixture fixture(rows);
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    SendTimes sendTimes(&fixture.engine);
    const int id = fixture.engine.addTask(progressive("SELECT id, title, n FROM items ORDER BY id", fetch));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 10000);
    QCOMPARE(recorder.chunkSizes(id), sizes);
    const QList<Recorder::Event> events = recorder.of(id);
    QCOMPARE(events.first().kind, QString("started"));
    QCOMPARE(events.last().kind, QString("finished"));
    // The rows have gone out with the chunks, and the finished signal of a progressive task
    // carries none.
    QCOMPARE(events.last().rows, 0);
    // Nobody tells the engine a chunk was taken: each next one is sent only after the pause.
    const QList<qint64> sent = sendTimes.of(id);
    QCOMPARE(sent.size(), sizes.size());
    // Starts at the second chunk, as a gap needs two. The times are taken as the engine sends, so
    // a slow test thread cannot stretch or shorten them.
    for (int i = 1; i < sent.size(); ++i)
        QVERIFY2(sent.at(i) - sent.at(i - 1) >= 100, qPrintable(QString::number(i)));
}

void TestSQLEngine::slowRowsMakeSmallChunks()
{
    EngineFixture fixture;
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    // 400 ms a row: the fourth row read since the timer (re)started comes after 1200 ms.
    const int id = fixture.engine.addTask(progressive("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                                      "WHERE x < 7) SELECT test_sleep(400, x) FROM c"));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 20000);
    // Seven rows arrive as 3, 3 and 1: after about a second the engine sends what it has instead
    // of waiting for 2048 rows.
    QCOMPARE(recorder.chunkSizes(id), (QList<int>{3, 3, 1}));
}

void TestSQLEngine::chunksFollowTheirReceiver_data()
{
    QTest::addColumn<QList<int>>("takeMs"); // per chunk, the last for the rest
    QTest::addColumn<QList<int>>("sizes");
    const int rows = 60000;
    // Eight chunks of the first size come before the engine lets them grow, however quick the
    // receiver is.
    const QList<int> steady{2048, 2048, 2048, 2048, 2048, 2048, 2048, 2048};
    // The eight chunks carry 16384 rows and the next three, doubling each time, 28672. That leaves
    // 14944 of the 60000 for the last one.
    QTest::newRow("quick takes grow the chunks after the first ones")
        << QList<int>{1} << (steady + QList<int>{4096, 8192, 16384, 14944});
    // 12 ms is too slow to make the chunks grow and quick enough not to shrink them.
    QTest::newRow("takes within the budget keep them") << QList<int>{12} << thenSteady({}, rows);
    // The eleventh chunk, the one of 16384 rows, is the first to take 30 ms. The size then halves
    // to 8192, 4096 and 2048 and stays there, so 2048 and 608 rows follow the listed ones.
    QTest::newRow("slow takes shrink them again")
        << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 30}
        << thenSteady(steady + QList<int>{4096, 8192, 16384, 8192, 4096}, rows);
    // Slow from the start, and still no chunk falls below 2048 rows.
    QTest::newRow("slow takes keep the first size") << QList<int>{30} << thenSteady({}, rows);
}

// A receiver that takes each chunk before the next is read, telling the engine what it cost.
void TestSQLEngine::chunksFollowTheirReceiver()
{
    QFETCH(QList<int>, takeMs);
    QFETCH(QList<int>, sizes);
    EngineFixture fixture(60000);
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    // Counted up on the query thread, where the slot below runs.
    std::atomic<int> taken{0};
    // The direct connection calls the slot inside the engine's emit, so the cost is known before
    // the size of the next chunk is chosen. A queued slot could report too late for that.
    connect(
        &fixture.engine, &SQLEngine::taskProgressed, this,
        [&](const SQLEngineTask &task) {
            // Chunks beyond the end of the list take the last time in it.
            const int ms = takeMs.value(taken++, takeMs.last());
            // The time is only reported, in nanoseconds, and not spent: 30 becomes 30000000. The
            // sizes thus do not depend on the speed of the machine.
            fixture.engine.chunkTaken(task.id, qint64(ms) * 1000 * 1000);
        },
        Qt::DirectConnection);
    const int id = fixture.engine.addTask(progressive("SELECT id, title, n FROM items ORDER BY id"));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 30000);
    // The receiver is the test object, which outlives this function, so the connection would not
    // end by itself while the slot refers to local variables.
    disconnect(&fixture.engine, &SQLEngine::taskProgressed, this, nullptr);
    QCOMPARE(recorder.chunkSizes(id), sizes);
}

void TestSQLEngine::nextChunkWaitsForItsReceiver()
{
    EngineFixture fixture(5000);
    QVERIFY(fixture.isOk());
    // Long enough that only the receiver's word sends the next chunk.
    fixture.engine.setReceiverPause(600000);
    Recorder recorder(&fixture.engine);
    const int id = fixture.engine.addTask(progressive("SELECT id, title, n FROM items ORDER BY id"));
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.of(id, "chunk").isEmpty(), 10000);
    QCOMPARE(recorder.chunkSizes(id), QList<int>{2048});
    QVERIFY(!recorder.finished(id));
    // A word for another task sends nothing.
    fixture.engine.chunkTaken(id + 1, 0);
    fixture.engine.chunkTaken(id, 0);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.chunkSizes(id), (QList<int>{2048, 2048}), 10000);
    QVERIFY(!recorder.finished(id));
    fixture.engine.chunkTaken(id, 0);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.chunkSizes(id), (QList<int>{2048, 2048, 904}), 10000);
    // The end, too, waits for the last chunk to be taken.
    QVERIFY(!recorder.finished(id));
    // Three chunks need three words, and the third one releases the finished signal.
    fixture.engine.chunkTaken(id, 0);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 10000);
}

void TestSQLEngine::waitForTheReceiverEndsAtOnce_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("interrupt") << false;
    QTest::newRow("stop") << true;
}

// The engine has sent one chunk and waits for a word that will not come. Interrupt and stop both
// have to end that wait long before the ten minutes are over, and the task still reports that it
// finished.
void TestSQLEngine::waitForTheReceiverEndsAtOnce()
{
    QFETCH(bool, stop);
    EngineFixture fixture(5000);
    QVERIFY(fixture.isOk());
    fixture.engine.setReceiverPause(600000);
    Recorder recorder(&fixture.engine);
    const int id = fixture.engine.addTask(progressive("SELECT id, title, n FROM items ORDER BY id"));
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.of(id, "chunk").isEmpty(), 10000);
    std::atomic<bool> stopped{false};
    std::thread stopper;
    if (stop) {
        // stop() returns only when the query thread has ended. On a thread of its own it leaves
        // this one free to process events and to notice if it takes too long.
        stopper = std::thread([&] {
            fixture.engine.stop();
            stopped = true;
        });
    } else {
        fixture.engine.interrupt();
    }
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 10000);
    if (stop) {
        QTRY_VERIFY_WITH_TIMEOUT(stopped.load(), 10000);
        // A std::thread that is destroyed without being joined ends the program.
        stopper.join();
    }
    // The chunk read while waiting is dropped, not sent.
    QCOMPARE(recorder.chunkSizes(id), QList<int>{2048});
}

// 300 rows come with the finished signal when they are fetched; otherwise the statement is run and
// none are kept.
void TestSQLEngine::plainTaskCarriesItsRows_data()
{
    QTest::addColumn<bool>("fetch");
    QTest::addColumn<int>("rows");
    QTest::newRow("fetching") << true << 300;
    QTest::newRow("stepping through") << false << 0;
}

void TestSQLEngine::plainTaskCarriesItsRows()
{
    QFETCH(bool, fetch);
    QFETCH(int, rows);
    EngineFixture fixture(300);
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    const int id = fixture.engine.addTask(SQLEngineTask(fetch ? SQLEngineTask::FetchRecords : SQLEngineTask::Flags(),
                                                        "SELECT id, 'b' AS reserved_table_name FROM items"));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 5000);
    QCOMPARE(recorder.chunkSizes(id), QList<int>{});
    QCOMPARE(recorder.of(id, "finished").first().rows, rows);
}

void TestSQLEngine::keptTextsTakeNoSpareRoom()
{
    EngineFixture fixture(50);
    QVERIFY(fixture.isOk());
    // The last 25 titles become longer than the ones before them, so room measured by the first
    // rows would not fit the later ones.
    QVERIFY(fixture.database.run({"UPDATE items SET title = title || ' of a longer name than the first' WHERE id > 25"})
                .isEmpty());
    QList<int> spare;
    // Lives on this thread, so the slot below is queued and fills the list here without a lock.
    QObject receiver;
    connect(&fixture.engine, &SQLEngine::taskProgressed, &receiver, [&](const SQLEngineTask &task) {
        for (const SQLEngineRecord *row : task.result.records.rows) {
            const QString title = row->at(0).toString();
            // Room allocated beyond the text itself. It adds up over a large result that is kept
            // in memory, so it has to be 0 for each of the 50 titles.
            spare << title.capacity() - title.size();
        }
    });
    const int id = fixture.engine.addTask(progressive("SELECT title FROM items ORDER BY id"));
    Recorder recorder(&fixture.engine);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 5000);
    QCOMPARE(spare.size(), 50);
    QCOMPARE(spare.count(0), 50);
}

void TestSQLEngine::nextResultsTakeOverReleasedRows()
{
    // Over the engine's threshold for a large result, whose rows the next one takes over.
    EngineFixture fixture(12000);
    QVERIFY(fixture.isOk());
    // Every seventh title is NULL, so a reused row has to turn a text into NULL and back.
    QVERIFY(fixture.database.run({"UPDATE items SET title = NULL WHERE id % 7 = 0"}).isEmpty());
    // A receiver that keeps every row of a task, as the item model does.
    auto *kept = new SQLEngineRecords;
    QObject receiver;
    // Claims the rows before adding them to the set, since unclaimed rows are freed with the last
    // copy of the task. It refers to the variable and not to the set, so after a release the rows
    // go into the new set.
    const auto keep = [&](const SQLEngineTask &task) {
        if (task.claimRows())
            *kept += task.result.records;
        fixture.engine.chunkTaken(task.id, 0);
    };
    connect(&fixture.engine, &SQLEngine::taskProgressed, &receiver, keep);
    Recorder recorder(&fixture.engine);
    const auto run = [&](const QString &sql) {
        const int id = fixture.engine.addTask(progressive(sql));
        // Processes events while it waits, which the queued slots need, and gives false when the
        // time runs out.
        return QTest::qWaitFor([&] { return recorder.finished(id); }, 30000);
    };
    // Each row as (id, text, number) texts, and the spare room of its texts.
    const auto rowsOf = [](const SQLEngineRecords *set, int *spare) {
        QStringList rows;
        for (const SQLEngineRecord *row : set->rows) {
            // The third part tells a NULL from an empty text, as toString() gives the same for
            // both.
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(row->value(0).toString(), row->value(1).toString(),
                             row->value(1).isNull() ? QStringLiteral("null") : QStringLiteral("text"),
                             row->value(2).toString());
            if (row->value(1).userType() == QMetaType::QString)
                *spare = qMax(*spare, row->value(1).toString().capacity() - row->value(1).toString().size());
        }
        return rows;
    };
    const QString all = QStringLiteral("SELECT id, title, n FROM items ORDER BY id");
    // 4000 of the 12000 rows, in reverse order and with other texts and numbers, so a value left
    // over from the earlier result would show.
    const QString some = QStringLiteral("SELECT id, upper(title) || ' ' || id, n * 2 FROM items "
                                        "WHERE id % 3 = 0 ORDER BY id DESC");
    QVERIFY(run(all));
    QCOMPARE(kept->rows.size(), 12000);
    // Texts of the first result a view still holds once its rows are given back.
    const QVariant heldNull = kept->rows.at(6)->value(1);
    const QVariant heldText = kept->rows.at(11998)->value(1);
    QCOMPARE(heldText.toString(), QStringLiteral("title 11999"));

    // Fewer rows than those they replace, and then more.
    for (const QString &sql : {some, all, some}) {
        // The engine takes the set over together with its rows, so the pointer is replaced at once
        // by a new, empty set.
        fixture.engine.releaseRecords(kept);
        kept = new SQLEngineRecords;
        QVERIFY(run(sql));
        TestDatabase &database = fixture.database;
        // The same SQL, run straight on the test's own connection, gives the rows to expect
        // without any reuse.
        QSqlQuery expected(database.db());
        QVERIFY(expected.exec(sql));
        SQLEngineRecords plain;
        while (expected.next())
            plain.appendRecord(expected.record());
        int spare = 0;
        int plainSpare = 0;
        QCOMPARE(rowsOf(kept, &spare), rowsOf(&plain, &plainSpare));
        // Reused texts may keep a little spare room, unlike those of the previous test, but less
        // than 8 characters.
        QVERIFY2(spare < 8, qPrintable(QString::number(spare)));
        plain.clear(true);
    }
    // A QVariant shares its text with the row it was copied from. Filling released rows again must
    // not write into a text that somebody still holds.
    QVERIFY(heldNull.isNull());
    QCOMPARE(heldText.toString(), QStringLiteral("title 11999"));
    // The last set goes back as well; the test owns it until then.
    fixture.engine.releaseRecords(kept);
}

// The task gets an id but neither starts nor finishes, so code that waits for its finished signal
// would wait for ever. The next task shows that the thread went past it.
void TestSQLEngine::emptySqlEmitsNothing()
{
    EngineFixture fixture(10);
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    const int empty = fixture.engine.addTask(progressive(QString()));
    const int next = fixture.engine.addTask(progressive("SELECT id FROM items"));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(next), 5000);
    QVERIFY(recorder.of(empty).isEmpty());
    QCOMPARE(recorder.chunkSizes(next), QList<int>{10});
}

void TestSQLEngine::failingStatementFinishesWithItsError()
{
    EngineFixture fixture(10);
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    // QtTest fails the test if this warning does not come. The pattern contains the name and
    // parameters of the engine's method, so it has to change together with them.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^void SQLEngine::executeGenericProgressiveQuery\\(SQLEngineTask&, "
                                            "QSqlDatabase&\\) \".*no such table.*\"$"));
    const int id = fixture.engine.addTask(progressive("SELECT id FROM nothing_here"));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 5000);
    QCOMPARE(recorder.chunkSizes(id), QList<int>{});
    // An error does not have a signal of its own; it comes with the finished one.
    QVERIFY(recorder.of(id, "finished").first().error.contains("no such table"));
}

void TestSQLEngine::tasksRunInPostingOrder()
{
    // The second argument leaves the engine unstarted until startEngine().
    EngineFixture fixture(100, false);
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    // Posted before the thread runs: they wait for its connection.
    const int first = fixture.engine.addTask(progressive("SELECT id FROM items"));
    const int second = fixture.engine.addTask(progressive("SELECT id FROM items WHERE id <= 10"));
    QVERIFY(first < second);
    QVERIFY(fixture.startEngine());
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(second), 5000);
    // Comes once, after the second task and not between the two.
    QTRY_COMPARE(recorder.count("idle"), 1);
    QStringList seen;
    // The ids become 1 and 2 in posting order, and idle stays without a number.
    for (const Recorder::Event &e : recorder.events)
        seen << e.kind + (e.id < 0 ? QString() : QString::number(e.id == first ? 1 : 2));
    QCOMPARE(seen, (QStringList{"started1", "chunk1", "finished1", "started2", "chunk2", "finished2", "idle"}));
}

void TestSQLEngine::removeTasksLeavesTheRunningTask()
{
    EngineFixture fixture(10);
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    const int endless = fixture.engine.addTask(progressive(endlessCount));
    // The task has to be running by now: while still queued it would be removed.
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.of(endless, "started").isEmpty(), 5000);
    fixture.engine.removeTasks({endless});
    // Time for a finished signal to arrive if the removal had ended the statement after all.
    QTest::qWait(300);
    QVERIFY(!recorder.finished(endless));
    fixture.engine.interrupt();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(endless), 5000);
    QVERIFY(recorder.of(endless, "finished").first().error.contains("interrupt"));
}

void TestSQLEngine::interruptedEndlessQueryThenFullResult()
{
    EngineFixture fixture(5000);
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    const int endless = fixture.engine.addTask(progressive(endlessCount));
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.of(endless, "started").isEmpty(), 5000);
    // Gives the statement time to be under way, so that the interrupt meets it and not its
    // preparation.
    QTest::qWait(100);
    fixture.engine.interrupt();
    // Posted right after the interrupt and without waiting, so an interrupt that lingered would
    // hit this task and cut its rows short.
    const int next = fixture.engine.addTask(progressive("SELECT id, title FROM items"));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(next), 10000);
    QVERIFY(recorder.finished(endless));
    QCOMPARE(recorder.chunkSizes(endless), QList<int>{});
    QCOMPARE(recorder.chunkSizes(next), (QList<int>{2048, 2048, 904}));
    QVERIFY(recorder.of(next, "finished").first().error.isEmpty());
}

void TestSQLEngine::interruptWhileIdle()
{
    EngineFixture fixture(10);
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    // Time for the thread to find nothing to do and go to sleep.
    QTest::qWait(100);
    fixture.engine.interrupt();
    // The interrupt wakes the thread, which finds no task and reports idle again. No started or
    // finished comes with it.
    QTRY_COMPARE(recorder.count("idle"), 1);
    QCOMPARE(recorder.events.size(), 1);
    const int id = fixture.engine.addTask(progressive("SELECT id FROM items"));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 5000);
    QCOMPARE(recorder.chunkSizes(id), QList<int>{10});
    // The thread sends in order: all the interrupt brought came before the task started.
    QTRY_COMPARE(recorder.count("idle"), 2);
    QStringList seen;
    for (const Recorder::Event &e : recorder.events)
        seen << e.kind;
    QCOMPARE(seen, (QStringList{"idle", "started", "chunk", "finished", "idle"}));
}

void TestSQLEngine::interruptEndsThePause()
{
    EngineFixture fixture(5000);
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    // After the first chunk the rows come slowly, so no second chunk is ready for a long while.
    const int id = fixture.engine.addTask(
        progressive("SELECT CASE WHEN id <= 2048 THEN id ELSE test_sleep(300, id) END FROM items"));
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.of(id, "chunk").isEmpty(), 5000);
    fixture.engine.interrupt();
    // Left alone, the 2952 slow rows would take about 15 minutes at 300 ms each, so finishing
    // within five seconds is the work of the interrupt.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 5000);
    // The rows read after it are dropped, not sent.
    QCOMPARE(recorder.chunkSizes(id), QList<int>{2048});
}

// An interrupt must reach the connection of the query thread and no other: one that hit the
// writing connection would abort the batch and lose its changes.
void TestSQLEngine::guiBatchSurvivesInterrupts()
{
    EngineFixture fixture(10);
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    const int endless = fixture.engine.addTask(progressive(endlessCount));
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.of(endless, "started").isEmpty(), 5000);

    // Interrupts rain on the query thread while the GUI thread writes on its own connection.
    std::atomic<bool> writing{true};
    std::thread interrupter([&] {
        while (writing.load()) {
            fixture.engine.interrupt();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const QString error = fixture.database.run(
        {"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300000) "
         "INSERT INTO items (title, n) SELECT 'batch ' || x, x FROM c",
         "UPDATE items SET n = n + 1 WHERE title LIKE 'batch %'", "DELETE FROM items WHERE title = 'batch 1'"});
    // The thread is stopped and joined before the first comparison. A failed QCOMPARE returns from
    // the function, and a thread not joined by then would end the program.
    writing = false;
    interrupter.join();
    QCOMPARE(error, QString());
    // 10 rows of the fixture and 300000 of the batch, less the deleted one.
    QCOMPARE(fixture.database.scalar("SELECT count(*) FROM items").toInt(), 10 + 299999);
    // The numbers 1 to 300000 add up to 300000 x 300001 / 2. The deleted row takes 1 off, and the
    // update adds 1 to each of the 299999 that are left. The product is about 90 billion, so it
    // needs 64 bits.
    QCOMPARE(fixture.database.scalar("SELECT sum(n) FROM items WHERE title LIKE 'batch %'").toLongLong(),
             qint64(300000) * 300001 / 2 - 1 + 299999);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(endless), 5000);
}

// The query thread has a connection of its own. If a finished task left its read open there, the
// next one would still see the old rows; here it has to see 15, 20 and then 25.
void TestSQLEngine::guiCommitsShowInNextQuery()
{
    EngineFixture fixture(10);
    QVERIFY(fixture.isOk());
    Recorder recorder(&fixture.engine);
    for (int round = 1; round <= 3; ++round) {
        QVERIFY(fixture.addRows(5));
        const int id = fixture.engine.addTask(SQLEngineTask(SQLEngineTask::FetchRecords, "SELECT id FROM items"));
        QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 5000);
        QCOMPARE(recorder.of(id, "finished").first().rows, 10 + 5 * round);
    }
}

void TestSQLEngine::waitForConnection()
{
    EngineFixture fixture(1);
    QVERIFY(fixture.isOk());
    QVERIFY(fixture.engine.waitForConnection(100));
    // The first successful wait uses the news up, so a second one has nothing to wait for and
    // gives false.
    QVERIFY(!fixture.engine.waitForConnection(0));
}

void TestSQLEngine::connectionFailureRetries()
{
    QTemporaryDir folder;
    SQLEngine engine;
    Recorder recorder(&engine);
    int attempts = 0;
    QString lastError;
    // With the recorder as context the slot runs on this thread, so the two variables need no
    // lock.
    connect(&engine, &SQLEngine::databaseConnection, &recorder, [&](const SQLEngineResult &result) {
        ++attempts;
        lastError = result.error.text();
    });
    SQLEngineInformations informations;
    informations.connectionName = "engine_unreachable";
    // SQLite creates a missing file but not missing folders, so opening fails until the folder is
    // there.
    informations.databaseName = folder.filePath("missing/folder/db.sqlite3");
    informations.revision = 0;
    // Set before the start, as the thread connects as soon as it runs.
    engine.setInformations(informations);
    const int id = engine.addTask(progressive("SELECT 1"));
    engine.start();
    QVERIFY(!engine.waitForConnection(300));
    QTRY_VERIFY_WITH_TIMEOUT(attempts >= 2, 5000);
    QVERIFY(!lastError.isEmpty());
    // The waiting task is neither started nor failed by the unsuccessful attempts.
    QVERIFY(recorder.of(id).isEmpty());

    // The folder appears: the next attempt connects and the waiting task runs.
    QVERIFY(QDir().mkpath(folder.filePath("missing/folder")));
    QVERIFY(engine.waitForConnection(5000));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 5000);
    // Stopped by hand, as no fixture does it here, and before the check that the connection's name
    // is gone.
    engine.stop();
    QVERIFY(!QSqlDatabase::contains("engine_unreachable"));
}

void TestSQLEngine::stopAndRestart()
{
    {
        // An engine that was never started has no thread to wait for, so stop() has to return at
        // once.
        SQLEngine idle;
        QElapsedTimer timer;
        timer.start();
        idle.stop();
        QVERIFY(timer.elapsed() < 1000);
    }
    EngineFixture fixture(10);
    QVERIFY(fixture.isOk());
    const QString name = fixture.engine.informations().connectionName;
    QVERIFY(QSqlDatabase::contains(name));
    fixture.engine.stop();
    QVERIFY(!fixture.engine.isRunning());
    // The connection has to leave Qt's list with the thread; a name left there would be in the way
    // when the restart adds it again.
    QVERIFY(!QSqlDatabase::contains(name));
    QVERIFY(!fixture.engine.waitForConnection(100));
    QVERIFY(fixture.startEngine());
    // Made after the restart, so it hears nothing of the first run.
    Recorder recorder(&fixture.engine);
    const int id = fixture.engine.addTask(progressive("SELECT id FROM items"));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finished(id), 5000);
    QCOMPARE(recorder.chunkSizes(id), QList<int>{10});
}

// No window is needed, but an application object is: its event loop delivers the queued signals.
QTEST_GUILESS_MAIN(TestSQLEngine)
#include "tst_sqlengine.moc"
