#ifndef DBSCHEMAINDEX_H
#define DBSCHEMAINDEX_H

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlDriver;

// An index as the schema describes it, wanted or stored.
class DBSchemaIndex
{
public:
    DBSchemaIndex();
    // The name is kept in lower case.
    explicit DBSchemaIndex(const QString &name);

    bool isValid() const { return !m_name.isEmpty() && !m_table.isEmpty(); }
    const QString &name() const { return m_name; }
    const QString &table() const { return m_table; }
    void setTable(const QString &table) { m_table = table; }
    const QStringList &columns() const { return m_columns; }
    void setColumns(const QStringList &columns) { m_columns = columns; }

    QString createSql(const QSqlDriver *driver = nullptr) const;
    QString dropSql(const QSqlDriver *driver = nullptr) const;
    // Same name, same table and the same columns in any order (all case-sensitive).
    bool hasSameDefinition(const DBSchemaIndex &other) const;

    // The indexes made by CREATE INDEX that a database holds. SQLite's own indexes and
    // those whose names break the program's name rule are left out. On failure the list
    // is empty and errorText is set when given.
    static QList<DBSchemaIndex> fromDatabase(const QSqlDatabase &database, QString *errorText = nullptr);

private:
    QString m_name;
    QString m_table;
    QStringList m_columns;
};

#endif // DBSCHEMAINDEX_H
