/*
 * Tests how a GroupedItemsManager sorts the rows of an SQLModel into groups by the value of one
 * column, and which signals it sends while doing so. A test starts a query on a fresh model, makes
 * the manager and a GroupLog after it, and lets the event loop run until the search ends. It then
 * changes the model through sorts, inserts, updates, removals or a new query. The log turns the
 * signals into text lines and the helper functions turn the groups into strings, so that each
 * check compares plain text. The later tests cover grouping spread over several turns of the event
 * loop and changes made while a search, a sort or the grouping still runs.
 */
#include "dbrecordsnapshot.h"
#include "groupeditemsmanager.h"
#include "sqlengine.h"
#include "sqlmodel.h"
#include "testrequestinfo.h"
#include "viewtestcollection.h"

#include <QDate>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// Column numbers of the model, one higher than the place of the value in the lists rows() builds:
// the title is item 2 there and column 3 here, the day item 3 and column 4.
const int TitleColumn = 3;
const int DayColumn = 4;

// Tells the model which fields the statement returns. The title comes before the day, as in
// rows(); change the order in both places or the columns above no longer fit.
void describeRows(DBRequestInfo &info)
{
    DBTableFieldData title("title", DBTableFieldData::Text);
    DBTableFieldData day("released", DBTableFieldData::Date);
    fillRequestInfo(info, {{"books", requestColumns({title, day})}});
}

// Rows of the books table: the title and the day of each, ids from 1.
QString rows(const QVariantList &titles, const QList<QDate> &days = {})
{
    QList<QVariantList> rows;
    for (int i = 0; i < titles.size(); ++i) {
        // A title without a day gets a null day, so rows(titles) alone is enough for the tests
        // that group by title. Days are written as Julian day numbers.
        const QVariant day = i < days.size() ? QVariant(days.at(i).toJulianDay()) : QVariant();
        // Ids follow the list, so until a sort moves the rows, row r holds the record with id r +
        // 1. Tests that build a DBRecordSnapshot for a loaded row count on this.
        rows << QVariantList{i + 1, "books", titles.at(i), day};
    }
    return ViewTestCollection::rowsSql(rows);
}

// The manager's signals in the order they came.
class GroupLog : public QObject
{
public:
    explicit GroupLog(GroupedItemsManager *manager)
    {
        // The log is the context object of each connection, so deleting it ends them. Signals sent
        // before the log is made, such as during the manager's constructor, are not in it.
        connect(manager, &GroupedItemsManager::reset, this, [this] { log << "reset"; });
        connect(manager, &GroupedItemsManager::sortChanged, this, [this] { log << "sortChanged"; });
        connect(manager, &GroupedItemsManager::updateSelectionRequested, this,
                [this] { log << "updateSelectionRequested"; });
        // Keys are joined by commas and the empty key leaves no text: "added ,a,b" stands for the
        // three keys "", a and b.
        connect(manager, &GroupedItemsManager::groupsAdded, this,
                [this](const QStringList &keys) { log << "added " + keys.join(','); });
        connect(manager, &GroupedItemsManager::groupsUpdated, this, [this](const QStringList &keys, bool regroup) {
            log << QString("updated %1 %2").arg(keys.join(','), regroup ? "true" : "false");
        });
        connect(manager, &GroupedItemsManager::groupsRemoved, this,
                [this](const QStringList &keys) { log << "removed " + keys.join(','); });
        connect(manager, &GroupedItemsManager::selectionMaybeChanged, this, [this] { log << "selectionMaybeChanged"; });
    }
    // The keys of every groupsAdded, in order.
    QStringList addedKeys() const
    {
        QStringList keys;
        // Drops the six characters of "added " and splits the rest. Empty parts are kept, so the
        // empty key survives; a key with a comma in it would be cut in two, so test titles must
        // have none.
        for (const QString &line : log.filter("added "))
            keys << line.mid(6).split(',');
        return keys;
    }
    QStringList take()
    {
        // Reading the log empties it, so the next check sees just the signals sent since this one.
        const QStringList taken = log;
        log.clear();
        return taken;
    }
    QStringList log;
};

// Joins the present rows of the indexes, as in "1,3". Persistent indexes follow their rows through
// sorts and removals, and one whose row is gone shows as -1, so a stale item in a group shows up
// in the comparison.
QString rowsOf(const QPersistentModelIndexList &items)
{
    QStringList rows;
    for (const QPersistentModelIndex &item : items)
        rows << QString::number(item.row());
    return rows.join(',');
}

// Every group as "key:rows", by key.
QString groupsOf(GroupedItemsManager *manager)
{
    QStringList keys = manager->groupKeys();
    // Sorting makes the text independent of the order in which the manager lists its keys.
    keys.sort();
    QStringList groups;
    for (const QString &key : qAsConst(keys))
        groups << key + ':' + rowsOf(manager->itemsOfGroup(key));
    return groups.join(';');
}

// The heads in order, each with its position and its group's rows.
QString layoutOf(GroupedItemsManager *manager)
{
    // Unlike groupsOf() this keeps the order of the heads. The titles "", A, B, a, b give
    // "0@0:0;1@1:1,3;2@2:2,4": head row, position, then the rows of the group.
    QStringList heads;
    for (const QPersistentModelIndex &head : manager->groupHeads())
        heads << QString("%1@%2:%3")
                     .arg(head.row())
                     .arg(manager->headPosition(head))
                     .arg(rowsOf(manager->itemsOfGroup(manager->groupKey(head))));
    return heads.join(';');
}

// The keys of the groups in the order of their heads.
QStringList headKeys(GroupedItemsManager *manager)
{
    QStringList keys;
    for (const QPersistentModelIndex &head : manager->groupHeads())
        keys << manager->groupKey(head);
    return keys;
}

// Where the groups differ from the model's rows ("" when they do not): each row once, in the
// group of its key, the items in row order and the heads in the order of their rows.
QString groupingFaults(GroupedItemsManager *manager)
{
    // Builds the expected groups afresh by walking the rows from the top; the first row with a key
    // is the head of its group. Rows b, a, b give "a:1;b:0,2 heads 0,1". The keys come from the
    // manager itself, so this checks where the rows are placed and not how a key is derived.
    SQLModel *model = manager->model();
    // The map runs through its keys in sorted order, which matches the sorted keys of groupsOf().
    // With an unsorted container the two strings would differ for equal groups.
    QMap<QString, QStringList> groups;
    QStringList heads;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString key = manager->groupKey(model->index(row, 0));
        if (!groups.contains(key))
            heads << QString::number(row);
        groups[key] << QString::number(row);
    }
    QStringList expected;
    for (auto it = groups.constBegin(); it != groups.constEnd(); ++it)
        expected << it.key() + ':' + it.value().join(',');
    const QString want = expected.join(';') + " heads " + heads.join(',');
    const QString got = groupsOf(manager) + " heads " + rowsOf(manager->groupHeads());
    return got == want ? QString() : got + " instead of " + want;
}

// Titles out of their order, some in one group under different cases.
QVariantList shuffledTitles()
{
    const QStringList names{"Vance", "le guin", "", "Banks", "LE GUIN ", "Tolkien", "Cherryh", "Zelazny"};
    QVariantList titles;
    // Eight names and a step of 5, which shares no factor with 8, so each run of eight rows uses
    // every name once; i / 8 shifts the start of the next run. The picks begin 0, 5, 2, 7, 4, 1,
    // 6, 3 and then 1. Row 0 is therefore Vance, which a later test checks.
    for (int i = 0; i < 30; ++i)
        titles << names.at((i * 5 + i / 8) % names.size());
    return titles;
}

// Cycles through the first of January, February and March 2012, so grouping by month, the default
// format, gives three groups.
QList<QDate> daysOf(int count)
{
    QList<QDate> days;
    for (int i = 0; i < count; ++i)
        days << QDate(2012, 1 + i % 3, 1);
    return days;
}

// Returns true once the last searching signal carried false, and gives up after 200 waits of 50
// ms, about ten seconds. The spy must exist before the query starts: an empty one counts as not
// finished yet, and one that still ends with the false of an earlier search returns at once.
bool waitForSearchEnd(QSignalSpy &searching)
{
    for (int i = 0; i < 200; ++i) {
        if (!searching.isEmpty() && !searching.last().first().toBool())
            return true;
        searching.wait(50);
    }
    return false;
}

} // namespace

// QtTest runs each private slot as a test, once per row of the matching _data slot, with init()
// before and cleanup() after each run. A new test must be declared here to be run.
class TestGroupedItemsManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void finishedQueryGroupsOnce_data();
    void finishedQueryGroupsOnce();
    void dateGroups_data();
    void dateGroups();
    void createdRecords();
    void savedRecordsMove_data();
    void savedRecordsMove();
    void removedRowsLeaveAtTheLayoutChange();
    void newSortColumnRegroups();
    void reversedOrderOnlyReorders();
    void regroupingAtTheEndGroupsOnce();
    void firstQueryGroupsByTheModelsSortColumn();
    void keysFollowTheRowsSortedAtTheEnd();
    void keysAndUnknownGroups();
    void withoutGroupedColumn();
    void groupedOverTurns_data();
    void groupedOverTurns();
    void unannouncedSortOfAnotherColumnRegroups();
    void groupedOverTurnsAfterTheWorkersSort_data();
    void groupedOverTurnsAfterTheWorkersSort();
    void changesWhileTheWorkerSorts_data();
    void changesWhileTheWorkerSorts();
    void changesWhileTheSearchStreams_data();
    void changesWhileTheSearchStreams();

private:
    // Starts the statement, makes the manager while it runs and waits for its end.
    GroupedItemsManager *run(const QString &sql, int groupedColumn, int groupingFormat = 0);
    // The same, sorted by title on a worker at the end, the manager grouping two rows a turn.
    bool runSortedByTheWorker(const QString &sql);

    // Owned by the test object and freed in cleanup(). The model works on the collection's engine,
    // the manager on the model and the log on the manager; the last two stay null until a test
    // makes them.
    ViewTestCollection *m_collection = nullptr;
    SQLModel *m_model = nullptr;
    GroupedItemsManager *m_manager = nullptr;
    GroupLog *m_log = nullptr;
};

void TestGroupedItemsManager::init()
{
    m_collection = new ViewTestCollection;
    QVERIFY(m_collection->isReady());
    // The engine belongs to the collection, so the model has to be deleted before it.
    m_model = new SQLModel(m_collection->factory()->sqlEngine());
    describeRows(m_model->requestInfo());
}

// Deletes in the reverse order of dependence: log, manager, model, collection. The pointers are
// then cleared because the same test object serves the next test, and one that stops before making
// its manager would otherwise have the old one deleted again.
void TestGroupedItemsManager::cleanup()
{
    delete m_log;
    delete m_manager;
    delete m_model;
    delete m_collection;
    m_log = nullptr;
    m_manager = nullptr;
    m_model = nullptr;
    m_collection = nullptr;
}

GroupedItemsManager *TestGroupedItemsManager::run(const QString &sql, int groupedColumn, int groupingFormat)
{
    // Made before the query starts, so that no searching signal is missed.
    QSignalSpy searching(m_model, &SQLModel::searching);
    m_model->setQuery(sql);
    CategorySortingData sorting;
    sorting.grouping_format = groupingFormat;
    m_manager = new GroupedItemsManager(m_model, groupedColumn, sorting);
    // The log follows the manager at once, before the event loop runs again, so it has the signals
    // the incoming rows lead to.
    m_log = new GroupLog(m_manager);
    // Each wait runs the event loop for up to 50 ms or until the next signal. An empty spy means
    // that the search has not reported yet.
    for (int i = 0; i < 200 && (searching.isEmpty() || searching.last().first().toBool()); ++i)
        searching.wait(50);
    return m_manager;
}

bool TestGroupedItemsManager::runSortedByTheWorker(const QString &sql)
{
    // A limit of one row, so that the small row sets of these tests go to the worker too.
    m_model->setBackgroundSortRows(1);
    // Asked for while the model has no rows; the order is applied to the rows of the query that
    // follows. The callers check that the sort is still running when this method returns.
    m_model->sort(TitleColumn, Qt::AscendingOrder);
    QSignalSpy searching(m_model, &SQLModel::searching);
    m_model->setQuery(sql);
    m_manager = new GroupedItemsManager(m_model, TitleColumn, CategorySortingData());
    // Two rows a turn, set before the event loop delivers a row. With a larger share the groups
    // could be finished in one turn and the tests would have no state in between to look at.
    m_manager->setPopulationBudget(2, 1000);
    m_log = new GroupLog(m_manager);
    return waitForSearchEnd(searching);
}

void TestGroupedItemsManager::finishedQueryGroupsOnce_data()
{
    QTest::addColumn<QVariantList>("titles");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("heads");
    QTest::addColumn<QString>("groups");

    // The comma right after "added " belongs to the empty key of row 0. A and a share a key, as do
    // B and b, which puts rows 1,3 and 2,4 together.
    QTest::newRow("text keys ignore case") << QVariantList{"", "A", "B", "a", "b"} << "added ,a,b"
                                           << "0,1,2"
                                           << ":0;a:1,3;b:2,4";
    // Keys are trimmed and in lower case: " Tolkien " and "tolkien" meet in one group, while null,
    // blanks and the empty string all end in the empty key.
    QTest::newRow("null and blanks share the empty key")
        << QVariantList{QVariant(), " Tolkien ", "  ", "tolkien", ""} << "added ,tolkien"
        << "0,1"
        << ":0,2,4;tolkien:1,3";
}

void TestGroupedItemsManager::finishedQueryGroupsOnce()
{
    QFETCH(QVariantList, titles);
    QFETCH(QString, added);
    QFETCH(QString, heads);
    QFETCH(QString, groups);
    run(rows(titles), TitleColumn);
    // The chunks of the query are grouped in one pass at its end.
    QCOMPARE(m_log->take(), QStringList{added});
    QCOMPARE(rowsOf(m_manager->groupHeads()), heads);
    QCOMPARE(groupsOf(m_manager), groups);
    // Asks for the second head, so each data row needs at least two groups.
    QCOMPARE(m_manager->headPosition(m_manager->groupHeads().at(1)), 1);
    // The views take a null key for a record's tile: the empty group's key is never null.
    for (const QString &key : m_manager->groupKeys())
        QVERIFY(!key.isNull());
}

void TestGroupedItemsManager::dateGroups_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("added");

    // The key of a day is its Julian day number as text. Five rows give four keys, since the first
    // and the last row share 5 March 2012.
    const QString day = QString::number(QDate(2012, 3, 5).toJulianDay());
    QTest::newRow("per day") << 1
                             << QString("added %1,%2,%3,%4")
                                    .arg(day)
                                    .arg(QDate(2012, 3, 20).toJulianDay())
                                    .arg(QDate(2012, 11, 1).toJulianDay())
                                    .arg(QDate(2013, 3, 5).toJulianDay());
    // The key holds the year as well as the month, so March 2012 and March 2013 stay apart.
    QTest::newRow("per month") << 2 << "added 2012_3,2012_11,2013_3";
    QTest::newRow("per year") << 3 << "added 2012,2013";
    QTest::newRow("default is per month") << 0 << "added 2012_3,2012_11,2013_3";
}

void TestGroupedItemsManager::dateGroups()
{
    QFETCH(int, format);
    QFETCH(QString, added);
    run(rows({"a", "b", "c", "d", "e"},
             {QDate(2012, 3, 5), QDate(2012, 3, 20), QDate(2012, 11, 1), QDate(2013, 3, 5), QDate(2012, 3, 5)}),
        DayColumn, format);
    QCOMPARE(m_log->take(), QStringList{added});
}

void TestGroupedItemsManager::createdRecords()
{
    run(rows({"a", "b"}), TitleColumn);
    m_log->take();
    DBRecordSnapshot fresh("books", 10);
    fresh.setValue("title", "C");
    m_model->insertRecords({fresh});
    QCOMPARE(m_log->take(), QStringList{"added c"});

    // The key a exists already, so its group is updated instead of added, and without the regroup
    // flag. Record C took row 2, which leaves row 3 for this one and gives group a the rows 0,3.
    DBRecordSnapshot known("books", 11);
    known.setValue("title", "A");
    m_model->insertRecords({known});
    QCOMPARE(m_log->take(), QStringList{"updated a false"});
    QCOMPARE(rowsOf(m_manager->itemsOfGroup("a")), QString("0,3"));
}

void TestGroupedItemsManager::savedRecordsMove_data()
{
    QTest::addColumn<QVariantList>("titles");
    QTest::addColumn<QString>("newTitle");
    QTest::addColumn<bool>("regroupFlag");
    QTest::addColumn<QStringList>("log");

    // Record 1 in row 0 gets the new title. Here x keeps row 1 and y gains row 0, so a single
    // signal names both groups, the one entered before the one left.
    QTest::newRow("both groups keep items")
        << QVariantList{"X", "X", "Y"} << "Y" << false << QStringList{"updated y,x true"};
    // Row 0 was all that x had, so x is removed, after the warning about the selection and before
    // the update of y.
    QTest::newRow("the old group loses its last item")
        << QVariantList{"X", "Y"} << "Y" << false
        << QStringList{"selectionMaybeChanged", "removed x", "updated y true"};
    QTest::newRow("the new group is new")
        << QVariantList{"X", "X"} << "Y" << false << QStringList{"added y", "updated x true"};
    QTest::newRow("regroup flag, same key") << QVariantList{"X", "X"} << "X" << true << QStringList{"updated x true"};
    // X and x have the same key: the record stays in its group and no signal is expected.
    QTest::newRow("same key, no flag") << QVariantList{"X", "X"} << "x" << false << QStringList{};
}

void TestGroupedItemsManager::savedRecordsMove()
{
    QFETCH(QVariantList, titles);
    QFETCH(QString, newTitle);
    QFETCH(bool, regroupFlag);
    QFETCH(QStringList, log);
    run(rows(titles), TitleColumn);
    m_log->take();
    DBRecordSnapshot saved("books", 1, m_model->index(0, 0));
    saved.setValue("title", newTitle);
    // A changed image makes the manager report the group with the regroup flag set even when the
    // key stays the same. A move to another group sets the flag without it.
    saved.imageChanged = regroupFlag;
    m_model->updateRecords({saved});
    QCOMPARE(m_log->take(), log);
}

void TestGroupedItemsManager::removedRowsLeaveAtTheLayoutChange()
{
    run(rows({"x", "y", "y"}), TitleColumn);
    m_log->take();
    // Takes rows 0 and 1 in one call. x loses its single row and y one of two, and each group is
    // reported once; the remaining y moves up from row 2 to row 0.
    m_model->removeRecords(
        {DBRecordSnapshot("books", 1, m_model->index(0, 0)), DBRecordSnapshot("books", 2, m_model->index(1, 0))});
    QCOMPARE(m_log->take(), (QStringList{"selectionMaybeChanged", "removed x", "updated y true"}));
    QCOMPARE(groupsOf(m_manager), QString("y:0"));
    QCOMPARE(rowsOf(m_manager->groupHeads()), QString("0"));
}

void TestGroupedItemsManager::newSortColumnRegroups()
{
    run(rows({"a", "b", "c"}, {QDate(2012, 1, 1), QDate(2013, 1, 1), QDate(2012, 5, 1)}), TitleColumn, 3);
    m_log->take();
    // The grouping follows the model's sort column. By day the rows become a, c, b, so the year
    // 2012 has rows 0,1 and 2013 has row 2. The old groups are reset before the new ones are
    // added, and sortChanged comes last.
    m_model->sort(DayColumn, Qt::AscendingOrder);
    QCOMPARE(m_manager->groupedColumn(), DayColumn);
    QCOMPARE(m_log->take(), (QStringList{"reset", "added 2012,2013", "updateSelectionRequested", "sortChanged"}));
    QCOMPARE(groupsOf(m_manager), QString("2012:0,1;2013:2"));
}

void TestGroupedItemsManager::reversedOrderOnlyReorders()
{
    run(rows({"a", "b", "a"}), TitleColumn);
    // Sets the column first, so that the next sort differs in its direction alone. The rows are a,
    // a, b here and b, a, a after it.
    m_model->sort(TitleColumn, Qt::AscendingOrder);
    m_log->take();
    m_model->sort(TitleColumn, Qt::DescendingOrder);
    QCOMPARE(m_log->take(), QStringList{"sortChanged"});
    // The groups follow the rows: b is first now.
    QCOMPARE(rowsOf(m_manager->groupHeads()), QString("0,1"));
    QCOMPARE(groupsOf(m_manager), QString("a:1,2;b:0"));
}

void TestGroupedItemsManager::regroupingAtTheEndGroupsOnce()
{
    // Written out instead of calling run(), because the sort has to come after the manager is made
    // and before the event loop delivers the end of the search.
    QSignalSpy searching(m_model, &SQLModel::searching);
    m_model->setQuery(rows({"a", "b"}));
    m_manager = new GroupedItemsManager(m_model, TitleColumn, CategorySortingData());
    m_log = new GroupLog(m_manager);
    // A sort asked for while the rows come in takes effect at the end; these rows are in
    // that order already, so the model only announces its new sort column.
    m_model->sort(TitleColumn, Qt::AscendingOrder);
    for (int i = 0; i < 200 && (searching.isEmpty() || searching.last().first().toBool()); ++i)
        searching.wait(50);
    QCOMPARE(groupsOf(m_manager), QString("a:0;b:1"));
    // A second "added" line would mean that the rows were grouped by the old state first and then
    // again for the announced sort column.
    QCOMPARE(m_log->log.filter("added").size(), 1);
}

void TestGroupedItemsManager::firstQueryGroupsByTheModelsSortColumn()
{
    m_manager = new GroupedItemsManager(m_model, TitleColumn, CategorySortingData());
    m_log = new GroupLog(m_manager);
    // The manager was made for the title column, but the sort column set before the first query
    // wins. Both days fall in March 2012, hence the single key 2012_3.
    m_model->sort(DayColumn, Qt::AscendingOrder);
    QVERIFY(m_collection->load(m_model, rows({"a", "b"}, {QDate(2012, 3, 1), QDate(2012, 3, 9)})));
    QCOMPARE(m_manager->groupedColumn(), DayColumn);
    QCOMPARE(m_manager->groupKeys(), QStringList{"2012_3"});
}

void TestGroupedItemsManager::keysFollowTheRowsSortedAtTheEnd()
{
    m_manager = new GroupedItemsManager(m_model, TitleColumn, CategorySortingData());
    m_log = new GroupLog(m_manager);
    m_model->sort(TitleColumn, Qt::AscendingOrder);
    // The keys are worked out as the rows come; the model sorts them before the search ends.
    QVERIFY(m_collection->load(m_model, rows({"b", "C", "a", "b", "c"})));
    QCOMPARE(m_model->index(0, TitleColumn).data(SQLModel::RawValueRole).toString(), QString("a"));
    // The rows arrive as b, C, a, b, c and are sorted to a, b, b, C, c. Keys still tied to the
    // rows of arrival would be announced as b,c,a and give group b the rows 0,3.
    QCOMPARE(m_log->log.filter("added"), QStringList{"added a,b,c"});
    QCOMPARE(groupsOf(m_manager), QString("a:0;b:1,2;c:3,4"));
    QCOMPARE(rowsOf(m_manager->groupHeads()), QString("0,1,3"));
}

void TestGroupedItemsManager::keysAndUnknownGroups()
{
    run(rows({"Tolkien", "Le Guin"}), TitleColumn);
    m_log->take();
    QCOMPARE(m_manager->groupKey(QPersistentModelIndex()), QString());
    // QCOMPARE treats a null and an empty string as equal, so this needs its own check: an invalid
    // index has a null key, while the group of empty values has an empty one that is not null.
    QVERIFY(m_manager->groupKey(QPersistentModelIndex()).isNull());
    QCOMPARE(m_manager->groupKey(m_model->index(1, 0)), QString("le guin"));
    QCOMPARE(m_manager->groupKeyOfValue(" Dune "), QString("dune"));
    QVERIFY(!m_manager->groupKeyOfValue(QVariant()).isNull());
    // Row 1 leads the second group, yet its index in column 2 gives 0. To get a position, pass the
    // index that groupHeads() returned.
    QCOMPARE(m_manager->headPosition(QPersistentModelIndex(m_model->index(1, 2))), 0);
    // The key asked for is put in lower case first, so "Tolkien" finds the group tolkien. Asking
    // for "Asimov" leaves an empty group asimov behind, which shows up in the removal below.
    QCOMPARE(rowsOf(m_manager->itemsOfGroup("Tolkien")), QString("0"));
    QVERIFY(m_manager->itemsOfGroup("Asimov").isEmpty());
    // The empty group asked for goes at the next purge.
    m_model->removeRecords({DBRecordSnapshot("books", 2, m_model->index(1, 0))});
    QCOMPARE(m_log->take(), (QStringList{"selectionMaybeChanged", "removed asimov,le guin"}));
}

void TestGroupedItemsManager::withoutGroupedColumn()
{
    run(rows({"a"}), TitleColumn);
    delete m_log;
    delete m_manager;
    // With column -1 populate() makes no groups from the row that is there. A record created later
    // is still announced, but its title b does not become a key: the log line ends after "added ".
    m_manager = new GroupedItemsManager(m_model, -1, CategorySortingData());
    m_log = new GroupLog(m_manager);
    m_manager->populate();
    QVERIFY(m_log->take().isEmpty());
    DBRecordSnapshot fresh("books", 5);
    fresh.setValue("title", "b");
    m_model->insertRecords({fresh});
    QCOMPARE(m_log->take(), QStringList{"added "});
}

// The main function and the moc code need the class declaration alone, so the slots defined
// further down are run like the others.
QTEST_MAIN(TestGroupedItemsManager)
#include "tst_groupeditemsmanager.moc"

void TestGroupedItemsManager::groupedOverTurns_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("left alone") << "";
    QTest::newRow("order reversed") << "reverse";
    QTest::newRow("records removed") << "remove";
    QTest::newRow("record saved") << "save";
    QTest::newRow("new search") << "search";
    QTest::newRow("late key looked up") << "look up";
}

// Grouped three rows a turn, the rows of a finished search end in the groups one pass makes,
// whatever the model does before the last turn.
void TestGroupedItemsManager::groupedOverTurns()
{
    QFETCH(QString, meanwhile);
    QVariantList titles;
    const QStringList names{"Vance", "le guin", "", "Banks", "LE GUIN ", "Tolkien", "Banks"};
    // The titles at i = 3, 14, 25 and 36 are null and have to join the empty strings in one group.
    for (int i = 0; i < 40; ++i)
        titles << (i % 11 == 3 ? QVariant() : QVariant(names.at((i * 5 + i / 7) % names.size())));
    // A group whose rows come last.
    titles << "Zelazny"
           << "zelazny";
    QSignalSpy searching(m_model, &SQLModel::searching);
    m_model->sort(TitleColumn, Qt::AscendingOrder);
    m_model->setQuery(rows(titles));
    // The reference: a second manager on the same model that keeps its default budget and groups
    // everything in one pass. It sees the same changes, so its groups are the expected ones in
    // every case. Being local, it is gone before cleanup() deletes the model.
    GroupedItemsManager onePass(m_model, TitleColumn, CategorySortingData());
    m_manager = new GroupedItemsManager(m_model, TitleColumn, CategorySortingData());
    m_manager->setPopulationBudget(3, 1000);
    m_log = new GroupLog(m_manager);
    GroupLog onePassLog(&onePass);
    QVERIFY(searching.wait(5000));
    while (searching.last().first().toBool())
        QVERIFY(searching.wait(5000));
    // 42 rows at three a turn need 14 turns, so the grouping is still under way here. The change
    // below is made without returning to the event loop first and so falls between two turns.
    QVERIFY(m_manager->isPopulating());
    QCOMPARE(onePassLog.log.filter("added").size(), 1);

    if (meanwhile == "reverse") {
        m_model->sort(TitleColumn, Qt::DescendingOrder);
    } else if (meanwhile == "remove") {
        m_model->removeRecords(
            {DBRecordSnapshot("books", 30, m_model->index(29, 0)), DBRecordSnapshot("books", 2, m_model->index(1, 0))});
    } else if (meanwhile == "save") {
        DBRecordSnapshot saved("books", 35, m_model->index(34, 0));
        saved.setValue("title", "Vance");
        m_model->updateRecords({saved});
    } else if (meanwhile == "look up") {
        // Another view asks for the group before its rows are grouped: it still gets its head.
        QVERIFY(m_manager->itemsOfGroup("Zelazny").isEmpty());
    } else if (meanwhile == "search") {
        m_model->setQuery(rows(titles.mid(0, 9)));
        // The spy still ends with the false of the first search, so a new signal has to be awaited
        // before the loop looks at the last one.
        QVERIFY(searching.wait(5000));
        while (searching.last().first().toBool())
            QVERIFY(searching.wait(5000));
    }
    // Runs the event loop while it waits, which gives the manager its remaining turns.
    QTRY_VERIFY(!m_manager->isPopulating());
    QCOMPARE(layoutOf(m_manager), layoutOf(&onePass));
    QCOMPARE(groupsOf(m_manager), groupsOf(&onePass));
    // The lookup made an empty group before its rows were reached. It must still be announced when
    // they come, and being last in the order it belongs to the last "added" line.
    if (meanwhile == "look up")
        QVERIFY(m_log->log.filter("added").last().contains("zelazny"));
    if (meanwhile.isEmpty()) {
        // Every group announced once, in the order of its head.
        QVERIFY(m_log->log.filter("added").size() > 1);
        QCOMPARE(m_log->addedKeys(), onePassLog.log.filter("added").first().mid(6).split(','));
    }
}

void TestGroupedItemsManager::unannouncedSortOfAnotherColumnRegroups()
{
    // Rows in the order of both columns: each sort leaves them in place, so the model tells
    // only the new column.
    run(rows({"a", "b"}, {QDate(2012, 1, 1), QDate(2013, 1, 1)}), TitleColumn, 3);
    m_model->sort(DayColumn, Qt::AscendingOrder);
    QCOMPARE(groupsOf(m_manager), QString("2012:0;2013:1"));
    // Back to the first column, again without a row moving. The rows of the groups stay 0 and 1,
    // so the keys alone show whether the manager grouped anew.
    m_model->sort(TitleColumn, Qt::AscendingOrder);
    QCOMPARE(m_manager->groupedColumn(), TitleColumn);
    QCOMPARE(groupsOf(m_manager), QString("a:0;b:1"));
}

void TestGroupedItemsManager::groupedOverTurnsAfterTheWorkersSort_data()
{
    QTest::addColumn<QVariantList>("titles");
    QTest::addColumn<int>("reorderings");
    // The number is how many sortAboutToBeChanged signals are expected: one if the sort moves
    // rows, none if they are in order already.
    QTest::newRow("rows reordered") << shuffledTitles() << 1;
    // The model's sort leaves them in place and tells only its end.
    QTest::newRow("rows in order already") << QVariantList{"", "", "Banks", "Cherryh", "le guin", "le guin", "LE GUIN ",
                                                           "Tolkien", "Vance", "Vance", "Zelazny"}
                                           << 0;
}

void TestGroupedItemsManager::groupedOverTurnsAfterTheWorkersSort()
{
    QFETCH(QVariantList, titles);
    QFETCH(int, reorderings);
    QVERIFY(runSortedByTheWorker(rows(titles)));
    // Nothing grouped while the worker sorts: its reordering would finish the grouping at once.
    QVERIFY(m_model->isSorting());
    QVERIFY(m_manager->groupKeys().isEmpty());
    int reorderingsSeen = 0;
    int groupsWhenSorted = -1;
    bool populatingWhenSorted = false;
    // Context object for the two lambdas below. They hold references to local variables, and the
    // connections end with the probe when the test returns.
    QObject probe;
    connect(m_model, &SQLModel::sortAboutToBeChanged, &probe, [&] { ++reorderingsSeen; });
    connect(m_model, &SQLModel::sortChanged, &probe, [&] {
        groupsWhenSorted = m_manager->groupKeys().size();
        populatingWhenSorted = m_manager->isPopulating();
    });
    QTRY_VERIFY(!m_model->isSorting());
    QCOMPARE(reorderingsSeen, reorderings);
    // The turn of the sorted rows groups its share only.
    QVERIFY(populatingWhenSorted);
    // Two rows make two groups at most. The start value -1 would pass here as well, but without a
    // sortChanged signal populatingWhenSorted stays false and the check above fails.
    QVERIFY(groupsWhenSorted <= 2);
    QTRY_VERIFY(!m_manager->isPopulating());
    // There is no second manager to compare with here, so the expected groups are worked out from
    // the model's rows.
    QCOMPARE(groupingFaults(m_manager), QString());
    // Every group announced once, in the order of its head, over several turns.
    QVERIFY(m_log->log.filter("added").size() > 1);
    QCOMPARE(m_log->addedKeys(), headKeys(m_manager));
}

void TestGroupedItemsManager::changesWhileTheWorkerSorts_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("record created") << "create";
    QTest::newRow("record saved") << "save";
    QTest::newRow("records removed") << "remove";
    QTest::newRow("sorted by another column") << "sort";
    QTest::newRow("new search") << "search";
    QTest::newRow("no row of this model saved") << "save elsewhere";
}

// Whatever changes while the rows wait for the worker's sort, each ends in one group.
void TestGroupedItemsManager::changesWhileTheWorkerSorts()
{
    QFETCH(QString, change);
    const QVariantList titles = shuffledTitles();
    // The days are needed for the case that sorts by another column; the other cases group by
    // title.
    QVERIFY(runSortedByTheWorker(rows(titles, daysOf(titles.size()))));
    QVERIFY(m_model->isSorting());
    QVERIFY(m_manager->groupKeys().isEmpty());

    if (change == "create") {
        DBRecordSnapshot fresh("books", 100);
        fresh.setValue("title", "Banks");
        m_model->insertRecords({fresh});
    } else if (change == "save") {
        // The worker's order is not applied yet, so the rows stand as loaded and record 1 is still
        // in row 0. The next line makes sure of it.
        DBRecordSnapshot saved("books", 1, m_model->index(0, 0));
        QCOMPARE(m_model->index(0, TitleColumn).data(SQLModel::RawValueRole).toString(), QString("Vance"));
        saved.setValue("title", "Zelazny");
        m_model->updateRecords({saved});
    } else if (change == "remove") {
        m_model->removeRecords(
            {DBRecordSnapshot("books", 2, m_model->index(1, 0)), DBRecordSnapshot("books", 7, m_model->index(6, 0))});
    } else if (change == "sort") {
        m_model->sort(DayColumn, Qt::AscendingOrder);
    } else if (change == "search") {
        // A fresh spy, since one from the first search would end with false and waitForSearchEnd()
        // would return before the new rows are in.
        QSignalSpy searching(m_model, &SQLModel::searching);
        m_model->setQuery(rows(titles.mid(0, 9)));
        QVERIFY(waitForSearchEnd(searching));
        QCOMPARE(m_model->rowCount(), 9);
    } else if (change == "save elsewhere") {
        // An update that names no record must not start the grouping early, while the rows are
        // still unsorted.
        m_model->updateRecords({});
        // The rows still wait for the sort.
        QVERIFY(m_manager->groupKeys().isEmpty());
    }
    // Waits for both, as the grouping can still need turns after the sort has ended.
    QTRY_VERIFY(!m_model->isSorting() && !m_manager->isPopulating());
    QCOMPARE(groupingFaults(m_manager), QString());
    QCOMPARE(m_manager->groupedColumn(), change == "sort" ? DayColumn : TitleColumn);
}

void TestGroupedItemsManager::changesWhileTheSearchStreams_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("record saved into a new group") << "save";
    QTest::newRow("record created") << "create";
    QTest::newRow("records removed") << "remove";
}

// A change made once the rows are in but before the search ends leaves every record in one
// group, the one of its value at the end, each group announced once.
void TestGroupedItemsManager::changesWhileTheSearchStreams()
{
    QFETCH(QString, change);
    QSignalSpy searching(m_model, &SQLModel::searching);
    m_model->sort(TitleColumn, Qt::AscendingOrder);
    m_model->setQuery(rows(shuffledTitles()));
    m_manager = new GroupedItemsManager(m_model, TitleColumn, CategorySortingData());
    m_log = new GroupLog(m_manager);
    // The query thread pauses after a chunk before it tells the end: the change is made in
    // that pause, after the manager took the chunk in.
    bool changed = false;
    QObject probe;
    // Qt calls receivers in the order in which they were connected. The probe is connected after
    // the manager was made, so it runs once the manager has handled the chunk.
    connect(m_model, &SQLModel::rowCountChanged, &probe, [&] {
        if (changed || !m_model->isSearching())
            return;
        changed = true;
        if (change == "save") {
            DBRecordSnapshot saved("books", 2, m_model->index(1, 0));
            // No other row has this title, so the group is new. The row came in as Tolkien, and a
            // key kept from its arrival would put it in the wrong group.
            saved.setValue("title", "Asimov");
            m_model->updateRecords({saved});
        } else if (change == "create") {
            DBRecordSnapshot fresh("books", 100);
            fresh.setValue("title", "Banks");
            m_model->insertRecords({fresh});
        } else if (change == "remove") {
            m_model->removeRecords({DBRecordSnapshot("books", 3, m_model->index(2, 0)),
                                    DBRecordSnapshot("books", 8, m_model->index(7, 0))});
        }
    });
    QVERIFY(waitForSearchEnd(searching));
    // Without this the test would also pass when no signal came during the search and nothing was
    // changed.
    QVERIFY(changed);
    QTRY_VERIFY(!m_model->isSorting() && !m_manager->isPopulating());
    // Thirty titles are loaded: one record more gives 31, two fewer give 28, and a saved one
    // leaves the count as it is.
    QCOMPARE(m_model->rowCount(), change == "create" ? 31 : change == "remove" ? 28 : 30);
    QCOMPARE(groupingFaults(m_manager), QString());
    // Equal lists mean that each group was announced once and in the order of the heads; a group
    // announced twice or left out would change the first list.
    QCOMPARE(m_log->addedKeys(), headKeys(m_manager));
    if (change == "save")
        QVERIFY(m_manager->groupKeys().contains("asimov"));
}
