/*
 * Feeds edited snapshots to buildRecordModifications() and compares the entries it appends to a
 * list. build() runs the same three snapshots through each data row, comparing entries as text
 * made by describe() and checking the snapshot pointers they carry. appendsToTheOutput() calls the
 * builder twice on one list, and shapes() tests the two shape predicates on entries filled by
 * hand, without the builder.
 */
#include "dbrecordmodification.h"
#include "dbrecordsnapshot.h"

#include <QtTest>

namespace
{

DBRecordSnapshot snapshot(const QString &table, qint64 id, const QString &title, int year)
{
    DBRecordSnapshot record(table, id);
    record.setValue(QStringLiteral("title"), title);
    record.setValue(QStringLiteral("year"), year);
    return record;
}

// "books 2 [Dune,1965]" per entry: table, ids, rows.
QStringList describe(const QList<DBRecordModification> &modifications)
{
    QStringList result;
    for (const DBRecordModification &modification : modifications) {
        QStringList ids;
        for (qint64 id : modification.ids)
            ids.append(QString::number(id));
        QStringList rows;
        for (const QList<QVariant> &row : modification.rows) {
            QStringList values;
            for (const QVariant &value : row)
                values.append(value.toString());
            rows.append(QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']'));
        }
        // The column names close the string, so a full entry reads books 2 [Dune,1965] title,year.
        // Rows follow one another without a separator, since the brackets already part them.
        result.append(modification.table + QLatin1Char(' ') + ids.join(QLatin1Char(',')) + QLatin1Char(' ') +
                      rows.join(QString()) + QLatin1Char(' ') + modification.columns.join(QLatin1Char(',')));
    }
    return result;
}

} // namespace

// QTest keeps column values in QVariants, so the enum must be a known metatype; the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(RecordModificationMode)

// Change entries built from edited snapshots, one per table, in either shape.
class TestDBRecordModification : public QObject
{
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void appendsToTheOutput();
    void shapes_data();
    void shapes();
};

void TestDBRecordModification::build_data()
{
    QTest::addColumn<RecordModificationMode>("mode");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("sharedSnapshots");

    const QStringList columns{"title", "year"};
    // The input order is films 4, books 2, films 9, yet books comes first in the result, while the
    // ids within films keep their order. The shared row is taken from the first film, so Brazil's
    // values do not appear.
    QTest::newRow("shared row") << RecordModificationMode::SharedRow << columns
                                << QStringList{"books 2 [Neuromancer,1984] title,year",
                                               "films 4,9 [Alien,1979] title,year"}
                                << 3;
    // Rows line up with ids: 4 goes with Alien, 9 with Brazil. No entry carries snapshot pointers
    // in this mode.
    QTest::newRow("row per record") << RecordModificationMode::RowPerRecord << columns
                                    << QStringList{"books 2 [Neuromancer,1984] title,year",
                                                   "films 4,9 [Alien,1979][Brazil,1985] title,year"}
                                    << 0;
    // The loan column is listed at both ends, so each occurrence has to go, and the rows must hold
    // no value for it.
    QTest::newRow("loan state dropped") << RecordModificationMode::SharedRow
                                        << QStringList{"reserved_loan_enabled", "title", "reserved_loan_enabled"}
                                        << QStringList{"books 2 [Neuromancer] title", "films 4,9 [Alien] title"} << 3;
    // A value outside the two modes still returns true but yields no entries.
    QTest::newRow("unknown mode") << static_cast<RecordModificationMode>(2) << columns << QStringList() << 0;
}

void TestDBRecordModification::build()
{
    QFETCH(RecordModificationMode, mode);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, entries);
    QFETCH(int, sharedSnapshots);
    QVector<DBRecordSnapshot> snapshots{snapshot("films", 4, "Alien", 1979), snapshot("books", 2, "Neuromancer", 1984),
                                        snapshot("films", 9, "Brazil", 1985)};
    QList<DBRecordModification> modifications;
    QVERIFY(buildRecordModifications(modifications, mode, snapshots, columns));
    QCOMPARE(describe(modifications), entries);
    int pointers = 0;
    for (const DBRecordModification &modification : qAsConst(modifications)) {
        for (DBRecordSnapshot *pointer : modification.snapshots) {
            // The pointers lead into the caller's vector rather than to copies, so that vector
            // must not be resized or detached while the entries are in use.
            QVERIFY(pointer >= snapshots.data() && pointer < snapshots.data() + snapshots.size());
            QCOMPARE(pointer->tableName(), modification.table);
            ++pointers;
        }
    }
    QCOMPARE(pointers, sharedSnapshots);

    QVector<DBRecordSnapshot> none;
    QList<DBRecordModification> empty;
    QVERIFY(buildRecordModifications(empty, mode, none, columns));
    QVERIFY(empty.isEmpty());
}

void TestDBRecordModification::appendsToTheOutput()
{
    QVector<DBRecordSnapshot> snapshots{snapshot("films", 4, "Alien", 1979)};
    QList<DBRecordModification> modifications;
    QVERIFY(buildRecordModifications(modifications, RecordModificationMode::RowPerRecord, snapshots, {"title"}));
    // The second call adds its own entry instead of merging with the one for the same record.
    QVERIFY(buildRecordModifications(modifications, RecordModificationMode::SharedRow, snapshots, {"title"}));
    QCOMPARE(modifications.size(), 2);
    // One edited record gives the same entry in both modes, of the shared shape.
    QCOMPARE(describe({modifications.at(0)}), describe({modifications.at(1)}));
    QVERIFY(modifications.at(0).hasSharedRow());
}

void TestDBRecordModification::shapes_data()
{
    QTest::addColumn<int>("ids");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<bool>("perRecord");
    // One id with one row satisfies both predicates, so they do not exclude each other and code
    // that branches on them must choose which to ask first.
    QTest::newRow("one id, one row") << 1 << 1 << true << true;
    QTest::newRow("three ids, one row") << 3 << 1 << true << false;
    QTest::newRow("three ids, three rows") << 3 << 3 << false << true;
    QTest::newRow("three ids, two rows") << 3 << 2 << false << false;
    QTest::newRow("no id") << 0 << 1 << false << false;
}

void TestDBRecordModification::shapes()
{
    QFETCH(int, ids);
    QFETCH(int, rows);
    DBRecordModification modification;
    for (int i = 0; i < ids; ++i)
        modification.ids.append(i + 1);
    for (int i = 0; i < rows; ++i)
        modification.rows.append(QList<QVariant>{i});
    QTEST(modification.hasSharedRow(), "shared");
    QTEST(modification.hasRowPerRecord(), "perRecord");
}

QTEST_MAIN(TestDBRecordModification)
#include "tst_dbrecordmodification.moc"
