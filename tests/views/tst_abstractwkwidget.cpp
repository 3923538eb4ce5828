/*
 * Checks what AbstractWKWidget does for the views built on it: choosing the sort column, sharing
 * the managers of grouped items, describing items, finding and scaling their pictures and turning
 * keys into requests. PlainView allows the base class to be tried alone, with no context or with
 * one made by hand. The tests that need records or several views build a panel through
 * PanelFixture: a state is made first, then the panel is built from it, then records are loaded.
 */
#include "abstractwkwidget.h"
#include "collectionwidget.h"
#include "dbfactory.h"
#include "groupeditemsmanager.h"
#include "panelfixture.h"
#include "sqlmodel.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewpanel.h"
#include "viewsplitterdisplaydata.h"
#include "wktablewidget.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{

// The least view: nothing of its own but the answers every view must give.
class PlainView : public AbstractWKWidget
{
public:
    using AbstractWKWidget::AbstractWKWidget;
    // These overrides answer with nothing, so what the tests observe on a PlainView comes from the
    // base class.
    QPersistentModelIndexList indexesUnderCursor() const override { return {}; }
    bool hasSelection() const override { return false; }
    bool hasItemUnderCursor() const override { return false; }
    void scrollTo(const QModelIndex &, QAbstractItemView::ScrollHint) override {}
};

} // namespace

class TestAbstractWKWidget : public QObject
{
    Q_OBJECT

private slots:
    void sortColumn_data();
    void sortColumn();
    void groupedManagers();
    void descriptions();
    void imageKeys();
    void resizedImages();
    void recordKeys();
};

void TestAbstractWKWidget::sortColumn_data()
{
    // A column of -1 stands for none, both here and for the grouped column.
    QTest::addColumn<int>("mainSort");
    QTest::addColumn<int>("grouped");
    QTest::addColumn<int>("sort");
    // Without a sort column of its own the view falls back to the grouped one: -1 and 3 give 3.
    QTest::newRow("by the grouped column") << -1 << 3 << 3;
    QTest::newRow("no column") << -1 << -1 << -1;
    // The view's own column wins over the grouped one: 5 and 3 give 5.
    QTest::newRow("its own") << 5 << 3 << 5;
}

void TestAbstractWKWidget::sortColumn()
{
    QFETCH(int, mainSort);
    QFETCH(int, grouped);
    QFETCH(int, sort);
    // A view without context must still answer: its type is -1 and it has no manager.
    PlainView view(nullptr);
    view.setMainSortColumn(mainSort);
    view.setGroupedColumn(grouped);
    QCOMPARE(view.sortColumn(), sort);
    QCOMPARE(view.viewType(), -1);
    QVERIFY(!view.groupedItemsManager());
}

void TestAbstractWKWidget::groupedManagers()
{
    PanelFixture fixture;
    QVERIFY(fixture.isReady());
    // The outer list holds the sets, the inner ones the types of their views. The next argument
    // lists the positions of the grouped sets: here set 0, with two tables, is grouped and set 1
    // is not.
    ViewSplitterDisplayData *state =
        fixture.state({{ViewDisplayData::Table, ViewDisplayData::Table}, {ViewDisplayData::Table}}, {0});
    fixture.build(state);
    const QList<ViewDisplayData *> grouped = state->viewDisplayDataSets().at(0)->viewDisplayDatas();
    AbstractWKWidget *first = fixture.widget()->viewForDisplayData(grouped.at(0));
    AbstractWKWidget *second = fixture.widget()->viewForDisplayData(grouped.at(1));
    QVERIFY(first->groupedItemsManager());
    // The views of one set share a single manager, so they agree on the groups.
    QCOMPARE(first->groupedItemsManager(), second->groupedItemsManager());
    QCOMPARE(first->groupedItemsManager()->groupedColumn(), int(ViewTestCollection::Creator));
    AbstractWKWidget *plain =
        fixture.widget()->viewForDisplayData(state->viewDisplayDataSets().at(1)->viewDisplayDatas().first());
    // Setting a column on a view does not create a manager; that depends on the set being grouped
    // when the panel is built.
    plain->setGroupedColumn(ViewTestCollection::Creator);
    QVERIFY(!plain->groupedItemsManager());

    // A grouped set without grouping column gets no manager.
    ViewSplitterDisplayData *noColumn = fixture.state({{ViewDisplayData::Table}}, {0}, -1);
    fixture.build(noColumn);
    QVERIFY(!fixture.widget()->views().first()->groupedItemsManager());
    // Building again must also take the managers of the previous state out of the context.
    QVERIFY(fixture.panel()->context()->groupedItemsManagers.isEmpty());
}

void TestAbstractWKWidget::descriptions()
{
    PanelFixture fixture;
    QVERIFY(fixture.isReady());
    fixture.build(fixture.state({{ViewDisplayData::Table}}, {0}));
    QVERIFY(fixture.load(ViewTestCollection::Creator));
    AbstractWKWidget *view = fixture.widget()->views().first();
    const QPersistentModelIndex dune(fixture.model()->index(4, 0));
    // Makes sure that row 4 is the expected record, as the comparisons below rest on it.
    QCOMPARE(dune.sibling(4, ViewTestCollection::Title).data().toString(), QString("Dune"));
    // A record by its mask's description field, a group by its category.
    QCOMPARE(view->itemDescription(false, dune), QString("Dune"));
    QCOMPARE(view->itemDescription(true, dune), QString("Herbert"));
    // An invalid index gives an empty text.
    QCOMPARE(view->itemDescription(false, QPersistentModelIndex()), QString());
}

void TestAbstractWKWidget::imageKeys()
{
    PanelFixture fixture;
    QVERIFY(fixture.isReady());
    ViewSplitterDisplayData *state = fixture.state({{ViewDisplayData::Table}});
    fixture.build(state);
    // The added row comes from a table named notes and has no picture. It follows the eight
    // records of the collection, hence row 8 below.
    QVERIFY(fixture.loadSql(ViewTestCollection::viewSql() + " UNION ALL SELECT 1, 'notes', NULL, 'memo', "
                                                            "NULL, NULL, NULL, NULL, NULL"));
    AbstractWKWidget *table = fixture.widget()->views().first();
    const QPersistentModelIndex book(fixture.model()->index(0, 0));
    // A record with a picture is keyed by the path of its image file, built from table, id and
    // field.
    QCOMPARE(table->imageKey(book, false), fixture.collection.factory()->recordImagePath("books", 1, "cover"));
    const QPersistentModelIndex note(fixture.model()->index(8, 0));
    QCOMPARE(table->imageKey(note, false), QString("default"));
    QCOMPARE(table->imageKey(note, true), QString("default_categorized"));

    // A copy, so that replacing the display data leaves the context of the table as it was. The
    // copy and coverFlow are declared before the view that points to them and so outlive it.
    ViewWidgetContext context = *table->viewWidgetContext();
    ViewDisplayData coverFlow;
    coverFlow.setTypeView(ViewDisplayData::CoverFlow);
    context.viewDisplayData = &coverFlow;
    PlainView flow(&context);
    QCOMPARE(flow.viewType(), 0);
    QCOMPARE(flow.imageKey(note, true), QString("default_cf_categorized"));
    QCOMPARE(flow.imageKey(note, false), QString("default_cf"));
}

void TestAbstractWKWidget::resizedImages()
{
    // The view gets a pointer to this map and also writes to it, so the map is declared first and
    // outlives the view.
    QMap<QString, QImage> images;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    images.insert("cover", picture);
    ViewWidgetContext context;
    PlainView view(&context);
    // Before a map is set the answer is a null image.
    QVERIFY(view.resizedImage("cover", QSize(50, 50)).isNull());
    view.setImageMap(&images);
    const QImage first = view.resizedImage("cover", QSize(50, 50));
    // 200 x 100 is divided by 4 to fit the width of 50, which gives 50 x 25.
    QCOMPARE(first.size(), QSize(50, 25));
    // The same size again scales nothing: the stored copy comes back.
    QCOMPARE(view.resizedImage("cover", QSize(50, 50)).cacheKey(), first.cacheKey());
    const QImage other = view.resizedImage("cover", QSize(100, 100));
    QCOMPARE(other.size(), QSize(100, 50));
    // There is one scaled copy per picture, stored under its key with _resized added. Asking for
    // another size replaces it, so after 100 x 100 the 50 x 25 copy is gone from the map.
    QCOMPARE(images.value("cover_resized").cacheKey(), other.cacheKey());
    QVERIFY(view.resizedImage("missing", QSize(10, 10)).isNull());
}

void TestAbstractWKWidget::recordKeys()
{
    PlainView view(nullptr);
    QSignalSpy removal(&view, &AbstractWKWidget::removeRecordsRequested);
    QSignalSpy duplicate(&view, &AbstractWKWidget::duplicateRecordsRequested);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The last argument marks the event as an automatic repeat, as sent while a key is held down.
    // Such a repeat must not ask for a second removal.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&view, &press);
    QApplication::sendEvent(&view, &repeat);
    QCOMPARE(removal.size(), 1);
    // Backspace asks for a removal just as Delete does.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&view, &backspace);
    QCOMPARE(removal.size(), 2);
    // The modifiers must match exactly: with Shift added, Ctrl+D is not a request to duplicate.
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(&view, &shifted);
    QCOMPARE(duplicate.size(), 0);
    QKeyEvent ctrlD(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    QApplication::sendEvent(&view, &ctrlD);
    QCOMPARE(duplicate.size(), 1);
}

// Generates main(), which runs the slots above; the moc output of the class defined here has to be
// included after it.
QTEST_MAIN(TestAbstractWKWidget)
#include "tst_abstractwkwidget.moc"
