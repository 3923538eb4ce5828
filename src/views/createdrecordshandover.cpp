#include "createdrecordshandover.h"

#include "dbrequestinfo.h"
#include "sqlmodel.h"

#include <QElapsedTimer>
#include <QThreadPool>

#include <algorithm>

namespace
{

// A part of a larger batch is sized to take about PartMs, within these bounds.
constexpr int SmallestPart = 512;
constexpr int LargestPart = 32768;
constexpr qint64 PartMs = 10;

// Freeing the snapshots of a large import takes tens of milliseconds: a worker does it, unless
// one names a row, whose persistent index only this thread may touch.
void releaseSnapshots(QVector<DBRecordSnapshot> &&records)
{
    const QVector<DBRecordSnapshot> &all = records;
    const bool namesRows =
        std::any_of(all.cbegin(), all.cend(), [](const DBRecordSnapshot &record) { return record.index().isValid(); });
    if (namesRows || records.size() < CreatedRecordsHandOver::FirstPart) {
        records.clear();
        return;
    }
    QThreadPool::globalInstance()->start([released = std::move(records)]() mutable { released.clear(); });
}

} // namespace

CreatedRecordsHandOver::CreatedRecordsHandOver(SQLModel *model, QObject *parent) : QObject(parent), m_model(model)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &CreatedRecordsHandOver::takeNextPart);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &CreatedRecordsHandOver::drop);
    // Rows that go or move while a batch comes in break the run of its rows.
    const auto rowsMoved = [this] { m_inRun = false; };
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, rowsMoved);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, this, rowsMoved);
    connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, rowsMoved);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int, int last) {
        if (last != m_model->rowCount() - 1)
            m_inRun = false;
    });
    // While a sorted batch's rows are looked for, rows that come, go or move send the search
    // back to the first row, once the rows are no longer being sorted.
    const auto rowsChanged = [this] {
        if (!m_finding)
            return;
        m_findAgain = true;
        m_timer.start();
    };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, rowsChanged);
    connect(m_model, &SQLModel::sortChanged, this, rowsChanged);
}

CreatedRecordsHandOver::~CreatedRecordsHandOver()
{
    drop();
}

void CreatedRecordsHandOver::take(const QVector<DBRecordSnapshot> &records)
{
    if (m_batches.isEmpty() && records.size() <= FirstPart) {
        QVector<DBRecordSnapshot> matching;
        for (const DBRecordSnapshot &record : records) {
            if (record.matchesView)
                matching.append(record);
        }
        const QList<QPersistentModelIndex> added = m_model->insertRecords(matching);
        emit rowsTaken(added, added.isEmpty() ? QPersistentModelIndex() : added.last(), nullptr);
        return;
    }
    // Behind a batch still on its way, as it would have come after it.
    m_batches.append(records);
    if (m_batches.size() == 1) {
        m_next = 0;
        m_part = FirstPart;
        startBatch();
        takeNextPart();
    }
}

void CreatedRecordsHandOver::takeNextPart()
{
    if (m_batches.isEmpty())
        return;
    if (m_finding) {
        findRecords();
        return;
    }
    SQLModel *model = m_model;
    // The batch is in: its rows are sorted and handed over on a turn of their own.
    if (m_next >= m_batches.first().size()) {
        m_next = 0;
        m_part = FirstPart;
        // Into a sorted view, the rows are found again by their records once they are in order.
        if (m_byRecord || model->sortColumn() != -1) {
            releaseSnapshots(std::move(m_batches.first()));
            m_batches.first() = QVector<DBRecordSnapshot>();
            if (model->sortColumn() != -1)
                model->reSort();
            m_finding = true;
            m_findAgain = true;
            m_timer.start();
            return;
        }
        QList<QPersistentModelIndex> added = std::move(m_rows);
        m_rows.clear();
        const QSet<QPersistentModelIndex> records = std::move(m_set);
        m_set.clear();
        // Nothing went or moved: every row is valid and where the batch put it, one run.
        const bool inPlace = m_inRun;
        // Rows removed meanwhile are not handed over.
        if (!inPlace)
            added.erase(std::remove_if(added.begin(), added.end(),
                                       [](const QPersistentModelIndex &row) { return !row.isValid(); }),
                        added.end());
        releaseSnapshots(m_batches.takeFirst());
        finishBatch(added, added.isEmpty() ? QPersistentModelIndex() : added.last(), inPlace ? &records : nullptr);
        return;
    }
    const quint64 generation = m_generation;
    QElapsedTimer clock;
    clock.start();
    {
        // A copy of the batch: a reset that the new rows set off drops the queue under it.
        const QVector<DBRecordSnapshot> batch = m_batches.first();
        QVector<const DBRecordSnapshot *> part;
        const int end = qMin(batch.size(), m_next + m_part);
        part.reserve(end - m_next);
        for (; m_next < end; ++m_next) {
            const DBRecordSnapshot &record = batch.at(m_next);
            if (record.matchesView)
                part << &record;
        }
        const QList<QPersistentModelIndex> added = model->appendRecords(part);
        if (generation != m_generation)
            return;
        // Into a sorted view the rows are held by their records: held by persistent index, each
        // would be moved by the sort to come. The rows taken so far first.
        if (!m_byRecord && model->sortColumn() != -1) {
            m_byRecord = true;
            for (const QPersistentModelIndex &row : qAsConst(m_rows)) {
                const SQLEngineRecord *record = row.isValid() ? model->recordAt(row.row()) : nullptr;
                if (record && record->size() > DBRequestInfo::tableColumn)
                    m_ids[record->at(DBRequestInfo::tableColumn).toString()].insert(
                        record->at(DBRequestInfo::idColumn).toLongLong(), m_places++);
            }
            m_rows.clear();
            m_set.clear();
        }
        if (m_byRecord) {
            const QString *table = nullptr;
            QHash<qint64, int> *ids = nullptr;
            for (const DBRecordSnapshot *record : qAsConst(part)) {
                if (!table || *table != record->tableName()) {
                    table = &record->tableName();
                    ids = &m_ids[*table];
                    // Grown once: a rehash of every id would stall one turn.
                    if (ids->isEmpty())
                        ids->reserve(batch.size() - m_next + part.size());
                }
                ids->insert(record->id(), m_places++);
            }
        }
        if (!m_byRecord && m_inRun && !added.isEmpty()) {
            if (m_rows.isEmpty()) {
                m_firstRow = added.first().row();
                // Grown once: a rehash of the whole set would stall one turn.
                m_set.reserve(batch.size() - m_next + added.size());
            }
            // Another record put in between breaks the run.
            m_inRun = added.first().row() == m_firstRow + m_rows.size();
            if (m_inRun) {
                for (const QPersistentModelIndex &row : added)
                    m_set.insert(row);
            } else {
                m_set.clear();
            }
        }
        if (!m_byRecord)
            m_rows += added;
    }
    const qint64 ms = qMax<qint64>(1, clock.elapsed());
    m_part = int(qBound<qint64>(SmallestPart, m_part * PartMs / ms, LargestPart));
    m_timer.start();
}

void CreatedRecordsHandOver::findRecords()
{
    SQLModel *model = m_model;
    if (m_findAgain || model->isSorting()) {
        m_findAgain = false;
        m_rows.clear();
        m_set.clear();
        m_current = QPersistentModelIndex();
        m_currentPlace = -1;
        m_findNext = 0;
    }
    // The model tells when the sort is applied.
    if (model->isSorting())
        return;
    QElapsedTimer clock;
    clock.start();
    const int rows = model->rowCount();
    const int end = qMin(rows, m_findNext + m_part);
    if (m_findNext == 0)
        m_set.reserve(m_places);
    // The ids of the table of the row before, looked up again when the table changes.
    QString table;
    const QHash<qint64, int> *ids = nullptr;
    bool looked = false;
    for (int row = m_findNext; row < end; ++row) {
        const SQLEngineRecord *record = model->recordAt(row);
        if (!record || record->size() <= DBRequestInfo::tableColumn)
            continue;
        const QString rowTable = record->at(DBRequestInfo::tableColumn).toString();
        if (!looked || rowTable != table) {
            looked = true;
            table = rowTable;
            const auto tableIds = m_ids.constFind(table);
            ids = tableIds == m_ids.cend() ? nullptr : &tableIds.value();
        }
        if (!ids)
            continue;
        const auto found = ids->constFind(record->at(DBRequestInfo::idColumn).toLongLong());
        if (found == ids->cend())
            continue;
        const QPersistentModelIndex index(model->index(row, 0));
        m_rows.append(index);
        m_set.insert(index);
        // The last record of the batch is the current one.
        if (found.value() > m_currentPlace) {
            m_currentPlace = found.value();
            m_current = index;
        }
    }
    m_findNext = end;
    const qint64 ms = qMax<qint64>(1, clock.elapsed());
    m_part = int(qBound<qint64>(SmallestPart, m_part * PartMs / ms, LargestPart));
    if (end < rows) {
        m_timer.start();
        return;
    }
    // Every row looked at: the rows found are in row order, each once.
    QList<QPersistentModelIndex> found = std::move(m_rows);
    m_rows.clear();
    const QSet<QPersistentModelIndex> records = std::move(m_set);
    m_set.clear();
    const QPersistentModelIndex current = m_current;
    m_part = FirstPart;
    m_batches.removeFirst();
    finishBatch(found, current, &records);
}

void CreatedRecordsHandOver::finishBatch(const QList<QPersistentModelIndex> &rows, const QPersistentModelIndex &current,
                                         const QSet<QPersistentModelIndex> *records)
{
    startBatch();
    if (!m_batches.isEmpty())
        m_timer.start();
    emit rowsTaken(rows, current, records);
}

void CreatedRecordsHandOver::startBatch()
{
    m_set.clear();
    m_firstRow = -1;
    m_inRun = true;
    m_byRecord = false;
    m_finding = false;
    m_findAgain = false;
    m_findNext = 0;
    m_ids.clear();
    m_places = 0;
    m_current = QPersistentModelIndex();
    m_currentPlace = -1;
}

void CreatedRecordsHandOver::drop()
{
    if (m_batches.isEmpty())
        return;
    ++m_generation;
    m_timer.stop();
    m_rows.clear();
    startBatch();
    m_next = 0;
    while (!m_batches.isEmpty())
        releaseSnapshots(m_batches.takeFirst());
}
