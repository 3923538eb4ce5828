#include "groupeditemsmanager.h"

#include "dbrequestinfo.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace
{

// Keys in the order they were first put in, each once.
class KeyList
{
public:
    void add(const QString &key)
    {
        if (!m_set.contains(key)) {
            m_set.insert(key);
            m_keys.append(key);
        }
    }
    bool contains(const QString &key) const { return m_set.contains(key); }
    void removeAll(const KeyList &other)
    {
        for (const QString &key : other.m_keys) {
            if (m_set.remove(key))
                m_keys.removeOne(key);
        }
    }
    bool isEmpty() const { return m_keys.isEmpty(); }
    const QStringList &keys() const { return m_keys; }

private:
    QStringList m_keys;
    QSet<QString> m_set;
};

} // namespace

GroupedItemsManager::GroupedItemsManager(SQLModel *model, int groupedColumn, const CategorySortingData &sorting)
    : QObject(nullptr)
    , m_model(model)
    , m_announcedSort(groupedColumn, -1)
    , m_sorting(sorting)
    , m_groupedColumn(groupedColumn)
    , m_delayedRemoveTimer(new QTimer(this))
    , m_populateTimer(new QTimer(this))
{
    m_populateTimer->setSingleShot(true);
    m_populateTimer->setInterval(0);
    connect(m_populateTimer, &QTimer::timeout, this, &GroupedItemsManager::populateTimer_timeout);
    m_delayedRemoveTimer->setSingleShot(true);
    m_delayedRemoveTimer->setInterval(100);
    connect(m_delayedRemoveTimer, &QTimer::timeout, this, &GroupedItemsManager::delayedRemoveUpdate_timeout);

    connect(model, &QAbstractItemModel::modelReset, this, &GroupedItemsManager::model_modelReset);
    connect(model, &SQLModel::sortAboutToBeChanged, this, &GroupedItemsManager::model_sortAboutToBeChanged);
    connect(model, &SQLModel::sortChanged, this, &GroupedItemsManager::model_sortChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &GroupedItemsManager::model_rowsInserted);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &GroupedItemsManager::model_rowsRemoved);
    connect(model, qOverload<const SQLModelRecordHash &>(&SQLModel::dataChanged), this,
            &GroupedItemsManager::model_dataChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &GroupedItemsManager::model_layoutChanged);
    connect(model, &SQLModel::searching, this, &GroupedItemsManager::model_searching);
    // Rows waiting to be grouped are known by their row numbers: grouped before those move.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &GroupedItemsManager::model_aboutToChange);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &GroupedItemsManager::model_aboutToChange);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &GroupedItemsManager::model_aboutToChange);

    connect(this, &GroupedItemsManager::groupsRemoved, this, &GroupedItemsManager::selectionMaybeChanged);
}

GroupedItemsManager::~GroupedItemsManager() = default;

QString GroupedItemsManager::groupKey(const QPersistentModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    const QModelIndex cell = m_model->index(index.row(), m_groupedColumn);
    return groupKeyOfValue(cell.isValid() ? cell.data(SQLModel::RawValueRole) : QVariant());
}

QString GroupedItemsManager::groupKeyOfValue(const QVariant &value) const
{
    // Texts repeat down a column (an author, a publisher): each distinct one is keyed once.
    if (value.userType() == QMetaType::QString) {
        const QString text = value.toString();
        const auto known = m_textKeys.constFind(text);
        if (known != m_textKeys.constEnd())
            return *known;
        const QString key = keyOfText(m_model->requestInfo().displayText(value, m_groupedColumn, &m_sorting, true));
        if (m_textKeys.size() < 65536)
            m_textKeys.insert(text, key);
        return key;
    }
    return keyOfText(m_model->requestInfo().displayText(value, m_groupedColumn, &m_sorting, true));
}

QString GroupedItemsManager::keyOfText(const QString &text)
{
    // A null key stands for no group (a record's tile): an empty value (an unticked box, a
    // blank field) still makes a group of its own.
    return text.isNull() ? QStringLiteral("") : text;
}

QPersistentModelIndexList &GroupedItemsManager::itemsOfGroup(const QString &key)
{
    return m_groups[key.toLower()];
}

void GroupedItemsManager::populate()
{
    beginPopulating();
    finishPopulating();
}

void GroupedItemsManager::setPopulationBudget(int rows, int milliseconds)
{
    m_populateRows = qMax(1, rows);
    m_populateMilliseconds = qMax(0, milliseconds);
}

void GroupedItemsManager::beginPopulating()
{
    stopPopulating();
    m_groupAfterSort = false;
    m_populatedSinceSearch = true;
    const bool fromPending = populateFromPending();
    m_pendingKeys.clear();
    if (m_groupedColumn == -1)
        return;
    const int count = m_model->rowCount();
    if (!fromPending) {
        m_populateKeys.clear();
        m_populateKeys.reserve(count);
        for (int row = 0; row < count; ++row) {
            const QModelIndex cell = m_model->index(row, m_groupedColumn);
            m_populateKeys.append(groupKeyOfValue(cell.isValid() ? cell.data(SQLModel::RawValueRole) : QVariant()));
        }
    }
    if (count > 0 && m_populateKeys.size() == count)
        m_populateRow = 0;
    else
        m_populateKeys.clear();
}

bool GroupedItemsManager::pendingKeysCoverRows() const
{
    // Rows removed during the search clear the keys, so a full count means every row has its key.
    return !m_pendingKeys.isEmpty() && m_pendingColumn == m_groupedColumn &&
           m_pendingKeys.size() == m_model->rowCount();
}

bool GroupedItemsManager::populateFromPending()
{
    const int count = m_model->rowCount();
    if (!pendingKeysCoverRows() || !m_groups.isEmpty())
        return false;
    // The keys follow the rows' records, which the model's sort at the end of the search moves.
    QVector<QString> keys;
    keys.reserve(count);
    for (int row = 0; row < count; ++row) {
        const auto key = m_pendingKeys.constFind(m_model->recordAt(row));
        if (key == m_pendingKeys.constEnd())
            return false;
        keys.append(key.value());
    }
    m_populateKeys = keys;
    return true;
}

void GroupedItemsManager::populateSome(int rows, int milliseconds)
{
    if (m_populateRow < 0)
        return;
    QElapsedTimer clock;
    clock.start();
    const int count = qMin(m_model->rowCount(), m_populateKeys.size());
    const int first = m_populateRow;
    QVector<QPersistentModelIndex> items;
    QVector<QString> keys;
    int row = first;
    while (row < count && row - first < rows &&
           (row == first || ((row - first) & 63) != 0 || clock.elapsed() < milliseconds)) {
        items.append(QPersistentModelIndex(m_model->index(row, 0)));
        keys.append(m_populateKeys.at(row));
        ++row;
    }
    if (row >= count) {
        stopPopulating();
    } else {
        m_populateRow = row;
        m_populateTimer->start();
    }
    addItems(items, keys);
}

void GroupedItemsManager::stopPopulating()
{
    m_populateTimer->stop();
    m_populateRow = -1;
    m_populateKeys.clear();
}

void GroupedItemsManager::finishPopulating()
{
    // The model's own sort only moves the rows: the waiting keys follow their records.
    if (m_groupAfterSort && !m_applyingSort)
        beginPopulating();
    while (isPopulating())
        populateSome(INT_MAX, INT_MAX);
}

void GroupedItemsManager::populateTimer_timeout()
{
    populateSome(m_populateRows, m_populateMilliseconds);
}

void GroupedItemsManager::model_aboutToChange()
{
    finishPopulating();
}

void GroupedItemsManager::emitAvailableItems()
{
    QHash<QPersistentModelIndex, QString> keyOfHead;
    for (auto it = m_groups.constBegin(); it != m_groups.constEnd(); ++it) {
        if (!it.value().isEmpty())
            keyOfHead.insert(it.value().first(), it.key());
    }
    QStringList keys;
    for (const QPersistentModelIndex &head : qAsConst(m_heads)) {
        const auto key = keyOfHead.constFind(head);
        if (key != keyOfHead.constEnd())
            keys.append(*key);
    }
    if (!keys.isEmpty())
        emit groupsAdded(keys);
}

QStringList GroupedItemsManager::sortedKeys() const
{
    QStringList keys = m_groups.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

void GroupedItemsManager::clearGroups()
{
    m_groups.clear();
    m_heads.clear();
    m_headPositions.clear();
}

void GroupedItemsManager::addHeads(const QPersistentModelIndexList &newHeads)
{
    for (const QPersistentModelIndex &head : newHeads)
        m_headPositions.insert(head, 0);
    renumberHeads();
}

void GroupedItemsManager::renumberHeads()
{
    // The map holds the heads in model order already.
    m_heads.clear();
    m_heads.reserve(m_headPositions.size());
    int position = 0;
    for (auto it = m_headPositions.begin(); it != m_headPositions.end(); ++it) {
        it.value() = position++;
        m_heads.append(it.key());
    }
}

void GroupedItemsManager::rebuildHeads()
{
    m_heads.clear();
    m_headPositions.clear();
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        QPersistentModelIndexList &items = it.value();
        std::sort(items.begin(), items.end());
        if (!items.isEmpty())
            m_headPositions.insert(items.first(), 0);
    }
    renumberHeads();
}

void GroupedItemsManager::insertRows(const QModelIndex &parent, int first, int last)
{
    QVector<QPersistentModelIndex> items;
    QVector<QString> keys;
    items.reserve(qMax(0, last - first + 1));
    keys.reserve(items.capacity());
    for (int row = first; row <= last; ++row) {
        items.append(QPersistentModelIndex(m_model->index(row, 0, parent)));
        keys.append(groupKey(items.last()));
    }
    addItems(items, keys);
}

void GroupedItemsManager::addItems(const QVector<QPersistentModelIndex> &items, const QVector<QString> &keys)
{
    KeyList added;
    KeyList updated;
    QPersistentModelIndexList newHeads;
    for (int i = 0; i < items.size(); ++i) {
        const QPersistentModelIndex &item = items.at(i);
        const QString &key = keys.at(i);
        auto group = m_groups.find(key);
        // An empty group, made by a look-up of its key before its rows came, has no tile yet.
        const bool existed = group != m_groups.end() && !group->isEmpty();
        if (group == m_groups.end())
            group = m_groups.insert(key, QPersistentModelIndexList());
        group->append(item);
        if (!existed) {
            if (!added.contains(key)) {
                added.add(key);
                newHeads.append(item);
            }
        } else if (!added.contains(key)) {
            updated.add(key);
        }
    }
    addHeads(newHeads);
    if (!added.isEmpty())
        emit groupsAdded(added.keys());
    if (!updated.isEmpty())
        emit groupsUpdated(updated.keys(), false);
}

void GroupedItemsManager::delayedRemoveUpdate_timeout()
{
    model_layoutChanged();
}

void GroupedItemsManager::model_modelReset()
{
    stopPopulating();
    m_groupAfterSort = false;
    clearGroups();
    m_textKeys.clear();
    m_pendingKeys.clear();
    emit reset();
}

void GroupedItemsManager::model_rowsInserted(const QModelIndex &parent, int first, int last)
{
    // The rows of a running query are grouped in one pass when it ends; their keys now.
    if (m_model->isSearching()) {
        if (m_groupedColumn == -1)
            return;
        if (m_pendingKeys.isEmpty())
            m_pendingColumn = m_groupedColumn;
        if (m_pendingColumn != m_groupedColumn)
            return;
        for (int row = first; row <= last; ++row) {
            const SQLEngineRecord *record = m_model->recordAt(row);
            if (record)
                m_pendingKeys.insert(record, groupKeyOfValue(record->value(m_groupedColumn)));
        }
        return;
    }
    insertRows(parent, first, last);
}

// The model removes records by a layout change; their items leave at the purge.
void GroupedItemsManager::model_rowsRemoved(const QModelIndex &, int, int) {}

void GroupedItemsManager::model_layoutChanged()
{
    finishPopulating();
    // Records removed while the search runs: their records' memory may come back for others.
    if (m_model->isSearching())
        m_pendingKeys.clear();
    KeyList updated;
    KeyList removed;
    // Keys in order, so that the signals do not depend on the hash.
    for (const QString &key : sortedKeys()) {
        QPersistentModelIndexList &items = m_groups[key];
        for (int i = items.size() - 1; i >= 0; --i) {
            if (!items.at(i).isValid()) {
                items.removeAt(i);
                updated.add(key);
            }
        }
        if (items.isEmpty()) {
            removed.add(key);
            m_groups.remove(key);
        }
    }
    updated.removeAll(removed);
    rebuildHeads();
    if (!removed.isEmpty())
        emit groupsRemoved(removed.keys());
    if (!updated.isEmpty())
        emit groupsUpdated(updated.keys(), true);
}

void GroupedItemsManager::model_dataChanged(const SQLModelRecordHash &changes)
{
    // The search's rows are all grouped at its end: a saved one grouped now would be listed twice.
    if (m_model->isSearching()) {
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
            const auto pending = m_pendingKeys.find(m_model->recordAt(it.key().row()));
            if (pending != m_pendingKeys.end())
                *pending = groupKey(it.key());
        }
        return;
    }
    // A save of no row here (another panel's) leaves the waiting rows where they are.
    if (!changes.isEmpty())
        finishPopulating();
    KeyList added;
    KeyList updated;
    KeyList removed;
    QList<QPersistentModelIndex> indexes = changes.keys();
    std::sort(indexes.begin(), indexes.end());
    for (const QPersistentModelIndex &index : qAsConst(indexes)) {
        SQLEngineRecord old = changes.value(index);
        bool regroup = false;
        if (!old.isEmpty())
            regroup = old.takeLast().toBool();
        const SQLEngineRecord *currentRecord = m_model->recordAt(index.row());
        const SQLEngineRecord current = currentRecord ? *currentRecord : SQLEngineRecord();
        const QString oldKey = groupKeyOfValue(old.value(m_groupedColumn));
        const QString newKey = groupKey(index);
        if ((oldKey != newKey || regroup) && (old != current || regroup)) {
            if (!added.contains(newKey) && !m_groups.contains(newKey))
                added.add(newKey);
            m_groups[newKey].append(index);
            updated.add(newKey);
            QPersistentModelIndexList &oldItems = m_groups[oldKey];
            oldItems.removeOne(index);
            updated.add(oldKey);
        }
    }
    for (const QString &key : sortedKeys()) {
        if (m_groups.value(key).isEmpty()) {
            removed.add(key);
            m_groups.remove(key);
        }
    }
    updated.removeAll(added);
    updated.removeAll(removed);
    rebuildHeads();
    if (!removed.isEmpty())
        emit groupsRemoved(removed.keys());
    if (!added.isEmpty())
        emit groupsAdded(added.keys());
    if (!updated.isEmpty())
        emit groupsUpdated(updated.keys(), true);
}

void GroupedItemsManager::model_sortAboutToBeChanged(int column, Qt::SortOrder order)
{
    m_applyingSort = true;
    finishPopulating();
    m_announcedSort = qMakePair(column, int(order));
}

void GroupedItemsManager::model_sortChanged(int column, Qt::SortOrder order)
{
    m_applyingSort = false;
    if (column != m_groupedColumn)
        m_textKeys.clear();
    m_groupedColumn = column;
    if (column == m_announcedSort.first) {
        rebuildHeads();
    } else {
        model_modelReset();
        populate();
        emit updateSelectionRequested();
    }
    // A sort that leaves the rows in place comes unannounced: it is told by the column the
    // rows stand for now.
    m_announcedSort = qMakePair(column, int(order));
    emit sortChanged();
    if (m_groupAfterSort && !m_model->isSorting()) {
        beginPopulating();
        populateSome(m_populateRows, m_populateMilliseconds);
    }
}

void GroupedItemsManager::model_searching(bool searching)
{
    // A regrouping on a new sort column at the end of the search groups the rows already:
    // grouping them again would list every record twice.
    if (searching) {
        // The reset that follows drops the rows still waiting for the model's sort.
        m_groupAfterSort = false;
        finishPopulating();
        m_populatedSinceSearch = false;
    } else if (!m_populatedSinceSearch) {
        // The worker's result reorders every row: grouping them now would have it finish the
        // grouping in one turn. The keys follow their records to the sorted rows.
        if (m_model->isSorting() && pendingKeysCoverRows()) {
            m_groupAfterSort = true;
            return;
        }
        // The first turn's share at once: a small collection is grouped when the search ends.
        beginPopulating();
        populateSome(m_populateRows, m_populateMilliseconds);
    }
}
