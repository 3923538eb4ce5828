/*
 * Checks the plain values that carry connection parameters, rows and task state, with no database
 * and no event loop. Hand-made SQL records are appended to row containers, which file a column
 * list under a table key and hold the rows as pointers. Copies of a container share those
 * pointers, so a test that adds rows has one holder free them at its end. Tasks put a claim on top
 * of this: once rows are marked delivered, the first copy to claim them becomes the one that must
 * free them.
 */
#include "sqlengineinformations.h"
#include "sqlenginerecords.h"
#include "sqlenginetask.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

namespace
{

// Pairs names and values by position. A value list shorter than the names leaves invalid variants,
// since value(i) accepts an index past the end.
QSqlRecord record(const QStringList &names, const QVariantList &values)
{
    QSqlRecord r;
    for (int i = 0; i < names.size(); ++i) {
        QSqlField field(names.at(i), QVariant::String);
        field.setValue(values.value(i));
        r.append(field);
    }
    return r;
}

} // namespace

// The values that travel between the query thread and the views.
class TestSQLEngineTypes : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls the slot with the _data suffix first, then runs the slot of the same name once
    // for each row it added.
    void informationsDifferInAnyField_data();
    void informationsDifferInAnyField();
    void rowsAreKeyedByTheirTable();
    void firstColumnListOfAKeyStays();
    void emptyRecordAddsNothing();
    void clearDeletesRowsOnlyWhenAsked();
    void plusReplacesTheMap();
    void freshTask();
    void deliveredRowsAreClaimedOnce();
};

void TestSQLEngineTypes::informationsDifferInAnyField_data()
{
    QTest::addColumn<int>("field");
    // One row per case of the switch in the test; a field added to the comparison needs a new case
    // and a higher bound here.
    for (int i = 0; i < 8; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i;
}

void TestSQLEngineTypes::informationsDifferInAnyField()
{
    QFETCH(int, field);
    SQLEngineInformations a;
    a.connectionName = "c";
    a.databaseName = "/x/db.sqlite3";
    SQLEngineInformations b = a;
    QVERIFY(a == b);
    // A number with no case would leave b equal to a, and the check after the switch would fail.
    switch (field) {
    case 0:
        b.connectionName = "C";
        break;
    case 1:
        b.connectOptions = "QSQLITE_OPEN_READONLY";
        break;
    case 2:
        b.hostName = "h";
        break;
    case 3:
        b.port = 1;
        break;
    case 4:
        b.databaseName = "/x/other.sqlite3";
        break;
    case 5:
        b.userName = "u";
        break;
    case 6:
        b.password = "p";
        break;
    case 7:
        // Works only while a fresh value has a revision other than 0, just as case 3 needs a
        // default port other than 1.
        b.revision = 0;
        break; // a new hand-over of the same parameters
    }
    QVERIFY(a != b);
    QVERIFY(!(a == b));
}

void TestSQLEngineTypes::rowsAreKeyedByTheirTable()
{
    SQLEngineRecords plain;
    plain.appendRecord(record({"id", "title"}, {1, "a"}));
    // Without a reserved_table_name column the record goes under the key "default".
    QCOMPARE(plain.fieldNames.keys(), QStringList{"default"});
    QCOMPARE(plain.rows.size(), 1);
    QCOMPARE(*plain.rows.first(), (SQLEngineRecord{1, "a"}));

    SQLEngineRecords view;
    view.appendRecord(record({"id", "reserved_table_name", "title"}, {1, "books", "a"}));
    view.appendRecord(record({"id", "reserved_table_name", "title"}, {2, "films", "b"}));
    view.appendRecord(record({"id", "reserved_table_name", "title"}, {3, "books", "c"}));
    // The column name is matched exactly.
    view.appendRecord(record({"id", "Reserved_Table_Name"}, {4, "comics"}));
    // The keys come sorted, not in order of arrival: "default", added last by the comics record,
    // stands between the other two.
    QCOMPARE(view.fieldNames.keys(), (QStringList{"books", "default", "films"}));
    QVERIFY(view.hasTable("books"));
    QVERIFY(!view.hasTable("comics"));
    // Rows are counted apart from keys: four records arrived under three keys, as two of them
    // share "books".
    QCOMPARE(view.rows.size(), 4);
    plain.clear(true);
    view.clear(true);
}

void TestSQLEngineTypes::firstColumnListOfAKeyStays()
{
    SQLEngineRecords records;
    records.appendRecord(record({"id", "reserved_table_name", "title"}, {1, "books", "a"}));
    // Same table but another last column: the row is added, while the list stored with the first
    // record, ending in title, stays.
    records.appendRecord(record({"id", "reserved_table_name", "author"}, {2, "books", "b"}));
    QCOMPARE(records.fieldNames.value("books"), (QStringList{"id", "reserved_table_name", "title"}));
    records.clear(true);
}

void TestSQLEngineTypes::emptyRecordAddsNothing()
{
    SQLEngineRecords records;
    records.appendRecord(QSqlRecord());
    QVERIFY(records.rows.isEmpty());
    QVERIFY(records.fieldNames.isEmpty());
}

void TestSQLEngineTypes::clearDeletesRowsOnlyWhenAsked()
{
    SQLEngineRecords records;
    records.appendRecord(record({"id"}, {7}));
    SQLEngineRecords copy = records; // shares the row
    // Forgets the pointers without deleting the rows, which leaves the copy as their only holder
    // and the one to free them.
    records.clear(false);
    QVERIFY(records.rows.isEmpty());
    QCOMPARE(copy.rows.size(), 1);
    QCOMPARE(copy.rows.first()->value(0).toInt(), 7); // still alive (ASan would say otherwise)
    copy.clear(true);
    QVERIFY(copy.rows.isEmpty());
}

void TestSQLEngineTypes::plusReplacesTheMap()
{
    SQLEngineRecords a;
    a.appendRecord(record({"id", "reserved_table_name"}, {1, "books"}));
    SQLEngineRecords b;
    b.appendRecord(record({"id", "reserved_table_name"}, {2, "films"}));
    // The column map is taken from the right side, so "books" is lost, while the rows are
    // appended: 1 + 1 = 2.
    a += b;
    QCOMPARE(a.fieldNames.keys(), QStringList{"films"});
    QCOMPARE(a.rows.size(), 2);
    // Compares pointers: both containers now hold the same row, so only one of them may delete it.
    QCOMPARE(a.rows.at(1), b.rows.at(0));
    a.clear(true);
}

void TestSQLEngineTypes::freshTask()
{
    const SQLEngineTask task(SQLEngineTask::Progressive | SQLEngineTask::FetchRecords, "SELECT 1");
    QCOMPARE(task.id, -1);
    // Progressive and FetchRecords together make 3, so each takes one of the two lowest bits.
    QCOMPARE(int(task.flags), 3);
    QVERIFY(task.result.records.rows.isEmpty());
    QCOMPARE(task.result.numRowsAffected, -1);
    QCOMPARE(task.result.size, -1);
    QVERIFY(!task.result.error.isValid());
    QVERIFY(!task.result.lastInsertId.isValid());
}

void TestSQLEngineTypes::deliveredRowsAreClaimedOnce()
{
    SQLEngineTask task;
    QVERIFY(task.claimRows()); // never delivered: the holder's
    SQLEngineRecords kept;
    {
        task.result.records.appendRecord(record({"id"}, {1}));
        task.markRowsDelivered();
        const SQLEngineTask first = task;
        const SQLEngineTask second = task;
        // Drops the task's own hold on the rows, so that the two copies are all that is left.
        task = SQLEngineTask();
        QVERIFY(first.claimRows());
        // The claim is shared between copies, so the one made through first also settles it for
        // second.
        QVERIFY(!second.claimRows());
        // Copies the row pointers, not the rows; having claimed them, this container must delete
        // them itself.
        kept = first.result.records;
    }
    QCOMPARE(kept.rows.first()->value(0).toInt(), 1); // claimed rows outlive the copies
    kept.clear(true);
    {
        // Unclaimed, they go with the last copy (LeakSanitizer checks it).
        SQLEngineTask unclaimed;
        unclaimed.result.records.appendRecord(record({"id"}, {2}));
        unclaimed.markRowsDelivered();
    }
}

QTEST_GUILESS_MAIN(TestSQLEngineTypes)
#include "tst_sqlenginetypes.moc"
