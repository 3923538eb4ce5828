#ifndef ITEMSMANAGER_H
#define ITEMSMANAGER_H

#include "persistentmodelindexlist.h"
#include "sqlmodel.h"

#include <QObject>

class ItemsRenderer;

// Turns the row notifications of a view panel's model into item notifications, so that the
// ungrouped views keep one item per record without listening to the model: one itemsAdded
// per inserted chunk, itemsUpdated for saved records, itemsRemoved after a layout change
// (the views drop the items whose index became invalid), reset and sortChanged.
// Every itemsRemoved is preceded by selectionMaybeChanged, whose receivers run first.
class ItemsManager : public QObject
{
    Q_OBJECT
public:
    // The model is also the parent: the manager lives as long as it.
    explicit ItemsManager(SQLModel *model);

    SQLModel *model() const { return m_model; }
    // The painter of the panel's items, a child of the manager.
    ItemsRenderer *itemsRenderer() const { return m_itemsRenderer; }
    // Announces every loaded row again with one itemsAdded; nothing for an empty model.
    void emitAvailableItems();

signals:
    void reset();
    void sortChanged();
    void itemsAdded(const QPersistentModelIndexList &indexes);
    void itemsUpdated(const QPersistentModelIndexList &indexes);
    void itemsRemoved();
    void selectionMaybeChanged();

private slots:
    void model_modelReset();
    void model_rowsInserted(const QModelIndex &parent, int first, int last);
    void model_rowsRemoved(const QModelIndex &parent, int first, int last);
    void model_dataChanged(const SQLModelRecordHash &changes);
    void model_layoutChanged();
    void model_sortChanged(int column, Qt::SortOrder order);

private:
    SQLModel *m_model;
    ItemsRenderer *m_itemsRenderer;
};

#endif // ITEMSMANAGER_H
