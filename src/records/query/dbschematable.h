#ifndef DBSCHEMATABLE_H
#define DBSCHEMATABLE_H

#include "dbschemacolumn.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlDriver;

// A table as the schema describes it: the one the masks call for, or the one a database
// holds. Compares the two and writes the statements that turn one into the other.
// Identifiers are quoted by the given driver (SQLite's quoting without one).
class DBSchemaTable
{
public:
    DBSchemaTable();
    // The name is kept in lower case.
    explicit DBSchemaTable(const QString &name);

    const QString &name() const { return m_name; }
    const QList<DBSchemaColumn> &columns() const { return m_columns; }
    void addColumn(const DBSchemaColumn &column);
    // Case-insensitive; an invalid column when there is none.
    DBSchemaColumn column(const QString &name) const;

    // Called on the stored table with the wanted one: toAdd receives the wanted columns the
    // stored table lacks or holds differently, toDrop the stored columns the wanted table
    // lacks or wants differently. Column order does not matter. Either list may be null.
    bool hasSameColumns(const DBSchemaTable &other, QList<DBSchemaColumn> *toAdd, QList<DBSchemaColumn> *toDrop) const;
    // Whether the stored table must be rebuilt to become the wanted one: a column goes or
    // changes, or a key column comes (SQLite cannot add one with ALTER TABLE).
    bool needsRebuild(const DBSchemaTable &wanted) const;

    QString createSql(bool temporary, const QSqlDriver *driver = nullptr) const;
    QString dropSql(const QSqlDriver *driver = nullptr) const;
    QString addColumnSql(const DBSchemaColumn &column, const QSqlDriver *driver = nullptr) const;
    // The rebuild of the stored table into the wanted one through a temporary copy named
    // "<table>_backup": create and fill the copy, drop the table, create the wanted table,
    // fill it with the columns the two share (NULL for new ones), drop the copy.
    QStringList rebuildSql(const DBSchemaTable &wanted, const QSqlDriver *driver = nullptr) const;

    // The tables a database holds, in the order of its schema. SQLite's own tables and
    // objects whose names break the program's name rule are left out; so are columns
    // with such names. On failure the list is empty and errorText is set when given.
    static QList<DBSchemaTable> fromDatabase(const QSqlDatabase &database, QString *errorText = nullptr);

private:
    QString m_name;
    QList<DBSchemaColumn> m_columns;
};

#endif // DBSCHEMATABLE_H
