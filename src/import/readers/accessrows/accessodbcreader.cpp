/*
 * Copies tables from an Access file into a QDataStream by calling the ODBC C interface directly.
 * The environment handle lives as long as the object, the connection from open() to close(), a
 * statement for one writeTable() call. open() must succeed before writeTable(), which sends the
 * column description first and then the rows as they are fetched. Both keep the reason of a
 * failure in m_errorString for the caller to pass on.
 */
#include "accessodbcreader.h"

#include "accessrowsprotocol.h"

#include <QFileDevice>
#include <QList>
#include <QRegularExpression>
#include <QVector>

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <vector>

namespace
{

// A value longer than this is not a value of these databases; a driver that keeps
// answering "more" is stopped there.
constexpr int maximumValueBytes = 16 * 1024 * 1024;

} // namespace

// The ODBC version has to be set before a connection handle can be allocated. If the environment
// cannot be had, m_environment stays null and open() reports it.
AccessOdbcReader::AccessOdbcReader()
{
    SQLHENV environment = SQL_NULL_HENV;
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) {
        SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        m_environment = environment;
    }
}

AccessOdbcReader::~AccessOdbcReader()
{
    // The connection goes first: ODBC does not free an environment that still has one.
    close();
    if (m_environment)
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
}

// Copes with each stage open() may have reached: nothing allocated, a handle without a connection,
// or a live connection, which must be disconnected before its handle is freed. The members are
// reset, so a second call does nothing.
void AccessOdbcReader::close()
{
    if (m_connected)
        SQLDisconnect(m_connection);
    m_connected = false;
    if (m_connection)
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
    m_connection = nullptr;
}

QString AccessOdbcReader::diagnostic(short handleType, void *handle, const QString &fallback) const
{
    QStringList texts;
    // Diagnostic records count from 1; the first one missing ends the list, and at most four are
    // joined.
    for (SQLSMALLINT record = 1; record <= 4; ++record) {
        SQLCHAR state[8] = {};
        SQLCHAR text[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, record, state, &native, text, sizeof text, &length)))
            break;
        const QString line = QString::fromUtf8(reinterpret_cast<const char *>(text)).trimmed();
        if (!line.isEmpty())
            texts.append(line);
    }
    return texts.isEmpty() ? fallback : texts.join(QLatin1Char(' '));
}

bool AccessOdbcReader::open(const QString &driverPath, const QString &filePath)
{
    close();
    if (!m_environment) {
        m_errorString = QStringLiteral("the ODBC driver manager cannot be used");
        return false;
    }
    for (const QChar c : {QLatin1Char(';'), QLatin1Char('{'), QLatin1Char('}')}) {
        if (filePath.contains(c) || driverPath.contains(c)) {
            m_errorString = QStringLiteral("the path holds a character the Access driver cannot take (; { or })");
            return false;
        }
    }
    SQLHDBC connection = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &connection))) {
        m_errorString = diagnostic(SQL_HANDLE_ENV, m_environment);
        return false;
    }
    // Stored before connecting, so that close() frees the handle when the connection fails.
    m_connection = connection;
    // The driver by its library's full path: its entry in the driver list names the library
    // without a folder, which the loader does not find.
    const QByteArray text = QByteArrayLiteral("DRIVER={") + driverPath.toUtf8() + QByteArrayLiteral("};DBQ=") +
                            filePath.toUtf8() + QByteArrayLiteral(";");
    const SQLRETURN result =
        SQLDriverConnect(connection, nullptr, reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.constData())),
                         SQLSMALLINT(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(result)) {
        // The reason is read before close(), which frees the handle it hangs on.
        m_errorString =
            diagnostic(SQL_HANDLE_DBC, connection, QStringLiteral("the Access driver cannot open the file"));
        close();
        return false;
    }
    m_connected = true;
    return true;
}

// False can come after part of the table is already in the stream; what was written still ends at
// a record boundary, so the caller can append a Failure record.
bool AccessOdbcReader::writeTable(const QString &table, QDataStream &out)
{
    // The name is pasted into the SELECT, as SQL takes no parameter there; "Order Details", for
    // one, is refused for its space.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(table).hasMatch()) {
        m_errorString = QStringLiteral("%1 is no table name").arg(table);
        return false;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!m_connected || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement))) {
        m_errorString = m_connected ? diagnostic(SQL_HANDLE_DBC, m_connection) : QStringLiteral("no database is open");
        return false;
    }
    const QByteArray query = QByteArrayLiteral("SELECT * FROM ") + table.toLatin1();
    bool done = false;
    if (SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR *>(const_cast<char *>(query.constData())),
                                    SQLINTEGER(query.size())))) {
        SQLSMALLINT count = 0;
        SQLNumResultCols(statement, &count);
        QStringList columns;
        QList<qint32> types;
        // ODBC numbers columns from 1, the row vector from 0.
        for (SQLSMALLINT i = 1; i <= count; ++i) {
            SQLCHAR name[512] = {};
            SQLSMALLINT nameLength = 0;
            SQLSMALLINT type = 0;
            SQLULEN size = 0;
            SQLSMALLINT digits = 0;
            SQLSMALLINT nullable = 0;
            SQLDescribeCol(statement, i, name, sizeof name, &nameLength, &type, &size, &digits, &nullable);
            columns.append(QString::fromUtf8(reinterpret_cast<const char *>(name)));
            types.append(type);
        }
        // Written before the first fetch, so a table without rows still shows its columns.
        out << quint8(AccessRowsProtocol::Table) << table << columns << types;
        std::vector<char> buffer(64 * 1024);
        done = true;
        SQLRETURN fetched = SQL_NO_DATA;
        QVector<QPair<bool, QString>> row(count);
        int rows = 0;
        while (done && SQL_SUCCEEDED(fetched = SQLFetch(statement))) {
            for (SQLSMALLINT i = 1; i <= count && done; ++i) {
                QByteArray value;
                bool null = false;
                // Long values come in pieces, each ending in a null byte: with the 65536-byte
                // buffer, 100000 bytes arrive as 65535 and then 34465, and the short second piece
                // ends the loop.
                while (true) {
                    SQLLEN indicator = 0;
                    buffer[0] = '\0';
                    const SQLRETURN got =
                        SQLGetData(statement, i, SQL_C_CHAR, buffer.data(), SQLLEN(buffer.size()), &indicator);
                    if (got == SQL_NO_DATA)
                        break;
                    if (!SQL_SUCCEEDED(got)) {
                        m_errorString = diagnostic(SQL_HANDLE_STMT, statement);
                        done = false;
                        break;
                    }
                    if (indicator == SQL_NULL_DATA) {
                        null = true;
                        break;
                    }
                    // Measured by the terminator, as the indicator may give the length of all that
                    // remains, or no total, rather than that of this piece.
                    const size_t length = strnlen(buffer.data(), buffer.size());
                    value.append(buffer.data(), int(length));
                    // More to come only when the driver said the buffer was too short.
                    const bool truncated = got == SQL_SUCCESS_WITH_INFO && length + 1 >= buffer.size();
                    if (!truncated || value.size() > maximumValueBytes)
                        break;
                }
                // Decoded only once joined, since a UTF-8 character may be split between two
                // pieces.
                row[i - 1] = qMakePair(null, null ? QString() : QString::fromUtf8(value));
            }
            // Whole rows only: a row cut by a failure would misalign the stream.
            if (!done)
                break;
            out << quint8(AccessRowsProtocol::Row) << quint32(count);
            for (const auto &value : qAsConst(row)) {
                out << value.first;
                if (!value.first)
                    out << value.second;
            }
            // Rows go out as they come: the reader tells a slow file from a stuck driver by them.
            if (++rows % 256 == 0 && out.device()) {
                if (auto *file = qobject_cast<QFileDevice *>(out.device()))
                    file->flush();
            }
        }
        // SQLFetch ends the loop for an error as well as after the last row; SQL_NO_DATA marks the
        // true end. When done is already false, the reason from SQLGetData stays.
        if (done && fetched != SQL_NO_DATA) {
            m_errorString = diagnostic(SQL_HANDLE_STMT, statement);
            done = false;
        }
    } else {
        m_errorString = diagnostic(SQL_HANDLE_STMT, statement);
    }
    // Freed last, as the diagnostics above are read from it.
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return done;
}
