#ifndef DBCONNECTIONUTIL_H
#define DBCONNECTIONUTIL_H

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlError;

// What runs on a given connection of the collection database, whoever holds it: the program's
// driver, a batch of statements in one transaction and the text a user reads of a failure.
// DBFactory carries these as its own members (DBFactory::executeBatch and so on) by deriving
// from this class; the classes below it call them here.
class DBConnectionUtil
{
public:
    // Registers the program's SQLite driver and its Unicode functions, once per process,
    // before the first connection opens.
    static void registerDriver();
    // What the user reads of a failed statement on db: when the disk is full or the folder
    // of the database cannot be written, that, naming the folder; that the database is
    // damaged, when SQLite says so; the error's text otherwise.
    static QString failureText(const QSqlDatabase &db, const QSqlError &error);
    // One batch on the given connection (of the calling thread).
    static bool executeBatch(QSqlDatabase db, const QStringList &statements, QString *errorText = nullptr);

protected:
    static void warnFailure(const QString &error, const QString &statement);
    static bool begin(QSqlDatabase &db, QString *errorText);
    static bool commit(QSqlDatabase &db, QString *errorText);
    static void rollback(QSqlDatabase &db);
    // Runs the statements inside the open transaction; stops at the first failure.
    static bool runStatements(QSqlDatabase &db, const QStringList &statements, QString *errorText);
};

#endif // DBCONNECTIONUTIL_H
