#ifndef DBRECORDLOCATION_H
#define DBRECORDLOCATION_H

#include <QPersistentModelIndex>

// Where one stored record is: its id and, when a view shows it, its row.
class DBRecordLocation
{
public:
    explicit DBRecordLocation(qint64 id = -1, const QModelIndex &index = QModelIndex()) : id(id), index(index) {}

    qint64 id;
    // As for a snapshot: true when the view request the user sees accepts the record.
    bool matchesView = false;
    QPersistentModelIndex index;
};

#endif // DBRECORDLOCATION_H
