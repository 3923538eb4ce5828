/*
 * Tests a view panel together with its collection widget and SQL model: selection, records
 * created, saved and removed, the group explorer, and requests that replace the rows. A fresh
 * fixture with one table view and eight loaded records is made for each test. The tests emit the
 * controller's signals or send its request, then compare the model's rows with the selection.
 * Large imports go in by parts over several turns of the event loop and may be sorted on a worker,
 * so many tests put a change in the middle of that and wait for the end.
 */
#include "collectionwidget.h"
#include "dbrecordsnapshot.h"
#include "dialoganswerer.h"
#include "fakeactionfilter.h"
#include "groupedviewfullwidget.h"
#include "panelfixture.h"
#include "sqlmodel.h"
#include "viewdisplaydata.h"
#include "viewpanel.h"
#include "viewsplitterdisplaydata.h"
#include "wktablewidget.h"

#include <QAbstractItemModelTester>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QThreadPool>
#include <QtTest>

#include <memory>

namespace
{

// In the order the list has them, not sorted, so that tests can check the order too.
QList<int> rowsOf(const QPersistentModelIndexList &indexes)
{
    QList<int> rows;
    for (const QPersistentModelIndex &index : indexes)
        rows << index.row();
    return rows;
}

// Goes through the sibling, so an index in any column of the record will do.
QString titleAt(const QPersistentModelIndex &index)
{
    return index.sibling(index.row(), ViewTestCollection::Title).data().toString();
}

// Films as an import hands them over, more than the panel takes at once, their titles out of
// order; every seventh is not shown by the view. Spread, the titles start with every letter, so
// that sorted by title they come among the loaded records, and the ids from 4 on are also
// those of loaded books.
QVector<DBRecordSnapshot> importedFilms(int count, bool spread = false)
{
    // With i * 7919 modulo count, the numbers jump about: for 6000 films, i = 1 gives 1919 and i =
    // 2 gives 3838. 7919 is prime and does not divide 6000, so no number comes twice. Five digits
    // with leading zeros make text order the same as number order.
    QVector<DBRecordSnapshot> films;
    for (int i = 0; i < count; ++i) {
        // Ids from 1000 on lie above those of the loaded records, so an id tells the imported ones
        // apart.
        DBRecordSnapshot film("films", (spread ? 4 : 1000) + i);
        const QString prefix = spread ? QString(QChar('A' + i % 26)) : QStringLiteral("Film");
        film.setValue("title", QStringLiteral("%1 %2").arg(prefix).arg((i * 7919) % count, 5, 10, QLatin1Char('0')));
        film.setValue("director", "Varda");
        // Leaves out i = 3, 10, 17 and so on. Of 6000 films that is 857, so 5143 are shown, and
        // with the eight loaded records the model ends with 5151 rows.
        film.matchesView = i % 7 != 3;
        films.append(film);
    }
    return films;
}

// Reads the raw value and keeps 64 bits. Being a set, it hides duplicates, and records of two
// tables with the same id count as one; callers that care compare the sizes as well.
QSet<qint64> idsOf(const QPersistentModelIndexList &indexes)
{
    QSet<qint64> ids;
    for (const QPersistentModelIndex &index : indexes)
        ids.insert(index.sibling(index.row(), ViewTestCollection::Id).data(SQLModel::RawValueRole).toLongLong());
    return ids;
}

qint64 idAt(const QPersistentModelIndex &index)
{
    return index.sibling(index.row(), ViewTestCollection::Id).data(SQLModel::RawValueRole).toLongLong();
}

// The panel's selection is the given records, and so are the table's selected rows and the
// set of selected records, which finds each of them at the row it has now.
void verifySelectedRecords(CollectionWidget *widget, const QSet<qint64> &ids)
{
    QCOMPARE(idsOf(widget->selection()), ids);
    // Ids alone would not notice a record selected twice, or a loaded book with the same id as a
    // new film. The size does.
    QCOMPARE(widget->selection().size(), ids.size());
    auto *table = qobject_cast<WKTableWidget *>(widget->views().first());
    QVERIFY(table);
    QCOMPARE(idsOf(table->selectedIndexes()), ids);
    QCOMPARE(table->selectedIndexes().size(), ids.size());
    const QSet<QPersistentModelIndex> &records = widget->selectedGroupRecords();
    QCOMPARE(records.size(), ids.size());
    // Looks each record up by its index, so an entry left filed under an old row would be missed
    // here even though its id is right.
    for (const QPersistentModelIndex &index : widget->selection())
        QVERIFY2(records.contains(index), qPrintable(QString::number(index.row())));
}

// Holds every worker of the global thread pool until released or destroyed: a sort of many
// rows, which runs there, lands only then.
class PoolHolder
{
public:
    // Starts as many tasks as the pool has threads. Each reports that it runs, then blocks. Work
    // started on the pool afterwards queues behind them.
    PoolHolder() : m_count(QThreadPool::globalInstance()->maxThreadCount()), m_gate(std::make_shared<Gate>())
    {
        for (int i = 0; i < m_count; ++i) {
            // The task copies the shared pointer, which keeps the gate alive until the last worker
            // has left it.
            QThreadPool::globalInstance()->start([gate = m_gate] {
                gate->started.release();
                gate->released.acquire();
            });
        }
        // Returns only when every task is running. Otherwise a thread might still be free to take
        // the sort.
        m_gate->started.acquire(m_count);
    }
    ~PoolHolder() { release(); }
    void release()
    {
        // Gives each worker its permit. The count then drops to zero, so a second call, such as
        // the destructor's after an explicit release, hands out nothing.
        m_gate->released.release(m_count);
        m_count = 0;
    }

private:
    // Shared with the workers, which may still be leaving it when the holder goes.
    struct Gate {
        // Raised once by each worker as it begins; the constructor waits for all of them.
        QSemaphore started;
        QSemaphore released;
    };
    int m_count;
    std::shared_ptr<Gate> m_gate;
};

} // namespace

class TestViewPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void construction();
    void selectedRecordsKeepWideIds();
    void createdRecords();
    void manyCreatedRecords_data();
    void manyCreatedRecords();
    void createdRecordsMovedHalfWay_data();
    void createdRecordsMovedHalfWay();
    void createdRecordsWhileSorted_data();
    void createdRecordsWhileSorted();
    void requestWhileCreatedRecordsArrive_data();
    void requestWhileCreatedRecordsArrive();
    void savedRecords_data();
    void savedRecords();
    void removedRecords_data();
    void removedRecords();
    void doubleClickShowsTheRecord();
    void groupExplorer();
    void sendRequestRunsTheViewStatement();
    void sameElementsKeepTheViews();
    void sortOfTheRequest_data();
    void sortOfTheRequest();
    void setWithoutViewWidgetIsLogged();

private:
    // The controller's current request over every table, its columns as the controller
    // describes them.
    void requestAll();
    bool waitForRows();
    void select(const QList<int> &rows, int current);

    // Made in init() and deleted in cleanup(), so no test sees the rows or selection of another.
    PanelFixture *m_fixture = nullptr;
};

void TestViewPanel::init()
{
    m_fixture = new PanelFixture;
    QVERIFY(m_fixture->isReady());
    // The views come first and the rows after, so the load fills a model whose views are already
    // in place.
    m_fixture->build(m_fixture->state({{ViewDisplayData::Table}}));
    QVERIFY(m_fixture->load());
}

void TestViewPanel::cleanup()
{
    delete m_fixture;
    m_fixture = nullptr;
}

// Selects whole records through their first column, in the order given; the current one is named
// apart. Panel methods that return selected records keep this order.
void TestViewPanel::select(const QList<int> &rows, int current)
{
    QPersistentModelIndexList indexes;
    for (int row : rows)
        indexes << QPersistentModelIndex(m_fixture->model()->index(row, 0));
    m_fixture->widget()->setSelection(indexes, QPersistentModelIndex(m_fixture->model()->index(current, 0)),
                                      QAbstractItemView::EnsureVisible);
}

void TestViewPanel::construction()
{
    ViewPanel *panel = m_fixture->panel();
    QCOMPARE(panel->context()->collectionWidget, panel->collectionWidget());
    QCOMPARE(panel->context()->guiProxy, &m_fixture->proxy);
    // The model lives as long as the controller.
    QCOMPARE(static_cast<QObject *>(panel->context()->model)->parent(), static_cast<QObject *>(&m_fixture->proxy));
    // The tests ask isHidden(), which tells of the edit's own state. isVisible() would also depend
    // on whether its window is shown.
    QCOMPARE(panel->sqlDebugEdit()->height(), 70);
    QVERIFY(panel->sqlDebugEdit()->isHidden());
    m_fixture->proxy.debugSql.setChecked(true);
    QVERIFY(!panel->sqlDebugEdit()->isHidden());
    m_fixture->proxy.debugSql.setChecked(false);
    QVERIFY(panel->sqlDebugEdit()->isHidden());
    // The panel answers the model's question about the groups of its collection widget.
    QCOMPARE(&panel->selectedGroups(), &panel->collectionWidget()->selectedGroupRecords());
    // One change of selection must reach the controller once, not once for each object it passes
    // through.
    QSignalSpy relayed(&m_fixture->proxy, qOverload<>(&TestController::selectionChanged));
    select({1}, 1);
    QCOMPARE(relayed.size(), 1);
    QCOMPARE(m_fixture->proxy.calls.count("viewSelectionChanged"), 1);
    QVERIFY(panel->hasSelection());
    QVERIFY(!panel->hasMultipleSelection());
    // From row 1, with a single record selected, the next item is row 2.
    QVERIFY(panel->goToNextItem());
    QCOMPARE(panel->collectionWidget()->currentIndex().row(), 2);
}

void TestViewPanel::selectedRecordsKeepWideIds()
{
    QSqlQuery query(m_fixture->collection.factory()->database());
    // An id beyond 32 bits, whose largest value is 4294967295: cut short anywhere on the way, it
    // would come back as another number.
    QVERIFY(query.exec("INSERT INTO films (id, title, director, year, cover) VALUES (5000000000, 'Zardoz', "
                       "'Boorman', 1974, 0)"));
    QVERIFY(m_fixture->load());
    // The new film is row 8, behind the eight others. It is named first, so it must also be the
    // first snapshot, though its row is the later one.
    select({8, 0}, 0);
    const QVector<DBRecordSnapshot> records = m_fixture->panel()->selectedRecords();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).tableName(), QString("films"));
    QCOMPARE(records.at(0).id(), 5000000000LL);
    QCOMPARE(records.at(0).index().row(), 8);
    QCOMPARE(records.at(1).id(), 1LL);
}

void TestViewPanel::createdRecords()
{
    DBRecordSnapshot shown("films", 40);
    shown.setValue("title", "Solaris");
    shown.matchesView = true;
    // matchesView is left at its default, so this record must add no row: eight and two make ten.
    DBRecordSnapshot elsewhere("films", 41);
    elsewhere.setValue("title", "Stalker");
    DBRecordSnapshot alsoShown("books", 42);
    alsoShown.setValue("title", "Ubik");
    alsoShown.matchesView = true;
    emit m_fixture->proxy.recordsCreated({shown, elsewhere, alsoShown});
    QCOMPARE(m_fixture->model()->rowCount(), 10);
    CollectionWidget *widget = m_fixture->widget();
    // Both shown records are selected, and the last of them becomes the current one.
    QCOMPARE(rowsOf(widget->selection()), (QList<int>{8, 9}));
    QCOMPARE(titleAt(widget->currentIndex()), QString("Ubik"));
}

void TestViewPanel::manyCreatedRecords_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<Qt::SortOrder>("order");
    // The number of rows that decides where a sort runs. The import ends with 5151 rows: below
    // 20000, so sorted in place, but above 1000, so sorted on a worker.
    QTest::addColumn<int>("backgroundSortRows");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("spread");
    QTest::newRow("unsorted") << -1 << Qt::AscendingOrder << 20000 << false << false;
    QTest::newRow("by title") << int(ViewTestCollection::Title) << Qt::AscendingOrder << 20000 << false << false;
    QTest::newRow("by title, descending, on a worker")
        << int(ViewTestCollection::Title) << Qt::DescendingOrder << 1000 << false << false;
    QTest::newRow("by title, among the loaded records, on a worker")
        << int(ViewTestCollection::Title) << Qt::AscendingOrder << 1000 << false << true;
    QTest::newRow("grouped by director, on a worker")
        << int(ViewTestCollection::Creator) << Qt::AscendingOrder << 1000 << true << false;
}

void TestViewPanel::manyCreatedRecords()
{
    QFETCH(int, sortColumn);
    QFETCH(Qt::SortOrder, order);
    QFETCH(int, backgroundSortRows);
    QFETCH(bool, grouped);
    QFETCH(bool, spread);
    // Builds the views again with grouping, before the model is asked for and loaded.
    if (grouped)
        m_fixture->build(m_fixture->state({{ViewDisplayData::Table}}, {0}));
    SQLModel *model = m_fixture->model();
    model->setBackgroundSortRows(backgroundSortRows);
    QVERIFY(m_fixture->load(sortColumn, order));
    const QVector<DBRecordSnapshot> films = importedFilms(6000, spread);
    QSet<qint64> shown;
    qint64 last = -1;
    for (const DBRecordSnapshot &film : films) {
        if (film.matchesView) {
            shown.insert(film.id());
            last = film.id();
        }
    }
    // Watches from before the records arrive, so that a selection made too early, or one for each
    // part, would be counted.
    QSignalSpy selected(m_fixture->widget(), qOverload<>(&CollectionWidget::selectionChanged));
    emit m_fixture->proxy.recordsCreated(films);
    // The window is not held while the rows go in.
    QVERIFY(model->rowCount() < 8 + shown.size());
    // The selection comes once, after the last part. Until then the event loop has to run for the
    // rows to go in.
    QVERIFY(selected.wait(30000));
    QCOMPARE(selected.size(), 1);
    QTRY_VERIFY(!model->isSorting());
    QCOMPARE(model->rowCount(), 8 + shown.size());
    CollectionWidget *widget = m_fixture->widget();
    QCOMPARE(idsOf(widget->selection()), shown);
    // The current record is the last one shown in the order of arrival, wherever the sort has put
    // it. Here that is i = 5999, the last film of all, since 5999 is a multiple of 7.
    QCOMPARE(widget->currentIndex()
                 .sibling(widget->currentIndex().row(), ViewTestCollection::Id)
                 .data(SQLModel::RawValueRole)
                 .toLongLong(),
             last);
    verifySelectedRecords(widget, shown);
    if (sortColumn < 0) {
        // Behind the loaded rows, in the order they came.
        QCOMPARE(titleAt(model->index(8, 0)), films.first().value("title").toString());
        return;
    }
    QCOMPARE(model->sortColumn(), sortColumn);
    // Comparing each row with the one before it is enough to prove the whole order. Equal
    // neighbours pass in both directions, which the grouped case needs: all the new films have the
    // same director.
    for (int row = 1; row < model->rowCount(); ++row) {
        const int step = compareVariants(model->index(row - 1, sortColumn).data(SQLModel::RawValueRole),
                                         model->index(row, sortColumn).data(SQLModel::RawValueRole));
        QVERIFY2(order == Qt::AscendingOrder ? step <= 0 : step >= 0, qPrintable(QString::number(row)));
    }
}

void TestViewPanel::createdRecordsMovedHalfWay_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a new record removed") << "new removed";
    QTest::newRow("a loaded record removed") << "loaded removed";
    QTest::newRow("the rows sorted") << "sorted";
}

// Rows that go or move while the records come in: the selection is still exactly the new
// records that stayed, wherever they are now.
void TestViewPanel::createdRecordsMovedHalfWay()
{
    QFETCH(QString, change);
    SQLModel *model = m_fixture->model();
    const QVector<DBRecordSnapshot> films = importedFilms(6000);
    QSet<qint64> shown;
    for (const DBRecordSnapshot &film : films) {
        if (film.matchesView)
            shown.insert(film.id());
    }
    QSignalSpy selected(m_fixture->widget(), qOverload<>(&CollectionWidget::selectionChanged));
    emit m_fixture->proxy.recordsCreated(films);
    // More than nine rows means that row 9, the second new record, is there to be removed. Fewer
    // than the total means that parts are still to come, so the change really falls in the middle.
    QVERIFY(model->rowCount() > 9);
    QVERIFY(model->rowCount() < 8 + shown.size());
    if (change == "sorted") {
        model->sort(ViewTestCollection::Title, Qt::AscendingOrder);
        // The sort once the records are in runs on a worker: the rows stay where they are then.
        model->setBackgroundSortRows(1000);
    } else {
        // Rows 0 to 7 were loaded and the new ones start at 8, as nothing is sorted yet.
        const int row = change == "new removed" ? 9 : 0;
        DBRecordSnapshot record("films", idAt(model->index(row, 0)));
        record.index() = QPersistentModelIndex(model->index(row, 0));
        // Takes out the new record that goes. For a loaded one it changes nothing, as the ids of
        // the new films start at 1000.
        shown.remove(record.id());
        emit m_fixture->proxy.recordsRemoved({record});
    }
    QVERIFY(selected.wait(30000));
    // A removed new record has already left the expected set; only a removed loaded one has to be
    // subtracted.
    QCOMPARE(model->rowCount(), 8 + shown.size() - (change == "loaded removed" ? 1 : 0));
    // Checked before and after the sort lands: the selection must name the same records when the
    // rows move beneath it.
    verifySelectedRecords(m_fixture->widget(), shown);
    QTRY_VERIFY(!model->isSorting());
    verifySelectedRecords(m_fixture->widget(), shown);
}

void TestViewPanel::createdRecordsWhileSorted_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("nothing else") << "";
    QTest::newRow("the last new record removed") << "new removed";
    QTest::newRow("a loaded record removed") << "loaded removed";
    QTest::newRow("the rows read again") << "read again";
}

// Changes that come once the records are in and their rows wait for a sort that lands late:
// what is then selected is exactly the new records that stayed, in order.
void TestViewPanel::createdRecordsWhileSorted()
{
    QFETCH(QString, change);
    SQLModel *model = m_fixture->model();
    model->setBackgroundSortRows(1000);
    QVERIFY(m_fixture->load(ViewTestCollection::Title, Qt::AscendingOrder));
    const QVector<DBRecordSnapshot> films = importedFilms(6000, true);
    // A list, not a set: the test needs to know which new record came last.
    QList<qint64> shown;
    for (const DBRecordSnapshot &film : films) {
        if (film.matchesView)
            shown.append(film.id());
    }
    // Held before the records arrive, so their sort can start but not land until the test lets it.
    PoolHolder pool;
    emit m_fixture->proxy.recordsCreated(films);
    // All the rows are in but not yet in order: the new ones still stand behind the loaded ones,
    // as they came.
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 8 + shown.size(), 30000);
    // The sort starts on the turn after the last rows went in, and waits for the pool.
    QTRY_VERIFY_WITH_TIMEOUT(model->isSorting(), 30000);
    if (change == "read again") {
        QVERIFY(m_fixture->load(ViewTestCollection::Title, Qt::AscendingOrder));
    } else if (!change.isEmpty()) {
        // The last row is the last new record; the first, a loaded one.
        const int row = change == "new removed" ? model->rowCount() - 1 : 0;
        // The table is read from the row. With spread ids a film and a loaded book may share a
        // number, so the id alone would not name the record.
        DBRecordSnapshot record(model->index(row, ViewTestCollection::Table).data().toString(),
                                idAt(model->index(row, 0)));
        record.index() = QPersistentModelIndex(model->index(row, 0));
        // The record before it is then the last to stay, and must become the current one.
        if (change == "new removed")
            shown.removeLast();
        emit m_fixture->proxy.recordsRemoved({record});
    }
    // Lets the sort finish now that the change has been made.
    pool.release();
    CollectionWidget *widget = m_fixture->widget();
    if (change == "read again") {
        // The sort that was held back belongs to rows that are gone. When it lands, it must bring
        // none of them back, nor select anything.
        QTRY_VERIFY(!model->isSorting());
        QCOMPARE(model->rowCount(), 8);
        QVERIFY(widget->selection().isEmpty());
        return;
    }
    const QSet<qint64> ids(shown.cbegin(), shown.cend());
    QTRY_COMPARE_WITH_TIMEOUT(idsOf(widget->selection()), ids, 30000);
    // Selected once their rows are in order: selected before, every row would be moved by the
    // sort, in one turn.
    QVERIFY(!model->isSorting());
    verifySelectedRecords(widget, ids);
    // The last new record that stayed, by order of arrival, not by its place in the sorted rows.
    QCOMPARE(idAt(widget->currentIndex()), shown.last());
    for (int row = 1; row < model->rowCount(); ++row) {
        const int step = compareVariants(model->index(row - 1, ViewTestCollection::Title).data(SQLModel::RawValueRole),
                                         model->index(row, ViewTestCollection::Title).data(SQLModel::RawValueRole));
        QVERIFY2(step <= 0, qPrintable(QString::number(row)));
    }
}

void TestViewPanel::requestWhileCreatedRecordsArrive_data()
{
    QTest::addColumn<bool>("viewRequest");
    QTest::newRow("a view request") << true;
    QTest::newRow("the rows read again") << false;
}

void TestViewPanel::requestWhileCreatedRecordsArrive()
{
    QFETCH(bool, viewRequest);
    // Brings the panel to a running view request first, so that the later send(false) repeats the
    // same elements.
    if (viewRequest) {
        requestAll();
        m_fixture->state({{ViewDisplayData::Table}}, {}, -1, "all");
        m_fixture->send(true);
        QVERIFY(waitForRows());
    }
    SQLModel *model = m_fixture->model();
    // Checks the model's signals and indexes at every change and reports a breach as a test
    // failure: a reset amid insertions is where they can go wrong.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    emit m_fixture->proxy.recordsCreated(importedFilms(6000));
    // At least one part is in, so the rows are read again while the rest is on its way.
    QVERIFY(model->rowCount() > 8);
    // The records are in the database by now: the rows read again hold them if they match.
    // Twice, so that any part left over would have come by the end.
    for (int round = 0; round < 2; ++round) {
        if (viewRequest) {
            m_fixture->send(false);
            QVERIFY(waitForRows());
        } else {
            QVERIFY(m_fixture->load());
        }
        QCOMPARE(model->rowCount(), 8);
    }
    // Imported ids start at 1000, so a single film left over would show here.
    for (int row = 0; row < model->rowCount(); ++row)
        QVERIFY(model->index(row, ViewTestCollection::Id).data(SQLModel::RawValueRole).toLongLong() < 1000);
    QVERIFY(m_fixture->widget()->selection().isEmpty());
}

void TestViewPanel::savedRecords_data()
{
    QTest::addColumn<QList<bool>>("matches");
    QTest::addColumn<bool>("reselect");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("current");

    // Rows 1 and 2 are selected and row 2 is current. The star is what the test adds to a title
    // when saving, so it also shows that the new value reached the model.
    QTest::newRow("both still match") << QList<bool>{true, true} << true << QStringList{"Emma*", "dune messiah*"}
                                      << "dune messiah*";
    QTest::newRow("the current one leaves") << QList<bool>{true, false} << true << QStringList{"Emma*"} << "Emma*";
    QTest::newRow("the other one leaves")
        << QList<bool>{false, true} << true << QStringList{"dune messiah*"} << "dune messiah*";
    // The same save as in the second row, but the current record that leaves has no successor,
    // which the empty string stands for.
    QTest::newRow("no reselection") << QList<bool>{true, false} << false << QStringList{"Emma*"} << "";
}

void TestViewPanel::savedRecords()
{
    QFETCH(QList<bool>, matches);
    QFETCH(bool, reselect);
    QFETCH(QStringList, selected);
    QFETCH(QString, current);
    select({1, 2}, 2);
    QVector<DBRecordSnapshot> saved;
    for (int i = 0; i < 2; ++i) {
        // Taken before anything is emitted, so both rounds see the same selection in the same
        // order.
        DBRecordSnapshot record = m_fixture->panel()->selectedRecords().at(i);
        record.setValue("title", titleAt(record.index()) + '*');
        record.setValue("author", "Someone");
        record.matchesView = matches.at(i);
        saved << record;
    }
    emit m_fixture->proxy.recordsSaved(saved, reselect);
    // A saved record that no longer matches leaves the rows.
    QCOMPARE(m_fixture->model()->rowCount(), 8 - matches.count(false));
    QStringList titles;
    for (const QPersistentModelIndex &index : m_fixture->widget()->selection())
        titles << titleAt(index);
    QCOMPARE(titles, selected);
    // Without reselection the current record that left stays gone, no other takes its place.
    const QPersistentModelIndex &now = m_fixture->widget()->currentIndex();
    QCOMPARE(now.isValid() ? titleAt(now) : QString(), current);
}

void TestViewPanel::removedRecords_data()
{
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<QStringList>("selected");

    // When row 2 goes, the record from row 3 takes its place and is selected.
    QTest::newRow("the next one follows") << QList<int>{2} << QStringList{"Persuasion"};
    // Nothing follows row 7, so the selection falls back to row 6.
    QTest::newRow("the last record: the one before") << QList<int>{7} << QStringList{"Blade Runner"};
    // The last snapshot is row 3; row 4 goes too, so row 5 follows.
    QTest::newRow("the follower is not removed too") << QList<int>{4, 3} << QStringList{"Alien"};
    QTest::newRow("everything") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QStringList{};
}

void TestViewPanel::removedRecords()
{
    QFETCH(QList<int>, removed);
    QFETCH(QStringList, selected);
    // The last row listed becomes the current one and the last snapshot, which is where the search
    // for a follower begins.
    select(removed, removed.last());
    // The snapshots have to be taken while the rows still exist.
    const QVector<DBRecordSnapshot> records = m_fixture->panel()->selectedRecords();
    emit m_fixture->proxy.recordsRemoved(records);
    QCOMPARE(m_fixture->model()->rowCount(), 8 - removed.size());
    QStringList titles;
    for (const QPersistentModelIndex &index : m_fixture->widget()->selection())
        titles << titleAt(index);
    QCOMPARE(titles, selected);
    if (!selected.isEmpty())
        QCOMPARE(titleAt(m_fixture->widget()->currentIndex()), selected.last());
}

void TestViewPanel::doubleClickShowsTheRecord()
{
    m_fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window));
    auto *table = qobject_cast<WKTableWidget *>(m_fixture->widget()->views().first());
    QVERIFY(table);
    // Emits the table's signal directly, so the test does not depend on where the row is painted.
    emit table->itemDoubleClicked({QPersistentModelIndex(m_fixture->model()->index(1, 0))}, table);
    // Nothing may happen inside the signal itself; the record is shown on a later turn of the
    // event loop, which the next check runs.
    QVERIFY(!m_fixture->proxy.calls.contains("show"));
    QTRY_VERIFY(m_fixture->proxy.calls.contains("show"));
}

void TestViewPanel::groupExplorer()
{
    ViewSplitterDisplayData *state = m_fixture->state({{ViewDisplayData::Table}}, {0});
    m_fixture->build(state);
    // Sorted by creator, the column the views are grouped by, so the records of a group stand
    // together.
    QVERIFY(m_fixture->load(ViewTestCollection::Creator));
    auto *table = qobject_cast<WKTableWidget *>(m_fixture->widget()->views().first());
    QVERIFY(table->groupedItemsManager());
    // Two records of Herbert selected in the grouped view.
    SQLModel *model = m_fixture->model();
    QPersistentModelIndexList herbert;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, ViewTestCollection::Creator).data().toString() == "Herbert")
            herbert << QPersistentModelIndex(model->index(row, 0));
    }
    QCOMPARE(herbert.size(), 2);
    table->setSelection(herbert, herbert.first());
    // The signal names only the first record, yet both must end up among the group's records.
    emit table->selectionChanged({herbert.first()}, herbert.first(), table);
    QCOMPARE(m_fixture->widget()->selectedGroupRecords().size(), 2);

    // The explorer opens over the screen with the group's records.
    QSignalSpy explorer(m_fixture->panel(), &ViewPanel::groupExplorerRequested);
    m_fixture->panel()->onExplodeGroupedView();
    QVERIFY(m_fixture->proxy.calls.contains("closeWebImportAndCard"));
    // A QPointer turns null when its window is deleted, which is how the end of the test knows
    // that the first window is gone.
    QPointer<GroupedViewFullWidget> first = m_fixture->panel()->explodedView();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->windowTitle(), QString("Group : Herbert - 2 element(s)"));
    QCOMPARE(first->itemCount(), 2);
    QCOMPARE(explorer.size(), 1);
    // The signal carries the group's records, then its name. The records come in row order, each
    // with its title as description and, without a cover of its own, the default picture.
    const auto items = explorer.first().at(0).value<QList<GroupedViewItem>>();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.first().description, titleAt(items.first().index));
    QCOMPARE(items.first().imageUrl, QString("qrc:/views/coll_thumbnail_default.png"));
    QVERIFY(items.first().index.row() < items.last().index.row());
    QCOMPARE(explorer.first().at(1).toString(), QString("Herbert"));

    // Opening it again replaces the first window.
    m_fixture->panel()->onExplodeGroupedView();
    // Checked with no event loop turn in between: the old window must be deleted at once, not
    // later.
    QVERIFY(!first);
    QVERIFY(m_fixture->panel()->explodedView());
}

void TestViewPanel::requestAll()
{
    // Static because the request keeps only a pointer to it: the filter has to outlive this
    // function.
    static FakeActionFilter all("all");
    m_fixture->proxy.request.elements() = {&all};
}

// Waits for the end of a query the test has just sent. Call it straight after the send, before the
// event loop runs: the spy hears only signals from here on, and an end it missed would leave it
// waiting until the deadline.
bool TestViewPanel::waitForRows()
{
    QSignalSpy searching(m_fixture->model(), &SQLModel::searching);
    // A bound in time, not in signals: each one that comes ends a wait early.
    QDeadlineTimer deadline(30000);
    // Goes on until the last signal says that searching is over; a "true" only says that it has
    // begun. Each wait lasts 50 ms at most, and at least 1 ms when the deadline is close.
    while ((searching.isEmpty() || searching.last().first().toBool()) && !deadline.hasExpired())
        searching.wait(qBound<qint64>(1, deadline.remainingTime(), 50));
    // False if no signal came at all, or if the last one still says searching when time has run
    // out.
    return !searching.isEmpty() && !searching.last().first().toBool();
}

void TestViewPanel::sendRequestRunsTheViewStatement()
{
    requestAll();
    // Kept to check that the rebuild works on this very state and hands it to the widget, not a
    // copy.
    ViewSplitterDisplayData *state = m_fixture->state({{ViewDisplayData::Table}}, {}, -1, "all");
    m_fixture->send(true);
    QVERIFY(waitForRows());
    QCOMPARE(m_fixture->model()->rowCount(), 8);
    // The rebuild chose the default columns of the request's tables before the statement.
    QCOMPARE(state->def_columns_table_view.columns.first(), QString("books/title|films/title"));
    QCOMPARE(m_fixture->widget()->displayState(), state);
    QCOMPARE(m_fixture->widget()->views().size(), 1);
    const QString sql = m_fixture->panel()->sqlDebugEdit()->toPlainText();
    QVERIFY(sql.startsWith("SELECT"));
    QVERIFY(sql.contains("UNION ALL"));
    // The debug edit shows the statement without blank space around it.
    QCOMPARE(sql, sql.trimmed());
    // The panel's columns describe the new request.
    QVERIFY(m_fixture->panel()->context()->requestInfo->tableEntry("films", false));
}

void TestViewPanel::sameElementsKeepTheViews()
{
    requestAll();
    m_fixture->state({{ViewDisplayData::Table}}, {}, -1, "all");
    m_fixture->send(true);
    QVERIFY(waitForRows());
    // Compared by address later: a view rebuilt with the same settings would be another object.
    AbstractWKWidget *view = m_fixture->widget()->views().first();
    select({1}, 1);
    // The same elements, sent without asking for a rebuild.
    m_fixture->send(false);
    // The rows go at once, the views stay.
    QCOMPARE(m_fixture->model()->rowCount(), 0);
    QVERIFY(m_fixture->widget()->selection().isEmpty());
    QVERIFY(waitForRows());
    QCOMPARE(m_fixture->widget()->views().first(), view);
    QCOMPARE(m_fixture->model()->rowCount(), 8);
}

void TestViewPanel::sortOfTheRequest_data()
{
    QTest::addColumn<bool>("withSets");
    QTest::addColumn<bool>("ascendant");
    QTest::addColumn<QString>("first");
    // With no set of views there is nothing to sort for, though the state names a category: the
    // model must stay unsorted.
    QTest::newRow("no view set") << false << true << "";
    QTest::newRow("by year, ascending") << true << true << "1815";
    QTest::newRow("by year, descending") << true << false << "1985";
}

void TestViewPanel::sortOfTheRequest()
{
    QFETCH(bool, withSets);
    QFETCH(bool, ascendant);
    QFETCH(QString, first);
    requestAll();
    ViewSplitterDisplayData *state =
        m_fixture->state(withSets ? QList<QList<int>>{{ViewDisplayData::Table}} : QList<QList<int>>{}, {}, -1, "all");
    CategorySortingData sorting;
    sorting.setCategories({"year"});
    sorting.ascendant = ascendant;
    // Set before the request is sent, as the sort is chosen while the request is handled.
    state->setCategorySortingData(sorting);
    m_fixture->send(true);
    QVERIFY(waitForRows());
    if (!withSets) {
        QCOMPARE(m_fixture->model()->sortColumn(), -1);
        return;
    }
    // The default of -1 turns a missing category column into a failed check instead of reading an
    // empty list.
    const int column = m_fixture->panel()->context()->requestInfo->categoryColumnIndexes().value(0, -1);
    QVERIFY(column >= 0);
    QCOMPARE(m_fixture->model()->sortColumn(), column);
    QCOMPARE(m_fixture->model()->sortOrder(), ascendant ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The first row holds the earliest year when ascending and the latest when descending, which
    // shows that the rows were really sorted, not just the settings kept.
    QCOMPARE(m_fixture->model()->index(0, column).data(SQLModel::RawValueRole).toString(), first);
}

void TestViewPanel::setWithoutViewWidgetIsLogged()
{
    requestAll();
    // No view widget is made for kind 7. The second set is there to show that the rest of the
    // request carries on.
    m_fixture->state({{7}, {ViewDisplayData::Table}}, {}, -1, "all");
    // Has to come before the send. It also makes the test fail if the warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^AbstractWKWidget is NULL;  ptr ViewDisplayData = \\d+$"));
    m_fixture->send(true);
    QVERIFY(waitForRows());
    QCOMPARE(m_fixture->model()->rowCount(), 8);
}

QTEST_MAIN(TestViewPanel)
#include "tst_viewpanel.moc"
