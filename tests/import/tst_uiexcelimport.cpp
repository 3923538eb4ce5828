/*
 * Writes small .xls workbooks, takes the import wizard through its pages and checks the refusals,
 * the records written and the settings kept for the next wizard. The workbooks are made once,
 * while the settings are reset and a book collection is opened afresh for each test. Most tests
 * build a wizard on that fixture, set its widgets by object name, press its buttons and wait for
 * the import thread's finished signal. Dialogs are answered and recorded by the fixture's answers
 * object, so a file must be queued before the click that asks for it. Results are then read from
 * the database, the table model, the cards or a second wizard.
 */
#include "applicationsettings.h"
#include "cardcollectionproxy.h"
#include "cardcollectionwidget.h"
#include "controllerfixture.h"
#include "dbrequestinfo.h"
#include "excelfieldmappingmodel.h"
#include "excelimportthread.h"
#include "excelmodel.h"
#include "exceltableview.h"
#include "fieldstringwidget.h"
#include "importfixtures.h"
#include "sqlenginerecords.h"
#include "testsupport.h"
#include "uiexcelimport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <climits>

// The wizard over the book template, driven through its buttons as a user would.
class TestUIExcelImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstUse();
    void refusals();
    void importAndRestore();
    void storedMaskGone();
    void storedColumnBeforeTheFirst();
    void cellsStoredAsTheWizardShowsThem_data();
    void cellsStoredAsTheWizardShowsThem();
    void storedNumbersCheckedAgainstTheWorkbook_data();
    void storedNumbersCheckedAgainstTheWorkbook();
    void unreadableWorkbookSaysWhy();
    void codecKeepsTheSheet();
    void closingDuringAnImport();

private:
    // Holds the generated workbooks and removes them when the test object is destroyed. The paths
    // below point into it and are set in initTestCase().
    QTemporaryDir m_dir;
    QString m_workbook;
    QString m_big;
    QString m_plainCells;
    // Lives for one test function. The wizards are locals with the fixture's window as parent, so
    // they are gone before cleanup() drops that window, which would otherwise try to delete them
    // itself.
    std::unique_ptr<ControllerFixture> m_fixture;

    // Searches the wizard's whole widget tree by object name. An unknown name or a wrong type
    // gives a null pointer, which the callers dereference without a check, so names used here must
    // match those of the wizard.
    template <typename T> static T *child(UIExcelImport &wizard, const char *name)
    {
        return wizard.findChild<T *>(QLatin1String(name));
    }
    // Checks the button first, because a click on a hidden or disabled one would simply do nothing
    // and the failure would show up much later. A failed check returns from this helper only; the
    // calling test goes on.
    static void press(UIExcelImport &wizard, QWizard::WizardButton which)
    {
        QAbstractButton *b = wizard.button(which);
        QVERIFY(b && b->isVisible() && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Chooses the workbook through the file dialog and goes to the mask page.
    void toMaskPage(UIExcelImport &wizard, const QString &file, int startingRow);
    // Counts the books that carry no trash mark.
    int liveBooks() const
    {
        return m_fixture->scalar("SELECT COUNT(*) FROM book WHERE reserved_trash_tag IS NULL").toInt();
    }
};

void TestUIExcelImport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_workbook = m_dir.filePath("books.xls");
    QString error;
    // Two sheets, so that the tests can tell a chosen sheet from the default first one. "Books"
    // has a header and three records; 12.7 is there to see what an integer field makes of a
    // fraction.
    QVERIFY2(ImportFixtures::writeXls(m_workbook, R"({"sheets": [
        {"name": "Notes", "rows": [["n"], ["m"]]},
        {"name": "Books", "rows": [["Title", "Pages"], ["Dune", 412], ["Emma", 12.7], ["Ubik", 3]]}]})",
                                      &error),
             qPrintable(error));
    // Writes the JSON rows by hand: each of the 5000 rows is followed by a comma, except the last,
    // i = 4999, which gets the bracket that closes the array. The literal appended below closes
    // the sheet, the list and the document.
    QByteArray rows = "[";
    for (int i = 0; i < 5000; ++i)
        rows += "[\"Title " + QByteArray::number(i) + "\"]" + (i < 4999 ? "," : "]");
    m_big = m_dir.filePath("big.xls");
    QVERIFY(ImportFixtures::writeXls(m_big, R"({"sheets": [{"name": "S", "rows": )" + rows + "}]}"));
    m_plainCells = m_dir.filePath("plain.xls");
    // One row for each kind of cell. Dates and times are numbers with a display format, the time
    // being the fraction of a day: 0.75 shown as a time is 18:00:00. The long code shows whether a
    // large number keeps its digits.
    QVERIFY2(ImportFixtures::writeXls(m_plainCells, R"({"sheets": [{"name": "Plain", "rows": [["Kind", "Value"],
        ["integer", 42], ["fraction", 0.25], ["code", 9782123456789], ["date", {"v": 40000, "fmt": "D-MMM-YY"}],
        ["date and time", {"v": 40000.75, "fmt": "YYYY-MM-DD HH:MM:SS"}], ["time", {"v": 0.75, "fmt": "HH:MM:SS"}],
        ["boolean", {"b": true}], ["text", "Tarvisk"]]}]})",
                                      &error),
             qPrintable(error));
}

void TestUIExcelImport::init()
{
    // The settings object is shared by the whole program run and an import stores its choices
    // there. Without this reset a wizard would start from what an earlier test left behind.
    ApplicationSettings::instance()->excelImport.setParameters(ExcelImportParameters());
    m_fixture = std::make_unique<ControllerFixture>(QStringLiteral("book"), QStringLiteral("Books"));
    QVERIFY(m_fixture->open());
}

void TestUIExcelImport::cleanup()
{
    // Also runs after a failed test, so that the next init() begins without an open collection.
    m_fixture.reset();
}

// Leaves the wizard on the mask page with the sheet and the first row chosen. The row is given as
// the spin box shows it: counted from 1, with 0 for the beginning of the sheet. As in press(), a
// failed check ends only this helper.
void TestUIExcelImport::toMaskPage(UIExcelImport &wizard, const QString &file, int startingRow)
{
    // The click below asks for a file at once, so the answer must already be waiting.
    m_fixture->answers->queueFile(file);
    QTest::mouseClick(child<QToolButton>(wizard, "tbExcelFile"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(wizard, "leExcelFile")->text(), file);
    press(wizard, QWizard::NextButton);
    QCOMPARE(wizard.currentId(), int(UIExcelImport::SheetRangePage));
    auto *sheets = child<QComboBox>(wizard, "cbSheet");
    // Takes the second sheet where there is one, which is "Books" in the small workbook; a
    // workbook with a single sheet keeps its only choice.
    if (sheets->count() > 1)
        sheets->setCurrentIndex(1);
    child<QSpinBox>(wizard, "sbStartingRow")->setValue(startingRow);
    TestSupport::grabForReview(&wizard, QStringLiteral("excelwizard-sheet"));
    press(wizard, QWizard::NextButton);
    QCOMPARE(wizard.currentId(), int(UIExcelImport::MaskFieldsPage));
}

void TestUIExcelImport::firstUse()
{
    UIExcelImport wizard(m_fixture->proxy, m_fixture->window.get());
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Excel Import Wizard"));
    QCOMPARE(child<QLineEdit>(wizard, "leExcelFile")->text(), QString());
    QCOMPARE(child<QComboBox>(wizard, "cbTextCodec")->currentText(), QStringLiteral("windows-1254"));
    QCOMPARE(child<QComboBox>(wizard, "cbMask")->currentData().toString(), QStringLiteral("book"));
    // Without a file the preview has its model already, but nothing is open in it.
    QVERIFY(!child<ExcelTableView>(wizard, "etvPreview")->excelModel()->isOpen());
    QCOMPARE(wizard.button(QWizard::CommitButton)->text(), QStringLiteral("excel-import: Import"));
    TestSupport::grabForReview(&wizard, QStringLiteral("excelwizard-file"));
}

// Provokes three refusals in one wizard: a missing file, a file that breaks after the first page,
// and an empty mapping. Each must leave the page as it is and show exactly one message, which is
// why the recorded messages are cleared in between.
void TestUIExcelImport::refusals()
{
    UIExcelImport wizard(m_fixture->proxy, m_fixture->window.get());
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    auto *path = child<QLineEdit>(wizard, "leExcelFile");
    path->setText(m_dir.filePath("missing.xls"));
    press(wizard, QWizard::NextButton);
    QCOMPARE(wizard.currentId(), int(UIExcelImport::ExcelFilePage));
    QCOMPARE(m_fixture->answers->messageTexts(),
             QStringList{"excel-import: You have to choose a valid Excel file to continue"});
    m_fixture->answers->clear();

    path->setText(m_workbook);
    press(wizard, QWizard::NextButton);
    QCOMPARE(wizard.currentId(), int(UIExcelImport::SheetRangePage));
    // The file turns unreadable behind the wizard's back: no sheet to go on with.
    const QString broken = m_dir.filePath("broken.xls");
    QVERIFY(ImportFixtures::writeFile(broken, "not a workbook"));
    // Has to be registered before the warning can be printed, hence before the path changes. Qt
    // Test also fails the test if the announced message never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("bool ExcelModel::open(const QString&, const QString&) Can't open file " + broken));
    // The path is changed while the second page is showing, so Next has to notice that the
    // workbook behind that page is no longer usable.
    path->setText(broken);
    press(wizard, QWizard::NextButton);
    QCOMPARE(wizard.currentId(), int(UIExcelImport::SheetRangePage));
    QCOMPARE(m_fixture->answers->messageTexts(),
             QStringList{"excel-import: No sheet in the excel file or unsupported file format."});
    m_fixture->answers->clear();

    path->setText(m_workbook);
    // With the readable workbook back, the same button goes on: the refusal has left the wizard
    // usable.
    press(wizard, QWizard::NextButton);
    QCOMPARE(wizard.currentId(), int(UIExcelImport::MaskFieldsPage));
    // Blank choices map nothing.
    QVERIFY(wizard.mappingModel()->setData(wizard.mappingModel()->index(0, 1), QString()));
    press(wizard, QWizard::CommitButton);
    QCOMPARE(wizard.currentId(), int(UIExcelImport::MaskFieldsPage));
    QCOMPARE(m_fixture->answers->messageTexts(),
             QStringList{"excel-import: You have to map at least one field to continue."});
    // None of the refused steps may have written a record.
    QCOMPARE(liveBooks(), 0);
}

void TestUIExcelImport::importAndRestore()
{
    {
        // The inner scope destroys this wizard before the second one is built, so that whatever
        // the second shows comes from the stored settings.
        UIExcelImport wizard(m_fixture->proxy, m_fixture->window.get());
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        toMaskPage(wizard, m_workbook, 2);
        ExcelFieldMappingModel *mapping = wizard.mappingModel();
        // A row of the mapping model stands for a column of the sheet, and its first cell shows a
        // sample from the chosen starting row: "Dune" from row 2, not the header "Title".
        QCOMPARE(mapping->index(0, 0).data().toString(), QStringLiteral("Dune"));
        // Column 1 of the mapping takes the code of the field that the sheet column goes into.
        QVERIFY(mapping->setData(mapping->index(0, 1), QStringLiteral("title")));
        QVERIFY(mapping->setData(mapping->index(1, 1), QStringLiteral("pages_number")));
        TestSupport::grabForReview(&wizard, QStringLiteral("excelwizard-mask"));
        // Created before the import starts, since a fast run could finish before a later spy is
        // listening. The first argument of this signal tells whether the import succeeded.
        QSignalSpy finished(wizard.importThread(), &ExcelImportThread::finished);
        QSignalSpy closed(&wizard, &QDialog::finished);
        press(wizard, QWizard::CommitButton);
        QCOMPARE(wizard.currentId(), int(UIExcelImport::ImportPage));
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(m_fixture->answers->messageTexts(),
                 QStringList{"excel-import: The excel import process was successful."});
        TestSupport::grabForReview(&wizard, QStringLiteral("excelwizard-import"));
        // After a success the wizard closes by itself, possibly a little later than the message,
        // so the check is retried.
        QTRY_VERIFY(!wizard.isVisible());
    }
    // Three records and not four: the header row lies before the starting row.
    QCOMPARE(liveBooks(), 3);
    // The page count is a whole number, so 12.7 is stored rounded, not cut, to 13.
    QCOMPARE(m_fixture->scalar("SELECT pages_number FROM book WHERE title = 'Emma'").toDouble(), 13.0);
    const ExcelImportParameters stored = ApplicationSettings::instance()->excelImport.parameters();
    QCOMPARE(stored.fileName, m_workbook);
    QCOMPARE(stored.sheetIndex, 1);
    // Stored rows count from 0 while the spin box counts from 1: the 2 chosen above is kept as 1.
    // In the same way the end box's 0 is kept as -1, which means up to the last row.
    QCOMPARE(stored.startingRow, 1);
    QCOMPARE(stored.endingRow, -1);
    QCOMPARE(stored.mask, QStringLiteral("book"));

    // The next wizard starts from those choices.
    UIExcelImport again(m_fixture->proxy, m_fixture->window.get());
    QCOMPARE(child<QLineEdit>(again, "leExcelFile")->text(), m_workbook);
    QCOMPARE(child<QComboBox>(again, "cbSheet")->currentText(), QStringLiteral("Books"));
    // The way back adds one again: the stored 1 shows as 2 and the stored -1 as 0, which the end
    // box displays as a word.
    QCOMPARE(child<QSpinBox>(again, "sbStartingRow")->value(), 2);
    QCOMPARE(child<QSpinBox>(again, "sbEndingRow")->value(), 0);
    QCOMPARE(child<QSpinBox>(again, "sbEndingRow")->text(), QStringLiteral("excel-import: End"));
    QCOMPARE(child<QComboBox>(again, "cbTextCodec")->currentText(), stored.textCodec);
    QCOMPARE(again.mappingModel()->mapping(), stored.fields);
    // The mapping is keyed by the sheet column; the first part of each value is the field code and
    // the second a custom value.
    QCOMPARE(again.mappingModel()->mapping().value(1).first, QStringLiteral("pages_number"));
}

void TestUIExcelImport::storedMaskGone()
{
    ExcelImportParameters stored;
    stored.fileName = m_workbook;
    stored.sheetIndex = 1;
    // No such template exists. The choice falls back to the first one and the field mapping is
    // dropped with it, even though "title" would exist there, while the file and the sheet are
    // still restored.
    stored.mask = QStringLiteral("vanished");
    stored.fields = {{0, {"title", ""}}};
    ApplicationSettings::instance()->excelImport.setParameters(stored);
    UIExcelImport wizard(m_fixture->proxy, m_fixture->window.get());
    QCOMPARE(child<QComboBox>(wizard, "cbMask")->currentIndex(), 0);
    QVERIFY(wizard.mappingModel()->mapping().isEmpty());
    QCOMPARE(child<QComboBox>(wizard, "cbSheet")->currentText(), QStringLiteral("Books"));
}

void TestUIExcelImport::storedColumnBeforeTheFirst()
{
    // As a hand-edited settings file holds it: a key that is no number reads as column 0, and
    // the negative one is kept, as setMapping keeps it.
    const QString xml = QStringLiteral(R"(<excel_import class="ExcelObjectMapping">
        <file_name val="%1"/><mask val="book"/><sheet_index val="1"/><starting_row val="1"/>
        <ending_row val="-1"/><text_codec val="UTF-8"/>
        <fields class="XmlObjectMappingMap"><map_keys val="x -1 1"/><values>
            <OBJECT class="ExcelObjectFieldMapping"><field_name val="title"/><custom_value val=""/></OBJECT>
            <OBJECT class="ExcelObjectFieldMapping"><field_name val="authors"/><custom_value val=""/></OBJECT>
            <OBJECT class="ExcelObjectFieldMapping"><field_name val="pages_number"/><custom_value val=""/></OBJECT>
        </values></fields></excel_import>)")
                            .arg(m_workbook.toHtmlEscaped());
    QString error;
    // The three keys pair up with the three values in order: "x" reads as 0 and takes the title,
    // -1 the authors and 1 the number of pages.
    QVERIFY2(ApplicationSettings::instance()->excelImport.fromXml(xml, QStringLiteral("excel_import"), &error),
             qPrintable(error));
    UIExcelImport wizard(m_fixture->proxy, m_fixture->window.get());
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // The map sorts its keys, so -1 comes first whatever its place in the settings text.
    QCOMPARE(wizard.mappingModel()->mapping().keys(), QList<int>({-1, 0, 1}));
    // No file or mapping is chosen by hand: the restored settings alone must carry the wizard
    // through both pages.
    press(wizard, QWizard::NextButton);
    press(wizard, QWizard::NextButton);
    QCOMPARE(wizard.currentId(), int(UIExcelImport::MaskFieldsPage));
    QSignalSpy finished(wizard.importThread(), &ExcelImportThread::finished);
    press(wizard, QWizard::CommitButton);
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), true);
    // The column before the first is a cell the rows do not have: nothing is written of it.
    QCOMPARE(liveBooks(), 3);
    QCOMPARE(m_fixture->scalar("SELECT COUNT(*) FROM book WHERE authors IS NULL OR authors = ''").toInt(), 3);
    // The neighbouring columns are not shifted by the odd key: "Dune" still gets its 412 pages
    // from column 1.
    QCOMPARE(m_fixture->scalar("SELECT pages_number FROM book WHERE title = 'Dune'").toDouble(), 412.0);
}

void TestUIExcelImport::cellsStoredAsTheWizardShowsThem_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("formula results") << TestSupport::dataPath(QStringLiteral("import/excel/libreoffice-formulas.xls"));
    // This path is already set, because initTestCase() runs before the data functions.
    QTest::newRow("plain cells") << m_plainCells;
}

// Column A into the title, column B into the summary, a text field: the database, the table and
// the card hold each cell's text as the preview shows it, not a day number, "42.0" or "1".
void TestUIExcelImport::cellsStoredAsTheWizardShowsThem()
{
    QFETCH(QString, file);
    // Expected texts, from title to summary. The later maps are built the same way, so the order
    // of the records does not matter, but two rows with the same title would collapse into one.
    QMap<QString, QString> shown;
    {
        // The preview's model belongs to this wizard, so the texts are copied out before the scope
        // ends.
        UIExcelImport wizard(m_fixture->proxy, m_fixture->window.get());
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        toMaskPage(wizard, file, 2);
        // An error result shows its mark in the preview but has no value to store.
        const ExcelModel *sheet = child<ExcelTableView>(wizard, "etvPreview")->excelModel();
        // Starts at 1 to skip the header, in step with the starting row 2 given above, which
        // counts from 1.
        for (int row = 1; row < sheet->rowCount(); ++row)
            shown.insert(sheet->index(row, 0).data().toString(),
                         sheet->cellValue(row, 1).isValid() ? sheet->index(row, 1).data().toString() : QString());
        ExcelFieldMappingModel *mapping = wizard.mappingModel();
        QVERIFY(mapping->setData(mapping->index(0, 1), QStringLiteral("title")));
        QVERIFY(mapping->setData(mapping->index(1, 1), QStringLiteral("summary")));
        QSignalSpy finished(wizard.importThread(), &ExcelImportThread::finished);
        press(wizard, QWizard::CommitButton);
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.first().first().toBool(), true);
        QTRY_VERIFY(!wizard.isVisible());
    }

    QMap<QString, QString> stored;
    // First of three readings of the same records: straight from the database, without the
    // program's own models in between.
    QSqlQuery query(m_fixture->db()->database());
    QVERIFY(query.exec(QStringLiteral("SELECT title, summary FROM book")));
    while (query.next())
        stored.insert(query.value(0).toString(), query.value(1).toString());
    // A null QString equals an empty one, so a cell without a value matches whether the database
    // holds NULL or an empty text.
    QCOMPARE(stored, shown);

    // The table as the import left it, before any reading back.
    QVERIFY(m_fixture->waitForRows(shown.size()));
    SQLModel *rows = m_fixture->model();
    QMap<QString, QString> listed;
    for (int row = 0; row < rows->rowCount(); ++row) {
        // A record does not know its field names. Its table column names the table, the model
        // gives that table's list of fields, and the place of a field in the list is its column in
        // the record.
        const SQLEngineRecord *record = rows->recordAt(row);
        const QStringList names = rows->fieldNames().value(record->value(DBRequestInfo::tableColumn).toString());
        listed.insert(record->value(names.indexOf(QStringLiteral("title"))).toString(),
                      record->value(names.indexOf(QStringLiteral("summary"))).toString());
    }
    QCOMPARE(listed, shown);

    // Each record's card, opened from its row as a user opens it.
    auto *cards = static_cast<CardCollectionProxy *>(m_fixture->proxy->cardCollectionProxy());
    QMap<QString, QString> carded;
    for (int row = 0; row < rows->rowCount(); ++row) {
        // Persistent, so that it follows its row if the model changes while the card is being
        // opened.
        const QPersistentModelIndex index(rows->index(row, 0));
        m_fixture->viewPanel()->collectionWidget()->setSelection({index}, index, QAbstractItemView::EnsureVisible);
        m_fixture->proxy->editCurrentRecordSelection();
        // Asked for again in each round, after the record has been opened; a missing card proxy
        // ends in the same check as a missing card.
        CardCollectionWidget *card = cards ? cards->cardWidget() : nullptr;
        QVERIFY(card);
        QVERIFY(QTest::qWaitForWindowExposed(card));
        // Reset for each card, so that a card lacking one of the fields fails below instead of
        // reusing a widget found in the round before.
        FieldStringWidget *title = nullptr;
        FieldStringWidget *summary = nullptr;
        for (CommonFieldWidget *field : card->fieldWidgets()) {
            // The cast gives null for a widget of another kind, so the check after the loop also
            // proves that both fields are edited as text.
            if (field->fieldCode() == QLatin1String("title"))
                title = qobject_cast<FieldStringWidget *>(field);
            else if (field->fieldCode() == QLatin1String("summary"))
                summary = qobject_cast<FieldStringWidget *>(field);
        }
        QVERIFY(title && title->lineEdit() && summary && summary->lineEdit());
        // The card may still show the record of the previous round. Only when its id equals that
        // of the row do its line edits hold the right texts.
        QTRY_COMPARE(card->currentSnapshot().id(), rows->recordAt(row)->value(DBRequestInfo::idColumn).toLongLong());
        carded.insert(title->lineEdit()->text(), summary->lineEdit()->text());
    }
    QCOMPARE(carded, shown);
}

void TestUIExcelImport::storedNumbersCheckedAgainstTheWorkbook_data()
{
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("starting");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("sheetShown");
    QTest::addColumn<int>("startingShown");
    QTest::addColumn<int>("endingShown");
    // The "Books" sheet has 4 rows: the spin boxes go from 0 ("Begin", "End") to 4.
    QTest::newRow("rows past any sheet") << 1 << INT_MAX << INT_MAX << "Books" << 4 << 4;
    // The shown value is the stored one plus one, kept within the box's range. INT_MAX plus one
    // does not fit in an int, so this row catches an addition made before the limit is applied.
    QTest::newRow("rows before the first") << 1 << INT_MIN << INT_MIN << "Books" << 0 << 0;
    // Sheet numbers outside the workbook fall back to the first sheet, "Notes". It has two rows,
    // so the stored start 1 still fits and shows as 2, and the end -1 shows as 0.
    QTest::newRow("a sheet past the workbook") << 99 << 1 << -1 << "Notes" << 2 << 0;
    QTest::newRow("a sheet before the first") << -5 << 1 << -1 << "Notes" << 2 << 0;
}

void TestUIExcelImport::storedNumbersCheckedAgainstTheWorkbook()
{
    QFETCH(int, sheet);
    QFETCH(int, starting);
    QFETCH(int, ending);
    QFETCH(QString, sheetShown);
    QFETCH(int, startingShown);
    QFETCH(int, endingShown);
    // As a hand-edited settings file can hold them.
    ExcelImportParameters stored;
    stored.fileName = m_workbook;
    stored.sheetIndex = sheet;
    stored.startingRow = starting;
    stored.endingRow = ending;
    // Must come before the wizard is built: it is never shown here, so the constructor alone has
    // to restore and limit the values.
    ApplicationSettings::instance()->excelImport.setParameters(stored);
    UIExcelImport wizard(m_fixture->proxy, m_fixture->window.get());
    QCOMPARE(child<QComboBox>(wizard, "cbSheet")->currentText(), sheetShown);
    QCOMPARE(child<QSpinBox>(wizard, "sbStartingRow")->value(), startingShown);
    QCOMPARE(child<QSpinBox>(wizard, "sbEndingRow")->value(), endingShown);
}

void TestUIExcelImport::unreadableWorkbookSaysWhy()
{
    // FreeXL opens this one and reports no sheet: the wizard says why it cannot go on.
    const QString path = TestSupport::dataPath(QStringLiteral("import/excel/sst-index-past-the-table.xls"));
    UIExcelImport wizard(m_fixture->proxy, m_fixture->window.get());
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // The path goes into the announced text, which must match the printed warning in full.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("bool ExcelModel::open(const QString&, const QString&) Can't open file " + path));
    child<QLineEdit>(wizard, "leExcelFile")->setText(path);
    press(wizard, QWizard::NextButton);
    QCOMPARE(wizard.currentId(), int(UIExcelImport::ExcelFilePage));
    QCOMPARE(m_fixture->answers->messages().size(), 1);
    // The whole request is needed here, since the reason stands in the informative text and not in
    // the main one.
    const DialogSeam::MessageRequest refusal = m_fixture->answers->messages().first();
    QCOMPARE(refusal.text, QStringLiteral("excel-import: You have to choose a valid Excel file to continue"));
    // Compares just the start of the reason; the actual text is printed if it differs.
    QVERIFY2(refusal.informativeText.contains(QStringLiteral("The workbook could not be read: FreeXL read 0 of its 1")),
             qPrintable(refusal.informativeText));
}

void TestUIExcelImport::codecKeepsTheSheet()
{
    UIExcelImport wizard(m_fixture->proxy, m_fixture->window.get());
    child<QLineEdit>(wizard, "leExcelFile")->setText(m_workbook);
    auto *sheets = child<QComboBox>(wizard, "cbSheet");
    sheets->setCurrentIndex(1);
    auto *codecs = child<QComboBox>(wizard, "cbTextCodec");
    // A change of codec affects how the workbook's texts are read, but must not throw the user
    // back to the first sheet, neither in the list nor in the preview.
    codecs->setCurrentIndex(codecs->findText(QStringLiteral("UTF-8")));
    QCOMPARE(sheets->currentText(), QStringLiteral("Books"));
    QCOMPARE(child<ExcelTableView>(wizard, "etvPreview")->excelModel()->currentSheetIndex(), 1);
}

void TestUIExcelImport::closingDuringAnImport()
{
    UIExcelImport wizard(m_fixture->proxy, m_fixture->window.get());
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // The large workbook has a single sheet, and 0 starts at its beginning, so all 5000 rows are
    // to be imported.
    toMaskPage(wizard, m_big, 0);
    QVERIFY(wizard.mappingModel()->setData(wizard.mappingModel()->index(0, 1), QStringLiteral("title")));
    // The run waits at its tenth row until the test lets it go on.
    QSemaphore held;
    QSemaphore release;
    // The direct connection runs the lambda in the thread that emits the progress, so acquire()
    // holds up the import and not the window. With a queued call it would block the GUI thread,
    // since the thread object itself lives there.
    connect(
        wizard.importThread(), &ExcelImportThread::progress, wizard.importThread(),
        [&](int value, int) {
            // Stops at this one value, so a single release is enough to let the run continue to
            // its end.
            if (value == 10) {
                held.release();
                release.acquire();
            }
        },
        Qt::DirectConnection);
    QSignalSpy finished(wizard.importThread(), &ExcelImportThread::finished);
    press(wizard, QWizard::CommitButton);
    // Blocks the GUI thread until the import reports that it is held, or gives up after 30
    // seconds. From here on the import is certain to be under way.
    QVERIFY(held.tryAcquire(1, 30000));
    QVERIFY(!wizard.button(QWizard::FinishButton)->isEnabled() || wizard.importThread()->isRunning());
    // Refused while the import runs: the wizard stays open and a message is shown.
    wizard.close();
    QVERIFY(wizard.isVisible());
    // Escape goes the same way, through a close once the key has been handled.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&wizard, &escape);
    // The answer to Escape arrives through the event loop, so the second message is waited for;
    // both attempts must give the same text.
    QTRY_COMPARE(m_fixture->answers->messageTexts().size(), 2);
    QVERIFY(wizard.isVisible());
    for (const QString &text : m_fixture->answers->messageTexts())
        QCOMPARE(text,
                 QStringLiteral("excel-import: The import is processing, abort first before closing the window."));
    auto *abort = child<QPushButton>(wizard, "pbAbort");
    QVERIFY(abort->isEnabled());
    // Pressed while the import is still held. The other way round, the run could get through its
    // remaining rows before the abort reached it.
    QTest::mouseClick(abort, Qt::LeftButton);
    release.release();
    QVERIFY(finished.wait(30000));
    // An aborted run still sends its finished signal, but with false.
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(wizard.isVisible());
    QCOMPARE(child<QLabel>(wizard, "lInfos")->text(),
             QStringLiteral("excel-import: You canceled the import. Press again the \"Import\" button to restart.\n"
                            "An error occur while importing the data.\nYou can see the errors on error console"));
    QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());
    // The rows handled before the abort are not kept: the collection is as empty as before.
    QCOMPARE(liveBooks(), 0);
    QCoreApplication::processEvents();
    TestSupport::grabForReview(&wizard, QStringLiteral("excelwizard-aborted"));
    // With the import ended, the same close that was refused above is now accepted.
    wizard.close();
    QTRY_VERIFY(!wizard.isVisible());
}

QTEST_MAIN(TestUIExcelImport)
#include "tst_uiexcelimport.moc"
