#ifndef SQLMODEL_H
#define SQLMODEL_H

#include "dbrequestinfo.h"
#include "sqlenginerecords.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVector>

#include <memory>

class DBRecordSnapshot;
class DBSnapshotColumns;
class RecordControllerInterface;
class SQLEngine;
class SQLEngineTask;
class QThreadPool;
namespace SQLModelSorting
{
struct TextKeys;
}

typedef QHash<QPersistentModelIndex, SQLEngineRecord> SQLModelRecordHash;

// One sort asked of SQLModel: its key columns, order, and whether it turns equal records around.
struct SQLModelSortStage {
    QList<int> keyColumns;
    Qt::SortOrder order = Qt::AscendingOrder;
    bool turnsTies = false;
};

// The flat item model through which the views of one view panel read the rows of the
// current view request. It posts the request's SQL to the query thread, inserts the rows
// as they stream back (one insertion per chunk), sorts them in memory, and patches them
// from record snapshots when records are saved, created or removed elsewhere.
// Column c of row r is the c-th value of the r-th record as the SELECT yields it; the
// request description (requestInfo) says which field stands behind each column per table.
// setQuery takes the columns that came with the statement, or those the caller filled into
// requestInfo() before (tests, benchmarks).
class SQLModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // Roles the model answers itself, besides those of DBRequestInfo.
    enum Role { GroupSelectedRole = Qt::UserRole + 2, RawValueRole = DBRequestInfo::RawValueRole };

    explicit SQLModel(SQLEngine *engine, RecordControllerInterface *guiProxy = nullptr, QObject *parent = nullptr);
    ~SQLModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The columns announced to the views: the request's column count once setQuery or
    // clear has announced it.
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Sorts the loaded rows, or remembers the sort while loading or empty. Many rows are
    // sorted by a worker thread and reordered on a later turn of the event loop; sortChanged
    // tells when the rows are in their new order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // True while a worker sorts the rows and the model waits to reorder them.
    bool isSorting() const { return m_sortJob != nullptr; }
    // The distinct texts whose collation keys are made, for the sorts to come; they are made
    // on a thread of the model's own as the rows arrive.
    int keyedTextCount() const;
    // From this many rows on, sorts run on a worker thread; fewer sort at once.
    void setBackgroundSortRows(int rows) { m_backgroundSortRows = rows; }

    DBRequestInfo &requestInfo() { return m_requestInfo; }
    const DBRequestInfo &requestInfo() const { return m_requestInfo; }
    // The columns that break ties, in order.
    void setProperties(const QList<int> &properties) { m_properties = properties; }
    const QList<int> &properties() const { return m_properties; }
    // Abandons the posted tasks: queued ones are dropped, the running statement interrupted.
    void cancelRunningTasks();
    // The effective sort: the pending one when set, else the last one performed.
    int sortColumn() const;
    Qt::SortOrder sortOrder() const;
    bool isSearching() const { return m_searching; }
    // Null outside the loaded rows.
    SQLEngineRecord *recordAt(int row) const;
    // The column names of each table of the loaded rows.
    QMap<QString, QStringList> fieldNames() const;
    int imageColumn() const { return m_requestInfo.imageColumn(); }

    // Posts the statement of a view request with the columns it lays out.
    void setQuery(const QString &sql, const DBRequestInfo &columns);

    // Patches of the loaded rows from the snapshots of saved, created and removed records.
    void updateRecords(const QVector<DBRecordSnapshot> &snapshots);
    QList<QPersistentModelIndex> insertRecords(const QVector<DBRecordSnapshot> &snapshots);
    // The rows of insertRecords without its re-sort, for a caller that hands a large batch over
    // in parts, a turn of the event loop each, and re-sorts once the last part is in.
    QList<QPersistentModelIndex> appendRecords(const QVector<const DBRecordSnapshot *> &snapshots);
    void removeRecords(const QVector<DBRecordSnapshot> &snapshots);

    // The item-model signal beside the model's own overload below.
    using QAbstractItemModel::dataChanged;

public slots:
    void setQuery(const QString &sql);
    void setQuery(const QString &sql, bool unused);
    void clear();
    void resetProperties();
    void reSort();

signals:
    void searching(bool searching);
    void columnsUpdated();
    void sortAboutToBeChanged(int column, Qt::SortOrder order);
    void sortChanged(int column, Qt::SortOrder order);
    // After updateRecords: each updated row's values before the update, followed by the
    // snapshot's image-changed flag.
    void dataChanged(const SQLModelRecordHash &oldValues);
    void rowCountChanged(int oldCount, int newCount);

private slots:
    void sqlEngine_taskStarted(const SQLEngineTask &task);
    void sqlEngine_taskProgressed(const SQLEngineTask &task);
    void sqlEngine_taskFinished(const SQLEngineTask &task);

private:
    // Without columns, those of requestInfo() stay.
    void postQuery(const QString &sql, const DBRequestInfo *columns);
    void refreshColumns();
    void insertChunk(const SQLEngineTask &task);
    void takeChunk(const SQLEngineTask &task, bool ours, bool cancelled);
    void forgetCancelledBefore(int taskId);
    void releaseRows(const SQLEngineRecords &records);
    void reSortIfNeeded();
    // After a patch: a query posted but not started yet would wipe the patched rows when it
    // starts, and may have read the table before the change; it is posted again.
    void repostUnstartedQuery();
    // The values of a snapshot laid out as the request's columns of its table.
    SQLEngineRecord snapshotRecord(const DBRecordSnapshot &snapshot, DBSnapshotColumns &columns) const;
    // Moves the rows into the given order (old row of each new row) as one layout change; the
    // rows in that order when a worker has laid them out already.
    void applyOrder(const QVector<int> &order, const SQLEngineRecordList &sortedRows = SQLEngineRecordList());
    struct SortJob;
    // Has the collation keys of the texts of the rows from firstRow on made on the key thread.
    void keyTexts(int firstRow);
    void dropTextKeys();
    // Runs on the GUI thread once a worker has sorted.
    void sortJobFinished(const std::shared_ptr<SortJob> &job);
    // Reorders the rows into a sorted order and tells the views.
    void finishSort(const QVector<int> &sorted, int column, Qt::SortOrder order,
                    const SQLEngineRecordList &sortedRows = SQLEngineRecordList());
    // The loaded rows changed: a sort running on the old ones is dropped.
    void rowsChangedUnderSort();
    void dropSortJob();

    DBRequestInfo m_requestInfo;
    QPointer<SQLEngine> m_engine;
    RecordControllerInterface *m_guiProxy = nullptr;
    SQLEngineRecords *m_result = nullptr;
    QList<int> m_properties;
    QList<int> m_pendingTaskIds;
    // This model's abandoned tasks that may still deliver rows.
    QList<int> m_cancelledTaskIds;
    QString m_sql;
    int m_lastStartedTaskId = -1;
    bool m_searching = false;
    int m_columnsShown = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_pendingSortColumn = -1;
    Qt::SortOrder m_pendingSortOrder = Qt::AscendingOrder;
    // The worker's sort whose result the model waits for.
    std::shared_ptr<SortJob> m_sortJob;
    // Counts the changes of the loaded rows and of the sort: a worker's result of another
    // generation is stale.
    quint64 m_sortGeneration = 0;
    // The sorts asked for since the rows were last ordered, and the sort the rows' order
    // stands for: a worker applies them all, so the result is the one of sorting at once.
    QVector<SQLModelSortStage> m_sortStages;
    int m_rowsSortColumn = -1;
    Qt::SortOrder m_rowsSortOrder = Qt::AscendingOrder;
    int m_backgroundSortRows = 20000;
    // The collation keys of the loaded texts, made one chunk after the other on the key thread.
    std::shared_ptr<SQLModelSorting::TextKeys> m_textKeys;
    std::unique_ptr<QThreadPool> m_keyPool;
};

Q_DECLARE_METATYPE(SQLModelRecordHash)

// Three-way comparison of two stored values (negative, 0, positive), a strict weak order
// over every kind of value: blanks (null, empty text) first, then NaN, then numbers of
// any type by value (booleans as 0 and 1), then dates and times, then texts in the order
// of TextCollator of their lower-case forms (the system locale's, the root collation's in
// the C and POSIX locales).
int compareVariants(const QVariant &a, const QVariant &b);

#endif // SQLMODEL_H
