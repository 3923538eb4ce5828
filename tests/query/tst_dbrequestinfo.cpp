/*
 * Checks how DBRequestInfo describes the columns of a view request and turns stored values into
 * shown text, pictures and sort keys. Requests are filled in memory with one or two tables, and
 * lookups by index, name or table are compared with fixed answers; the formatting tests run one
 * descriptor, value and role per row. The mask items are members of the test object, and the rows
 * pick them by kind. The program date format and QPixmapCache are shared by the whole process, so
 * the tests that depend on them set or clear them first.
 */
#include "categorysortingdata.h"
#include "dateformatutil.h"
#include "dbrecordsnapshot.h"
#include "dbrequestinfo.h"
#include "dbrequesttableinfo.h"
#include "fakeactionfilter.h"
#include "filesystemutil.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutloanitemdata.h"
#include "testrequestinfo.h"

#include <QPixmapCache>
#include <QtTest>

#include <memory>

namespace
{

// The label is optional because descriptors compare equal without it: fieldsAtColumn expects
// field("title") to match the filled one labelled "Title".
DBTableFieldData field(const QString &name, int type = DBTableFieldData::Text, const QString &label = QString())
{
    DBTableFieldData f(name, type);
    f.setLabel(label);
    return f;
}

// books: title, pages, author; films: title, length; the columns after the image.
void fillBooksAndFilms(DBRequestInfo &info)
{
    // The listed fields start at index 3: title is 3 in both tables, 4 is pages in books and
    // length in films, and 5 exists in books alone. The indexes expected by the tests below rest
    // on this order, so a field inserted here shifts them.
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
    // QtTest runs the private slots in the order they are declared, and calls a slot once per row
    // when a slot of the same name with _data exists.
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
    void fieldDataByItemAndRole_data();
    void fieldDataByItemAndRole();
    void displayText_data();
    void displayText();
    void cachedPixmaps();
    void rankPixmap_data();
    void rankPixmap();
    void listPixmap();

private:
    // One item of each kind the formatting tells apart, alive for the whole test.
    MaskLayoutFieldStringData m_string;
    MaskLayoutFieldCheckData m_check;
    MaskLayoutFieldRankData m_rank;
    MaskLayoutFieldNumberData m_number;
    MaskLayoutFieldCotationData m_price;
    MaskLayoutLoanItemData m_loan;
    // fieldDataByItemAndRole changes the date format of this item, so a later test that uses it
    // sees the changed format.
    MaskLayoutFieldDateData m_date;
};

// The second argument of tableEntry decides what a missing name does: false only looks it up and
// answers null, true creates the entry.
void TestDBRequestInfo::tableEntries()
{
    DBRequestInfo info;
    QVERIFY(!info.tableEntry("books", false));
    DBRequestTableInfo *books = info.tableEntry("books", true);
    QVERIFY(books);
    QCOMPARE(books->owner(), &info);
    QCOMPARE(books->tableName(), QString("books"));
    // Asking again with true must hand back the same object; a fresh entry would lose the columns
    // and fields already set on the first.
    QCOMPARE(info.tableEntry("books", true), books);
    QVERIFY(!info.tableEntry("Books", false)); // names compare exactly
    // The pointer in books is not used after this call; the check below asks by name again.
    info.clearTables();
    QVERIFY(!info.tableEntry("books", false));
}

// Sets up one table by hand, without fillRequestInfo, to reach the odd cases: a repeated name at 3
// and 5, and empty names at 2 and 4.
void TestDBRequestInfo::mapsByIndexAndName()
{
    DBRequestInfo info;
    DBRequestTableInfo *entry = info.tableEntry("books", true);
    entry->setColumns({"id", "reserved_table_name", "", "title", "", "title"});
    entry->setFieldData("title", field("title", 2, "Title"));
    // The maps are rebuilt after both the names and the field data are set, so that the lookups
    // below see the two together.
    entry->rebuildMaps();
    QCOMPARE(entry->columnCount(), 6);
    QCOMPARE(entry->columnName(3), QString("title"));
    // 6 is one past the last of the six columns. This and -1 give an empty name instead of reading
    // outside the list.
    QCOMPARE(entry->columnName(6), QString());
    QCOMPARE(entry->columnName(-1), QString());
    // A repeated name answers its last index; empty names their last position.
    QCOMPARE(entry->columnIndex("title"), 5);
    QCOMPARE(entry->columnIndex(""), 4);
    QCOMPARE(entry->columnIndex("author"), -1);
    QCOMPARE(entry->fieldAt(3)->label(), QString("Title"));
    QCOMPARE(entry->fieldAt(2)->name(), QString()); // a default descriptor, not null
    // Outside the columns the answer is a null pointer, while an existing column without field
    // data, such as 2 above, gives a descriptor. Callers have to tell the two apart.
    QVERIFY(!entry->fieldAt(6));
    QVERIFY(!entry->fieldAt(-1));
    // By name there is no null case: an unknown name gives a default descriptor.
    QCOMPARE(entry->fieldData("nothing"), DBTableFieldData());
}

// A key is either "table/column", looked up in that table alone, or a bare column name, looked for
// in the tables in turn.
void TestDBRequestInfo::columnIndexOfKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("index");
    QTest::newRow("table and column") << "films/length" << 4;
    // books does have an author column, but a key that names its table must not fall back to
    // another one.
    QTest::newRow("only in that table") << "films/author" << -1;
    // books has no length, so the search goes on to films and finds it at 4.
    QTest::newRow("bare name, first table that has it") << "length" << 4;
    QTest::newRow("bare name in the first table") << "title" << 3;
    QTest::newRow("unknown table") << "comics/title" << -1;
    // The key does not split into exactly two parts, so the whole text is taken as a column name,
    // which neither table has.
    QTest::newRow("three parts is a bare name") << "books/title/x" << -1;
    QTest::newRow("unknown name") << "isbn" << -1;
}

void TestDBRequestInfo::columnIndexOfKeys()
{
    QFETCH(QString, key);
    DBRequestInfo info;
    fillBooksAndFilms(info);
    // QTEST compares with the value of the named data column in the current row, which is why
    // index is not fetched above.
    QTEST(info.columnIndex(key), "index");
}

// A column index means a different field in each table, so these lookups answer either with a list
// over the tables or for one table.
void TestDBRequestInfo::fieldsAtColumn()
{
    DBRequestInfo info;
    fillBooksAndFilms(info);
    // The count follows the widest table: three leading columns plus the three fields of books
    // make 6, though films ends at 5.
    QCOMPARE(info.columnCount(), 6);
    QCOMPARE(info.fieldsAtColumn(3), QList<DBTableFieldData>{field("title")}); // one per distinct field
    // The two fields differ, so both are listed, in the order the tables were filled.
    QCOMPARE(info.fieldsAtColumn(4), (QList<DBTableFieldData>{field("pages", 0), field("length", 0)}));
    // films has no column 5: a default descriptor stands for it.
    QCOMPARE(info.fieldsAtColumn(5), (QList<DBTableFieldData>{field("author"), DBTableFieldData()}));
    // Column 4 is length in films, so this shows that the first table answers.
    QCOMPARE(info.firstTableFieldAt(4)->name(), QString("pages"));
    QCOMPARE(info.columnNameOf("films", 4), QString("length"));
    // An unknown table gives an empty name, and -1 for an index, rather than creating an entry.
    QCOMPARE(info.columnNameOf("comics", 4), QString());
    QCOMPARE(info.columnIndexOf("comics", "title"), -1);
}

void TestDBRequestInfo::headerLabels_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("null");
    // Both tables label column 3 "Title", and the shared field is named once, not as "Title /
    // Title".
    QTest::newRow("shared field") << 3 << "Title" << false;
    QTest::newRow("two fields") << 4 << "Pages / Length" << false;
    // films has no column 5, and its default descriptor must not leave an empty part or a
    // separator behind "Author".
    QTest::newRow("one table only") << 5 << "Author" << false;
    // The leading columns have no label of their own, so the header falls back to the column name.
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
    // A view can tell a missing header from an empty one only by the null variant, so it is
    // checked apart from the text.
    QCOMPARE(header.isNull(), null);
    QTEST(header.toString(), "label");
    // The header answers the display role with text; for the decoration role it must stay invalid,
    // or a view would try to draw it.
    QVERIFY(!info.headerData(column, Qt::DecorationRole).isValid());
}

// Runs the static formatter with and without a descriptor, to separate the value passed through
// untouched from the value formatted by its type.
void TestDBRequestInfo::fieldDataByRole_data()
{
    QTest::addColumn<bool>("descriptor");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    // The value is text although the field is an integer, so a row that expects it back also shows
    // that no conversion took place.
    const QVariant value("12");
    QTest::newRow("no descriptor, type role") << false << int(DBRequestInfo::FieldTypeRole) << value;
    // Without a descriptor even the alignment role returns the raw value, so a caller that needs a
    // real alignment has to supply a descriptor.
    QTest::newRow("no descriptor, alignment") << false << int(Qt::TextAlignmentRole) << value;
    QTest::newRow("no descriptor, display") << false << int(Qt::DisplayRole) << value;
    QTest::newRow("type code") << true << int(DBRequestInfo::FieldTypeRole) << QVariant(0);
    QTest::newRow("alignment") << true << int(Qt::TextAlignmentRole)
                               << QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    // A plain integer column shows nothing of its own.
    QTest::newRow("display") << true << int(Qt::DisplayRole) << QVariant(QString());
    QTest::newRow("key") << true << int(DBRequestInfo::KeyRole) << value;
    // With a descriptor a role the formatter does not handle gives an invalid variant; without
    // one, as in the next row, the value still comes back.
    QTest::newRow("size hint") << true << int(Qt::SizeHintRole) << QVariant();
    QTest::newRow("no descriptor, size hint") << false << int(Qt::SizeHintRole) << value;
}

void TestDBRequestInfo::fieldDataByRole()
{
    QFETCH(bool, descriptor);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    const DBTableFieldData pages("pages", DBTableFieldData::Integer);
    // The null pointer is the "no descriptor" case; the call is static and needs no filled
    // request.
    QCOMPARE(DBRequestInfo::fieldData(descriptor ? &pages : nullptr, QVariant("12"), role), expected);
}

// One column can hold fields of different kinds, so the table of the record, not the first table,
// has to choose the format of a cell.
void TestDBRequestInfo::cellsFormatByTheirOwnTable()
{
    DBRequestInfo info;
    MaskLayoutFieldCheckData check;
    DBTableFieldData read("read", DBTableFieldData::Integer);
    read.setMaskItem(&check);
    fillRequestInfo(info, {{"books", requestColumns({read})}, {"films", requestColumns({field("length", 1)})}});
    // The values line up with the columns: the table name at 1 selects the descriptors, and the
    // value at 3 belongs to the first field of that table.
    const SQLEngineRecord book{1, "books", QVariant(), 1};
    const SQLEngineRecord film{2, "films", QVariant(), 95};
    // This record stops after the table name, so column 3 has no value and must give an invalid
    // variant instead of a read past the end.
    const SQLEngineRecord shortFilm{3, "films"};
    // The same column is centred for a check box and right-aligned for a number.
    QCOMPARE(info.data(&book, 3, Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    QCOMPARE(info.data(&film, 3, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    const QVariant descriptor = info.data(&book, 3, DBRequestInfo::FieldDataRole);
    // The exact type matters: value() with another pointer type would give null, so the const
    // pointer type is part of what readers of this role rely on.
    QCOMPARE(QMetaType::typeName(descriptor.userType()), "const DBTableFieldData*");
    QCOMPARE(descriptor.value<const DBTableFieldData *>()->name(), QString("read"));
    QCOMPARE(info.data(&film, 3, Qt::DisplayRole), QVariant(95));
    QVERIFY(!info.data(&shortFilm, 3, Qt::DisplayRole).isValid());
    QVERIFY(!info.data(nullptr, 3, Qt::DisplayRole).isValid());
    // comics is not in the request, so no descriptor is found and the type role returns the stored
    // 7, as fieldData does for a null descriptor.
    const SQLEngineRecord unknown{4, "comics", QVariant(), 7};
    QCOMPARE(info.data(&unknown, 3, DBRequestInfo::FieldTypeRole), QVariant(7)); // no descriptor
}

// Filling leaves several separate stores behind, and each is checked, since a leftover index would
// point into columns that are gone.
void TestDBRequestInfo::clearEmptiesEverything()
{
    DBRequestInfo info;
    fillBooksAndFilms(info);
    // The two index lists are given contents here so that finding them empty after clear() proves
    // something.
    info.setReservedColumnIndexes({0, 1, 2});
    info.setCategoryColumnIndexes({3});
    info.clear();
    QCOMPARE(info.columnCount(), 0);
    // -1 stands for no image column; 0 would be a valid index.
    QCOMPARE(info.imageColumn(), -1);
    QVERIFY(info.tables().isEmpty());
    QVERIFY(info.reservedColumnIndexes().isEmpty());
    QVERIFY(info.categoryColumnIndexes().isEmpty());
    QVERIFY(!info.tableEntry("books", false));
}

namespace
{

// The kinds of the table below; the item of the kind is set on the descriptor.
enum ItemKind { NoItem, StringItem, CheckItem, RankItem, NumberItem, PriceItem, LoanItem, DateItem };

// Dates are stored as Julian day numbers in a 64-bit integer: 5 January 2020 is 2458854. Days
// before 1970 are ordinary positive numbers too, for example 2440423 for 20 July 1969.
QVariant dayNumber(int year, int month, int day)
{
    return qlonglong(QDate(year, month, day).toJulianDay());
}

// The expected time follows the default locale, so the rows hold on machines with a 12-hour as
// well as a 24-hour clock.
QString shortTime(const QTime &time)
{
    return time.toString(QLocale().timeFormat(QLocale::ShortFormat));
}

} // namespace

void TestDBRequestInfo::fieldDataByItemAndRole_data()
{
    // A QSize as the expected value stands for a pixmap of that size.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    // The role column is declared as int and QtTest checks the type of each streamed value, so the
    // enum values are turned into int first, as the kinds are by their casts.
    const int display = Qt::DisplayRole;
    const int tip = Qt::ToolTipRole;
    const int decoration = Qt::DecorationRole;
    const int key = DBRequestInfo::KeyRole;
    const QString loan = reservedLoanEnabledName();

    QTest::newRow("check on") << int(CheckItem) << "read" << 0 << QVariant(1) << display << QVariant("Yes");
    QTest::newRow("check off, tool tip") << int(CheckItem) << "read" << 0 << QVariant(0) << tip << QVariant("No");
    QTest::newRow("check decoration") << int(CheckItem) << "read" << 0 << QVariant(1) << decoration
                                      << QVariant(QSize(17, 17));
    // An unchecked box has no picture, so the variant is invalid and not an empty pixmap.
    QTest::newRow("check off decoration") << int(CheckItem) << "read" << 0 << QVariant(0) << decoration << QVariant();
    QTest::newRow("check key") << int(CheckItem) << "read" << 0 << QVariant(1) << key << QVariant("1");
    // The stored rank is a percentage: 70 percent of five stars is 3.5.
    QTest::newRow("rank") << int(RankItem) << "rating" << 0 << QVariant(70) << display << QVariant("3.5/5");
    // Five stars of 13 pixels are 65 wide; 70 percent of that is 45.5, cut to 45.
    QTest::newRow("rank decoration") << int(RankItem) << "rating" << 0 << QVariant(70) << decoration
                                     << QVariant(QSize(45, 13));
    // The key stays a number, so ranks sort by size; as text, 100 would come before 70.
    QTest::newRow("rank key") << int(RankItem) << "rating" << 0 << QVariant(70) << key << QVariant(70);
    // A missing rank shows nothing, which keeps it apart from a rank of 0.
    QTest::newRow("rank null") << int(RankItem) << "rating" << 0 << QVariant() << display << QVariant(QString());
    QTest::newRow("number key") << int(NumberItem) << "pages" << 1 << QVariant(12.5) << key << QVariant(12.5);
    QTest::newRow("number null") << int(NumberItem) << "pages" << 1 << QVariant() << display << QVariant(QString());
    // Text that cannot be read as a price gives an invalid variant, neither the text itself nor a
    // price of 0.
    QTest::newRow("price that doesn't read")
        << int(PriceItem) << "price" << 2 << QVariant("abc") << display << QVariant();
    QTest::newRow("text") << int(StringItem) << "title" << 2 << QVariant("Dune") << display << QVariant("Dune");
    // The key is lower-cased beyond ASCII, É included, so that sorting does not depend on letter
    // case.
    QTest::newRow("text key") << int(StringItem) << "title" << 2 << QVariant("Élan DUNE") << key
                              << QVariant("élan dune");
    QTest::newRow("text decoration") << int(StringItem) << "title" << 2 << QVariant("Dune") << decoration << QVariant();
    // The loan state is told from the number: -3 reads as late, 5 as lent and 2000001 as not lent.
    QTest::newRow("lent late") << int(LoanItem) << loan << 0 << QVariant(-3) << display << QVariant("Lended late");
    QTest::newRow("lent late decoration")
        << int(LoanItem) << loan << 0 << QVariant(-3) << decoration << QVariant(QSize(17, 17));
    QTest::newRow("lent") << int(LoanItem) << loan << 0 << QVariant(5) << tip << QVariant("Lended");
    QTest::newRow("not lent") << int(LoanItem) << loan << 0 << QVariant(2000001) << display << QVariant("Not lended");
    QTest::newRow("not lent decoration") << int(LoanItem) << loan << 0 << QVariant(2000001) << decoration << QVariant();
    QTest::newRow("loan state key") << int(LoanItem) << loan << 0 << QVariant(-3) << key << QVariant("-3");
    // Only the loan state goes through the loan item; its other columns format by type.
    QTest::newRow("borrower") << int(LoanItem) << reservedLoanBorrowerName() << 2 << QVariant("Anne") << display
                              << QVariant("Anne");
    // The counter is one of the integers that do show a value, and the text "7" comes out as the
    // number 7.
    QTest::newRow("modification counter")
        << int(NoItem) << reservedModifiedIdName() << 0 << QVariant("7") << display << QVariant(7);
    // A size of 0 shows as empty text; a size above it goes through formatSize, from which the
    // next row takes its expected text.
    QTest::newRow("no attached files") << int(NoItem) << reservedSizeAttachedFilesName() << 0 << QVariant(0) << display
                                       << QVariant(QString());
    QTest::newRow("attached files") << int(NoItem) << reservedSizeAttachedFilesName() << 0 << QVariant(2048) << tip
                                    << QVariant(FileSystemUtil::formatSize(2048));
    // An integer column without an item and without a special name displays nothing, yet its key
    // below still carries the value for sorting.
    QTest::newRow("other integer") << int(NoItem) << "count" << 0 << QVariant(5) << display << QVariant(QString());
    QTest::newRow("integer key") << int(NoItem) << "count" << 0 << QVariant(5) << key << QVariant("5");
    QTest::newRow("date in the program's format")
        << int(NoItem) << "bought" << 3 << dayNumber(2020, 1, 5) << display << QVariant("2020-01-05");
    QTest::newRow("date before 1970") << int(NoItem) << "bought" << 3 << dayNumber(1969, 7, 20) << display
                                      << QVariant("1969-07-20");
    // The item's own format wins over the program's: the same day that gave 2020-01-05 above is
    // now just the year.
    QTest::newRow("date in the item's format")
        << int(DateItem) << "bought" << 3 << dayNumber(2020, 1, 5) << display << QVariant("2020");
    // No stored date shows nothing, not a day of 4714 BC.
    QTest::newRow("no date") << int(NoItem) << "bought" << 3 << QVariant() << display << QVariant(QString());
    // Date-times are shown in local time (the tests also run far from UTC).
    const auto localSeconds = [](const QDate &date, const QTime &time) {
        return QVariant(qlonglong(QDateTime(date, time).toSecsSinceEpoch()));
    };
    // 0 is a date-time like any other, not a missing one: the epoch, 31 December 1969 west of UTC.
    const bool west = QDateTime::fromSecsSinceEpoch(0).offsetFromUtc() < 0;
    QTest::newRow("date-time at the epoch")
        << int(NoItem) << reservedDateCreationName() << 4 << QVariant(0) << display
        << QVariant((west ? "1969-12-31 " : "1970-01-01 ") + shortTime(QDateTime::fromSecsSinceEpoch(0).time()));
    QTest::newRow("date-time before 1970") << int(NoItem) << "seen" << 4 << localSeconds(QDate(1969, 1, 1), QTime(0, 0))
                                           << display << QVariant("1969-01-01 " + shortTime(QTime(0, 0)));
    // About 4.1 billion seconds, past the 2147483647 that a signed 32-bit integer holds, so the
    // value has to stay 64-bit all the way.
    QTest::newRow("date-time after 2038") << int(NoItem) << "seen" << 4 << localSeconds(QDate(2100, 1, 1), QTime(1, 0))
                                          << display << QVariant("2100-01-01 " + shortTime(QTime(1, 0)));
    // Only a null value means no date-time; compare the epoch row, where 0 is shown.
    QTest::newRow("no date-time") << int(NoItem) << "seen" << 4 << QVariant() << display << QVariant(QString());
    QTest::newRow("real unchanged") << int(NoItem) << "weight" << 1 << QVariant(1.5) << display << QVariant(1.5);
    QTest::newRow("text tab unchanged") << int(NoItem) << "reserved_text_tab_x" << 7 << QVariant("a\nb") << tip
                                        << QVariant("a\nb");
    QTest::newRow("plain field decoration")
        << int(NoItem) << "weight" << 1 << QVariant(1.5) << decoration << QVariant();
}

void TestDBRequestInfo::fieldDataByItemAndRole()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    m_date.setDateFormat(4); // the year
    // The format is global. It is put back below before the first comparison, because a failing
    // QCOMPARE returns at once and would leave it set for the following tests.
    DateFormatUtil::setProgramDateFormat(QStringLiteral("yyyy-MM-dd"));
    // The order has to match ItemKind, since the kind is used as the index; NoItem is the null
    // pointer at 0.
    const QList<MaskLayoutItemData *> items{nullptr,   &m_string, &m_check, &m_rank,
                                            &m_number, &m_price,  &m_loan,  &m_date};
    DBTableFieldData descriptor(name, type);
    descriptor.setMaskItem(items.at(kind));
    const QVariant result = DBRequestInfo::fieldData(&descriptor, value, role);
    DateFormatUtil::setProgramDateFormat(QString());
    // Pixmaps are compared by type and size, as the rows carry a QSize in place of a picture.
    if (expected.userType() == QMetaType::QSize) {
        QCOMPARE(result.userType(), int(QMetaType::QPixmap));
        QCOMPARE(result.value<QPixmap>().size(), expected.toSize());
        return;
    }
    QCOMPARE(result, expected);
}

// Covers the text of a value as used for grouping. asKey asks for the grouping key in place of the
// text shown to the user.
void TestDBRequestInfo::displayText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("asKey");
    QTest::addColumn<QString>("text");
    const QString loan = reservedLoanEnabledName();
    QTest::newRow("check") << int(CheckItem) << "read" << 0 << QVariant(1) << false << "Yes";
    // The key of an unchecked box is empty, not "0" or "No".
    QTest::newRow("check key") << int(CheckItem) << "read" << 0 << QVariant(0) << true << "";
    // 40 percent of five stars is exactly 2, so no decimal part is written.
    QTest::newRow("rank") << int(RankItem) << "rating" << 0 << QVariant(40) << false << "2/5";
    QTest::newRow("text, trimmed") << int(StringItem) << "title" << 2 << QVariant(" Dune ") << false << "Dune";
    QTest::newRow("text key") << int(StringItem) << "title" << 2 << QVariant("Élan") << true << "élan";
    QTest::newRow("loan late") << int(LoanItem) << loan << 0 << QVariant(-2) << false << "Lended late";
    QTest::newRow("loan lent") << int(LoanItem) << loan << 0 << QVariant(3) << false << "Lended";
    QTest::newRow("loan not lent") << int(LoanItem) << loan << 0 << QVariant(2000001) << false << "Not lended";
    // The key here is "2" without a sign, unlike KeyRole in the table above, which keeps "-3".
    QTest::newRow("loan key") << int(LoanItem) << loan << 0 << QVariant(-2) << true << "2";
    // Without the loan item the state has no wording: 3 comes out as "1", neither the label nor
    // the stored number.
    QTest::newRow("loan state without item") << int(NoItem) << loan << 0 << QVariant(3) << false << "1";
    // A loan without an end date counts as not lent; as a key, in the next row, the same value is
    // empty.
    QTest::newRow("loan end date missing")
        << int(LoanItem) << reservedLoanDateEndName() << 3 << QVariant() << false << "Not lended";
    QTest::newRow("loan end date missing, key")
        << int(LoanItem) << reservedLoanDateEndName() << 3 << QVariant() << true << "";
    // The expected text comes from categoryKey itself, so the row checks that the type, the
    // per-year grouping and the key flag are passed on, not how a year is written.
    QTest::newRow("date by year") << int(NoItem) << "bought" << 3 << dayNumber(2020, 1, 5) << false
                                  << CategorySortingData::categoryKey(3, dayNumber(2020, 1, 5),
                                                                      CategorySortingData::GroupingPerYear, false);
    QTest::newRow("date by year, key") << int(NoItem) << "bought" << 3 << dayNumber(2020, 1, 5) << true
                                       << CategorySortingData::categoryKey(3, dayNumber(2020, 1, 5),
                                                                           CategorySortingData::GroupingPerYear, true);
    QTest::newRow("borrower") << int(LoanItem) << reservedLoanBorrowerName() << 2 << QVariant("Anne ") << false
                              << "Anne";
    // An empty borrower means that nothing is lent. The wording is only for display, and the key
    // below stays empty.
    QTest::newRow("no borrower") << int(LoanItem) << reservedLoanBorrowerName() << 2 << QVariant("") << false
                                 << "Not lended";
    QTest::newRow("no borrower, key") << int(LoanItem) << reservedLoanBorrowerName() << 2 << QVariant("") << true << "";
    QTest::newRow("plain value, key") << int(NoItem) << "code" << 2 << QVariant(" AbC ") << true << "abc";
}

void TestDBRequestInfo::displayText()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(bool, asKey);
    const QList<MaskLayoutItemData *> items{nullptr,   &m_string, &m_check, &m_rank,
                                            &m_number, &m_price,  &m_loan,  &m_date};
    DBTableFieldData shown(name, type);
    shown.setMaskItem(items.at(kind));
    // The column's field in the first table decides, whatever table the value came from.
    DBRequestInfo info;
    // films has an unrelated text field in column 3, so taking the descriptor from the wrong table
    // would change the results.
    fillRequestInfo(info, {{"books", requestColumns({shown})}, {"films", requestColumns({field("other", 2)})}});
    CategorySortingData grouping;
    // The grouping affects the date rows, which are reduced to their year.
    grouping.grouping_format = CategorySortingData::GroupingPerYear;
    QTEST(info.displayText(value, 3, &grouping, asKey), "text");
    // Beyond the columns: the value itself.
    QCOMPARE(info.displayText(QVariant(" Ab "), 9, &grouping, true), QStringLiteral("ab"));
}

void TestDBRequestInfo::cachedPixmaps()
{
    // Starts from an empty cache, so the first call in the loop has to build the picture.
    QPixmapCache::clear();
    const QList<QPair<DBRequestInfo::Pixmap, QSize>> kinds{{DBRequestInfo::StarPixmap, QSize(13, 13)},
                                                           {DBRequestInfo::LoanPixmap, QSize(17, 17)},
                                                           {DBRequestInfo::LoanLatePixmap, QSize(17, 17)},
                                                           {DBRequestInfo::CheckPixmap, QSize(17, 17)}};
    for (const auto &kind : kinds) {
        // Equal cache keys mean that two pixmaps share the same data; a picture built a second
        // time would carry a new key.
        const QPixmap first = DBRequestInfo::pixmap(kind.first);
        QCOMPARE(first.size(), kind.second);
        // Built once, then served from the cache.
        QCOMPARE(DBRequestInfo::pixmap(kind.first).cacheKey(), first.cacheKey());
    }
    // 4 and -1 are not among the four kinds above, and such a value gives a null pixmap.
    QVERIFY(DBRequestInfo::pixmap(DBRequestInfo::Pixmap(4)).isNull());
    QVERIFY(DBRequestInfo::pixmap(DBRequestInfo::Pixmap(-1)).isNull());
}

void TestDBRequestInfo::rankPixmap_data()
{
    QTest::addColumn<int>("stars");
    QTest::addColumn<double>("percent");
    QTest::addColumn<QSize>("size");
    QTest::newRow("70 percent of five") << 5 << 70.0 << QSize(45, 13); // 45.5 cut to 45
    QTest::newRow("all five") << 5 << 100.0 << QSize(65, 13);
    QTest::newRow("one star") << 1 << 100.0 << QSize(13, 13);
    // The default QSize is invalid, which marks the rows where no strip is expected. A negative
    // percentage ends the same way as 0.
    QTest::newRow("nothing") << 5 << 0.0 << QSize();
    QTest::newRow("below nothing") << 5 << -20.0 << QSize();
}

void TestDBRequestInfo::rankPixmap()
{
    QFETCH(int, stars);
    QFETCH(double, percent);
    QFETCH(QSize, size);
    QPixmapCache::clear();
    const QPixmap strip = DBRequestInfo::rankPixmap(stars, percent);
    QPixmap cached;
    // The cache key holds the width in pixels, not the percentage, for example star_view_45_13.png
    // for 70 percent of five stars. Ranks cut to the same width therefore share one strip.
    const QString key = QStringLiteral(":/views/star_view_%1_13.png").arg(size.width());
    if (!size.isValid()) {
        QVERIFY(strip.isNull());
        // Nothing may be stored under width 0 either, or the empty result would take up a place in
        // the cache.
        QVERIFY(!QPixmapCache::find(QStringLiteral(":/views/star_view_0_13.png"), &cached));
        return;
    }
    QCOMPARE(strip.size(), size);
    QVERIFY(QPixmapCache::find(key, &cached));
    QCOMPARE(cached.cacheKey(), strip.cacheKey());
    // Tiled from the left: the strip starts with a whole star, as the star picture.
    const QImage star = DBRequestInfo::pixmap(DBRequestInfo::StarPixmap).toImage();
    const QImage image = strip.toImage();
    // QImage also compares the pixel format, so the cut-out is converted to the star's format
    // first.
    QCOMPARE(image.copy(0, 0, 13, 13).convertToFormat(star.format()), star);
    // Guards against two blank pictures comparing equal: the middle of the first star has to be
    // painted.
    QVERIFY(qAlpha(image.pixel(6, 6)) > 0);
}

void TestDBRequestInfo::listPixmap()
{
    QVERIFY(DBRequestInfo::listPixmap({}, nullptr).isNull());
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::magenta, Qt::yellow};
    // The list passed on holds plain pointers, so this vector owns the elements and keeps them
    // alive until the test ends.
    std::vector<std::unique_ptr<FakeActionFilter>> owned;
    QList<GUI_actionFilterInterface *> elements;
    for (int i = 0; i < colours.size(); ++i) {
        owned.push_back(std::make_unique<FakeActionFilter>(QString::number(i), QString(), colours.at(i)));
        elements << owned.back().get();
    }

    const QImage one = DBRequestInfo::listPixmap(elements.mid(0, 1), nullptr).toImage();
    QCOMPARE(one.size(), QSize(100, 100));
    QCOMPARE(one.pixelColor(50, 50), QColor(Qt::red));
    QCOMPARE(qAlpha(one.pixel(2, 2)), 0); // over a transparent background

    const QImage stack = DBRequestInfo::listPixmap(elements, nullptr).toImage();
    QCOMPARE(stack.size(), QSize(100, 100));
    // Each icon is 60 by 60 with its colour inside a 6-pixel grey border. The first is on top,
    // opaque, centred at (30, 30); the fourth behind, at 40 percent, centred 3 steps of 13 lower
    // right at (69, 69), where only it reaches; the fifth is not drawn.
    QCOMPARE(stack.pixelColor(10, 10), QColor(Qt::red));
    // Blending and the stored alpha round the colour parts, so translucent pixels may differ by up
    // to 3 per channel.
    const auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3 &&
               qAbs(a.alpha() - b.alpha()) <= 3;
    };
    QColor faint(Qt::magenta);
    // 40 percent of 255 is 102.
    faint.setAlpha(102);
    // The third icon, centred at 56, ends at 86, so x = 88 shows the fourth alone. Its colour area
    // runs from 45 to 93 in both directions and holds this point.
    QVERIFY2(near(stack.pixelColor(88, 50), faint), qPrintable(stack.pixelColor(88, 50).name(QColor::HexArgb)));
    QColor border(Qt::gray);
    border.setAlpha(102);
    // The fourth icon starts at 39, so y = 42 falls inside its 6-pixel border.
    QVERIFY2(near(stack.pixelColor(88, 42), border), qPrintable(stack.pixelColor(88, 42).name(QColor::HexArgb)));
    // To the right of the first three icons and above the fourth, so the background shows through.
    QCOMPARE(qAlpha(stack.pixel(97, 2)), 0);
    // Yellow is the colour of the fifth element alone, so its absence is checked over the whole
    // picture, wherever it might have been placed.
    for (int y = 0; y < stack.height(); ++y) {
        for (int x = 0; x < stack.width(); ++x) {
            const QColor c = stack.pixelColor(x, y);
            QVERIFY2(!(c.red() > 200 && c.green() > 200 && c.blue() < 60), "the fifth element is drawn");
        }
    }
}

// Supplies main() with the application object that pixmaps need.
QTEST_MAIN(TestDBRequestInfo)
#include "tst_dbrequestinfo.moc"
