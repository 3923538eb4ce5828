/*
 * Checks the item model over an engine that runs its queries in another thread. A test makes a
 * fixture with a given number of items, posts a query and turns the event loop until the model
 * reports that searching has ended, since results reach the model only through that loop. It then
 * compares rows, roles and the exact order of the signals. Other tests patch loaded rows with
 * record snapshots, which find their row by persistent index, and check that selection and sorting
 * follow. The fixture is declared before the model throughout, so the engine outlives the model
 * that uses it.
 */
#include "../query/testrequestinfo.h"
#include "dbrecordsnapshot.h"
#include "enginefixture.h"
#include "sqlmodel.h"
#include "testcontroller.h"
#include "viewpanelinterface.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// The column order fixes the numbers used throughout: 0 id, 1 reserved_table_name, 2 cover, 3
// title, 4 n. The constant in column 1 tells the model which table a row belongs to.
const QString viewSql = QStringLiteral("SELECT id, 'items' AS reserved_table_name, NULL AS cover, title, n FROM items");

// Describes two tables of different width: items has title and n, others only title. A table left
// out here, such as "comics", is unknown to the model, and the patch tests use it for records that
// must be skipped.
void describeItems(DBRequestInfo &info)
{
    DBTableFieldData title("title", DBTableFieldData::Text);
    title.setLabel("Title");
    DBTableFieldData n("n", DBTableFieldData::Integer);
    n.setLabel("N");
    fillRequestInfo(info, {{"items", requestColumns({title, n})}, {"others", requestColumns({title})}});
}

// Hands out its public set by reference, so a test selects groups by filling the set directly.
class FakeViewPanel : public ViewPanelInterface
{
public:
    const QSet<QPersistentModelIndex> &selectedGroups() const override { return groups; }
    QSet<QPersistentModelIndex> groups;
};

// The model's own signals and the item-model notifications, in the order they came.
class SignalLog : public QObject
{
public:
    // The log is the context object of each connection, so the connections end with it. Flags and
    // sort orders are written as numbers: "searching 1" is a start, "sortChanged 3 1" is column 3
    // in descending order.
    explicit SignalLog(SQLModel *model)
    {
        connect(model, &SQLModel::searching, this, [this](bool on) { log << QString("searching %1").arg(on); });
        connect(model, &SQLModel::columnsUpdated, this, [this] { log << "columnsUpdated"; });
        connect(model, &SQLModel::rowCountChanged, this,
                [this](int a, int b) { log << QString("rowCountChanged %1 %2").arg(a).arg(b); });
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int a, int b) { log << QString("rowsInserted %1 %2").arg(a).arg(b); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { log << "rowsRemoved"; });
        connect(model, &QAbstractItemModel::columnsRemoved, this, [this] { log << "columnsRemoved"; });
        connect(model, &QAbstractItemModel::columnsInserted, this, [this] { log << "columnsInserted"; });
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { log << "aboutToBeReset"; });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { log << "reset"; });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { log << "layoutChanged"; });
        // SQLModel declares a dataChanged of its own beside the one of the base class, so the
        // overload has to be named.
        connect(model, qOverload<const SQLModelRecordHash &>(&SQLModel::dataChanged), this,
                [this](const SQLModelRecordHash &h) { log << QString("dataChanged hash %1").arg(h.size()); });
        connect(model, &SQLModel::sortChanged, this,
                [this](int c, Qt::SortOrder o) { log << QString("sortChanged %1 %2").arg(c).arg(int(o)); });
    }
    // Empties the log as it reads it, so the next comparison sees only what came after this call.
    QStringList take()
    {
        const QStringList taken = log;
        log.clear();
        return taken;
    }
    int count(const QString &entry) const { return log.count(entry); }
    QStringList log;
};

// A model of the items of a fixture, checked by Qt's model tester all along.
class LoadedModel
{
public:
    // The tester walks the whole model at every change: a stress test goes without it.
    explicit LoadedModel(EngineFixture *fixture, bool checked = true) : model(&fixture->engine)
    {
        // The columns must be described before the first query, because load() passes the
        // statement alone.
        describeItems(model.requestInfo());
        if (checked)
            tester.reset(new QAbstractItemModelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }

    // Posts the query and turns the event loop until the latest searching signal is false; gives
    // up after about 10 seconds. The spy starts here, but an earlier query still running can end
    // first and satisfy it, so a test with two queries in flight has to wait further.
    bool load(const QString &sql = viewSql)
    {
        QSignalSpy done(&model, &SQLModel::searching);
        model.setQuery(sql);
        for (int waited = 0; waited < 100; ++waited) {
            // Looks at the last signal, not the first: a start reported after an end means that a
            // load is running again.
            if (!done.isEmpty() && !done.last().first().toBool())
                return true;
            done.wait(100);
        }
        return false;
    }

    // Makes a snapshot with id and index but no field values. The row must exist, as recordAt()
    // gives null outside the rows, and it must come from items, whose name is fixed here.
    DBRecordSnapshot snapshot(int row) const
    {
        const SQLEngineRecord *record = model.recordAt(row);
        DBRecordSnapshot s("items", record->value(0).toLongLong(), model.index(row, 0));
        return s;
    }

    // Declared before the tester, so the tester that watches the model is destroyed first.
    SQLModel model;
    QScopedPointer<QAbstractItemModelTester> tester;
};

QStringList titles(const SQLModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.data(model.index(row, 3)).toString();
    return list;
}

} // namespace

// The item model of the views over a real collection file and its query thread.
class TestSQLModel : public QObject
{
    Q_OBJECT
private slots:
    void loadsChunkByChunk();
    void tellsTheEngineEachChunkIsIn();
    void queryWithoutRows();
    void twoQueriesWithoutCancel();
    void cancelledTaskChangesNothing();
    void cancelThenPostRepeatedly();
    void destroyedWhileLoading();
    void clearEmitsOneReset();
    void chunksKeepEveryTablesColumns();
    void cellRoles();
    void updateRecords();
    void updateWithNoSnapshot();
    void insertRecords();
    void removeRecords();
    void patchesPostNoTask();
    void patchWhileTheQueryIsPosted_data();
    void patchWhileTheQueryIsPosted();
    void requestBringsItsColumns();
};

// Pins the full signal order of a first load. 5000 rows arrive in chunks of 2048, 2048 and 904,
// and each insertion is followed by the old and new row count.
void TestSQLModel::loadsChunkByChunk()
{
    EngineFixture fixture(5000);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    SignalLog log(&loaded.model);
    QVERIFY(loaded.load());
    QCOMPARE(loaded.model.rowCount(), 5000);
    QCOMPARE(loaded.model.columnCount(), 5);
    // The first query announces the columns; later ones remove the old ones first.
    const QStringList expected{"columnsInserted",
                               "columnsUpdated",
                               "searching 1",
                               "rowsInserted 0 2047",
                               "rowCountChanged 0 2048",
                               "rowsInserted 2048 4095",
                               "rowCountChanged 2048 4096",
                               "rowsInserted 4096 4999",
                               "rowCountChanged 4096 5000",
                               "searching 0"};
    QStringList seen = log.take();
    // Reports of "no sort" (column -1) are left out, so their number and place are not part of the
    // comparison.
    seen.removeAll("sortChanged -1 0");
    QCOMPARE(seen, expected);
    // Ids start at 1 and titles follow them, so row 4999 is the item with id 5000.
    QCOMPARE(loaded.model.data(loaded.model.index(4999, 3)).toString(), QString("title 5000"));
}

void TestSQLModel::tellsTheEngineEachChunkIsIn()
{
    EngineFixture fixture(5000);
    QVERIFY(fixture.isOk());
    // The engine sends each next chunk only once the model has told it took the previous one.
    fixture.engine.setReceiverPause(600000);
    LoadedModel loaded(&fixture);
    // 5000 rows take three chunks, so the load completes in time only if the model acknowledges
    // the earlier ones.
    QVERIFY(loaded.load());
    QCOMPARE(loaded.model.rowCount(), 5000);
}

void TestSQLModel::queryWithoutRows()
{
    EngineFixture fixture(10);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    QVERIFY(loaded.load());
    QCOMPARE(loaded.model.rowCount(), 10);
    loaded.model.sort(3, Qt::DescendingOrder);
    SignalLog log(&loaded.model);
    // Sorting while rows are present leaves a sort in effect when the next query starts.
    loaded.model.sort(4, Qt::AscendingOrder); // loaded: sorts now
    // No id is below 0, so the query is valid but empty; it must still report one start and one
    // end.
    QVERIFY(loaded.load(viewSql + " WHERE id < 0"));
    QCOMPARE(loaded.model.rowCount(), 0);
    QVERIFY(!loaded.model.hasChildren());
    QVERIFY(log.log.contains("reset")); // the start cleared the old rows
    QCOMPARE(log.count("searching 1"), 1);
    QCOMPARE(log.count("searching 0"), 1);
    // A sort asked for now waits for rows.
    loaded.model.sort(3, Qt::DescendingOrder);
    // Column and order are remembered at once, though nothing is sorted and no sortChanged goes
    // out while there are no rows.
    QCOMPARE(loaded.model.sortColumn(), 3);
    QCOMPARE(loaded.model.sortOrder(), Qt::DescendingOrder);
    QVERIFY(!log.log.contains("sortChanged 3 1"));
}

void TestSQLModel::twoQueriesWithoutCancel()
{
    EngineFixture fixture(30);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    SignalLog log(&loaded.model);
    // Posted without waiting, so the second query is queued while this one is still pending.
    loaded.model.setQuery(viewSql + " WHERE id <= 10");
    QVERIFY(loaded.load(viewSql + " WHERE id > 10"));
    // load() may have returned at the end of the first query, so the wait goes on until both ends
    // are logged.
    QTRY_COMPARE(log.count("searching 0"), 2);
    QCOMPARE(log.count("searching 1"), 2);
    // Ids 11 to 30 make 20 rows; 30 would mean that the rows of the first query were kept.
    QCOMPARE(loaded.model.rowCount(), 20); // the second start dropped the first's rows
    QCOMPARE(loaded.model.data(loaded.model.index(0, 3)).toString(), QString("title 11"));
}

void TestSQLModel::cancelledTaskChangesNothing()
{
    EngineFixture fixture(6000);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    SignalLog log(&loaded.model);
    loaded.model.setQuery(viewSql);
    // Waits for the first of three chunks, so that the cancel falls in the middle of a load.
    QTRY_VERIFY_WITH_TIMEOUT(loaded.model.rowCount() > 0, 5000);
    loaded.model.cancelRunningTasks();
    // Read after the cancel, with no turn of the event loop in between; chunks already on their
    // way would show up during the wait below.
    const int rows = loaded.model.rowCount();
    QTest::qWait(600);
    // No more rows, and the load still counts as running until the next task ends.
    QCOMPARE(loaded.model.rowCount(), rows);
    QVERIFY(loaded.model.isSearching());
    QCOMPARE(log.count("searching 0"), 0);
    QVERIFY(loaded.load(viewSql + " WHERE id <= 3"));
    QVERIFY(!loaded.model.isSearching());
    QCOMPARE(loaded.model.rowCount(), 3);
}

void TestSQLModel::cancelThenPostRepeatedly()
{
    EngineFixture fixture(3000);
    QVERIFY(fixture.isOk());
    // Leaves out the model tester, which would walk up to 3000 rows at each change.
    LoadedModel loaded(&fixture, false);
    QSignalSpy searching(&loaded.model, &SQLModel::searching);
    // The fixed seed gives the same bursts and limits on each run; only the thread timing varies.
    QRandomGenerator random(12);
    int posted = 0;
    while (posted < 200) {
        // A burst of cancel-then-post, with the event loop turning now and then in between.
        const int burst = random.bounded(1, 20);
        int limit = 0;
        for (int i = 0; i < burst && posted < 200; ++i, ++posted) {
            limit = random.bounded(1, 3000);
            loaded.model.cancelRunningTasks();
            // Turning the loop between cancel and post lets signals of the cancelled task arrive
            // while no new one is posted. It happens about one time in three and lasts 0 to 4 ms.
            if (i > 0 && random.bounded(3) == 0)
                QTest::qWait(random.bounded(5));
            loaded.model.setQuery(viewSql + QString(" WHERE id <= %1").arg(limit));
        }
        // Loses nothing of the last query: the loop has not turned since it was posted, so its
        // signals are still waiting.
        searching.clear();
        QTRY_VERIFY_WITH_TIMEOUT(!searching.isEmpty() && !searching.last().first().toBool(), 10000);
        // Only the last query of the burst may count. A row left from a cancelled one, or a chunk
        // of it let in late, would change the total.
        QCOMPARE(loaded.model.rowCount(), limit);
        QVERIFY(!loaded.model.isSearching());
    }
}

void TestSQLModel::destroyedWhileLoading()
{
    EngineFixture fixture(6000);
    QVERIFY(fixture.isOk());
    for (int round = 0; round < 5; ++round) {
        auto *model = new SQLModel(&fixture.engine);
        describeItems(model->requestInfo());
        model->setQuery(viewSql);
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() > 0, 5000);
        // Delays of 0, 40, 80, 120 and 160 ms make the deletion hit different stages of the load.
        QTest::qWait(round * 40);
        delete model; // chunks still on their way are freed by whoever holds them last (LeakSanitizer)
    }
    // The same engine must still serve a new model after five receivers vanished in the middle of
    // a load.
    LoadedModel loaded(&fixture);
    QVERIFY(loaded.load(viewSql + " WHERE id <= 5"));
    QCOMPARE(loaded.model.rowCount(), 5);
}

void TestSQLModel::clearEmitsOneReset()
{
    EngineFixture fixture(10);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    SignalLog log(&loaded.model);
    SQLModel empty(nullptr);
    SignalLog emptyLog(&empty);
    // With neither rows nor columns there is nothing to clear, so no signal may go out; this model
    // has no engine either.
    empty.clear();
    QVERIFY(emptyLog.log.isEmpty());

    QVERIFY(loaded.load());
    log.take();
    loaded.model.clear();
    // The rows go in a single reset, but the column layout stays, which is why five columns are
    // still counted below.
    QCOMPARE(log.take(), (QStringList{"aboutToBeReset", "reset", "columnsUpdated", "rowCountChanged 10 0"}));
    QCOMPARE(loaded.model.rowCount(), 0);
    QCOMPARE(loaded.model.columnCount(), 5);
}

void TestSQLModel::chunksKeepEveryTablesColumns()
{
    EngineFixture fixture(3000);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    // The first chunk holds only items rows, the last only others rows.
    QVERIFY(loaded.load(viewSql + " UNION ALL SELECT id, 'others' AS reserved_table_name, NULL, title, NULL FROM "
                                  "items WHERE id <= 10"));
    // 3000 items rows followed by 10 others rows. With chunks of 2048, the others rows come in the
    // second one only, so the set of keys has to grow after the first chunk.
    QCOMPARE(loaded.model.rowCount(), 3010);
    QCOMPARE(loaded.model.fieldNames().keys(), (QStringList{"items", "others"}));
    // In a UNION the first SELECT names the columns, so others gets all five here, n included,
    // although its description has only title.
    QCOMPARE(loaded.model.fieldNames().value("others"),
             (QStringList{"id", "reserved_table_name", "cover", "title", "n"}));
}

void TestSQLModel::cellRoles()
{
    EngineFixture fixture(3);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    QVERIFY(loaded.load());
    SQLModel &model = loaded.model;
    // Row 1 is the item with id 2, and column 4 is its n, which is also 2.
    const QModelIndex cell = model.index(1, 4);
    QCOMPARE(model.data(cell, SQLModel::RawValueRole), QVariant(qint64(2)));
    QCOMPARE(model.data(cell, DBRequestInfo::FieldTypeRole), QVariant(int(DBTableFieldData::Integer)));
    QCOMPARE(model.data(cell, SQLModel::GroupSelectedRole), QVariant(false));
    QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
    // 39 = 32 + 4 + 2 + 1: enabled, draggable, editable and selectable. Editable lets a view open
    // an editor, yet setData() below still refuses the value.
    QCOMPARE(model.flags(cell), Qt::ItemFlags(39));
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QVERIFY(!model.setData(cell, "x"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString("Title"));
    QCOMPARE(model.headerData(1, Qt::Vertical), QVariant(2)); // the base class's row number
    QCOMPARE(model.imageColumn(), 2);
    // Three rows have the numbers 0 to 2; the first number past either end gives null instead of a
    // record.
    QVERIFY(!model.recordAt(3));
    QVERIFY(!model.recordAt(-1));
}

void TestSQLModel::updateRecords()
{
    EngineFixture fixture(6);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    QVERIFY(loaded.load());
    SQLModel &model = loaded.model;
    QSignalSpy cells(&model, qOverload<const QModelIndex &, const QModelIndex &, const QVector<int> &>(
                                 &QAbstractItemModel::dataChanged));
    QSignalSpy hashes(&model, qOverload<const SQLModelRecordHash &>(&SQLModel::dataChanged));

    // Of the three snapshots only this one may change a row. The second has a valid index but an
    // unknown table, the third a known table but no valid index.
    DBRecordSnapshot saved = loaded.snapshot(2);
    saved.setValue("title", "renamed");
    saved.imageChanged = true; // n is not in the snapshot: it becomes invalid
    DBRecordSnapshot elsewhere("comics", 9, model.index(3, 0));
    DBRecordSnapshot notShown = loaded.snapshot(4);
    notShown.index() = QPersistentModelIndex();
    model.updateRecords({saved, elsewhere, notShown});

    QCOMPARE(model.data(model.index(2, 3)).toString(), QString("renamed"));
    // Plain integer columns show no text: their stored values are read.
    QVERIFY(!model.data(model.index(2, 4), SQLModel::RawValueRole).isValid());
    QCOMPARE(model.data(model.index(2, 0), SQLModel::RawValueRole), QVariant(qint64(3)));
    QCOMPARE(model.data(model.index(3, 3)).toString(), QString("title 4"));
    // One signal covers the whole changed row, from column 0 to column 4; the skipped snapshots
    // cause none.
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells.first().at(0).value<QModelIndex>(), model.index(2, 0));
    QCOMPARE(cells.first().at(1).value<QModelIndex>(), model.index(2, 4));
    QCOMPARE(hashes.size(), 1);
    const SQLModelRecordHash old = hashes.first().first().value<SQLModelRecordHash>();
    QCOMPARE(old.size(), 1);
    // The hash maps the index in column 0 to the row as it was before the update.
    const SQLEngineRecord before = old.value(QPersistentModelIndex(model.index(2, 0)));
    // Five old column values plus one appended flag, which carries imageChanged from the snapshot.
    QCOMPARE(before.size(), 6);
    QCOMPARE(before.at(3).toString(), QString("title 3"));
    QCOMPARE(before.last(), QVariant(true));
}

void TestSQLModel::updateWithNoSnapshot()
{
    EngineFixture fixture(4);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    QVERIFY(loaded.load());
    // Sorted before the log exists, so the sortChanged checked below can only come from
    // updateRecords().
    loaded.model.sort(3, Qt::DescendingOrder);
    SignalLog log(&loaded.model);
    loaded.model.updateRecords({});
    // The empty hash still goes out, and the sort in effect runs again.
    QCOMPARE(log.take(), (QStringList{"dataChanged hash 0", "sortChanged 3 1"}));
}

void TestSQLModel::insertRecords()
{
    EngineFixture fixture(3);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    QVERIFY(loaded.load());
    SQLModel &model = loaded.model;
    SignalLog log(&model);
    QVERIFY(model.insertRecords({}).isEmpty());
    // No columns are known for "comics", so the record is skipped, and a call that adds no row
    // emits no signal.
    QVERIFY(model.insertRecords({DBRecordSnapshot("comics", 50)}).isEmpty());
    QVERIFY(log.log.isEmpty());

    model.sort(3, Qt::AscendingOrder);
    DBRecordSnapshot a("items", 40);
    a.setValue("title", "a new one");
    a.setValue("n", 5);
    DBRecordSnapshot b("others", 41);
    b.setValue("title", "zz other");
    // The skipped record leaves no gap in the result: the second index belongs to b, not to the
    // record in between.
    const QList<QPersistentModelIndex> rows = model.insertRecords({a, DBRecordSnapshot("comics", 50), b});
    QCOMPARE(rows.size(), 2);
    QCOMPARE(model.rowCount(), 5);
    // The persistent indexes followed the rows through the sort.
    QCOMPARE(rows.at(0).row(), 0);
    // Sorted by title, "a new one" comes before "title 1" and "zz other" after "title 3", so the
    // new rows take places 0 and 4 of 5.
    QCOMPARE(rows.at(1).row(), 4);
    QCOMPARE(model.data(model.index(0, 0), SQLModel::RawValueRole), QVariant(qint64(40)));
    // The snapshot sets no such value; the model fills in the table column from the table name.
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("items"));
    QCOMPARE(model.data(model.index(0, 4), SQLModel::RawValueRole), QVariant(5));
    QCOMPARE(model.recordAt(4)->size(), 4); // the columns of its own table
    // No query returned rows of others, so its list comes from the description and has no n,
    // unlike in chunksKeepEveryTablesColumns.
    QCOMPARE(model.fieldNames().value("others"), (QStringList{"id", "reserved_table_name", "cover", "title"}));
    // The rows are first appended as 3 and 4 and only then sorted into place.
    QVERIFY(log.log.contains("rowsInserted 3 4"));
    QVERIFY(log.log.contains("rowCountChanged 3 5"));
}

void TestSQLModel::removeRecords()
{
    EngineFixture fixture(8);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    QVERIFY(loaded.load());
    SQLModel &model = loaded.model;
    QList<QPersistentModelIndex> kept;
    for (int row = 0; row < 8; ++row)
        kept << QPersistentModelIndex(model.index(row, 3));
    SignalLog log(&model);
    // Has to be registered before the call; QtTest also fails the test if the warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, "Invalid model index to remove");
    // Rows 2 and 5 hold ids 3 and 6. The third snapshot has no index and is only warned about; the
    // other two are removed all the same.
    model.removeRecords({loaded.snapshot(2), loaded.snapshot(5), DBRecordSnapshot("items", 99)});
    QCOMPARE(titles(model), (QStringList{"title 1", "title 2", "title 4", "title 5", "title 7", "title 8"}));
    QList<int> rows;
    for (const QPersistentModelIndex &index : kept)
        rows << index.row();
    // Survivors close up in order: old row 3 moves to 2, row 4 to 3, row 6 to 4 and row 7 to 5,
    // while the removed ones become -1.
    QCOMPARE(rows, (QList<int>{0, 1, -1, 2, 3, -1, 4, 5}));
    QCOMPARE(kept.at(3).column(), 3);
    // The removal is announced as a layout change, not as rowsRemoved, so listeners must take the
    // new count from rowCountChanged.
    QCOMPARE(log.take(), (QStringList{"layoutChanged", "columnsUpdated", "rowCountChanged 8 6"}));
    QTest::ignoreMessage(QtWarningMsg, "Invalid model index to remove");
    // Item 1 is on display, but the row is looked up by index and never by id, so a snapshot
    // without an index removes nothing.
    model.removeRecords({DBRecordSnapshot("items", 1)});
    QVERIFY(log.log.isEmpty());
}

void TestSQLModel::patchesPostNoTask()
{
    EngineFixture fixture(5);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    QVERIFY(loaded.load());
    SQLModel &model = loaded.model;
    // The probes are the engine's own tasks: the test ends once their signals are out, or the
    // model could go while one is on its way to it.
    QSignalSpy probesDone(&fixture.engine, &SQLEngine::taskFinished);
    // Its id is the reference point: ids are handed out one after another, so a task posted by a
    // patch would take the next one.
    const int before = fixture.engine.addTask(SQLEngineTask(SQLEngineTask::Flags(), "SELECT 1"));
    DBRecordSnapshot saved = loaded.snapshot(0);
    saved.setValue("title", "saved");
    DBRecordSnapshot created("items", 77);
    model.updateRecords({saved});
    model.insertRecords({created});
    model.removeRecords({loaded.snapshot(1)});
    model.sort(4, Qt::DescendingOrder);
    // The next id the engine hands out follows the probe's: nothing was posted in between.
    QCOMPARE(fixture.engine.addTask(SQLEngineTask(SQLEngineTask::Flags(), "SELECT 1")), before + 1);
    QVERIFY(!model.isSearching());
    // One record inserted and one removed: 5 + 1 - 1.
    QCOMPARE(model.rowCount(), 5);
    QTRY_COMPARE(probesDone.size(), 2);
}

void TestSQLModel::patchWhileTheQueryIsPosted_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("shown");
    // The first word of the statement picks the matching patch in the test: INSERT inserts, UPDATE
    // updates, anything else removes.
    QTest::newRow("created") << "INSERT INTO items (id, title, n) VALUES (9, 'created', 1)"
                             << QStringList{"title 1", "title 2", "title 3", "created"};
    QTest::newRow("saved") << "UPDATE items SET title = 'saved' WHERE id = 2"
                           << QStringList{"title 1", "saved", "title 3"};
    QTest::newRow("removed") << "DELETE FROM items WHERE id = 2" << QStringList{"title 1", "title 3"};
}

// A record changed and patched in after the view's query was posted, but before its start
// reached the model: the start drops the patched rows, and the query had read the table
// before the change. The change shows once the query is done.
void TestSQLModel::patchWhileTheQueryIsPosted()
{
    QFETCH(QString, change);
    QFETCH(QStringList, shown);
    EngineFixture fixture(3);
    QVERIFY(fixture.isOk());
    LoadedModel loaded(&fixture);
    QVERIFY(loaded.load());
    SQLModel &model = loaded.model;

    // The query runs in its thread; its signals wait for this thread's event loop.
    QAtomicInt ran = 0;
    // The direct connection runs the lambda in the thread that emits, so the flag is set although
    // this thread's event loop stands still.
    const QMetaObject::Connection watch = connect(
        &fixture.engine, &SQLEngine::taskFinished, &fixture.engine, [&ran] { ran = 1; }, Qt::DirectConnection);
    model.setQuery(viewSql);
    QElapsedTimer waited;
    waited.start();
    // Sleeps instead of using qWait(), which would turn the loop and deliver the start to the
    // model before the patch.
    while (!ran && waited.elapsed() < 10000)
        QThread::msleep(5);
    // The lambda refers to the local flag, so the connection must not outlive this function.
    disconnect(watch);
    QVERIFY(ran);
    // Changes the table after the query has read it, so the rows waiting for the model are already
    // out of date.
    QVERIFY(fixture.database.run({change}).isEmpty());
    // The rows stay until the start; the new columns made the old indexes invalid.
    const DBRecordSnapshot second = loaded.snapshot(1);

    // Set up before the patch, while the query's own signals are still held back, so its end
    // cannot be missed.
    QSignalSpy searching(&model, &SQLModel::searching);
    if (change.startsWith(QLatin1String("INSERT"))) {
        // Uses the id of the row just inserted in the table, so patch and table speak of the same
        // record.
        DBRecordSnapshot created("items", 9);
        created.setValue("title", "created");
        QCOMPARE(model.insertRecords({created}).size(), 1);
    } else if (change.startsWith(QLatin1String("UPDATE"))) {
        DBRecordSnapshot saved = second;
        saved.setValue("title", "saved");
        model.updateRecords({saved});
    } else {
        model.removeRecords({second});
    }
    QTRY_VERIFY_WITH_TIMEOUT(searching.contains(QVariantList{false}), 10000);
    // The list comes from the table after the change; the rows the query had read would show the
    // old state.
    QCOMPARE(titles(model), shown);
}

void TestSQLModel::requestBringsItsColumns()
{
    EngineFixture fixture(4);
    QVERIFY(fixture.isOk());
    TestController controller;
    SQLModel model(&fixture.engine, &controller);
    // The tester is attached by hand because LoadedModel builds its model without a controller.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy done(&model, &SQLModel::searching);
    QSignalSpy announced(&model, &SQLModel::columnsUpdated);
    {
        // The columns come with the statement; the model keeps its own copy of them.
        DBRequestInfo columns;
        describeItems(columns);
        model.setQuery(viewSql, columns);
    }
    // Checked before the event loop turns: setQuery() itself announces the columns, once, without
    // waiting for the engine.
    QCOMPARE(announced.size(), 1);
    QCOMPARE(model.columnCount(), 5);
    // Two signals, the start and the end of the load.
    QTRY_COMPARE(done.size(), 2);
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QString("N"));

    // The records of the groups selected in the panel shown at the moment, named by column 0
    // of their rows: every cell of such a row answers.
    const QModelIndex first = model.index(1, 3);
    // The controller has no panel yet, and the role must answer false rather than depend on one.
    QVERIFY(!model.data(first, SQLModel::GroupSelectedRole).toBool());
    FakeViewPanel panel;
    // The group is stored by column 0 of row 1, so a cell in column 3 or 4 is found only if the
    // model looks up column 0 of its row.
    panel.groups << QPersistentModelIndex(model.index(1, 0));
    // Set after the model was built and loaded: the role asks for the current panel each time it
    // is read.
    controller.panel = &panel;
    QVERIFY(model.data(first, SQLModel::GroupSelectedRole).toBool());
    QVERIFY(model.data(model.index(1, 4), SQLModel::GroupSelectedRole).toBool());
    QVERIFY(!model.data(model.index(2, 3), SQLModel::GroupSelectedRole).toBool());
}

QTEST_MAIN(TestSQLModel)
#include "tst_sqlmodel.moc"
