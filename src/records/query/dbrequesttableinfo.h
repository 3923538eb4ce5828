#ifndef DBREQUESTTABLEINFO_H
#define DBREQUESTTABLEINFO_H

#include "dbtablefielddata.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class DBRequestInfo;

// The columns of one table of a view request: the name and the field descriptor at every
// column index of that table's SELECT (an empty name where the table has nothing there).
// Created and owned by its DBRequestInfo; the look-ups by index follow rebuildMaps().
class DBRequestTableInfo
{
public:
    DBRequestTableInfo(const QString &tableName, DBRequestInfo *owner);
    // A copy of another entry for another description.
    DBRequestTableInfo(const DBRequestTableInfo &other, DBRequestInfo *owner);

    const QString &tableName() const { return m_tableName; }
    DBRequestInfo *owner() const { return m_owner; }

    void clear();
    void setColumns(const QStringList &columns) { m_columns = columns; }
    const QStringList &columns() const { return m_columns; }
    // Stores a copy of the descriptor of that column name, replacing an earlier one.
    void setFieldData(const QString &name, const DBTableFieldData &field) { m_fieldsByName.insert(name, field); }
    // Rebuilds the look-ups by index and by name from the columns and the descriptors.
    void rebuildMaps();

    int columnCount() const { return m_columns.size(); }
    // Empty when there is no column at that index.
    QString columnName(int index) const;
    // -1 when no column has that name; a name given twice answers its last index.
    int columnIndex(const QString &name) const { return m_indexByName.value(name, -1); }
    // A default descriptor when none was stored for the name.
    DBTableFieldData fieldData(const QString &name) const { return m_fieldsByName.value(name); }
    // Null when there is no column at that index; valid until the next rebuildMaps().
    const DBTableFieldData *fieldAt(int index) const;

private:
    QString m_tableName;
    QStringList m_columns;
    QMap<QString, int> m_indexByName;
    QVector<QString> m_nameByIndex;
    QMap<QString, DBTableFieldData> m_fieldsByName;
    QVector<DBTableFieldData> m_fieldsByIndex;
    DBRequestInfo *m_owner;
};

#endif // DBREQUESTTABLEINFO_H
