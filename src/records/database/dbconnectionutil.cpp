/*
 * Runs statements on whichever connection the caller hands over and turns SQLite's errors into
 * text for the user. executeBatch() is the path in one piece: begin(), runStatements(), then
 * commit(), with a rollback when a statement fails. Raw errors go to the log through
 * warnFailure(), while errorText, which may be null, gets the wording of failureText().
 */
#include "dbconnectionutil.h"

#include "customqsqlitedriver.h"
#include "dbnames.h"
#include "filesystemutil.h"
#include "unicodeextension.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <mutex>
#include <sqlite3.h>

void DBConnectionUtil::registerDriver()
{
    // Later calls cost next to nothing, so each opening may call this. QSqlDatabase takes
    // ownership of the driver creator.
    static std::once_flag once;
    std::call_once(once, [] {
        registerUnicodeExtension();
        if (!QSqlDatabase::isDriverAvailable(DBNames::driverName))
            QSqlDatabase::registerSqlDriver(DBNames::driverName, new QSqlDriverCreator<CustomQSQLiteDriver>);
    });
}

void DBConnectionUtil::warnFailure(const QString &error, const QString &statement)
{
    qWarning("\"%s\"", qPrintable(error));
    qWarning("\"%s\"", qPrintable(statement));
}

// The low byte of an extended SQLite code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT.
// An error without a native code gives 0, matches no case and ends in its own text.
QString DBConnectionUtil::failureText(const QSqlDatabase &db, const QSqlError &error)
{
    // SQLite's codes of a file that takes no more, or cannot be written at all.
    const int code = error.nativeErrorCode().toInt();
    // SQLite's own words ("database disk image is malformed") tell a user nothing he can do.
    if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB)
        return QCoreApplication::translate("DBFactory", "The database %1 is damaged (%2): nothing was saved.")
            .arg(QDir::toNativeSeparators(db.databaseName()), error.databaseText());
    if (code == SQLITE_FULL || code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_READONLY) {
        const QString plain = FileSystemUtil::writeFailureText(FileSystemUtil::folderOf(db.databaseName()),
                                                               code == SQLITE_FULL ? ENOSPC : 0);
        if (!plain.isEmpty())
            return plain;
    }
    return error.text();
}

bool DBConnectionUtil::begin(QSqlDatabase &db, QString *errorText)
{
    // IMMEDIATE takes the write lock at the start, so a batch cannot read first and then find the
    // lock taken at its first write.
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    const QString error = query.lastError().text();
    warnFailure(error, QStringLiteral("BEGIN IMMEDIATE"));
    if (errorText)
        *errorText = error.isEmpty() ? QCoreApplication::translate("DBFactory", "No collection database is open.")
                                     : failureText(db, query.lastError());
    return false;
}

bool DBConnectionUtil::commit(QSqlDatabase &db, QString *errorText)
{
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("COMMIT")))
        return true;
    const QSqlError error = query.lastError();
    warnFailure(error.text(), QStringLiteral("COMMIT"));
    // A COMMIT that fails may leave the transaction open, so it is ended here: callers do not roll
    // back after a failed commit().
    rollback(db);
    if (errorText)
        *errorText = failureText(db, error);
    return false;
}

void DBConnectionUtil::rollback(QSqlDatabase &db)
{
    QSqlQuery query(db);
    // The result is ignored, since SQLite may have rolled back by itself after a grave error.
    query.exec(QStringLiteral("ROLLBACK"));
}

bool DBConnectionUtil::runStatements(QSqlDatabase &db, const QStringList &statements, QString *errorText)
{
    for (const QString &statement : statements) {
        QSqlQuery query(db);
        if (query.exec(statement))
            continue;
        warnFailure(query.lastError().text(), statement);
        if (errorText)
            *errorText = failureText(db, query.lastError());
        return false;
    }
    return true;
}

bool DBConnectionUtil::executeBatch(QSqlDatabase db, const QStringList &statements, QString *errorText)
{
    if (!begin(db, errorText))
        return false;
    if (!runStatements(db, statements, errorText)) {
        rollback(db);
        return false;
    }
    return commit(db, errorText);
}
