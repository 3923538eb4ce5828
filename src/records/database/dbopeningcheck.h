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
// SQLite writes its log ("-wal") into the database when the last connection closes, and plays
// a rollback journal ("-journal") back into it at the first read, whatever either holds, so
// one that did not come from this database must never reach a connection. SQLite ties neither
// to anything in its database; one is taken for another database's when it cannot be the
// continuation of this file (another page size, a file cut shorter or made longer, which the
// program never does), or when the database it makes is not consistent while the file alone is.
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

    // Renames the database's log ("-wal") or rollback journal ("-journal"), the suffix given,
    // to a dated name beside it that says so; the new name comes back, or an empty one with
    // the reason.
    static QString setAside(const QString &databasePath, const QString &suffix, QString *errorText);

    // Whether SQLite would roll back the rollback journal beside the database at the next
    // connection: one whose first byte is not zero, beside a file that is not empty (another
    // connection's lock aside, which isInUse tells).
    static bool hasHotJournal(const QString &databasePath);
    // Harmless: SQLite would take nothing from it (the transaction it names beside other
    // databases committed). Own: rolled back on a copy it gives a sound database; beside a
    // database in WAL mode, it is that of a change of journal mode (the first page alone, as
    // the file has it but for the mode). Foreign: another database's, which must never be
    // applied. Unchecked: the copy could not be made.
    enum class JournalVerdict { Harmless, Own, Foreign, Unchecked };
    struct JournalExamination {
        JournalVerdict verdict = JournalVerdict::Harmless;
        // Why it is Foreign or Unchecked.
        QString reason;
    };
    // Reads the journal as SQLite plays it back (headers, pages and their checksums, the
    // name of a journal across several databases) and judges it against the file.
    static JournalExamination examineJournal(const QString &databasePath);
    // Lets SQLite roll the journal back into the database, as a connection does before its
    // first read; nothing else is written. False with the reason when the journal stays.
    static bool rollBackJournal(const QString &databasePath, QString *errorText);

    // The database file alone, without its log and without taking a lock: nothing is
    // written, not even a log or an index. Null with the reason when SQLite refuses it.
    static sqlite3 *openFileAlone(const QString &databasePath, QString *errorText);
    // SQLite's integrity check, stopped at the first fault; false with the fault.
    static bool isSound(sqlite3 *db, QString *fault);
    // The tables a save writes whatever record it saves, the program's own ("quelv_system_")
    // and SQLite's schema, each checked whole with its indexes: a few pages, never every
    // table. False with the fault.
    static bool areOwnTablesSound(sqlite3 *db, QString *fault);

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
