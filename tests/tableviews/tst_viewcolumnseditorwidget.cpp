/*
 * Checks the editor for the columns of a table view: a box for their number, the grid of fields,
 * and a label that sums up the category sorting. The tests prepare the fixture's state and table
 * list, bind the editor to them with setDisplayData(), act on its child widgets and then look at
 * the state. A new column count and the sorting dialog reach the state directly, while fields
 * picked in the grid are read by commit(). Child widgets are found by object name, so renaming one
 * in the editor breaks the tests that look it up.
 */
#include "columnsfixture.h"
#include "dialoganswerer.h"
#include "modaldriver.h"
#include "viewcolumnseditorwidget.h"
#include "viewdisplaydataset.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

class TestViewColumnsEditorWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void countChoices();
    void binding_data();
    void binding();
    void changingTheCount_data();
    void changingTheCount();
    void commitChecksDuplicates_data();
    void commitChecksDuplicates();
    void noTables();
    void categorySorting_data();
    void categorySorting();
    void summary();
    void tableNamesPanel();
    void languageChange();

private:
    QComboBox *countBox(ViewColumnsEditorWidget &editor) { return editor.findChild<QComboBox *>("cb_nb_columns"); }
    QComboBox *cell(ViewColumnsEditorWidget &editor, int row, int column)
    {
        auto *grid = editor.findChild<QTableWidget *>("definition_table_view");
        return qobject_cast<QComboBox *>(grid->cellWidget(row, column));
    }
    // Acts as a user would: setCurrentIndex() alone does not send activated(), so the signal is
    // emitted by hand. The count must be one the box offers, otherwise findData() gives -1 and the
    // box is left without a choice.
    void chooseCount(ViewColumnsEditorWidget &editor, int count)
    {
        QComboBox *box = countBox(editor);
        box->setCurrentIndex(box->findData(count));
        emit box->activated(box->currentIndex());
    }
    // Sets the tables in the fixture and in the list the editor is bound to, which have to agree.
    // Call it before setDisplayData().
    void useTables(const QStringList &tables)
    {
        m_fixture->requestTables(tables);
        m_tables = tables;
    }

    ColumnsFixture *m_fixture = nullptr;
    // The editors are given a pointer to this list, so it is a member that outlives them. init()
    // sets it back to books for each test.
    QStringList m_tables;
};

void TestViewColumnsEditorWidget::init()
{
    m_fixture = new ColumnsFixture("books");
    QVERIFY(m_fixture->isReady());
    useTables({"books"});
}

void TestViewColumnsEditorWidget::cleanup()
{
    delete m_fixture;
    m_fixture = nullptr;
}

void TestViewColumnsEditorWidget::countChoices()
{
    ViewColumnsEditorWidget editor;
    QComboBox *box = countBox(editor);
    QCOMPARE(box->count(), 29);
    QCOMPARE(box->itemText(0), QString("1"));
    // An entry's data is its index plus one, so the 29 entries run from 1 to 29.
    QCOMPARE(box->itemData(28).toInt(), 29);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QPoint centre = box->rect().center();
    // One notch downwards, which would move a plain QComboBox from "1" to "2".
    QWheelEvent wheel(centre, box->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    QCOMPARE(box->currentIndex(), 0);
}

void TestViewColumnsEditorWidget::binding_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("five") << 5 << "5";
    QTest::newRow("none keeps the box") << 0 << "1";
    QTest::newRow("too many keeps the box") << 30 << "1";
}

void TestViewColumnsEditorWidget::binding()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    m_fixture->state.def_columns_table_view.columnCount = stored;
    ViewColumnsEditorWidget editor;
    editor.setDisplayData(&m_fixture->proxy, &m_fixture->state, &m_tables);
    QCOMPARE(countBox(editor)->currentText(), shown);
    // The grid takes the stored count as it is, even when the box has no entry for it: with 30
    // stored the box shows "1" and the grid has 30 columns.
    QCOMPARE(editor.findChild<QTableWidget *>("definition_table_view")->columnCount(), stored);
}

void TestViewColumnsEditorWidget::changingTheCount_data()
{
    // The state starts with the first "from" columns of a fixed list, and "columns" is what it
    // must begin with after the change to "to".
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("columns");
    // An added column is stored as the table with an empty field, "books/", not as an empty
    // string.
    QTest::newRow("3 to 5 pads") << QStringList{"books"} << 3 << 5
                                 << QStringList{"books/title", "books/author", "books/year", "books/", "books/"};
    QTest::newRow("5 to 2 keeps the first")
        << QStringList{"books"} << 5 << 2 << QStringList{"books/title", "books/author"};
    QTest::newRow("two tables pad per table")
        << QStringList{"books", "films"} << 1 << 2 << QStringList{"books/title|films/title", "books/"};
}

void TestViewColumnsEditorWidget::changingTheCount()
{
    QFETCH(QStringList, tables);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, columns);
    useTables(tables);
    const QStringList all{"books/title|films/title", "books/author", "books/year|films/year", "books/released",
                          "books/read"};
    m_fixture->state.def_columns_table_view.columns =
        tables.size() == 1 ? QStringList{"books/title", "books/author", "books/year", "books/released", "books/read"}
                           : all;
    // Cuts the list to the starting count: with two tables and a count of 1, just
    // "books/title|films/title" is left.
    m_fixture->state.def_columns_table_view.columns = m_fixture->state.def_columns_table_view.columns.mid(0, from);
    m_fixture->state.def_columns_table_view.columnCount = from;
    ViewColumnsEditorWidget editor;
    editor.setDisplayData(&m_fixture->proxy, &m_fixture->state, &m_tables);
    // Has to exist before the count changes, so that a message shown by the change is recorded and
    // fails the last check.
    DialogAnswerer answers;
    chooseCount(editor, to);
    QCOMPARE(m_fixture->state.def_columns_table_view.columnCount, to);
    QStringList stored = m_fixture->state.def_columns_table_view.columns;
    // Compares the front of the stored list, as long as the expected one; what follows is left
    // open.
    QCOMPARE(stored.mid(0, columns.size()), columns);
    QCOMPARE(editor.findChild<QTableWidget *>("definition_table_view")->columnCount(), to);
    QVERIFY(answers.messages().isEmpty());
}

void TestViewColumnsEditorWidget::commitChecksDuplicates_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("distinct") << QStringList{"title", "author", "year"} << true;
    QTest::newRow("same field twice") << QStringList{"title", "author", "title"} << false;
    // Empty columns do not count as the same field, so several may be left open.
    QTest::newRow("two empty columns") << QStringList{"title", "", ""} << true;
}

void TestViewColumnsEditorWidget::commitChecksDuplicates()
{
    QFETCH(QStringList, chosen);
    QFETCH(bool, accepted);
    m_fixture->state.def_columns_table_view.columnCount = 3;
    ViewColumnsEditorWidget editor;
    editor.setDisplayData(&m_fixture->proxy, &m_fixture->state, &m_tables);
    for (int c = 0; c < chosen.size(); ++c) {
        QComboBox *combo = cell(editor, 0, c);
        // No activated() is emitted here: commit() must read the cells as they stand. Index 0 is
        // the empty entry.
        combo->setCurrentIndex(chosen.at(c).isEmpty() ? 0 : combo->findData(chosen.at(c)));
    }
    DialogAnswerer answers;
    QCOMPARE(editor.commit(true), accepted);
    QStringList expected;
    for (const QString &field : chosen)
        expected << "books/" + field;
    // The columns are written to the state even when commit() refuses them: "title", "author",
    // "title" is stored although the result is false. A caller must go by the result, not by
    // whether the state changed.
    QCOMPARE(m_fixture->state.def_columns_table_view.columns, expected);
    QCOMPARE(m_fixture->state.def_columns_table_view.columnCount, 3);
    if (accepted) {
        QVERIFY(answers.messages().isEmpty());
    } else {
        QCOMPARE(answers.messageTexts(), QStringList{"You must not define the same field in multiple columns"});
        QVERIFY(answers.messages().first().title.isEmpty());
        // Without warn nothing is shown.
        answers.clear();
        QVERIFY(!editor.commit(false));
        QVERIFY(answers.messages().isEmpty());
    }
}

void TestViewColumnsEditorWidget::noTables()
{
    useTables({});
    // A table name other than the ones used elsewhere here, paired with an empty table list for
    // the editor.
    m_fixture->element.filterData().setTables({"nothing"});
    m_fixture->state.def_columns_table_view.columnCount = 2;
    ViewColumnsEditorWidget editor;
    editor.setDisplayData(&m_fixture->proxy, &m_fixture->state, &m_tables);
    // With no tables the label is the bare caption, without the colon and summary that a bound
    // editor otherwise shows.
    QCOMPARE(editor.findChild<QLabel *>("label_category_sorting")->text(), QString("Category sorting"));
    // Two columns without rows: nothing is added, and empty columns are not the same field.
    QVERIFY(editor.commit(false));
    // A column joins one pair per row, so without rows each of the two columns is an empty string.
    QCOMPARE(m_fixture->state.def_columns_table_view.columns, (QStringList{QString(), QString()}));
}

// "custom" is the state the dialog's group box is put in where it can be checked. "categories",
// "ascendant" and "maskField" are what the state must hold once the dialog is accepted.
void TestViewColumnsEditorWidget::categorySorting_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<bool>("ascendant");
    QTest::addColumn<QString>("maskField");
    QTest::newRow("one table, custom") << QStringList{"books"} << true << QStringList{"author"} << true << "";
    // With custom sorting off the dialog still gets a field picked, but the categories must end up
    // empty and the mask field must name the table.
    QTest::newRow("one table, custom off") << QStringList{"books"} << false << QStringList{} << false << "books";
    QTest::newRow("two tables") << QStringList{"books", "films"} << true << QStringList{"title"} << true << "";
}

void TestViewColumnsEditorWidget::categorySorting()
{
    QFETCH(QStringList, tables);
    QFETCH(bool, custom);
    QFETCH(QStringList, categories);
    QFETCH(bool, ascendant);
    QFETCH(QString, maskField);
    useTables(tables);
    // Any name here means that the sorting comes from a mask. Custom sorting must clear it, and
    // turning custom sorting off must replace it with "books".
    m_fixture->state.setMaskUsedForDefaultCategoriesFields("somemask");
    // A grouped view, so that the dialog has reason to show its label about grouped views.
    m_fixture->state.addViewDisplayDataSet()->setGrouped(true);
    ViewColumnsEditorWidget editor;
    editor.setDisplayData(&m_fixture->proxy, &m_fixture->state, &m_tables);
    editor.show();

    ModalDriver driver;
    bool checkable = true;
    // This and the next start with the values that fail the checks below, so the test cannot pass
    // if the dialog was never reached.
    bool checked = true;
    bool groupedLabel = false;
    // Queued before the click, because the checks come straight after it and the dialog must have
    // been answered by then. The lambda writes to locals by reference, which works as it runs
    // while this function is still active.
    driver.queue([&](QWidget *dialog) {
        auto *group = dialog->findChild<QGroupBox *>("groupBox");
        checkable = group->isCheckable();
        checked = group->isChecked();
        // isHidden() asks for the label's own flag and does not depend on whether its parents are
        // on screen yet.
        groupedLabel = !dialog->findChild<QLabel *>("label_used_with_grouped_view")->isHidden();
        if (checkable)
            group->setChecked(custom);
        auto *first = dialog->findChild<QComboBox *>("cb_categorized_field_0");
        // When no category is expected, "title" is picked all the same, to show that the choice is
        // dropped.
        first->setCurrentIndex(first->findData(categories.value(0, "title")));
        emit first->activated(first->currentIndex());
        qobject_cast<QDialog *>(dialog)->accept();
    });
    QTest::mouseClick(editor.findChild<QWidget *>("bt_category_sorting"), Qt::LeftButton);
    QCOMPARE(driver.seen(), QStringList{"CategorySortingDialog"});
    // The choice between custom and mask sorting is offered for a single table only.
    QCOMPARE(checkable, tables.size() == 1);
    // "somemask" named the mask's sorting: custom sorting was off.
    if (checkable)
        QVERIFY(!checked);
    QVERIFY(groupedLabel);
    QCOMPARE(m_fixture->state.categorySortingData()->categories(), categories);
    QCOMPARE(m_fixture->state.categorySortingData()->ascendant, ascendant);
    QCOMPARE(m_fixture->state.maskUsedForDefaultCategoriesFields(), maskField);
}

void TestViewColumnsEditorWidget::summary()
{
    CategorySortingData sorting;
    // "nothing" is no field of the table and must be left out of the summary, so three categories
    // give two labels.
    sorting.setCategories({"author", "nothing", "released"});
    m_fixture->state.setCategorySortingData(sorting);
    ViewColumnsEditorWidget editor;
    editor.setDisplayData(&m_fixture->proxy, &m_fixture->state, &m_tables);
    auto *label = editor.findChild<QLabel *>("label_category_sorting");
    // The fields' labels, in the one language they are written in while the collection has none.
    QCOMPARE(label->text(), QString("Category sorting : ( Author, Released )"));

    // With its one category unknown, the summary must read as if there were none. The editor is
    // bound again to show the new sorting.
    sorting.setCategories({"nothing"});
    m_fixture->state.setCategorySortingData(sorting);
    editor.setDisplayData(&m_fixture->proxy, &m_fixture->state, &m_tables);
    QCOMPARE(label->text(), QString("Category sorting : No sorting categories"));
}

void TestViewColumnsEditorWidget::tableNamesPanel()
{
    useTables({"books", "films"});
    m_fixture->state.def_columns_table_view.columnCount = 2;
    ViewColumnsEditorWidget editor;
    editor.resize(670, 240);
    editor.setDisplayData(&m_fixture->proxy, &m_fixture->state, &m_tables);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto *frame = editor.findChild<QWidget *>("wFrameList");
    auto *grid = editor.findChild<QTableWidget *>("definition_table_view");
    const QFontMetrics metrics(frame->font());
    // The panel is as wide as the longest table name plus 10 pixels: names of 30 and 42 pixels
    // would give 52. The names come from the grid's vertical header items, which keep their text
    // although the header is hidden.
    int widest = 0;
    for (int row = 0; row < grid->rowCount(); ++row)
        widest = qMax(widest, metrics.horizontalAdvance(grid->verticalHeaderItem(row)->text()) + 10);
    // Retried, since the margin may be set only after the window has been laid out.
    QTRY_COMPARE(editor.mainLayout()->contentsMargins().left(), widest);
    QCOMPARE(editor.mainLayout()->contentsMargins().bottom(), 11);
    QVERIFY(grid->verticalHeader()->isHidden());

    // The names panel: the gradient's white at the top, then a name's black pixels.
    QTest::qWait(50);
    const QImage image = frame->grab().toImage();
    image.save(QDir::temp().filePath("tarvisk-columns-editor.png"));
    // Just below the column header, where the first row starts. The scan covers that row's height
    // and the panel's width, so it looks where the first table's name must be painted.
    const int top = grid->geometry().top() + grid->horizontalHeader()->height() + 2;
    bool dark = false;
    for (int y = top; y < top + grid->rowHeight(0) && !dark; ++y) {
        for (int x = 0; x < widest && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 80;
    }
    QVERIFY(dark);
}

void TestViewColumnsEditorWidget::languageChange()
{
    ViewColumnsEditorWidget editor;
    auto *title = editor.findChild<QLabel *>("lLists");
    auto *label = editor.findChild<QLabel *>("label_category_sorting");
    title->setText("x");
    label->setText("y");
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers at once and leaves the event with the caller, so the same one can be
    // sent again to the second editor.
    QApplication::sendEvent(&editor, &change);
    QCOMPARE(title->text(), QString("Lists tweaking"));
    QCOMPARE(label->text(), QString("Category sorting"));
    editor.setTitleVisible(false);
    // isVisible() would prove nothing here, as the editor itself is not shown.
    QVERIFY(title->isHidden());
    // Bound to a panel, the summary of its categories stays after the caption.
    ViewColumnsEditorWidget bound;
    bound.setDisplayData(&m_fixture->proxy, &m_fixture->state, &m_tables);
    auto *summary = bound.findChild<QLabel *>("label_category_sorting");
    const QString shown = summary->text();
    QVERIFY2(shown.startsWith("Category sorting : "), qPrintable(shown));
    QApplication::sendEvent(&bound, &change);
    // Compared with the text from before the event, so the test does not depend on which
    // categories the fixture starts with.
    QCOMPARE(summary->text(), shown);
}

QTEST_MAIN(TestViewColumnsEditorWidget)
#include "tst_viewcolumnseditorwidget.moc"
