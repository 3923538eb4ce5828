#ifndef DBOPENINGCHECK_H
#define DBOPENINGCHECK_H

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

struct sqlite3;

// What the opening of a collection database checks before anything may write into the file:
// SQLite writes its log ("-wal") into the database when the last connection closes, whatever
// the log holds, so a log that did not come from this database must never reach a connection.
// SQLite ties a log to nothing in its database; a log is taken for another database's when it
// cannot be the continuation of this file (another page size, or a file cut shorter, which
// the program never does), or when the database it makes is not consistent while the file
// alone is.
class DBOpeningCheck
{
    Q_DECLARE_TR_FUNCTIONS(DBOpeningCheck)
public:
    // Whether a log with at least one transaction lies beside the database.
    static bool hasLog(const QString &databasePath);
    // Whether any connection, of this process or another, holds a lock on the database or its
    // log's index (read from /proc/locks, without opening either file). True when that cannot
    // be read: a log in use is never judged or moved.
    static bool isInUse(const QString &databasePath);

    enum class LogVerdict { Harmless, Continues, Foreign };
    struct LogExamination {
        LogVerdict verdict = LogVerdict::Continues;
        // Why it is Foreign.
        QString reason;
        // The pages that the transactions SQLite takes from it write.
        QSet<quint32> pages;
        bool autoVacuum = false;
    };
    // Reads the log's header and frames as SQLite does (salts and checksums): Harmless when
    // SQLite would take no transaction from it, Foreign when it cannot belong to the database
    // file, Continues otherwise.
    static LogExamination examineLog(const QString &databasePath);
    // Whether the database the connection reads, the file with its log, is consistent where
    // the log can have changed it: every page in one tree or free, and the tables that own a
    // page of the log, or whose schema entry it changed, whole with their indexes. The whole
    // check where the log writes a free page; false with the fault.
    static bool isSoundWithLog(sqlite3 *db, const QString &databasePath, const LogExamination &log, QString *fault);

    // Renames the log beside the database, to a name that says so; the new name comes back,
    // or an empty one with the reason.
    static QString setLogAside(const QString &databasePath, QString *errorText);

    // The database file alone, without its log and without taking a lock: nothing is
    // written, not even a log or an index. Null with the reason when SQLite refuses it.
    static sqlite3 *openFileAlone(const QString &databasePath, QString *errorText);
    // SQLite's integrity check, stopped at the first fault; false with the fault.
    static bool isSound(sqlite3 *db, QString *fault);

    struct ForeignObjects {
        // Each trigger's name and table, by name.
        QList<QPair<QString, QString>> triggers;
        QStringList views;
        bool isEmpty() const { return triggers.isEmpty() && views.isEmpty(); }
    };
    // The triggers and views of the database, which the program never makes; false with the
    // reason when its schema cannot be read.
    static bool readForeignObjects(sqlite3 *db, ForeignObjects *objects, QString *errorText);
};

#endif // DBOPENINGCHECK_H
