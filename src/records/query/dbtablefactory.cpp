/*
 * Registers table definitions by their sqlNameKey() and answers lookups from two sources. table(),
 * tableNames(), tablesHaveField() and existingTables() read the definitions themselves, while
 * fieldMap(), fieldList() and findField() read copies that loadTables() makes. After
 * loadTableFields() or a change to a definition, loadTables() therefore has to run before the
 * second group sees it. maskFields() and sortTableFields() are static and use none of this state.
 */
#include "dbtablefactory.h"

#include "dbreservedcolumns.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "masklayoutitemdata.h"

#include <algorithm>

DBTableFactory::DBTableFactory(QObject *parent) : QObject(parent) {}

DBTableFactory::~DBTableFactory()
{
    clear();
}

void DBTableFactory::loadTableFields(DBTableData *table)
{
    if (!table)
        return;
    if (table->name().isEmpty()) {
        // Taken all the same: the caller hands it over either way.
        delete table;
        return;
    }
    const QString key = DBSqlUtil::sqlNameKey(table->name());
    DBTableData *previous = m_tables.value(key);
    // Registering the same pointer again must not delete it, since it goes back into the map
    // below. A pointer got earlier from table() dangles once its definition is replaced.
    if (previous != table)
        delete previous;
    m_tables.insert(key, table);
}

void DBTableFactory::loadTables()
{
    m_fieldMaps.clear();
    m_fieldLists.clear();
    for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it) {
        if (!it.value())
            continue;
        QMap<QString, DBTableFieldData> map;
        const QList<DBTableFieldData> fields = it.value()->fields();
        // Of two fields whose names differ only in ASCII case, the later one takes the map entry;
        // the list keeps both, in table order.
        for (const DBTableFieldData &field : fields)
            map.insert(DBSqlUtil::sqlNameKey(field.name()), field);
        m_fieldMaps.insert(it.key(), map);
        m_fieldLists.insert(it.key(), fields);
    }
}

void DBTableFactory::clear()
{
    qDeleteAll(m_tables);
    m_tables.clear();
    m_fieldMaps.clear();
    m_fieldLists.clear();
}

DBTableData *DBTableFactory::table(const QString &name) const
{
    return m_tables.value(DBSqlUtil::sqlNameKey(name));
}

QStringList DBTableFactory::tableNames() const
{
    return m_tables.keys();
}

QMap<QString, DBTableFieldData> DBTableFactory::fieldMap(const QString &tableName) const
{
    return m_fieldMaps.value(DBSqlUtil::sqlNameKey(tableName));
}

QList<DBTableFieldData> DBTableFactory::fieldList(const QString &tableKey) const
{
    return m_fieldLists.value(tableKey);
}

bool DBTableFactory::findField(const QString &tableName, const QString &fieldName, DBTableFieldData *out) const
{
    if (fieldName.isEmpty())
        return false;
    // Answered before the table is looked up, so these two names are found even for an unknown
    // table. The match is exact: "ID" goes on to the field map.
    if (fieldName == QLatin1String("id") || fieldName == reservedTableNameName())
        return true;
    const auto table = m_fieldMaps.constFind(DBSqlUtil::sqlNameKey(tableName));
    if (table == m_fieldMaps.cend())
        return false;
    const auto field = table->constFind(DBSqlUtil::sqlNameKey(fieldName));
    if (field == table->cend())
        return false;
    if (out)
        *out = field.value();
    return true;
}

bool DBTableFactory::containsField(const QString &tableName, const QString &fieldName) const
{
    DBTableFieldData scratch;
    return findField(tableName, fieldName, &scratch);
}

// An empty list of tables gives true, an unknown table false. "id" has no special standing here,
// unlike in findField(): it counts only if the definition holds such a field.
bool DBTableFactory::tablesHaveField(const QStringList &tableNames, const QString &fieldName) const
{
    for (const QString &name : tableNames) {
        const DBTableData *definition = table(name);
        if (!definition || !definition->hasField(fieldName))
            return false;
    }
    return true;
}

// Keeps the caller's spelling, order and duplicates.
QStringList DBTableFactory::existingTables(const QStringList &tableNames) const
{
    QStringList existing;
    for (const QString &name : tableNames) {
        if (table(name))
            existing.append(name);
    }
    return existing;
}

// The sort is not stable, so fields that compare equal, such as two with the same label, may end
// up in either order.
void DBTableFactory::sortTableFields(QList<DBTableFieldData> &fields)
{
    std::sort(fields.begin(), fields.end(), DBTableFieldData::displayOrderLess);
}

QList<DBTableFieldData> DBTableFactory::maskFields(const QList<MaskLayoutItemData *> &items, bool placedOnly,
                                                   bool fixLabels)
{
    QList<DBTableFieldData> result;
    for (MaskLayoutItemData *item : items) {
        if (!item || !item->hasColumns() || (placedOnly && !item->isPlaced()))
            continue;
        const QList<DBTableFieldData> descriptors = item->columnDescriptors();
        for (DBTableFieldData descriptor : descriptors) {
            if (!descriptor.isPlainField())
                continue;
            // Set before the label is read, because label() asks the item for its text unless a
            // label is already fixed.
            descriptor.setMaskItem(item);
            if (fixLabels)
                descriptor.setLabel(descriptor.label());
            result.append(descriptor);
        }
    }
    return result;
}
