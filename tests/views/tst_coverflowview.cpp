/*
 * Shows a cover flow inside a real panel and collection and checks what it displays, loads,
 * selects and reports. A test usually goes through open(), which builds the panel, loads the
 * records, writes covers to disk and waits until the row of slides stands still; the test then
 * acts on m_view and compares it with the model's rows or the collection's selection. Pictures,
 * sorting and movement finish in the event loop, so results are polled with a time limit instead
 * of being read at once. Expected titles and row numbers rest on the eight records of the
 * fixture's collection and on their order.
 */
#include "bwcoverflowcontainer.h"
#include "collectionwidget.h"
#include "coverflowanimator.h"
#include "coverflowcore.h"
#include "coverflowitem.h"
#include "coverflowrenderer.h"
#include "coverflowview.h"
#include "dbatomiccondition.h"
#include "dbfilterdata.h"
#include "dbrecordsnapshot.h"
#include "fakeactionfilter.h"
#include "itemsmanager.h"
#include "panelfixture.h"
#include "sqlmodel.h"
#include "threadedimageloader.h"
#include "viewdisplaydata.h"
#include "viewpanel.h"
#include "wkcoverflowwidget.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace
{

const int CoverFlow = ViewDisplayData::CoverFlow;

// Persistent indexes follow their records when the model is sorted or filtered, so the list still
// names the same records later. Position i holds row i at the time of the call; an empty model
// gives an empty list.
QPersistentModelIndexList column0(const SQLModel *model)
{
    QPersistentModelIndexList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << QPersistentModelIndex(model->index(row, 0));
    return rows;
}

void keep(QWidget *widget, const QString &name)
{
    // Without the variable nothing is grabbed. The folder must exist already, since save() does
    // not create it, and a failed save does not fail the test.
    const QString folder = qEnvironmentVariable("TARVISK_GRAB_DIR");
    if (!folder.isEmpty())
        widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

// QtTest calls init() and cleanup() around each test and each row of its data, so no state passes
// from one to the next. The slot named like a test with _data appended supplies that test's rows.
class TestCoverFlowView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void slidesPerRecordOrGroup_data();
    void slidesPerRecordOrGroup();
    void picturesArrive();
    void filterShowsTheRemainingCovers_data();
    void filterShowsTheRemainingCovers();
    void mouseWheelAndKeysMoveTheSelection();
    void dragStartsPastTheDragDistance_data();
    void dragStartsPastTheDragDistance();
    void doubleClick();
    void reSortKeepsTheSelectedRecord();
    void sortKeepsThePicturesShown();
    void groupedViewIgnoresRecordItems();
    void answersAreMatchedByNumber();
    void requestsDroppedElsewhereAreAskedAgain();
    void recordRemovedWhileItsPictureLoads();
    void viewWidget();
    void onlySlidesNearTheFlowLive_data();
    void onlySlidesNearTheFlowLive();

private:
    // Builds a cover flow (grouped or not), loads the records and shows it at rest.
    bool open(bool grouped = false, int covers = 0);
    bool atRest() const;
    // The panel's cover flow, after the panel built its views.
    bool findFlow();
    // The result is in the view's own coordinates, ready for mouse events sent to m_view.
    QPoint pointOn(int slide) const;
    // Writes a cover for each of the first records of the view.
    void writeCovers(int count);

    // Owned here: made in init() and deleted in cleanup(), together with the panel and its views.
    PanelFixture *m_fixture = nullptr;
    // Borrowed from the panel, like m_view. Once the panel has built its views again, both must be
    // looked up anew with findFlow().
    WKCoverFlowWidget *m_widget = nullptr;
    CoverFlowView *m_view = nullptr;
    // The panel's element, when a test sends requests; it outlives the panel.
    std::unique_ptr<FakeActionFilter> m_element;
};

// A failed check here makes QtTest skip the test itself, so tests may use m_fixture without
// looking at it first.
void TestCoverFlowView::init()
{
    m_fixture = new PanelFixture;
    QVERIFY(m_fixture->isReady());
    // A fixed size keeps the number of slides in sight and the pixels sampled from grabbed frames
    // comparable between runs.
    m_fixture->window.resize(1000, 560);
}

void TestCoverFlowView::cleanup()
{
    delete m_fixture;
    m_fixture = nullptr;
    // Only after the fixture is gone: the panel's request holds a plain pointer to this element.
    m_element.reset();
    m_widget = nullptr;
    m_view = nullptr;
}

// Reports failure through its result, because QVERIFY and the QTRY macros return without a value
// and cannot stand in a bool function. Callers wrap the call in QVERIFY, which also keeps them
// from using a null m_view.
bool TestCoverFlowView::open(bool grouped, int covers)
{
    m_fixture->build(m_fixture->state({{CoverFlow}}, grouped ? QList<int>{0} : QList<int>()));
    m_widget = qobject_cast<WKCoverFlowWidget *>(m_fixture->widget()->views().value(0));
    if (!m_widget)
        return false;
    m_view = m_widget->coverFlowView();
    if (!m_fixture->load(grouped ? ViewTestCollection::Creator : -1))
        return false;
    // The image paths come from the loaded records, so this has to follow load().
    writeCovers(covers);
    m_fixture->window.show();
    if (!QTest::qWaitForWindowExposed(&m_fixture->window))
        return false;
    // Up to 200 waits of 20 ms, about 4 seconds. qWait() runs the event loop, which the movement
    // needs to go on.
    for (int i = 0; i < 200 && !atRest(); ++i)
        QTest::qWait(20);
    return atRest();
}

// Takes the first cover flow among the panel's views; the conditional keeps a widget once it is
// found. Both members are set afresh, so they become null when the panel has no cover flow.
bool TestCoverFlowView::findFlow()
{
    m_widget = nullptr;
    for (AbstractWKWidget *view : m_fixture->widget()->views())
        m_widget = m_widget ? m_widget : qobject_cast<WKCoverFlowWidget *>(view);
    m_view = m_widget ? m_widget->coverFlowView() : nullptr;
    return m_view;
}

bool TestCoverFlowView::atRest() const
{
    // Before the first reset the row has no target and stands on its first slide.
    CoverFlowAnimator *animator = m_view->animator();
    const int target = qMax(0, animator->target());
    // Slides lie 500 units apart: with target 2 both positions must read 1000. The animator and
    // the core are both asked, so a row whose drawing position lags behind does not count as
    // resting.
    return animator->exactPosition() == target * 500.0 && m_view->core()->position() == target * 500;
}

QPoint TestCoverFlowView::pointOn(int slide) const
{
    // Brings the slide rectangles up to date before one is read; after a move they could still be
    // those of an earlier frame.
    m_view->render();
    const QRect rect = m_view->slideAt(slide)->rect();
    // The side of the slide that its neighbour towards the centre does not cover.
    const int x = slide >= m_view->currentIndex() ? rect.right() - 3 : rect.left() + 3;
    // Slide rectangles are relative to origin(). With a rectangle from x 400 to 700, the current
    // slide or one to its right gives 697 and a slide to the left gives 403, each 3 pixels inside
    // the uncovered edge.
    return m_view->origin() + QPoint(x, rect.center().y());
}

// The QVERIFY checks here mark the test as failed but leave only this function; the caller goes
// on.
void TestCoverFlowView::writeCovers(int count)
{
    DBFactory *factory = m_fixture->collection.factory();
    const QList<QColor> colours{QColor(190, 60, 50), QColor(50, 110, 190), QColor(220, 180, 40), QColor(70, 150, 80)};
    SQLModel *model = m_fixture->model();
    // A count above the number of rows stops at the last row, and 0 writes nothing.
    for (int row = 0; row < count && row < model->rowCount(); ++row) {
        const SQLEngineRecord *record = model->recordAt(row);
        // Column 0 holds the record's id and column 1 its table; together they give the path of
        // its picture.
        const QString path = factory->recordImagePath(record->value(1).toString(), record->value(0).toLongLong());
        QVERIFY(!path.isEmpty());
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // Even rows get a landscape cover and odd rows a portrait one, so picturesArrive() can
        // check both proportions.
        QImage cover(row % 2 ? QSize(300, 450) : QSize(400, 300), QImage::Format_RGB32);
        // The four colours repeat: row 2 is yellow and row 5 has the blue of row 1. The pixel
        // checks of other tests depend on these fills.
        cover.fill(colours.at(row % colours.size()));
        QPainter painter(&cover);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(80);
        painter.setFont(font);
        painter.drawText(cover.rect(), Qt::AlignCenter, QString::number(row));
        // Painting has to be finished before the image is written.
        painter.end();
        QVERIFY(cover.save(path, "JPEG"));
    }
}

void TestCoverFlowView::slidesPerRecordOrGroup_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QStringList>("titles");

    // Ungrouped in the view statement's order, grouped by author or director (empty and
    // missing names make one group).
    QTest::newRow("a slide per record") << false << QStringList{"Dune",   "Emma",  "dune messiah", "Persuasion",
                                                                "Walden", "Alien", "Blade Runner", "Ran"};
    QTest::newRow("a slide per group") << true << QStringList{"", "Austen", "Herbert", "Scott"};
}

// Grouping changes what a slide stands for: one record, or all records with the same name. The
// title comparison comes first, so the fixed position 2 used further down is known to be Herbert.
void TestCoverFlowView::slidesPerRecordOrGroup()
{
    QFETCH(bool, grouped);
    QFETCH(QStringList, titles);

    QVERIFY(open(grouped, 4));
    QStringList shown;
    for (int i = 0; i < m_view->count(); ++i)
        shown << m_view->itemAt(i)->title();
    QCOMPARE(shown, titles);
    QCOMPARE(m_view->itemAt(0)->isGroup(), grouped);
    m_view->render();
    if (grouped) {
        // A group's key is its records' keys after "FB", made at the request size.
        CoverFlowItem *herbert = m_view->itemAt(2);
        QCOMPARE(herbert->groupIndexes()->size(), 2);
        QVERIFY(herbert->cacheKey().startsWith("FB"));
        const QSize size = m_view->requestSize();
        // Both sizes are written in base 32: a request of 320 by 480 would appear in the key as
        // "a0|f0".
        QVERIFY(
            herbert->cacheKey().contains(QString::number(size.width(), 32) + "|" + QString::number(size.height(), 32)));
        // A group's records are the view's selection.
        QVERIFY(m_view->currentRecords().isEmpty());
        m_view->setCurrentIndex(2);
        QCOMPARE(m_view->currentRecords(), *herbert->groupIndexes());
        // For a group the two calls differ: currentRecords() gives every record of it,
        // currentIndexes() only the first one.
        QCOMPARE(m_view->currentIndexes(), QPersistentModelIndexList{herbert->groupIndexes()->first()});
    }
    // The picture of every slide in sight arrives: covers, collages of them and placeholders.
    for (int i = 0; i < m_view->count(); ++i) {
        if (m_view->itemAt(i)->isVisible())
            QTRY_VERIFY_WITH_TIMEOUT(m_view->itemAt(i)->isLoaded(), 10000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(atRest(), 10000);
    QTest::qWait(400);
    m_view->render();
    keep(m_widget, grouped ? "coverflow-groups" : "coverflow-records");
}

void TestCoverFlowView::picturesArrive()
{
    QVERIFY(open(false, 4));
    QTRY_VERIFY_WITH_TIMEOUT(m_view->itemAt(1)->isLoaded() && m_view->itemAt(0)->isLoaded(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_view->pendingRequestCount(), 0, 10000);
    // Decoded at 1.7 times the slide box, the card baked around it.
    const QSize wanted = m_view->requestSize();
    // The proportions must survive. In a box of 300 by 300 the landscape cover would become 300 by
    // 225 and the portrait one 200 by 300.
    QCOMPARE(m_view->itemAt(0)->imageSize(), QSize(400, 300).scaled(wanted, Qt::KeepAspectRatio));
    QCOMPARE(m_view->itemAt(1)->imageSize(), QSize(300, 450).scaled(wanted, Qt::KeepAspectRatio));
    // A record without a cover shows the default thumbnail.
    QTRY_VERIFY_WITH_TIMEOUT(m_view->itemAt(5)->isLoaded(), 10000);
    QVERIFY(m_view->itemAt(5)->image() && !m_view->itemAt(5)->image()->isNull());

    // Slide 2 is chosen for its yellow cover, whose colour is looked for in the frame below.
    m_view->setCurrentIndex(2);
    QTRY_VERIFY_WITH_TIMEOUT(atRest(), 10000);
    QTest::qWait(400);
    m_view->render();
    keep(m_widget, "coverflow-view");
    const QImage frame = m_widget->grab().toImage();
    // The centre cover (blue-ish yellow) stands in the middle.
    const QColor centre = frame.pixelColor(frame.width() / 2, frame.height() / 2 - 40);
    // The cover is filled with red 220, green 180, blue 40; the wide limits leave room for JPEG
    // and scaling. The sample lies 40 pixels above the middle because the row number is drawn in
    // white at the cover's centre, and white fails the limit on blue.
    QVERIFY2(centre.red() > 150 && centre.green() > 120 && centre.blue() < 120, qPrintable(centre.name()));
}

void TestCoverFlowView::filterShowsTheRemainingCovers_data()
{
    QTest::addColumn<bool>("throughPanel");
    QTest::addColumn<bool>("rebuild");
    QTest::addColumn<QString>("contains");
    QTest::addColumn<QStringList>("titles");

    // Records that keep their rows, records that move up, every record gone but one; the
    // statement run on the model, or the panel's request of an element whose filter changed
    // (its rows go at once, the views stay or are built again, a table below the flow).
    QTest::newRow("the first rows stay") << false << false << "e"
                                         << QStringList{"Dune",   "Emma",  "dune messiah", "Persuasion",
                                                        "Walden", "Alien", "Blade Runner"};
    // Old rows 2 and 3 become rows 0 and 1, so the flow must show other records at places that
    // were already filled.
    QTest::newRow("rows move up") << false << false << "s" << QStringList{"dune messiah", "Persuasion"};
    QTest::newRow("one record left") << false << false << "mm" << QStringList{"Emma"};
    const QStringList withU{"Dune", "dune messiah", "Persuasion", "Blade Runner"};
    QTest::newRow("the panel's request") << true << false << "u" << withU;
    QTest::newRow("the panel's request, views rebuilt") << true << true << "u" << withU;
}

// Both ways start from eight records with the pictures in sight loaded, then narrow the records
// and expect the right titles, loaded pictures and a painted centre cover.
void TestCoverFlowView::filterShowsTheRemainingCovers()
{
    QFETCH(bool, throughPanel);
    QFETCH(bool, rebuild);
    QFETCH(QString, contains);
    QFETCH(QStringList, titles);

    if (throughPanel) {
        m_element = std::make_unique<FakeActionFilter>(QStringLiteral("all"));
        m_element->filterData().setTables({"books", "films"});
        m_fixture->proxy.request.elements() = {m_element.get()};
        // The state is not passed to build() as in open(): send(true) has the panel build its
        // views, and findFlow() can look up the flow only after that.
        m_fixture->state({{CoverFlow}, {ViewDisplayData::Table}}, {}, -1, QStringLiteral("all"));
        m_fixture->send(true);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->model()->rowCount(), 8, 10000);
        QVERIFY(findFlow());
        writeCovers(4);
        m_fixture->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    } else {
        QVERIFY(open(false, 4));
    }
    // open() has waited for this already; the way through the panel has not.
    QTRY_VERIFY_WITH_TIMEOUT(m_view->count() == 8 && atRest(), 10000);
    m_view->render();
    for (int i = 0; i < m_view->count(); ++i) {
        if (m_view->itemAt(i)->isVisible())
            QTRY_VERIFY_WITH_TIMEOUT(m_view->itemAt(i)->isLoaded(), 10000);
    }

    if (throughPanel) {
        auto *condition = new DBAtomicCondition;
        condition->field = QStringLiteral("title");
        condition->comparator = DBAtomicCondition::Contains;
        condition->value = contains;
        m_element->filterData().addCondition(condition);
        // Set up before the request is sent, so that no signal is missed.
        QSignalSpy searching(m_fixture->model(), &SQLModel::searching);
        m_fixture->send(rebuild);
        // The search is over when the latest signal carries false; a true value means it is still
        // running.
        QTRY_VERIFY_WITH_TIMEOUT(!searching.isEmpty() && !searching.last().first().toBool(), 10000);
        // Rebuilding replaces the views, so the old m_widget and m_view must not be used past this
        // point.
        QVERIFY(findFlow());
    } else {
        QVERIFY(m_fixture->loadSql("SELECT * FROM (" + ViewTestCollection::viewSql() + ") WHERE title LIKE '%" +
                                   contains + "%'"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_view->count(), titles.size(), 10000);
    QStringList shown;
    for (int i = 0; i < m_view->count(); ++i)
        shown << m_view->itemAt(i)->title();
    QCOMPARE(shown, titles);
    // Nothing but the frames of the flow itself: the slides in sight get their pictures.
    for (int i = 0; i < qMin(4, m_view->count()); ++i) {
        CoverFlowItem *item = m_view->itemAt(i);
        QTRY_VERIFY2_WITH_TIMEOUT(item->isVisible() && item->isLoaded() && item->image() && !item->image()->isNull(),
                                  qPrintable(item->title()), 10000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->animator()->isRunning(), 10000);
    // The tag of the data row becomes part of the file name, which keeps the rows from overwriting
    // each other's picture.
    keep(m_widget, "coverflow-filtered-" + QString(QTest::currentDataTag()).replace(' ', '-'));
    // The current cover is painted in the middle of the flow, not the grey placeholder box.
    const QImage frame = m_widget->grab().toImage();
    const QColor centre = frame.pixelColor(frame.width() / 2, frame.height() / 2 - 40);
    // Grey has saturation 0, while the written covers are far above the limit: the red one, 190,
    // 60, 50, has 255 * 140 / 190, about 188.
    QVERIFY2(centre.saturation() > 100, qPrintable(centre.name()));
}

void TestCoverFlowView::mouseWheelAndKeysMoveTheSelection()
{
    QVERIFY(open());
    CollectionWidget *collection = m_fixture->widget();
    const QPersistentModelIndexList rows = column0(m_fixture->model());
    QSignalSpy selection(m_view, &CoverFlowView::selectionChanged);

    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, pointOn(2));
    QCOMPARE(m_view->currentIndex(), 2);
    // The view changes its current slide at once, but the collection may follow later, hence the
    // wait.
    QTRY_COMPARE_WITH_TIMEOUT(collection->currentIndex(), rows.at(2), 10000);
    QCOMPARE(collection->selection(), QPersistentModelIndexList{rows.at(2)});
    QCOMPARE(selection.count(), 1);

    QTest::keyClick(m_view, Qt::Key_Right);
    QTRY_COMPARE_WITH_TIMEOUT(collection->currentIndex(), rows.at(3), 10000);

    // A notch towards the user moves right; half notches add up.
    QWheelEvent half(QPointF(10, 10), m_view->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, -60), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // A full notch is an angle of 120. The first event brings the sum to -60 and the slide stays
    // at 3; the second brings it to -120 and moves on to 4.
    QApplication::sendEvent(m_view, &half);
    QCOMPARE(m_view->currentIndex(), 3);
    QWheelEvent other(QPointF(10, 10), m_view->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, -60), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_view, &other);
    QCOMPARE(m_view->currentIndex(), 4);
    // Also lets the wheel's move settle before the spy is cleared, so it is not counted against
    // the silent selection below.
    QTRY_COMPARE_WITH_TIMEOUT(collection->currentIndex(), rows.at(4), 10000);

    // The collection's selection moves the row silently.
    selection.clear();
    collection->setSelection({rows.at(6)}, rows.at(6), QAbstractItemView::EnsureVisible);
    QCOMPARE(m_view->currentIndex(), 6);
    QTRY_VERIFY_WITH_TIMEOUT(atRest(), 10000);
    // Counted only once the row rests, so a signal sent during or at the end of the movement would
    // be noticed too.
    QCOMPARE(selection.count(), 0);
}

void TestCoverFlowView::dragStartsPastTheDragDistance_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("drag");

    const int left = Qt::LeftButton;
    const int d = QApplication::startDragDistance();
    // The limit itself does not start a drag: with a distance of 10, moving 10 pixels does nothing
    // and 11 starts one. The last two rows go well beyond it, so there the button or the modifier
    // alone decides.
    QTest::newRow("within the drag distance") << left << 0 << d << false;
    QTest::newRow("past it") << left << 0 << d + 1 << true;
    QTest::newRow("the right button") << int(Qt::RightButton) << 0 << d + 5 << false;
    QTest::newRow("with Ctrl") << left << int(Qt::ControlModifier) << d + 5 << false;
}

void TestCoverFlowView::dragStartsPastTheDragDistance()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(int, distance);
    QFETCH(bool, drag);

    QVERIFY(open());
    // The collection widget would run the drag itself; only the request is watched here.
    disconnect(m_widget, &AbstractWKWidget::dragRequested, m_fixture->widget(), nullptr);
    QSignalSpy dragged(m_widget, &AbstractWKWidget::dragRequested);
    const QPoint at = pointOn(0);
    const auto pressed = Qt::MouseButton(button);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QMouseEvent press(QEvent::MouseButtonPress, at, m_view->mapToGlobal(at), pressed, pressed, mods);
    QApplication::sendEvent(m_view, &press);
    // The move is purely horizontal, so its length is exactly the distance from the data row.
    const QPoint to = at + QPoint(distance, 0);
    // A move event has no button of its own; the one held down is given in the set of pressed
    // buttons.
    QMouseEvent move(QEvent::MouseMove, to, m_view->mapToGlobal(to), Qt::NoButton, pressed, mods);
    QApplication::sendEvent(m_view, &move);
    QCOMPARE(dragged.count(), drag ? 1 : 0);
    if (drag)
        QCOMPARE(dragged.first().first().value<QPersistentModelIndexList>(), m_view->currentRecords());
    QMouseEvent release(QEvent::MouseButtonRelease, to, m_view->mapToGlobal(to), pressed, Qt::NoButton, mods);
    QApplication::sendEvent(m_view, &release);
}

void TestCoverFlowView::doubleClick()
{
    QVERIFY(open());
    // Both overloads of the signal write to one list, which shows their order as well as their
    // number: the item comes before the index.
    QStringList order;
    connect(m_view, qOverload<CoverFlowItem *>(&CoverFlowView::itemDoubleClicked), this,
            [&](CoverFlowItem *item) { order << "item:" + item->title(); });
    connect(m_view, qOverload<const QPersistentModelIndex &>(&CoverFlowView::itemDoubleClicked), this,
            [&](const QPersistentModelIndex &index) { order << "index:" + QString::number(index.row()); });
    QSignalSpy reported(m_widget, &AbstractWKWidget::itemDoubleClicked);

    // A double click begins as a click: the slide becomes current, then the double click comes.
    const QPoint onCentre = pointOn(0);
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, onCentre);
    QMouseEvent on(QEvent::MouseButtonDblClick, onCentre, m_view->mapToGlobal(onCentre), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
    QApplication::sendEvent(m_view, &on);
    QCOMPARE(order, (QStringList{"item:Dune", "index:0"}));
    QCOMPARE(reported.count(), 1);
    QCOMPARE(reported.first().first().value<QPersistentModelIndexList>(), m_view->currentRecords());

    // A point near the corner of the flow, where no slide lies. The double click there must leave
    // the list at its two entries.
    const QPoint empty = m_view->origin() + QPoint(5, 5);
    QMouseEvent off(QEvent::MouseButtonDblClick, empty, m_view->mapToGlobal(empty), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(m_view, &off);
    QCOMPARE(order.size(), 2);
}

void TestCoverFlowView::reSortKeepsTheSelectedRecord()
{
    QVERIFY(open());
    SQLModel *model = m_fixture->model();
    CollectionWidget *collection = m_fixture->widget();
    const QPersistentModelIndex emma(model->index(1, 0));
    collection->setSelection({emma}, emma, QAbstractItemView::EnsureVisible);
    QCOMPARE(m_view->currentItem()->title(), QString("Emma"));

    model->sort(ViewTestCollection::Title, Qt::DescendingOrder);
    // The sort finishes later. Dune leads the original order, so another title in front shows that
    // the new order has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(m_view->itemAt(0)->title() != "Dune", 10000);
    QStringList titles;
    for (int i = 0; i < m_view->count(); ++i)
        titles << m_view->itemAt(i)->title();
    QCOMPARE(m_view->count(), 8);
    // The same record stays current at its new place.
    QCOMPARE(m_view->currentItem()->title(), QString("Emma"));
    // The place is looked up in the titles shown rather than written as a number, so the test does
    // not depend on how upper and lower case are sorted.
    QCOMPARE(m_view->currentIndex(), titles.indexOf("Emma"));
}

void TestCoverFlowView::sortKeepsThePicturesShown()
{
    QVERIFY(open(false, 8));
    m_view->render();
    // Pairs each record with the slide object that shows it. After the sort the same record must
    // lead to the same object, not merely to one with an equal picture.
    QList<QPair<QPersistentModelIndex, CoverFlowItem *>> shown;
    for (int i = 0; i < m_view->count(); ++i) {
        if (m_view->itemAt(i)->isVisible())
            shown.append({m_view->itemAt(i)->index(), m_view->itemAt(i)});
    }
    QVERIFY(shown.size() > 2);
    for (const auto &slide : qAsConst(shown))
        QTRY_VERIFY_WITH_TIMEOUT(slide.second->isLoaded(), 10000);
    SQLModel *model = m_fixture->model();
    model->sort(ViewTestCollection::Title, Qt::DescendingOrder);
    QTRY_VERIFY_WITH_TIMEOUT(m_view->itemAt(0)->title() != "Dune", 10000);
    // The slides move with their records: nothing is loaded again.
    for (const auto &slide : qAsConst(shown)) {
        QCOMPARE(m_view->itemForIndex(slide.first), slide.second);
        QVERIFY(m_view->itemForIndex(slide.first)->isLoaded());
    }
    QCOMPARE(m_view->pendingRequestCount(), 0);
}

void TestCoverFlowView::groupedViewIgnoresRecordItems()
{
    QVERIFY(open(true));
    const int groups = m_view->count();
    const QPersistentModelIndexList rows = column0(m_fixture->model());
    // The slots are called directly with every record of the model. Slides stand for groups here,
    // so reports about single records must neither add nor remove one.
    m_view->itemsManager_itemsAdded(rows);
    m_view->itemsManager_itemsUpdated(rows);
    m_view->itemsManager_itemsRemoved();
    QCOMPARE(m_view->count(), groups);
}

void TestCoverFlowView::answersAreMatchedByNumber()
{
    QVERIFY(open());
    QTRY_COMPARE_WITH_TIMEOUT(m_view->pendingRequestCount(), 0, 10000);
    const int cached = m_view->thumbnailCache()->count();

    // An answer nobody here waits for changes nothing.
    IMRequest stray;
    // A number far above those given to the few requests made in this test.
    stray.id = 1 << 30;
    stray.cacheKey = QStringLiteral("stray");
    stray.image = QImage(4, 4, QImage::Format_ARGB32);
    m_view->imageLoader_requestFinished(stray);
    QCOMPARE(m_view->thumbnailCache()->count(), cached);

    // A request answered after a reset caches nothing.
    QSignalSpy answers(ThreadedImageLoader::instance(), &ThreadedImageLoader::requestFinished);
    CoverFlowItem *item = m_view->itemAt(7);
    item->releaseImage();
    m_view->cacheItem(item);
    QCOMPARE(m_view->pendingRequestCount(), 1);
    // Read after the request was sent and before the reset, so that only a late answer could
    // change it.
    const int kept = m_view->thumbnailCache()->count();
    m_view->itemsManager_reset();
    QCOMPARE(m_view->count(), 0);
    QCOMPARE(m_view->pendingRequestCount(), 0);
    // Ends at the first answer or after 2 seconds. The result is not checked because either is
    // acceptable; what counts is that the cache has not grown.
    answers.wait(2000);
    QCoreApplication::processEvents();
    QCOMPARE(m_view->thumbnailCache()->count(), kept);
}

void TestCoverFlowView::requestsDroppedElsewhereAreAskedAgain()
{
    QVERIFY(open(false, 4));
    QTRY_COMPARE_WITH_TIMEOUT(m_view->pendingRequestCount(), 0, 10000);
    // The slides in sight lose their pictures and ask for them in one go.
    m_view->render();
    QList<CoverFlowItem *> items;
    for (int i = 0; i < m_view->count(); ++i) {
        if (!m_view->itemAt(i)->isVisible())
            continue;
        items << m_view->itemAt(i);
        items.last()->releaseImage();
    }
    QVERIFY(items.size() > 2);
    // Another view's clear drops the requests of this one while they wait.
    QSignalSpy canceled(ThreadedImageLoader::instance(), &ThreadedImageLoader::requestCanceled);
    m_view->cacheItems(items);
    // Follows directly on the requests, without a turn of the event loop between, so that some are
    // still waiting. The check on the spy below proves that at least one was dropped.
    ThreadedImageLoader::instance()->clearRequests();
    QVERIFY(!canceled.isEmpty());
    // The view forgets those numbers and asks again: every picture comes.
    QTRY_COMPARE_WITH_TIMEOUT(m_view->pendingRequestCount(), 0, 10000);
    for (CoverFlowItem *item : qAsConst(items))
        QTRY_VERIFY_WITH_TIMEOUT(item->hasImage(), 10000);
}

void TestCoverFlowView::recordRemovedWhileItsPictureLoads()
{
    QVERIFY(open());
    QTRY_COMPARE_WITH_TIMEOUT(m_view->pendingRequestCount(), 0, 10000);
    SQLModel *model = m_fixture->model();
    // This pointer is good only until the record is removed; after that the test looks at nothing
    // but counts.
    CoverFlowItem *item = m_view->itemAt(3);
    item->releaseImage();
    m_view->cacheItem(item);
    QCOMPARE(m_view->pendingRequestCount(), 1);
    const SQLEngineRecord *record = model->recordAt(3);
    model->removeRecords({DBRecordSnapshot(record->value(1).toString(), record->value(0).toLongLong(),
                                           QPersistentModelIndex(model->index(3, 0)))});
    QTRY_COMPARE_WITH_TIMEOUT(m_view->count(), 7, 10000);
    // The answer arrives for a slide that is gone: nothing touches it.
    QTRY_COMPARE_WITH_TIMEOUT(m_view->pendingRequestCount(), 0, 10000);
    // Gives a late answer time to be delivered while the view still exists.
    QTest::qWait(100);
}

// Does not use open(), because the widget's answers before the first load are part of the test.
// Having no selection yet and having a selection of nothing both give an empty list; only
// hasSelection() tells them apart.
void TestCoverFlowView::viewWidget()
{
    m_fixture->build(m_fixture->state({{CoverFlow}}));
    m_widget = qobject_cast<WKCoverFlowWidget *>(m_fixture->widget()->views().value(0));
    QVERIFY(m_widget);
    m_view = m_widget->coverFlowView();
    // Freshly built: no selection.
    QVERIFY(!m_widget->hasSelection());
    QVERIFY(m_widget->selectedIndexes().isEmpty());
    QCOMPARE(m_widget->widget(), m_widget->container());
    QCOMPARE(m_widget->container()->coverFlow(), m_view);

    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    // After a reset, a query without records: a selection of nothing.
    QVERIFY(m_fixture->load());
    QVERIFY(m_fixture->loadSql(ViewTestCollection::viewSql() + " LIMIT 0"));
    QCOMPARE(m_view->count(), 0);
    QVERIFY(m_widget->hasSelection());
    QVERIFY(m_widget->selectedIndexes().isEmpty());
    QVERIFY(m_widget->selectedItemIndexes().isEmpty());

    QVERIFY(m_fixture->load());
    QTRY_VERIFY_WITH_TIMEOUT(atRest(), 10000);
    const QPersistentModelIndexList rows = column0(m_fixture->model());
    m_widget->scrollTo(rows.at(5), QAbstractItemView::EnsureVisible);
    QCOMPARE(m_view->currentIndex(), 5);
    QCOMPARE(m_widget->selectedIndexes(), QPersistentModelIndexList{rows.at(5)});
    // A record without a slide leaves the current slide.
    m_widget->scrollTo(QModelIndex(), QAbstractItemView::EnsureVisible);
    m_widget->setSelection({}, QPersistentModelIndex());
    QCOMPARE(m_view->currentIndex(), 5);
    // Over empty space nothing is under the pointer.
    QCursor::setPos(m_view->mapToGlobal(m_view->origin() + QPoint(2, 2)));
    QVERIFY(!m_widget->hasItemUnderCursor());
    QVERIFY(m_widget->indexesUnderCursor().isEmpty());
    // scrollTo() set the row moving. A point taken from slide 5 on its way would no longer lie on
    // it once it had arrived.
    QTRY_VERIFY_WITH_TIMEOUT(atRest(), 10000);
    QCursor::setPos(m_view->mapToGlobal(pointOn(5)));
    QVERIFY(m_widget->hasItemUnderCursor());
    QCOMPARE(m_widget->indexesUnderCursor(), QPersistentModelIndexList{rows.at(5)});
}

// The macro needs only the class declaration, so the slots defined after it run like the others.
QTEST_MAIN(TestCoverFlowView)

void TestCoverFlowView::onlySlidesNearTheFlowLive_data()
{
    QTest::addColumn<QList<int>>("stops");
    QTest::newRow("far ahead and back") << QList<int>{2000, 0};
    // The stops must stay below the 2400 rows of the test; 2399 is the last slide.
    QTest::newRow("to the end in steps") << QList<int>{600, 1200, 1800, 2399};
}

void TestCoverFlowView::onlySlidesNearTheFlowLive()
{
    QFETCH(QList<int>, stops);
    constexpr int rows = 2400;
    m_fixture->build(m_fixture->state({{CoverFlow}}));
    m_widget = qobject_cast<WKCoverFlowWidget *>(m_fixture->widget()->views().value(0));
    QVERIFY(m_widget);
    m_view = m_widget->coverFlowView();
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    // The query counts from 1 to 2400 but numbers the titles from 0, so row 2000 is "Book 02000".
    // arg() fills only the lowest numbered marker, which is %1, and leaves %05d for the database's
    // printf.
    QVERIFY(m_fixture->loadSql(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "SELECT i, 'books', NULL, printf('Book %05d', i - 1), 'Austen' FROM n")
            .arg(rows)));
    QCOMPARE(m_view->count(), rows);
    // However long the flow, the slides made are those the frames on the way came near.
    const int bound = 4 * CoverFlowView::KeptAround + 2 * m_view->core()->visibleSideCount() + 1;
    for (const int stop : stops) {
        m_view->setCurrentIndex(stop, false);
        QTRY_VERIFY_WITH_TIMEOUT(atRest(), 10000);
        m_view->render();
        // Polled, since slides may be given up a little after the row has come to rest.
        QTRY_VERIFY(m_view->madeRecordItemCount() <= bound);
        // What it shows is the records there, in the model's order.
        for (int slide = qMax(0, stop - 3); slide <= qMin(rows - 1, stop + 3); ++slide)
            QCOMPARE(m_view->itemAt(slide)->title(), QString("Book %1").arg(slide, 5, 10, QLatin1Char('0')));
        QCOMPARE(m_view->currentIndexes(), QPersistentModelIndexList{m_fixture->model()->index(stop, 0)});
    }
    keep(m_widget, QStringLiteral("coverflow-far-stop"));
}

#include "tst_coverflowview.moc"
