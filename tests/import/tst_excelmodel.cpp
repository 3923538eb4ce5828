/*
 * Opens .xls workbooks in the sheet model and checks sizes, names, typed values, display texts,
 * signals and error messages. Most tests read one workbook of three sheets, written before the
 * first test; others write a file of their own, patch bytes in one, or read samples kept with the
 * tests. Reading goes through a separate helper program, so a broken workbook or a broken helper
 * must end in a refused open() and never in a crash of the test. The last test draws the table
 * view and looks for the red frame around the chosen rows.
 */
#include "datetimeeditcustom.h"
#include "excelmodel.h"
#include "exceltableview.h"
#include "importfixtures.h"
#include "testsupport.h"

#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The sheets of workbooks written by xlwt and by LibreOffice (tests/data/import/excel/), read
// back through the helper and FreeXL.
class TestExcelModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newModelIsEmpty();
    void signalsOnOpenAndClose();
    void refusedSheets();
    void cells_data();
    void cells();
    void formulaResults_data();
    void formulaResults();
    void longTexts_data();
    void longTexts();
    void dates1904();
    void headersAfterZ();
    void blocks_data();
    void blocks();
    void validFiles_data();
    void validFiles();
    void hostileFiles_data();
    void hostileFiles();
    void brokenHelper_data();
    void brokenHelper();
    void unreadableWorkbooksSayWhy_data();
    void unreadableWorkbooksSayWhy();
    void workbookWithoutSheetsOpens();
    void framedRows();

private:
    QString write(const QString &name, const QByteArray &json);
    // An xlwt workbook with a record of its changed: the bytes found replaced by others.
    QString patched(const QString &name, const QByteArray &json, const QByteArray &found, const QByteArray &put);
    // Every workbook written here goes into this directory, which is removed at the end. A name
    // used twice overwrites the earlier file.
    QTemporaryDir m_dir;
    // The three-sheet workbook of initTestCase(): Books with 3 rows and 7 columns, Empty, and
    // Small with 3 rows and 2 columns.
    QString m_books;
};

// Returns the path even when the writing fails, with only a warning; the caller notices when the
// file does not exist or does not open.
QString TestExcelModel::write(const QString &name, const QByteArray &json)
{
    const QString path = m_dir.filePath(name);
    QString error;
    if (!ImportFixtures::writeXls(path, json, &error))
        qWarning("%s", qPrintable(error));
    return path;
}

// Returns an empty path when the bytes can't be replaced, so callers check it before opening. The
// replacement must be as long as the bytes found: the records and sectors after it are located by
// offset, and the rewrite does not shorten a file.
QString TestExcelModel::patched(const QString &name, const QByteArray &json, const QByteArray &found,
                                const QByteArray &put)
{
    const QString path = write(name, json);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return QString();
    QByteArray bytes = file.readAll();
    const int at = bytes.indexOf(found);
    // The bytes must occur exactly once. With a second match, starting anywhere after the first,
    // it would be unclear which record is changed.
    if (at < 0 || bytes.indexOf(found, at + 1) >= 0)
        return QString();
    bytes.replace(at, found.size(), put);
    // Goes back to the start and writes the whole content over itself; a short write also gives
    // the empty path.
    return file.seek(0) && file.write(bytes) == bytes.size() ? path : QString();
}

void TestExcelModel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The same values appear under different number formats, 3.7 plain and as 0.00, 40000 as two
    // kinds of date, so cells() can tell the effect of a format from that of the value. 40000.75
    // is that day at 18:00.
    m_books = write(QStringLiteral("books.xls"), R"({"sheets": [
        {"name": "Books", "rows": [
            ["Title", "Price", "Date", "EAN", "Count", "Share", "Notes"],
            ["One", 3.7, {"v": 40000, "fmt": "D-MMM-YY"}, 9782123456789, 3, {"v": 0.25, "fmt": "0%"}, "first\nsecond"],
            ["Two", {"v": 3.7, "fmt": "0.00"}, {"v": 40000, "fmt": "M/D/YY"}, {"b": true}, null,
             {"v": 1234.5, "fmt": "0.00E+00"}, {"v": 40000.75, "fmt": "YYYY-MM-DD HH:MM:SS"}]]},
        {"name": "Empty", "rows": []},
        {"name": "Small", "rows": [["a", "b"], ["c", "d"], ["e", "f"]]}]})");
    // write() only warns, so the missing file is caught here and not in each test that reads it.
    QVERIFY(QFileInfo::exists(m_books));
}

void TestExcelModel::newModelIsEmpty()
{
    ExcelModel model;
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    QVERIFY(!model.isOpen());
    QCOMPARE(model.sheetCount(), 0);
    QCOMPARE(model.currentSheetIndex(), -1);
    QCOMPARE(model.sheetName(0), QString());
    // Without a sheet a block is not an empty list: it is one row with one invalid value, whatever
    // bounds are asked for.
    QCOMPARE(model.values(0, 0, 5, 5), QList<QVariantList>{QVariantList{QVariant()}});
}

void TestExcelModel::signalsOnOpenAndClose()
{
    ExcelModel model;
    // One list for all the signals, so that the comparisons check their order and not only that
    // they came.
    QStringList events;
    connect(&model, &ExcelModel::fileOpened, this, [&] { events << QStringLiteral("opened"); });
    connect(&model, &ExcelModel::fileClosed, this, [&] { events << QStringLiteral("closed"); });
    connect(&model, &ExcelModel::currentSheetIndexChanged, this,
            [&](int index) { events << QStringLiteral("sheet %1").arg(index); });
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
        events << QStringLiteral("rows+ %1-%2").arg(first).arg(last);
    });
    connect(&model, &QAbstractItemModel::columnsInserted, this, [&](const QModelIndex &, int first, int last) {
        events << QStringLiteral("columns+ %1-%2").arg(first).arg(last);
    });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex &, int first, int last) {
        events << QStringLiteral("rows- %1-%2").arg(first).arg(last);
    });
    connect(&model, &QAbstractItemModel::columnsRemoved, this, [&](const QModelIndex &, int first, int last) {
        events << QStringLiteral("columns- %1-%2").arg(first).arg(last);
    });

    QVERIFY(model.open(m_books, QStringLiteral("ISO-8859-15")));
    // The sheet is announced last, after 3 rows and 7 columns are in, so a slot on
    // currentSheetIndexChanged finds the model filled.
    QCOMPARE(events, QStringList({"opened", "rows+ 0-2", "columns+ 0-6", "sheet 0"}));
    QCOMPARE(model.sheetCount(), 3);
    QCOMPARE(model.sheetName(2), QStringLiteral("Small"));
    events.clear();

    QVERIFY(model.open(m_books, QStringLiteral("windows-1252")));
    // Opening over an open file closes it first: the cells go, the sheet becomes -1, closed is
    // sent, and only then does the opening sequence run again.
    QCOMPARE(events, QStringList({"rows- 0-2", "columns- 0-6", "sheet -1", "closed", "opened", "rows+ 0-2",
                                  "columns+ 0-6", "sheet 0"}));
    events.clear();

    // A sheet without cells is loaded without rows or columns to announce.
    QVERIFY(model.setCurrentSheetIndex(1));
    // Changing the sheet passes through -1 as well, but the file stays open, so there is no closed
    // or opened.
    QCOMPARE(events, QStringList({"rows- 0-2", "columns- 0-6", "sheet -1", "sheet 1"}));
    QCOMPARE(model.rowCount(), 0);
    events.clear();
    model.close();
    // The empty sheet has no rows or columns to remove, so only the sheet and the file are
    // announced.
    QCOMPARE(events, QStringList({"sheet -1", "closed"}));
    QVERIFY(!model.isOpen());
}

void TestExcelModel::refusedSheets()
{
    ExcelModel model(m_books, QStringLiteral("ISO-8859-15"));
    QVERIFY(model.setCurrentSheetIndex(2));
    // The indexes just outside the valid range of 0 to 2.
    for (int index : {-1, 3}) {
        // Besides silencing the warning, this makes the test fail if the warning does not come, so
        // it also checks the text.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("bool ExcelModel::setCurrentSheetIndex(int) Can't set change "
                                                       "sheet to %1")
                                            .arg(index)));
        QVERIFY(!model.setCurrentSheetIndex(index));
        QCOMPARE(model.currentSheetIndex(), 2);
        // The refusal comes before anything is unloaded: the last cell of Small can still be read.
        QCOMPARE(model.cellText(2, 1).toString(), QStringLiteral("f"));
    }
}

void TestExcelModel::cells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("text");

    const QString format = DateTimeEditCustom::dateFormat();
    const QDate july6(2009, 7, 6);
    // Typed values are FreeXL's: a number keeps its decimals whatever its format.
    QTest::newRow("text") << 1 << 0 << QVariant("One") << QVariant("One");
    // This cell and the next hold the same number in two formats; the 0.00 format must not turn it
    // into "3.70".
    QTest::newRow("3.7 in General") << 1 << 1 << QVariant(3.7) << QVariant("3.7");
    QTest::newRow("3.7 as 0.00") << 2 << 1 << QVariant(3.7) << QVariant("3.7");
    QTest::newRow("date D-MMM-YY") << 1 << 2 << QVariant(july6) << QVariant(july6.toString(format));
    QTest::newRow("date M/D/YY") << 2 << 2 << QVariant(july6) << QVariant(july6.toString(format));
    // Too large for a 32-bit integer, the code comes as a double, while the 3 below comes as an
    // integer. Its text must still show 13 digits and no exponent.
    QTest::newRow("13-digit code") << 1 << 3 << QVariant(9782123456789.0) << QVariant("9782123456789");
    // FreeXL gives a boolean as the integer it is stored as.
    QTest::newRow("boolean") << 2 << 3 << QVariant(qint64(1)) << QVariant("1");
    QTest::newRow("integer") << 1 << 4 << QVariant(qint64(3)) << QVariant("3");
    QTest::newRow("blank") << 2 << 4 << QVariant() << QVariant();
    QTest::newRow("percentage") << 1 << 5 << QVariant(0.25) << QVariant("0.25");
    QTest::newRow("exponent") << 2 << 5 << QVariant(1234.5) << QVariant("1234.5");
    QTest::newRow("two lines") << 1 << 6 << QVariant("first\nsecond") << QVariant("first\nsecond");
    // The fraction .75 of the serial is three quarters of a day, 18:00. The text adds the time to
    // the date, with seconds.
    QTest::newRow("date and time") << 2 << 6 << QVariant(QDateTime(july6, QTime(18, 0)))
                                   << QVariant(july6.toString(format) + " 18:00:00");
    // The sheet's rows are 0 to 2, so row 3 gives an invalid value rather than an error.
    QTest::newRow("outside") << 3 << 0 << QVariant() << QVariant();
}

void TestExcelModel::cells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(QVariant, text);
    ExcelModel model(m_books, QStringLiteral("ISO-8859-15"));
    QCOMPARE(model.cellValue(row, column), value);
    // Equality between variants may convert their types, so 3 and 3.0 would pass for each other
    // without this check.
    QCOMPARE(model.cellValue(row, column).type(), value.type());
    QCOMPARE(model.cellText(row, column), text);
    // Outside the sheet the index is invalid and its data() empty, which is what the expected
    // values of that row are too.
    const QModelIndex index = model.index(row, column);
    QCOMPARE(index.data(Qt::DisplayRole), text);
    QCOMPARE(index.data(Qt::ToolTipRole), text);
    QCOMPARE(index.data(ExcelModel::ValueRole), value);
    if (index.isValid()) {
        // Dates and texts do not count as numbers: their numeric roles give 0, and TextRole is
        // empty for whatever is not a text cell.
        const bool number = value.type() == QVariant::Double || value.type() == QVariant::LongLong;
        QCOMPARE(index.data(ExcelModel::DoubleRole).toDouble(), number ? value.toDouble() : 0.0);
        QCOMPARE(index.data(ExcelModel::IntegerRole).toLongLong(), number ? value.toLongLong() : 0);
        QCOMPARE(index.data(ExcelModel::TextRole).toString(),
                 value.type() == QVariant::String ? value.toString() : QString());
        QCOMPARE(index.data(Qt::DecorationRole), QVariant());
    }
}

void TestExcelModel::formulaResults_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("text");

    // Column B of LibreOffice's sheet: the formulas' cached results; numbers as any number cell.
    const QDate july6(2009, 7, 6);
    // A whole result is still a double here, unlike the integer cell of cells_data(), but is shown
    // without decimals.
    QTest::newRow("number") << 1 << QVariant(42.0) << QVariant("42");
    QTest::newRow("fraction") << 2 << QVariant(0.25) << QVariant("0.25");
    QTest::newRow("date") << 3 << QVariant(july6) << QVariant(july6.toString(DateTimeEditCustom::dateFormat()));
    QTest::newRow("text") << 4 << QVariant("Tarvisk") << QVariant("Tarvisk");
    // An empty text is a value: a string of length 0, not the invalid variant that a blank cell
    // gives. The type check in formulaResults() keeps them apart.
    QTest::newRow("empty text") << 5 << QVariant("") << QVariant("");
    QTest::newRow("greek text") << 6 << QVariant(QStringLiteral("\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac"))
                                << QVariant(QStringLiteral("\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac"));
    QTest::newRow("true") << 7 << QVariant(true) << QVariant("true");
    QTest::newRow("false") << 8 << QVariant(false) << QVariant("false");
    // An error has no value, only a text to show, so an import takes nothing from the cell while
    // the user still sees that something is wrong.
    QTest::newRow("division by zero") << 9 << QVariant() << QVariant("#formula error");
    QTest::newRow("not available") << 10 << QVariant() << QVariant("#formula error");
    // STRING records going on in CONTINUE records, 8 and 16 bits a character.
    const QString ab = QStringLiteral("ab").repeated(5000);
    QTest::newRow("long text") << 11 << QVariant(ab) << QVariant(ab);
    // As many characters at two bytes each are 20,000 bytes, which needs the STRING record and two
    // more after it.
    const QString greek = QStringLiteral("\u0395\u03bb").repeated(5000);
    QTest::newRow("long greek text") << 12 << QVariant(greek) << QVariant(greek);
    QTest::newRow("reference to a cell") << 13 << QVariant(43.0) << QVariant("43");
}

void TestExcelModel::formulaResults()
{
    QFETCH(int, row);
    QFETCH(QVariant, value);
    QFETCH(QVariant, text);
    ExcelModel model(TestSupport::dataPath(QStringLiteral("import/excel/libreoffice-formulas.xls")),
                     QStringLiteral("ISO-8859-15"));
    // Row 0 and the thirteen rows listed above; a formula that was skipped would change the count.
    QCOMPARE(model.rowCount(), 14);
    QCOMPARE(model.cellValue(row, 1), value);
    QCOMPARE(model.cellValue(row, 1).type(), value.type());
    QCOMPARE(model.cellText(row, 1), text);
    const QModelIndex index = model.index(row, 1);
    QCOMPARE(index.data(Qt::DisplayRole), text);
    QCOMPARE(index.data(ExcelModel::ValueRole), value);
    // A boolean's numeric part is its 1 or 0.
    if (value.type() == QVariant::Bool)
        QCOMPARE(index.data(ExcelModel::DoubleRole).toDouble(), value.toBool() ? 1.0 : 0.0);
}

void TestExcelModel::longTexts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");

    // Strings of the shared-string table that go on over two CONTINUE records or more.
    const QString texts = QStringLiteral("import/excel/libreoffice-long-texts.xls");
    // The piece has 10 characters, so 2,000 of them make exactly 20,000. The accented letter still
    // fits in one byte.
    QTest::newRow("20,000 Latin-1 characters")
        << texts << 1 << QStringLiteral("Tarvisk \u00e9 ").repeated(2000).left(20000);
    // 32,767 characters is the most an Excel cell holds, so only that many of the 70,000 are
    // expected back.
    QTest::newRow("70,000 digits, cut by LibreOffice")
        << texts << 2 << QStringLiteral("0123456789").repeated(7000).left(32767);
    // Greek needs two bytes a character, and the Latin letters in the same string then take two as
    // well: 18,000 bytes, again more than two records hold.
    QTest::newRow("9,000 Greek and Latin characters")
        << texts << 3
        << QStringLiteral("\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac and Latin ").repeated(500).left(9000);
    // A short string placed after the long ones: it only reads right if the reader has ended each
    // of them at the correct byte.
    QTest::newRow("the string after them") << texts << 4 << "after";
    // "xlwt" is no path but a mark: longTexts() writes the workbook itself when it finds it.
    QTest::newRow("32,767 characters written by xlwt") << "xlwt" << 1 << QString(32767, QLatin1Char('x'));
}

void TestExcelModel::longTexts()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(QString, text);
    const QString path = file == "xlwt" ? write("long.xls", R"({"sheets": [{"name": "Books", "rows": [["Title"], [")" +
                                                                QByteArray(32767, 'x') + R"("]]}]})")
                                        : TestSupport::dataPath(file);
    ExcelModel model(path, QStringLiteral("ISO-8859-15"));
    QVERIFY2(model.isOpen(), qPrintable(model.errorString()));
    // The lengths come first, so a cut text fails with two numbers before the long strings are
    // compared.
    QCOMPARE(model.cellValue(row, 0).toString().size(), text.size());
    QCOMPARE(model.cellValue(row, 0), QVariant(text));
    QCOMPARE(model.cellText(0, 0), QVariant("Title"));
    QVERIFY(ExcelModel::isValidFile(path));
}

void TestExcelModel::dates1904()
{
    const QString path = write(QStringLiteral("1904.xls"), R"({"dates_1904": true, "sheets": [{"name": "S", "rows": [
        [{"v": 40000, "fmt": "D-MMM-YY"}, {"v": 0.5, "fmt": "HH:MM:SS"}], ["x", "y"]]}]})");
    ExcelModel model(path, QStringLiteral("ISO-8859-15"));
    // With this setting serial 0 is 1 January 1904, so 40000 falls 1,462 days later than in the
    // other workbooks: 7 July 2013 in place of 6 July 2009.
    QCOMPARE(model.cellValue(0, 0), QVariant(QDate(2013, 7, 7)));
    // A serial below 1 under a time format is a time alone; half a day is 12:00.
    QCOMPARE(model.cellValue(0, 1), QVariant(QTime(12, 0)));
}

void TestExcelModel::headersAfterZ()
{
    QByteArray row = "[";
    // Thirty columns, four more than the alphabet has letters; the same row is written twice.
    for (int i = 0; i < 30; ++i)
        row += QByteArray::number(i) + (i < 29 ? "," : "]");
    const QString path =
        write(QStringLiteral("wide.xls"), R"({"sheets": [{"name": "W", "rows": [)" + row + "," + row + "]}]}");
    ExcelModel model(path, QStringLiteral("ISO-8859-15"));
    QCOMPARE(model.columnCount(), 30);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("A"));
    QCOMPARE(model.headerData(25, Qt::Horizontal).toString(), QStringLiteral("Z"));
    QCOMPARE(model.headerData(26, Qt::Horizontal).toString(), QStringLiteral("AA"));
    QCOMPARE(model.headerData(27, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("AB"));
    // There are 26 names of one letter and 676 of two, 702 in all, so index 701 is the last of
    // them, ZZ, and 702 starts over with AAA.
    QCOMPARE(ExcelModel::columnName(701), QStringLiteral("ZZ"));
    QCOMPARE(ExcelModel::columnName(702), QStringLiteral("AAA"));
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    // The arguments are row and column from 0, while the name puts the column first and counts
    // rows from 1.
    QCOMPARE(model.cellName(0, 26), QStringLiteral("AA1"));
    QCOMPARE(model.cellName(1, 1), QStringLiteral("B2"));
}

void TestExcelModel::blocks_data()
{
    // In the order of values(): first row, first column, last row, last column, all from 0 and
    // included.
    QTest::addColumn<QList<int>>("bounds");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("inside") << QList<int>{0, 0, 1, 1} << QStringList{"a b", "c d"};
    // Rows 1 to 40 and columns -3 to 9 are cut to what Small has, rows 1 to 2 and columns 0 to 1.
    QTest::newRow("beyond the sheet") << QList<int>{1, -3, 40, 9} << QStringList{"c d", "e f"};
    // Rows given as 2 to 0 are not exchanged, as an import would do: the block is the first row
    // alone, and column 1 of row 2 is "f".
    QTest::newRow("first row after last") << QList<int>{2, 1, 0, 1} << QStringList{"f"};
}

void TestExcelModel::blocks()
{
    QFETCH(QList<int>, bounds);
    QFETCH(QStringList, rows);
    ExcelModel model(m_books, QStringLiteral("ISO-8859-15"));
    QVERIFY(model.setCurrentSheetIndex(2));
    QStringList texts;
    const QList<QVariantList> block = model.values(bounds[0], bounds[1], bounds[2], bounds[3]);
    for (const QVariantList &line : block) {
        QStringList cells;
        for (const QVariant &cell : line)
            cells << cell.toString();
        texts << cells.join(' ');
    }
    QCOMPARE(texts, rows);
    // The two sides differ: past the last row the list is empty, while row -1 gives a row as wide
    // as the sheet with invalid values.
    QCOMPARE(model.rowValues(3), QVariantList());
    QCOMPARE(model.rowValues(-1), QVariantList({QVariant(), QVariant()}));
    QCOMPARE(model.allValues().size(), 3);
}

void TestExcelModel::validFiles_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("valid");
    QTest::newRow("two rows") << QByteArray(R"({"sheets": [{"name": "S", "rows": [["a"], ["b"]]}]})") << true;
    // Only the first sheet counts, and it needs at least two rows; the three rows of the second do
    // not help.
    QTest::newRow("first sheet of one row")
        << QByteArray(
               R"({"sheets": [{"name": "S", "rows": [["a", "b"]]}, {"name": "T", "rows": [["a"], ["b"], ["c"]]}]})")
        << false;
    QTest::newRow("empty first sheet") << QByteArray(R"({"sheets": [{"name": "S", "rows": []}]})") << false;
}

void TestExcelModel::validFiles()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, valid);
    const QString path = write(QString::fromLatin1(QTest::currentDataTag()) + ".xls", json);
    QCOMPARE(ExcelModel::isValidFile(path), valid);
    QVERIFY(!ExcelModel::isValidFile(m_dir.filePath("missing.xls")));
}

void TestExcelModel::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Reads the workbook of initTestCase(), so these rows are cut from a file known to open.
    QFile books(m_books);
    QVERIFY(books.open(QIODevice::ReadOnly));
    const QByteArray whole = books.readAll();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << whole.left(whole.size() / 2);
    // Starts with the signature of a ZIP archive, which an .xlsx is. The length 8 is given because
    // the bytes contain zeros, at which a plain C string would end.
    QTest::newRow("a renamed .xlsx") << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + QByteArray(600, 'x');
    QByteArray noise(5000, '\0');
    // A fixed formula in place of a random generator: the noise is the same in every run, so a
    // failure can be repeated.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("random bytes") << noise;
    // The first 512 bytes are the header of the compound file that holds a workbook; the sectors
    // it points to are gone.
    QByteArray header = whole.left(512);
    QTest::newRow("a header alone") << header;
}

void TestExcelModel::hostileFiles()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir.filePath("hostile.xls");
    QVERIFY(ImportFixtures::writeFile(path, bytes));
    ExcelModel model;
    // The warning names the path and must come exactly once for this open(); the test fails if it
    // does not.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("bool ExcelModel::open(const QString&, const QString&) Can't open file " + path));
    QVERIFY(!model.open(path, QStringLiteral("ISO-8859-15")));
    QVERIFY(!model.isOpen());
    QCOMPARE(model.rowCount(), 0);
    // The quick check and open() must agree that the file can't be used.
    QVERIFY(!ExcelModel::isValidFile(path));
}

void TestExcelModel::brokenHelper_data()
{
    QTest::addColumn<QByteArray>("script");
    // Each script takes the place of the helper. This one kills itself, as a crash inside FreeXL
    // would kill the real one.
    QTest::newRow("killed by a signal") << QByteArray("kill -SEGV $$\n");
    // A text in the stream has its length before it, in four bytes with the highest first: octal
    // 023 is 19, the length of "tarvisk-xls-cells/1". The greeting is thus correct, one W follows,
    // and the stream ends there. The last script goes on after the W with a sheet count of over a
    // thousand million, which must be refused without reserving memory for it.
    QTest::newRow("stops mid-stream") << QByteArray("printf '\\000\\000\\000\\023tarvisk-xls-cells/1W'\n");
    // The exit code alone marks a failure here; the script writes nothing.
    QTest::newRow("fails") << QByteArray("exit 3\n");
    QTest::newRow("writes nonsense") << QByteArray("head -c 5000 /dev/zero\n");
    // Room for the sheet names is made only once they are there.
    QTest::newRow("claims a thousand million sheets")
        << QByteArray("printf '\\000\\000\\000\\023tarvisk-xls-cells/1W\\100\\000\\000\\003'\n");
}

// FreeXL breaking on a workbook breaks its helper only: the model says the file is unreadable.
void TestExcelModel::brokenHelper()
{
    QFETCH(QByteArray, script);
    const QString helper = m_dir.filePath("helper.sh");
    QVERIFY(ImportFixtures::writeFile(helper, "#!/bin/sh\n" + script));
    // Without the right to execute it the script would not start, and the test would only show
    // that a missing helper is handled.
    QVERIFY(QFile::setPermissions(helper, QFile::permissions(helper) | QFileDevice::ExeOwner));
    // The path is static, shared by every model in the process, so it has to be put back before
    // the test ends.
    ExcelModel::setHelperPath(helper);
    ExcelModel model;
    QTest::ignoreMessage(QtWarningMsg, qPrintable("bool ExcelModel::open(const QString&, const QString&) Can't open "
                                                  "file " +
                                                  m_books));
    const bool opened = model.open(m_books, QStringLiteral("ISO-8859-15"));
    const bool valid = ExcelModel::isValidFile(m_books);
    // Put back before the first check: a failing QVERIFY returns at once, and the broken helper
    // would then serve all the tests that follow. That is why both results are stored first.
    ExcelModel::setHelperPath(QString());
    QVERIFY(!opened);
    QVERIFY(!valid);
    QVERIFY(!model.isOpen());
    // The same workbook reads again with the usual helper, which shows that the fault lay with the
    // script and left nothing behind.
    QVERIFY(ExcelModel::isValidFile(m_books));
}

void TestExcelModel::unreadableWorkbooksSayWhy_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("why");
    QTest::newRow("a string index past the table") << "string index"
                                                   << "FreeXL read 0 of its 1 sheets";
    // The message writes the number as the user's locale does, so the expected text is built the
    // same way and not typed in.
    QTest::newRow("a sheet claiming 16 million cells")
        << "claim" << QStringLiteral("its sheets claim %1 cells").arg(QLocale().toString(16000000));
    QTest::newRow("no workbook") << "text"
                                 << "no Excel 97-2003 (.xls) workbook";
}

void TestExcelModel::unreadableWorkbooksSayWhy()
{
    QFETCH(QString, fault);
    QFETCH(QString, why);
    QString path;
    if (fault == "string index") {
        // FreeXL opens it, and reports no sheet.
        path = TestSupport::dataPath(QStringLiteral("import/excel/sst-index-past-the-table.xls"));
    } else if (fault == "claim") {
        // The DIMENSION record (its 14 bytes: first row, row after the last, first and next
        // column, reserved) of a sheet of 2 rows and 1 column, made to claim 16,000,000 rows.
        path = patched("claim.xls", R"({"sheets": [{"name": "S", "rows": [["a"], ["b"]]}]})",
                       QByteArray::fromHex("00020e00000000000200000000000100"),
                       QByteArray::fromHex("00020e00000000000024f40000000100"));
    } else {
        // A text file with the extension .xls, as a renamed CSV export would be.
        path = m_dir.filePath("notes.xls");
        QVERIFY(ImportFixtures::writeFile(path, "Title;Pages\nDune;412\n"));
    }
    // patched() gives an empty path when its record is not found exactly once; without this check
    // the open() below would fail for the wrong reason.
    QVERIFY(!path.isEmpty());
    ExcelModel model;
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("bool ExcelModel::open(const QString&, const QString&) Can't open file " + path));
    QVERIFY(!model.open(path, QStringLiteral("ISO-8859-15")));
    QVERIFY(!model.isOpen());
    // Only a part of the message is compared, the reason itself; the words around it are free to
    // change.
    QVERIFY2(model.errorString().contains(why), qPrintable(model.errorString()));
    QVERIFY(!ExcelModel::isValidFile(path));
    // A workbook that reads afterwards leaves no reason behind.
    QVERIFY(model.open(m_books, QStringLiteral("ISO-8859-15")));
    // The same model is used again on purpose: an old reason shown beside a workbook that opened
    // would mislead the user.
    QCOMPARE(model.errorString(), QString());
}

void TestExcelModel::workbookWithoutSheetsOpens()
{
    // The sheet's BOUNDSHEET record (type 0x85, 13 bytes for "Books") made a record of no
    // meaning: the workbook names no sheet, and opens with none.
    const QString path = patched("nosheet.xls", R"({"sheets": [{"name": "Books", "rows": [["a"], ["b"]]}]})",
                                 QByteArray::fromHex("85000d00"), QByteArray::fromHex("86000d00"));
    // Stops the test when the record to change was not found, for then nothing has been tested.
    QVERIFY(!path.isEmpty());
    ExcelModel model;
    QSignalSpy opened(&model, &ExcelModel::fileOpened);
    // No sheet named and none read is a success, unlike the string index case above, where one
    // sheet is named and none can be read.
    QVERIFY(model.open(path, QStringLiteral("ISO-8859-15")));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(model.sheetCount(), 0);
    // Open, yet with no current sheet: code that uses the index must expect -1 here as well as in
    // a closed model.
    QCOMPARE(model.currentSheetIndex(), -1);
    QCOMPARE(model.errorString(), QString());
}

void TestExcelModel::framedRows()
{
    ExcelTableView view;
    view.resize(500, 300);
    // The view comes with a model of its own; the test opens the workbook in that one.
    QVERIFY(view.excelModel());
    QVERIFY(view.excelModel()->open(m_books, QStringLiteral("ISO-8859-15")));
    QVERIFY(view.excelModel()->setCurrentSheetIndex(2));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Takes a picture of the view and looks at one point, 10 pixels inside the first column so as
    // to miss its left edge. Called with the top of a row, it tells whether the frame's line is
    // drawn there.
    const auto redAt = [&view](int y) {
        const QImage image = view.viewport()->grab().toImage();
        return image.pixelColor(view.columnViewportPosition(0) + 10, y) == QColor(Qt::red);
    };
    // Every row while no rows are chosen.
    QVERIFY(redAt(view.rowViewportPosition(0)));
    // The ends are given in reverse: rows 1 and 2 are framed and row 0 is not, while startingRow()
    // still returns the 2 that was set. Only the drawing puts them in order.
    view.setStartingRow(2);
    view.setEndingRow(1);
    QCOMPARE(view.startingRow(), 2);
    QVERIFY(!redAt(view.rowViewportPosition(0)));
    QVERIFY(redAt(view.rowViewportPosition(1)));
    TestSupport::grabForReview(&view, QStringLiteral("excelpreview"));
    // Setting a model, even the same one, forgets the chosen rows, since they may not exist in the
    // new sheet.
    view.setModel(view.excelModel());
    QCOMPARE(view.startingRow(), -1);
    QCOMPARE(view.endingRow(), -1);
}

QTEST_MAIN(TestExcelModel)
#include "tst_excelmodel.moc"
