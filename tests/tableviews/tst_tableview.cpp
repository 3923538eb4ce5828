/*
 * Drives a table view inside a real panel, with synthetic mouse and key events as well as direct
 * calls, and compares what the view reports, stores and paints with what is expected. A fresh
 * fixture is made before and deleted after each test, so no test sees the columns or selection of
 * another. A test first calls buildTable, which creates the panel with one table in it, then in
 * most cases loads the model, and then acts on the table. Tests that click or look at screen
 * pixels show the window before that, since positions and sizes depend on the layout. The helpers
 * at the top convert between row numbers and indexes, append books, and collect painted areas or
 * dark pixels.
 */
#include "collectionwidget.h"
#include "dbrecordsnapshot.h"
#include "panelfixture.h"
#include "sqlmodel.h"
#include "tableview.h"
#include "tableviewheader.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewpanel.h"
#include "viewsplitterdisplaydata.h"
#include "wktablewidget.h"

#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// The drag start of the table, open to the test.
class DraggingTable : public TableView
{
public:
    using TableView::startDrag;
    using TableView::TableView;
};

// The indexes keep the order of the given rows, unsorted ones included, and stand in column 0, the
// column in which the views exchange rows.
QPersistentModelIndexList rowIndexes(QAbstractItemModel *model, const QList<int> &rows)
{
    QPersistentModelIndexList indexes;
    for (int row : rows)
        indexes << QPersistentModelIndex(model->index(row, 0));
    return indexes;
}

// The order and any duplicates of the list are kept, so a comparison with a row list checks the
// order of a selection too.
QList<int> rowsOf(const QPersistentModelIndexList &indexes)
{
    QList<int> rows;
    for (const QPersistentModelIndex &index : indexes)
        rows << index.row();
    return rows;
}

// Books of new ids appended to the model's rows, each titled by the row it takes.
bool appendBooks(SQLModel *model, int count)
{
    // Numbering starts at the current row count, so that calls in sequence get different ids: with
    // eight rows and a count of 2, the books have ids 1008 and 1009 and the titles "Appended 8"
    // and "Appended 9".
    QVector<DBRecordSnapshot> books;
    for (int row = model->rowCount(); books.size() < count; ++row) {
        DBRecordSnapshot book(QStringLiteral("books"), 1000 + row);
        book.setValue(QStringLiteral("title"), QStringLiteral("Appended %1").arg(row));
        books << book;
    }
    // The number of records returned is compared with the count, so a partly failed insert makes
    // the helper return false.
    return model->insertRecords(books).size() == count;
}

// The regions of a widget's paint events.
class PaintedRegion : public QObject
{
public:
    // The filter sees the events before the widget does. Qt drops it when either object is
    // destroyed, so a local instance needs no explicit removal.
    explicit PaintedRegion(QWidget *widget) { widget->installEventFilter(this); }
    // The union of all regions since construction or since the test last emptied it, in the
    // coordinates of the widget.
    QRegion region;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The static cast is valid only because the type has been checked first.
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        // False lets the event go on to the widget; true would swallow it, and the widget would
        // neither paint nor react.
        return false;
    }
};

// The number of pixels in the rectangle darker than the lightness.
int darkPixels(const QImage &image, const QRect &rect, int lightness)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y).lightness() < lightness)
                ++count;
    return count;
}

} // namespace

// The private slots are what QtTest runs, in the order of declaration. It calls init and cleanup
// around each test, and around each data row of selectedRowReadable.
class TestTableView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void construction();
    void headerClickFlipsTheOrder();
    void emptyHeaderAreaDoesNothing();
    void sortIndicator();
    void selectionRuns();
    void currentIndexInAHiddenColumn();
    void userSelectionIsReported();
    void keys();
    void doubleClickReportsTheRow();
    void dragNeedsTheCopyAction();
    void paintingSuspendedWhileSearching();
    void fillerStripesAndRowNumbers();
    void appendedRowsShownAndReached();
    void selectionMarkOfAnotherView();
    void columnsRestoredAndSaved();
    void borderDragSavesWindowResizeDoesNot();
    void edgeGripOfAWideLastColumn();
    void columnsSizedByKind();
    void selectedRowReadable_data();
    void selectedRowReadable();

private:
    WKTableWidget *buildTable();

    // Made in init and deleted in cleanup, so it is valid throughout a test but has no panel until
    // buildTable has run.
    PanelFixture *m_fixture = nullptr;
    // The state that the panel of the latest buildTable call was built from.
    ViewSplitterDisplayData *m_state = nullptr;
};

void TestTableView::init()
{
    m_fixture = new PanelFixture;
    // A failed check in init keeps the test function from running on a fixture that is not ready.
    QVERIFY(m_fixture->isReady());
}

void TestTableView::cleanup()
{
    delete m_fixture;
    m_fixture = nullptr;
}

// Asks the fixture for a state with a single table view and builds the panel from it. The first
// view is then that table; a view of another class would give null, which construction checks.
WKTableWidget *TestTableView::buildTable()
{
    m_state = m_fixture->state({{ViewDisplayData::Table}});
    m_fixture->build(m_state);
    return qobject_cast<WKTableWidget *>(m_fixture->widget()->views().first());
}

void TestTableView::construction()
{
    WKTableWidget *widget = buildTable();
    QVERIFY(widget);
    TableView *table = widget->tableView();
    // The layout checks in the later tests rest on some of these values, above all the row height
    // of 20 pixels.
    QCOMPARE(widget->viewType(), 2);
    QCOMPARE(table->model(), m_fixture->model());
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 20);
    QVERIFY(!table->verticalHeader()->sectionsMovable());
    QVERIFY(table->horizontalHeader()->sectionsMovable());
    QVERIFY(table->horizontalHeader()->font().bold());
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(table->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(table->dragDropMode(), QAbstractItemView::DragOnly);
    QVERIFY(!table->showGrid());
    // The inactive highlight is a light grey and the active one a strong blue. selectedRowReadable
    // measures the drawn text against both.
    QCOMPARE(table->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(208, 208, 208));
    QCOMPARE(table->palette().color(QPalette::Active, QPalette::Highlight), QColor(56, 117, 215));
    QCOMPARE(widget->selectionBrush().color(), QColor(165, 203, 240, 125));
}

void TestTableView::headerClickFlipsTheOrder()
{
    WKTableWidget *widget = buildTable();
    m_fixture->window.show();
    QVERIFY(m_fixture->load(ViewTestCollection::Title));
    TableView *table = widget->tableView();
    QHeaderView *header = table->horizontalHeader();
    // The click lands 5 pixels right of the section's left edge, to stay off the border, where a
    // press would start a resize. sectionViewportPosition already takes scrolling into account, so
    // the point is in the coordinates of the viewport that gets the event.
    auto clickSection = [header](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    SQLModel *model = m_fixture->model();
    // The enum value is cast because QCOMPARE wants both sides to be of the same type.
    QCOMPARE(model->sortColumn(), int(ViewTestCollection::Title));
    QCOMPARE(model->sortOrder(), Qt::AscendingOrder);
    clickSection(ViewTestCollection::Title);
    QCOMPARE(model->sortOrder(), Qt::DescendingOrder);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The indicator alone could change without a new sort, so the data is checked as well: the
    // last title of the alphabet has to be in the first row now.
    QCOMPARE(model->index(0, ViewTestCollection::Title).data().toString(), QString("Walden"));
    // Another column keeps the current order.
    clickSection(ViewTestCollection::Year);
    QCOMPARE(model->sortColumn(), int(ViewTestCollection::Year));
    QCOMPARE(model->sortOrder(), Qt::DescendingOrder);
    QCOMPARE(header->sortIndicatorSection(), int(ViewTestCollection::Year));
}

void TestTableView::emptyHeaderAreaDoesNothing()
{
    WKTableWidget *widget = buildTable();
    // The window is made wide enough for the columns to end well before the right edge of the
    // header.
    m_fixture->window.resize(1600, 400);
    m_fixture->window.show();
    QVERIFY(m_fixture->load(ViewTestCollection::Title));
    TableView *table = widget->tableView();
    // With stretching on, the last section would reach the edge and leave no empty area to click.
    table->horizontalHeader()->setStretchLastSection(false);
    QHeaderView *header = table->horizontalHeader();
    // The count minus one is a visual position. logicalIndex turns it into the column shown last,
    // which need not be the last one of the model once columns have been moved.
    const int end = header->sectionViewportPosition(header->logicalIndex(header->count() - 1)) +
                    header->sectionSize(header->logicalIndex(header->count() - 1));
    // Guarantees that the click at end + 10 still falls inside the header, so that the missing
    // signal is not due to a click outside it.
    QVERIFY(end + 20 < header->width());
    QSignalSpy clicked(header, &QHeaderView::sectionClicked);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(end + 10, header->height() / 2));
    QVERIFY(clicked.isEmpty());
    QCOMPARE(m_fixture->model()->sortColumn(), int(ViewTestCollection::Title));
}

void TestTableView::sortIndicator()
{
    WKTableWidget *widget = buildTable();
    TableView *table = widget->tableView();
    // A sort column of -1 stands for no sorting and has to hide the indicator, not leave it on the
    // former column.
    table->model_sortChanged(-1, Qt::AscendingOrder);
    QVERIFY(!table->horizontalHeader()->isSortIndicatorShown());
    table->model_sortChanged(ViewTestCollection::Year, Qt::DescendingOrder);
    QVERIFY(table->horizontalHeader()->isSortIndicatorShown());
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), int(ViewTestCollection::Year));
    // The spy is created after the first change, so it can only record what the repeated call with
    // the same column and order causes.
    QSignalSpy indicator(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged);
    table->model_sortChanged(ViewTestCollection::Year, Qt::DescendingOrder);
    QVERIFY(indicator.isEmpty());
}

void TestTableView::selectionRuns()
{
    WKTableWidget *widget = buildTable();
    QVERIFY(m_fixture->load());
    TableView *table = widget->tableView();
    // The signal shares its name with the selectionChanged slot that Qt's item views have, so the
    // overload has to be named by its parameters.
    QSignalSpy reported(table, qOverload<const QPersistentModelIndexList &, const QPersistentModelIndex &>(
                                   &TableView::selectionChanged));
    SQLModel *model = m_fixture->model();
    // The rows come unsorted on purpose. Adjacent ones are to be merged into ranges: 7, 3, 5, 4
    // gives 3 to 5 and 7 to 7, hence two ranges and not four.
    table->selectIndexes(rowIndexes(model, {7, 3, 5, 4}), QPersistentModelIndex(model->index(5, 0)));
    const QItemSelection selection = table->selectionModel()->selection();
    QCOMPARE(selection.size(), 2);
    QCOMPARE(selection.at(0).top(), 3);
    QCOMPARE(selection.at(0).bottom(), 5);
    QCOMPARE(selection.at(1).top(), 7);
    QCOMPARE(selection.at(0).left(), 0);
    // Each range spans all columns, hidden ones included, as a selection of whole rows needs.
    QCOMPARE(selection.at(0).right(), model->columnCount() - 1);
    QCOMPARE(rowsOf(table->selectedRows()), (QList<int>{3, 4, 5, 7}));
    QCOMPARE(table->currentIndex().row(), 5);
    // A selection set by the program is not reported back. Only the user's own selection is, as
    // userSelectionIsReported checks.
    QVERIFY(reported.isEmpty());
}

void TestTableView::currentIndexInAHiddenColumn()
{
    WKTableWidget *widget = buildTable();
    QVERIFY(m_fixture->load());
    TableView *table = widget->tableView();
    // The program's own columns are hidden.
    QVERIFY(table->isColumnHidden(ViewTestCollection::Id));
    QVERIFY(table->isColumnHidden(ViewTestCollection::Cover));
    // The index is handed over in column 0, yet the current index has to end up in a visible
    // column of the same row.
    table->selectIndexes(rowIndexes(m_fixture->model(), {2}), QPersistentModelIndex(m_fixture->model()->index(2, 0)));
    QCOMPARE(table->currentIndex().row(), 2);
    QCOMPARE(table->currentIndex().column(), int(ViewTestCollection::Title));
}

void TestTableView::userSelectionIsReported()
{
    WKTableWidget *widget = buildTable();
    m_fixture->window.show();
    QVERIFY(m_fixture->load());
    TableView *table = widget->tableView();
    // The spy listens to the widget, not the table, so it covers the way from the table through
    // the widget to whoever listens there.
    QSignalSpy reported(widget,
                        qOverload<const QPersistentModelIndexList &, const QPersistentModelIndex &, AbstractWKWidget *>(
                            &AbstractWKWidget::selectionChanged));
    const QRect cell = table->visualRect(m_fixture->model()->index(1, ViewTestCollection::Year));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // A click changes both the current index and the selection, but has to give a single report.
    QCOMPARE(reported.size(), 1);
    const auto selection = reported.first().at(0).value<QPersistentModelIndexList>();
    QCOMPARE(rowsOf(selection), QList<int>{1});
    // The current index is reported in column 0 of its row.
    QCOMPARE(reported.first().at(1).value<QPersistentModelIndex>().column(), 0);
    QCOMPARE(reported.first().at(2).value<AbstractWKWidget *>(), widget);
    // Control adds row 4 to the selection; the plain click before it had selected row 1 alone. The
    // rows are read back from the widget this time.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      table->visualRect(m_fixture->model()->index(4, 3)).center());
    QCOMPARE(rowsOf(widget->selectedIndexes()), (QList<int>{1, 4}));
}

void TestTableView::keys()
{
    WKTableWidget *widget = buildTable();
    m_fixture->window.show();
    QVERIFY(m_fixture->load());
    TableView *table = widget->tableView();
    QSignalSpy removal(table, &TableView::removeRecordsRequested);
    // A held Delete asks once; its repeats are dropped.
    QKeyEvent remove(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The last argument marks the event as an auto-repeat, which is what a held key sends after
    // its first press.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(table, &remove);
    QApplication::sendEvent(table, &held);
    QApplication::sendEvent(table, &held);
    QCOMPARE(removal.size(), 1);
    // Emptied so that the count of 1 below belongs to Backspace alone.
    removal.clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(table, &press);
    QApplication::sendEvent(table, &repeat);
    QCOMPARE(removal.size(), 1);
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Backspace, Qt::ShiftModifier);
    QApplication::sendEvent(table, &shifted);
    // Still 1: with Shift held, Backspace is not a request to remove records.
    QCOMPARE(removal.size(), 1);
    // Other keys go on to the parent widgets.
    QVERIFY(!shifted.isAccepted());
}

void TestTableView::doubleClickReportsTheRow()
{
    WKTableWidget *widget = buildTable();
    m_fixture->window.show();
    QVERIFY(m_fixture->load());
    TableView *table = widget->tableView();
    QSignalSpy clicked(widget, &AbstractWKWidget::itemDoubleClicked);
    const QRect cell = table->visualRect(m_fixture->model()->index(2, ViewTestCollection::Year));
    // A real double click begins with an ordinary click, so one is sent first; the row is then
    // already selected when the double click arrives.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(clicked.size(), 1);
    const auto indexes = clicked.first().first().value<QPersistentModelIndexList>();
    QCOMPARE(indexes.size(), 1);
    QCOMPARE(indexes.first().row(), 2);
    // The click hit the year column, but the row is reported by its index in column 0, as it is
    // for selections.
    QCOMPARE(indexes.first().column(), 0);
    // No widget sits on the cell, so the double click has not opened an editor.
    QVERIFY(!table->indexWidget(m_fixture->model()->index(2, ViewTestCollection::Year)));
}

void TestTableView::dragNeedsTheCopyAction()
{
    // The returned widget is not needed here, but the call creates the panel whose context the
    // second table uses below.
    buildTable();
    QVERIFY(m_fixture->load());
    // Declared before the table so that it outlives it: locals are destroyed in reverse order.
    ViewWidgetContext context;
    context.panelContext = m_fixture->panel()->context();
    // A second table on the panel's context, of the subclass that makes the protected startDrag
    // callable.
    DraggingTable table(&context, nullptr);
    table.selectIndexes(rowIndexes(m_fixture->model(), {1, 2}), QPersistentModelIndex());
    QSignalSpy drag(&table, &TableView::startDragRequested);
    // Without the copy action among the supported ones no drag is requested, even though rows are
    // selected.
    table.startDrag(Qt::MoveAction);
    QVERIFY(drag.isEmpty());
    table.startDrag(Qt::CopyAction | Qt::MoveAction);
    QCOMPARE(drag.size(), 1);
    QCOMPARE(rowsOf(drag.first().first().value<QPersistentModelIndexList>()), (QList<int>{1, 2}));
}

void TestTableView::paintingSuspendedWhileSearching()
{
    WKTableWidget *widget = buildTable();
    m_fixture->window.show();
    TableView *table = widget->tableView();
    bool offWhileStarting = false;
    // Qt runs direct slots in the order of connection. This one is connected after the table was
    // built, so it sees the state the table has set for the start of the search.
    connect(m_fixture->model(), &SQLModel::searching, this, [&](bool searching) {
        if (searching)
            offWhileStarting = !table->updatesEnabled();
    });
    QVERIFY(m_fixture->load());
    QVERIFY(offWhileStarting);
    QVERIFY(table->updatesEnabled());
    // A search that goes on gets its painting back after 300 ms.
    table->model_searching(true);
    QVERIFY(!table->updatesEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(table->updatesEnabled(), 3000);
}

void TestTableView::fillerStripesAndRowNumbers()
{
    WKTableWidget *widget = buildTable();
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    QVERIFY(m_fixture->load());
    TableView *table = widget->tableView();
    // With a scroll bar the rows would fill the viewport, and there would be no empty stripes to
    // look at.
    QVERIFY(!table->verticalScrollBar()->isVisible());
    QImage image = table->viewport()->grab().toImage();
    QImage(m_fixture->window.grab().toImage()).save(QDir::temp().filePath("tarvisk_tableview.png"));
    // Below the eight rows the stripes go on: row 8 in the base colour, row 9 alternate.
    const int x = table->viewport()->width() - 30;
    QCOMPARE(image.pixelColor(x, 8 * 20 + 10), table->palette().color(QPalette::Base));
    QCOMPARE(image.pixelColor(x, 9 * 20 + 10), QColor(237, 243, 254));
    QCOMPARE(image.pixelColor(x, 11 * 20 + 10), QColor(237, 243, 254));

    // Rows are numbered from 1; empty sections go on below the last number.
    auto *rows = table->verticalHeaderView();
    image = rows->viewport()->grab().toImage();
    // The rectangle lies inside the section of row 0, 3 pixels off its sides and 2 off its top and
    // bottom, so that border lines are not counted as digits.
    QVERIFY(darkPixels(image, QRect(3, 2, rows->width() - 6, 16), 140) > 0);
    // The section at position 9 has no row behind it, so no digits may be found there.
    QCOMPARE(darkPixels(image, QRect(3, 9 * 20 + 2, rows->width() - 6, 16), 140), 0);
    const QColor border = image.pixelColor(rows->width() / 2, 10 * 20 - 1);
    const QColor inside = image.pixelColor(rows->width() / 2, 9 * 20 + 10);
    QVERIFY(border.lightness() + 8 < inside.lightness());
    QVERIFY(inside.lightness() > 225);
}

void TestTableView::appendedRowsShownAndReached()
{
    WKTableWidget *widget = buildTable();
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    QVERIFY(m_fixture->load());
    TableView *table = widget->tableView();
    SQLModel *model = m_fixture->model();
    // Ten rows and the scroll bar shown: the row numbers' and the rows' widths stay as they are.
    QVERIFY(appendBooks(model, 10 - model->rowCount()));
    PaintedRegion painted(table->viewport());
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Once the narrowed table has painted, none of it waits to be painted.
    QTRY_VERIFY_WITH_TIMEOUT(painted.region.contains(table->viewport()->rect()), 10000);
    // Emptied after the earlier painting, so that what is found later comes from the appended
    // rows.
    painted.region = QRegion();
    // The number of whole rows of 20 pixels that the viewport holds. More than 12 are needed for
    // row 10 to be visible below the ten rows present.
    const int fitting = table->viewport()->height() / 20;
    QVERIFY(fitting > 12);

    // Rows appended where the table shows empty stripes are painted there.
    QVERIFY(appendBooks(model, fitting));
    // Row 10 is the first of this batch, as rows 0 to 9 were there before it.
    const QRect firstAppended = table->visualRect(model->index(10, ViewTestCollection::Title));
    QVERIFY(firstAppended.bottom() < table->viewport()->height());
    QTRY_VERIFY_WITH_TIMEOUT(painted.region.intersects(firstAppended), 10000);

    // Rows appended below the shown ones are counted by the scroll bar, one step each: halfway
    // down it shows the middle rows.
    QVERIFY(appendBooks(model, 40));
    // Below 100 rows the row numbers keep two digits, so their header need not become wider.
    QVERIFY(model->rowCount() < 100);
    QScrollBar *bar = table->verticalScrollBar();
    // The scroll bar counts rows, not pixels. With 25 rows fitting, for example, the model has 10
    // + 25 + 40 = 75, the page step is 25 and the maximum 50.
    QTRY_COMPARE_WITH_TIMEOUT(bar->maximum() + bar->pageStep(), model->rowCount(), 10000);
    bar->setValue(bar->maximum() / 2);
    // In that example the bar is set to 25, so row 25 is at the top, and its title is "Appended
    // 25" because each appended book is titled by its row.
    QCOMPARE(table->rowAt(0), bar->maximum() / 2);
    QCOMPARE(table->model()->index(table->rowAt(0), ViewTestCollection::Title).data().toString(),
             QStringLiteral("Appended %1").arg(bar->maximum() / 2));
}

void TestTableView::selectionMarkOfAnotherView()
{
    WKTableWidget *widget = buildTable();
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    QVERIFY(m_fixture->load());
    TableView *table = widget->tableView();
    const QPersistentModelIndex row(m_fixture->model()->index(1, 0));
    // Set on the collection widget, so the panel as a whole holds the record as selected, not just
    // this table.
    m_fixture->widget()->setSelection({row}, row, QAbstractItemView::EnsureVisible);
    QVERIFY(m_fixture->widget()->selectedGroupRecords().contains(row));
    // The table lets go of its own selection: the record is still the panel's.
    const bool blocked = table->selectionModel()->blockSignals(true);
    table->selectionModel()->clearSelection();
    table->selectionModel()->blockSignals(blocked);
    const QImage image = table->viewport()->grab().toImage();
    image.save(QDir::temp().filePath("tarvisk_tableview_mark.png"));
    const QColor marked = image.pixelColor(table->viewport()->width() - 30, 1 * 20 + 10);
    const QColor plain = image.pixelColor(table->viewport()->width() - 30, 2 * 20 + 10);
    QVERIFY(marked != plain);
    QVERIFY(marked.blue() > marked.red() + 10);
    // Row 1 is an odd row, and its bare stripe of 237, 243, 254 is bluish already: 254 is more
    // than 237 + 10. Its lightness, the mean of the largest and smallest channel, is about 245.5,
    // so this check is the one that tells a mark from the stripe.
    QVERIFY(marked.lightness() < 245);
}

void TestTableView::columnsRestoredAndSaved()
{
    WKTableWidget *widget = buildTable();
    m_fixture->window.show();
    QVERIFY(m_fixture->load());
    ViewDisplayData *data = widget->viewDisplayData();
    QHeaderView *header = widget->tableView()->horizontalHeader();
    // Never saved: shown in model order, and moves are not written.
    QVERIFY(widget->isRestoringColumns());
    QCOMPARE(header->logicalIndex(3), 3);
    // moveSection takes visual positions, so the logical column has to be translated first.
    header->moveSection(header->visualIndex(ViewTestCollection::Year), 3);
    QVERIFY(data->order_table_view_columns.isEmpty());

    // The collection widget stores the state: one entry per column, the last one 30 wide.
    m_fixture->panel()->saveViewsState();
    QCOMPARE(data->order_table_view_columns.size(), header->count());
    // The order list is indexed by visual position and holds logical columns: the year column was
    // moved to position 3.
    QCOMPARE(data->order_table_view_columns.at(3), int(ViewTestCollection::Year));
    QCOMPARE(data->size_table_view_columns.last(), 30);
    // The first column is hidden, and a hidden section has size 0.
    QCOMPARE(data->size_table_view_columns.first(), 0);
    // Changed in the stored data only. The header does not know about it until the next load
    // applies the list.
    data->size_table_view_columns[4] = 111;

    // The next query restores them, and from then on a move is written at once.
    QVERIFY(m_fixture->load());
    QVERIFY(!widget->isRestoringColumns());
    QCOMPARE(header->logicalIndex(3), int(ViewTestCollection::Year));
    // The width list goes by visual position as well, so entry 4 belongs to whichever column is
    // shown there.
    QCOMPARE(header->sectionSize(header->logicalIndex(4)), 111);
    header->moveSection(header->visualIndex(ViewTestCollection::Released), 3);
    QCOMPARE(data->order_table_view_columns.at(3), int(ViewTestCollection::Released));

    // Lists of another count are not applied.
    data->order_table_view_columns.removeLast();
    data->size_table_view_columns.removeLast();
    QVERIFY(m_fixture->load());
    QVERIFY(widget->isRestoringColumns());
}

void TestTableView::borderDragSavesWindowResizeDoesNot()
{
    WKTableWidget *widget = buildTable();
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    QVERIFY(m_fixture->load());
    // Saving and loading again ends the restoring state, in which changes of the columns are not
    // written. Without it the checks below would find nothing saved.
    m_fixture->panel()->saveViewsState();
    QVERIFY(m_fixture->load());
    QVERIFY(!widget->isRestoringColumns());
    ViewDisplayData *data = widget->viewDisplayData();
    // A copy, so later changes to the stored list do not affect it.
    const QList<int> saved = data->size_table_view_columns;

    // The window grows: the stretched column follows, nothing is saved.
    m_fixture->window.resize(900, 500);
    QTRY_VERIFY(widget->tableView()->viewport()->width() > 700);
    QCOMPARE(data->size_table_view_columns, saved);

    // A border drag with the mouse is saved.
    QHeaderView *header = widget->tableView()->horizontalHeader();
    const int title = ViewTestCollection::Title;
    // The last pixel that belongs to the title section, where its right border can be gripped.
    const int edge = header->sectionViewportPosition(title) + header->sectionSize(title) - 1;
    // The events go to the native window, so Qt finds the receiving widget itself, as with a real
    // mouse. Positions are therefore mapped to the window.
    QWindow *window = m_fixture->window.windowHandle();
    const QPoint start = header->viewport()->mapTo(&m_fixture->window, QPoint(edge, header->height() / 2));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(window, start + QPoint(20, 0));
    QTest::mouseMove(window, start + QPoint(40, 0));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 0));
    const int visual = header->visualIndex(title);
    // The drag covers 40 pixels. Asking for more than 20 leaves room for what the start of the
    // drag may swallow.
    QVERIFY(data->size_table_view_columns.at(visual) > saved.at(visual) + 20);
}

void TestTableView::edgeGripOfAWideLastColumn()
{
    WKTableWidget *widget = buildTable();
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    QVERIFY(m_fixture->load());
    QHeaderView *header = widget->tableView()->horizontalHeader();
    QWindow *window = m_fixture->window.windowHandle();
    // The x of the last visible pixel of the view, in header coordinates, so edge + 1 is the width
    // of the view.
    const int edge = widget->tableView()->viewport()->width() - 1;
    const auto at = [&](int x) { return header->viewport()->mapTo(&m_fixture->window, QPoint(x, header->height() / 2)); };
    const int last = header->logicalIndex(header->count() - 1);

    // Wider than the view, its border is out of reach; the last two pixels grip it.
    header->resizeSection(last, edge + 400);
    QVERIFY(header->sectionViewportPosition(last) + header->sectionSize(last) > edge + 1);
    // Ten pixels from the edge is outside the grip, so the cursor must not yet be the split one.
    QTest::mouseMove(window, at(edge - 10));
    QVERIFY(header->cursor().shape() != Qt::SplitHCursor);
    QTest::mouseMove(window, at(edge));
    QCOMPARE(header->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(edge));
    QTest::mouseMove(window, at(edge - 60));
    // The stretched section fills the view again, at least 20 pixels wide.
    QCOMPARE(header->sectionViewportPosition(last) + header->sectionSize(last), edge + 1);
    QVERIFY(header->sectionSize(last) >= 20);
    QVERIFY(header->sectionSize(last) < edge + 400);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(edge - 60));
    // The release happens 60 pixels from the edge, outside the grip, so the split cursor has to
    // go.
    QVERIFY(header->cursor().shape() != Qt::SplitHCursor);
}

void TestTableView::columnsSizedByKind()
{
    WKTableWidget *widget = buildTable();
    m_fixture->window.resize(1000, 500);
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    QVERIFY(m_fixture->load());
    TableView *table = widget->tableView();
    QHeaderView *header = table->horizontalHeader();
    // The captions are measured with the font of the header, which is bold and so wider than that
    // of the cells.
    const QFontMetrics captions(header->font());
    // Widths are compared in average characters of the table's font, which keeps the limits
    // independent of the font installed.
    const int chars = table->fontMetrics().averageCharWidth();
    const auto width = [header](int column) { return header->sectionSize(column); };
    table->grab().save(QDir::temp().filePath("tarvisk_tableview_default_columns.png"));

    // Never saved: a title and a text wide, a number and a date narrow, each caption whole.
    QVERIFY2(width(ViewTestCollection::Title) >= 16 * chars, qPrintable(QString::number(width(3))));
    QVERIFY(width(ViewTestCollection::Creator) >= 14 * chars);
    QVERIFY(width(ViewTestCollection::Year) <= 12 * chars);
    QVERIFY(width(ViewTestCollection::Released) <= 16 * chars);
    QVERIFY(width(ViewTestCollection::Year) < width(ViewTestCollection::Creator) / 2);
    for (int column = 0; column < header->count(); ++column) {
        const QString caption = header->model()->headerData(column, Qt::Horizontal).toString();
        // Hidden columns have width 0 and would fail the check.
        if (!header->isSectionHidden(column))
            QVERIFY2(width(column) >= captions.horizontalAdvance(caption) + 12, qPrintable(caption));
    }
    // Every date reads whole.
    for (int row = 0; row < m_fixture->model()->rowCount(); ++row) {
        const QString date = m_fixture->model()->index(row, ViewTestCollection::Released).data().toString();
        QVERIFY2(table->fontMetrics().horizontalAdvance(date) + 8 <= width(ViewTestCollection::Released),
                 qPrintable(date));
    }
    // The room left goes to the texts: the stretched last column keeps its own width.
    const int last = header->logicalIndex(header->count() - 1);
    QVERIFY(width(last) < width(ViewTestCollection::Creator));
    QVERIFY(width(last) < width(ViewTestCollection::Title) * 2 / 3);
    // All visible columns together fit into the view, so no horizontal scrolling is needed at
    // first.
    QVERIFY(header->length() <= table->viewport()->width());

    // A saved width still wins.
    m_fixture->panel()->saveViewsState();
    ViewDisplayData *data = widget->viewDisplayData();
    // The list goes by visual position, so the title column has to be looked up in the header
    // first.
    data->size_table_view_columns[header->visualIndex(ViewTestCollection::Title)] = 90;
    QVERIFY(m_fixture->load());
    QCOMPARE(width(ViewTestCollection::Title), 90);
}

void TestTableView::selectedRowReadable_data()
{
    // The name and type have to match the QFETCH in selectedRowReadable, which runs once for each
    // of the two rows.
    QTest::addColumn<bool>("activeWindow");
    QTest::newRow("active window") << true;
    QTest::newRow("another window active") << false;
}

void TestTableView::selectedRowReadable()
{
    QFETCH(bool, activeWindow);
    WKTableWidget *widget = buildTable();
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    QVERIFY(m_fixture->load());
    // Stays hidden in the first case. In the second it takes the activation, so that the table
    // paints with the inactive colours.
    QWidget other;
    if (activeWindow) {
        m_fixture->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_fixture->window));
    } else {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    TableView *table = widget->tableView();
    const QPersistentModelIndex row(m_fixture->model()->index(0, 0));
    table->selectIndexes({row}, row);
    const QRect cell = table->visualRect(m_fixture->model()->index(0, ViewTestCollection::Title));
    const QImage image = table->viewport()->grab().toImage();
    image.save(QDir::temp().filePath(QStringLiteral("tarvisk_tableview_selected_%1.png").arg(activeWindow)));

    // The text against the selection it is drawn on, as the contrast of their luminances.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : qPow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // Two pixels from the right end of the cell at half height, where a title that does not fill
    // its column leaves the bare selection colour.
    const QColor selection = image.pixelColor(cell.right() - 2, cell.center().y());
    const QColor highlight =
        table->palette().color(activeWindow ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    // The three channel differences may add up to just under 40, so a slight shading of the
    // highlight passes but the colour of the other window state does not.
    QVERIFY(qAbs(selection.red() - highlight.red()) + qAbs(selection.green() - highlight.green()) +
                qAbs(selection.blue() - highlight.blue()) <
            40);
    // The contrast of two equal colours, and the lowest value possible.
    qreal contrast = 1;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const qreal a = luminance(image.pixelColor(x, y)) + 0.05;
            const qreal b = luminance(selection) + 0.05;
            // Keeps the best contrast of any pixel in the cell, since smoothed glyph edges lie
            // between text and background. The brighter one is divided by the darker one.
            contrast = qMax(contrast, qMax(a, b) / qMin(a, b));
        }
    }
    // White text on the active 56, 117, 215 reaches about 4.5 and passes. On the inactive grey of
    // 208 it would reach only about 1.5, while black reaches over 13.
    QVERIFY2(contrast >= 3, qPrintable(QString::number(contrast)));
}

// The test class is declared in this source file, so the moc output included below has to be part
// of it; without it the meta-object is undefined.
QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
