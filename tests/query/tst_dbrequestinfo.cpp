#include "dbrequestinfo.h"
#include "dbrequesttableinfo.h"
#include "masklayoutfieldcheckdata.h"
#include "testrequestinfo.h"

#include <QtTest>

namespace
{

DBTableFieldData field(const QString &name, int type = DBTableFieldData::Text, const QString &label = QString())
{
    DBTableFieldData f(name, type);
    f.setLabel(label);
    return f;
}

// books: title, pages, author; films: title, length; the columns after the image.
void fillBooksAndFilms(DBRequestInfo &info)
{
    fillRequestInfo(info, {{"books", requestColumns({field("title", 2, "Title"), field("pages", 0, "Pages"),
                                                     field("author", 2, "Author")})},
                           {"films", requestColumns({field("title", 2, "Title"), field("length", 0, "Length")})}});
}

} // namespace

// The description of a view request's columns, as the model and its sort read it.
class TestDBRequestInfo : public QObject
{
    Q_OBJECT
private slots:
    void tableEntries();
    void mapsByIndexAndName();
    void columnIndexOfKeys_data();
    void columnIndexOfKeys();
    void fieldsAtColumn();
    void headerLabels_data();
    void headerLabels();
    void fieldDataByRole_data();
    void fieldDataByRole();
    void cellsFormatByTheirOwnTable();
    void clearEmptiesEverything();
};

void TestDBRequestInfo::tableEntries()
{
    DBRequestInfo info;
    QVERIFY(!info.tableEntry("books", false));
    DBRequestTableInfo *books = info.tableEntry("books", true);
    QVERIFY(books);
    QCOMPARE(books->owner(), &info);
    QCOMPARE(books->tableName(), QString("books"));
    QCOMPARE(info.tableEntry("books", true), books);
    QVERIFY(!info.tableEntry("Books", false)); // names compare exactly
    info.clearTables();
    QVERIFY(!info.tableEntry("books", false));
}

void TestDBRequestInfo::mapsByIndexAndName()
{
    DBRequestInfo info;
    DBRequestTableInfo *entry = info.tableEntry("books", true);
    entry->setColumns({"id", "reserved_table_name", "", "title", "", "title"});
    entry->setFieldData("title", field("title", 2, "Title"));
    entry->rebuildMaps();
    QCOMPARE(entry->columnCount(), 6);
    QCOMPARE(entry->columnName(3), QString("title"));
    QCOMPARE(entry->columnName(6), QString());
    QCOMPARE(entry->columnName(-1), QString());
    // A repeated name answers its last index; empty names their last position.
    QCOMPARE(entry->columnIndex("title"), 5);
    QCOMPARE(entry->columnIndex(""), 4);
    QCOMPARE(entry->columnIndex("author"), -1);
    QCOMPARE(entry->fieldAt(3)->label(), QString("Title"));
    QCOMPARE(entry->fieldAt(2)->name(), QString()); // a default descriptor, not null
    QVERIFY(!entry->fieldAt(6));
    QVERIFY(!entry->fieldAt(-1));
    QCOMPARE(entry->fieldData("nothing"), DBTableFieldData());
}

void TestDBRequestInfo::columnIndexOfKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("index");
    QTest::newRow("table and column") << "films/length" << 4;
    QTest::newRow("only in that table") << "films/author" << -1;
    QTest::newRow("bare name, first table that has it") << "length" << 4;
    QTest::newRow("bare name in the first table") << "title" << 3;
    QTest::newRow("unknown table") << "comics/title" << -1;
    QTest::newRow("three parts is a bare name") << "books/title/x" << -1;
    QTest::newRow("unknown name") << "isbn" << -1;
}

void TestDBRequestInfo::columnIndexOfKeys()
{
    QFETCH(QString, key);
    DBRequestInfo info;
    fillBooksAndFilms(info);
    QTEST(info.columnIndex(key), "index");
}

void TestDBRequestInfo::fieldsAtColumn()
{
    DBRequestInfo info;
    fillBooksAndFilms(info);
    QCOMPARE(info.columnCount(), 6);
    QCOMPARE(info.fieldsAtColumn(3), QList<DBTableFieldData>{field("title")}); // one per distinct field
    QCOMPARE(info.fieldsAtColumn(4), (QList<DBTableFieldData>{field("pages", 0), field("length", 0)}));
    // films has no column 5: a default descriptor stands for it.
    QCOMPARE(info.fieldsAtColumn(5), (QList<DBTableFieldData>{field("author"), DBTableFieldData()}));
    QCOMPARE(info.firstTableFieldAt(4)->name(), QString("pages"));
    QCOMPARE(info.columnNameOf("films", 4), QString("length"));
    QCOMPARE(info.columnNameOf("comics", 4), QString());
    QCOMPARE(info.columnIndexOf("comics", "title"), -1);
}

void TestDBRequestInfo::headerLabels_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("null");
    QTest::newRow("shared field") << 3 << "Title" << false;
    QTest::newRow("two fields") << 4 << "Pages / Length" << false;
    QTest::newRow("one table only") << 5 << "Author" << false;
    QTest::newRow("reserved column by its name") << 1 << "reserved_table_name" << false;
    QTest::newRow("beyond the columns") << 9 << QString() << true;
}

void TestDBRequestInfo::headerLabels()
{
    QFETCH(int, column);
    QFETCH(bool, null);
    DBRequestInfo info;
    fillBooksAndFilms(info);
    QTEST(info.columnLabels(column), "label");
    const QVariant header = info.headerData(column, Qt::DisplayRole);
    QCOMPARE(header.isNull(), null);
    QTEST(header.toString(), "label");
    QVERIFY(!info.headerData(column, Qt::DecorationRole).isValid());
}

void TestDBRequestInfo::fieldDataByRole_data()
{
    QTest::addColumn<bool>("descriptor");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    const QVariant value("12");
    QTest::newRow("no descriptor, type role") << false << int(DBRequestInfo::FieldTypeRole) << value;
    QTest::newRow("no descriptor, alignment") << false << int(Qt::TextAlignmentRole) << value;
    QTest::newRow("no descriptor, display") << false << int(Qt::DisplayRole) << value;
    QTest::newRow("type code") << true << int(DBRequestInfo::FieldTypeRole) << QVariant(0);
    QTest::newRow("alignment") << true << int(Qt::TextAlignmentRole)
                               << QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    QTest::newRow("display") << true << int(Qt::DisplayRole) << value;
    QTest::newRow("key") << true << int(DBRequestInfo::KeyRole) << value;
    QTest::newRow("size hint") << true << int(Qt::SizeHintRole) << QVariant();
    QTest::newRow("no descriptor, size hint") << false << int(Qt::SizeHintRole) << value;
}

void TestDBRequestInfo::fieldDataByRole()
{
    QFETCH(bool, descriptor);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    const DBTableFieldData pages("pages", DBTableFieldData::Integer);
    QCOMPARE(DBRequestInfo::fieldData(descriptor ? &pages : nullptr, QVariant("12"), role), expected);
}

void TestDBRequestInfo::cellsFormatByTheirOwnTable()
{
    DBRequestInfo info;
    MaskLayoutFieldCheckData check;
    DBTableFieldData read("read", DBTableFieldData::Integer);
    read.setMaskItem(&check);
    fillRequestInfo(info, {{"books", requestColumns({read})}, {"films", requestColumns({field("length", 0)})}});
    const SQLEngineRecord book{1, "books", QVariant(), 1};
    const SQLEngineRecord film{2, "films", QVariant(), 95};
    const SQLEngineRecord shortFilm{3, "films"};
    // The same column is centred for a check box and right-aligned for a number.
    QCOMPARE(info.data(&book, 3, Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    QCOMPARE(info.data(&film, 3, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    const QVariant descriptor = info.data(&book, 3, DBRequestInfo::FieldDataRole);
    QCOMPARE(QMetaType::typeName(descriptor.userType()), "const DBTableFieldData*");
    QCOMPARE(descriptor.value<const DBTableFieldData *>()->name(), QString("read"));
    QCOMPARE(info.data(&film, 3, Qt::DisplayRole), QVariant(95));
    QVERIFY(!info.data(&shortFilm, 3, Qt::DisplayRole).isValid());
    QVERIFY(!info.data(nullptr, 3, Qt::DisplayRole).isValid());
    const SQLEngineRecord unknown{4, "comics", QVariant(), 7};
    QCOMPARE(info.data(&unknown, 3, DBRequestInfo::FieldTypeRole), QVariant(7)); // no descriptor
}

void TestDBRequestInfo::clearEmptiesEverything()
{
    DBRequestInfo info;
    fillBooksAndFilms(info);
    info.setReservedColumnIndexes({0, 1, 2});
    info.setCategoryColumnIndexes({3});
    info.clear();
    QCOMPARE(info.columnCount(), 0);
    QCOMPARE(info.imageColumn(), -1);
    QVERIFY(info.tables().isEmpty());
    QVERIFY(info.reservedColumnIndexes().isEmpty());
    QVERIFY(info.categoryColumnIndexes().isEmpty());
    QVERIFY(!info.tableEntry("books", false));
}

QTEST_GUILESS_MAIN(TestDBRequestInfo)
#include "tst_dbrequestinfo.moc"
