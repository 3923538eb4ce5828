#ifndef GROUPEDVIEWITEM_H
#define GROUPEDVIEWITEM_H

#include <QList>
#include <QMetaType>
#include <QPersistentModelIndex>
#include <QString>

// One record shown in the full-screen explorer of a group.
struct GroupedViewItem {
    QPersistentModelIndex index;
    // A "qrc:" or local-file URL.
    QString imageUrl;
    QString description;
};

Q_DECLARE_METATYPE(GroupedViewItem)
Q_DECLARE_METATYPE(QList<GroupedViewItem>)

#endif // GROUPEDVIEWITEM_H
