#ifndef DBSQLUTIL_H
#define DBSQLUTIL_H

#include <QCoreApplication>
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
    Q_DECLARE_TR_FUNCTIONS(DBSqlUtil)

public:
    DBSqlUtil() = delete;

    // Names of the objects the program adds beside a record table: its indexes are
    // "idx_<table>" and "idx_<table>_reserved_tag_<n>", its rebuild copy "<table>_backup".
    static inline const QString indexPrefix = QStringLiteral("idx_");
    static inline const QString backupSuffix = QStringLiteral("_backup");
    // The longest name, in UTF-8 bytes: a mask's name is also a file name ("<name>.xml"),
    // and one letter can take 4 bytes.
    static constexpr int maxNameBytes = 200;

    // What a name is for: the checks beyond the common rule differ.
    enum class NameUse {
        Any,    // any table, column or index, as read back from a database
        Table,  // the record table of a mask, and the mask's name
        Column, // the column of a mask field
    };

    // The name quoted as an identifier by the connection's driver; without a driver, and for
    // names holding a double quote or a dot, SQLite's own form (between double quotes, inner
    // double quotes doubled), so that any text stays one identifier.
    static QString quoteIdentifier(const QString &name, const QSqlDriver *driver = nullptr);

    // The program's one rule for the names of tables, columns and indexes, mask names and
    // field codes: the names DBFactory::normalizeSqlName produces. Letters and digits of any
    // script that are their own lower-case form ("作者" passes, "Éditeur" does not) and "_",
    // at most maxNameBytes bytes, not beginning "sqlite_". Names are stored lower case once
    // and compared exactly, so no letter case rule of SQLite's or Qt's comes between them.
    // Names read back from a database file pass it (after sqlNameKey) before use.
    static bool isValidSqlName(const QString &name);
    // Why the name can't serve that use, as a sentence for the user; empty when it can.
    // A table may not take the name of one of the program's own objects (the system
    // tables, an index, a rebuild copy); a column may not be "id" or begin "reserved_".
    static QString sqlNameError(const QString &name, NameUse use = NameUse::Any);
    // The name as SQLite matches identifiers: ASCII letters in lower case, every other
    // character as it stands (SQLite takes "Éditeur" and "éditeur" for two names).
    static QString sqlNameKey(const QString &name);
    // Whether SQLite takes the two for one name (sqlNameKey equal), without building keys.
    static bool isSameSqlName(const QString &first, const QString &second);

    // The SQL literal of a value, by its type: NULL for a null or invalid value, integers
    // and booleans as integers, reals with full precision (NULL when not finite), dates as
    // their day number, date-times as seconds since 1970 UTC, byte arrays as blobs, and
    // everything else as text between single quotes with inner quotes doubled. A text
    // loses its U+0000 characters, which no literal can hold.
    static QString sqlValueLiteral(const QVariant &value);
    // The value to bind in place of sqlValueLiteral()'s literal, by the same rules: an invalid
    // QVariant for NULL, integers, reals, texts and byte arrays (an unsigned beyond 64-bit
    // signed integers stays one, and is bound as its digits).
    static QVariant sqlBindValue(const QVariant &value);

    // A value as a column of that SQL type code stores it (0 INTEGER, 1 REAL, 2 TEXT; SQLite's
    // column affinity): an invalid QVariant for NULL, else a qlonglong, a double, a QString or
    // a QByteArray. A text that reads as a number becomes one in a numeric column; a number
    // in a text column becomes its text.
    static QVariant storedValue(const QVariant &value, int sqlType);
    // SQLite's order of two stored values that are not NULL: numbers (compared as numbers)
    // before texts before blobs. Below zero when a comes first.
    static int compareStoredValues(const QVariant &a, const QVariant &b);
    // The text SQLite reads a stored value as (LIKE, text functions).
    static QString storedText(const QVariant &stored);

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
    // Simple lists are numbered from 0 to tagIdLimit - 1: no collection has more list
    // columns, whatever number its files give.
    static constexpr int tagIdLimit = 1000;
    static bool isTagId(qint64 tagId) { return tagId >= 0 && tagId < tagIdLimit; }
};

#endif // DBSQLUTIL_H
