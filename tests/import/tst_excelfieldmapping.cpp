/*
 * Drives the model that turns each column of a source sheet into one table row (preview, mapped
 * field, separator), and the delegate that edits and paints those rows. One workbook is written
 * before the first test and read by most of the others, while the database fixture is rebuilt
 * around each run. The tests set the mask, then the source, and the mapping last, because setting
 * a mask or switching sheets empties the mapping. Earlier tests query the model directly; later
 * ones go through delegate editors, then through a shown table view with simulated input and pixel
 * checks.
 */
#include "controllerfixture.h"
#include "dbtabledata.h"
#include "excelfieldmappingdelegate.h"
#include "excelfieldmappingmodel.h"
#include "excelmodel.h"
#include "importfixtures.h"
#include "masklayoutdata.h"
#include "masklayoutfieldstringdata.h"
#include "menucombobox.h"
#include "popupdriver.h"
#include "testsupport.h"

#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

// The mapping page's model and delegate over a sheet and the book template's mask.
class TestExcelFieldMapping : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the tests, and init() and cleanup() around each test
    // function, or around each data row where there are several, so previews() gets three
    // fixtures.
    void initTestCase();
    void init();
    void cleanup();
    void withoutSource();
    void previews_data();
    void previews();
    void mappingFollowsTheSheet();
    void shiftingKeepsColumns();
    void choices();
    void rolesOnEveryColumn();
    void headerChanges();
    void importableFields();
    void fieldEditor();
    void separatorEditor();
    void clickOpensTheFieldList();
    void painting();

private:
    // Deletes the directory and the workbook in it when the test object is destroyed, so the file
    // outlasts the tests that open it.
    QTemporaryDir m_dir;
    QString m_workbook;
    std::unique_ptr<ControllerFixture> m_fixture;
    // Dereferences m_fixture, so it may be called only between init() and cleanup().
    MaskLayoutData *bookMask() const { return m_fixture->space->maskFactory()->mask(QStringLiteral("book")); }
    // Declared outside the slots section, so Qt Test does not run it as a test of its own.
    void multivaluedAuthors();
};

void TestExcelFieldMapping::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Row 0 of the first sheet ends in a tenth cell, "j0", which gives the sheet its full width
    // although later rows are shorter. The second sheet has two columns, so a switch of sheets
    // shows up in the row count.
    m_workbook = m_dir.filePath("sheet.xls");
    QString error;
    // Ten columns; column C empty everywhere, column B only from row 4 on.
    QVERIFY2(ImportFixtures::writeXls(m_workbook, R"({"sheets": [
        {"name": "Main", "rows": [
            ["r0", null, null, "d0", 0, 0, 0, 0, 0, "j0"],
            ["r1", null, null, "d1"], ["r2"], ["r3"], ["r4", "b4"], ["r5", "b5"]]},
        {"name": "Other", "rows": [["x", "y"], ["z", "w"]]}]})",
                                      &error),
             qPrintable(error));
}

void TestExcelFieldMapping::init()
{
    m_fixture = std::make_unique<ControllerFixture>(QStringLiteral("book"), QStringLiteral("Books"));
    QVERIFY(m_fixture->open());
}

void TestExcelFieldMapping::cleanup()
{
    // Destroys the fixture before the next init() builds another; assigning over a live one would
    // create the new fixture first. The models local to a test are already gone by now, so none
    // outlives the proxy it was given.
    m_fixture.reset();
}

// Makes "authors" accept a separator by switching its mask item to the multivalued type. Tests
// that depend on this call it before they create their model.
void TestExcelFieldMapping::multivaluedAuthors()
{
    auto *authors = qobject_cast<MaskLayoutFieldStringData *>(
        m_fixture->db()->tableFactory()->table("book")->field("authors").maskItem());
    QVERIFY(authors);
    authors->setFieldType(MaskLayoutFieldStringData::Multivalued);
}

// With neither mask nor source there are no rows, yet the three columns and their headers are
// already there. A preview asked for anyway is an invalid QVariant, not an empty string.
void TestExcelFieldMapping::withoutSource()
{
    ExcelFieldMappingModel model(m_fixture->proxy);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("excel-import: Column Preview"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("excel-import: Mask Field"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString());
    QVERIFY(model.importableFields().isEmpty());
    QCOMPARE(model.columnPreview(0), QVariant());
}

void TestExcelFieldMapping::previews_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("previews");
    // The bounds are given in reverse and still mean rows 2 to 5. Column A previews its first
    // value there, "r2"; B has nothing before "b4"; D has values only in rows 0 and 1, so it comes
    // out empty.
    QTest::newRow("(5, 2)") << 5 << 2 << QStringList{"r2", "b4", "", "", ""};
    // -1 leaves an end open, so the search covers all rows. The "0" expected for the fifth column
    // shows that a zero counts as content, unlike a null cell.
    QTest::newRow("whole column") << -1 << -1 << QStringList{"r0", "b4", "", "d0", "0"};
    // An open end is not treated as a smaller bound and swapped: that would start the search at
    // the top and give "r0" in place of "r3".
    QTest::newRow("from row 3 down") << 3 << -1 << QStringList{"r3", "b4", "", "", ""};
}

void TestExcelFieldMapping::previews()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, previews);
    ExcelModel sheet(m_workbook, QStringLiteral("ISO-8859-15"));
    ExcelFieldMappingModel model(m_fixture->proxy);
    model.setMask(bookMask());
    model.setSourceModel(&sheet);
    QCOMPARE(model.rowCount(), 10);
    // Created after the mask and source are set, so it counts only what setRowRange() emits: one
    // signal spanning the preview column from the first row to the last.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setRowRange(qMakePair(first, last));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(9, 0));
    for (int row = 0; row < previews.size(); ++row) {
        const QVariant preview = model.index(row, 0).data();
        QCOMPARE(preview.toString(), previews.at(row));
        // A column empty in the range previews as nothing at all.
        QCOMPARE(preview.isValid(), !previews.at(row).isEmpty());
    }
    // The sheet's column headers become the model's row headers, so row 9 carries the letter of
    // the tenth column.
    QCOMPARE(model.headerData(9, Qt::Vertical).toString(), QStringLiteral("J"));
}

void TestExcelFieldMapping::mappingFollowsTheSheet()
{
    ExcelModel sheet(m_workbook, QStringLiteral("ISO-8859-15"));
    ExcelFieldMappingModel model(m_fixture->proxy);
    model.setMask(bookMask());
    model.setSourceModel(&sheet);
    // Key 12 lies beyond the ten columns of the sheet and is dropped, which leaves 0 and 3.
    model.setMapping({{0, {"title", ""}}, {3, {"authors", ";"}}, {12, {"editor", ""}}});
    QCOMPARE(model.mapping().keys(), QList<int>({0, 3}));
    // Setting a mask clears the mapping even when it is the mask already in use.
    model.setMask(bookMask());
    QVERIFY(model.mapping().isEmpty());
    model.setSourceModel(&sheet);
    model.setMapping({{0, {"title", ""}}});
    // Another sheet: its columns are new, none is mapped.
    QVERIFY(sheet.setCurrentSheetIndex(1));
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(model.mapping().isEmpty());
    QCOMPARE(model.index(0, 1).data(ExcelFieldMappingModel::FieldNameRole).toString(), QString());
}

void TestExcelFieldMapping::shiftingKeepsColumns()
{
    QStandardItemModel source(2, 8);
    ExcelFieldMappingModel model(m_fixture->proxy);
    model.setMask(bookMask());
    model.setSourceModel(&source);
    // Inserting two columns before 2 leaves key 1 alone and moves 4 to 6 and 6 to 8. Removing
    // columns 5 and 6 then drops "editor", now at 6, and brings "summary" back from 8 to 6. Since
    // key 6 exists before and after the removal, its field name is checked as well.
    model.setMapping({{1, {"title", ""}}, {4, {"editor", ""}}, {6, {"summary", ""}}});
    QVERIFY(source.insertColumns(2, 2));
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(model.mapping().keys(), QList<int>({1, 6, 8}));
    QVERIFY(source.removeColumns(5, 2));
    QCOMPARE(model.mapping().keys(), QList<int>({1, 6}));
    QCOMPARE(model.mapping().value(6).first, QStringLiteral("summary"));
    QCOMPARE(model.rowCount(), 8);
}

void TestExcelFieldMapping::choices()
{
    multivaluedAuthors();
    ExcelModel sheet(m_workbook, QStringLiteral("ISO-8859-15"));
    ExcelFieldMappingModel model(m_fixture->proxy);
    model.setMask(bookMask());
    model.setSourceModel(&sheet);
    // The separator is set while the column has no field yet; choosing the field afterwards must
    // not discard it.
    QVERIFY(model.setData(model.index(0, 2), QStringLiteral("|")));
    QVERIFY(model.setData(model.index(0, 1), QStringLiteral("authors")));
    QCOMPARE(model.mapping().value(0), qMakePair(QStringLiteral("authors"), QStringLiteral("|")));
    // The edit role returns the field's internal name, which is what the mapping stores, while the
    // display role returns its label.
    QCOMPARE(model.index(0, 1).data(Qt::EditRole).toString(), QStringLiteral("authors"));
    QCOMPARE(model.index(0, 1).data(Qt::DisplayRole).toString(), QStringLiteral("Author"));
    QCOMPARE(model.index(0, 2).data(Qt::DisplayRole).toString(), QStringLiteral("|"));
    QVERIFY(model.index(0, 2).data(ExcelFieldMappingModel::AcceptsSeparatorRole).toBool());
    // A single-valued field keeps the separator stored but shows none.
    QVERIFY(model.setData(model.index(0, 1), QStringLiteral("title")));
    QCOMPARE(model.mapping().value(0).second, QStringLiteral("|"));
    QCOMPARE(model.index(0, 2).data(Qt::DisplayRole), QVariant());
    QVERIFY(!model.acceptsSeparator(model.index(0, 2)));
    QVERIFY(model.setData(model.index(1, 1), QStringLiteral("pages_number")));
    QCOMPARE(model.index(1, 2).data(Qt::DisplayRole), QVariant());
    QCOMPARE(model.index(2, 2).data(Qt::DisplayRole), QVariant());
    // Writes to the preview column are refused, and so are writes in a role other than the edit
    // role. The preview cell still reports itself editable, so the flag alone does not tell
    // whether setData() will succeed.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x")));
    QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("x"), Qt::DisplayRole));
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

void TestExcelFieldMapping::rolesOnEveryColumn()
{
    multivaluedAuthors();
    ExcelModel sheet(m_workbook, QStringLiteral("ISO-8859-15"));
    ExcelFieldMappingModel model(m_fixture->proxy);
    model.setMask(bookMask());
    model.setSourceModel(&sheet);
    model.setMapping({{1, {"authors", "\\n"}}});
    // Walks the custom roles as a contiguous range, so a role added between these two is covered
    // without touching the test, but one added outside them is not.
    for (int role = ExcelFieldMappingModel::GuiProxyRole; role <= ExcelFieldMappingModel::AcceptsSeparatorRole;
         ++role) {
        const QVariant first = model.index(1, 0).data(role);
        for (int column : {1, 2}) {
            const QVariant other = model.index(1, column).data(role);
            // QVariant can compare a custom type by value only if Qt knows a comparison for it, so
            // the field data is matched by name.
            if (role == ExcelFieldMappingModel::FieldDataRole)
                QCOMPARE(other.value<DBTableFieldData>().name(), first.value<DBTableFieldData>().name());
            else
                QCOMPARE(other, first);
        }
    }
    QCOMPARE(model.index(1, 0).data(ExcelFieldMappingModel::GuiProxyRole).value<GuiProxy *>(), m_fixture->proxy);
    QCOMPARE(model.index(1, 0).data(ExcelFieldMappingModel::MaskRole).value<MaskLayoutData *>(), bookMask());
    // The C++ literal is a backslash followed by the letter n; the model hands back those two
    // characters and not a line break.
    QCOMPARE(model.index(1, 0).data(ExcelFieldMappingModel::SeparatorRole).toString(), QStringLiteral("\\n"));
    QCOMPARE(model.index(10, 0).data(ExcelFieldMappingModel::FieldNameRole), QVariant());
}

void TestExcelFieldMapping::headerChanges()
{
    QStandardItemModel source(1, 4);
    ExcelFieldMappingModel model(m_fixture->proxy);
    model.setSourceModel(&source);
    // QSignalSpy can record the orientation argument only if its type is registered.
    qRegisterMetaType<Qt::Orientation>();
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    // A change to the source's horizontal header at section 2 must surface as a vertical header
    // change at row 2.
    source.setHorizontalHeaderItem(2, new QStandardItem(QStringLiteral("Third")));
    QCOMPARE(headers.count(), 1);
    QCOMPARE(headers.first().at(0).value<Qt::Orientation>(), Qt::Vertical);
    QCOMPARE(headers.first().at(1).toInt(), 2);
    QCOMPARE(model.headerData(2, Qt::Vertical).toString(), QStringLiteral("Third"));
    // The source's row headers have no counterpart in the model, so the signal count stays at one.
    source.setVerticalHeaderItem(0, new QStandardItem(QStringLiteral("Row")));
    QCOMPARE(headers.count(), 1);
}

void TestExcelFieldMapping::importableFields()
{
    ExcelFieldMappingModel model(m_fixture->proxy);
    model.setMask(bookMask());
    QStringList names;
    // The list comes from the mask alone; no source is set here. It includes the two reserved date
    // fields but leaves out "id".
    const QList<DBTableFieldData> fields = model.importableFields();
    for (const DBTableFieldData &field : fields)
        names << field.name();
    for (const char *name : {"title", "authors", "publication_date", "buy_price", "weight"})
        QVERIFY2(names.contains(QLatin1String(name)), name);
    QVERIFY(names.contains(reservedDateCreationField().name()));
    QVERIFY(names.contains(reservedDateLastModificationField().name()));
    QVERIFY(!names.contains(QStringLiteral("id")));
    QCOMPARE(names.count(QStringLiteral("title")), 1);
}

void TestExcelFieldMapping::fieldEditor()
{
    ExcelModel sheet(m_workbook, QStringLiteral("ISO-8859-15"));
    ExcelFieldMappingModel model(m_fixture->proxy);
    model.setMask(bookMask());
    model.setSourceModel(&sheet);
    QTableView view;
    ExcelFieldMappingDelegate delegate(&view);
    QStyleOptionViewItem option;
    // Owned by the pointer although the view is its parent. Being declared after the view, the
    // pointer deletes the editor first, and the view does not delete it again.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&view, option, model.index(0, 1)));
    auto *combo = qobject_cast<MenuComboBox *>(editor.get());
    QVERIFY(combo);
    QCOMPARE(combo->itemText(0), QString());
    QVERIFY(!combo->itemData(0).isValid());
    const int modified = combo->findData(reservedDateLastModificationField().name());
    // Separators take up an index of their own. Above 1 means that the entry was found and that
    // the item before it, checked next, is not the blank one at 0.
    QVERIFY(modified > 1);
    QCOMPARE(combo->itemData(modified - 1, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
    model.setMapping({{0, {"editor", ""}}});
    delegate.setEditorData(combo, model.index(0, 1));
    QCOMPARE(combo->currentData().toString(), QStringLiteral("editor"));
    // The blank item maps the column to nothing.
    combo->setCurrentIndex(0);
    delegate.setModelData(combo, &model, model.index(0, 1));
    QCOMPARE(model.mapping().value(0).first, QString());
    QVERIFY(!delegate.createEditor(&view, option, model.index(0, 0)));
    // Column 0 was just mapped to nothing, so no separator applies and the delegate offers no
    // editor for it.
    QVERIFY(!delegate.createEditor(&view, option, model.index(0, 2)));

    ExcelFieldMappingModel noMask(m_fixture->proxy);
    noMask.setSourceModel(&sheet);
    std::unique_ptr<QWidget> empty(delegate.createEditor(&view, option, noMask.index(0, 1)));
    // Without a mask the list is completely empty, lacking even the blank item.
    QCOMPARE(qobject_cast<QComboBox *>(empty.get())->count(), 0);
}

void TestExcelFieldMapping::separatorEditor()
{
    multivaluedAuthors();
    ExcelModel sheet(m_workbook, QStringLiteral("ISO-8859-15"));
    ExcelFieldMappingModel model(m_fixture->proxy);
    model.setMask(bookMask());
    model.setSourceModel(&sheet);
    model.setMapping({{0, {"authors", ""}}});
    QTableView view;
    view.setItemDelegate(new ExcelFieldMappingDelegate(&view));
    view.setModel(&model);
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.edit(model.index(0, 2));
    auto *combo = view.findChild<MenuComboBox *>();
    QVERIFY(combo);
    QVERIFY(combo->isEditable());
    // The stored separator is empty and matches none of the choices, so nothing is preselected.
    QCOMPARE(combo->currentIndex(), -1);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, ExcelFieldMappingDelegate::separatorChoices());
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("|"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    // Polls instead of comparing at once, because the commit may need the event loop to run.
    QTRY_COMPARE(model.mapping().value(0).second, QStringLiteral("|"));
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("|"));
}

void TestExcelFieldMapping::clickOpensTheFieldList()
{
    ExcelModel sheet(m_workbook, QStringLiteral("ISO-8859-15"));
    ExcelFieldMappingModel model(m_fixture->proxy);
    model.setMask(bookMask());
    model.setSourceModel(&sheet);
    QTableView view;
    // The editor opens as soon as the current cell changes, whether by mouse or by keyboard; the
    // test tells the two apart by whether the list opens too.
    view.setEditTriggers(QAbstractItemView::CurrentChanged);
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setItemDelegate(new ExcelFieldMappingDelegate(&view));
    view.setModel(&model);
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QRect cell = view.visualRect(model.index(1, 1));
    bool menuShown = false;
    // Set up before the press so that it is already watching when the list opens. It records
    // whether the popup is a QMenu and then closes it.
    PopupDriver driver([&menuShown](QWidget *popup) {
        menuShown = qobject_cast<QMenu *>(popup) != nullptr;
        popup->close();
    });
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTRY_VERIFY(driver.sawPopup());
    QVERIFY(menuShown);
    // Sent only after the popup was seen, which shows that the press alone opens the list.
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // Moving with the keyboard opens the next editor without its list.
    PopupDriver none([](QWidget *popup) { popup->close(); }, 1000);
    QTest::keyClick(view.viewport(), Qt::Key_Down);
    // Gives a popup that was merely queued the chance to appear before its absence is checked.
    QCoreApplication::processEvents();
    QVERIFY(!none.sawPopup());
}

void TestExcelFieldMapping::painting()
{
    multivaluedAuthors();
    ExcelModel sheet(m_workbook, QStringLiteral("ISO-8859-15"));
    ExcelFieldMappingModel model(m_fixture->proxy);
    model.setMask(bookMask());
    model.setSourceModel(&sheet);
    // Row 0 gets a multivalued field, row 1 a single-valued one and row 2 stays unmapped, which
    // covers the three cases counted below.
    model.setMapping({{0, {"authors", ""}}, {1, {"title", ""}}});
    QTableView view;
    view.setItemDelegate(new ExcelFieldMappingDelegate(&view));
    view.setModel(&model);
    view.horizontalHeader()->resizeSection(1, 200);
    view.horizontalHeader()->resizeSection(2, 180);
    view.resize(600, 320);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.viewport()->grab().toImage();
    // Counts the pixels of a row's separator cell that are exactly yellow; blended shades do not
    // count. The cell rectangle is in viewport coordinates, so it can index the grabbed viewport
    // directly as long as the device pixel ratio is 1.
    const auto yellowIn = [&image, &view, &model](int row) {
        const QRect cell = view.visualRect(model.index(row, 2));
        int yellow = 0;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                yellow += image.pixelColor(x, y) == QColor(Qt::yellow);
        return yellow;
    };
    // Hatched where no separator applies: a single-valued field, an unmapped row.
    QCOMPARE(yellowIn(0), 0);
    QVERIFY(yellowIn(1) > 0);
    QVERIFY(yellowIn(2) > 0);
    TestSupport::grabForReview(&view, QStringLiteral("excelmapping"));
}

// Supplies main() with the application object the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestExcelFieldMapping)
#include "tst_excelfieldmapping.moc"
