#ifndef DBSQLUTIL_H
#define DBSQLUTIL_H

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QSqlDatabase;
class QSqlDriver;
class QSqlQuery;

// What every generated statement of the record database is made of: quoted
// identifiers, value literals, the stored schema objects and the simple-list columns.
class DBSqlUtil
{
public:
    DBSqlUtil() = delete;

    // The name quoted as an identifier by the connection's driver; without a driver, and for
    // names holding a double quote or a dot, SQLite's own form (between double quotes, inner
    // double quotes doubled), so that any text stays one identifier.
    static QString quoteIdentifier(const QString &name, const QSqlDriver *driver = nullptr);

    // The program's name rule for tables, columns and indexes (that of mask names and field
    // codes), letter case aside. Names read back from a database file must pass it before use.
    static bool isValidSqlName(const QString &name);

    // The SQL literal of a value, by its type: NULL for a null or invalid value, integers
    // and booleans as integers, reals with full precision (NULL when not finite), dates as
    // their day number, date-times as seconds since 1970 UTC, byte arrays as blobs, and
    // everything else as text between single quotes with inner quotes doubled.
    static QString sqlValueLiteral(const QVariant &value);

    // The (name, table name) pairs of the schema objects of one kind ("table" or "index")
    // that a database's own CREATE TABLE / CREATE INDEX statements made: SQLite's own
    // objects and names that break the name rule are left out. False when the schema
    // cannot be read; errorText is then set when given.
    static bool readSchemaObjects(const QSqlDatabase &database, const QString &type,
                                  QList<QPair<QString, QString>> *objects, QString *errorText);

    // Runs "PRAGMA <pragma>(<object>)" for one schema object on the query's connection.
    // False on failure; errorText is then set when given.
    static bool execPragma(QSqlQuery &query, const QString &pragma, const QString &object, QString *errorText);

    // "reserved_tag_<id>": the flag column of one simple list.
    static QString tagColumnName(qint64 tagId);
};

#endif // DBSQLUTIL_H
