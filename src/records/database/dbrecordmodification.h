#ifndef DBRECORDMODIFICATION_H
#define DBRECORDMODIFICATION_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DBRecordSnapshot;

// The change of the records of one table: the columns concerned and either one row of
// values shared by every id, or one row per id (row i for id i).
class DBRecordModification
{
public:
    // At least one id and exactly one row; tested first, so one id with one row is shared.
    bool hasSharedRow() const { return !ids.isEmpty() && rows.size() == 1; }
    bool hasRowPerRecord() const { return !ids.isEmpty() && rows.size() == ids.size(); }

    QString table;
    QStringList columns;
    QList<qint64> ids;
    QList<QList<QVariant>> rows;
    // The edited snapshots of a shared row, which the first write updates. They point into
    // the caller's vector, so they are only valid while it lives (during the first write).
    QList<DBRecordSnapshot *> snapshots;
};

// The shape of the entries buildRecordModifications appends.
enum class RecordModificationMode {
    // One row for every id: the values of the table's first snapshot (the values entered).
    SharedRow = 0,
    // One row per snapshot: each record's own values (what an undo gives back).
    RowPerRecord = 1,
};

// Appends one entry per table of the snapshots (tables in name order), of the given shape;
// a value outside the enumeration appends nothing. The computed loan state is never a
// column. Always true.
bool buildRecordModifications(QList<DBRecordModification> &modifications, RecordModificationMode mode,
                              QVector<DBRecordSnapshot> &snapshots, const QStringList &columns);

#endif // DBRECORDMODIFICATION_H
