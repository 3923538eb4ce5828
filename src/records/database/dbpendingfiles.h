#ifndef DBPENDINGFILES_H
#define DBPENDINGFILES_H

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlDriver;

#include <functional>
#include <map>
#include <memory>

class DBSchemaTable;
class FileSystemSync;

// File changes that belong to a database transaction. A file that already exists is
// replaced or removed only once the transaction has committed (commit()); a new file is
// written beforehand, so that a committed row never names a missing picture, and removed
// again when the transaction does not commit (discard()). A file replaced by commit() is
// renamed over, never written in place, so that links kept elsewhere (the undo folder)
// keep the old content.
//
// Given the collection's "datas/" folder, files wait in its "pending/" folder instead, and
// journal() records the changes in the transaction itself: when the program stops between
// the commit and commit(), the next opening (finishJournal) makes them, so that a row and
// its pictures never disagree; what waits from a transaction that did not commit goes.
class DBPendingFiles
{
public:
    DBPendingFiles();
    explicit DBPendingFiles(const QString &datasFolder);
    // Discards whatever was neither committed nor discarded.
    ~DBPendingFiles();
    DBPendingFiles(const DBPendingFiles &) = delete;
    DBPendingFiles &operator=(const DBPendingFiles &) = delete;

    // From now on the files are not forced to disk one by one: syncWritten() does it for all
    // of them at once, before the transaction commits (a batch of many files).
    void setSyncLater();
    // Forces the files written so far to disk; true at once when none waits for it. False
    // with the reason when the disk did not take them all: the transaction must not commit.
    bool syncWritten(QString *errorText);

    // Writes the content for path (missing folders are created). False with the reason
    // when it cannot be written; nothing is left behind then.
    bool write(const QString &path, const QByteArray &content, QString *errorText);
    // As write(), with the content of another file: a hard link when the file system
    // allows, otherwise a copy.
    bool writeFrom(const QString &path, const QString &source, QString *errorText);
    // As write(), with a copy of another file (never a link: the source stays the user's).
    bool copyFrom(const QString &path, const QString &source, QString *errorText);
    // Whether a change waiting here writes the file (journaled, a new one shows only at commit()).
    bool writes(const QString &path) const;
    // Removed at commit(); then the folder emptiedRoot and its empty subfolders, when
    // left empty, go too.
    void remove(const QString &path, const QString &emptiedRoot = QString());
    // A record's folder ("datas_files/<table>/<id>/"), removed with everything inside at
    // commit(). Journaled, the next opening removes it when the program stops before, unless a
    // record inserted since under that id owns it.
    void removeFolder(const QString &folder);
    // Removed with everything inside at discard(): the folder of a record being created.
    void removeFolderOnDiscard(const QString &folder);

    // Writes the changes into the journal table inside the transaction open on db; they
    // are taken out of it again once commit() has made them.
    bool journal(QSqlDatabase db, QString *errorText);

    // Applies the changes. The transaction has committed by then, so every change is
    // tried; false with the first reason when one failed.
    bool commit(QString *errorText = nullptr);
    // Takes back what was written beforehand.
    void discard();

    // Writes content to a new file in one go (a temporary file renamed at the end), so a
    // reader never sees part of it.
    static bool writeWhole(const QString &path, const QByteArray &content, QString *errorText);
    // The name a replacement waits under, beside the file it replaces.
    static QString stagingPath(const QString &path);

    // The statements that journal, inside the transaction that takes column out of table,
    // the removal of its pictures (<folder><record id>/<column>.jpg): the next opening removes
    // them when the program stops between the commit and removeColumnPictures().
    static QStringList journalLeavingPictures(const QString &datasFolder, const QString &folder, const QString &table,
                                              const QString &column, const QSqlDriver *driver);
    // Removes the pictures a column left, then takes the journaled removals out (db may be
    // invalid: nothing was journaled then).
    static void removeColumnPictures(QSqlDatabase db, const QList<QPair<QString, QString>> &leaving);

    // "quelv_system_pending_files": the changes journaled by committed transactions and
    // not made yet.
    static QString journalTableName();
    static DBSchemaTable journalTable();
    // Makes what committed transactions journaled, empties the journal and removes what
    // waits in "pending/" for transactions that never committed. Run at opening, before
    // anything else writes.
    static bool finishJournal(QSqlDatabase db, const QString &datasFolder, QString *errorText);

private:
    struct Replacement {
        QString staged;
        QString target;
    };
    bool isJournaled() const { return !m_datasFolder.isEmpty(); }
    QString waitingPath(const QString &path) const;
    bool prepareTarget(const QString &path, QString *errorText);
    // Makes the file for path with make(target): at once for a new file, beside it for one
    // that exists.
    bool place(const QString &path, const std::function<bool(const QString &)> &make, QString *errorText);
    // A later change of a path supersedes an earlier one.
    void forget(const QString &path);
    void clearChanges();
    // Takes the made changes out of the journal.
    void forgetJournal();
    // With setSyncLater(), what syncWritten() will sync for a file about to be written there.
    bool watchFileSystem(const QString &path, QString *errorText);

    // In the order made; one superseded by a later change of its path is left empty, and the
    // hashes find the live one of a path, so that staging n files costs n steps, not n².
    QList<Replacement> m_replacements;
    QHash<QString, int> m_replacing;
    QSet<QString> m_written;
    QList<QPair<QString, QString>> m_removals;
    QHash<QString, int> m_removing;
    QStringList m_folderRemovals;
    QStringList m_discardFolders;
    QString m_datasFolder;
    QSqlDatabase m_journalDatabase;
    QList<qint64> m_journalRows;
    // Rows of earlier changes, made already, that this transaction takes out of the journal.
    QList<qint64> m_doneRows;
    bool m_syncLater = false;
    // By device: one sync for each file system written to.
    std::map<quint64, std::unique_ptr<FileSystemSync>> m_syncs;
};

#endif // DBPENDINGFILES_H
