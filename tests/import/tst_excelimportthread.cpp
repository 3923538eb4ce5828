/*
 * Turns the cells of a small .xls workbook into records of a book database and checks what SQL
 * then finds there. The conversion of one cell is tested alone, from a table of inputs and
 * expected stored values; the other tests start a whole import on a worker object and wait for its
 * finished signal. They share one workbook, written once before the tests, and one set of
 * parameters that a test copies and alters. Each import test opens a database fixture of its own,
 * so record counts start from zero. Failure is tested as closely as success: an aborted,
 * unreadable or locked-out import must leave the table empty.
 */
#include "controllerfixture.h"
#include "currencyutil.h"
#include "datetimeeditcustom.h"
#include "dbtabledata.h"
#include "excelimportthread.h"
#include "importfixtures.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(ExcelImportParameters)

// Sheet rows into records of the book template, read back by SQL.
class TestExcelImportThread : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void convertCell_data();
    void convertCell();
    void ranges_data();
    void ranges();
    void fields();
    void undefinedGenre();
    void abortWritesNothing();
    void unreadableSource();
    void lockedTableWritesNothing();
    void oneUndoRemovesTheImport();

private:
    // Path of the workbook that parameters() names; set by initTestCase(), so it must run first.
    QString m_workbook;
    // Holds the workbooks the tests write; the directory and its files go when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Hands out a fresh copy at each call, so a test may change rows, fields or file without
    // touching the others.
    ExcelImportParameters parameters() const;
    // Runs the import to its end; the records it made, by title.
    bool run(ControllerFixture &fixture, const ExcelImportParameters &parameters, bool *succeeded);
};

namespace
{

// A field of the kind the item gives, named as given; the item outlives the descriptor.
struct Field {
    explicit Field(MaskLayoutItemData *item, const QString &name, int type = DBTableFieldData::Text)
        : item(item), data(name, type)
    {
        // Some kinds in convertCell() have no item; their descriptor then has only its name and
        // type to go by.
        if (item)
            data.setMaskItem(item);
    }
    // Declared before data, and so destroyed after it: members go in reverse order. Swapping the
    // two would leave data with a pointer to a deleted item for a moment.
    std::unique_ptr<MaskLayoutItemData> item;
    DBTableFieldData data;
};

// The caller owns the item returned; convertCell() hands it to a Field, whose unique_ptr deletes
// it.
MaskLayoutItemData *text(int type)
{
    auto *item = new MaskLayoutFieldStringData;
    item->setFieldType(type);
    return item;
}

// The precision decides whether a fraction survives the import: with 0 a 12.7 becomes 13, with 2
// it stays 12.7. Ownership passes to the caller as with text().
MaskLayoutItemData *number(int precision)
{
    auto *item = new MaskLayoutFieldNumberData;
    item->setPrecision(precision);
    return item;
}

} // namespace

void TestExcelImportThread::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_workbook = m_dir.filePath("books.xls");
    QString error;
    // Counted from 0, row 0 is the header, 1 Dune, 2 Emma, 3 empty and 4 Ubik; the ranges below
    // rely on these numbers. The literal is raw, so the \n between the authors reaches the JSON as
    // an escape and only becomes a line break in the cell. Emma's date is the bare number 2 and
    // Ubik's is a word, to try the date field with something other than a date cell.
    QVERIFY2(ImportFixtures::writeXls(m_workbook, R"({"sheets": [{"name": "Books", "rows": [
        ["Title", "Authors", "Published", "Pages", "Price", "Weight", "Id"],
        ["Dune", "Frank Herbert", {"v": 40000, "fmt": "D-MMM-YY"}, 412, "12.5", 0.75, 99],
        ["Emma", "Jane Austen\nAnonymous", 2, 12.7, 8, 1.25, 98],
        [null, null, null, null, null, null, null],
        ["Ubik", "", "soon", "many", null, 3, 97]]}]})",
                                      &error),
             qPrintable(error));
}

ExcelImportParameters TestExcelImportThread::parameters() const
{
    ExcelImportParameters p;
    p.fileName = m_workbook;
    p.mask = QStringLiteral("book");
    p.sheetIndex = 0;
    // Rows count from 0, so 1 leaves out the header. The last row is left at its default, and the
    // import then goes on to the end of the sheet.
    p.startingRow = 1;
    // The key is the sheet's column, the value the field's name and the separator of its values.
    // The authors' separator is typed as a user would, a backslash and an n, and stands for a line
    // break. The Id column is mapped on purpose: fields() checks that it does not set the record's
    // id.
    p.fields = {{0, {"title", ""}},
                {1, {"authors", "\\n"}},
                {2, {"publication_date", ""}},
                {3, {"pages_number", ""}},
                {4, {"buy_price", ""}},
                {5, {"weight", ""}},
                {6, {"ID", ""}}};
    return p;
}

void TestExcelImportThread::convertCell_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QVariant>("stored");

    // The empty line between a and b is kept as an empty value; dropping it would shift the values
    // that follow.
    const QString multi = MaskLayoutFieldStringData::joinValues({"a", "", "b"});
    QTest::newRow("lines split") << "multi"
                                 << "authors" << QVariant("a\n\nb") << "\\n"
                                 << QVariant(multi);
    QTest::newRow("crlf split") << "multi"
                                << "authors" << QVariant("a\r\n\r\nb") << "\\r\\n"
                                << QVariant(multi);
    // Without a separator the whole cell is one value, whatever punctuation it holds.
    QTest::newRow("no separator") << "multi"
                                  << "authors" << QVariant("a;b") << ""
                                  << QVariant(MaskLayoutFieldStringData::joinValues({"a;b"}));
    // The bar has a meaning of its own in a regular expression; here it must split as a plain
    // character, giving x and y.
    QTest::newRow("typed bar") << "multi"
                               << "authors" << QVariant("x|y") << "|"
                               << QVariant(MaskLayoutFieldStringData::joinValues({"x", "y"}));
    // A 13-digit code typed as a number reaches the import as a double. It must be stored with all
    // its digits, with no exponent and no decimal point, or the ISBN is lost.
    QTest::newRow("isbn as number") << "text"
                                    << "my_ISBN" << QVariant(9782123456789.0) << "" << QVariant("9782123456789");
    QTest::newRow("ean as integer") << "text"
                                    << "eancode" << QVariant(qint64(123)) << "" << QVariant("123");
    // A text field takes the cell's text as the wizard shows it, whatever the cell holds.
    const QString format = DateTimeEditCustom::dateFormat();
    const QDate july6(2009, 7, 6);
    QTest::newRow("text from a fraction") << "text"
                                          << "title" << QVariant(3.5) << "" << QVariant("3.5");
    QTest::newRow("text from a whole number") << "text"
                                              << "title" << QVariant(42.0) << "" << QVariant("42");
    QTest::newRow("text from an integer") << "text"
                                          << "title" << QVariant(qint64(3)) << "" << QVariant("3");
    QTest::newRow("text from a date") << "text"
                                      << "title" << QVariant(july6) << "" << QVariant(july6.toString(format));
    QTest::newRow("text from a date and time")
        << "text"
        << "title" << QVariant(QDateTime(july6, QTime(18, 0))) << "" << QVariant(july6.toString(format) + " 18:00:00");
    QTest::newRow("text from a time") << "text"
                                      << "title" << QVariant(QTime(18, 0)) << "" << QVariant("18:00:00");
    QTest::newRow("text from true") << "text"
                                    << "title" << QVariant(true) << "" << QVariant("true");
    QTest::newRow("text from false") << "text"
                                     << "title" << QVariant(false) << "" << QVariant("false");
    // An empty cell stays an invalid QVariant and does not become an empty string; the type check
    // in convertCell() tells the two apart.
    QTest::newRow("text from nothing") << "text"
                                       << "title" << QVariant() << "" << QVariant();
    QTest::newRow("tab text from a number") << "tab"
                                            << "tab_notes" << QVariant(42.0) << "" << QVariant("42");
    QTest::newRow("barcode from a number") << "barcode"
                                           << "eancode" << QVariant(9782123456789.0) << "" << QVariant("9782123456789");
    QTest::newRow("barcode from nothing") << "barcode"
                                          << "eancode" << QVariant() << "" << QVariant();
    // A check box is an integer column: a boolean goes in as the 1 or 0 it is.
    QTest::newRow("check box from true") << "check"
                                         << "read" << QVariant(true) << "" << QVariant(true);
    // A plain date field stores the Julian day number, not a text and not seconds.
    QTest::newRow("date cell") << "date"
                               << "d" << QVariant(QDate(2009, 7, 6)) << "" << QVariant(QDate(2009, 7, 6).toJulianDay());
    // A number in a date field is a day serial counted from 30 December 1899: two days later is 1
    // January 1900.
    QTest::newRow("date from 2") << "date"
                                 << "d" << QVariant(qint64(2)) << "" << QVariant(QDate(1900, 1, 1).toJulianDay());
    // The serial is rounded to the nearest day, not cut: 2.6 becomes 3, which is 2 January 1900.
    // Cutting it would give the 1st.
    QTest::newRow("date from 2.6") << "date"
                                   << "d" << QVariant(2.6) << "" << QVariant(QDate(1900, 1, 2).toJulianDay());
    // A word that is no date gives an empty field, not an error that stops the import.
    QTest::newRow("date from a word") << "date"
                                      << "d" << QVariant("soon") << "" << QVariant();
    QTest::newRow("date from nothing") << "date"
                                       << "d" << QVariant() << "" << QVariant();
    // A date kept as seconds since 1970, the form its column holds.
    const QVariant july6Seconds = MaskLayoutFieldDateData::storedValue(july6, true);
    QTest::newRow("date-time field from a date") << "datetime"
                                                 << "d" << QVariant(july6) << "" << july6Seconds;
    // Serial 40000 is 6 July 2009, so a number and a date cell for the same day must store the
    // same seconds.
    QTest::newRow("date-time field from a serial") << "datetime"
                                                   << "d" << QVariant(40000.0) << "" << july6Seconds;
    QTest::newRow("creation date from a date") << "created"
                                               << "reserved_date_creation" << QVariant(july6) << "" << july6Seconds;
    // The hour has to survive in the creation date: 18:00 local time goes in as its own second
    // count, not as that of the day's start.
    const QDateTime evening(july6, QTime(18, 0));
    QTest::newRow("creation date from a date and time")
        << "created"
        << "reserved_date_creation" << QVariant(evening) << "" << QVariant(qlonglong(evening.toSecsSinceEpoch()));
    // The number goes through the same normalization as a price typed as text, so both forms
    // compare equal in the column.
    QTest::newRow("price") << "price"
                           << "p" << QVariant(8.5) << "" << QVariant(CurrencyUtil::normalizePrice("8.5"));
    QTest::newRow("precision 0 rounds") << "int"
                                        << "n" << QVariant(12.7) << "" << QVariant(13.0);
    // 9007199254740993 is 2^53 + 1, the first whole number a double can't hold. It must come out
    // as its neighbour 2^53, still a double, and not overflow on the way through the rounding.
    QTest::newRow("precision 0 huge") << "int"
                                      << "n" << QVariant(qint64(9007199254740993)) << ""
                                      << QVariant(double(9007199254740992.0));
    QTest::newRow("precision 2 keeps") << "real"
                                       << "n" << QVariant(12.7) << "" << QVariant(12.7);
    // Blanks around a number in a text cell are ignored: " 4.5 " is 4.5.
    QTest::newRow("number from text") << "real"
                                      << "n" << QVariant(" 4.5 ") << "" << QVariant(4.5);
    // A formula's boolean counts as the 1 or 0 a boolean cell holds.
    QTest::newRow("number from a boolean") << "int"
                                           << "n" << QVariant(true) << "" << QVariant(1.0);
    QTest::newRow("number from a word") << "int"
                                        << "n" << QVariant("many") << "" << QVariant();
    QTest::newRow("number from nothing") << "real"
                                         << "n" << QVariant() << "" << QVariant();
    // A field without a mask item takes the cell as it is, with no conversion by kind.
    QTest::newRow("no item") << "none"
                             << "n" << QVariant("x") << "" << QVariant("x");
}

void TestExcelImportThread::convertCell()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QVariant, cell);
    QFETCH(QString, separator);
    QFETCH(QVariant, stored);
    // Stays null for "tab", "created" and "none": for the first two the column type chosen below
    // selects the conversion, and the last has none.
    MaskLayoutItemData *item = nullptr;
    if (kind == "multi")
        item = text(MaskLayoutFieldStringData::Multivalued);
    else if (kind == "text")
        item = text(MaskLayoutFieldStringData::NormalText);
    else if (kind == "date")
        item = new MaskLayoutFieldDateData;
    else if (kind == "price")
        item = new MaskLayoutFieldCotationData;
    else if (kind == "int")
        item = number(0);
    else if (kind == "real")
        item = number(2);
    else if (kind == "datetime") {
        auto *date = new MaskLayoutFieldDateData;
        date->setForceDateTimeConv(true);
        item = date;
    } else if (kind == "barcode")
        item = new MaskLayoutFieldEANData;
    else if (kind == "check")
        item = new MaskLayoutFieldCheckData;
    // The check box needs both its item and an Integer column. Kinds not named here get a Text
    // column, dates and numbers among them, so for those the item alone selects the conversion.
    const int type = kind == "tab"       ? DBTableFieldData::TextTab
                     : kind == "created" ? DBTableFieldData::DateTime
                     : kind == "check"   ? DBTableFieldData::Integer
                                         : DBTableFieldData::Text;
    // Takes ownership of the item, which is deleted when the test function returns.
    Field field(item, name, type);
    const QVariant value = ExcelImportThread::convertCell(field.data, cell, separator);
    QCOMPARE(value, stored);
    // Two variants of different types can compare equal, as 13 and 13.0 do, so the type is checked
    // as well: a changed type would change what SQLite is given to store.
    QCOMPARE(value.type(), stored.type());
}

// Returns false when the import does not start or does not end within 30 seconds, and leaves
// *succeeded untouched then. True only says that it ended; the outcome is in *succeeded, so
// callers check both.
bool TestExcelImportThread::run(ControllerFixture &fixture, const ExcelImportParameters &p, bool *succeeded)
{
    ExcelImportThread thread;
    // Set up before the start, so that even an import that ends at once is recorded.
    QSignalSpy finished(&thread, &ExcelImportThread::finished);
    if (!thread.startImport(p, fixture.proxy))
        return false;
    if (!finished.wait(30000))
        return false;
    *succeeded = finished.first().first().toBool();
    // The views take the records on the GUI thread, queued after the end.
    QCoreApplication::processEvents();
    return true;
}

void TestExcelImportThread::ranges_data()
{
    // Both rows count from 0 and are included; -1 leaves that end open.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("titles");
    // The all-empty row makes no record; the header row is one when the range takes it.
    QTest::newRow("whole sheet") << -1 << -1 << QStringList{"Dune", "Emma", "Title", "Ubik"};
    QTest::newRow("from the second row") << 1 << -1 << QStringList{"Dune", "Emma", "Ubik"};
    // Rows 2 to 1 are read as rows 1 to 2, so the order in which the user picks the ends does not
    // matter.
    QTest::newRow("ends exchanged") << 2 << 1 << QStringList{"Dune", "Emma"};
    // Row 4 is the sheet's last; an end of 40 is cut to it and adds no empty records.
    QTest::newRow("past the sheet") << 4 << 40 << QStringList{"Ubik"};
}

void TestExcelImportThread::ranges()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, titles);
    ControllerFixture fixture(QStringLiteral("book"), QStringLiteral("Books"));
    QVERIFY(fixture.open());
    ExcelImportParameters p = parameters();
    p.startingRow = first;
    p.endingRow = last;
    // With the title as the only field, the header row also makes a plain record, "Title", when
    // the range starts at the top.
    p.fields = {{0, {"title", ""}}};
    bool succeeded = false;
    QVERIFY(run(fixture, p, &succeeded));
    QVERIFY(succeeded);
    QSqlQuery query(fixture.db()->database());
    // The order by title matches the sorted lists of ranges_data() and makes the test independent
    // of the order of insertion.
    QVERIFY(query.exec("SELECT title FROM book ORDER BY title"));
    QStringList stored;
    while (query.next())
        stored << query.value(0).toString();
    QCOMPARE(stored, titles);
}

void TestExcelImportThread::fields()
{
    ControllerFixture fixture(QStringLiteral("book"), QStringLiteral("Books"));
    QVERIFY(fixture.open());
    auto *authors = qobject_cast<MaskLayoutFieldStringData *>(
        fixture.db()->tableFactory()->table("book")->field("authors").maskItem());
    QVERIFY(authors);
    // The separator only splits cells of multivalued fields, so the type is changed on the open
    // template before the import starts. Otherwise Emma's two authors would not be stored as two
    // values.
    authors->setFieldType(MaskLayoutFieldStringData::Multivalued);
    ExcelImportThread thread;
    QSignalSpy finished(&thread, &ExcelImportThread::finished);
    QSignalSpy progress(&thread, &ExcelImportThread::progress);
    ExcelImportParameters p = parameters();
    QVERIFY(thread.startImport(p, fixture.proxy));
    // One object runs one import at a time: a second start, made before the first has ended, is
    // refused and does not disturb it, as the checks below confirm.
    QVERIFY(!thread.startImport(p, fixture.proxy));
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(thread.succeeded());
    QCOMPARE(thread.message(), QString());
    // The first report is 0 of 0, before the number of rows is known. The last is 3 of 3: four
    // rows lie in the range, but the empty one is not counted.
    QCOMPARE(progress.first(), QVariantList({0, 0}));
    QCOMPARE(progress.last(), QVariantList({3, 3}));
    QCOMPARE(thread.parameters().fields, p.fields);

    QSqlQuery query(fixture.db()->database());
    QVERIFY(query.exec("SELECT title, authors, publication_date, pages_number, buy_price, weight, id FROM book "
                       "ORDER BY title"));
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        // Seven is the number of columns in the SELECT; the indexes used below follow its order.
        for (int i = 0; i < 7; ++i)
            row << query.value(i);
        rows << row;
    }
    QCOMPARE(rows.size(), 3);
    // Sorted by title, rows[0] is Dune, rows[1] Emma and rows[2] Ubik.
    QCOMPARE(rows[0][0].toString(), QStringLiteral("Dune"));
    QCOMPARE(rows[0][2].toLongLong(), QDate(2009, 7, 6).toJulianDay());
    QCOMPARE(rows[0][3].toDouble(), 412.0);
    // The cell holds the text "12.5", not a number, and must give the same stored price as a
    // number would.
    QCOMPARE(rows[0][4].toString(), CurrencyUtil::normalizePrice("12.5"));
    QCOMPARE(rows[0][5].toDouble(), 0.75);
    // The sheet's "Id" column is no record id.
    QVERIFY(rows[0][6].toLongLong() != 99);
    QCOMPARE(rows[1][1].toString(), MaskLayoutFieldStringData::joinValues({"Jane Austen", "Anonymous"}));
    QCOMPARE(rows[1][2].toLongLong(), QDate(1900, 1, 1).toJulianDay());
    // The sheet has 12.7 pages; the field of the template has no decimals, so 13 is stored.
    QCOMPARE(rows[1][3].toDouble(), 13.0);
    // A word in a date or number field leaves it empty.
    QVERIFY(rows[2][2].isNull());
    QVERIFY(rows[2][3].isNull());
    // Ubik's price cell is blank. A null and an empty text both count as no price here.
    QVERIFY(rows[2][4].isNull() || rows[2][4].toString().isEmpty());
}

void TestExcelImportThread::undefinedGenre()
{
    ControllerFixture fixture(QStringLiteral("book"), QStringLiteral("Books"));
    QVERIFY(fixture.open());
    QSqlQuery alter(fixture.db()->database());
    // The column is added after the fixture has opened the database, and no sheet column is mapped
    // to it. The import must still fill it with the undefined genre, in all three records.
    QVERIFY(alter.exec("ALTER TABLE book ADD COLUMN genre TEXT"));
    ExcelImportParameters p = parameters();
    p.fields = {{0, {"title", ""}}};
    bool succeeded = false;
    QVERIFY(run(fixture, p, &succeeded));
    QVERIFY(succeeded);
    QCOMPARE(fixture.scalar("SELECT COUNT(*) FROM book WHERE genre = 'genre_undefined'").toInt(), 3);
}

void TestExcelImportThread::abortWritesNothing()
{
    ControllerFixture fixture(QStringLiteral("book"), QStringLiteral("Books"));
    QVERIFY(fixture.open());
    // Enough rows for the abort to land while the rows are read.
    QByteArray rows = "[";
    // Builds a JSON array of one-cell rows by hand; the last one, 19999, takes the closing bracket
    // in place of a comma.
    for (int i = 0; i < 20000; ++i)
        rows += "[\"Title " + QByteArray::number(i) + "\"]" + (i < 19999 ? "," : "]");
    const QString big = m_dir.filePath("big.xls");
    QVERIFY(ImportFixtures::writeXls(big, R"({"sheets": [{"name": "S", "rows": )" + rows + "}]}"));
    ExcelImportThread thread;
    QSignalSpy finished(&thread, &ExcelImportThread::finished);
    QSignalSpy progress(&thread, &ExcelImportThread::progress);
    ExcelImportParameters p = parameters();
    p.fileName = big;
    // No header in this sheet, so the range is open from its first row.
    p.startingRow = -1;
    p.fields = {{0, {"title", ""}}};
    // Aborted from the run itself, at its tenth row: the abort lands inside the loop.
    const auto connection = connect(
        &thread, &ExcelImportThread::progress, &thread,
        [&thread](int value, int) {
            if (value == 10)
                thread.abort();
        },
        Qt::DirectConnection);
    QVERIFY(thread.startImport(p, fixture.proxy));
    QVERIFY(finished.wait(30000));
    disconnect(connection);
    // Fewer reports than rows: the loop stopped early and did not merely discard its result at the
    // end.
    QVERIFY(progress.count() < 20000);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(thread.message(),
             QStringLiteral("excel-import: You canceled the import. Press again the \"Import\" button to restart."));
    QCOMPARE(fixture.scalar("SELECT COUNT(*) FROM book").toInt(), 0);
    // The same thread runs the next import.
    p.fileName = m_workbook;
    p.startingRow = 1;
    // first() below reads the oldest entry; without clearing, it would still be the aborted run's
    // false.
    finished.clear();
    QVERIFY(thread.startImport(p, fixture.proxy));
    QVERIFY(finished.wait(30000));
    QVERIFY(finished.first().first().toBool());
    // The cancel message of the run before must not stay behind after a success.
    QCOMPARE(thread.message(), QString());
}

void TestExcelImportThread::unreadableSource()
{
    ControllerFixture fixture(QStringLiteral("book"), QStringLiteral("Books"));
    QVERIFY(fixture.open());
    // A file that does not exist, and sheet 3 of a workbook that has only sheet 0. The user gets
    // the same message for both.
    for (const auto &[file, sheet] : {qMakePair(m_dir.filePath("missing.xls"), 0), qMakePair(m_workbook, 3)}) {
        ExcelImportThread thread;
        QSignalSpy finished(&thread, &ExcelImportThread::finished);
        ExcelImportParameters p = parameters();
        p.fileName = file;
        p.sheetIndex = sheet;
        // The start itself succeeds: the source is opened during the run, so the fault comes
        // through finished and message().
        QVERIFY(thread.startImport(p, fixture.proxy));
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(thread.message(),
                 QStringLiteral("excel-import: Can't open the excel file or select the sheet index."));
    }
    QCOMPARE(fixture.scalar("SELECT COUNT(*) FROM book").toInt(), 0);
}

void TestExcelImportThread::lockedTableWritesNothing()
{
    ControllerFixture fixture(QStringLiteral("book"), QStringLiteral("Books"));
    QVERIFY(fixture.open());
    int updates = 0;
    connect(fixture.proxy, &GuiProxy::recordsCreated, this, [&updates] { ++updates; });
    {
        // A second connection under its own name; SQLite sees it as another user of the same file.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        other.setDatabaseName(fixture.db()->databasePath());
        QVERIFY(other.open());
        QSqlQuery lock(other);
        // BEGIN IMMEDIATE takes the write lock at once, without writing anything. Others may still
        // read, but the import can't write until the ROLLBACK.
        QVERIFY(lock.exec("BEGIN IMMEDIATE"));
        // Starts as true, so that the check after the run can only pass if the import itself
        // reported failure.
        bool succeeded = true;
        QVERIFY(run(fixture, parameters(), &succeeded));
        QVERIFY(!succeeded);
        QVERIFY(lock.exec("ROLLBACK"));
        other.close();
    }
    // Comes after the inner block, where the query and the connection object have been destroyed;
    // Qt warns that a connection is still in use if either is alive at removal.
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    QCOMPARE(fixture.scalar("SELECT COUNT(*) FROM book").toInt(), 0);
    // No recordsCreated signal either: views must not be told of records that were not stored.
    QCOMPARE(updates, 0);
}

void TestExcelImportThread::oneUndoRemovesTheImport()
{
    ControllerFixture fixture(QStringLiteral("book"), QStringLiteral("Books"));
    QVERIFY(fixture.open());
    // The stack is compared with its count before the import, so commands already on it do not
    // matter.
    const int steps = fixture.stack()->count();
    bool succeeded = false;
    QVERIFY(run(fixture, parameters(), &succeeded));
    QVERIFY(succeeded);
    // The undo command may be pushed after run() returns, so the check is repeated while events
    // are handled. The three records make one step, not three.
    QTRY_COMPARE(fixture.stack()->count(), steps + 1);
    QCOMPARE(fixture.scalar("SELECT COUNT(*) FROM book").toInt(), 3);
    // The undo waits until the view has the three rows, so that it does not run against a
    // half-filled model.
    QVERIFY(fixture.waitForRows(3));
    fixture.stack()->undo();
    // Only records without a trash tag are counted: the undo may leave the rows in the table, as
    // long as they are marked as trashed.
    QCOMPARE(fixture.scalar("SELECT COUNT(*) FROM book WHERE reserved_trash_tag IS NULL").toInt(), 0);
}

QTEST_MAIN(TestExcelImportThread)
#include "tst_excelimportthread.moc"
