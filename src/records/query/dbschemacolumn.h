#ifndef DBSCHEMACOLUMN_H
#define DBSCHEMACOLUMN_H

#include <QString>

// One column of a table as the schema describes it, wanted or stored.
class DBSchemaColumn
{
public:
    DBSchemaColumn();
    // The name is kept in lower case.
    DBSchemaColumn(const QString &name, int typeCode);

    bool isValid() const { return !m_name.isEmpty(); }
    const QString &name() const { return m_name; }
    // 0 INTEGER, 1 REAL, 2 TEXT, -1 none of these.
    int typeCode() const { return m_typeCode; }
    bool isPrimaryKey() const { return m_primaryKey; }
    void setPrimaryKey(bool primaryKey) { m_primaryKey = primaryKey; }

    // "INTEGER PRIMARY KEY", "INTEGER", "REAL", "TEXT", or empty for no known type.
    QString sqlType() const;
    // Reads a declared type ("varchar(255)", "INTEGER NOT NULL", ...); never fails.
    bool parseType(const QString &text);

    bool operator==(const DBSchemaColumn &other) const;
    bool operator!=(const DBSchemaColumn &other) const { return !(*this == other); }

private:
    bool m_primaryKey = false;
    QString m_name;
    int m_typeCode = -1;
};

#endif // DBSCHEMACOLUMN_H
