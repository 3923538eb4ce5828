/*
 * Runs one SQL statement directly on the SQLite handle behind a Qt database and hands out its rows
 * one at a time. The constructor prepares the statement and stores its column names; next() steps
 * it, and the getters read the row it stopped on, so they need a next() that returned true. A
 * failed prepare or step leaves its text in m_error and is also reported to the driver.
 */
#include "sqliterowreader.h"

#include "customqsqlitedriver.h"
#include "customqsqliteresult.h"

#include <QSqlDriver>
#include <QThread>

#include <sqlite3.h>

SQLiteRowReader::SQLiteRowReader(const QSqlDatabase &database, const QString &statement)
    : m_policy(database.numericalPrecisionPolicy())
{
    // Null for a database of another driver, which then ends in the error branch below.
    auto *driver = qobject_cast<CustomQSQLiteDriver *>(database.driver());
    m_driver = driver;
    sqlite3 *connection = driver ? driver->sqliteHandle() : nullptr;
    // Its connections have no lock of SQLite's own: another thread's would be corrupted.
    if (!connection || driver->thread() != QThread::currentThread()) {
        m_error = QStringLiteral(" Unable to execute statement");
        return;
    }
    const QByteArray sql = statement.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(connection, sql.constData(), sql.size(), &m_statement, &tail);
    // A text that is empty or only a comment prepares with SQLITE_OK but yields no statement, so
    // it counts as a failure too.
    if (rc != SQLITE_OK || !m_statement) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        const QString message = QString::fromUtf8(sqlite3_errmsg(connection));
        m_error = message + QStringLiteral(" Unable to execute statement");
        driver->reportFailure(rc, message);
        return;
    }
    for (int i = 0; i < sqlite3_column_count(m_statement); ++i)
        m_names << CustomQSQLiteResult::columnName(m_statement, i);
}

SQLiteRowReader::~SQLiteRowReader()
{
    sqlite3_finalize(m_statement);
}

int SQLiteRowReader::indexOf(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void SQLiteRowReader::setError(int code, const QString &text)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
    m_error = message + QLatin1Char(' ') + text;
    if (m_driver)
        m_driver->reportFailure(code, message);
}

bool SQLiteRowReader::next()
{
    if (!m_statement || m_ended)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        setError(rc, QStringLiteral("Unable to fetch row"));
    // Reset, the statement holds no read snapshot any longer; stepped again, it would start over.
    sqlite3_reset(m_statement);
    // Later calls now return false without stepping; hasError() tells a failure from a normal end.
    m_ended = true;
    return false;
}

int SQLiteRowReader::type(int column) const
{
    return sqlite3_column_type(m_statement, column);
}

const char *SQLiteRowReader::text(int column, int *bytes) const
{
    // Asked for before the byte count, since this call may convert the value: an integer 42
    // becomes a text of 2 bytes. The pointer lasts only until the next step or reset.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    *bytes = sqlite3_column_bytes(m_statement, column);
    return text;
}

qint64 SQLiteRowReader::integer(int column) const
{
    // SQLite converts other types here and gives 0 for NULL, so only type() tells NULL from a real
    // 0.
    return sqlite3_column_int64(m_statement, column);
}

QVariant SQLiteRowReader::value(int column) const
{
    QVariant value;
    CustomQSQLiteResult::readValue(m_statement, column, m_policy, value);
    return value;
}
