/*
 * Holds a column list and descriptors stored by name, and derives from them the look-ups that go
 * by index or from a name to its index. New columns or descriptors show in those look-ups only
 * after rebuildMaps() has run.
 */
#include "dbrequesttableinfo.h"

DBRequestTableInfo::DBRequestTableInfo(const QString &tableName, DBRequestInfo *owner)
    : m_tableName(tableName), m_owner(owner)
{
}

DBRequestTableInfo::DBRequestTableInfo(const DBRequestTableInfo &other, DBRequestInfo *owner)
    : m_tableName(other.m_tableName)
    , m_columns(other.m_columns)
    , m_indexByName(other.m_indexByName)
    , m_nameByIndex(other.m_nameByIndex)
    , m_fieldsByName(other.m_fieldsByName)
    , m_fieldsByIndex(other.m_fieldsByIndex)
    , m_owner(owner)
{
}

void DBRequestTableInfo::clear()
{
    m_columns.clear();
    m_indexByName.clear();
    m_nameByIndex.clear();
    m_fieldsByName.clear();
    m_fieldsByIndex.clear();
}

void DBRequestTableInfo::rebuildMaps()
{
    m_nameByIndex = m_columns.toVector();
    m_indexByName.clear();
    // A repeated name overwrites its earlier index: columns a, b, a leave a at 2.
    for (int i = 0; i < m_nameByIndex.size(); ++i)
        m_indexByName.insert(m_nameByIndex.at(i), i);
    m_fieldsByIndex.clear();
    m_fieldsByIndex.reserve(m_nameByIndex.size());
    // A name without a stored descriptor adds a default one, so both vectors keep the same length
    // and indexes.
    for (const QString &name : qAsConst(m_nameByIndex))
        m_fieldsByIndex.append(fieldData(name));
}

QString DBRequestTableInfo::columnName(int index) const
{
    return m_nameByIndex.value(index);
}

const DBTableFieldData *DBRequestTableInfo::fieldAt(int index) const
{
    return index >= 0 && index < m_fieldsByIndex.size() ? &m_fieldsByIndex.at(index) : nullptr;
}
