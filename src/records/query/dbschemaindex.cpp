#include "dbschemaindex.h"

#include "dbsqlutil.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

DBSchemaIndex::DBSchemaIndex() = default;

DBSchemaIndex::DBSchemaIndex(const QString &name) : m_name(name.toLower()) {}

QString DBSchemaIndex::createSql(const QSqlDriver *driver) const
{
    QStringList columns;
    // Columns keep their list order, which is the order of the index key in the database.
    for (const QString &column : m_columns)
        columns.append(DBSqlUtil::quoteIdentifier(column, driver));
    return QLatin1String("CREATE INDEX ") + DBSqlUtil::quoteIdentifier(m_name, driver) + QLatin1String(" ON ") +
           DBSqlUtil::quoteIdentifier(m_table, driver) + QLatin1String(" (") + columns.join(QLatin1Char(',')) +
           QLatin1String(");");
}

QString DBSchemaIndex::dropSql(const QSqlDriver *driver) const
{
    return QLatin1String("DROP INDEX ") + DBSqlUtil::quoteIdentifier(m_name, driver) + QLatin1Char(';');
}

bool DBSchemaIndex::hasSameDefinition(const DBSchemaIndex &other) const
{
    // With the sizes equal, one pass over this side's columns is enough for lists without repeats:
    // (a,b) matches (b,a), while (a,b) against (a,c) fails at b.
    if (m_name != other.m_name || m_table != other.m_table || m_columns.size() != other.m_columns.size())
        return false;
    for (const QString &column : m_columns) {
        if (!other.m_columns.contains(column))
            return false;
    }
    return true;
}

QList<DBSchemaIndex> DBSchemaIndex::fromDatabase(const QSqlDatabase &database, QString *errorText)
{
    QList<QPair<QString, QString>> objects;
    if (!DBSqlUtil::readSchemaObjects(database, QStringLiteral("index"), &objects, errorText))
        return QList<DBSchemaIndex>();

    QList<DBSchemaIndex> indexes;
    for (const auto &object : qAsConst(objects)) {
        QSqlQuery info(database);
        // One failed query discards the indexes read so far, so a caller never gets a partial
        // list.
        if (!DBSqlUtil::execPragma(info, QStringLiteral("index_info"), object.first, errorText))
            return QList<DBSchemaIndex>();
        // index_info: seqno, cid, name (NULL for an expression).
        QStringList columns;
        // An expression's NULL name becomes an empty string and still takes its place in the list.
        while (info.next())
            columns.append(info.value(2).toString());
        DBSchemaIndex index(object.first);
        index.setTable(object.second);
        index.setColumns(columns);
        indexes.append(index);
    }
    return indexes;
}
