#ifndef DBSCHEMAPLAN_H
#define DBSCHEMAPLAN_H

#include "dbsyncstep.h"

#include <QList>
#include <QPair>
#include <QStringList>

// The statements that bring a database in line with the masks (DBFactory::synchronizeSchema),
// in the order they must run, and what must happen around them.
class DBSchemaPlan
{
public:
    // Tables created, dropped, given new columns or rebuilt through "<table>_backup".
    QList<DBSyncStep> tableQueries;
    // Indexes created, dropped or replaced.
    QList<DBSyncStep> indexQueries;

    // Given by the caller: stored tables without a mask that may be dropped although they
    // hold rows, because the user said so.
    QStringList confirmedDrops;
    // Stored tables without a mask that hold rows and were not confirmed: they are kept,
    // and listed here so that the caller can ask the user about them.
    QStringList keptTables;
    // The same for columns of a masked table that no field names any more, as "table.column":
    // one that holds values is dropped only when confirmedColumnDrops names it; otherwise it
    // stays in the table and is listed in keptColumns. Empty ones go.
    QStringList confirmedColumnDrops;
    QStringList keptColumns;
    // Picture files of the image columns that leave rebuilt tables, removed only once the
    // plan has committed: (attached-files folder of the table, column name).
    QList<QPair<QString, QString>> leavingPictures;

    bool isEmpty() const { return tableQueries.isEmpty() && indexQueries.isEmpty(); }
};

#endif // DBSCHEMAPLAN_H
