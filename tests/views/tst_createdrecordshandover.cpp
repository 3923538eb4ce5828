#include "createdrecordshandover.h"
#include "dbrecordsnapshot.h"
#include "sqlengine.h"
#include "sqlmodel.h"
#include "viewtestcollection.h"

#include <QtTest>

#include <memory>

namespace
{

// Films created elsewhere, ids from firstId on, their titles out of order; every seventh is not
// shown by the view.
QVector<DBRecordSnapshot> createdFilms(int count, qint64 firstId)
{
    QVector<DBRecordSnapshot> films;
    for (int i = 0; i < count; ++i) {
        DBRecordSnapshot film("films", firstId + i);
        film.setValue("title", QStringLiteral("Film %1").arg((i * 7919) % count, 5, 10, QLatin1Char('0')));
        film.matchesView = i % 7 != 3;
        films.append(film);
    }
    return films;
}

// The ids of the records the view shows, in their order.
QList<qint64> shownIds(const QVector<DBRecordSnapshot> &records)
{
    QList<qint64> ids;
    for (const DBRecordSnapshot &record : records) {
        if (record.matchesView)
            ids.append(record.id());
    }
    return ids;
}

qint64 rowId(const QPersistentModelIndex &index)
{
    return index.sibling(index.row(), ViewTestCollection::Id).data(SQLModel::RawValueRole).toLongLong();
}

// One rowsTaken, copied while the signal's set lives.
struct Taken {
    QList<QPersistentModelIndex> rows;
    QPersistentModelIndex current;
    bool withSet = false;
    QSet<QPersistentModelIndex> set;
};

} // namespace

// The hand-over of created records to a model's rows, driven directly: when a batch goes in at
// once and when over turns, batches one behind the other, what a drop leaves, and what each
// rowsTaken promises of its rows and their set.
class TestCreatedRecordsHandOver : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void atOnceUpToTheFirstPart_data();
    void atOnceUpToTheFirstPart();
    void batchesOneBehindTheOther_data();
    void batchesOneBehindTheOther();
    void dropLeavesNothingBehind_data();
    void dropLeavesNothingBehind();
    void rowsAndTheirSet_data();
    void rowsAndTheirSet();

private:
    // The model's row ids, in row order.
    QList<qint64> modelIds() const;

    std::unique_ptr<ViewTestCollection> m_collection;
    std::unique_ptr<SQLModel> m_model;
    std::unique_ptr<CreatedRecordsHandOver> m_handOver;
    QList<Taken> m_taken;
};

void TestCreatedRecordsHandOver::init()
{
    m_collection = std::make_unique<ViewTestCollection>();
    QVERIFY(m_collection->isReady());
    m_model = std::make_unique<SQLModel>(m_collection->factory()->sqlEngine());
    m_collection->describe(m_model->requestInfo());
    QVERIFY(m_collection->load(m_model.get()));
    QCOMPARE(m_model->rowCount(), 8);
    m_handOver = std::make_unique<CreatedRecordsHandOver>(m_model.get());
    m_taken.clear();
    connect(m_handOver.get(), &CreatedRecordsHandOver::rowsTaken, this,
            [this](const QList<QPersistentModelIndex> &rows, const QPersistentModelIndex &current,
                   const QSet<QPersistentModelIndex> *records) {
                m_taken.append({rows, current, records != nullptr, records ? *records : QSet<QPersistentModelIndex>()});
            });
}

void TestCreatedRecordsHandOver::cleanup()
{
    m_handOver.reset();
    m_model.reset();
    m_collection.reset();
}

QList<qint64> TestCreatedRecordsHandOver::modelIds() const
{
    QList<qint64> ids;
    for (int row = 0; row < m_model->rowCount(); ++row)
        ids.append(rowId(m_model->index(row, 0)));
    return ids;
}

void TestCreatedRecordsHandOver::atOnceUpToTheFirstPart_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("one") << 1 << true;
    QTest::newRow("the first part") << int(CreatedRecordsHandOver::FirstPart) << true;
    QTest::newRow("one more") << CreatedRecordsHandOver::FirstPart + 1 << false;
}

// Up to the first part, the records are rows and handed over before take returns; one more, and
// the window gets its turns while they go in.
void TestCreatedRecordsHandOver::atOnceUpToTheFirstPart()
{
    QFETCH(int, count);
    QFETCH(bool, atOnce);
    const QVector<DBRecordSnapshot> films = createdFilms(count, 1000);
    const QList<qint64> shown = shownIds(films);
    m_handOver->take(films);
    QCOMPARE(m_taken.size(), atOnce ? 1 : 0);
    QCOMPARE(m_model->rowCount() == 8 + shown.size(), atOnce);
    QTRY_COMPARE_WITH_TIMEOUT(m_taken.size(), 1, 30000);
    QCOMPARE(modelIds().mid(8), shown);
    const Taken &taken = m_taken.first();
    QCOMPARE(taken.rows.size(), shown.size());
    QCOMPARE(rowId(taken.rows.first()), shown.first());
    QCOMPARE(rowId(taken.current), shown.last());
}

void TestCreatedRecordsHandOver::batchesOneBehindTheOther_data()
{
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("sortColumn");
    QTest::newRow("a small one behind") << 3 << -1;
    QTest::newRow("a large one behind") << 5000 << -1;
    QTest::newRow("a small one behind, sorted") << 3 << int(ViewTestCollection::Title);
    QTest::newRow("a large one behind, sorted") << 5000 << int(ViewTestCollection::Title);
}

// A batch that comes while another is on its way goes in after it, as if it had come later: each
// is handed over with its own rows, the first first.
void TestCreatedRecordsHandOver::batchesOneBehindTheOther()
{
    QFETCH(int, second);
    QFETCH(int, sortColumn);
    if (sortColumn >= 0)
        m_model->sort(sortColumn, Qt::AscendingOrder);
    const QVector<DBRecordSnapshot> first = createdFilms(6000, 1000);
    const QVector<DBRecordSnapshot> behind = createdFilms(second, 100000);
    m_handOver->take(first);
    m_handOver->take(behind);
    QVERIFY(m_taken.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(m_taken.size(), 2, 30000);
    const QList<QList<qint64>> expected{shownIds(first), shownIds(behind)};
    for (int batch = 0; batch < 2; ++batch) {
        const Taken &taken = m_taken.at(batch);
        QList<qint64> ids;
        for (const QPersistentModelIndex &row : taken.rows)
            ids.append(rowId(row));
        if (sortColumn >= 0) {
            std::sort(ids.begin(), ids.end());
            QList<qint64> sorted = expected.at(batch);
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(ids, sorted);
        } else {
            QCOMPARE(ids, expected.at(batch));
        }
        QCOMPARE(rowId(taken.current), expected.at(batch).last());
    }
    QCOMPARE(m_model->rowCount(), 8 + expected.at(0).size() + expected.at(1).size());
    if (sortColumn < 0)
        QCOMPARE(modelIds().mid(8), expected.at(0) + expected.at(1));
}

void TestCreatedRecordsHandOver::dropLeavesNothingBehind_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<int>("sortColumn");
    QTest::newRow("dropped") << false << -1;
    QTest::newRow("the rows reset") << true << -1;
    QTest::newRow("dropped, sorted") << false << int(ViewTestCollection::Title);
}

// What was on its way when the hand-over is dropped never comes: no part, no hand-over, and the
// next batch is handed over with its own rows alone.
void TestCreatedRecordsHandOver::dropLeavesNothingBehind()
{
    QFETCH(bool, reset);
    QFETCH(int, sortColumn);
    if (sortColumn >= 0)
        m_model->sort(sortColumn, Qt::AscendingOrder);
    m_handOver->take(createdFilms(6000, 1000));
    const int taken = m_model->rowCount();
    QVERIFY(taken > 8);
    if (reset) {
        m_model->clear();
        QVERIFY(m_collection->load(m_model.get()));
    } else {
        m_handOver->drop();
    }
    const int kept = m_model->rowCount();
    QCOMPARE(kept, reset ? 8 : taken);
    const QVector<DBRecordSnapshot> next = createdFilms(5000, 100000);
    m_handOver->take(next);
    QTRY_COMPARE_WITH_TIMEOUT(m_taken.size(), 1, 30000);
    const QList<qint64> shown = shownIds(next);
    QCOMPARE(m_model->rowCount(), kept + shown.size());
    QList<qint64> ids;
    for (const QPersistentModelIndex &row : m_taken.first().rows)
        ids.append(rowId(row));
    std::sort(ids.begin(), ids.end());
    QList<qint64> expected = shown;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(ids, expected);
}

void TestCreatedRecordsHandOver::rowsAndTheirSet_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("withSet");
    QTest::newRow("unsorted") << -1 << "" << true;
    QTest::newRow("unsorted, a new row removed") << -1 << "removed" << false;
    QTest::newRow("unsorted, a row put in between") << -1 << "inserted" << false;
    QTest::newRow("sorted") << int(ViewTestCollection::Title) << "" << true;
    QTest::newRow("sorted, a new row removed") << int(ViewTestCollection::Title) << "removed" << true;
}

// Every row handed over is a record of the batch that stayed, once; with a set, the rows are
// valid indexes of column 0 in row order and the set holds exactly them, as the views take them
// for one range. The set comes unless rows moved under an unsorted batch.
void TestCreatedRecordsHandOver::rowsAndTheirSet()
{
    QFETCH(int, sortColumn);
    QFETCH(QString, change);
    QFETCH(bool, withSet);
    if (sortColumn >= 0)
        m_model->sort(sortColumn, Qt::AscendingOrder);
    const QVector<DBRecordSnapshot> films = createdFilms(6000, 1000);
    QList<qint64> shown = shownIds(films);
    m_handOver->take(films);
    QVERIFY(m_model->rowCount() < 8 + shown.size());
    if (change == "removed") {
        // The new record the first part put last.
        const QModelIndex last = m_model->index(m_model->rowCount() - 1, 0);
        DBRecordSnapshot record("films", rowId(last));
        record.index() = QPersistentModelIndex(last);
        shown.removeOne(record.id());
        m_model->removeRecords({record});
    } else if (change == "inserted") {
        // A record created by another hand: between the batch's rows, not one of them.
        DBRecordSnapshot other("books", 500000);
        other.setValue("title", "Ubik");
        other.matchesView = true;
        m_model->insertRecords({other});
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_taken.size(), 1, 30000);
    const Taken &taken = m_taken.first();
    QCOMPARE(taken.withSet, withSet);
    QSet<qint64> ids;
    for (const QPersistentModelIndex &row : taken.rows) {
        QVERIFY(row.isValid());
        QCOMPARE(row.column(), 0);
        ids.insert(rowId(row));
    }
    QCOMPARE(taken.rows.size(), shown.size());
    QCOMPARE(ids, QSet<qint64>(shown.cbegin(), shown.cend()));
    QCOMPARE(rowId(taken.current), shown.last());
    if (!withSet)
        return;
    QCOMPARE(taken.set.size(), taken.rows.size());
    for (int i = 0; i < taken.rows.size(); ++i) {
        QVERIFY(taken.set.contains(taken.rows.at(i)));
        if (i > 0)
            QVERIFY(taken.rows.at(i - 1).row() < taken.rows.at(i).row());
    }
}

QTEST_MAIN(TestCreatedRecordsHandOver)
#include "tst_createdrecordshandover.moc"
