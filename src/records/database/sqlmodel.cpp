/*
 * Turns the query engine's task signals into the rows of a flat item model and patches those rows
 * when records change. A posted statement leaves the old rows in place until its task starts; then
 * clear() empties the model, the chunks are appended as they arrive, and the end of the task
 * applies the remembered sort again. The lists of pending and cancelled task ids decide whether a
 * signal concerns this model, since the engine's signals reach every model connected to it. The
 * model owns the rows in m_result, and a change of them makes a running sort stale.
 */
#include "sqlmodel.h"

#include "dbrecordsnapshot.h"
#include "dbrequesttableinfo.h"
#include "dbsnapshotcolumns.h"
#include "recordcontrollerinterface.h"
#include "sqlengine.h"
#include "viewpanelinterface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QThreadPool>

#include <algorithm>

SQLModel::SQLModel(SQLEngine *engine, RecordControllerInterface *guiProxy, QObject *parent)
    : QAbstractItemModel(parent), m_engine(engine), m_guiProxy(guiProxy), m_keyPool(new QThreadPool)
{
    m_keyPool->setMaxThreadCount(1);
    resetProperties();
    // A queued connection can carry an argument only if its type is registered under the name used
    // in the signal's signature.
    qRegisterMetaType<SQLEngineRecordList>("SQLEngineRecordList");
    qRegisterMetaType<SQLModelRecordHash>("SQLModelRecordHash");
    if (engine) {
        connect(engine, &SQLEngine::taskStarted, this, &SQLModel::sqlEngine_taskStarted);
        connect(engine, &SQLEngine::taskProgressed, this, &SQLModel::sqlEngine_taskProgressed);
        connect(engine, &SQLEngine::taskFinished, this, &SQLModel::sqlEngine_taskFinished);
    }
}

SQLModel::~SQLModel()
{
    // Sorting and key making work on the loaded rows, so both are dropped before the rows are
    // deleted.
    dropSortJob();
    dropTextKeys();
    // m_engine is a QPointer and reads as null when the engine was destroyed before the model.
    if (m_engine && !m_pendingTaskIds.isEmpty())
        cancelRunningTasks();
    if (m_result) {
        // The set holds bare pointers: deleting it without clear(true) would leak the rows.
        m_result->clear(true);
        delete m_result;
    }
}

QModelIndex SQLModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QModelIndex();
    // The internal id repeats the row and takes part in the comparison of indexes, so code that
    // moves an index must rebuild it with the new row, as removeRecords() does.
    return createIndex(row, column, quintptr(row));
}

QModelIndex SQLModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int SQLModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_result ? 0 : m_result->rows.size();
}

int SQLModel::columnCount(const QModelIndex &parent) const
{
    // The count must not come straight from m_requestInfo: a caller can change that between two
    // announcements, and the views would then meet columns they were not told of.
    return parent.isValid() ? 0 : m_columnsShown;
}

bool SQLModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && m_result && !m_result->rows.isEmpty();
}

QVariant SQLModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const SQLEngineRecord *record = recordAt(index.row());
    switch (role) {
    case GroupSelectedRole: {
        const ViewPanelInterface *panel = m_guiProxy ? m_guiProxy->currentViewPanel() : nullptr;
        // The set holds the records by column 0 of their rows.
        return panel && panel->selectedGroups().contains(QPersistentModelIndex(index.sibling(index.row(), 0)));
    }
    case RawValueRole:
        return record ? record->value(index.column()) : QVariant();
    default:
        return m_requestInfo.data(record, index.column(), role);
    }
}

bool SQLModel::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

QVariant SQLModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return m_requestInfo.headerData(section, role);
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags SQLModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
}

int SQLModel::sortColumn() const
{
    // A pending column of -1 means that no sort waits. With column 2 applied and column 5 pending,
    // the answer is 5.
    return m_pendingSortColumn != -1 ? m_pendingSortColumn : m_sortColumn;
}

Qt::SortOrder SQLModel::sortOrder() const
{
    // Chosen by the same test as in sortColumn(), so that column and order belong to the same
    // sort.
    return m_pendingSortColumn != -1 ? m_pendingSortOrder : m_sortOrder;
}

SQLEngineRecord *SQLModel::recordAt(int row) const
{
    // The model keeps the row: the pointer must not be held across clear() or removeRecords().
    if (!m_result || row < 0 || row >= m_result->rows.size())
        return nullptr;
    return m_result->rows.at(row);
}

QMap<QString, QStringList> SQLModel::fieldNames() const
{
    return m_result ? m_result->fieldNames : QMap<QString, QStringList>();
}

void SQLModel::resetProperties()
{
    // The sort being reset is not applied any more.
    dropSortJob();
    m_sortStages.clear();
    m_sortColumn = -1;
    m_pendingSortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    m_pendingSortOrder = Qt::AscendingOrder;
    m_properties.clear();
}

void SQLModel::setQuery(const QString &sql)
{
    postQuery(sql, nullptr);
}

void SQLModel::setQuery(const QString &sql, const DBRequestInfo &columns)
{
    postQuery(sql, &columns);
}

void SQLModel::postQuery(const QString &sql, const DBRequestInfo *columns)
{
    // A new query keeps the sort, so both signals carry the same effective column and order.
    emit sortAboutToBeChanged(sortColumn(), sortOrder());
    emit sortChanged(sortColumn(), sortOrder());
    // Kept so that repostUnstartedQuery() can post the same statement again.
    m_sql = sql;
    // A request that reads no table has no statement: the engine would never answer it.
    const bool readsNothing = sql.trimmed().isEmpty();
    if (m_engine && !readsNothing) {
        const SQLEngineTask task(SQLEngineTask::Progressive | SQLEngineTask::FetchRecords, sql);
        m_pendingTaskIds.append(m_engine->addTask(task));
    }
    if (columns)
        m_requestInfo.assign(*columns);
    refreshColumns();
    if (readsNothing) {
        // It ends at once with no row, as a statement that finds nothing does.
        m_searching = true;
        emit searching(true);
        clear();
        m_searching = false;
        emit searching(false);
    }
}

void SQLModel::setQuery(const QString &sql, bool)
{
    setQuery(sql);
}

void SQLModel::refreshColumns()
{
    // The old columns all go and the new ones all come, even when the count stays the same, so
    // that the views take up the new layout. From 3 to 5 columns, this announces the removal of 0
    // to 2 and the insertion of 0 to 4. A count of 0 skips its step, because Qt expects a range
    // that is not empty.
    if (m_columnsShown > 0) {
        beginRemoveColumns(QModelIndex(), 0, m_columnsShown - 1);
        m_columnsShown = 0;
        endRemoveColumns();
    }
    const int count = m_requestInfo.columnCount();
    if (count > 0) {
        beginInsertColumns(QModelIndex(), 0, count - 1);
        m_columnsShown = count;
        endInsertColumns();
    }
    emit columnsUpdated();
}

void SQLModel::clear()
{
    dropSortJob();
    // New rows come in their arrival order.
    m_sortStages.clear();
    if (!m_result)
        return;
    const int count = m_result->rows.size();
    // One reset for the rows and the columns: the views rebuild once.
    beginResetModel();
    if (m_engine) {
        // The engine takes over the set with its rows; only the branch without an engine deletes
        // them here.
        m_engine->releaseRecords(m_result);
    } else {
        m_result->clear(true);
        delete m_result;
    }
    // Null makes rowCount() return 0, so it has to be set before endResetModel(), when the views
    // read the model again.
    m_result = nullptr;
    dropTextKeys();
    m_columnsShown = m_requestInfo.columnCount();
    endResetModel();
    emit columnsUpdated();
    emit rowCountChanged(count, 0);
}

void SQLModel::cancelRunningTasks()
{
    // The ids move to the cancelled list instead of being forgotten: chunks already on their way
    // must still be recognized, so that takeChunk() can give their rows back.
    const QList<int> ids = m_pendingTaskIds;
    m_pendingTaskIds.clear();
    m_cancelledTaskIds += ids;
    if (!m_engine)
        return;
    if (!ids.isEmpty())
        m_engine->removeTasks(ids);
    m_engine->interrupt();
}

// Tasks run one at a time in the order of their ids: once a task has a signal, every task
// with a smaller id has sent its last.
void SQLModel::forgetCancelledBefore(int taskId)
{
    // With 4, 6 and 9 cancelled, a signal of task 6 drops 4 and keeps 6 and 9, as 6 itself may
    // send more.
    m_cancelledTaskIds.erase(
        std::remove_if(m_cancelledTaskIds.begin(), m_cancelledTaskIds.end(), [taskId](int id) { return id < taskId; }),
        m_cancelledTaskIds.end());
}

void SQLModel::releaseRows(const SQLEngineRecords &records)
{
    // The copy shares the row pointers of the chunk, so the caller must own the rows before
    // calling this, and must not use them afterwards.
    auto *set = new SQLEngineRecords(records);
    if (m_engine) {
        m_engine->releaseRecords(set);
    } else {
        set->clear(true);
        delete set;
    }
}

void SQLModel::sqlEngine_taskStarted(const SQLEngineTask &task)
{
    forgetCancelledBefore(task.id);
    // The start of a cancelled task, or of one posted elsewhere, must not empty this model.
    if (!m_pendingTaskIds.contains(task.id))
        return;
    m_lastStartedTaskId = task.id;
    m_searching = true;
    emit searching(true);
    clear();
}

void SQLModel::insertChunk(const SQLEngineTask &task)
{
    QElapsedTimer clock;
    clock.start();
    // Both answers are settled before takeChunk() emits signals: if a slot cancels the task
    // meanwhile, the chunk is still acknowledged below.
    const bool ours = m_pendingTaskIds.contains(task.id);
    const bool cancelled = !ours && m_cancelledTaskIds.contains(task.id);
    takeChunk(task, ours, cancelled);
    // The query thread sends the next chunk once this one is in, and sizes it by the time taken.
    if (m_engine && (ours || cancelled))
        m_engine->chunkTaken(task.id, clock.nsecsElapsed());
}

void SQLModel::takeChunk(const SQLEngineTask &task, bool ours, bool cancelled)
{
    const SQLEngineRecords &chunk = task.result.records;
    if (chunk.rows.isEmpty())
        return;
    if (cancelled) {
        // Rows of an abandoned task of this model go back to be freed in the query thread.
        if (task.claimRows())
            releaseRows(chunk);
        return;
    }
    // The ownership test comes first because a claim is final: claiming the task of another model
    // would take the rows away from it.
    if (!ours || !task.claimRows())
        return;
    rowsChangedUnderSort();
    if (!m_result)
        m_result = new SQLEngineRecords;
    const int first = m_result->rows.size();
    const int count = chunk.rows.size();
    // With 200 rows loaded and a chunk of 50, rows 200 to 249 are announced.
    beginInsertRows(QModelIndex(), first, first + count - 1);
    m_result->rows += chunk.rows;
    // Each chunk maps only the tables it holds: the map of the whole result keeps them all.
    for (auto it = chunk.fieldNames.constBegin(); it != chunk.fieldNames.constEnd(); ++it) {
        if (!m_result->hasTable(it.key()))
            m_result->setFieldNames(it.key(), it.value());
    }
    endInsertRows();
    keyTexts(first);
    emit rowCountChanged(first, first + count);
}

void SQLModel::sqlEngine_taskProgressed(const SQLEngineTask &task)
{
    forgetCancelledBefore(task.id);
    insertChunk(task);
}

void SQLModel::sqlEngine_taskFinished(const SQLEngineTask &task)
{
    forgetCancelledBefore(task.id);
    // Any rows the task still carries go in before its id leaves the pending list, because
    // insertChunk() recognizes them by that id.
    insertChunk(task);
    m_cancelledTaskIds.removeAll(task.id);
    if (!m_pendingTaskIds.contains(task.id))
        return;
    m_pendingTaskIds.removeAll(task.id);
    // The search has to count as over before the re-sort, since a sort asked for while loading is
    // only remembered.
    m_searching = false;
    reSortIfNeeded();
    emit searching(false);
}

void SQLModel::repostUnstartedQuery()
{
    // Ids grow: a pending task above the last one started has not started.
    const bool unstarted = std::any_of(m_pendingTaskIds.cbegin(), m_pendingTaskIds.cend(),
                                       [this](int id) { return id > m_lastStartedTaskId; });
    if (!unstarted || !m_engine || m_sql.isEmpty())
        return;
    // The pending tasks are all abandoned, a running one too, and a single task with the latest
    // statement takes their place.
    cancelRunningTasks();
    const SQLEngineTask task(SQLEngineTask::Progressive | SQLEngineTask::FetchRecords, m_sql);
    m_pendingTaskIds.append(m_engine->addTask(task));
}

void SQLModel::reSortIfNeeded()
{
    if (m_sortColumn != -1 || m_pendingSortColumn != -1)
        reSort();
}

void SQLModel::reSort()
{
    sort(sortColumn(), sortOrder());
}

SQLEngineRecord SQLModel::snapshotRecord(const DBRecordSnapshot &snapshot, DBSnapshotColumns &columns) const
{
    const QVector<int> &positions = columns.positionsIn(snapshot);
    const QSqlRecord &record = snapshot.record();
    SQLEngineRecord values(positions.size());
    for (int i = 0; i < positions.size(); ++i) {
        // The id and the table name come from the snapshot itself, whatever their positions say.
        // For the other columns, position 6 copies value 6 of the record, and a negative position
        // leaves the cell an invalid QVariant.
        if (i == DBRequestInfo::idColumn)
            values[i] = QVariant(qint64(snapshot.id()));
        else if (i == DBRequestInfo::tableColumn)
            values[i] = snapshot.tableName();
        else if (positions.at(i) >= 0)
            values[i] = record.value(positions.at(i));
    }
    return values;
}

void SQLModel::updateRecords(const QVector<DBRecordSnapshot> &snapshots)
{
    const int columns = columnCount();
    SQLModelRecordHash oldValues;
    // The positions of each table's columns, looked up once per layout of the snapshots.
    QHash<const DBRequestTableInfo *, DBSnapshotColumns> tableColumns;
    for (const DBRecordSnapshot &snapshot : snapshots) {
        const QPersistentModelIndex &index = snapshot.index();
        // An index of another panel's model names another row.
        if (!index.isValid() || index.model() != this)
            continue;
        const DBRequestTableInfo *entry = m_requestInfo.tableEntry(snapshot.tableName(), false);
        SQLEngineRecord *record = recordAt(index.row());
        if (!entry || !record)
            continue;
        rowsChangedUnderSort();
        // The old values are copied before the row is overwritten. The flag follows them as one
        // extra value: a row of 5 values is reported with 6, the flag at index 5.
        SQLEngineRecord old = *record;
        old.append(QVariant(snapshot.imageChanged));
        oldValues.insert(index, old);
        auto found = tableColumns.find(entry);
        if (found == tableColumns.end())
            found = tableColumns.insert(entry, DBSnapshotColumns(entry->columns()));
        const SQLEngineRecord values = snapshotRecord(snapshot, found.value());
        // The row may grow but never shrinks. One of 4 values patched with 6 is widened first, so
        // that the copy fits; one of 8 keeps its last two.
        if (record->size() < values.size())
            record->resize(values.size());
        std::copy(values.begin(), values.end(), record->begin());
        if (columns > 0)
            emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columns - 1));
    }
    // Sent once all matching rows hold their new values, and with an empty hash when none matched.
    emit dataChanged(oldValues);
    reSortIfNeeded();
    if (!oldValues.isEmpty())
        repostUnstartedQuery();
}

QList<QPersistentModelIndex> SQLModel::insertRecords(const QVector<DBRecordSnapshot> &snapshots)
{
    // The pointers refer to the caller's snapshots, which have to live only as long as this call.
    QVector<const DBRecordSnapshot *> all;
    all.reserve(snapshots.size());
    for (const DBRecordSnapshot &snapshot : snapshots)
        all << &snapshot;
    const QList<QPersistentModelIndex> indexes = appendRecords(all);
    // Persistent indexes follow their rows through the layout change of a sort, so those made
    // before it can still be returned.
    if (!indexes.isEmpty())
        reSortIfNeeded();
    return indexes;
}

QList<QPersistentModelIndex> SQLModel::appendRecords(const QVector<const DBRecordSnapshot *> &snapshots)
{
    QList<QPersistentModelIndex> indexes;
    if (snapshots.isEmpty())
        return indexes;
    if (!m_result)
        m_result = new SQLEngineRecords;
    // The range of new rows must be known before the first is added, so the snapshots are filtered
    // first. With 10 rows loaded and 5 snapshots, 2 of them without a table entry, rows 10 to 12
    // are announced.
    QVector<const DBRecordSnapshot *> accepted;
    accepted.reserve(snapshots.size());
    for (const DBRecordSnapshot *snapshot : snapshots) {
        if (m_requestInfo.tableEntry(snapshot->tableName(), false))
            accepted << snapshot;
    }
    if (accepted.isEmpty())
        return indexes;
    rowsChangedUnderSort();
    const int first = m_result->rows.size();
    beginInsertRows(QModelIndex(), first, first + accepted.size() - 1);
    // The positions of each table's columns, looked up once per layout of the snapshots.
    QHash<QString, DBSnapshotColumns> tableColumns;
    for (const DBRecordSnapshot *snapshot : qAsConst(accepted)) {
        const QStringList &columns = m_requestInfo.tableEntry(snapshot->tableName(), false)->columns();
        auto found = tableColumns.find(snapshot->tableName());
        if (found == tableColumns.end())
            found = tableColumns.insert(snapshot->tableName(), DBSnapshotColumns(columns));
        auto *record = new SQLEngineRecord(snapshotRecord(*snapshot, found.value()));
        const QString table = record->value(DBRequestInfo::tableColumn).toString();
        if (!m_result->hasTable(table))
            m_result->setFieldNames(table, columns);
        m_result->appendRow(record);
    }
    endInsertRows();
    indexes.reserve(m_result->rows.size() - first);
    // The indexes can be made only now, because index() returns an invalid one for a row that is
    // not loaded yet.
    for (int row = first; row < m_result->rows.size(); ++row)
        indexes << QPersistentModelIndex(index(row, 0));
    emit rowCountChanged(first, m_result->rows.size());
    repostUnstartedQuery();
    return indexes;
}

void SQLModel::removeRecords(const QVector<DBRecordSnapshot> &snapshots)
{
    // A set, so that two snapshots of the same row remove it once.
    QSet<int> removed;
    for (const DBRecordSnapshot &snapshot : snapshots) {
        const QPersistentModelIndex &index = snapshot.index();
        if (!index.isValid()) {
            qWarning("Invalid model index to remove");
            continue;
        }
        if (index.model() == this && recordAt(index.row()))
            removed.insert(index.row());
    }
    if (removed.isEmpty())
        return;
    rowsChangedUnderSort();
    const int count = m_result->rows.size();
    // Maps each old row to its new one, or to -1 when it is removed. With 5 rows of which 1 and 3
    // go, it reads 0, -1, 1, -1, 2, and next ends at 3, the number of rows kept.
    QVector<int> newRows(count);
    int next = 0;
    for (int row = 0; row < count; ++row)
        newRows[row] = removed.contains(row) ? -1 : next++;

    // Scattered rows leave in a single layout change, where row removals would need one
    // announcement for each run of adjacent rows.
    emit layoutAboutToBeChanged();
    // Read after the signal above, since views may create persistent indexes in answer to it, and
    // those must be moved too.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from) {
        const int row = index.isValid() ? newRows.value(index.row(), -1) : -1;
        // An invalid target invalidates the persistent indexes of a removed row, so that their
        // holders can tell it is gone.
        to << (row < 0 ? QModelIndex() : createIndex(row, index.column(), quintptr(row)));
    }
    SQLEngineRecordList kept;
    kept.reserve(next);
    // Until setRows() below, m_result still lists the rows deleted here, so nothing in between may
    // read them.
    for (int row = 0; row < count; ++row) {
        if (newRows.at(row) < 0)
            delete m_result->rows.at(row);
        else
            kept << m_result->rows.at(row);
    }
    m_result->setRows(kept);
    // Must come before layoutChanged(), after which the views use their persistent indexes again.
    changePersistentIndexList(from, to);
    emit layoutChanged();
    emit columnsUpdated();
    emit rowCountChanged(count, m_result->rows.size());
    reSortIfNeeded();
    repostUnstartedQuery();
}
