/*
 * Gives a worker thread its own uniquely named SQLite connection and keeps a thread-local pointer
 * to the innermost one. The constructor makes itself current and opens the database; the
 * destructor restores the previous object and removes the connection. A failed opening is kept as
 * text, which makes isOpen() false.
 */
#include "dbthreadconnection.h"

#include "dbconnectionutil.h"
#include "dbnames.h"

#include <QAtomicInteger>
#include <QSqlError>

namespace
{

thread_local DBThreadConnection *currentConnection = nullptr;

QString uniqueName()
{
    // Atomic because several threads may ask for a name at once, and addDatabase() replaces a
    // connection whose name is already in use.
    static QAtomicInteger<quint64> counter;
    return DBNames::connectionName + QLatin1String("_thread_") + QString::number(++counter);
}

} // namespace

DBThreadConnection::DBThreadConnection(const QString &databasePath)
    : m_databasePath(databasePath), m_name(uniqueName()), m_previous(currentConnection)
{
    currentConnection = this;
    if (databasePath.isEmpty()) {
        m_errorText = QObject::tr("No collection database is open.");
        return;
    }
    DBConnectionUtil::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, m_name);
    db.setDatabaseName(databasePath);
    // The collection's file exists: one missing means its folder left, and an empty file made
    // at that path would be no collection's.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_EXISTING"));
    if (!db.open())
        m_errorText = db.lastError().text();
}

DBThreadConnection::~DBThreadConnection()
{
    if (currentConnection == this)
        currentConnection = m_previous;
    {
        // This handle must go out of scope before removeDatabase(), which expects no QSqlDatabase
        // still using the connection; false looks it up without opening it.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool DBThreadConnection::isOpen() const
{
    return m_errorText.isEmpty() && database().isOpen();
}

QSqlDatabase DBThreadConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

DBThreadConnection *DBThreadConnection::current()
{
    return currentConnection;
}
