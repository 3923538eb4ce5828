/*
 * Groups the snapshots by table in a map sorted by name, then appends the finished entries to the
 * caller's list, leaving whatever it already holds in place.
 */
#include "dbrecordmodification.h"

#include "dbrecordsnapshot.h"
#include "masklayoutloanitemdata.h"

#include <QMap>

bool buildRecordModifications(QList<DBRecordModification> &modifications, RecordModificationMode mode,
                              QVector<DBRecordSnapshot> &snapshots, const QStringList &columns)
{
    if (mode != RecordModificationMode::SharedRow && mode != RecordModificationMode::RowPerRecord)
        return true;
    QStringList kept = columns;
    kept.removeAll(MaskLayoutLoanItemData::loanEnabledColumn());

    QMap<QString, DBRecordModification> byTable;
    for (DBRecordSnapshot &snapshot : snapshots) {
        auto it = byTable.find(snapshot.tableName());
        if (it == byTable.end()) {
            it = byTable.insert(snapshot.tableName(), DBRecordModification());
            it->table = snapshot.tableName();
            it->columns = kept;
        }
        it->ids.append(snapshot.id());
        // Three snapshots of one table give three ids; SharedRow stores only the first one's
        // values, while RowPerRecord stores three rows, which keeps row i beside id i.
        if (mode == RecordModificationMode::RowPerRecord || it->rows.isEmpty()) {
            QList<QVariant> row;
            row.reserve(kept.size());
            for (const QString &column : qAsConst(kept))
                row.append(snapshot.value(column));
            it->rows.append(row);
        }
        // These pointers lead into the caller's vector, so growing or reallocating it before the
        // first write would leave them dangling.
        if (mode == RecordModificationMode::SharedRow)
            it->snapshots.append(&snapshot);
    }
    for (const DBRecordModification &modification : qAsConst(byTable))
        modifications.append(modification);
    return true;
}
