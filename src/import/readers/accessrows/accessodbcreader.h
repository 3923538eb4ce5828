#ifndef ACCESSODBCREADER_H
#define ACCESSODBCREADER_H

#include <QDataStream>
#include <QString>
#include <QStringList>

// Reads whole tables of an Access file through unixODBC and the mdbtools driver, and writes
// them in the helper's stream form. Qt's ODBC driver cannot serve here: it sets its cursor
// through the wide statement-attribute call, which this driver does not have. One table is
// read by one plain SELECT: the driver runs no joins nor functions.
class AccessOdbcReader
{
public:
    AccessOdbcReader();
    ~AccessOdbcReader();
    AccessOdbcReader(const AccessOdbcReader &) = delete;
    AccessOdbcReader &operator=(const AccessOdbcReader &) = delete;

    // False with the driver's reason. The path goes into the connection text, whose values this
    // driver reads up to the next ";" without quoting: a path holding ";", "{" or "}" is refused.
    bool open(const QString &driverPath, const QString &filePath);
    // Writes the table's columns and rows; false with the driver's reason.
    bool writeTable(const QString &table, QDataStream &out);
    QString errorString() const { return m_errorString; }

private:
    // The driver's reasons, or the fallback when it gives none.
    QString diagnostic(short handleType, void *handle,
                       const QString &fallback = QStringLiteral("the Access driver gave no reason")) const;
    void close();

    void *m_environment = nullptr;
    void *m_connection = nullptr;
    bool m_connected = false;
    QString m_errorString;
};

#endif // ACCESSODBCREADER_H
