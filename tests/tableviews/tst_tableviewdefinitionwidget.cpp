/*
 * Checks a grid of combo boxes that edits which field each table shows in each column of a table
 * view. A row stands for a table, and an entry's data is the field name, empty for the first
 * entry. The tests write the column count, and sometimes the columns, into the fixture's state
 * before setup(), because that is where the grid takes them from. The choices are then read from
 * single cells or, as one string per column, from columns().
 */
#include "columnsfixture.h"
#include "menucombobox.h"
#include "tableviewcolumndefinition.h"
#include "tableviewdefinitionwidget.h"
#include "testsupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QWheelEvent>
#include <QtTest>

namespace
{

// Gives null when the cell holds no widget or one that is not a combo box. The tests use the
// result unchecked, so row and column must lie inside the grid that setup() built.
QComboBox *cell(TableViewDefinitionWidget &grid, int row, int column)
{
    return qobject_cast<QComboBox *>(grid.cellWidget(row, column));
}

QStringList entries(QComboBox *combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i) {
        // QComboBox::insertSeparator() marks its row with this accessible description. Writing
        // such a row as "--" keeps it apart from the empty entry, whose data also reads as an
        // empty string.
        const QVariant separator = combo->itemData(i, Qt::AccessibleDescriptionRole);
        names << (separator.toString() == "separator" ? QString("--") : combo->itemData(i).toString());
    }
    return names;
}

} // namespace

class TestTableViewDefinitionWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void noColumns();
    void rowsAndEntries();
    void aligningAColumn();
    void readingBack();
    void unchangedGridKeepsTheDefinition();
    void wheelLeavesTheChoice();

private:
    ColumnsFixture *m_fixture = nullptr;
};

void TestTableViewDefinitionWidget::init()
{
    // A new fixture for each test, since the tests change its state. The grids are locals and so
    // are gone before cleanup() deletes the proxy and state they point to.
    m_fixture = new ColumnsFixture("all");
    QVERIFY(m_fixture->isReady());
}

void TestTableViewDefinitionWidget::cleanup()
{
    delete m_fixture;
    m_fixture = nullptr;
}

void TestTableViewDefinitionWidget::noColumns()
{
    TableViewDefinitionWidget grid;
    grid.setup(&m_fixture->proxy, &m_fixture->state);
    QCOMPARE(grid.columnCount(), 0);
    // The rows follow the tables, so both are there even while no column is defined.
    QCOMPARE(grid.rowCount(), 2);
    QVERIFY(grid.columns().isEmpty());
}

void TestTableViewDefinitionWidget::rowsAndEntries()
{
    m_fixture->requestTables({"books"});
    m_fixture->state.def_columns_table_view.columnCount = 1;
    TableViewDefinitionWidget grid;
    grid.setup(&m_fixture->proxy, &m_fixture->state);
    QCOMPARE(grid.rowCount(), 1);
    QCOMPARE(grid.verticalHeaderItem(0)->text(), m_fixture->collection.masks.mask("books")->title(true));
    QCOMPARE(grid.horizontalHeaderItem(0)->text(), QString("1"));
    QComboBox *combo = cell(grid, 0, 0);
    QVERIFY(qobject_cast<MenuComboBox *>(combo));
    const QStringList names = entries(combo);
    // The empty entry, the fields by label (web import columns among them), the loan
    // columns, then the size of attached files and the two dates.
    QCOMPARE(names.first(), QString());
    QCOMPARE(combo->currentIndex(), 0);
    // indexOf() finds the first separator. If it is at 10, the loan columns are entries 11 to 14
    // and the second separator is entry 15, hence the offsets 1 and 5 below. The last comparison
    // runs to the end of the list, so a further entry would fail it.
    const int loans = names.indexOf("--");
    QVERIFY(loans > 0);
    QCOMPARE(names.mid(loans + 1, 4), (QStringList{"reserved_loan_enabled", "reserved_loan_borrower",
                                                   "reserved_loan_date_start", "reserved_loan_date_end"}));
    QCOMPARE(names.mid(loans + 5), (QStringList{"--", "reserved_size_attached_files", "reserved_date_last_modification",
                                                "reserved_date_creation"}));
    QVERIFY(names.mid(1, loans - 1).contains("reserved_web_import_source"));
    QVERIFY(names.mid(1, loans - 1).contains("title"));
    QVERIFY(!names.contains("cover"));
}

void TestTableViewDefinitionWidget::aligningAColumn()
{
    m_fixture->state.def_columns_table_view.columnCount = 2;
    TableViewDefinitionWidget grid;
    grid.setup(&m_fixture->proxy, &m_fixture->state);
    // This order fixes the rows used below: 0 is books, 1 is films.
    QCOMPARE(grid.tables(), (QStringList{"books", "films"}));
    grid.show();
    QComboBox *books = cell(grid, 0, 0);
    QComboBox *films = cell(grid, 1, 0);
    // A field of both tables follows in the other row.
    books->setCurrentIndex(books->findData("title"));
    // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the user.
    // The other rows are aligned on that signal, so the test has to emit it.
    emit books->activated(books->currentIndex());
    QCOMPARE(films->currentData().toString(), QString("title"));
    // One the films lack leaves them.
    books->setCurrentIndex(books->findData("author"));
    emit books->activated(books->currentIndex());
    QCOMPARE(films->currentData().toString(), QString("title"));
    // The empty entry aligns nothing.
    books->setCurrentIndex(0);
    emit books->activated(0);
    QCOMPARE(films->currentData().toString(), QString("title"));
}

void TestTableViewDefinitionWidget::readingBack()
{
    m_fixture->state.def_columns_table_view.columnCount = 2;
    TableViewDefinitionWidget grid;
    grid.setup(&m_fixture->proxy, &m_fixture->state);
    cell(grid, 0, 0)->setCurrentIndex(cell(grid, 0, 0)->findData("title"));
    cell(grid, 1, 0)->setCurrentIndex(cell(grid, 1, 0)->findData("title"));
    // Without activated() the films cell of this column is not aligned and stays on its empty
    // entry.
    cell(grid, 0, 1)->setCurrentIndex(cell(grid, 0, 1)->findData("year"));
    // The pairs of a column are joined in row order, and a table without a field keeps its place:
    // the second column reads "books/year|films/", not "books/year".
    QCOMPARE(grid.columns(), (QStringList{"books/title|films/title", "books/year|films/"}));
}

void TestTableViewDefinitionWidget::unchangedGridKeepsTheDefinition()
{
    TableViewColumnDefinition &definition = m_fixture->state.def_columns_table_view;
    // Each column names one table, so the other table's cell in it must come up empty.
    definition.columns = QStringList{"books/title", "films/director", "books/year"};
    definition.columnCount = 3;
    TableViewDefinitionWidget grid;
    grid.setup(&m_fixture->proxy, &m_fixture->state);
    grid.resize(480, 120);
    grid.show();
    TestSupport::grabForReview(&grid, "tarvisk_tableviewdefinitionwidget");
    // The films field stays in the second column, where the definition puts it.
    QCOMPARE(cell(grid, 1, 0)->currentIndex(), 0);
    QCOMPARE(cell(grid, 1, 1)->currentData().toString(), QString("director"));
    QCOMPARE(cell(grid, 1, 2)->currentIndex(), 0);
    // The strings themselves would differ, as the grid writes "books/title|films/" where the
    // definition has "books/title". What has to survive is the list of fields of each table, so
    // the two are compared table by table.
    TableViewColumnDefinition read;
    read.columns = grid.columns();
    read.columnCount = 3;
    for (const QString &table : {QString("books"), QString("films")})
        QCOMPARE(read.columnsForTable(table), definition.columnsForTable(table));
}

void TestTableViewDefinitionWidget::wheelLeavesTheChoice()
{
    m_fixture->state.def_columns_table_view.columnCount = 1;
    TableViewDefinitionWidget grid;
    grid.setup(&m_fixture->proxy, &m_fixture->state);
    grid.show();
    QComboBox *combo = cell(grid, 0, 0);
    // Neither the first nor the last entry, so a combo box that took the wheel would have room to
    // move.
    combo->setCurrentIndex(2);
    // An angle of -120 is one notch downwards, which would take a plain QComboBox from entry 2 to
    // entry 3.
    QWheelEvent wheel(QPointF(5, 5), QPointF(combo->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentIndex(), 2);
}

QTEST_MAIN(TestTableViewDefinitionWidget)
#include "tst_tableviewdefinitionwidget.moc"
