#ifndef CREATEDRECORDSHANDOVER_H
#define CREATEDRECORDSHANDOVER_H

#include "dbrecordsnapshot.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVector>

class SQLModel;

// Puts the records created elsewhere that the view shows into the rows of a view panel's
// model. A batch of up to FirstPart records goes in at once; a larger one (an import's
// thousands) a part per turn of the event loop, each part sized to take about ten
// milliseconds, so that the window does not stall, and a batch that comes while one is on its
// way goes in behind it. Once a batch is in, a sorted model sorts its rows again and they are
// looked for, a part per turn, by their records. Each batch ends with rowsTaken.
class CreatedRecordsHandOver : public QObject
{
    Q_OBJECT
public:
    // Batches up to this many records go into the model at once.
    static constexpr int FirstPart = 2048;

    explicit CreatedRecordsHandOver(SQLModel *model, QObject *parent = nullptr);
    ~CreatedRecordsHandOver() override;

    // One announcement of created records; those the view does not show are left out.
    void take(const QVector<DBRecordSnapshot> &records);
    // A new request or a reset of the rows: the records still on their way are not its rows.
    void drop();

signals:
    // A batch is in: its rows that stayed, `current` the last record's. With `records`, they are
    // valid indexes of column 0 in row order, each row once, and `records` holds exactly them;
    // null when they were not collected that way. Only for a direct connection: the set lives
    // as long as the call.
    void rowsTaken(const QList<QPersistentModelIndex> &rows, const QPersistentModelIndex &current,
                   const QSet<QPersistentModelIndex> *records);

private:
    // Moves the next part of the first batch into the model; once it is in, re-sorts and hands
    // its rows over, as a small batch is at once.
    void takeNextPart();
    // Once a batch into a sorted view is in and the rows are in order: looks for its records
    // a part of the rows per turn, then hands the rows found over.
    void findRecords();
    // The batch is done: the next one may start, and its rows are handed over.
    void finishBatch(const QList<QPersistentModelIndex> &rows, const QPersistentModelIndex &current,
                     const QSet<QPersistentModelIndex> *records);
    // A batch starts with an empty set, its rows one run until something moves them.
    void startBatch();

    SQLModel *m_model;
    // The batches in order, the next record of the first one, the rows it has added, the size
    // of the next part.
    QList<QVector<DBRecordSnapshot>> m_batches;
    int m_next = 0;
    QList<QPersistentModelIndex> m_rows;
    // The same rows in a set, filled a part at a time while they stay one run from the first
    // row the batch added (no row put in between, removed or moved): the selection's set and
    // range are then ready when the batch is in.
    QSet<QPersistentModelIndex> m_set;
    int m_firstRow = -1;
    bool m_inRun = true;
    // Into a sorted view, the batch's records by table and id, with their place in the batch,
    // instead of their rows: the sort would move every persistent index held, in one turn.
    // Once the batch is in and the rows no longer being sorted, the rows are looked at from
    // the first one (again if rows come, go or move meanwhile), m_rows and m_set collecting
    // those of the records.
    QHash<QString, QHash<qint64, int>> m_ids;
    int m_places = 0;
    bool m_byRecord = false;
    bool m_finding = false;
    bool m_findAgain = false;
    int m_findNext = 0;
    QPersistentModelIndex m_current;
    int m_currentPlace = -1;
    int m_part = 0;
    quint64 m_generation = 0;
    QTimer m_timer;
};

#endif // CREATEDRECORDSHANDOVER_H
