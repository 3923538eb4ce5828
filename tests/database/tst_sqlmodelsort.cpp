/*
 * Checks how the view model sorts its rows in memory and how compareVariants ranks the values
 * beneath. Small models are filled by hand, without an engine, and sorted by column; the id order
 * that results is compared with a written list, with the comparator's own order, or with a second
 * model. In those pairs one model sorts inside the call and the other, with its background
 * threshold set to 0, on a thread pool worker. The worker's result is applied through the event
 * loop, so a test must let events run before it reads that model's rows. Two tests load 3000 rows
 * through a real engine instead, to cover sorting during a load and the making of text keys.
 */
#include "../query/testrequestinfo.h"
#include "dbrecordsnapshot.h"
#include "enginefixture.h"
#include "masklayoutfieldcotationdata.h"
#include "sqlmodel.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <cmath>
#include <limits>

namespace
{

// Columns 3 to 7 of table "t": a, b, c, d, e; the price column of table "p" is 3.
class SortModel
{
public:
    // With onlyPrices, the request reads table "p" alone.
    explicit SortModel(bool onlyPrices = false)
        : model(nullptr), tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        // Five plain text fields for table "t". They follow the three leading columns (id, table
        // name, cover), which is why the first field is column 3.
        QList<DBTableFieldData> fields;
        for (const QString &name : QStringList{"a", "b", "c", "d", "e"})
            fields << DBTableFieldData(name, DBTableFieldData::Text);
        // The mask item is what sets this field apart from the text fields; pricesByTheirValue
        // relies on it to have amounts ranked by value.
        DBTableFieldData price("price", DBTableFieldData::Text);
        price.setMaskItem(&priceItem);
        QList<TestRequestTable> tables{{"p", requestColumns({price})}};
        // With both tables, column 3 is shared: it holds a for rows of "t" and price for rows of
        // "p". One sort of that column then meets both kinds of field.
        if (!onlyPrices)
            tables.prepend({"t", requestColumns(fields)});
        fillRequestInfo(model.requestInfo(), tables);
        model.setQuery(QString()); // announces the columns; without an engine nothing is posted
    }

    // One row per list of values for the named columns (a, b, c... by default); ids count from 1.
    void addRows(const QList<QVariantList> &rows, const QString &table = "t",
                 const QStringList &names = {"a", "b", "c", "d", "e"})
    {
        // The rows go in with a single insertRecords call, so the model takes them as one batch in
        // the order of the list.
        QVector<DBRecordSnapshot> snapshots;
        for (const QVariantList &values : rows) {
            // The counter runs on across calls and tables, so an id names one row in the whole
            // model. After five price rows, a row added to "t" gets id 6.
            DBRecordSnapshot snapshot(table, ++lastId);
            // A row may be shorter than names, and its remaining columns stay unset. It must not
            // be longer, as names.at would then be out of range.
            for (int i = 0; i < values.size(); ++i)
                snapshot.setValue(names.at(i), values.at(i));
            snapshots << snapshot;
        }
        model.insertRecords(snapshots);
    }

    // Reads the ids from column 0 in the order of the rows shown. With ids counted from 1 in
    // insertion order, the list tells both where a row went and how equal rows were arranged.
    QList<qint64> ids() const
    {
        QList<qint64> list;
        for (int row = 0; row < model.rowCount(); ++row)
            list << model.recordAt(row)->value(0).toLongLong();
        return list;
    }

    // Declared before the model because the price field keeps its address: members are destroyed
    // in reverse order, so the item outlives the model.
    MaskLayoutFieldCotationData priceItem;
    SQLModel model;
    // Watches the model's signals and structure through each test and reports a broken model rule
    // as a test failure. Declared after the model, it is gone before the model is destroyed.
    QAbstractItemModelTester tester;
    qint64 lastId = 0;
};

// Takes the list by value, so the caller's list keeps its order and can still be compared
// afterwards.
QList<qint64> reversed(QList<qint64> list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

// A comparator's result means something by its sign alone; reducing it to -1, 0 or 1 lets two
// results be compared for equality.
int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Values of many types that one column could mix, chosen where the rules of two types meet: nulls
// of two types and an empty text, 9 beside 9.0, 5 beside 5.4, NaN, texts differing in case, and a
// day beside its noon.
QVariantList matrix()
{
    return {QVariant(),
            QVariant(QString()),
            QVariant(false),
            QVariant(true),
            QVariant(-5),
            QVariant(qint64(0)),
            QVariant(9),
            QVariant(9.0),
            QVariant(10),
            QVariant(5),
            QVariant(5.4),
            QVariant(std::numeric_limits<double>::quiet_NaN()),
            QVariant("a"),
            QVariant("A"),
            QVariant("b"),
            QVariant(""),
            QVariant(QDate(2020, 5, 17)),
            QVariant(QDateTime(QDate(2020, 5, 17), QTime(12, 0), Qt::UTC))};
}

// Rows of column b (4) that tell a worker's sort from the direct one: ties, blanks, case,
// accents and scripts other than Latin.
QList<QVariantList> mixedTitles()
{
    QList<QVariantList> rows;
    const QVariantList titles{"été",   "Ete",   "ete",     QVariant(), "",     "Zebra", "zèbre",
                              "Ωmega", "ωmega", "Алфавит", "алфавит",  "日本", "中文",  "ete",
                              "Été",   "b",     "B",       QVariant(), "10",   "9",     "été"};
    // The first value fills column a and the title column b. The tests that sort by column 4 thus
    // sort the titles, with column a the same in each row.
    for (const QVariant &title : titles)
        rows << QVariantList{"", title};
    return rows;
}

using LocaleEnvironment = QMap<QString, QString>;

LocaleEnvironment sortLocale(const QString &name)
{
    // LC_ALL overrides the other locale variables, and LANG is set to match so that both name the
    // same locale.
    return {{"LC_ALL", name}, {"LANG", name}};
}

// Reads the display text of column b, not the ids, so the result can be compared directly with a
// written list of titles.
QStringList shownTitles(const SQLModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.data(model.index(row, 4)).toString();
    return list;
}

// Waits by running the event loop, which is what lets the worker's result reach the model; a
// blocking wait would hold it back. Returns at once when no sort is under way, and false when 10
// seconds were not enough.
bool sortEnds(const SQLModel &model)
{
    return QTest::qWaitFor([&model] { return !model.isSorting(); }, 10000);
}

} // namespace

// The in-memory sort of the view model and the value order behind it.
class TestSQLModelSort : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot before the tests. A slot named like a test with _data added supplies
    // that test's rows, and the test then runs once per row.
    void initTestCase();
    void compareVariantsOrders_data();
    void compareVariantsOrders();
    void compareVariantsIsAStrictWeakOrder();
    void descendingReversesAscendingExactly();
    void reSortKeepsEqualRecords();
    void tieBreakColumns_data();
    void tieBreakColumns();
    void textsIgnoreCase();
    void nullsFirst();
    void pricesByTheirValue_data();
    void pricesByTheirValue();
    void nullHeaderChangesNothing();
    void sameOrderOnlyTellsTheSort();
    void persistentIndexesFollow();
    void keysMadeAsTheRowsArrive();
    void sortWaitsForTheLoad_data();
    void sortWaitsForTheLoad();
    void workerSortEqualsTheDirectOne_data();
    void workerSortEqualsTheDirectOne();
    void orderIsTheComparatorsOrder_data();
    void orderIsTheComparatorsOrder();
    void rowsChangedWhileTheWorkerSorts_data();
    void rowsChangedWhileTheWorkerSorts();
    void secondSortBeforeTheFirstEnds_data();
    void secondSortBeforeTheFirstEnds();
    void modelDeletedWhileSorting_data();
    void modelDeletedWhileSorting();
    void workerSortKeepsSelectionAndCurrent();
    void titlesInTheLanguagesOrder_data();
    void titlesInTheLanguagesOrder();
};

// The signal spies keep arguments as QVariant, so the types carried by the sort and layout signals
// must be known to the meta-type system before a spy records them.
void TestSQLModelSort::initTestCase()
{
    qRegisterMetaType<Qt::SortOrder>();
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
}

// Expected is the sign of comparing a with b. The test also compares b with a, so a pair needs to
// be listed in one direction alone.
void TestSQLModelSort::compareVariantsOrders_data()
{
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("null before a negative number") << QVariant() << QVariant(-5) << -1;
    QTest::newRow("null before zero") << QVariant(QString()) << QVariant(0) << -1;
    QTest::newRow("nulls of two types") << QVariant() << QVariant(QString()) << 0;
    QTest::newRow("empty text with null") << QVariant("") << QVariant() << 0;
    QTest::newRow("integer below a real") << QVariant(5) << QVariant(5.4) << -1;
    QTest::newRow("real above an integer") << QVariant(5.4) << QVariant(5) << 1;
    QTest::newRow("equal integer and real") << QVariant(9) << QVariant(9.0) << 0;
    // The two numbers are 2^53 + 1 and 2^53. As doubles they would both become 2^53 and compare
    // equal, so integers have to be compared as integers.
    QTest::newRow("large integers stay apart")
        << QVariant(qint64(9007199254740993LL)) << QVariant(qint64(9007199254740992LL)) << 1;
    // These three rows place NaN between the nulls and the numbers, and equal to itself. The plain
    // < and == of doubles are false for NaN, which would leave its place undefined.
    QTest::newRow("NaN after null") << QVariant(std::nan("")) << QVariant() << 1;
    QTest::newRow("NaN before numbers") << QVariant(std::nan("")) << QVariant(-1e300) << -1;
    QTest::newRow("NaN equals NaN") << QVariant(std::nan("")) << QVariant(std::nan("")) << 0;
    QTest::newRow("false before true") << QVariant(false) << QVariant(true) << -1;
    QTest::newRow("true is one") << QVariant(true) << QVariant(1) << 0;
    QTest::newRow("texts ignore case") << QVariant("A") << QVariant("a") << 0;
    QTest::newRow("texts in order") << QVariant("a") << QVariant("B") << -1;
    QTest::newRow("numbers before texts") << QVariant(10) << QVariant("1") << -1;
    QTest::newRow("dates by time") << QVariant(QDate(2020, 1, 2)) << QVariant(QDate(2019, 12, 31)) << 1;
    // A date without a time counts as the start of its day, so it comes before 12:00 of the same
    // date.
    QTest::newRow("a day before its noon")
        << QVariant(QDate(2020, 1, 2)) << QVariant(QDateTime(QDate(2020, 1, 2), QTime(12, 0))) << -1;
}

void TestSQLModelSort::compareVariantsOrders()
{
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(int, expected);
    QCOMPARE(sign(compareVariants(a, b)), expected);
    // Swapping the arguments must turn the sign around; an expected 0 stays 0.
    QCOMPARE(sign(compareVariants(b, a)), -expected);
}

// std::sort and std::stable_sort require a strict weak order, and their behavior is undefined
// without one. Mixed types are the risk: 9 is below 10 as a number, but "10" is below "9" as a
// text, so rules that change from pair to pair could form a circle.
void TestSQLModelSort::compareVariantsIsAStrictWeakOrder()
{
    const QVariantList values = matrix();
    const int n = values.size();
    for (int i = 0; i < n; ++i) {
        // A value must equal itself, NaN included.
        QCOMPARE(compareVariants(values.at(i), values.at(i)), 0);
        for (int j = 0; j < n; ++j) {
            QVERIFY2(sign(compareVariants(values.at(i), values.at(j))) ==
                         -sign(compareVariants(values.at(j), values.at(i))),
                     qPrintable(QString("%1 %2").arg(i).arg(j)));
        }
    }
    // Tries each triple of the 18 values, 5832 in all, since a break in transitivity shows only
    // with three values. The message gives the three positions in matrix().
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            for (int k = 0; k < n; ++k) {
                const int ij = sign(compareVariants(values.at(i), values.at(j)));
                const int jk = sign(compareVariants(values.at(j), values.at(k)));
                const int ik = sign(compareVariants(values.at(i), values.at(k)));
                // Both "less" and "equal" carry over, so incomparability is transitive too.
                if (ij <= 0 && jk <= 0)
                    QVERIFY2(ik <= 0, qPrintable(QString("%1 %2 %3").arg(i).arg(j).arg(k)));
                // Equality must carry over as well. If a real were cut to an integer for one
                // comparison and not for another, 5 could equal 5.4 while the two stood
                // differently to a third value.
                if (ij == 0 && jk == 0)
                    QVERIFY2(ik == 0, qPrintable(QString("%1 %2 %3").arg(i).arg(j).arg(k)));
                // A strict step followed by an equal one must stay strict, or a value could tie
                // with something already placed above its equal.
                if (ij < 0 && jk <= 0)
                    QVERIFY2(ik < 0, qPrintable(QString("%1 %2 %3").arg(i).arg(j).arg(k)));
            }
        }
    }
}

void TestSQLModelSort::descendingReversesAscendingExactly()
{
    SortModel s;
    // Sorted ascending, the ids are 7, 8, 5, 2, 6, 3, 1, 4: the null, the three a, the three b,
    // the c, with equal rows in reverse order of insertion.
    s.addRows({{"", "b"}, {"", "a"}, {"", "b"}, {"", "c"}, {"", "a"}, {"", "b"}, {"", QVariant()}, {"", "a"}});
    s.model.sort(4, Qt::AscendingOrder);
    const QList<qint64> ascending = s.ids();
    QCOMPARE(ascending.first(), qint64(7)); // the null
    // Descending gives 4, 1, 3, 6, 2, 5, 8, 7. The order is an exact mirror because a new sort
    // also turns equal rows around; a sort that kept ties in place would leave 6, 3, 1 as it was.
    s.model.sort(4, Qt::DescendingOrder);
    QCOMPARE(s.ids(), reversed(ascending));
    s.model.sort(4, Qt::AscendingOrder);
    QCOMPARE(s.ids(), ascending);
}

void TestSQLModelSort::reSortKeepsEqualRecords()
{
    SortModel s;
    // The first sort gives 2, 4, 3, 1: the a, then the three x turned around.
    s.addRows({{"", "x"}, {"", "a"}, {"", "x"}, {"", "x"}});
    s.model.sort(4, Qt::AscendingOrder);
    const QList<qint64> sorted = s.ids();
    // Row 2 now holds id 3, in the middle of the equal x rows, where a move in either direction
    // would show.
    DBRecordSnapshot saved("t", sorted.at(2), s.model.index(2, 0));
    // The same value is saved again, so the row's rank is unchanged and neither the update nor the
    // re-sort has a reason to move it.
    saved.setValue("b", "x");
    s.model.updateRecords({saved});
    QCOMPARE(s.ids(), sorted);
    s.model.reSort();
    QCOMPARE(s.ids(), sorted);
}

void TestSQLModelSort::tieBreakColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<qint64>>("ids");
    // Rows: (c, e, cover) = (0, x, b), (1, x, a), (2, w, c), each a equal.
    QTest::newRow("e, then cover") << 7 << QList<qint64>{3, 2, 1};
    QTest::newRow("a alone: all equal, turned around") << 3 << QList<qint64>{3, 2, 1};
    // The values 0, 1, 2 of c differ, so the ties are not reached and the ids stay 1, 2, 3.
    QTest::newRow("c, e and cover") << 5 << QList<qint64>{1, 2, 3};
}

void TestSQLModelSort::tieBreakColumns()
{
    QFETCH(int, column);
    SortModel s;
    s.addRows({{"b", "same", "", 0, "", "x"}, {"a", "same", "", 1, "", "x"}, {"c", "same", "", 2, "", "w"}}, "t",
              {"cover", "a", "b", "c", "d", "e"});
    // Lists the columns c (5), e (7) and cover (2). Column a (3) is not among them, so sorting by
    // a has nothing to break its ties with.
    s.model.setProperties({5, 7, 2});
    s.model.sort(column, Qt::AscendingOrder);
    QTEST(s.ids(), "ids");
}

void TestSQLModelSort::textsIgnoreCase()
{
    SortModel s;
    s.addRows({{"", "b"}, {"", "A"}, {"", "c"}, {"", "a"}});
    s.model.sort(4, Qt::AscendingOrder);
    // A and a are equal: a new sort turns them around; a re-sort leaves them.
    QCOMPARE(s.ids(), (QList<qint64>{4, 2, 1, 3}));
    s.model.reSort();
    QCOMPARE(s.ids(), (QList<qint64>{4, 2, 1, 3}));
}

void TestSQLModelSort::nullsFirst()
{
    SortModel s;
    // The values are numbers, though the field is a text field. By value 9 comes before 10; as
    // texts "10" would come first and the ids would be 3, 1, 2.
    s.addRows({{"", "", "", 10}, {"", "", "", 9}, {"", "", "", QVariant()}});
    s.model.sort(6, Qt::AscendingOrder);
    QCOMPARE(s.ids(), (QList<qint64>{3, 2, 1}));
}

void TestSQLModelSort::pricesByTheirValue_data()
{
    QTest::addColumn<bool>("onlyPrices");
    QTest::newRow("a price column") << true;
    QTest::newRow("a price column beside a text one") << false;
}

void TestSQLModelSort::pricesByTheirValue()
{
    QFETCH(bool, onlyPrices);
    SortModel s(onlyPrices);
    // 20 USD is about 18 euros: below 19 EUR, above 15 EUR; texts would say otherwise.
    s.addRows({{"", "19.00 EUR"}, {"", "20.00 USD"}, {"", "no price"}, {"", "15.00 EUR"}}, "p", {"cover", "price"});
    // A second 15.00 EUR, added by a call of its own, gets id 5 and makes the tie with id 4.
    s.addRows({{"", "15.00 EUR"}}, "p", {"cover", "price"});
    // Beside them, column 3 of table t holds a text field: its values sort as texts.
    if (!onlyPrices)
        s.addRows({{"10.00 EUR"}});
    s.model.sort(3, Qt::AscendingOrder);
    // The two 15 EUR are equal: a new sort turns them around.
    const QList<qint64> expected = onlyPrices ? QList<qint64>{3, 5, 4, 2, 1} : QList<qint64>{3, 5, 4, 2, 1, 6};
    // The text without a price comes first, then both 15 EUR, the 20 USD and the 19 EUR. Id 6 ends
    // the list although it reads 10.00 EUR, because a text ranks after the numbers.
    QCOMPARE(s.ids(), expected);
}

void TestSQLModelSort::nullHeaderChangesNothing()
{
    SortModel s;
    s.addRows({{"b"}, {"a"}});
    QSignalSpy layout(&s.model, &QAbstractItemModel::layoutChanged);
    QSignalSpy sorted(&s.model, &SQLModel::sortChanged);
    // The columns end at 7, so column 20 has no header. The call must leave the rows, the stored
    // sort column (-1, not sorted yet) and the signals untouched.
    s.model.sort(20, Qt::AscendingOrder);
    QCOMPARE(s.ids(), (QList<qint64>{1, 2}));
    QCOMPARE(s.model.sortColumn(), -1);
    QVERIFY(layout.isEmpty());
    QVERIFY(sorted.isEmpty());
}

void TestSQLModelSort::sameOrderOnlyTellsTheSort()
{
    SortModel s;
    // These rows are already in ascending order, so the first sort moves nothing. Views need no
    // layout change then, but must still learn the new sort column.
    s.addRows({{"a"}, {"b"}, {"c"}});
    QSignalSpy layout(&s.model, &QAbstractItemModel::layoutChanged);
    QSignalSpy about(&s.model, &SQLModel::sortAboutToBeChanged);
    QSignalSpy sorted(&s.model, &SQLModel::sortChanged);
    s.model.sort(3, Qt::AscendingOrder);
    QVERIFY(layout.isEmpty());
    QVERIFY(about.isEmpty());
    QCOMPARE(sorted.size(), 1);
    QCOMPARE(sorted.first().at(0).toInt(), 3);
    // This sort does move rows, so the layout signals appear. The signal sent beforehand carries
    // the old column and order, letting a listener act on the state that is about to go.
    s.model.sort(3, Qt::DescendingOrder);
    QCOMPARE(layout.size(), 1);
    QCOMPARE(about.size(), 1);
    QCOMPARE(about.first().at(0).toInt(), 3); // the sort before the change
    QCOMPARE(about.first().at(1).value<Qt::SortOrder>(), Qt::AscendingOrder);
}

void TestSQLModelSort::persistentIndexesFollow()
{
    SortModel s;
    s.addRows({{"c"}, {"b"}, {"a"}, {"d"}});
    // Taken before the sort on the row holding c. Once the rows read a, b, c, d, it must have
    // moved from row 0 to row 2 and still give the same text.
    const QPersistentModelIndex c(s.model.index(0, 3));
    s.model.sort(3, Qt::AscendingOrder);
    QCOMPARE(c.row(), 2);
    QCOMPARE(c.column(), 3);
    QCOMPARE(c.data().toString(), QString("c"));
}

void TestSQLModelSort::sortWaitsForTheLoad_data()
{
    QTest::addColumn<int>("backgroundRows");
    // The model holds 3000 rows: a threshold of 20000 keeps the sort in the calling thread, and 0
    // sends it to a worker.
    QTest::newRow("sorted at once") << 20000;
    QTest::newRow("sorted on a worker") << 0;
}

void TestSQLModelSort::sortWaitsForTheLoad()
{
    QFETCH(int, backgroundRows);
    EngineFixture fixture(3000);
    QVERIFY(fixture.isOk());
    SQLModel model(&fixture.engine);
    model.setBackgroundSortRows(backgroundRows);
    DBTableFieldData title("title", DBTableFieldData::Text);
    fillRequestInfo(model.requestInfo(), {{"items", requestColumns({title, DBTableFieldData("n", 0)})}});
    QSignalSpy searching(&model, &SQLModel::searching);
    QSignalSpy sorted(&model, &SQLModel::sortChanged);
    // The query must supply the columns in the model's order: id, table name, cover, then the
    // fields. That makes title column 3 and n column 4.
    model.setQuery("SELECT id, 'items' AS reserved_table_name, NULL, title, n FROM items");
    QVERIFY(searching.wait(5000));
    // Drops whatever the new query may have signalled, so that the count further down is that of
    // the sort alone.
    sorted.clear();
    // Asked for while rows are still arriving. The model takes note of the column at once, but
    // sorts and signals when the load is over.
    model.sort(4, Qt::DescendingOrder);
    QVERIFY(sorted.isEmpty());
    QCOMPARE(model.sortColumn(), 4);
    // The load and the sort end separately: on a worker, the sort can still be running when the
    // search is over.
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSearching(), 5000);
    QVERIFY(sortEnds(model));
    QCOMPARE(sorted.size(), 1);
    QCOMPARE(sorted.first().at(0).toInt(), 4);
    QCOMPARE(sorted.first().at(1).value<Qt::SortOrder>(), Qt::DescendingOrder);
    QCOMPARE(model.rowCount(), 3000);
    // n = id % 97, largest first; equal values keep the order they arrived in.
    QCOMPARE(model.data(model.index(0, 4), SQLModel::RawValueRole).toInt(), 96);
    QCOMPARE(model.recordAt(0)->value(0).toInt(), 96);
    QCOMPARE(model.recordAt(1)->value(0).toInt(), 96 + 97);
}

// The texts' collation keys are made while the rows stream in, once per distinct short text;
// a text patched in after them, or a long one, is keyed by the sort.
void TestSQLModelSort::keysMadeAsTheRowsArrive()
{
    EngineFixture fixture(3000);
    QVERIFY(fixture.isOk());
    // A long text is keyed by the sort that needs it, not ahead.
    const QString longTitle(100, QLatin1Char('z'));
    // Done before the model reads the table. Ids 2001 to 3000 now share one title, id 1 has the
    // long one and ids 2 to 2000 keep their own: 1999 + 1 = 2000 distinct short texts.
    QVERIFY(fixture.database
                .run({"UPDATE items SET title = 'same' WHERE id > 2000",
                      QString("UPDATE items SET title = '%1' WHERE id = 1").arg(longTitle)})
                .isEmpty());
    SQLModel model(&fixture.engine);
    model.setBackgroundSortRows(0);
    DBTableFieldData title("title", DBTableFieldData::Text);
    fillRequestInfo(model.requestInfo(), {{"items", requestColumns({title, DBTableFieldData("n", 0)})}});
    QSignalSpy searching(&model, &SQLModel::searching);
    model.setQuery("SELECT id, 'items' AS reserved_table_name, NULL, title, n FROM items");
    // Not searching is also true before the load begins, so at least two signals are required as
    // well; otherwise the wait could end before a row has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(searching.size() >= 2 && !model.isSearching(), 10000);
    // Polled instead of read once, so keys completed slightly after the last rows are still
    // counted.
    QTRY_COMPARE_WITH_TIMEOUT(model.keyedTextCount(), 2000, 10000);

    // The rows are unsorted at this point and stand in id order, so id 1500 is at row 1499.
    DBRecordSnapshot snapshot("items", 1500, model.index(1499, 0));
    snapshot.setValue("title", "aaa");
    model.updateRecords({snapshot});
    model.sort(3, Qt::AscendingOrder);
    QVERIFY(sortEnds(model));
    QCOMPARE(model.recordAt(0)->value(0).toInt(), 1500);
    QCOMPARE(model.data(model.index(1, 3)).toString(), QString("same"));
    QCOMPARE(model.data(model.index(1000, 3)).toString(), QString("same"));
    // Row 0 is "aaa" and rows 1 to 1000 are "same", so the remaining titles begin here. "title 10"
    // leads them because id 1 no longer has "title 1".
    QCOMPARE(model.data(model.index(1001, 3)).toString(), QString("title 10"));
    QCOMPARE(model.data(model.index(2999, 3)).toString(), longTitle);
    // The 2000 keys made during the load, plus "aaa" and the long title keyed by the sort. The
    // replaced title of id 1500 had its key already and still counts.
    QCOMPARE(model.keyedTextCount(), 2002);
}

void TestSQLModelSort::workerSortEqualsTheDirectOne_data()
{
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("properties");
    QTest::addColumn<QList<int>>("orders"); // sorted one after the other
    const QList<int> up{Qt::AscendingOrder};
    const QList<int> down{Qt::DescendingOrder};
    QTest::newRow("titles ascending") << mixedTitles() << 4 << QList<int>() << up;
    QTest::newRow("titles descending") << mixedTitles() << 4 << QList<int>() << down;
    QTest::newRow("titles turned around and back")
        << mixedTitles() << 4 << QList<int>()
        << QList<int>{Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder};
    QList<QVariantList> numbers;
    // Three blanks (ids 2, 5, 8), three nines (4, 7, 11) and two tens (1, 10) give ties to turn
    // around. Descending from the insertion order, the ids are 9, 10, 1, 3, 11, 7, 4, 6, 8, 5, 2.
    for (const QVariant &n : QVariantList{10, QVariant(), 9.5, 9, "", -3, 9, QVariant(), 1e9, 10, 9.0})
        numbers << QVariantList{"", "", "", n};
    QTest::newRow("numbers and blanks") << numbers << 6 << QList<int>()
                                        << QList<int>{Qt::DescendingOrder, Qt::AscendingOrder};
    QList<QVariantList> ties;
    // Rows i and i + 6 agree in both columns, such as "t0" and "even" for 0 and 6. Six pairs
    // therefore stay tied even after column a has broken the ties of column b.
    for (int i = 0; i < 12; ++i)
        ties << QVariantList{QString("t%1").arg(i % 3), i % 2 ? "odd" : "even"};
    QTest::newRow("ties broken by the next column")
        << ties << 4 << QList<int>{4, 3} << QList<int>{Qt::DescendingOrder, Qt::AscendingOrder};
}

void TestSQLModelSort::workerSortEqualsTheDirectOne()
{
    QFETCH(QList<QVariantList>, rows);
    QFETCH(int, column);
    QFETCH(QList<int>, properties);
    QFETCH(QList<int>, orders);
    SortModel direct, worker;
    // A threshold of 0 sends even these few rows to the worker; the direct model keeps its default
    // and is sorted when sort() returns.
    worker.model.setBackgroundSortRows(0);
    for (SortModel *s : {&direct, &worker}) {
        s->addRows(rows);
        s->model.setProperties(properties);
    }
    // The sorts build on each other: the order left by one decides how the next arranges equal
    // rows, so both models are compared after each step.
    for (const int order : orders) {
        direct.model.sort(column, Qt::SortOrder(order));
        worker.model.sort(column, Qt::SortOrder(order));
        // Shows that the sort really went to the worker; otherwise the comparison would be between
        // two direct sorts.
        QVERIFY(worker.model.isSorting());
        QVERIFY(sortEnds(worker.model));
        QCOMPARE(worker.ids(), direct.ids());
    }
}

void TestSQLModelSort::orderIsTheComparatorsOrder_data()
{
    QTest::addColumn<QVariantList>("values"); // of column b (4), a row each
    QTest::addColumn<int>("order");
    const QVariantList mixed{"été",  "Ete", "ete",   QVariant(), "",  "Zebra", "zèbre", "Ωmega", "ωmega",    "Алфавит",
                             "日本", "b",   "B",     "10",       "9", "1 000", "-a",    " a",    "'a",       "a.b",
                             "ä",    "ae",  "œuvre", "oe",       9,   10,      2.5,     "Été",   QVariant(), "été"};
    // Texts that share their first bytes and part after them, a text that begins another, a
    // character outside the BMP beside the last BMP ones.
    const QVariantList shared{"The lord of the rings",
                              "The lord of the flies",
                              "THE LORD OF THE RINGS",
                              "The lord",
                              "The lor",
                              "The lord of the ringsx",
                              "The Lord of the Rings ",
                              "the lord of the rings",
                              QString::fromUcs4(U"The lord 😀"),
                              QString("The lord ") + QChar(0xFFFD),
                              QString("The lord ") + QChar(0xE000),
                              QString("The lord ") + QChar(0x00E9),
                              QString("The lord e"),
                              "abcdefgh",
                              "abcdefg",
                              "abcdefghi",
                              "ABCDEFGH"};
    QTest::newRow("accents, case, digits, blanks, ascending") << mixed << int(Qt::AscendingOrder);
    QTest::newRow("accents, case, digits, blanks, descending") << mixed << int(Qt::DescendingOrder);
    QTest::newRow("shared beginnings, ascending") << shared << int(Qt::AscendingOrder);
    QTest::newRow("shared beginnings, descending") << shared << int(Qt::DescendingOrder);
}

// The model's keyed sort gives the order of compareVariants, the value order every view
// shows: equal values turned around by a new sort.
void TestSQLModelSort::orderIsTheComparatorsOrder()
{
    QFETCH(QVariantList, values);
    QFETCH(int, order);
    QList<QVariantList> rows;
    for (const QVariant &value : values)
        rows << QVariantList{"", value};
    QList<qint64> expected;
    // Starting from the highest id down to 1 and sorting stably leaves equal values in reverse
    // order of insertion, as a new sort does. In the second list, ids 1, 3 and 8 differ in case
    // alone and come out as 8, 3, 1.
    for (int i = values.size(); i >= 1; --i)
        expected << i;
    // Id x belongs to the value at x - 1. Descending swaps the test and not the starting list, so
    // ties stay turned around in both directions.
    std::stable_sort(expected.begin(), expected.end(), [&](qint64 x, qint64 y) {
        const int r = compareVariants(values.at(int(x - 1)), values.at(int(y - 1)));
        return order == Qt::AscendingOrder ? r < 0 : r > 0;
    });
    SortModel direct, worker;
    worker.model.setBackgroundSortRows(0);
    direct.addRows(rows);
    worker.addRows(rows);
    direct.model.sort(4, Qt::SortOrder(order));
    QCOMPARE(direct.ids(), expected);
    worker.model.sort(4, Qt::SortOrder(order));
    QVERIFY(sortEnds(worker.model));
    QCOMPARE(worker.ids(), expected);
}

void TestSQLModelSort::rowsChangedWhileTheWorkerSorts_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a row patched") << "patched";
    QTest::newRow("a row removed") << "removed";
    QTest::newRow("a row created") << "created";
    QTest::newRow("the rows cleared") << "cleared";
}

void TestSQLModelSort::rowsChangedWhileTheWorkerSorts()
{
    QFETCH(QString, change);
    SortModel direct, worker;
    worker.model.setBackgroundSortRows(0);
    for (SortModel *s : {&direct, &worker}) {
        s->addRows(mixedTitles());
        s->model.sort(4, Qt::AscendingOrder);
    }
    QVERIFY(sortEnds(worker.model));
    QSignalSpy sorted(&worker.model, &SQLModel::sortChanged);
    // The change comes after the worker has sorted and before its result is applied: its
    // order is over the old rows.
    for (SortModel *s : {&direct, &worker}) {
        s->model.sort(4, Qt::DescendingOrder);
        // Lets the worker finish without running the event loop, so its result is ready but not
        // yet applied to the model.
        QThreadPool::globalInstance()->waitForDone();
        // The row is looked up by id because the models differ here: the direct one is already
        // descending, while the worker's still shows the ascending order.
        DBRecordSnapshot snapshot("t", 1, s->model.index(s->ids().indexOf(1), 0));
        if (change == "patched") {
            snapshot.setValue("b", "aaa");
            s->model.updateRecords({snapshot});
        } else if (change == "removed") {
            s->model.removeRecords({snapshot});
        } else if (change == "created") {
            // Adds id 22 to the 21 titles, a row the waiting result knows nothing about.
            s->addRows({{"", "mmm"}});
        } else {
            // No rows are left, so an order computed for 21 of them must not be applied.
            s->model.clear();
        }
    }
    QVERIFY(sortEnds(worker.model));
    QCoreApplication::processEvents(); // a stale result would land here
    QCOMPARE(worker.ids(), direct.ids());
    // A cleared model has nothing left to sort, so the signal is checked for the other three
    // changes alone.
    if (change != "cleared") {
        QVERIFY(!sorted.isEmpty());
        QCOMPARE(sorted.last().at(1).value<Qt::SortOrder>(), Qt::DescendingOrder);
    }
}

void TestSQLModelSort::secondSortBeforeTheFirstEnds_data()
{
    // The two lists run in step: entry i gives the column and the order of sort i.
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<int>>("orders");
    QTest::newRow("turned around") << QList<int>{4, 4} << QList<int>{Qt::AscendingOrder, Qt::DescendingOrder};
    QTest::newRow("and back") << QList<int>{4, 4, 4}
                              << QList<int>{Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder};
    // The first sort's order stays under the second's ties, as when each sorts at once.
    QTest::newRow("by another column") << QList<int>{4, 3} << QList<int>{Qt::AscendingOrder, Qt::DescendingOrder};
    QTest::newRow("by another column and back")
        << QList<int>{4, 3, 4, 3}
        << QList<int>{Qt::DescendingOrder, Qt::AscendingOrder, Qt::AscendingOrder, Qt::AscendingOrder};
}

void TestSQLModelSort::secondSortBeforeTheFirstEnds()
{
    QFETCH(QList<int>, columns);
    QFETCH(QList<int>, orders);
    // Column a (3) in two groups, b (4) the titles.
    QList<QVariantList> rows = mixedTitles();
    // Overwrites the empty column a: ids 1, 4, 7 and so on get y, the others x. With just two
    // groups, sorting by it leaves long ties, whose order shows which sort came before.
    for (int i = 0; i < rows.size(); ++i)
        rows[i][0] = i % 3 ? "x" : "y";
    SortModel direct, worker;
    worker.model.setBackgroundSortRows(0);
    direct.addRows(rows);
    worker.addRows(rows);
    QSignalSpy layouts(&worker.model, &QAbstractItemModel::layoutChanged);
    QSignalSpy sorted(&worker.model, &SQLModel::sortChanged);
    // No events run in this loop, so the worker model cannot apply a result between two sorts. The
    // direct model completes each one before the next.
    for (int i = 0; i < orders.size(); ++i) {
        const Qt::SortOrder order = Qt::SortOrder(orders.at(i));
        direct.model.sort(columns.at(i), order);
        worker.model.sort(columns.at(i), order);
        // The views read the sort asked for at once.
        QCOMPARE(worker.model.sortColumn(), columns.at(i));
        QCOMPARE(worker.model.sortOrder(), order);
    }
    QVERIFY(sortEnds(worker.model));
    QCoreApplication::processEvents();
    QCOMPARE(worker.ids(), direct.ids());
    // Only the last sort reorders the rows.
    QCOMPARE(layouts.size(), 1);
    QCOMPARE(sorted.size(), 1);
    QCOMPARE(sorted.first().at(1).value<Qt::SortOrder>(), Qt::SortOrder(orders.last()));
}

void TestSQLModelSort::modelDeletedWhileSorting_data()
{
    QTest::addColumn<bool>("resultWaiting");
    QTest::newRow("while the worker runs") << false;
    QTest::newRow("with its result waiting") << true;
}

void TestSQLModelSort::modelDeletedWhileSorting()
{
    QFETCH(bool, resultWaiting);
    // On the heap, so that the test chooses the moment of destruction.
    auto *s = new SortModel;
    s->model.setBackgroundSortRows(0);
    QList<QVariantList> rows;
    // 7919 and 20000 have no common factor, so the numbers 0 to 19999 each occur once, in
    // scattered order: 0, 7919, 15838, 3757 and so on. The many distinct titles keep the worker
    // busy.
    for (int i = 0; i < 20000; ++i)
        rows << QVariantList{"", QString("title %1").arg(i * 7919 % 20000)};
    s->addRows(rows);
    s->model.sort(4, Qt::DescendingOrder);
    QVERIFY(s->model.isSorting());
    // The finished result now waits for an event loop that has not run, and the model is deleted
    // before it can be delivered.
    if (resultWaiting)
        QThreadPool::globalInstance()->waitForDone();
    delete s;
    // Lets a worker that is still running finish after the model is gone, then delivers what is
    // left in the queue. There is no value to compare: the test passes when neither step touches
    // the deleted model.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

void TestSQLModelSort::workerSortKeepsSelectionAndCurrent()
{
    SortModel s;
    s.model.setBackgroundSortRows(0);
    s.addRows(mixedTitles());
    QItemSelectionModel selection(&s.model);
    // Makes id 3 current without selecting it, so the current index and the selection are followed
    // separately.
    selection.setCurrentIndex(s.model.index(2, 3), QItemSelectionModel::NoUpdate);
    selection.select(s.model.index(5, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection.select(s.model.index(7, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Sorted by id because the order in which selectedRows() lists the rows is no part of what is
    // checked.
    const auto selectedIds = [&] {
        QList<qint64> ids;
        for (const QModelIndex &index : selection.selectedRows())
            ids << s.model.recordAt(index.row())->value(0).toLongLong();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    s.model.sort(4, Qt::DescendingOrder);
    QVERIFY(sortEnds(s.model));
    QVERIFY(selection.currentIndex().row() != 2); // the rows did move
    QCOMPARE(s.model.recordAt(selection.currentIndex().row())->value(0).toLongLong(), qint64(3));
    QCOMPARE(selection.currentIndex().column(), 3);
    // Rows 5 and 7 held ids 6 and 8 before the sort, and the selection must have moved along with
    // those records.
    QCOMPARE(selectedIds(), (QList<qint64>{6, 8}));
}

void TestSQLModelSort::titlesInTheLanguagesOrder_data()
{
    QTest::addColumn<LocaleEnvironment>("environment");
    QTest::addColumn<QStringList>("order");
    // Without a language, the root collation: accents sort with their letters, not after "z"
    // as the code points have them.
    const QStringList root{"Avalon", "Ça", "eagle", "Éclair", "Les", "Ödipus", "Oslo", "Über", "zoo"};
    QTest::newRow("C") << sortLocale("C") << root;
    QTest::newRow("C.UTF-8") << sortLocale("C.UTF-8") << root;
    QTest::newRow("POSIX") << sortLocale("POSIX") << root;
    QTest::newRow("French") << sortLocale("fr_FR.UTF-8") << root;
    // A language's own order stays: Swedish sorts ü as y and ö after z.
    QTest::newRow("Swedish") << sortLocale("sv_SE.UTF-8")
                             << QStringList{"Avalon", "Ça", "eagle", "Éclair", "Les", "Oslo", "Über", "zoo", "Ödipus"};
}

// Titles sorted as a user sorts a column, by the system's locale: at once and on a worker
// (its collation keys), and by compareVariants; in a language's locale as Qt orders texts there.
void TestSQLModelSort::titlesInTheLanguagesOrder()
{
    QFETCH(LocaleEnvironment, environment);
    QFETCH(QStringList, order);
    // A process takes its locale from the environment it starts with. Unless this one already
    // matches, the row runs in a child process started with the right variables, and the child's
    // output becomes the failure message.
    if (!TestSupport::environmentMatches(environment)) {
        QString output;
        QVERIFY2(TestSupport::runRowInChild(environment, &output), qPrintable(output));
        return;
    }
    const QStringList shuffled{"Über", "Les", "Ça", "zoo", "Éclair", "Oslo", "eagle", "Ödipus", "Avalon"};
    QList<QVariantList> rows;
    for (const QString &title : shuffled)
        rows << QVariantList{"", title};
    SortModel direct, worker;
    worker.model.setBackgroundSortRows(0);
    direct.addRows(rows);
    worker.addRows(rows);
    direct.model.sort(4, Qt::AscendingOrder);
    QCOMPARE(shownTitles(direct.model), order);
    worker.model.sort(4, Qt::AscendingOrder);
    QVERIFY(sortEnds(worker.model));
    QCOMPARE(shownTitles(worker.model), order);
    // Neighbors must be strictly below one another, so the comparator alone gives the same order
    // and sees no two of these titles as equal.
    for (int i = 1; i < order.size(); ++i)
        QVERIFY2(compareVariants(order.at(i - 1), order.at(i)) < 0, qPrintable(order.at(i)));
    // The C locale has no language whose order could be compared; the root order has been checked
    // above.
    if (QLocale::system().collation().language() == QLocale::C)
        return;
    for (const QString &a : order) {
        // Both texts are put in lower case because compareVariants ignores case and
        // localeAwareCompare does not. Signs are compared, since the size of either result has no
        // meaning.
        for (const QString &b : order)
            QCOMPARE(sign(compareVariants(a, b)), sign(QString::localeAwareCompare(a.toLower(), b.toLower())));
    }
}

// Supplies main() with an application object, which the event loop waits above need. The class is
// declared in a .cpp file, so its moc code is included below it.
QTEST_MAIN(TestSQLModelSort)
#include "tst_sqlmodelsort.moc"
