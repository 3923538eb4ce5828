#include "dbschematable.h"

#include "dbsqlutil.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace
{

QString joinedNames(const QList<DBSchemaColumn> &columns, const QSqlDriver *driver)
{
    QStringList names;
    for (const DBSchemaColumn &column : columns)
        names.append(DBSqlUtil::quoteIdentifier(column.name(), driver));
    return names.join(QLatin1Char(','));
}

} // namespace

DBSchemaTable::DBSchemaTable() = default;

DBSchemaTable::DBSchemaTable(const QString &name) : m_name(name.toLower()) {}

void DBSchemaTable::addColumn(const DBSchemaColumn &column)
{
    m_columns.append(column);
}

// The name is normalised before the search, and the first match wins. Without a match the result
// is a default column, whose isValid() is false.
DBSchemaColumn DBSchemaTable::column(const QString &name) const
{
    const QString key = DBSqlUtil::sqlNameKey(name);
    for (const DBSchemaColumn &column : m_columns) {
        if (column.name() == key)
            return column;
    }
    return DBSchemaColumn();
}

// This table is the stored side and the other the wanted one. A column missing on one side is
// compared with a default column and so differs. One whose type or key flag changed lands in both
// lists: stored INTEGER against wanted TEXT puts the INTEGER column in toDrop and the TEXT one in
// toAdd. Column order doesn't count, and the lists are appended to, not cleared first.
bool DBSchemaTable::hasSameColumns(const DBSchemaTable &other, QList<DBSchemaColumn> *toAdd,
                                   QList<DBSchemaColumn> *toDrop) const
{
    bool same = true;
    for (const DBSchemaColumn &column : m_columns) {
        if (other.column(column.name()) != column) {
            same = false;
            if (toDrop)
                toDrop->append(column);
        }
    }
    for (const DBSchemaColumn &column : other.m_columns) {
        if (this->column(column.name()) != column) {
            same = false;
            if (toAdd)
                toAdd->append(column);
        }
    }
    return same;
}

bool DBSchemaTable::needsRebuild(const DBSchemaTable &wanted) const
{
    QList<DBSchemaColumn> toAdd;
    QList<DBSchemaColumn> toDrop;
    if (hasSameColumns(wanted, &toAdd, &toDrop))
        return false;
    // Covers changed columns as well as removed ones, since a change also puts the stored column
    // in this list.
    if (!toDrop.isEmpty())
        return true;
    // SQLite's ALTER TABLE ADD COLUMN can't add a primary key, so a new key column needs a rebuild
    // even when nothing is dropped.
    for (const DBSchemaColumn &column : qAsConst(toAdd)) {
        if (column.isPrimaryKey())
            return true;
    }
    return false;
}

QString DBSchemaTable::createSql(bool temporary, const QSqlDriver *driver) const
{
    QStringList definitions;
    for (const DBSchemaColumn &column : m_columns) {
        const QString type = column.sqlType();
        QString definition = DBSqlUtil::quoteIdentifier(column.name(), driver);
        // A column of unknown type is declared by its name alone, which SQLite accepts.
        if (!type.isEmpty())
            definition += QLatin1Char(' ') + type;
        definitions.append(definition);
    }
    return (temporary ? QLatin1String("CREATE TEMPORARY TABLE ") : QLatin1String("CREATE TABLE ")) +
           DBSqlUtil::quoteIdentifier(m_name, driver) + QLatin1String(" (") + definitions.join(QLatin1Char(',')) +
           QLatin1String(");");
}

QString DBSchemaTable::dropSql(const QSqlDriver *driver) const
{
    return QLatin1String("DROP TABLE ") + DBSqlUtil::quoteIdentifier(m_name, driver) + QLatin1Char(';');
}

QString DBSchemaTable::addColumnSql(const DBSchemaColumn &column, const QSqlDriver *driver) const
{
    QString sql = QLatin1String("ALTER TABLE ") + DBSqlUtil::quoteIdentifier(m_name, driver) +
                  QLatin1String(" ADD COLUMN ") + DBSqlUtil::quoteIdentifier(column.name(), driver);
    const QString type = column.sqlType();
    if (!type.isEmpty())
        sql += QLatin1Char(' ') + type;
    return sql + QLatin1Char(';');
}

// The statements must run in the order given: the rows move to a temporary table, the old table
// goes, the new one takes its place and is refilled, and the temporary table is dropped last. The
// refill writes to this table's name, so the wanted table must bear the same name.
QStringList DBSchemaTable::rebuildSql(const DBSchemaTable &wanted, const QSqlDriver *driver) const
{
    DBSchemaTable backup(m_name + DBSqlUtil::backupSuffix);
    backup.m_columns = m_columns;
    const QString table = DBSqlUtil::quoteIdentifier(m_name, driver);
    const QString backupTable = DBSqlUtil::quoteIdentifier(backup.name(), driver);

    QStringList refill;
    // The INSERT names no columns, so values go in by position and the list must follow the wanted
    // order. Stored (id, a) and wanted (id, b, a) give SELECT id,NULL,a. Matching is by name
    // alone, so a column whose type changed keeps its data.
    for (const DBSchemaColumn &column : wanted.m_columns) {
        bool stored = false;
        for (const DBSchemaColumn &storedColumn : m_columns)
            stored = stored || storedColumn.name() == column.name();
        refill.append(stored ? DBSqlUtil::quoteIdentifier(column.name(), driver) : QStringLiteral("NULL"));
    }

    return {backup.createSql(true, driver),
            QLatin1String("INSERT INTO ") + backupTable + QLatin1String(" SELECT ") + joinedNames(m_columns, driver) +
                QLatin1String(" FROM ") + table + QLatin1Char(';'),
            dropSql(driver),
            wanted.createSql(false, driver),
            QLatin1String("INSERT INTO ") + table + QLatin1String(" SELECT ") + refill.join(QLatin1Char(',')) +
                QLatin1String(" FROM ") + backupTable + QLatin1Char(';'),
            backup.dropSql(driver)};
}

QList<DBSchemaTable> DBSchemaTable::fromDatabase(const QSqlDatabase &database, QString *errorText)
{
    QList<QPair<QString, QString>> objects;
    if (!DBSqlUtil::readSchemaObjects(database, QStringLiteral("table"), &objects, errorText))
        return QList<DBSchemaTable>();

    QList<DBSchemaTable> tables;
    for (const auto &object : qAsConst(objects)) {
        QSqlQuery info(database);
        // A failure part-way returns an empty list instead of the tables read so far.
        if (!DBSqlUtil::execPragma(info, QStringLiteral("table_info"), object.first, errorText))
            return QList<DBSchemaTable>();
        DBSchemaTable table(object.second);
        // table_info: cid, name, type, notnull, dflt_value, pk.
        while (info.next()) {
            const QString name = DBSqlUtil::sqlNameKey(info.value(1).toString());
            // Columns whose names break the name rule are left out of the description.
            if (!DBSqlUtil::isValidSqlName(name))
                continue;
            DBSchemaColumn column(name, -1);
            column.parseType(info.value(2).toString());
            // The pk field is 0 outside the key and otherwise the column's place in it, counted
            // from 1, so each column of a composite key gets the flag. The type text alone, such
            // as "INTEGER", doesn't show it.
            if (info.value(5).toInt() > 0)
                column.setPrimaryKey(true);
            table.addColumn(column);
        }
        // A table none of whose columns passed the name check is not listed.
        if (!table.columns().isEmpty())
            tables.append(table);
    }
    return tables;
}
