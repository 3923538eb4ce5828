/*
 * Relays the signals of one model as signals about items. The constructor makes the connections,
 * and the slots translate: a range of rows becomes persistent indexes of column 0, changed records
 * become the keys of their hash. emitAvailableItems goes through the same slot as a real
 * insertion, so a view that connects late receives its items in the usual form.
 */
#include "itemsmanager.h"

#include "itemsrenderer.h"

ItemsManager::ItemsManager(SQLModel *model) : QObject(model), m_model(model), m_itemsRenderer(new ItemsRenderer(this))
{
    m_itemsRenderer->setParent(this);
    // A queued connection can carry the list only when its type is registered.
    qRegisterMetaType<QPersistentModelIndexList>("QPersistentModelIndexList");
    connect(model, &QAbstractItemModel::modelReset, this, &ItemsManager::model_modelReset);
    connect(model, &SQLModel::sortChanged, this, &ItemsManager::model_sortChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ItemsManager::model_rowsInserted);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ItemsManager::model_rowsRemoved);
    connect(model, qOverload<const SQLModelRecordHash &>(&SQLModel::dataChanged), this,
            &ItemsManager::model_dataChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ItemsManager::model_layoutChanged);
    // Made before any view connects, so the selection is cleaned before the views drop items.
    connect(this, &ItemsManager::itemsRemoved, this, &ItemsManager::selectionMaybeChanged);
}

void ItemsManager::emitAvailableItems()
{
    const int count = m_model->rowCount();
    if (count > 0)
        model_rowsInserted(QModelIndex(), 0, count - 1);
}

void ItemsManager::model_modelReset()
{
    emit reset();
}

void ItemsManager::model_rowsInserted(const QModelIndex &parent, int first, int last)
{
    QPersistentModelIndexList indexes;
    indexes.reserve(qMax(0, last - first + 1));
    // Persistent indexes follow their rows through later layout changes and turn invalid when the
    // row is removed, which is how views find the items to drop.
    for (int row = first; row <= last; ++row)
        indexes.append(QPersistentModelIndex(m_model->index(row, 0, parent)));
    emit itemsAdded(indexes);
}

// The model removes records by a layout change and all rows only by a reset.
void ItemsManager::model_rowsRemoved(const QModelIndex &, int, int) {}

void ItemsManager::model_dataChanged(const SQLModelRecordHash &changes)
{
    emit itemsUpdated(changes.keys());
}

void ItemsManager::model_layoutChanged()
{
    emit itemsRemoved();
}

void ItemsManager::model_sortChanged(int, Qt::SortOrder)
{
    emit sortChanged();
}
