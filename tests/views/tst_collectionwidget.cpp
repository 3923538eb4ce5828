/*
 * Checks how CollectionWidget arranges the views of a panel and keeps them in step: which view of
 * a set is shown, how switching and splitter sizes behave, and how selection, counts, menus, drags
 * and keys travel between views, model and proxy. PanelFixture supplies the panel, its window, the
 * database settings and the proxy that records calls. A test makes a state, adjusts it, builds the
 * panel and then loads records, because the build reads the state. Long results reach grids and
 * cover flows over several turns of the event loop, so many checks wait with a time limit instead
 * of comparing at once.
 */
#include "abstractflyeritem.h"
#include "abstractwkwidget.h"
#include "collectionwidget.h"
#include "coverflowanimator.h"
#include "coverflowcore.h"
#include "coverflowitem.h"
#include "coverflowview.h"
#include "dbrecordsnapshot.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "groupeditemsmanager.h"
#include "macsplitter.h"
#include "panelfixture.h"
#include "searchedit.h"
#include "searchedit_win.h"
#include "sqlmodel.h"
#include "tableview.h"
#include "testsupport.h"
#include "thumbnailpixmapcache.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewpanel.h"
#include "viewselectiondump.h"
#include "viewsplitterdisplaydata.h"
#include "viewtoolbar.h"
#include "wkcoverflowwidget.h"
#include "wkgraphicswidget.h"
#include "wktablewidget.h"
#include "wkviewinfowidget.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// Plain int copies of the enumerators, so that they fit QList<int> and the int columns of the test
// tables without a cast.
const int Table = ViewDisplayData::Table;
const int CoverFlow = ViewDisplayData::CoverFlow;

// Gives null when the view is of another kind; callers that use the result directly must pass the
// data of a table.
WKTableWidget *tableOf(CollectionWidget *widget, ViewDisplayData *data)
{
    return qobject_cast<WKTableWidget *>(widget->viewForDisplayData(data));
}

QList<ViewDisplayData *> viewsOf(ViewSplitterDisplayData *state, int set)
{
    return state->viewDisplayDataSets().at(set)->viewDisplayDatas();
}

// The point is in viewport coordinates, so clicks using it have to go to the table's viewport and
// not to the table.
QPoint rowCentre(TableView *table, int row)
{
    return table->visualRect(table->model()->index(row, ViewTestCollection::Title)).center();
}

// What a thumbnail grid or a cover flow holds: its tiles (waiting ones too) or slides.
int tileCount(AbstractWKWidget *view)
{
    if (auto *grid = qobject_cast<WKGraphicsWidget *>(view))
        return grid->graphicsView()->graphicsScene()->tileCount();
    if (auto *flow = qobject_cast<WKCoverFlowWidget *>(view))
        return flow->coverFlowView()->core()->count();
    // Other kinds of view give -1, which cannot be mistaken for an empty grid or flow.
    return -1;
}

// What the user sees of such a view: each tile's record (a group's first) in the order it
// stands, the selected records, the current one and the column the captions of groups show.
struct Shown {
    // For a grid the point is the tile's place in the scene. For a cover flow it is the slide's
    // number with y at 0, so slide 3 stands at (3, 0).
    QList<QPair<QPointF, QPersistentModelIndex>> tiles;
    QPersistentModelIndexList selection;
    QPersistentModelIndex current;
    int groupedColumn = -1;
};

// Reading has side effects: a grid is laid out and its waiting tiles are placed. Tests that watch
// tiles arrive by themselves must use tileCount or read the view directly.
Shown shownBy(AbstractWKWidget *view)
{
    Shown shown;
    if (auto *grid = qobject_cast<WKGraphicsWidget *>(view)) {
        // Runs the delayed layout now instead of waiting for its timer. It has to come before the
        // tiles are placed, since it settles where they go.
        grid->graphicsView()->gridUpdateTimer_timeout();
        GraphicsScene *scene = grid->graphicsView()->graphicsScene();
        scene->placeAllPendingTiles();
        for (QGraphicsItem *item : scene->items()) {
            // A scene may hold other items as well; the type check is what makes the static_cast
            // below valid.
            if (item->type() == AbstractFlyerItem::Type)
                shown.tiles.append({item->pos(), static_cast<AbstractFlyerItem *>(item)->index()});
        }
        // The scene returns its items in stacking order. Sorting by row and then by column gives
        // the reading order, so two grids with the same layout compare equal.
        std::sort(shown.tiles.begin(), shown.tiles.end(), [](const auto &a, const auto &b) {
            return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
        });
        if (scene->currentItem())
            shown.current = scene->currentItem()->index();
    } else if (auto *flow = qobject_cast<WKCoverFlowWidget *>(view)) {
        CoverFlowView *slides = flow->coverFlowView();
        for (int i = 0; i < slides->count(); ++i)
            shown.tiles.append({QPointF(i, 0), slides->itemAt(i)->index()});
        if (slides->currentItem())
            shown.current = slides->currentItem()->index();
    }
    shown.groupedColumn = view->groupedColumn();
    shown.selection = view->selectedItemIndexes();
    // The order of a selection depends on how it was made. Sorting makes two views with the same
    // records compare equal.
    std::sort(shown.selection.begin(), shown.selection.end());
    return shown;
}

// A cover flow at rest on its target slide, its last frame rendered, as a grab should show
// it; other views need no rest.
bool atRest(AbstractWKWidget *view)
{
    auto *flow = qobject_cast<WKCoverFlowWidget *>(view);
    if (!flow)
        return true;
    CoverFlowView *slides = flow->coverFlowView();
    // The target is a slide number and the position is counted in steps, so a flow resting on
    // slide 3 is at 3 * step. A negative target means there is no slide to reach.
    const int target = slides->animator()->target();
    if (target >= 0 && slides->core()->position() != target * slides->core()->step())
        return false;
    // Draws the final frame, which a grab taken right after the movement could otherwise miss.
    slides->render();
    return true;
}

// The grid (view `at` of the first set) at its smallest tiles, 60 x 60 pixels pictures.
void smallTiles(ViewSplitterDisplayData *state, int at)
{
    // Has to be set before the panel is built from the state.
    viewsOf(state, 0).at(at)->size_thumbnail = 1;
}

// A grid places the tiles of a long result ahead of its view as far as the pixmap cache could
// hold their pictures: room for all the tiles of smallTiles, until the scope ends.
auto cacheEveryTile(int tiles)
{
    // The cache is shared within the process, so a limit raised here would also reach later tests
    // if it were not put back.
    ThumbnailPixmapCache *cache = ThumbnailPixmapCache::instance(20480);
    const int limit = cache->maxCostKB();
    // The limit is raised when needed but not lowered: 12000 tiles ask for at least 180000 KB.
    cache->setMaxCostKB(qMax(limit, tiles * 15));
    // The caller must keep the returned guard in a variable. Dropped at once, it would restore the
    // old limit before any tile is placed.
    return qScopeGuard([cache, limit] { cache->setMaxCostKB(limit); });
}

} // namespace

// Qt Test runs the private slots in their order of declaration, treating init, cleanup and the
// _data slots specially. The helpers stand outside that section so that they are not run as tests.
class TestCollectionWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneViewNoButtons();
    void shownViewOfASet_data();
    void shownViewOfASet();
    void splitterSizes_data();
    void splitterSizes();
    void switchingKeepsTheHeight();
    void switchWithoutViewIsIgnored();
    void hiddenViewCatchesUpWhenShown_data();
    void hiddenViewCatchesUpWhenShown();
    void catchingUpFollowsWhatComesMeanwhile();
    void shownViewWaitsForDroppedTiles();
    void parkedViewHoldsNoTiles_data();
    void parkedViewHoldsNoTiles();
    void shownViewAndDroppedGridShareTheTurns();
    void selectionMirroredByClick();
    void childrenOfASelectedGroup();
    void nextAndPrevious();
    void removedRecordsLeaveTheSelection();
    void endOfQuery_data();
    void endOfQuery();
    void requestReadingNoTableCountsNothing();
    void dontShowAgainIsRemembered();
    void searchFieldsTint();
    void contextMenus();
    void dragCarriesOneItemPerTable();
    void recordKeys();
    void clearDeletesTheGroupedManagers();

private:
    // Hands its results out through the pointers, which are meaningful only when it returns true.
    bool buildBehindTable(int type, bool grouped, AbstractWKWidget **reference, AbstractWKWidget **hidden,
                          QActionGroup **group);
    // The state's first pane in a tall shown window, with the grid and the cover flow it holds.
    bool buildGridAndFlow(ViewSplitterDisplayData *state, int gridAt, int flowAt, WKGraphicsWidget **grid,
                          AbstractWKWidget **flow, QActionGroup **group);
    // Generated books, the authors in turn; sorted (and grouped) by author when asked.
    bool loadBooks(int rows, bool byAuthor);

    // Lives from init to cleanup, so a test and each of its rows start with a new panel, window
    // and proxy.
    PanelFixture *m_fixture = nullptr;
};

// Called before every test function, and again for each row of a table.
void TestCollectionWidget::init()
{
    m_fixture = new PanelFixture;
    QVERIFY(m_fixture->isReady());
}

void TestCollectionWidget::cleanup()
{
    delete m_fixture;
    // Cleared so that a stale pointer is not left between two tests.
    m_fixture = nullptr;
}

void TestCollectionWidget::oneViewNoButtons()
{
    ViewSplitterDisplayData *state = m_fixture->state({{Table}});
    m_fixture->build(state);
    CollectionWidget *widget = m_fixture->widget();
    // A set takes one place in the splitter, however many views it has.
    QCOMPARE(widget->splitter()->count(), 1);
    QCOMPARE(widget->views().size(), 1);
    auto *table = tableOf(widget, viewsOf(state, 0).first());
    QVERIFY(table);
    auto *bar = table->findChild<ViewToolBar *>();
    QVERIFY(bar);
    QCOMPARE(bar->buttonCount(), 0);
    QVERIFY(bar->isEmpty());
    // The window is not shown here, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the bar would appear together with its table.
    QVERIFY(!bar->isVisibleTo(table));
}

void TestCollectionWidget::shownViewOfASet_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("shown");
    // An index of -1 means that no view was chosen; a table is then preferred, even when it is not
    // the first view of the set.
    QTest::newRow("none chosen, a table") << QList<int>{Table, Table} << -1 << 0;
    QTest::newRow("none chosen, the table after a cover flow") << QList<int>{CoverFlow, Table} << -1 << 1;
    // An index past the end falls back to the last view: 7 with three views shows number 2.
    QTest::newRow("beyond the last") << QList<int>{Table, Table, Table} << 7 << 2;
    QTest::newRow("the second") << QList<int>{Table, Table, Table} << 1 << 1;
}

void TestCollectionWidget::shownViewOfASet()
{
    QFETCH(QList<int>, types);
    QFETCH(int, index);
    QFETCH(int, shown);
    ViewSplitterDisplayData *state = m_fixture->state({types});
    // Set before the build, which decides from it which view goes into the splitter.
    state->viewDisplayDataSets().first()->setCurrentViewIndex(index);
    m_fixture->build(state);
    CollectionWidget *widget = m_fixture->widget();
    QCOMPARE(widget->splitter()->count(), 1);
    // Only the chosen view is in the splitter; the others are created but have no place there.
    QCOMPARE(widget->splitter()->widget(0), widget->viewForDisplayData(viewsOf(state, 0).at(shown)));
    // Every view of the set exists.
    QCOMPARE(widget->views().size(), types.size());
    auto *bar = widget->splitter()->widget(0)->findChild<ViewToolBar *>();
    QVERIFY(bar);
    QVERIFY(bar->isVisibleTo(widget->splitter()->widget(0)));
    auto *group = bar->findChild<QActionGroup *>();
    QVERIFY(group);
    // The bar has one action per view, in the order of the set, and the action of the shown view
    // is checked.
    QCOMPARE(group->actions().size(), types.size());
    QVERIFY(group->actions().at(shown)->isChecked());
    QCOMPARE(group->actions().first()->text(), viewsOf(state, 0).first()->typeName());
}

void TestCollectionWidget::splitterSizes_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<bool>("applied");
    // Sizes are applied only when there is one per set and none of them is zero or negative.
    // Otherwise the sets share the height equally.
    QTest::newRow("one size per set") << QList<int>{300, 150} << true;
    QTest::newRow("another count") << QList<int>{300} << false;
    QTest::newRow("none stored") << QList<int>{} << false;
    QTest::newRow("huge and negative") << QList<int>{999999999, -5} << false;
    // A size of 0 would leave the second set collapsed and out of the user's reach, so the whole
    // list is rejected.
    QTest::newRow("huge and collapsed") << QList<int>{999999999, 0} << false;
    QTest::newRow("negative") << QList<int>{-300, 600} << false;
}

void TestCollectionWidget::splitterSizes()
{
    QFETCH(QList<int>, stored);
    QFETCH(bool, applied);
    // Shown before the build, so that the splitter has a real height to divide when the sizes are
    // applied.
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    ViewSplitterDisplayData *state = m_fixture->state({{Table}, {Table}});
    state->setSplitterSizes(stored);
    m_fixture->build(state);
    const QList<int> sizes = m_fixture->widget()->splitter()->sizes();
    QCOMPARE(sizes.size(), 2);
    if (applied) {
        // The stored values are not expected pixel by pixel, because they are fitted to the height
        // of the window; their proportion is what counts.
        QVERIFY(sizes.at(0) > sizes.at(1));
    } else {
        // Two pixels of tolerance, as a height cannot always be halved exactly.
        QVERIFY(qAbs(sizes.at(0) - sizes.at(1)) <= 2);
        // Rules out two sets that are equal only because both have collapsed.
        QVERIFY(sizes.at(1) > 50);
    }
    // What is kept for the next opening is the split shown.
    m_fixture->widget()->saveViewsState();
    // Saving must replace rejected sizes too, so that they do not come back with the next opening.
    QCOMPARE(state->splitterSizes(), sizes);
}

void TestCollectionWidget::switchingKeepsTheHeight()
{
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    ViewSplitterDisplayData *state = m_fixture->state({{Table}, {Table, Table}});
    state->setSplitterSizes({120, 330});
    m_fixture->build(state);
    CollectionWidget *widget = m_fixture->widget();
    MacSplitter *splitter = widget->splitter();
    QWidget *first = splitter->widget(1);
    // Remembered before the switch, as replacing a widget in a splitter can change how the height
    // is shared.
    const int height = splitter->sizes().at(1);
    auto *group = first->findChild<QActionGroup *>();
    QVERIFY(group);
    // The shown one changes nothing.
    group->actions().at(0)->trigger();
    QCOMPARE(splitter->widget(1), first);
    // Triggering the action of the view already shown is not a choice, so the stored index stays
    // at -1.
    QCOMPARE(state->viewDisplayDataSets().at(1)->currentViewIndex(), -1);
    group->actions().at(1)->trigger();
    AbstractWKWidget *second = widget->viewForDisplayData(viewsOf(state, 1).at(1));
    QCOMPARE(splitter->widget(1), second);
    // The replaced view is taken out of the widget tree but not deleted, since it may be shown
    // again.
    QCOMPARE(first->parentWidget(), nullptr);
    QVERIFY(second->findChild<ViewToolBar *>());
    // The new view takes over the exact height of the one it replaces.
    QCOMPARE(splitter->sizes().at(1), height);
    QCOMPARE(state->viewDisplayDataSets().at(1)->currentViewIndex(), 1);
    QVERIFY(widget->isVisible());
    // Saves a picture for looking at; the result is not checked, so a failed save does not fail
    // the test.
    QImage(m_fixture->window.grab().toImage()).save(QDir::temp().filePath("tarvisk_collection_switch.png"));
}

void TestCollectionWidget::switchWithoutViewIsIgnored()
{
    ViewSplitterDisplayData *state = m_fixture->state({{Table, Table}});
    m_fixture->build(state);
    // This bar belongs to no view of the panel. The action carries valid display data, so the
    // failure lies only in finding the view to replace.
    ViewToolBar stray;
    QAction action("stray", &stray);
    action.setData(QVariant::fromValue(viewsOf(state, 0).at(1)));
    QWidget *shown = m_fixture->widget()->splitter()->widget(0);
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    // Has to be announced before the call. The test also fails if this warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, "No current view found for the view switch; the switch is ignored");
    m_fixture->widget()->actionGroup_triggered(&action);
    QCOMPARE(m_fixture->widget()->splitter()->widget(0), shown);
    // A quit may be posted rather than direct, so pending events are handled before the spy is
    // read.
    QCoreApplication::processEvents();
    QVERIFY(quitting.isEmpty());
}

// A view of the type shown all along above, and one behind a table below, in a shown window;
// the group switches the lower set's view.
bool TestCollectionWidget::buildBehindTable(int type, bool grouped, AbstractWKWidget **reference,
                                            AbstractWKWidget **hidden, QActionGroup **group)
{
    // Set 0 holds the reference view alone. Set 1 starts with its table, leaving the other view
    // hidden at position 1. When grouping is asked for, both sets are grouped, so the two views
    // remain comparable.
    ViewSplitterDisplayData *state =
        m_fixture->state({{type}, {Table, type}}, grouped ? QList<int>{0, 1} : QList<int>{});
    m_fixture->window.resize(700, 900);
    m_fixture->window.show();
    // The QVERIFY macros return without a value and cannot be used in a function returning bool,
    // so failures are passed on for the caller to verify.
    if (!QTest::qWaitForWindowExposed(&m_fixture->window))
        return false;
    m_fixture->build(state);
    CollectionWidget *widget = m_fixture->widget();
    *reference = widget->viewForDisplayData(viewsOf(state, 0).first());
    *hidden = widget->viewForDisplayData(viewsOf(state, 1).at(1));
    *group = widget->splitter()->widget(1)->findChild<QActionGroup *>();
    // The group is found on the table's bar, but its actions go on switching the set after that
    // table has been replaced.
    return *reference && *hidden && *group;
}

void TestCollectionWidget::hiddenViewCatchesUpWhenShown_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("grouped");
    // The row names also end up in the names of the grabbed pictures.
    QTest::newRow("thumbnails") << int(ViewDisplayData::Thumbnails) << false;
    QTest::newRow("thumbnails, grouped") << int(ViewDisplayData::Thumbnails) << true;
    QTest::newRow("cover flow") << CoverFlow << false;
    QTest::newRow("cover flow, grouped") << CoverFlow << true;
}

// A view behind the table builds nothing while hidden; once shown it holds what a view of
// its kind that was shown all along holds.
void TestCollectionWidget::hiddenViewCatchesUpWhenShown()
{
    QFETCH(int, type);
    QFETCH(bool, grouped);
    AbstractWKWidget *reference = nullptr;
    AbstractWKWidget *hidden = nullptr;
    QActionGroup *group = nullptr;
    QVERIFY(buildBehindTable(type, grouped, &reference, &hidden, &group));
    CollectionWidget *widget = m_fixture->widget();

    SQLModel *model = m_fixture->model();
    // Grouped by author, whose groups hold several records, or not grouped.
    QVERIFY(m_fixture->load(grouped ? ViewTestCollection::Creator : -1));
    // From here on the model is sorted, extended, reduced and edited while the view is hidden, so
    // it has to catch up with each kind of change and not only with the load.
    model->sort(grouped ? ViewTestCollection::Creator : ViewTestCollection::Title, Qt::DescendingOrder);
    DBRecordSnapshot added("books", 100);
    added.setValue("title", "Middlemarch");
    added.setValue("author", "Eliot");
    const QList<QPersistentModelIndex> inserted = model->insertRecords({added});
    QCOMPARE(inserted.size(), 1);
    // A persistent index, taken after the insertion so that row 2 is counted in the list as it now
    // stands.
    const QPersistentModelIndex gone(model->index(2, 0));
    // A snapshot names a record by table and id, read from columns 1 and 0. The raw role gives the
    // id as a number rather than as displayed text.
    model->removeRecords(
        {DBRecordSnapshot(gone.sibling(gone.row(), 1).data().toString(),
                          gone.sibling(gone.row(), 0).data(SQLModel::RawValueRole).toLongLong(), gone)});
    DBRecordSnapshot saved("books", model->index(0, 0).data(SQLModel::RawValueRole).toLongLong(), model->index(0, 0));
    saved.setValue("title", "Zazie");
    model->updateRecords({saved});
    // Chosen after the changes above; being persistent, the indexes stay with their records
    // through the later sort.
    const QPersistentModelIndex a(model->index(1, 0));
    const QPersistentModelIndex b(model->index(4, 0));
    widget->setSelection({a, b}, b, QAbstractItemView::EnsureVisible);
    // The reference must have something first. Otherwise an empty hidden view would prove nothing
    // but that no turn has passed yet.
    QTRY_VERIFY_WITH_TIMEOUT(tileCount(reference) > 0, 10000);
    // Sorting, loading and selecting must not make the hidden view build anything.
    QCOMPARE(tileCount(hidden), 0);

    group->actions().at(1)->trigger();
    QCOMPARE(widget->splitter()->widget(1), hidden);
    // Its catch-up goes over turns of the event loop, each within a time budget: on a busy
    // machine even the first rows may come a turn later.
    QTRY_COMPARE_WITH_TIMEOUT(shownBy(hidden).tiles, shownBy(reference).tiles, 10000);
    // Taken once more after the wait, which looked at the tiles alone, to compare selection,
    // current record and captions as well.
    Shown expected = shownBy(reference);
    Shown caughtUp = shownBy(hidden);
    QCOMPARE(caughtUp.tiles, expected.tiles);
    QCOMPARE(caughtUp.selection, expected.selection);
    QCOMPARE(caughtUp.current, expected.current);
    QCOMPARE(caughtUp.groupedColumn, expected.groupedColumn);
    // Both flows may still be sliding to their current record, and a grab would then catch them at
    // different places.
    QTRY_VERIFY_WITH_TIMEOUT(atRest(reference) && atRest(hidden), 10000);
    TestSupport::grabForReview(&m_fixture->window, QStringLiteral("caught_up_%1").arg(QTest::currentDataTag()));

    // Hidden again: a grid drops its tiles, a cover flow keeps its slides until the next change;
    // either follows what changes meanwhile when shown.
    group->actions().at(0)->trigger();
    // Counted before the records change: a hidden flow has to stay at this number while the
    // reference moves away from it.
    const int kept = tileCount(hidden);
    model->sort(ViewTestCollection::Title, Qt::AscendingOrder);
    const QPersistentModelIndex last(model->index(model->rowCount() - 1, 0));
    model->removeRecords(
        {DBRecordSnapshot(last.sibling(last.row(), 1).data().toString(),
                          last.sibling(last.row(), 0).data(SQLModel::RawValueRole).toLongLong(), last)});
    widget->setSelection({a}, a, QAbstractItemView::PositionAtTop);
    // Waiting for the reference to take in the removal makes sure the change has gone round before
    // the hidden view is examined.
    QTRY_VERIFY_WITH_TIMEOUT(tileCount(reference) != kept, 10000);
    // The flow still has its old slides although the model has lost a record; the grid has let all
    // its tiles go.
    QTRY_COMPARE_WITH_TIMEOUT(tileCount(hidden), type == CoverFlow ? kept : 0, 10000);
    group->actions().at(1)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(shownBy(hidden).tiles, shownBy(reference).tiles, 10000);
    expected = shownBy(reference);
    caughtUp = shownBy(hidden);
    QCOMPARE(caughtUp.tiles, expected.tiles);
    QCOMPARE(caughtUp.selection, expected.selection);
    QCOMPARE(caughtUp.current, expected.current);
    QCOMPARE(caughtUp.groupedColumn, expected.groupedColumn);
}

bool TestCollectionWidget::loadBooks(int rows, bool byAuthor)
{
    SQLModel *model = m_fixture->model();
    // Any running query is stopped before the model is emptied, so that no late rows of an earlier
    // load mix with the new ones.
    model->cancelRunningTasks();
    model->clear();
    model->resetProperties();
    // Properties and sort order are set before the query, so the rows arrive already grouped and
    // sorted; -1 means no sort column.
    if (byAuthor)
        model->setProperties({ViewTestCollection::Creator});
    model->sort(byAuthor ? ViewTestCollection::Creator : -1, Qt::AscendingOrder);
    // Counts i from 1 to the number of rows. 7919 shares no factor with the row counts used here,
    // so (i * 7919) % rows gives distinct titles in mixed order: with 6000 rows, i = 1 gives Book
    // 01919 and i = 2 gives Book 03838. i % 40 yields 40 authors. A second arg() would take the 02
    // in the printf format for a place marker.
    return m_fixture->loadSql(
               QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "SELECT i, 'books', NULL, printf('Book %05d', (i * 7919) % %1), "
                              "printf('Author %02d', i % 40) FROM n")
                   .arg(rows)) &&
           model->rowCount() == rows;
}

// More rows than one turn takes: a sort and a selection that come while the view is being
// rebuilt, and a moment hidden again, end as in a view that followed all along.
void TestCollectionWidget::catchingUpFollowsWhatComesMeanwhile()
{
    AbstractWKWidget *reference = nullptr;
    AbstractWKWidget *hidden = nullptr;
    QActionGroup *group = nullptr;
    QVERIFY(buildBehindTable(CoverFlow, false, &reference, &hidden, &group));
    CollectionWidget *widget = m_fixture->widget();
    SQLModel *model = m_fixture->model();
    const int rows = 6000;
    QVERIFY(loadBooks(rows, false));

    group->actions().at(1)->trigger();
    // No event is handled between the switch and this sort, so the sort arrives while most slides
    // are still missing.
    model->sort(ViewTestCollection::Title, Qt::AscendingOrder);
    // The persistent index follows the record through the descending sort below; the final check
    // compares records and not row numbers.
    const QPersistentModelIndex chosen(model->index(4321, 0));
    widget->setSelection({chosen}, chosen, QAbstractItemView::EnsureVisible);
    // Hiding and showing again in the middle of the rebuild must neither lose the changes nor
    // build the slides twice.
    group->actions().at(0)->trigger();
    group->actions().at(1)->trigger();
    model->sort(ViewTestCollection::Title, Qt::DescendingOrder);
    // The count is polled first because it is cheap, while shownBy walks through all slides of
    // both views.
    QTRY_COMPARE_WITH_TIMEOUT(tileCount(hidden), rows, 30000);
    // Every slide is in; the sort and the selection may reach them on later turns.
    const auto caughtUpWith = [&] {
        // Both views are read afresh on each try, since the reference may be taking in the sort as
        // well.
        const Shown shown = shownBy(hidden);
        const Shown expected = shownBy(reference);
        return shown.tiles == expected.tiles && shown.selection == expected.selection &&
               shown.current == expected.current && shown.current == chosen;
    };
    QTRY_VERIFY_WITH_TIMEOUT(caughtUpWith(), 30000);
    const Shown expected = shownBy(reference);
    const Shown caughtUp = shownBy(hidden);
    QCOMPARE(caughtUp.tiles, expected.tiles);
    QCOMPARE(caughtUp.selection, expected.selection);
    QCOMPARE(caughtUp.current, expected.current);
    QCOMPARE(caughtUp.current, chosen);
}

void TestCollectionWidget::parkedViewHoldsNoTiles_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::newRow("thumbnails") << false;
    QTest::newRow("thumbnails, grouped") << true;
}

// A thumbnail grid taken out holds no tiles (a long grid goes over several turns); when nothing
// changed meanwhile, shown again it holds the same tiles, selection and scroll position.
void TestCollectionWidget::parkedViewHoldsNoTiles()
{
    QFETCH(bool, grouped);
    AbstractWKWidget *reference = nullptr;
    AbstractWKWidget *hidden = nullptr;
    QActionGroup *group = nullptr;
    QVERIFY(buildBehindTable(ViewDisplayData::Thumbnails, grouped, &reference, &hidden, &group));
    const int rows = 6000;
    QVERIFY(loadBooks(rows, grouped));
    // A grouped grid has one tile per author, and loadBooks makes 40 of them; otherwise there is
    // one tile per row.
    const int tiles = grouped ? 40 : rows;
    group->actions().at(1)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(tileCount(hidden), tiles, 30000);
    // In the grouped grid this record lies inside a group and is represented by the group's tile.
    const QPersistentModelIndex chosen(m_fixture->model()->index(2345, 0));
    m_fixture->widget()->setSelection({chosen}, chosen, QAbstractItemView::PositionAtCenter);
    auto *grid = qobject_cast<WKGraphicsWidget *>(hidden);
    QVERIFY(grid);
    QScrollBar *bar = grid->graphicsView()->verticalScrollBar();
    // Forty groups may fit into the window without scrolling, so a scroll range is required only
    // of the long grid.
    if (!grouped) {
        QVERIFY(bar->maximum() > 0);
        // Scrolled away from the chosen record, so that merely scrolling to the selection would
        // not restore the right place.
        bar->setValue(bar->maximum() / 3);
    }
    // Read before shownBy, which lays the grid out and places tiles.
    const int scrolled = bar->value();
    const Shown before = shownBy(hidden);
    QCOMPARE(before.tiles.size(), tiles);

    group->actions().at(0)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(tileCount(hidden), 0, 10000);
    // Looks at the scene itself: no item of another kind may stay behind either.
    QCOMPARE(grid->graphicsView()->graphicsScene()->items().size(), 0);

    group->actions().at(1)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(tileCount(hidden), tiles, 30000);
    // The selection and the scroll position come back with the tiles, over turns of their own;
    // read without placing what is pending (shownBy does), as the user would see them come.
    const auto restored = [&] {
        QPersistentModelIndexList selection = hidden->selectedItemIndexes();
        // The remembered selection was sorted by shownBy, so this one needs the same order to be
        // comparable.
        std::sort(selection.begin(), selection.end());
        return selection == before.selection && bar->value() == scrolled;
    };
    QTRY_VERIFY_WITH_TIMEOUT(restored(), 30000);
    const Shown after = shownBy(hidden);
    QCOMPARE(after.tiles, before.tiles);
    QCOMPARE(after.selection, before.selection);
    QCOMPARE(after.current, before.current);
    // Checked again because shownBy has laid the grid out in between, which must not move the
    // view.
    QCOMPARE(bar->value(), scrolled);
    TestSupport::grabForReview(&m_fixture->window, QStringLiteral("parked_back_%1").arg(QTest::currentDataTag()));
}

bool TestCollectionWidget::buildGridAndFlow(ViewSplitterDisplayData *state, int gridAt, int flowAt,
                                            WKGraphicsWidget **grid, AbstractWKWidget **flow, QActionGroup **group)
{
    m_fixture->window.resize(700, 900);
    m_fixture->window.show();
    // Returns false instead of verifying, as the macros need a function without a result; the
    // caller verifies.
    if (!QTest::qWaitForWindowExposed(&m_fixture->window))
        return false;
    m_fixture->build(state);
    CollectionWidget *widget = m_fixture->widget();
    *grid = qobject_cast<WKGraphicsWidget *>(widget->viewForDisplayData(viewsOf(state, 0).at(gridAt)));
    *flow = widget->viewForDisplayData(viewsOf(state, 0).at(flowAt));
    *group = widget->splitter()->widget(0)->findChild<QActionGroup *>();
    // A cast that finds another kind of view gives null, so wrong positions for the grid or the
    // flow are reported here.
    return *grid && *flow && *group;
}

// Cover flow shown in place of a long grid: its first rows come at once, so that it paints
// records, the others only once the grid's tiles are deleted, so that the slides take the
// memory the tiles leave rather than adding to it.
void TestCollectionWidget::shownViewWaitsForDroppedTiles()
{
    WKGraphicsWidget *grid = nullptr;
    AbstractWKWidget *flow = nullptr;
    QActionGroup *group = nullptr;
    ViewSplitterDisplayData *state = m_fixture->state({{ViewDisplayData::Thumbnails, CoverFlow}});
    // Small tiles, together with the raised cache limit below, let the whole grid be placed and
    // not just the part near the view.
    smallTiles(state, 0);
    QVERIFY(buildGridAndFlow(state, 0, 1, &grid, &flow, &group));
    const int rows = 12000;
    // Held until the test ends, and taken before the load so that the limit is already raised when
    // tiles are placed.
    const auto restore = cacheEveryTile(rows);
    QVERIFY(loadBooks(rows, false));
    GraphicsScene *scene = grid->graphicsView()->graphicsScene();
    // The grid has to be full before the switch, or there would be too few tiles to delete for the
    // order to be seen.
    QTRY_COMPARE_WITH_TIMEOUT(scene->itemCount(), rows, 30000);

    group->actions().at(1)->trigger();
    // Read before any event is handled, so this is what the switch itself has put in.
    const int firstRows = tileCount(flow);
    QVERIFY(firstRows > 0);
    // The loop needs a limit of its own: a failing flow would otherwise keep it running for good.
    QDeadlineTimer deadline(30000);
    while (tileCount(flow) < rows && !deadline.hasExpired()) {
        // As long as one tile of the grid is left, the flow must stay at its first rows.
        if (scene->itemCount() > 0)
            QCOMPARE(tileCount(flow), firstRows);
        // Handles events in short slices, so that the check above gets to see the states in
        // between.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    // The loop may also have ended by its time limit; these two comparisons tell that apart from
    // success.
    QCOMPARE(scene->itemCount(), 0);
    QCOMPARE(tileCount(flow), rows);
}

// Shown in place of a long grid, a view holds its first rows at once, and the grid's tiles
// start going in the same turn: neither waits for the other to be done.
void TestCollectionWidget::shownViewAndDroppedGridShareTheTurns()
{
    WKGraphicsWidget *grid = nullptr;
    AbstractWKWidget *flow = nullptr;
    QActionGroup *group = nullptr;
    ViewSplitterDisplayData *state = m_fixture->state({{Table, ViewDisplayData::Thumbnails, CoverFlow}});
    // The grid is the second view here, behind the table that is shown first.
    smallTiles(state, 1);
    QVERIFY(buildGridAndFlow(state, 1, 2, &grid, &flow, &group));
    // More than a turn's worth for either.
    const int rows = 20000;
    const auto restore = cacheEveryTile(rows);
    QVERIFY(loadBooks(rows, false));
    // Shows the grid in place of the table, so that it fills with tiles before the flow replaces
    // it.
    group->actions().at(1)->trigger();
    GraphicsScene *scene = grid->graphicsView()->graphicsScene();
    QTRY_COMPARE_WITH_TIMEOUT(scene->itemCount(), rows, 30000);

    group->actions().at(2)->trigger();
    // These two checks follow the switch without a turn of the event loop between them: the first
    // slides are in, and some tiles are already gone.
    QVERIFY(tileCount(flow) > 0);
    QVERIFY(scene->itemCount() < rows);
    QTRY_COMPARE_WITH_TIMEOUT(tileCount(flow), rows, 30000);
    // tileCount includes tiles still waiting to be placed, so none may be left in that queue
    // either.
    QTRY_COMPARE_WITH_TIMEOUT(tileCount(grid), 0, 10000);
}

void TestCollectionWidget::selectionMirroredByClick()
{
    ViewSplitterDisplayData *state = m_fixture->state({{Table}, {Table, Table}});
    m_fixture->build(state);
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    QVERIFY(m_fixture->load());
    CollectionWidget *widget = m_fixture->widget();
    TableView *top = tableOf(widget, viewsOf(state, 0).first())->tableView();
    WKTableWidget *shownBelow = tableOf(widget, viewsOf(state, 1).at(0));
    WKTableWidget *hiddenBelow = tableOf(widget, viewsOf(state, 1).at(1));
    // The signal is overloaded, so qOverload<> picks the variant without arguments.
    QSignalSpy changed(widget, qOverload<>(&CollectionWidget::selectionChanged));

    QTest::mouseClick(top->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(top, 2));
    QCOMPARE(widget->selection().size(), 1);
    QCOMPARE(widget->selection().first().row(), 2);
    QCOMPARE(widget->currentIndex().row(), 2);
    // The clicked view becomes the current one; the views that only mirror the selection do not.
    QCOMPARE(widget->currentView(), tableOf(widget, viewsOf(state, 0).first()));
    QVERIFY(!changed.isEmpty());
    // The other views of the panel, also the one not shown, select the same record.
    QCOMPARE(shownBelow->selectedIndexes(), widget->selection());
    QCOMPARE(hiddenBelow->selectedIndexes(), widget->selection());
    QCOMPARE(m_fixture->proxy.statusSelected, 1);
    // The collection has eight records, and the total counts them all whatever is selected.
    QCOMPARE(m_fixture->proxy.statusTotal, 8);
    QVERIFY(m_fixture->proxy.calls.contains("viewSelectionChanged"));

    // Shift extends the selection in the view below; the top follows.
    TableView *below = shownBelow->tableView();
    // The lower table was not clicked before. Its starting point is row 2, mirrored from the top,
    // so Shift with row 4 selects rows 2, 3 and 4.
    QTest::mouseClick(below->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(below, 4));
    QCOMPARE(widget->selection().size(), 3);
    QCOMPARE(tableOf(widget, viewsOf(state, 0).first())->selectedIndexes(), widget->selection());
    QCOMPARE(m_fixture->panel()->selectedRecords().size(), 3);
    QCOMPARE(m_fixture->panel()->selectedRecords().first().tableName(), QString("books"));
}

void TestCollectionWidget::childrenOfASelectedGroup()
{
    // Only the grid is grouped; the table below shows the single records and so tells whether the
    // children were really selected.
    ViewSplitterDisplayData *state = m_fixture->state({{ViewDisplayData::Thumbnails}, {Table}}, {0});
    m_fixture->build(state);
    CollectionWidget *widget = m_fixture->widget();
    auto *grid = qobject_cast<WKGraphicsWidget *>(widget->viewForDisplayData(viewsOf(state, 0).first()));
    QVERIFY(grid);
    WKTableWidget *table = tableOf(widget, viewsOf(state, 1).first());
    m_fixture->window.resize(700, 700);
    m_fixture->window.show();
    // The grid is given the keyboard focus further down, which takes an active window and not just
    // an exposed one.
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture->window));
    QVERIFY(m_fixture->load(ViewTestCollection::Creator));
    GraphicsView *view = grid->graphicsView();

    // The group of the two books by Herbert, once the grid, laid out for the window's size, holds
    // its tile: the groups and their tiles come over turns of the event loop.
    QPersistentModelIndex head;
    AbstractFlyerItem *tile = nullptr;
    // Tried repeatedly until the tile exists. Each try runs the layout, looks for the group again
    // and leaves the result in head and tile.
    const auto groupTile = [&] {
        view->gridUpdateTimer_timeout();
        for (const QPersistentModelIndex &first : grid->groupedItemsManager()->groupHeads()) {
            if (first.sibling(first.row(), ViewTestCollection::Creator).data(SQLModel::RawValueRole) == "Herbert")
                head = first;
        }
        // Null as long as the tile has not been placed; the wait below then goes on.
        tile = head.isValid() ? view->graphicsScene()->itemForIndex(head) : nullptr;
        return tile != nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(groupTile(), 10000);
    view->setFocus();
    QVERIFY(head.isValid());
    QVERIFY(tile && tile->indexes());
    // Copied, because the list belongs to the tile.
    const QPersistentModelIndexList members = *tile->indexes();
    QCOMPARE(members.size(), 2);
    // The tile's place is in scene coordinates and has to be mapped to the viewport, which may be
    // scrolled.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->mapFromScene(tile->sceneBoundingRect().center()));
    QCOMPARE(widget->currentView(), grid);
    // Clicking a group selects the index of its first record alone, although the group has two.
    QCOMPARE(widget->selection(), QPersistentModelIndexList{head});
    // The group stands for its records: the panel knows them before they are selected.
    const QSet<QPersistentModelIndex> records(members.cbegin(), members.cend());
    QCOMPARE(widget->selectedGroupRecords(), records);

    QSignalSpy changed(widget, qOverload<>(&CollectionWidget::selectionChanged));
    widget->selectChildrenOfSelectedGroups();
    // Replacing the group by its two records must be announced once and not once per record.
    QCOMPARE(changed.size(), 1);
    const QPersistentModelIndexList selection = widget->selection();
    // Compared as sets, as the order of the children is not part of what is checked.
    QCOMPARE(QSet<QPersistentModelIndex>(selection.cbegin(), selection.cend()), records);
    // The last record of the new selection becomes the current one.
    QCOMPARE(widget->currentIndex(), selection.last());
    const QPersistentModelIndexList inTable = table->selectedIndexes();
    QCOMPARE(QSet<QPersistentModelIndex>(inTable.cbegin(), inTable.cend()), records);
    QCOMPARE(m_fixture->panel()->selectedRecords().size(), 2);
}

void TestCollectionWidget::nextAndPrevious()
{
    m_fixture->build(m_fixture->state({{Table}}));
    QVERIFY(m_fixture->load());
    CollectionWidget *widget = m_fixture->widget();
    // Nothing is selected after the load, yet a step is possible both ways: without a current
    // record, either direction leads to row 0.
    QVERIFY(widget->hasNextItem());
    QVERIFY(widget->hasPreviousItem());
    QVERIFY(widget->goToPreviousItem());
    QCOMPARE(widget->selection().first().row(), 0);
    // Clears the selection to try the same start with a step forward.
    widget->setSelection({}, QPersistentModelIndex(), QAbstractItemView::EnsureVisible);
    QVERIFY(widget->goToNextItem());
    QCOMPARE(widget->selection().first().row(), 0);
    // Row 0 has no predecessor, so the step is refused and the selection stays there.
    QVERIFY(!widget->goToPreviousItem());
    QVERIFY(widget->goToNextItem());
    QCOMPARE(widget->currentIndex().row(), 1);
    // Row 7 is the last of the eight records.
    const QPersistentModelIndex last(m_fixture->model()->index(7, 0));
    widget->setSelection({last}, last, QAbstractItemView::EnsureVisible);
    QVERIFY(!widget->hasNextItem());
    QVERIFY(!widget->goToNextItem());
    // There is no wrapping round: a refused step leaves the current record as it was.
    QCOMPARE(widget->currentIndex(), last);
}

void TestCollectionWidget::removedRecordsLeaveTheSelection()
{
    m_fixture->build(m_fixture->state({{Table}}));
    QVERIFY(m_fixture->load());
    CollectionWidget *widget = m_fixture->widget();
    SQLModel *model = m_fixture->model();
    const QPersistentModelIndex first(model->index(0, 0));
    const QPersistentModelIndex second(model->index(1, 0));
    const QPersistentModelIndex third(model->index(2, 0));
    // The third record is the current one, so the first can be removed as a merely selected one.
    widget->setSelection({first, second, third}, third, QAbstractItemView::EnsureVisible);
    // Another selected record goes: it leaves the selection, the current one stays.
    model->removeRecords({DBRecordSnapshot("books", 1, first)});
    QCOMPARE(widget->selection().size(), 2);
    QCOMPARE(widget->currentIndex(), third);
    // The current one goes: the rest stays selected without a current record.
    model->removeRecords({DBRecordSnapshot("books", 3, third)});
    QCOMPARE(widget->selection(), QPersistentModelIndexList{second});
    // No neighbour takes the place of the removed record as the current one.
    QVERIFY(!widget->currentIndex().isValid());
}

void TestCollectionWidget::endOfQuery_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("announce");
    QTest::addColumn<bool>("unlimited");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("limited");
    // The collection gives eight rows. With a limit of 8 the result may have been cut off, so the
    // bar appears; with 9 it is known to be complete.
    QTest::newRow("exactly the limit") << 8 << true << false << true << true;
    QTest::newRow("below the limit") << 9 << true << false << false << false;
    // The limit counts as reached, but the setting keeps the bar hidden.
    QTest::newRow("without announcing") << 8 << false << false << false << true;
    // A request without limit cannot have been cut off, even with exactly eight rows.
    QTest::newRow("the limit lifted") << 8 << true << true << false << false;
}

void TestCollectionWidget::endOfQuery()
{
    QFETCH(int, limit);
    QFETCH(bool, announce);
    QFETCH(bool, unlimited);
    QFETCH(bool, shown);
    QFETCH(bool, limited);
    // The settings and the request are prepared before the load, as they are judged when the query
    // ends.
    m_fixture->database.sqlRequestLimit = limit;
    m_fixture->database.displayDialogWhenSqlResultOutLimit = announce;
    m_fixture->proxy.request.setUnlimited(unlimited);
    m_fixture->build(m_fixture->state({{Table}}));
    m_fixture->window.show();
    QVERIFY(m_fixture->load());
    WKViewInfoWidget *bar = m_fixture->widget()->infoWidget();
    QVERIFY(bar);
    // The bar sits inside the shown view and not beside it in the splitter.
    QCOMPARE(bar->parentWidget(), m_fixture->widget()->splitter()->widget(0));
    // Reaching the limit and showing the bar are separate answers; the row without announcing has
    // the first but not the second.
    QCOMPARE(bar->limitReached(), limited);
    QCOMPARE(bar->isVisible(), shown);
    QCOMPARE(bar->resultCount(), 8);
    // The status line has its counts whatever the bar.
    QCOMPARE(m_fixture->proxy.statusTotal, 8);
    QCOMPARE(m_fixture->proxy.statusSelected, 0);
    QCOMPARE(m_fixture->proxy.statusLabels,
             QStringList{m_fixture->panel()->context()->requestInfo->columnLabels(ViewTestCollection::Creator)});
    if (shown)
        QImage(m_fixture->window.grab().toImage()).save(QDir::temp().filePath("tarvisk_collection_limit.png"));
    // The next query deletes the bar.
    QPointer<WKViewInfoWidget> old = bar;
    QVERIFY(m_fixture->load());
    // The QPointer turns null only when the old bar is really deleted, and not merely hidden or
    // replaced.
    QVERIFY(old.isNull());
}

void TestCollectionWidget::requestReadingNoTableCountsNothing()
{
    m_fixture->build(m_fixture->state({{Table}}));
    m_fixture->window.show();
    QVERIFY(m_fixture->load());
    QCOMPARE(m_fixture->proxy.statusTotal, 8);
    // A filter whose tables are gone has no statement: the request ends at once, empty.
    QVERIFY(m_fixture->loadSql(QString()));
    // The rows of the previous request must go too, or the panel would show records that the
    // filter no longer covers.
    QCOMPARE(m_fixture->model()->rowCount(), 0);
    QCOMPARE(m_fixture->proxy.statusTotal, 0);
    // Shows that an empty request leaves the panel usable for the next one.
    QVERIFY(m_fixture->load());
    QCOMPARE(m_fixture->proxy.statusTotal, 8);
}

void TestCollectionWidget::dontShowAgainIsRemembered()
{
    // Equal to the number of records, so each load reaches the limit and would show the bar.
    m_fixture->database.sqlRequestLimit = 8;
    m_fixture->build(m_fixture->state({{Table}}));
    m_fixture->window.show();
    QVERIFY(m_fixture->load());
    CollectionWidget *widget = m_fixture->widget();
    QCheckBox *box = widget->infoWidget()->dontShowAgainBox();
    // The click goes to the left edge, on the box itself; the centre of a wide check box can lie
    // beyond its text, where a click has no effect.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    QVERIFY(widget->dontShowAgain());
    QVERIFY(m_fixture->load());
    // The load has made a new bar. It takes over the tick but stays hidden, so the choice has to
    // be kept by the collection widget.
    QVERIFY(widget->infoWidget()->dontShowAgainBox()->isChecked());
    QVERIFY(!widget->infoWidget()->isVisible());
    // Resetting affects the next load, which shows the bar again.
    widget->resetDontShowAgainInfoWidget();
    QVERIFY(m_fixture->load());
    QVERIFY(widget->infoWidget()->isVisible());
}

void TestCollectionWidget::searchFieldsTint()
{
    SearchEdit first;
    SearchEdit second;
    // Both fields belong to the same search, so they have to change colour together.
    m_fixture->proxy.fields = {&first, &second};
    m_fixture->proxy.searchText = "zzz";
    m_fixture->build(m_fixture->state({{Table}}));
    // LIMIT 0 keeps the columns of the view but returns no row, which makes a search without
    // result.
    QVERIFY(m_fixture->loadSql(ViewTestCollection::viewSql() + " LIMIT 0"));
    QCOMPARE(first.edit()->palette().color(QPalette::Base), QColor("#ff9999"));
    QCOMPARE(second.edit()->palette().color(QPalette::Base), QColor("#ff9999"));
    QVERIFY(m_fixture->load());
    // A result with records takes the tint back, though the search text is still there.
    QCOMPARE(first.edit()->palette().color(QPalette::Base), QColor(Qt::white));
    // With no search text an empty result is not a failed search, so the fields stay white.
    m_fixture->proxy.searchText.clear();
    QVERIFY(m_fixture->loadSql(ViewTestCollection::viewSql() + " LIMIT 0"));
    QCOMPARE(second.edit()->palette().color(QPalette::Base), QColor(Qt::white));
}

void TestCollectionWidget::contextMenus()
{
    // Set 1 is grouped and set 0 is not; the two tables therefore get different menus.
    ViewSplitterDisplayData *state = m_fixture->state({{Table}, {Table}}, {1});
    m_fixture->build(state);
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    QVERIFY(m_fixture->load(ViewTestCollection::Creator));
    CollectionWidget *widget = m_fixture->widget();
    WKTableWidget *plain = tableOf(widget, viewsOf(state, 0).first());
    WKTableWidget *grouped = tableOf(widget, viewsOf(state, 1).first());
    QVERIFY(!plain->groupedItemsManager());
    QVERIFY(grouped->groupedItemsManager());

    // The menu is built for the view under the mouse pointer, so the pointer is moved there before
    // each call and the window has to be on screen.
    QCursor::setPos(plain->tableView()->viewport()->mapToGlobal(QPoint(20, 10)));
    // The caller owns the menu; the pointer deletes it when it is replaced or when the test ends.
    std::unique_ptr<QMenu> menu(widget->buildContextMenu());
    QStringList texts;
    for (QAction *action : menu->actions()) {
        texts << action->text();
        // Nothing is selected yet, so no entry but the separator may be enabled.
        QVERIFY(action->isSeparator() || !action->isEnabled());
    }
    // The empty text is the separator.
    QCOMPARE(texts, (QStringList{"Edit records...", "Duplicate records...", "Remove records...", "",
                                 "Duplicate records with an another mask..."}));
    // The actions follow the controller's selection afterwards.
    emit m_fixture->proxy.selectionChanged(true);
    // The menu already open reacts to the signal; it is not built again.
    QVERIFY(menu->actions().first()->isEnabled());
    menu->actions().first()->trigger();
    QCOMPARE(m_fixture->proxy.calls.last(), QString("edit"));
    QCOMPARE(menu->actions().at(1)->shortcut(), QKeySequence("Ctrl+D"));

    QCursor::setPos(grouped->tableView()->viewport()->mapToGlobal(QPoint(20, 10)));
    menu.reset(widget->buildContextMenu());
    texts.clear();
    for (QAction *action : menu->actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{"Explore group", "", "Select All Children"}));
    // Without a selected group there is nothing to explore.
    QVERIFY(!menu->actions().first()->isEnabled());
    // Selects the first group, then builds a new menu to see both entries enabled.
    grouped->setSelection({QPersistentModelIndex(m_fixture->model()->index(0, 0))},
                          QPersistentModelIndex(m_fixture->model()->index(0, 0)));
    menu.reset(widget->buildContextMenu());
    QVERIFY(menu->actions().first()->isEnabled());
    QVERIFY(menu->actions().last()->isEnabled());
}

void TestCollectionWidget::dragCarriesOneItemPerTable()
{
    ViewSplitterDisplayData *state = m_fixture->state({{Table}});
    m_fixture->build(state);
    QVERIFY(m_fixture->load());
    SQLModel *model = m_fixture->model();
    // Takes all eight records, which come from two tables: five books and three films.
    QPersistentModelIndexList dragged;
    for (int row = 0; row < model->rowCount(); ++row)
        dragged << QPersistentModelIndex(model->index(row, 0));
    QStringList pictures;
    AbstractWKWidget *source = m_fixture->widget()->views().first();
    // The mime data belongs to the caller. The list of pictures is filled by the same call.
    std::unique_ptr<QMimeData> data(m_fixture->widget()->dragMimeData(source, dragged, &pictures));
    QVERIFY(data);
    QCOMPARE(data->formats(), QStringList{"view/selection"});
    // Eight records are dragged, but only four pictures are handed out for the drag image.
    QCOMPARE(pictures.size(), 4);
    ViewSelectionDump dump;
    // Reads the dragged text back as a drop would, so writing and reading are checked together.
    QVERIFY(dump.fromXml(QString::fromUtf8(data->data("view/selection")), "dump", nullptr));
    // Type 2 is the table the drag started from; -1 below says that it was not grouped.
    QCOMPARE(dump.viewType(), 2);
    QCOMPARE(dump.groupedColumn(), -1);
    // The records are gathered by table, giving two items whose ids keep the order of the rows.
    QCOMPARE(dump.itemCount(), 2);
    QCOMPARE(dump.items().at(0).tableName(), QString("books"));
    QCOMPARE(dump.items().at(0).ids(), (QList<qint64>{1, 2, 3, 4, 5}));
    QCOMPARE(dump.items().at(1).tableName(), QString("films"));
    QCOMPARE(dump.items().at(1).ids(), (QList<qint64>{1, 2, 3}));
    // An empty drag gives no mime data at all, so a caller has to expect null.
    QVERIFY(!m_fixture->widget()->dragMimeData(source, {}, nullptr));
}

void TestCollectionWidget::recordKeys()
{
    m_fixture->build(m_fixture->state({{Table}}));
    m_fixture->window.show();
    QVERIFY(m_fixture->load());
    CollectionWidget *widget = m_fixture->widget();
    // The keys go to the inner table, which has the focus in real use; the request must still come
    // out of the collection widget.
    TableView *table = qobject_cast<WKTableWidget *>(widget->views().first())->tableView();
    QSignalSpy removal(widget, &CollectionWidget::removeRecordsRequested);
    QSignalSpy duplicate(widget, &CollectionWidget::duplicateRecordsRequested);
    table->setFocus();
    // Held down, Delete asks once.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The last argument marks the event as a repeat of a key held down.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(table, &press);
    QApplication::sendEvent(table, &repeat);
    QApplication::sendEvent(table, &repeat);
    QCOMPARE(removal.size(), 1);
    // The request must reach the proxy just once as well, not only the signal.
    QCOMPARE(m_fixture->proxy.calls.count("remove"), 1);
    // Ctrl+Shift+D is not the shortcut; an extra modifier must not duplicate records.
    QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(duplicate.size(), 0);
    QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(duplicate.size(), 1);
    QCOMPARE(m_fixture->proxy.calls.count("duplicate"), 1);
}

void TestCollectionWidget::clearDeletesTheGroupedManagers()
{
    ViewSplitterDisplayData *state = m_fixture->state({{Table}, {Table}}, {0, 1});
    m_fixture->build(state);
    ViewPanelContext *context = m_fixture->panel()->context();
    // There is one manager per grouped set, and both sets are grouped.
    QCOMPARE(context->groupedItemsManagers.size(), 2);
    QPointer<GroupedItemsManager> manager = context->groupedItemsManagers.first();
    m_fixture->widget()->clear();
    // Clearing has to delete the managers and not just forget them; the QPointer shows the
    // difference.
    QVERIFY(manager.isNull());
    QVERIFY(context->groupedItemsManagers.isEmpty());
    QVERIFY(m_fixture->widget()->views().isEmpty());
}

// Generates main(); the moc output follows because the test class is defined in this source file.
QTEST_MAIN(TestCollectionWidget)
#include "tst_collectionwidget.moc"
