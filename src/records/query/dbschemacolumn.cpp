/*
 * Translates between declared SQL types and a small type code, and compares columns by name, code
 * and key flag. Schema comparison rests on that equality.
 */
#include "dbschemacolumn.h"

DBSchemaColumn::DBSchemaColumn() = default;

DBSchemaColumn::DBSchemaColumn(const QString &name, int typeCode) : m_name(name.toLower()), m_typeCode(typeCode) {}

QString DBSchemaColumn::sqlType() const
{
    switch (m_typeCode) {
    case 0:
        return m_primaryKey ? QStringLiteral("INTEGER PRIMARY KEY") : QStringLiteral("INTEGER");
    case 1:
        return QStringLiteral("REAL");
    case 2:
        return QStringLiteral("TEXT");
    default:
        return QString();
    }
}

bool DBSchemaColumn::parseType(const QString &text)
{
    const QString type = text.toLower();
    // The flag is only ever raised here; a text without these words leaves an earlier
    // setPrimaryKey(true) in force.
    if (type.contains(QLatin1String("primary key")))
        m_primaryKey = true;
    // Matches by substring, so lengths and constraints don't matter: "varchar(255)" gives 2,
    // "blob" gives -1.
    if (type.contains(QLatin1String("integer")))
        m_typeCode = 0;
    else if (type.contains(QLatin1String("real")))
        m_typeCode = 1;
    else if (type.contains(QLatin1String("text")) || type.contains(QLatin1String("varchar")))
        m_typeCode = 2;
    else
        m_typeCode = -1;
    return true;
}

bool DBSchemaColumn::operator==(const DBSchemaColumn &other) const
{
    return m_name == other.m_name && m_typeCode == other.m_typeCode && m_primaryKey == other.m_primaryKey;
}
