#ifndef PERSISTENTMODELINDEXLIST_H
#define PERSISTENTMODELINDEXLIST_H

#include <QList>
#include <QMetaType>
#include <QPersistentModelIndex>

// Records as the views name them: the persistent indexes of column 0 of their rows.
typedef QList<QPersistentModelIndex> QPersistentModelIndexList;

Q_DECLARE_METATYPE(QPersistentModelIndexList)

#endif // PERSISTENTMODELINDEXLIST_H
