/*
 * Builds snapshots with chosen field names and checks that DBSnapshotColumns, which turns column
 * names into positions, reads the same values as the snapshot's own search by name. Two helpers
 * fetch the values, one by name as the reference and one by position, and the tests compare their
 * results. One map object serves many snapshots in turn, so positions remembered from one field
 * layout must not be applied to another. The second test adds a list of names shared between
 * snapshots, which has to be dropped as soon as a record may no longer match it.
 */
#include "dbrecordsnapshot.h"
#include "dbsnapshotcolumns.h"

#include <QSqlField>
#include <QtTest>

namespace
{

// A snapshot whose fields have these names in this order, a repeated name kept twice; each
// value tells its field apart.
DBRecordSnapshot snapshotWith(const QStringList &names)
{
    DBRecordSnapshot snapshot("books");
    for (int i = 0; i < names.size(); ++i) {
        // The number in the value is the field's place: "title" and "TITLE" hold "title:0" and
        // "TITLE:1", so taking the second of two equal names shows up as a wrong value.
        QSqlField field(names.at(i), QVariant::String);
        field.setValue(QStringLiteral("%1:%2").arg(names.at(i)).arg(i));
        snapshot.record().append(field);
    }
    return snapshot;
}

// Where the snapshot's own search by name finds each column.
QVector<QVariant> valuesByName(const DBRecordSnapshot &snapshot, const QStringList &columns)
{
    QVector<QVariant> values;
    for (const QString &column : columns)
        values << snapshot.value(column);
    return values;
}

// A negative position marks an absent column and gives an invalid QVariant, which must equal what
// the search by name returns for it. The snapshot is const, so the read cannot go through the
// writable record(), which drops the shared names.
QVector<QVariant> valuesByPosition(const DBRecordSnapshot &snapshot, const QVector<int> &positions)
{
    QVector<QVariant> values;
    for (const int position : positions)
        values << (position >= 0 ? snapshot.record().value(position) : QVariant());
    return values;
}

} // namespace

// The positions of a table's columns in snapshots, found once per layout of their fields.
class TestDBSnapshotColumns : public QObject
{
    Q_OBJECT
private slots:
    void positionsAgreeWithTheSearchByName_data();
    void positionsAgreeWithTheSearchByName();
    void sharedNamesFollowTheRecord();
};

void TestDBSnapshotColumns::positionsAgreeWithTheSearchByName_data()
{
    QTest::addColumn<QList<QStringList>>("layouts"); // of the snapshots, in turn
    const QStringList plain{"title", "pages", "isbn"};
    QTest::newRow("one layout") << QList<QStringList>{plain, plain, plain};
    QTest::newRow("ASCII case ignored") << QList<QStringList>{
        {"TITLE", "Pages", "isbn"}, {"title", "PAGES", "ISBN"}, {"Title", "pages", "Isbn"}};
    // Full Unicode case folding turns "ſ" into "s" and "É" into "é". A map folding that way would
    // find the columns "s" and "é" in the first layout, where exact matching finds neither.
    QTest::newRow("other letters matched exactly")
        << QList<QStringList>{{"ſ", "É", "title"}, {"s", "é", "title"}, {"ſ", "é", "title"}};
    QTest::newRow("a repeated name at its first place")
        << QList<QStringList>{{"title", "TITLE", "pages"}, {"pages", "title", "title"}, {"title", "TITLE", "pages"}};
    // An empty record between filled ones must give no positions at all, not those of the layout
    // before it.
    QTest::newRow("columns absent, the record empty")
        << QList<QStringList>{{"cover"}, {}, {"title"}, {}, {"pages", "isbn", "title"}};
    // The layout {"isbn", "title"} is the beginning of {"isbn", "title", "pages"}, so comparing
    // the leading names is not enough to recognise a layout; the count matters too.
    QTest::newRow("layouts alternating") << QList<QStringList>{
        plain, {"isbn", "title"}, plain, {"isbn", "title"}, {"isbn", "title", "pages"}, plain};
    // The count and the set of names stay the same here, and the order alone tells the layouts
    // apart.
    QTest::newRow("the same names in another order")
        << QList<QStringList>{plain, {"isbn", "pages", "title"}, {"pages", "title", "isbn"}};
}

void TestDBSnapshotColumns::positionsAgreeWithTheSearchByName()
{
    QFETCH(QList<QStringList>, layouts);
    // "id" and "missing" occur in none of the layouts, and "Pages" and "ISBN" are asked for in a
    // case that differs from the plain layout.
    const QStringList columns{"id", "title", "Pages", "ISBN", "s", "é", "missing"};
    // One map is kept for all layouts and for both rounds. In the second round it meets layouts it
    // has already seen, the first of them right after the last.
    DBSnapshotColumns map(columns);
    for (int round = 0; round < 2; ++round) {
        for (const QStringList &layout : layouts) {
            const DBRecordSnapshot snapshot = snapshotWith(layout);
            QCOMPARE(valuesByPosition(snapshot, map.positionsIn(snapshot)), valuesByName(snapshot, columns));
        }
    }
}

// Names shared by the records inserted together are used in place of the record's own, and
// dropped by whatever may change the record: a stale layout would read the wrong columns.
void TestDBSnapshotColumns::sharedNamesFollowTheRecord()
{
    const QStringList columns{"title", "pages", "isbn"};
    // The list must hold the names of both records in the same order, since positions found
    // through it are applied to the records themselves.
    const auto shared = std::make_shared<const QStringList>(QStringList{"title", "pages"});
    DBRecordSnapshot first = snapshotWith({"title", "pages"});
    DBRecordSnapshot second = snapshotWith({"title", "pages"});
    first.setSharedFieldNames(shared);
    second.setSharedFieldNames(shared);
    DBSnapshotColumns map(columns);
    QCOMPARE(valuesByPosition(first, map.positionsIn(first)), valuesByName(first, columns));
    QCOMPARE(valuesByPosition(second, map.positionsIn(second)), valuesByName(second, columns));

    // The record had no "isbn" until now, so the shared list of two names no longer describes it.
    second.setValue("isbn", QString("x"));
    QVERIFY(!second.sharedFieldNames());
    QCOMPARE(valuesByPosition(second, map.positionsIn(second)), valuesByName(second, columns));

    DBRecordSnapshot third = first;
    // A copy keeps the very same list, as its record is still the same.
    QCOMPARE(third.sharedFieldNames(), shared);
    // Once "title" is gone, "pages" moves from position 1 to 0; the shared list would still say 1.
    QCOMPARE(third.removeColumns({"title"}), 1);
    QVERIFY(!third.sharedFieldNames());
    QCOMPARE(valuesByPosition(third, map.positionsIn(third)), valuesByName(third, columns));

    DBRecordSnapshot fourth = first;
    // The insertion goes through the record handed out for writing and shifts "title" from 0 to 1
    // and "pages" from 1 to 2. Asking for that record is therefore enough to lose the shared
    // names.
    fourth.record().insert(0, QSqlField("isbn", QVariant::String));
    QVERIFY(!fourth.sharedFieldNames());
    QCOMPARE(valuesByPosition(fourth, map.positionsIn(fourth)), valuesByName(fourth, columns));
    // Changing the copies has left the first snapshot and its positions as they were.
    QCOMPARE(valuesByPosition(first, map.positionsIn(first)), valuesByName(first, columns));
}

QTEST_GUILESS_MAIN(TestDBSnapshotColumns)
#include "tst_dbsnapshotcolumns.moc"
