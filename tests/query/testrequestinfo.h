#ifndef TESTREQUESTINFO_H
#define TESTREQUESTINFO_H

#include "dbrequestinfo.h"
#include "dbrequesttableinfo.h"
#include "dbtablefielddata.h"

#include <QList>
#include <QPair>

// One table of a view request as its column description lists it: the descriptor at every
// column index, a descriptor without a name where the table has nothing there.
typedef QPair<QString, QList<DBTableFieldData>> TestRequestTable;

// Fills a request description in the order the view request's column description does.
inline void fillRequestInfo(DBRequestInfo &info, const QList<TestRequestTable> &tables)
{
    info.clearTables();
    QStringList names;
    int columns = 0;
    for (const TestRequestTable &table : tables) {
        names << table.first;
        DBRequestTableInfo *entry = info.tableEntry(table.first, true);
        entry->clear();
        QStringList columnNames;
        for (const DBTableFieldData &field : table.second)
            columnNames << field.name();
        entry->setColumns(columnNames);
        for (const DBTableFieldData &field : table.second) {
            if (!field.name().isEmpty())
                entry->setFieldData(field.name(), field);
        }
        columns = qMax(columns, columnNames.size());
    }
    info.setTables(names);
    info.setColumnCount(columns);
    info.setImageColumn(2);
    for (const QString &name : names)
        info.tableEntry(name, false)->rebuildMaps();
}

// The program's own first columns of every view request row.
inline QList<DBTableFieldData> requestColumns(const QList<DBTableFieldData> &fields)
{
    return QList<DBTableFieldData>{DBTableFieldData("id", DBTableFieldData::Integer),
                                   DBTableFieldData("reserved_table_name", DBTableFieldData::Text),
                                   DBTableFieldData("cover", DBTableFieldData::Image)} +
           fields;
}

#endif // TESTREQUESTINFO_H
