#include "abstractflyeritem.h"
#include "collectionwidget.h"
#include "dbrecordsnapshot.h"
#include "flyerimageloader.h"
#include "flyeritemsindex.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "groupeditemsmanager.h"
#include "itemsrenderer.h"
#include "panelfixture.h"
#include "sqlmodel.h"
#include "testsupport.h"
#include "thumbnailpixmapcache.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewsizeslider.h"
#include "viewsplitterdisplaydata.h"
#include "viewtoolbar.h"
#include "wkgraphicswidget.h"
#include "wkinfowidget.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// A loader that only records what it is asked; replies are sent by the test.
class RecordingLoader : public FlyerImageLoader
{
public:
    int addRequest(const QString &key, const QPersistentModelIndexList &, const QStringList &paths, const QRect &,
                   const ViewImageKey &) override
    {
        keys << key;
        pathLists << paths;
        return ++lastId;
    }
    void clearRequests() override { ++clears; }

    QStringList keys;
    QList<QStringList> pathLists;
    int lastId = 0;
    int clears = 0;
};

// Ten books, "Book 0" to "Book 9", by two authors in turn.
QString tenBooks(int count = 10, bool covers = false, const QString &title = QStringLiteral("Book %1"))
{
    QString sql;
    if (count > 400 && title == QStringLiteral("Book %1")) {
        // Counted by SQLite: a compound statement stops at 500 terms.
        sql = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "SELECT i, 'books', NULL, 'Book ' || (i - 1), "
                             "CASE i % 2 WHEN 0 THEN 'Herbert' ELSE 'Austen' END FROM n")
                  .arg(count);
    } else {
        QList<QVariantList> rows;
        for (int i = 0; i < count; ++i)
            rows << QVariantList{i + 1, "books", title.arg(i), i % 2 ? "Austen" : "Herbert"};
        sql = ViewTestCollection::rowsSql(rows);
    }
    // The picture column says each book has a cover.
    if (covers)
        sql.replace(QStringLiteral("'books', NULL"), QStringLiteral("'books', 1"));
    return sql;
}

QList<int> rowsOf(const QPersistentModelIndexList &indexes)
{
    QList<int> rows;
    for (const QPersistentModelIndex &index : indexes)
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The renderer's selection highlight over the black ground at a height y of a tile of the
// given height: "#21447e" with an alpha from `top` at the tile's top down to 0.3 at its bottom
// (the highlight is the tile's rectangle moved down by one pixel).
QColor highlightOverBlack(double y, double height, double top)
{
    const QColor blue(QStringLiteral("#21447e"));
    const double alpha = top + (0.3 - top) * (y + 0.5 - 1) / height;
    return QColor(qRound(blue.red() * alpha), qRound(blue.green() * alpha), qRound(blue.blue() * alpha));
}

bool near(const QColor &a, const QColor &b, int tolerance = 4)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of the area, in the image, whose lightness lies within [low, high].
int pixelsIn(const QImage &image, const QRect &area, int low, int high)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int lightness = image.pixelColor(x, y).lightness();
            count += lightness >= low && lightness <= high;
        }
    return count;
}

// Counts the activation events sent to the items it filters.
class ActivationProbe : public QGraphicsItem
{
public:
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
    int seen = 0;

protected:
    bool sceneEventFilter(QGraphicsItem *, QEvent *event) override
    {
        seen += event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
        return false;
    }
};

// A move with the left button held.
void dragTo(QWidget *viewport, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
}

} // namespace

class TestGraphicsScene : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void gridGeometry_data();
    void gridGeometry();
    void cellAt_data();
    void cellAt();
    void cellsAndPreload();
    void sizeStretch_data();
    void sizeStretch();
    void pixmapKeys();
    void itemsIndexOrder();
    void gridForCount_data();
    void gridForCount();
    void oneTilePerRecord();
    void itemsInRect_data();
    void itemsInRect();
    void keysAndClicks_data();
    void keysAndClicks();
    void consecutiveRowsFocus();
    void rubberBandAndAutoScroll();
    void removedTilesAreNeverReached();
    void droppedRequestsAreAskedAgain();
    void picturesFromTheLoaderThread();
    void groupedTilesAndRekey();
    void eyeMode();
    void wheelAtTheEnds();
    void toolBarAndSavedSize();
    void painting();
    void pictureAreaOfOneSize();
    void paintingGroups();
    void faintGroupHighlight();
    void relayoutAfterResize();
    void requestsVisibleLast();
    void placementWhileStreaming();
    void placedTilesReachTheScreen_data();
    void placedTilesReachTheScreen();
    void scrollRangeWhileRowsGrow();
    void placementVisibleFirst();
    void liveTilesFollowTheViewAndTheCache();
    void tilesLeftBehindGoBackToWaiting_data();
    void tilesLeftBehindGoBackToWaiting();
    void captionWhileScrolling();
    void pulseOfTheCurrentTile_data();
    void pulseOfTheCurrentTile();
    void tilesInEveryBlock_data();
    void tilesInEveryBlock();
    void groupsGroupedOverTurns();
    void groupOfNullValues();
    void waitingTilesDroppedOverCalls();
    void activationLeavesTheTiles_data();
    void activationLeavesTheTiles();

private:
    WKGraphicsWidget *buildGrid(bool grouped = false, int count = 10, int stretch = 1);
    AbstractFlyerItem *tile(int row) const;
    QString tileLayout() const;
    // The grid emptied and the model's first rows added again in one notification, as a
    // stream adds them, the given number of tiles placed a turn; the rows' indexes.
    QPersistentModelIndexList streamAgain(int rows, int tilesPerTurn);
    QPoint centreOf(int row) const;

    PanelFixture *m_fixture = nullptr;
    WKGraphicsWidget *m_widget = nullptr;
    GraphicsView *m_view = nullptr;
    GraphicsScene *m_scene = nullptr;
    bool m_covers = false;
    QString m_title = QStringLiteral("Book %1");
};

void TestGraphicsScene::cleanup()
{
    delete m_fixture;
    m_fixture = nullptr;
    m_widget = nullptr;
    m_view = nullptr;
    m_scene = nullptr;
    m_covers = false;
    m_title = QStringLiteral("Book %1");
}

// A shown thumbnail view of the panel, 4 columns wide at stretch 1.
WKGraphicsWidget *TestGraphicsScene::buildGrid(bool grouped, int count, int stretch)
{
    m_fixture = new PanelFixture;
    if (!m_fixture->isReady())
        return nullptr;
    ViewSplitterDisplayData *state =
        m_fixture->state({{ViewDisplayData::Thumbnails}}, grouped ? QList<int>{0} : QList<int>{});
    state->viewDisplayDataSets().first()->viewDisplayDatas().first()->size_thumbnail = stretch;
    m_fixture->build(state);
    m_widget = qobject_cast<WKGraphicsWidget *>(m_fixture->widget()->views().first());
    if (!m_widget)
        return nullptr;
    m_view = m_widget->graphicsView();
    m_scene = m_view->graphicsScene();
    m_view->setFixedSize(10 + 4 * 74 + 30, 420);
    m_fixture->window.resize(600, 600);
    m_fixture->window.show();
    if (!QTest::qWaitForWindowActive(&m_fixture->window))
        return nullptr;
    // A grouped view shows the collection's eight records by creator.
    if (grouped ? !m_fixture->load(ViewTestCollection::Creator)
                : !m_fixture->loadSql(tenBooks(count, m_covers, m_title)))
        return nullptr;
    QTest::qWait(200);
    m_view->gridUpdateTimer_timeout();
    m_view->setFocus();
    return m_widget;
}

AbstractFlyerItem *TestGraphicsScene::tile(int row) const
{
    return m_scene->itemForIndex(QPersistentModelIndex(m_fixture->model()->index(row, 0)));
}

QPoint TestGraphicsScene::centreOf(int row) const
{
    return m_view->mapFromScene(tile(row)->sceneBoundingRect().center());
}

void TestGraphicsScene::gridGeometry_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QPointF>("point");
    QTest::newRow("first") << 0 << QPointF(5, 5);
    QTest::newRow("second") << 1 << QPointF(79, 5);
    QTest::newRow("second row") << 3 << QPointF(5, 79);
    QTest::newRow("past the grid") << 6 << QPointF(-1, -1);
}

void TestGraphicsScene::gridGeometry()
{
    QFETCH(int, position);
    QFETCH(QPointF, point);
    GraphicsScene scene(nullptr, nullptr);
    scene.setMargin(5);
    scene.setSpacing(4);
    scene.setSizeStretch(1);
    QVERIFY(scene.setGrid(QSize(3, 2)));
    QCOMPARE(scene.positionPoint(position, QSize(3, 2)), point);
    QCOMPARE(scene.sceneRect(), QRectF(0, 0, 228, 154));
    QVERIFY(!scene.setGrid(QSize(3, 2)));
    QVERIFY(!scene.setGrid(QSize(3, 2), true));
}

void TestGraphicsScene::cellAt_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("cell");
    QTest::newRow("gap, mode 0") << QPointF(76.5, 40) << 0 << QPoint(1, 0);
    QTest::newRow("gap, mode 1") << QPointF(76.5, 40) << 1 << QPoint(0, 0);
    QTest::newRow("gap, mode 2") << QPointF(76.5, 40) << 2 << QPoint(1, 0);
    QTest::newRow("gap, mode 3") << QPointF(76.5, 40) << 3 << QPoint(0, 0);
    QTest::newRow("on a cell") << QPointF(100, 100) << 0 << QPoint(1, 1);
    QTest::newRow("left of the margin, mode 0") << QPointF(2, 40) << 0 << QPoint(0, 0);
    QTest::newRow("left of the margin, mode 2") << QPointF(2, 40) << 2 << QPoint(0, 0);
    QTest::newRow("left of the margin, mode 3") << QPointF(2, 40) << 3 << QPoint(0, 0);
}

void TestGraphicsScene::cellAt()
{
    QFETCH(QPointF, point);
    QFETCH(int, mode);
    QFETCH(QPoint, cell);
    GraphicsScene scene(nullptr, nullptr);
    scene.setMargin(5);
    scene.setSpacing(4);
    scene.setSizeStretch(1);
    QCOMPARE(scene.cellAt(point, mode), QPoint(-1, -1));
    scene.setGrid(QSize(3, 2));
    QCOMPARE(scene.cellAt(point, mode), cell);
}

void TestGraphicsScene::cellsAndPreload()
{
    GraphicsScene scene(nullptr, nullptr);
    scene.setMargin(5);
    scene.setSpacing(4);
    scene.setSizeStretch(1);
    QCOMPARE(scene.cellsInRect(QRectF(0, 0, 10, 10)), QRect(QPoint(-1, -1), QPoint(-3, -3)));
    scene.setGrid(QSize(3, 2));
    QCOMPARE(scene.cellsRect(QRect(QPoint(0, 0), QPoint(2, 1))), QRectF(5, 5, 222, 148));
    // From the top-left corner's next cell to the cell under the last point.
    QCOMPARE(scene.cellsInRect(QRectF(76.5, 10, 80, 80)), QRect(QPoint(1, 0), QPoint(2, 1)));
    QCOMPARE(scene.cellsInRect(QRectF(500, 500, 10, 10)), QRect(QPoint(-1, -1), QPoint(-3, -3)));
    // Grown by its own size less one on each side, held at 0 and cut to the scene's size.
    QCOMPARE(scene.preloadRect(QRectF(0, 50, 100, 40)), QRectF(0, 11, 228, 118));
}

void TestGraphicsScene::sizeStretch_data()
{
    QTest::addColumn<int>("stretch");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("picture");
    QTest::newRow("1") << 1 << 70 << 60;
    QTest::newRow("2") << 2 << 85 << 75;
    QTest::newRow("10") << 10 << 205 << 195;
    QTest::newRow("20") << 20 << 355 << 345;
}

void TestGraphicsScene::sizeStretch()
{
    QFETCH(int, stretch);
    QFETCH(int, side);
    QFETCH(int, picture);
    RecordingLoader loader;
    FlyerImageLoader::setInstance(&loader);
    GraphicsScene scene(nullptr, nullptr);
    scene.setItemMargin(5);
    scene.setSizeStretch(stretch);
    QCOMPARE(scene.itemSize(), QSize(side, side));
    QCOMPARE(scene.thumbnailRect(), QRect(5, 5, picture, picture));
    QCOMPARE(scene.sizeStretch(), stretch);
    const int clears = loader.clears;
    scene.setSizeStretch(stretch);
    QCOMPARE(loader.clears, clears);
    FlyerImageLoader::setInstance(nullptr);
}

void TestGraphicsScene::pixmapKeys()
{
    // The separators keep row 1 of id 33 apart from row 33 of id 1.
    QCOMPARE(AbstractFlyerItem::makePixmapKey(QSize(60, 60), 5, 1234, "books"), QString("5|16i|books|1s|1s"));
    QVERIFY(AbstractFlyerItem::makePixmapKey(QSize(60, 60), 1, 33, "b") !=
            AbstractFlyerItem::makePixmapKey(QSize(60, 60), 33, 1, "b"));
    QCOMPARE(AbstractFlyerItem::makePixmapKey(QSize(60, 60), -1, -1, ""), QString("-1|-1||1s|1s"));
}

void TestGraphicsScene::itemsIndexOrder()
{
    QGraphicsRectItem a, b, c;
    FlyerItemsIndex index;
    index << &a << &b << &c;
    QVERIFY(index.remove(&b));
    QVERIFY(!index.remove(&b));
    QVERIFY(index.insert(&b));
    QVERIFY(!index.insert(&a));
    QCOMPARE(index.items(), (QList<QGraphicsItem *>{&a, &c, &b}));
    QCOMPARE(index.last(), &b);
    QCOMPARE(index.at(1), &c);
    FlyerItemsIndex copy = index;
    QVERIFY(copy == index);
    copy.remove(&a);
    QVERIFY(copy != index);
}

void TestGraphicsScene::gridForCount_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("stretch");
    QTest::addColumn<int>("last");
    QTest::addColumn<QSize>("grid");
    QTest::newRow("1000 px at stretch 10, 10 tiles") << 1000 << 10 << 9 << QSize(4, 3);
    QTest::newRow("narrower than a tile") << 50 << 1 << 3 << QSize(1, 4);
    QTest::newRow("5 columns, no tile") << 400 << 1 << -1 << QSize(5, 1);
    QTest::newRow("5 columns, 10 tiles") << 400 << 1 << 9 << QSize(5, 2);
    QTest::newRow("5 columns, 11 tiles") << 400 << 1 << 10 << QSize(5, 3);
    QTest::newRow("1 column, no tile") << 50 << 1 << -1 << QSize(1, 0);
}

void TestGraphicsScene::gridForCount()
{
    QFETCH(int, width);
    QFETCH(int, stretch);
    QFETCH(int, last);
    QFETCH(QSize, grid);
    PanelFixture fixture;
    QVERIFY(fixture.isReady());
    fixture.build(fixture.state({{ViewDisplayData::Thumbnails}}));
    auto *widget = qobject_cast<WKGraphicsWidget *>(fixture.widget()->views().first());
    QVERIFY(widget);
    GraphicsView *view = widget->graphicsView();
    view->graphicsScene()->setSizeStretch(stretch);
    view->setFixedSize(width, 300);
    fixture.window.resize(1200, 600);
    fixture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QCOMPARE(view->viewport()->width(), width);
    QCOMPARE(view->gridForCount(last), grid);
}

void TestGraphicsScene::oneTilePerRecord()
{
    QVERIFY(buildGrid());
    QCOMPARE(m_scene->itemCount(), 10);
    QCOMPARE(m_scene->grid(), QSize(4, 3));
    QCOMPARE(tile(5)->pos(), QPointF(5 + 74, 5 + 74));
    QCOMPARE(m_scene->indexAt(9).row(), 9);
    QVERIFY(!m_scene->indexAt(10).isValid());
    QCOMPARE(m_scene->sceneRect(), QRectF(0, 0, 10 + 4 * 70 + 3 * 4, 10 + 3 * 70 + 2 * 4));
    QCOMPARE(m_scene->itemsInRect(QRectF(0, 0, 80, 80)).size(), 1);
    QCOMPARE(m_widget->viewType(), 1);
}

// Cells are 70 wide at a pitch of 74 from a margin of 5: 4 columns, 3 rows, 10 tiles.
void TestGraphicsScene::itemsInRect_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("columns 1-2 of rows 0-1") << QRectF(79, 5, 144, 144) << QList<int>{1, 2, 5, 6};
    QTest::newRow("last row") << QRectF(0, 153, 306, 70) << QList<int>{8, 9};
    QTest::newRow("last row's empty cells") << QRectF(153, 153, 144, 70) << QList<int>{};
    QTest::newRow("whole grid") << QRectF(0, 0, 306, 228) << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("spacing between two tiles") << QRectF(75.5, 10, 3, 60) << QList<int>{};
    QTest::newRow("outside the grid") << QRectF(400, 400, 20, 20) << QList<int>{};
}

void TestGraphicsScene::itemsInRect()
{
    QFETCH(QRectF, rect);
    QFETCH(QList<int>, rows);
    QVERIFY(buildGrid());
    QCOMPARE(m_scene->grid(), QSize(4, 3));
    QList<int> found;
    for (QGraphicsItem *item : m_scene->itemsInRect(rect)) {
        auto *flyer = dynamic_cast<AbstractFlyerItem *>(item);
        QVERIFY(flyer);
        found.append(flyer->index().row());
    }
    QCOMPARE(found, rows);
}

void TestGraphicsScene::keysAndClicks_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QList<int>>("selected");
    // A step: a row to click (>= 0), or a key (negative, a code below).
    enum { Right = -1, ShiftDown = -2, ShiftUp = -3, Left = -4, Up = -5 };
    const int ctrl = 100, shift = 200, right = 300;
    QTest::newRow("click, Right") << QList<int>{5, Right} << QList<int>{6};
    QTest::newRow("Shift+Down past the end") << QList<int>{5, Right, ShiftDown} << QList<int>{6};
    QTest::newRow("Shift+Up") << QList<int>{5, Right, ShiftDown, ShiftUp} << QList<int>{2, 3, 4, 5, 6};
    QTest::newRow("Left at 0") << QList<int>{0, Left} << QList<int>{0};
    QTest::newRow("Up in the first row") << QList<int>{2, Up} << QList<int>{2};
    QTest::newRow("nothing selected, Right") << QList<int>{Right} << QList<int>{1};
    QTest::newRow("Ctrl, Ctrl, Shift") << QList<int>{ctrl + 1, ctrl + 3, shift + 8} << QList<int>{1, 3, 4, 5, 6, 7, 8};
    QTest::newRow("right click alone") << QList<int>{ctrl + 1, ctrl + 3, right + 6} << QList<int>{6};
    QTest::newRow("right click keeps") << QList<int>{ctrl + 1, ctrl + 3, right + 3} << QList<int>{1, 3};
    QTest::newRow("plain click on one of several") << QList<int>{ctrl + 1, ctrl + 3, 3} << QList<int>{3};
}

void TestGraphicsScene::keysAndClicks()
{
    QFETCH(QList<int>, steps);
    QFETCH(QList<int>, selected);
    QVERIFY(buildGrid());
    QSignalSpy reports(m_widget,
                       qOverload<const QPersistentModelIndexList &, const QPersistentModelIndex &, AbstractWKWidget *>(
                           &AbstractWKWidget::selectionChanged));
    for (int step : steps) {
        switch (step) {
        case -1:
            QTest::keyClick(m_view, Qt::Key_Right);
            break;
        case -2:
            QTest::keyClick(m_view, Qt::Key_Down, Qt::ShiftModifier);
            break;
        case -3:
            QTest::keyClick(m_view, Qt::Key_Up, Qt::ShiftModifier);
            break;
        case -4:
            QTest::keyClick(m_view, Qt::Key_Left);
            break;
        case -5:
            QTest::keyClick(m_view, Qt::Key_Up);
            break;
        default: {
            const int row = step % 100;
            const Qt::KeyboardModifiers modifiers = step >= 300   ? Qt::NoModifier
                                                    : step >= 200 ? Qt::ShiftModifier
                                                    : step >= 100 ? Qt::ControlModifier
                                                                  : Qt::NoModifier;
            const Qt::MouseButton button = step >= 300 ? Qt::RightButton : Qt::LeftButton;
            QTest::mouseClick(m_view->viewport(), button, modifiers, centreOf(row));
        }
        }
    }
    QCOMPARE(rowsOf(m_widget->selectedIndexes()), selected);
    QVERIFY(!reports.isEmpty());
    const QPersistentModelIndexList reported = reports.last().at(0).value<QPersistentModelIndexList>();
    QCOMPARE(rowsOf(reported), selected);
}

void TestGraphicsScene::consecutiveRowsFocus()
{
    for (bool shift : {true, false}) {
        QVERIFY(buildGrid());
        for (int row : {7, 2, 3, 4})
            tile(row)->setSelected(true);
        m_scene->setFocusItem(nullptr);
        m_scene->setAnchorItem(nullptr);
        QCOMPARE(m_scene->orderedSelection().count(), 4);
        QTest::keyClick(m_view, Qt::Key_Right, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(rowsOf(m_widget->selectedIndexes()), shift ? (QList<int>{2, 3, 4, 5}) : QList<int>{5});
        cleanup();
    }
}

void TestGraphicsScene::rubberBandAndAutoScroll()
{
    QVERIFY(buildGrid(false, 40));
    // Three tiles of the first row, from the margin before the first.
    const QPoint start = m_view->mapFromScene(QPointF(2, 30));
    const QPoint end = m_view->mapFromScene(tile(2)->sceneBoundingRect().center());
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    dragTo(m_view->viewport(), end);
    QCOMPARE(rowsOf(m_widget->selectedIndexes()), (QList<int>{0, 1, 2}));

    // Above the view: steps within 25 px, pages beyond; below at the bottom end.
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum());
    const int bottom = m_view->verticalScrollBar()->value();
    QVERIFY(bottom > 0);
    dragTo(m_view->viewport(), QPoint(40, -25));
    QCOMPARE(m_view->autoScrollState(), 1);
    QTRY_VERIFY(m_view->verticalScrollBar()->value() < bottom);
    QVERIFY(bottom - m_view->verticalScrollBar()->value() < m_view->verticalScrollBar()->pageStep());
    dragTo(m_view->viewport(), QPoint(40, -26));
    QCOMPARE(m_view->autoScrollState(), 5);
    dragTo(m_view->viewport(), QPoint(40, 30));
    QCOMPARE(m_view->autoScrollState(), 0);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
}

void TestGraphicsScene::removedTilesAreNeverReached()
{
    RecordingLoader loader;
    FlyerImageLoader::setInstance(&loader);
    QVERIFY(buildGrid());
    // Every tile has a picture request waiting, whatever the picture column says.
    QList<QGraphicsItem *> all;
    for (int row = 0; row < 10; ++row) {
        tile(row)->updatePixmapKey(m_scene->thumbnailRect().size());
        all << tile(row);
    }
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(3));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ShiftModifier, centreOf(5));
    QCOMPARE(rowsOf(m_widget->selectedIndexes()), (QList<int>{3, 4, 5}));
    m_fixture->model()->removeRecords({DBRecordSnapshot("books", 4, m_fixture->model()->index(3, 0)),
                                       DBRecordSnapshot("books", 5, m_fixture->model()->index(4, 0)),
                                       DBRecordSnapshot("books", 6, m_fixture->model()->index(5, 0))});
    QCOMPARE(m_scene->itemCount(), 7);
    // A late reply and keys after the removal touch nothing freed (the sanitizer watches).
    for (int id = 1; id <= loader.lastId; ++id)
        emit loader.requestFinished(id, QStringLiteral("late%1").arg(id), QImage(10, 10, QImage::Format_RGB32));
    QTest::keyClick(m_view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(m_view, Qt::Key_Left);
    QTest::keyClick(m_view, Qt::Key_Down);
    QVERIFY(m_scene->anchorItem() == nullptr || m_scene->items().contains(m_scene->anchorItem()));
    FlyerImageLoader::setInstance(nullptr);
    GraphicsScene::clearCachedPixmaps();
}

void TestGraphicsScene::droppedRequestsAreAskedAgain()
{
    RecordingLoader loader;
    FlyerImageLoader::setInstance(&loader);
    // Group tiles always ask for their pictures.
    QVERIFY(buildGrid(true, 8, 6));
    m_view->viewport()->repaint();
    QTRY_VERIFY(m_scene->pendingRequestCount() > 0);
    const int asked = loader.keys.size();
    // The loader's queue emptied (another view's size change): the tiles ask again when painted.
    for (int id = 1; id <= loader.lastId; ++id)
        emit loader.requestCanceled(id);
    QCOMPARE(m_scene->pendingRequestCount(), 0);
    m_view->viewport()->repaint();
    QTRY_VERIFY(loader.keys.size() > asked);
    QVERIFY(m_scene->pendingRequestCount() > 0);
    FlyerImageLoader::setInstance(nullptr);
    GraphicsScene::clearCachedPixmaps();
}

void TestGraphicsScene::picturesFromTheLoaderThread()
{
    // Without a loader set, the grids' requests go to the views' loader thread, and its replies
    // fill the pixmap cache once: nothing is asked again and again.
    FlyerImageLoader::setInstance(nullptr);
    GraphicsScene::clearCachedPixmaps();
    QVERIFY(FlyerImageLoader::instance());
    QVERIFY(buildGrid(true, 8, 6));
    GroupedItemsManager *manager = m_widget->groupedItemsManager();
    QVERIFY(!manager->groupHeads().isEmpty());
    m_view->viewport()->repaint();
    for (const QPersistentModelIndex &head : manager->groupHeads())
        QTRY_VERIFY_WITH_TIMEOUT(m_scene->itemForIndex(head)->hasCachedPixmap(), 10000);
    QTRY_COMPARE(m_scene->pendingRequestCount(), 0);
    m_view->viewport()->repaint();
    QTest::qWait(200);
    QCOMPARE(m_scene->pendingRequestCount(), 0);
    GraphicsScene::clearCachedPixmaps();
}

void TestGraphicsScene::groupedTilesAndRekey()
{
    QVERIFY(buildGrid(true));
    GroupedItemsManager *manager = m_widget->groupedItemsManager();
    QVERIFY(manager);
    QVERIFY(manager->groupHeads().size() > 2);
    QCOMPARE(m_scene->itemCount(), manager->groupHeads().size());
    for (int row = 0; row < m_fixture->model()->rowCount(); ++row) {
        AbstractFlyerItem *group = tile(row);
        QVERIFY(group);
        QCOMPARE(group->flyerType(), 2);
        QVERIFY(group->indexes()->contains(QPersistentModelIndex(m_fixture->model()->index(row, 0))));
    }
    m_fixture->model()->sort(ViewTestCollection::Title, Qt::DescendingOrder);
    QTRY_VERIFY(!m_fixture->model()->isSearching());
    // The new groups' tiles are placed on the next turns of the event loop.
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    QCOMPARE(m_widget->groupedColumn(), m_fixture->model()->sortColumn());
    // The index table follows the new first records.
    for (const QPersistentModelIndex &head : manager->groupHeads()) {
        AbstractFlyerItem *item = m_scene->itemForIndex(head);
        QVERIFY(item);
        QCOMPARE(item->index(), head);
        QCOMPARE(m_scene->itemsInRect(item->sceneBoundingRect()).value(0), item);
    }
    QTest::mouseClick(
        m_view->viewport(), Qt::LeftButton, Qt::NoModifier,
        m_view->mapFromScene(m_scene->itemForIndex(manager->groupHeads().at(1))->sceneBoundingRect().center()));
    QCOMPARE(m_widget->selectedItemIndexes(), *m_scene->itemForIndex(manager->groupHeads().at(1))->indexes());
}

void TestGraphicsScene::eyeMode()
{
    QVERIFY(buildGrid());
    AbstractFlyerItem *item = tile(1);
    int opened = 0;
    connect(m_scene, &GraphicsScene::itemDoubleClicked, this, [&](AbstractFlyerItem *target) {
        QCOMPARE(target, item);
        ++opened;
    });
    QTest::mouseMove(m_view->viewport(), centreOf(1));
    QTRY_COMPARE(m_scene->hoverItem(), item);
    QVERIFY(!item->isHovered());
    QTRY_VERIFY(item->isHovered());
    const QPoint eye = m_view->mapFromScene(item->mapToScene(item->eyeRect().center()));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, eye);
    QCOMPARE(opened, 0);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, eye);
    QCOMPARE(opened, 1);
    QTest::mouseMove(m_view->viewport(), m_view->mapFromScene(QPointF(2, 2)));
    QTRY_VERIFY(!item->isHovered());
}

void TestGraphicsScene::wheelAtTheEnds()
{
    QVERIFY(buildGrid(false, 40));
    QScrollBar *bar = m_view->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    auto turn = [&](int delta) {
        QWheelEvent wheel(QPointF(50, 50), m_view->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        return QCoreApplication::sendEvent(m_view, &wheel);
    };
    bar->setValue(0);
    turn(120);
    QCOMPARE(bar->value(), 0);
    turn(-120);
    QVERIFY(bar->value() > 0);
    bar->setValue(bar->maximum());
    turn(-120);
    QCOMPARE(bar->value(), bar->maximum());
}

void TestGraphicsScene::toolBarAndSavedSize()
{
    QVERIFY(buildGrid(false, 10, 3));
    QCOMPARE(m_widget->sizeStretch(), 3);
    QCOMPARE(m_scene->itemSize(), QSize(100, 100));
    ViewToolBar *toolBar = m_fixture->widget()->findChild<ViewToolBar *>();
    QVERIFY(toolBar);
    m_widget->installToolBar(toolBar);
    m_widget->installToolBar(toolBar);
    QCOMPARE(toolBar->findChildren<ViewSizeSlider *>().size(), 1);
    QCOMPARE(toolBar->findChild<ViewSizeSlider *>()->value(), 3);
    m_widget->setSizeStretch(5);
    QCOMPARE(tile(0)->itemSize(), QSize(130, 130));
    ViewDisplayData data;
    m_widget->saveState(&data);
    QCOMPARE(data.size_thumbnail, 5);
}

void TestGraphicsScene::painting()
{
    QVERIFY(buildGrid(false, 10, 2));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(2));
    QTest::mouseMove(m_view->viewport(), centreOf(5));
    QTRY_VERIFY(tile(5)->isHovered());
    const QImage image = m_view->grab().toImage();
    image.save(QDir::temp().filePath(QStringLiteral("tarvisk-thumbnails.png")));
    // Left of the picture, the selected tile shows the renderer's highlight, an unselected one
    // the black ground.
    const qreal height = tile(2)->rect().height();
    const QPoint selectedCorner = m_view->mapFromScene(tile(2)->scenePos() + QPointF(3, 20));
    const QPoint plainCorner = m_view->mapFromScene(tile(3)->scenePos() + QPointF(3, 20));
    QVERIFY2(near(image.pixelColor(selectedCorner), highlightOverBlack(20, height, 1.0)),
             qPrintable(image.pixelColor(selectedCorner).name()));
    const QPoint lowCorner = m_view->mapFromScene(tile(2)->scenePos() + QPointF(3, height - 10));
    QVERIFY(near(image.pixelColor(lowCorner), highlightOverBlack(height - 10, height, 1.0)));
    QCOMPARE(image.pixelColor(plainCorner), QColor(Qt::black));
    // While its picture loads, a tile shows the default picture on the renderer's white card,
    // which covers the picture area: not the ground at the area's edges.
    const QRect area = m_scene->thumbnailRect();
    for (const QPointF &edge : {QPointF(area.left() + 2, area.center().y()), QPointF(area.center().x(), area.top() + 2),
                                QPointF(area.right() - 2, area.center().y())}) {
        QVERIFY(image.pixelColor(m_view->mapFromScene(tile(3)->scenePos() + edge)) != QColor(Qt::black));
    }
    // The eye of the hovered tile: its rectangle differs from the same place of a tile beside.
    const QRect eye = tile(5)->eyeRect().toRect();
    int differing = 0;
    for (int y = eye.top(); y <= eye.bottom(); ++y)
        for (int x = eye.left(); x <= eye.right(); ++x) {
            const QPoint hovered = m_view->mapFromScene(tile(5)->scenePos() + QPointF(x, y));
            const QPoint plain = m_view->mapFromScene(tile(4)->scenePos() + QPointF(x, y));
            differing += image.pixelColor(hovered) != image.pixelColor(plain);
        }
    QVERIFY2(differing > eye.width() * eye.height() / 4, qPrintable(QString::number(differing)));
}

// Covers narrower than the picture area beside tiles still waiting for theirs: every tile's
// card is the same, the area, and a cover keeps its shape inside it.
void TestGraphicsScene::pictureAreaOfOneSize()
{
    RecordingLoader loader;
    FlyerImageLoader::setInstance(&loader);
    m_covers = true;
    QVERIFY(buildGrid(false, 6, 4));
    m_view->viewport()->repaint();
    QTRY_VERIFY(loader.keys.size() >= 6);
    const QRect area = m_scene->thumbnailRect();
    // The loader's answer for a book cover of 2 by 3: scaled to fit the area.
    const QSize coverSize = QSize(200, 300).scaled(area.size(), Qt::KeepAspectRatio);
    QVERIFY(coverSize.width() < area.width() - 10);
    QImage cover(coverSize, QImage::Format_RGB32);
    cover.fill(QColor(40, 60, 220));
    QList<int> covered;
    for (int row = 0; row < 6; row += 2) {
        const int id = loader.keys.lastIndexOf(tile(row)->pixmapKey()) + 1;
        QVERIFY(id > 0);
        emit loader.requestFinished(id, tile(row)->pixmapKey(), cover);
        covered << row;
    }
    QTRY_VERIFY(tile(0)->hasCachedPixmap());
    const QImage image = m_view->grab().toImage();
    TestSupport::grabForReview(m_view, QStringLiteral("thumbnails-covers-and-placeholders"));
    // The card's extent along the lines through the tile's centre: what is not the black ground.
    const auto extent = [&image, this](int row, Qt::Orientation orientation) {
        const QRect cell = m_view->mapFromScene(tile(row)->sceneBoundingRect()).boundingRect();
        const QPoint centre = cell.center();
        int first = -1, last = -1;
        const int from = orientation == Qt::Horizontal ? cell.left() : cell.top();
        const int to = orientation == Qt::Horizontal ? cell.right() : cell.bottom();
        for (int i = from; i <= to; ++i) {
            const QPoint at = orientation == Qt::Horizontal ? QPoint(i, centre.y()) : QPoint(centre.x(), i);
            if (image.pixelColor(at) == QColor(Qt::black))
                continue;
            if (first < 0)
                first = i - from;
            last = i - from;
        }
        return QPair<int, int>(first, last);
    };
    const auto width0 = extent(0, Qt::Horizontal);
    const auto height0 = extent(0, Qt::Vertical);
    QVERIFY2(width0.second - width0.first >= area.width() - 2, qPrintable(QString::number(width0.second)));
    for (int row = 1; row < 6; ++row) {
        QCOMPARE(extent(row, Qt::Horizontal), width0);
        QCOMPARE(extent(row, Qt::Vertical), height0);
    }
    // The cover, whole and of its own shape, in the middle of its card.
    for (int row : covered) {
        const QRect cell = m_view->mapFromScene(tile(row)->sceneBoundingRect()).boundingRect();
        const QRect middle(cell.center() - QPoint(coverSize.width() / 2 - 3, coverSize.height() / 2 - 3),
                           coverSize - QSize(6, 6));
        QCOMPARE(pixelsIn(image, middle, 0, 255), middle.width() * middle.height());
        int blue = 0;
        for (int x = cell.left(); x <= cell.right(); ++x)
            blue += near(image.pixelColor(x, cell.center().y() + coverSize.height() / 4), QColor(40, 60, 220), 60);
        QVERIFY2(qAbs(blue - coverSize.width()) <= 3, qPrintable(QString::number(blue)));
    }
    // The card beside a narrow cover is the tile's too.
    const QRect cell = m_view->mapFromScene(tile(0)->sceneBoundingRect()).boundingRect();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.left() + width0.first + 3, cell.center().y()));
    QCOMPARE(rowsOf(m_widget->selectedIndexes()), QList<int>{0});
    FlyerImageLoader::setInstance(nullptr);
    GraphicsScene::clearCachedPixmaps();
}

void TestGraphicsScene::paintingGroups()
{
    QVERIFY(buildGrid(true, 8, 6));
    GroupedItemsManager *manager = m_widget->groupedItemsManager();
    AbstractFlyerItem *group = nullptr;
    for (const QPersistentModelIndex &head : manager->groupHeads()) {
        if (!m_widget->itemDescription(true, head).isEmpty()) {
            group = m_scene->itemForIndex(head);
            break;
        }
    }
    QVERIFY(group);
    group->setSelected(true);
    const QImage image = m_view->grab().toImage();
    image.save(QDir::temp().filePath(QStringLiteral("tarvisk-groups.png")));
    const QRect tileArea = m_view->mapFromScene(group->sceneBoundingRect()).boundingRect();
    // The renderer's count badge sits in the bottom right corner, its title band between the
    // badge's width on either side: dark labels with light type.
    const QRectF tileRect = group->rect();
    const QFont font = ItemsRenderer::labelFont(tileRect.height());
    const QRect badge = ItemsRenderer::labelRect(1, tileRect, 8, 4, QString::number(group->indexes()->size()), font,
                                                 Qt::AlignRight | Qt::AlignBottom)
                            .translated(tileArea.topLeft())
                            .adjusted(1, 1, -2, -2);
    QVERIFY(pixelsIn(image, badge, 0, 40) > 5);
    QVERIFY(pixelsIn(image, badge, 150, 255) > 3);
    const QRect title(tileArea.left() + badge.width() + 12, badge.top(), tileArea.width() - 2 * badge.width() - 24,
                      badge.height());
    QVERIFY(pixelsIn(image, title, 0, 40) > 10);
    QVERIFY(pixelsIn(image, title, 150, 255) > 10);
    // The selected group tile's highlight, left of its picture.
    const QPoint corner = m_view->mapFromScene(group->scenePos() + QPointF(3, 20));
    QVERIFY(near(image.pixelColor(corner), highlightOverBlack(20, tileRect.height(), 1.0)));
}

void TestGraphicsScene::faintGroupHighlight()
{
    // A grouped grid above an ungrouped one: a group chosen in the first marks its records
    // faintly in the second.
    m_fixture = new PanelFixture;
    QVERIFY(m_fixture->isReady());
    ViewSplitterDisplayData *state =
        m_fixture->state({{ViewDisplayData::Thumbnails}, {ViewDisplayData::Thumbnails}}, QList<int>{0});
    for (ViewDisplayDataSet *set : state->viewDisplayDataSets())
        set->viewDisplayDatas().first()->size_thumbnail = 2;
    m_fixture->build(state);
    const QList<AbstractWKWidget *> views = m_fixture->widget()->views();
    QCOMPARE(views.size(), 2);
    auto *grouped = qobject_cast<WKGraphicsWidget *>(views.at(0)->groupedItemsManager() ? views.at(0) : views.at(1));
    auto *plain = qobject_cast<WKGraphicsWidget *>(grouped == views.at(0) ? views.at(1) : views.at(0));
    QVERIFY(grouped && plain && !plain->groupedItemsManager());
    m_fixture->window.resize(700, 800);
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture->window));
    QVERIFY(m_fixture->load(ViewTestCollection::Creator));
    QTest::qWait(200);
    for (WKGraphicsWidget *widget : {grouped, plain})
        widget->graphicsView()->gridUpdateTimer_timeout();

    GraphicsView *groupedView = grouped->graphicsView();
    const QPersistentModelIndex head = grouped->groupedItemsManager()->groupHeads().value(1);
    AbstractFlyerItem *group = groupedView->graphicsScene()->itemForIndex(head);
    QVERIFY(group && group->indexes()->size() >= 1);
    groupedView->setFocus();
    QTest::mouseClick(groupedView->viewport(), Qt::LeftButton, Qt::NoModifier,
                      groupedView->mapFromScene(group->sceneBoundingRect().center()));
    QVERIFY(head.data(Qt::UserRole + 2).toBool());
    // Only the faint mark: the records themselves are not selected in the second view.
    GraphicsScene *plainScene = plain->graphicsView()->graphicsScene();
    plainScene->blockSignals(true);
    plainScene->clearSelection(true);
    plainScene->blockSignals(false);
    AbstractFlyerItem *member = plainScene->itemForIndex(head);
    AbstractFlyerItem *other = nullptr;
    for (int row = 0; row < m_fixture->model()->rowCount() && !other; ++row) {
        const QPersistentModelIndex index(m_fixture->model()->index(row, 0));
        if (!index.data(Qt::UserRole + 2).toBool())
            other = plainScene->itemForIndex(index);
    }
    QVERIFY(member && other);
    const QImage image = plain->graphicsView()->grab().toImage();
    image.save(QDir::temp().filePath(QStringLiteral("tarvisk-faint-groups.png")));
    const qreal height = member->rect().height();
    const QPoint marked = plain->graphicsView()->mapFromScene(member->scenePos() + QPointF(3, 20));
    const QPoint unmarked = plain->graphicsView()->mapFromScene(other->scenePos() + QPointF(3, 20));
    QVERIFY2(near(image.pixelColor(marked), highlightOverBlack(20, height, 0.45)),
             qPrintable(image.pixelColor(marked).name()));
    QCOMPARE(image.pixelColor(unmarked), QColor(Qt::black));
}

void TestGraphicsScene::relayoutAfterResize()
{
    QVERIFY(buildGrid(false, 10));
    QCOMPARE(m_scene->grid().width(), 4);
    const QPointF before = tile(4)->pos();
    // Two columns wider: the tiles move once, 150 ms after the last resize.
    m_view->setFixedSize(m_view->width() + 2 * 74, m_view->height());
    QTest::qWait(60);
    m_view->setFixedSize(m_view->width() + 1, m_view->height());
    QTest::qWait(100);
    QCOMPARE(tile(4)->pos(), before);
    QTRY_COMPARE(m_scene->grid().width(), 6);
    QCOMPARE(tile(4)->pos(), m_scene->positionPoint(4, m_scene->grid()));
}

void TestGraphicsScene::requestsVisibleLast()
{
    RecordingLoader loader;
    FlyerImageLoader::setInstance(&loader);
    m_covers = true;
    QVERIFY(buildGrid(false, 300));
    QScrollBar *bar = m_view->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    loader.keys.clear();
    m_view->viewport()->repaint();
    // Only the tiles around the visible area ask, those the view shows last (served first).
    const QRectF visible = m_view->visibleSceneRect();
    const QRectF preload = m_view->preloadSceneRect();
    QStringList shown, around;
    for (int row = 0; row < 300; ++row) {
        AbstractFlyerItem *item = tile(row);
        if (visible.contains(item->pos()))
            shown << item->pixmapKey();
        else if (preload.intersects(item->sceneBoundingRect()))
            around << item->pixmapKey();
        else
            QVERIFY(!loader.keys.contains(item->pixmapKey()));
    }
    QVERIFY(!shown.isEmpty() && !around.isEmpty());
    QCOMPARE(loader.keys.size(), shown.size() + around.size());
    QStringList last = loader.keys.mid(around.size());
    std::sort(last.begin(), last.end());
    std::sort(shown.begin(), shown.end());
    QCOMPARE(last, shown);
    FlyerImageLoader::setInstance(nullptr);
    GraphicsScene::clearCachedPixmaps();
}

void TestGraphicsScene::placedTilesReachTheScreen_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::newRow("placed over turns") << false;
    QTest::newRow("moved by a sort") << true;
}

// Tiles placed a few a turn on a shown grid, or moved by a sort, are repainted where they
// were and where they are: the window shows what a fresh paint of the view shows.
void TestGraphicsScene::placedTilesReachTheScreen()
{
    QFETCH(bool, sorted);
    QVERIFY(buildGrid(false, 40));
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    // Without focus a scroll shows no caption over the tiles.
    m_view->clearFocus();
    QTest::qWait(50);
    if (sorted) {
        // Highlighted, so that a tile left where it was, or missing where it is, shows.
        const QPersistentModelIndex first(m_fixture->model()->index(0, 0));
        AbstractFlyerItem *moved = m_scene->itemForIndex(first);
        moved->setSelected(true);
        tile(3)->setSelected(true);
        QTest::qWait(50);
        m_fixture->model()->sort(ViewTestCollection::Title, Qt::DescendingOrder);
        QTRY_VERIFY(first.row() != 0);
        QTRY_COMPARE(moved->pos(), m_scene->positionPoint(first.row(), m_scene->grid()));
    } else {
        streamAgain(40, 3);
        QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    }
    QTest::qWait(100);
    QWidget *viewport = m_view->viewport();
    const QRect area(viewport->mapTo(&m_fixture->window, QPoint(0, 0)), viewport->size());
    const QImage shown = m_fixture->window.screen()
                             ->grabWindow(m_fixture->window.winId())
                             .copy(area)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage painted = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.save(QDir::temp().filePath(QStringLiteral("tarvisk-thumbnails-shown-%1.png").arg(sorted)));
    QCOMPARE(shown.size(), painted.size());
    // A partial repaint may round a gradient a unit apart.
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += !near(shown.pixelColor(x, y), painted.pixelColor(x, y));
    QCOMPARE(differing, 0);
}

void TestGraphicsScene::placementWhileStreaming()
{
    QVERIFY(buildGrid(false, 400));
    QCOMPARE(m_scene->pendingTileCount(), 0);
    // The rows come again, as a stream does; a turn places five tiles.
    const QPersistentModelIndexList all = streamAgain(400, 5);
    QCOMPARE(m_scene->itemCount(), 0);
    QCOMPARE(m_scene->pendingTileCount(), 400);
    // The grid is sized for every row at once.
    QCOMPARE(m_scene->grid(), m_view->gridForCount(399));

    // Another view's selection, then its scroll to the current record, before any turn.
    const QPersistentModelIndex current = all.at(351);
    m_widget->setSelection({all.at(350), current}, current);
    QCOMPARE(rowsOf(m_widget->selectedIndexes()), (QList<int>{350, 351}));
    m_widget->scrollTo(current, QAbstractItemView::PositionAtTop);
    AbstractFlyerItem *target = m_scene->itemForIndex(current);
    QVERIFY(target);
    QVERIFY(target->isSelected());
    QCOMPARE(target->pos(), m_scene->positionPoint(351, m_scene->grid()));
    QCOMPARE(m_view->verticalScrollBar()->value(),
             qMin(int(target->pos().y()), m_view->verticalScrollBar()->maximum()));
    QCOMPARE(m_scene->currentItem(), target);

    // One turn: five tiles of the area the view shows and preloads now come first.
    m_scene->placementTimer_timeout();
    QCOMPARE(m_scene->itemCount(), 1 + 5);
    const QRect cells = m_scene->cellsInRect(m_view->preloadSceneRect());
    const int firstPreloaded = cells.top() * m_scene->grid().width();
    const int lastPreloaded = (cells.bottom() + 1) * m_scene->grid().width() - 1;
    for (int row = firstPreloaded; row < firstPreloaded + 5; ++row)
        QVERIFY(tile(row) && row <= lastPreloaded);
    QVERIFY(!m_scene->itemForIndex(all.at(0)));
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    QCOMPARE(m_scene->itemCount(), 400);
    for (int row : {0, 57, 350, 351, 399})
        QCOMPARE(tile(row)->pos(), m_scene->positionPoint(row, m_scene->grid()));
    QCOMPARE(rowsOf(m_widget->selectedIndexes()), (QList<int>{350, 351}));

    // A select all and a click of the user's while tiles wait.
    m_view->clear();
    m_view->itemsManager_itemsAdded(all);
    m_view->actions().first()->trigger();
    QCOMPARE(m_widget->selectedIndexes().size(), 400);
    m_scene->placementTimer_timeout();
    QPersistentModelIndex placed;
    for (const QPersistentModelIndex &index : all) {
        if (m_scene->itemForIndex(index)) {
            placed = index;
            break;
        }
    }
    QVERIFY(placed.isValid());
    QVERIFY(m_scene->itemForIndex(placed)->isSelected());
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(placed.row()));
    QCOMPARE(rowsOf(m_widget->selectedIndexes()), QList<int>{placed.row()});
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    QCOMPARE(m_scene->selectedItems().size(), 1);
}

// How many tiles live follows what the view shows and what the pixmap cache could hold the
// pictures of, not the time the grid had to place them.
void TestGraphicsScene::liveTilesFollowTheViewAndTheCache()
{
    QVERIFY(buildGrid(false, 400));
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    ThumbnailPixmapCache *cache = ThumbnailPixmapCache::instance(20480);
    const int limit = cache->maxCostKB();
    const auto restore = qScopeGuard([cache, limit] { cache->setMaxCostKB(limit); });
    const QRect picture = m_scene->thumbnailRect();
    cache->setMaxCost(100 * picture.width() * picture.height() * 4);
    QCOMPARE(m_scene->aheadTiles(), 100);
    QVERIFY(m_scene->cellsInRect(m_view->preloadSceneRect()).height() * m_scene->grid().width() < 100);

    streamAgain(400, 7);
    QTRY_COMPARE(m_scene->itemCount(), 100);
    // However many turns go by.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    QCOMPARE(m_scene->itemCount(), 100);
    QCOMPARE(m_scene->pendingTileCount(), 300);
    QVERIFY(tile(99) && !tile(100));

    // Scrolled to the end, the view has the tiles it shows and preloads there.
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum());
    QTRY_VERIFY(tile(399));
    const QRect cells = m_scene->cellsInRect(m_view->preloadSceneRect());
    const int first = qMax(100, cells.top() * m_scene->grid().width());
    const int last = qMin(399, (cells.bottom() + 1) * m_scene->grid().width() - 1);
    QTRY_COMPARE(m_scene->itemCount(), 100 + last - first + 1);
    for (int row = first; row <= last; ++row)
        QVERIFY(tile(row));
    QVERIFY(!tile(first - 1));
}

void TestGraphicsScene::tilesLeftBehindGoBackToWaiting_data()
{
    QTest::addColumn<bool>("selectLast");
    QTest::newRow("nothing selected") << false;
    QTest::newRow("the last tile selected") << true;
}

void TestGraphicsScene::tilesLeftBehindGoBackToWaiting()
{
    QFETCH(bool, selectLast);
    QVERIFY(buildGrid(false, 400));
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    ThumbnailPixmapCache *cache = ThumbnailPixmapCache::instance(20480);
    const int limit = cache->maxCostKB();
    const auto restore = qScopeGuard([cache, limit] { cache->setMaxCostKB(limit); });
    const QRect picture = m_scene->thumbnailRect();
    cache->setMaxCost(100 * picture.width() * picture.height() * 4);
    streamAgain(400, 7);
    QTRY_COMPARE(m_scene->itemCount(), 100);

    // Live: the first 100 and those the view shows and preloads where it stands.
    const auto preloadedBeyondTheFirst = [this] {
        const QRect cells = m_scene->cellsInRect(m_view->preloadSceneRect());
        const int first = qMax(100, cells.top() * m_scene->grid().width());
        const int last = qMin(399, (cells.bottom() + 1) * m_scene->grid().width() - 1);
        return qMax(0, last - first + 1);
    };
    QScrollBar *bar = m_view->verticalScrollBar();
    for (int step = 1; step <= 4; ++step) {
        bar->setValue(bar->maximum() * step / 4);
        QTRY_COMPARE(m_scene->itemCount(), 100 + preloadedBeyondTheFirst());
        QCOMPARE(m_scene->tileCount(), 400);
    }
    QVERIFY(tile(399));
    if (selectLast)
        tile(399)->setSelected(true);
    bar->setValue(0);
    QTRY_COMPARE(m_scene->itemCount(), 100 + (selectLast ? 1 : 0));
    QCOMPARE(m_scene->pendingTileCount(), 300 - (selectLast ? 1 : 0));
    QVERIFY(tile(99) && !tile(100) && !tile(398));
    QCOMPARE(tile(399) != nullptr, selectLast);
    m_view->viewport()->repaint();
    TestSupport::grabForReview(m_view, QStringLiteral("graphicsscene-scrolled-back"));

    // Down again, the tiles there come back, the selection with them.
    bar->setValue(bar->maximum());
    QTRY_COMPARE(m_scene->itemCount(), 100 + preloadedBeyondTheFirst());
    QVERIFY(tile(398) && tile(399));
    QCOMPARE(tile(399)->isSelected(), selectLast);
}

void TestGraphicsScene::placementVisibleFirst()
{
    QVERIFY(buildGrid(false, 400));
    m_view->clear();
    m_scene->setPlacementBudget(8, 1000);
    QPersistentModelIndexList all;
    for (int row = 0; row < 400; ++row)
        all << QPersistentModelIndex(m_fixture->model()->index(row, 0));
    m_view->itemsManager_itemsAdded(all);
    // Scrolled to the end while nothing is placed: the next turns fill the bottom first.
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum());
    m_scene->placementTimer_timeout();
    m_scene->placementTimer_timeout();
    const QRect cells = m_scene->cellsInRect(m_view->preloadSceneRect());
    const int firstPreloaded = cells.top() * m_scene->grid().width();
    QCOMPARE(m_scene->itemCount(), 16);
    for (int row = firstPreloaded; row < firstPreloaded + 16; ++row) {
        QVERIFY2(m_scene->itemForIndex(all.at(row)), qPrintable(QString::number(row)));
        QCOMPARE(tile(row)->pos(), m_scene->positionPoint(row, m_scene->grid()));
    }
    // An arrow key at a waiting tile places it.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(firstPreloaded));
    QTest::keyClick(m_view, Qt::Key_Up);
    const int above = firstPreloaded - m_scene->grid().width();
    QCOMPARE(rowsOf(m_widget->selectedIndexes()), QList<int>{above});
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
}

void TestGraphicsScene::captionWhileScrolling()
{
    // Titles that look like markup are shown as they are written.
    m_title = QStringLiteral("<i>Tom</i> & Jerry %1");
    QVERIFY(buildGrid(false, 60));
    auto *caption = m_view->findChild<WKInfoWidget *>();
    QVERIFY(caption);
    QScrollBar *bar = m_view->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // Without focus the view scrolls silently.
    m_view->clearFocus();
    bar->setValue(bar->maximum() / 2);
    QVERIFY(caption->isHidden());
    m_view->setFocus();
    QTRY_VERIFY(m_view->hasFocus());
    bar->setValue(bar->maximum() / 2 + 20);
    QTRY_VERIFY(caption->isVisible());
    QVERIFY2(caption->text().contains("&lt;i&gt;Tom&lt;/i&gt; &amp; Jerry "), qPrintable(caption->text()));
    QVERIFY(!caption->text().contains("<i>"));
}

void TestGraphicsScene::pulseOfTheCurrentTile_data()
{
    QTest::addColumn<int>("removed");
    QTest::newRow("the pulsing tile goes") << 2;
    QTest::newRow("another tile goes") << 6;
}

// The current tile shrinks to 80 % about its centre and grows back; a tile that goes stops it.
void TestGraphicsScene::pulseOfTheCurrentTile()
{
    QFETCH(int, removed);
    QVERIFY(buildGrid());
    const QPersistentModelIndex current(m_fixture->model()->index(2, 0));
    AbstractFlyerItem *pulsing = tile(2);
    m_widget->setSelection({current}, current);
    QCOMPARE(m_scene->currentItem(), pulsing);
    QTRY_VERIFY(pulsing->transform().m11() < 0.95);
    const QPointF centre = pulsing->mapToScene(pulsing->rect().center());
    QVERIFY(qAbs(centre.x() - pulsing->sceneBoundingRect().center().x()) < 1);
    QTRY_VERIFY(pulsing->transform().isIdentity());

    m_widget->setSelection({current}, current);
    QTRY_VERIFY(pulsing->transform().m11() < 0.95);
    m_fixture->model()->removeRecords({DBRecordSnapshot("books", removed + 1, m_fixture->model()->index(removed, 0))});
    QCOMPARE(m_scene->currentItem(), nullptr);
    if (removed != 2)
        QCOMPARE(pulsing->transform().m11(), 1.0);
    // Nothing runs on a freed tile afterwards (the sanitizer watches).
    QTest::qWait(600);
    QCOMPARE(m_scene->itemCount(), 9);
}

QTEST_MAIN(TestGraphicsScene)
#include "tst_graphicsscene.moc"

void TestGraphicsScene::tilesInEveryBlock_data()
{
    QTest::addColumn<int>("method");
    QTest::newRow("BSP index") << int(QGraphicsScene::BspTreeIndex);
    QTest::newRow("no index") << int(QGraphicsScene::NoIndex);
}

// Tiles in blocks after the first, before and after a re-layout moves them to other blocks,
// are reached by Qt's own look-ups (painting, clicks) as by the grid's.
void TestGraphicsScene::tilesInEveryBlock()
{
    QFETCH(int, method);
    const int count = 2 * GraphicsScene::BlockTiles + 150;
    QVERIFY(buildGrid(false, count));
    m_scene->setItemIndexMethod(QGraphicsScene::ItemIndexMethod(method));
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int row : {0, GraphicsScene::BlockTiles - 1, GraphicsScene::BlockTiles + 7, count - 1}) {
            AbstractFlyerItem *item = tile(row);
            QVERIFY(item);
            QCOMPARE(item->scenePos(), m_scene->positionPoint(row, m_scene->grid()));
            const QPointF centre = item->sceneBoundingRect().center();
            QCOMPARE(m_scene->flyerAt(centre), item);
            QCOMPARE(m_scene->items(centre).value(0), static_cast<QGraphicsItem *>(item));

            m_view->ensureVisible(item->index(), QAbstractItemView::PositionAtCenter);
            QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(row));
            QCOMPARE(rowsOf(m_widget->selectedIndexes()), QList<int>{row});
            // Painted: the selected tile's highlight left of its picture, not the black ground.
            const QImage image = m_view->grab().toImage();
            if (row == count - 1)
                TestSupport::grabForReview(
                    m_view, QStringLiteral("thumbnails-last-block-%1-%2").arg(QTest::currentDataTag()).arg(pass));
            const QPoint corner = m_view->mapFromScene(item->scenePos() + QPointF(3, 20));
            QVERIFY2(image.pixelColor(corner) != QColor(Qt::black), qPrintable(QString::number(row)));
        }
        // Two columns fewer: every tile moves, most of them into other blocks.
        m_view->setFixedSize(m_view->width() - 2 * 74, m_view->height());
        QTRY_COMPARE(m_scene->grid().width(), 2);
    }
}

QPersistentModelIndexList TestGraphicsScene::streamAgain(int rows, int tilesPerTurn)
{
    m_view->clear();
    m_scene->setPlacementBudget(tilesPerTurn, 1000);
    QPersistentModelIndexList all;
    for (int row = 0; row < rows; ++row)
        all << QPersistentModelIndex(m_fixture->model()->index(row, 0));
    m_view->itemsManager_itemsAdded(all);
    return all;
}

// The grid's tiles in position order: the rows of each, "!" after one off its cell.
QString TestGraphicsScene::tileLayout() const
{
    QStringList tiles;
    for (int position = 0; position < m_scene->itemCount(); ++position) {
        AbstractFlyerItem *item = m_scene->itemForIndex(m_scene->indexAt(position));
        if (!item || !item->indexes()) {
            tiles << QStringLiteral("-");
            continue;
        }
        QStringList rows;
        for (int row : rowsOf(*item->indexes()))
            rows << QString::number(row);
        const bool placed = item->pos() == m_scene->positionPoint(position, m_scene->grid());
        tiles << rows.join(',') + (placed ? QString() : QStringLiteral("!"));
    }
    return tiles.join(';');
}

// Grouped two rows a turn, a finished search gives the tiles a one-pass grouping gives; the
// selection, a reversed order and clicks then work on them as on those.
void TestGraphicsScene::groupsGroupedOverTurns()
{
    QVERIFY(buildGrid(true));
    GroupedItemsManager *manager = m_widget->groupedItemsManager();
    QVERIFY(manager);
    QVERIFY(manager->groupHeads().size() > 2);
    const QString onePass = tileLayout();
    manager->setPopulationBudget(2, 1000);
    QSignalSpy added(manager, &GroupedItemsManager::groupsAdded);
    QVERIFY(m_fixture->load(ViewTestCollection::Creator));
    QTRY_VERIFY(!manager->isPopulating());
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    QVERIFY(added.size() > 1);
    QCOMPARE(tileLayout(), onePass);

    QPersistentModelIndex head;
    for (const QPersistentModelIndex &first : manager->groupHeads()) {
        if (manager->itemsOfGroup(manager->groupKey(first)).size() > 1 && first != manager->groupHeads().first()) {
            head = first;
            break;
        }
    }
    QVERIFY(head.isValid());
    const QPersistentModelIndexList group = *m_scene->itemForIndex(head)->indexes();
    m_widget->setSelection(group, group.last());
    QVERIFY(m_scene->itemForIndex(head)->isSelected());
    QCOMPARE(m_scene->selectedItems().size(), 1);
    QCOMPARE(m_widget->selectedItemIndexes(), group);

    m_fixture->model()->sort(ViewTestCollection::Creator, Qt::DescendingOrder);
    QTRY_VERIFY(!m_fixture->model()->isSearching());
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    QCOMPARE(m_scene->itemCount(), manager->groupHeads().size());
    for (int position = 0; position < manager->groupHeads().size(); ++position) {
        const QPersistentModelIndex &first = manager->groupHeads().at(position);
        AbstractFlyerItem *item = m_scene->itemForIndex(first);
        QVERIFY(item);
        QCOMPARE(item->index(), first);
        QCOMPARE(item->pos(), m_scene->positionPoint(position, m_scene->grid()));
    }
    AbstractFlyerItem *last = m_scene->itemForIndex(manager->groupHeads().last());
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      m_view->mapFromScene(last->sceneBoundingRect().center()));
    QCOMPARE(m_widget->selectedItemIndexes(), *last->indexes());
}

// Records whose grouped column is NULL make a group whose key is a null string: it gets its
// tile as the others do.
void TestGraphicsScene::groupOfNullValues()
{
    QVERIFY(buildGrid(true));
    const QList<QVariantList> rows{
        {1, "books", "Walden", QVariant()}, {2, "books", "Emma", "Austen"}, {3, "books", "Silence", QVariant()}};
    QVERIFY(m_fixture->loadSql(ViewTestCollection::rowsSql(rows)));
    GroupedItemsManager *manager = m_widget->groupedItemsManager();
    QTRY_VERIFY(!manager->isPopulating());
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    QCOMPARE(manager->groupHeads().size(), 2);
    QCOMPARE(m_scene->itemCount(), 2);
    for (int row = 0; row < 3; ++row) {
        const QPersistentModelIndex index(m_fixture->model()->index(row, 0));
        AbstractFlyerItem *item = m_scene->itemForIndex(index);
        QVERIFY2(item, qPrintable(QString::number(row)));
        QVERIFY(item->indexes()->contains(index));
        QCOMPARE(item->pos(), m_scene->positionPoint(m_scene->positionOf(item->index()), m_scene->grid()));
    }
}

// Rows coming in chunks: the scene rectangle holds whole rows, up to twice the grid's, while
// the grid's own rectangle, the scroll range and the tiles keep to the rows there are.
void TestGraphicsScene::scrollRangeWhileRowsGrow()
{
    QVERIFY(buildGrid(false, 400));
    m_view->clear();
    QScrollBar *bar = m_view->verticalScrollBar();
    const int columns = m_scene->grid().width();
    for (int end = 40; end <= 400; end += 40) {
        QPersistentModelIndexList chunk;
        for (int row = end - 40; row < end; ++row)
            chunk << QPersistentModelIndex(m_fixture->model()->index(row, 0));
        m_view->itemsManager_itemsAdded(chunk);
        const int rows = (end - 1) / columns + 1;
        const QRectF content = m_scene->sceneRectForGrid(QSize(columns, rows));
        QCOMPARE(m_scene->contentRect(), content);
        const QRectF held = m_scene->sceneRect();
        QCOMPARE(held.width(), content.width());
        const qreal pitch = m_scene->itemSize().height() + m_scene->spacing();
        const qreal extraRows = (held.height() - content.height()) / pitch;
        QVERIFY2(extraRows >= 0 && extraRows <= rows && extraRows == int(extraRows), qPrintable(QString::number(end)));
        QCOMPARE(m_view->sceneRect(), content);
        QCOMPARE(bar->maximum(), qMax(0, int(content.height()) - m_view->viewport()->height()));
    }
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    // At the bottom, the last row of tiles ends one margin above the viewport's end.
    bar->setValue(bar->maximum());
    const QRectF last = tile(399)->sceneBoundingRect();
    QCOMPARE(m_view->mapFromScene(QPointF(0, m_scene->contentRect().bottom())).y(), m_view->viewport()->height());
    QVERIFY(m_view->visibleSceneRect().contains(last));
}

// Tiles still waiting to be placed go over several calls too, before the placed ones: each
// holds a record, and a long queue takes long to free. Meanwhile none of them is placed.
void TestGraphicsScene::waitingTilesDroppedOverCalls()
{
    const int count = 400;
    QVERIFY(buildGrid(false, count));
    m_view->clear();
    m_scene->setPlacementBudget(5, 1000);
    QPersistentModelIndexList all;
    for (int row = 0; row < count; ++row)
        all << QPersistentModelIndex(m_fixture->model()->index(row, 0));
    m_view->itemsManager_itemsAdded(all);
    m_scene->placementTimer_timeout();
    QCOMPARE(m_scene->itemCount(), 5);

    QVERIFY(!m_scene->dropTiles(0));
    QCOMPARE(m_scene->pendingTileCount(), 0);
    QCOMPARE(m_scene->itemCount(), 5);
    QTest::qWait(20);
    QCOMPARE(m_scene->itemCount(), 5);
    int calls = 1;
    while (!m_scene->dropTiles(0))
        ++calls;
    QVERIFY(calls > 2);
    QCOMPARE(m_scene->tileCount(), 0);
    QVERIFY(m_scene->items().isEmpty());
}

void TestGraphicsScene::activationLeavesTheTiles_data()
{
    QTest::addColumn<bool>("windowChange");
    QTest::newRow("view hidden and shown") << false;
    QTest::newRow("window deactivated and activated") << true;
}

// The window's activation changes, and the view hidden and shown again as a view switch does,
// reach no tile: a long grid stalls on them. The keys still go on from the current tile.
void TestGraphicsScene::activationLeavesTheTiles()
{
    QFETCH(bool, windowChange);
    const int count = GraphicsScene::BlockTiles + 10;
    QVERIFY(buildGrid(false, count));
    QTRY_COMPARE(m_scene->pendingTileCount(), 0);
    auto *probe = new ActivationProbe;
    m_scene->addItem(probe);
    for (int row : {0, 1, count - 1})
        tile(row)->installSceneEventFilter(probe);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(1));

    if (windowChange) {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!m_scene->isActive());
        QApplication::setActiveWindow(&m_fixture->window);
        QVERIFY(QTest::qWaitForWindowActive(&m_fixture->window));
    } else {
        m_view->hide();
        QVERIFY(!m_scene->isActive());
        m_view->show();
    }
    QVERIFY(m_scene->isActive());
    QCOMPARE(probe->seen, 0);
    m_view->setFocus();
    QTest::keyClick(m_view, Qt::Key_Right);
    QCOMPARE(rowsOf(m_widget->selectedIndexes()), QList<int>{2});
}
