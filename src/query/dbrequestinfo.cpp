#include "dbrequestinfo.h"

#include "dbrequesttableinfo.h"
#include "dbtablefielddata.h"

DBRequestInfo::DBRequestInfo() = default;

DBRequestInfo::~DBRequestInfo()
{
    qDeleteAll(m_tableInfos);
}

void DBRequestInfo::clear()
{
    m_imageColumn = -1;
    m_columnCount = 0;
    m_reservedColumnIndexes.clear();
    clearTables();
    m_categoryColumnIndexes.clear();
}

void DBRequestInfo::clearTables()
{
    m_tables.clear();
    qDeleteAll(m_tableInfos);
    m_tableInfos.clear();
}

DBRequestTableInfo *DBRequestInfo::tableEntry(const QString &table, bool create)
{
    DBRequestTableInfo *entry = m_tableInfos.value(table);
    if (!entry && create) {
        entry = new DBRequestTableInfo(table, this);
        m_tableInfos.insert(table, entry);
    }
    return entry;
}

const DBRequestTableInfo *DBRequestInfo::constTableEntry(const QString &table) const
{
    return m_tableInfos.value(table);
}

QString DBRequestInfo::columnNameOf(const QString &table, int index) const
{
    const DBRequestTableInfo *entry = constTableEntry(table);
    return entry ? entry->columnName(index) : QString();
}

int DBRequestInfo::columnIndexOf(const QString &table, const QString &name) const
{
    const DBRequestTableInfo *entry = constTableEntry(table);
    return entry ? entry->columnIndex(name) : -1;
}

int DBRequestInfo::columnIndex(const QString &key) const
{
    const QStringList parts = key.split(QLatin1Char('/'));
    if (parts.size() == 2)
        return columnIndexOf(parts.at(0), parts.at(1));
    for (const QString &table : m_tables) {
        const DBRequestTableInfo *entry = constTableEntry(table);
        if (entry && entry->columnIndex(key) >= 0)
            return entry->columnIndex(key);
    }
    return -1;
}

const DBTableFieldData *DBRequestInfo::firstTableFieldAt(int index) const
{
    if (m_tables.isEmpty())
        return nullptr;
    const DBRequestTableInfo *entry = constTableEntry(m_tables.first());
    return entry ? entry->fieldAt(index) : nullptr;
}

QList<DBTableFieldData> DBRequestInfo::fieldsAtColumn(int index) const
{
    QList<DBTableFieldData> fields;
    for (const QString &table : m_tables) {
        const DBRequestTableInfo *entry = constTableEntry(table);
        if (!entry)
            continue;
        const DBTableFieldData field = entry->fieldData(entry->columnName(index));
        if (!fields.contains(field))
            fields.append(field);
    }
    return fields;
}

QVariant DBRequestInfo::fieldData(const DBTableFieldData *field, const QVariant &value, int role)
{
    if (!field)
        return value;
    switch (role) {
    case FieldTypeRole:
        return field->type();
    case Qt::TextAlignmentRole:
        return int(field->alignment());
    case FieldDataRole: {
        static const int registered = qRegisterMetaType<const DBTableFieldData *>("const DBTableFieldData*");
        Q_UNUSED(registered)
        return QVariant::fromValue(field);
    }
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case KeyRole:
        return value;
    default:
        // Sizes, fonts, colours and the like: a field has none of its own.
        return QVariant();
    }
}

QVariant DBRequestInfo::fieldValue(const QString &table, int column, const QVariant &value, int role) const
{
    const DBRequestTableInfo *entry = constTableEntry(table);
    return fieldData(entry ? entry->fieldAt(column) : nullptr, value, role);
}

QVariant DBRequestInfo::data(const SQLEngineRecord *record, int column, int role) const
{
    if (!record)
        return QVariant();
    return fieldValue(record->value(tableColumn).toString(), column, record->value(column), role);
}

QString DBRequestInfo::columnLabels(int column) const
{
    QStringList labels;
    for (const DBTableFieldData &field : fieldsAtColumn(column)) {
        const QString text = field.displayName();
        if (!text.isEmpty() && !labels.contains(text))
            labels << text;
    }
    return labels.isEmpty() ? QString() : labels.join(QStringLiteral(" / "));
}

QVariant DBRequestInfo::headerData(int section, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return columnLabels(section);
    case Qt::TextAlignmentRole: {
        const QList<DBTableFieldData> fields = fieldsAtColumn(section);
        return int((fields.isEmpty() ? DBTableFieldData() : fields.first()).alignment());
    }
    default:
        return QVariant();
    }
}
