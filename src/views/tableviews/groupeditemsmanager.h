#ifndef GROUPEDITEMSMANAGER_H
#define GROUPEDITEMSMANAGER_H

#include "categorysortingdata.h"
#include "persistentmodelindexlist.h"
#include "sqlmodel.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVector>

class QTimer;

// Keeps the rows of a view panel's model sorted into groups by the category key of one
// column, for the views of a grouped view set. Groups are named by their keys only: text
// keys lower-cased and trimmed, date keys by the grouping format, empty and null values in
// the group with the empty key. The items of a group stay in model order and the groups
// follow their first items (heads), so they appear as the model is sorted.
//
// Rows streamed in by a running query are grouped when the search ends; their keys are worked
// out as they come, so that the end only sorts them. That sorting runs over turns of the event
// loop, a bounded number of rows each, in row order: each turn announces its new groups with
// groupsAdded and the groups it grew with groupsUpdated, and any change of the model first
// finishes it. When the model still sorts the rows on a worker, the grouping starts once the
// sorted rows are in; only a change of the rows before that groups them at once. Saved records
// move between groups (while a search runs, only their waiting keys change), a new sort column
// regroups everything at once, and a layout change purges the items whose rows are gone.
class GroupedItemsManager : public QObject
{
    Q_OBJECT
public:
    GroupedItemsManager(SQLModel *model, int groupedColumn, const CategorySortingData &sorting);
    ~GroupedItemsManager() override;

    SQLModel *model() const { return m_model; }
    int groupedColumn() const { return m_groupedColumn; }
    const QPersistentModelIndexList &groupHeads() const { return m_heads; }
    // The null string for an invalid index.
    QString groupKey(const QPersistentModelIndex &index) const;
    QString groupKeyOfValue(const QVariant &value) const;
    // 0 when the index heads no group.
    int headPosition(const QPersistentModelIndex &index) const { return m_headPositions.value(index, 0); }
    // The group's own list (views may keep a pointer to it until the group is dropped). The
    // key is lower-cased first; a key without group gets an empty one, dropped by the next
    // purge with groupsRemoved.
    QPersistentModelIndexList &itemsOfGroup(const QString &key);
    QStringList groupKeys() const { return m_groups.keys(); }
    // Handles every loaded row as inserted (the end of a search, a regrouping), in one pass.
    void populate();
    // At most `rows` per turn of the event loop, and no more once `milliseconds` have passed.
    void setPopulationBudget(int rows, int milliseconds);
    bool isPopulating() const { return m_populateRow >= 0; }
    // Groups the rows still waiting at once.
    void finishPopulating();
    // Announces every group again with one groupsAdded, in group order; nothing when empty.
    void emitAvailableItems();

signals:
    void reset();
    void sortChanged();
    void updateSelectionRequested();
    void groupsAdded(const QStringList &keys);
    void groupsUpdated(const QStringList &keys, bool regroup);
    void groupsRemoved(const QStringList &keys);
    void selectionMaybeChanged();

private slots:
    void delayedRemoveUpdate_timeout();
    void model_modelReset();
    void model_rowsInserted(const QModelIndex &parent, int first, int last);
    void model_rowsRemoved(const QModelIndex &parent, int first, int last);
    void model_dataChanged(const SQLModelRecordHash &changes);
    void model_layoutChanged();
    void model_sortAboutToBeChanged(int column, Qt::SortOrder order);
    void model_sortChanged(int column, Qt::SortOrder order);
    void model_searching(bool searching);
    void model_aboutToChange();
    void populateTimer_timeout();

private:
    static QString keyOfText(const QString &text);
    QStringList sortedKeys() const;
    void clearGroups();
    void addHeads(const QPersistentModelIndexList &newHeads);
    void renumberHeads();
    void rebuildHeads();
    void insertRows(const QModelIndex &parent, int first, int last);
    void addItems(const QVector<QPersistentModelIndex> &items, const QVector<QString> &keys);
    bool pendingKeysCoverRows() const;
    // The keys of the finished search's rows from those worked out as they came; false when
    // those keys do not cover the rows as they are now.
    bool populateFromPending();
    // Works out the key of every loaded row and starts grouping them from the first.
    void beginPopulating();
    void populateSome(int rows, int milliseconds);
    void stopPopulating();

    SQLModel *m_model;
    QPair<int, int> m_announcedSort;
    CategorySortingData m_sorting;
    int m_groupedColumn;
    QHash<QString, QPersistentModelIndexList> m_groups;
    QPersistentModelIndexList m_heads;
    QMap<QPersistentModelIndex, int> m_headPositions;
    QTimer *m_delayedRemoveTimer;
    bool m_populatedSinceSearch = false;
    // The keys of the running search's rows by their records, worked out chunk by chunk so
    // that its end only sorts the rows into groups; for the grouped column they were made for.
    QHash<const SQLEngineRecord *, QString> m_pendingKeys;
    int m_pendingColumn = -1;
    // The keys of the rows being grouped, and the first row still to group (-1: none).
    QVector<QString> m_populateKeys;
    int m_populateRow = -1;
    // The finished search's rows wait for the model's worker sort to land before grouping.
    bool m_groupAfterSort = false;
    // Between the model's sortAboutToBeChanged and sortChanged.
    bool m_applyingSort = false;
    QTimer *m_populateTimer;
    int m_populateRows = 4000;
    int m_populateMilliseconds = 8;
    // The keys of the texts met in the grouped column since the last reset.
    mutable QHash<QString, QString> m_textKeys;
};

#endif // GROUPEDITEMSMANAGER_H
