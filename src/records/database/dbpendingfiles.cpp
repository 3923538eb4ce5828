/*
 * Ties changes to picture files to the outcome of a database transaction. New content is staged
 * under a temporary name and removals are merely noted; journal() then records the plan as rows
 * inside the transaction, so that rows and data are committed together. After the database's
 * commit, commit() moves and removes the files and takes the rows out, while discard(), which the
 * destructor also runs, throws the staged files away. finishJournal() replays at an opening the
 * rows that a stop left behind, then clears the pending folder. Rowids whose deletion failed are
 * shared by the whole process, per database file and under a mutex.
 */
#include "dbpendingfiles.h"

#include "dbconnectionutil.h"
#include "dbnames.h"
#include "dbschematable.h"
#include "dbsqlutil.h"
#include "filesystemsync.h"
#include "filesystemutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString systemError()
{
    // Reads errno as it stands, so it has to be called straight after the system call that failed.
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool exists(const QString &path)
{
    // QFileInfo::exists() follows links and answers false for one whose target is gone;
    // isSymLink() still counts that name as taken.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A hard link shares the content without copying it; a copy where the file system refuses.
bool linkOrCopy(const QString &source, const QString &target, FileSystemUtil::CopySync sync, QString *errorText)
{
    // link() refuses a name that exists, so what an earlier attempt left must go first.
    QFile::remove(target);
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    if (FileSystemUtil::copyFile(source, target, sync))
        return true;
    if (errorText)
        *errorText = QObject::tr("Can't copy %1 to %2").arg(source, target);
    return false;
}

// As DBPendingFiles::writeWhole, without forcing the content to disk: a hidden temporary file
// beside the target, renamed over it once whole (never named as a staged replacement).
bool writeWholeUnsynced(const QString &path, const QByteArray &content, QString *errorText)
{
    const QFileInfo info(path);
    // The name lies in the target's own folder, so that the rename stays on one file system:
    // "/c/cover.jpg" is written as "/c/.cover.jpg.", a random number in base 36 and ".tmp".
    const QByteArray temporary =
        QFile::encodeName(info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.') +
                          QString::number(QRandomGenerator::global()->generate64(), 36) + QLatin1String(".tmp"));
    int error = 0;
    // O_EXCL makes the open fail on a name already there, link or file, instead of writing into
    // it.
    const int descriptor = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = errno;
    } else {
        // write() may take less than it was given: of 10000 bytes, a first call that takes 4096
        // leaves 5904, written from offset 4096. Empty content skips the loop and still gives an
        // empty file.
        for (qint64 written = 0; written < content.size();) {
            const ssize_t done = ::write(descriptor, content.constData() + written, size_t(content.size() - written));
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0) {
                // A write of zero bytes sets no errno and would loop for ever, so it is reported
                // as a full disk.
                error = done < 0 ? errno : ENOSPC;
                break;
            }
            written += done;
        }
        // Some file systems report a failed write as late as close(), so its result counts before
        // the rename. An error already found is kept, being the cause.
        if (::close(descriptor) != 0 && error == 0)
            error = errno;
        if (error == 0 && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
            error = errno;
        if (error != 0)
            ::unlink(temporary.constData());
    }
    if (error == 0)
        return true;
    if (errorText) {
        const QString plain = FileSystemUtil::writeFailureText(FileSystemUtil::folderOf(path), error);
        *errorText = plain.isEmpty()
                         ? QObject::tr("Can't write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)))
                         : plain;
    }
    return false;
}

void removeWithEmptyParent(const QString &path)
{
    QFile::remove(path);
    const QString parent = QFileInfo(path).absolutePath();
    if (FileSystemUtil::isEmptyFolder(parent))
        QDir().rmdir(parent);
}

// rename() replaces the target in one step: a reader sees the old or the new file.
bool moveOver(const QString &source, const QString &target, QString *errorText)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    // "pending/" on another file system than the pictures (a linked folder): copied.
    if (errno == EXDEV && FileSystemUtil::copyFile(source, target)) {
        // The source goes after the copy has succeeded, so a failed copy takes nothing away here.
        QFile::remove(source);
        return true;
    }
    if (errorText)
        *errorText = QObject::tr("Can't replace %1: %2").arg(target, systemError());
    return false;
}

// Both names are relative to the datas folder and end with a slash: they are joined to paths as
// they are, and journaledPath() compares them as prefixes.
const QString pendingFolderName = QStringLiteral("pending/");
const QString picturesFolderName = QStringLiteral("datas_files/");

// LeavingKind: the pictures of a column that left its table ("source" the column, "target"
// the table's pictures folder, "root" the table). FolderKind: a record's folder ("target").
enum JournalKind { MoveKind = 0, RemoveKind = 1, LeavingKind = 2, FolderKind = 3 };

void removePicturesOf(const QString &folder, const QString &column)
{
    // The folder holds one subfolder for each record: for the column "cover", "datas_files/books/"
    // leads to "datas_files/books/12/cover.jpg". Linked subfolders are passed over, so nothing is
    // removed through them.
    const QFileInfoList records =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
    for (const QFileInfo &record : records) {
        const QString path = record.absoluteFilePath() + QLatin1Char('/');
        if (QFile::remove(path + column + QLatin1String(".jpg")))
            FileSystemUtil::removeEmptyFolders(path, true);
    }
}

// Whether the table has the column now: a field of that name added since owns the files.
bool hasColumn(QSqlDatabase db, const QString &table, const QString &column)
{
    QSqlQuery query(db);
    // SQLite compares column names without regard to case, hence NOCASE: a new field "Cover" also
    // owns the files of "cover".
    query.prepare(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"));
    query.addBindValue(table);
    query.addBindValue(column);
    // A query that fails counts as a column that exists, so that in doubt the pictures stay. A
    // table that is gone gives no rows, thus a count of 0, and its pictures may go.
    return !query.exec() || !query.next() || query.value(0).toInt() > 0;
}

// Whether the record whose folder is "datas_files/<table>/<id>/" has a row now: one inserted
// since under the same id owns the folder. A table that cannot be read is taken to have it.
bool hasRecordOf(QSqlDatabase db, const QString &relativeFolder)
{
    // "datas_files/books/12/" gives three parts, the table "books" and the id 12. Any other shape,
    // or an id that is not a number, answers true and so keeps the folder.
    const QStringList parts = relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool number = false;
    const qint64 id = parts.value(2).toLongLong(&number);
    if (parts.size() != 3 || !number)
        return true;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"));
    query.addBindValue(parts.at(1));
    if (!query.exec() || !query.next())
        return true;
    // With the table itself gone, no row can own the folder.
    if (query.value(0).toInt() == 0)
        return false;
    QSqlQuery row(db);
    row.prepare(QLatin1String("SELECT count(*) FROM ") + DBSqlUtil::quoteIdentifier(parts.at(1), db.driver()) +
                QLatin1String(" WHERE id = ?"));
    row.addBindValue(id);
    return !row.exec() || !row.next() || row.value(0).toLongLong() > 0;
}

// Rows of changes already made whose removal from the journal failed (a full disk), by
// database file: the next journaled transaction takes them out.
QMutex doneRowsLock;
QHash<QString, QList<qint64>> doneRows;

QList<qint64> doneRowsOf(const QString &database)
{
    QMutexLocker locker(&doneRowsLock);
    return doneRows.value(database);
}

void changeDoneRows(const QString &database, const QList<qint64> &added, const QList<qint64> &removed)
{
    // Takes out the rows now deleted, then adds those whose deletion has just failed: {4,5} with 4
    // and 5 removed and 9 added becomes {9}. operator[] creates an entry for an unknown database,
    // so an empty list is dropped again at the end.
    QMutexLocker locker(&doneRowsLock);
    QList<qint64> &rows = doneRows[database];
    for (qint64 row : removed)
        rows.removeAll(row);
    rows.append(added);
    if (rows.isEmpty())
        doneRows.remove(database);
}

QString rowList(const QList<qint64> &rows)
{
    // {3,7} becomes "3,7". The values are integers, so they can stand in the SQL text unquoted;
    // callers check for an empty list before they build a statement.
    QStringList texts;
    for (qint64 row : rows)
        texts.append(QString::number(row));
    return texts.join(QLatin1Char(','));
}

// A path the journal names, relative to "datas/": taken only inside the given folder of it,
// whatever a database from elsewhere holds, and not out of it through a link either.
QString journaledPath(const QString &datas, const QString &relative, const QString &within)
{
    // The trailing slash of a folder is dropped for the tests alone, since cleanPath() would drop
    // it too and the comparison would fail; the result keeps it. "datas_files/../x" is refused
    // because it cleans to "x".
    QString path = relative;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QChar(0)) || QDir::cleanPath(path) != path ||
        path.startsWith(QLatin1String("..")) || !path.startsWith(within) || path.size() <= within.size())
        return QString();
    // What exists of the path, resolved, then the folders still to make (plain names: the path
    // is clean, and none of them can be a link).
    QString existing = QFileInfo(datas + path).absolutePath();
    QString missing;
    // Climbs to the nearest folder that exists and collects the names passed. If
    // "datas_files/books" exists but not its "12", the path "datas_files/books/12/cover.jpg" gives
    // "books" as the existing folder and "/12" as missing.
    while (!QFileInfo::exists(existing) && existing.size() > datas.size()) {
        missing.prepend(QLatin1Char('/') + QFileInfo(existing).fileName());
        existing = QFileInfo(existing).absolutePath();
    }
    const QString root = QFileInfo(datas).canonicalFilePath();
    const QString real = QFileInfo(existing).canonicalFilePath();
    QString inside = QFileInfo(datas + within).canonicalFilePath();
    // The first pictures of a collection come before their folder.
    if (inside.isEmpty() && !root.isEmpty() && !QFileInfo::exists(datas + within))
        inside = root + QLatin1Char('/') + QDir::cleanPath(within);
    // Both sides get a slash before they are compared, so that a folder "datas_files2" is not
    // taken to lie inside "datas_files". An empty canonical path means that the folder could not
    // be resolved, and the path is refused.
    if (inside.isEmpty() || real.isEmpty() ||
        !(real + missing + QLatin1Char('/')).startsWith(inside + QLatin1Char('/')))
        return QString();
    return datas + relative;
}

} // namespace

// Out of line: the members' destructors need FileSystemSync complete.
DBPendingFiles::DBPendingFiles() = default;

// The folder must end with a slash: "pending/" is appended to it directly, and journal() cuts its
// length off the paths to make them relative.
DBPendingFiles::DBPendingFiles(const QString &datasFolder) : m_datasFolder(datasFolder) {}

DBPendingFiles::~DBPendingFiles()
{
    // Whatever was not committed is undone when the object goes. After commit() the lists are
    // empty and this does nothing.
    discard();
}

QString DBPendingFiles::stagingPath(const QString &path)
{
    // "/c/12/cover.jpg" is staged as "/c/12/.cover.jpg.new", in the same folder, so that commit()
    // can rename it over the target in one step.
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1String(".new");
}

bool DBPendingFiles::writeWhole(const QString &path, const QByteArray &content, QString *errorText)
{
    // Unbuffered, so that a write the disk cuts short fails here and not silently at commit.
    QSaveFile file(path);
    // A failure that sets no errno would otherwise be explained by an older, unrelated error. The
    // value is saved below before cancelWriting() can change it.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(content) != content.size() ||
        !file.commit()) {
        const int error = errno;
        file.cancelWriting();
        if (errorText) {
            const QString plain = FileSystemUtil::writeFailureText(FileSystemUtil::folderOf(path), error);
            *errorText = plain.isEmpty() ? QObject::tr("Can't write %1: %2").arg(path, file.errorString()) : plain;
        }
        return false;
    }
    return true;
}

bool DBPendingFiles::prepareTarget(const QString &path, QString *errorText)
{
    if (FileSystemUtil::makePath(path))
        return true;
    if (errorText) {
        const QString plain = FileSystemUtil::writeFailureText(FileSystemUtil::folderOf(path));
        *errorText = plain.isEmpty() ? QObject::tr("Can't create the folder of %1").arg(path) : plain;
    }
    return false;
}

QString DBPendingFiles::waitingPath(const QString &path) const
{
    // Without a journal the file waits beside its target. With one it waits in the pending folder,
    // "cover.jpg" as a UUID with ".jpg". Each call then gives another name, so the caller must
    // keep the one it got.
    if (!isJournaled())
        return stagingPath(path);
    const QString suffix = QFileInfo(path).suffix();
    return m_datasFolder + pendingFolderName + QUuid::createUuid().toString(QUuid::WithoutBraces) +
           (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

void DBPendingFiles::forget(const QString &path)
{
    // The last change planned for a path wins, so an earlier one is dropped with its staged file.
    // Its place in the list is blanked and not removed, because m_replacing and m_removing hold
    // indexes into the lists; journal(), commit() and discard() skip the blank entries.
    const auto replacing = m_replacing.find(path);
    if (replacing != m_replacing.end()) {
        Replacement &replacement = m_replacements[replacing.value()];
        QFile::remove(replacement.staged);
        replacement = Replacement();
        m_replacing.erase(replacing);
    }
    const auto removing = m_removing.find(path);
    if (removing != m_removing.end()) {
        m_removals[removing.value()] = {};
        m_removing.erase(removing);
    }
}

void DBPendingFiles::clearChanges()
{
    m_replacements.clear();
    m_replacing.clear();
    m_written.clear();
    m_removals.clear();
    m_removing.clear();
    m_folderRemovals.clear();
    m_discardFolders.clear();
}

void DBPendingFiles::setSyncLater()
{
    // From here on content is written without being forced to disk, and the file systems written
    // to are noted in m_syncs. Set it before the first change, and call syncWritten() before
    // relying on the files.
    m_syncLater = true;
}

bool DBPendingFiles::watchFileSystem(const QString &path, QString *errorText)
{
    if (!m_syncLater)
        return true;
    const QString folder = QFileInfo(path).absolutePath();
    struct stat status {
    };
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0) {
        if (errorText)
            *errorText = QObject::tr("Can't write into %1: %2").arg(folder, systemError());
        return false;
    }
    // One FileSystemSync serves a whole file system, found by its device number, however many
    // files go there. stat() needs the folder to exist, which is why place() prepares it first.
    auto &sync = m_syncs[quint64(status.st_dev)];
    if (!sync)
        sync = std::make_unique<FileSystemSync>(folder);
    return true;
}

bool DBPendingFiles::syncWritten(QString *errorText)
{
    bool synced = true;
    // A failure does not stop the loop: the other file systems are still synced, but errorText
    // keeps the first reason.
    for (auto &sync : m_syncs) {
        if (!sync.second->sync(synced ? errorText : nullptr))
            synced = false;
    }
    m_syncs.clear();
    return synced;
}

bool DBPendingFiles::place(const QString &path, const std::function<bool(const QString &)> &make, QString *errorText)
{
    // This must come before the new entry: inserting the path again would overwrite its index in
    // m_replacing and leave the older replacement in the list, to be moved as well.
    forget(path);
    const bool replacing = exists(path);
    // Journaled, a new file waits too: until the commit no row names it, and a file that
    // no row names must not show. Its folder is made at the commit, so that a stop before
    // leaves no folder of a record that never was.
    if (replacing || !isJournaled()) {
        if (!prepareTarget(path, errorText) || !watchFileSystem(path, errorText))
            return false;
    }
    // An existing target is not touched before commit(), journaled or not. Only a new file without
    // a journal is written straight to its path, and m_written then lets discard() remove it. When
    // make fails, nothing is recorded.
    if (replacing || isJournaled()) {
        const QString staged = waitingPath(path);
        if (isJournaled() && (!prepareTarget(staged, errorText) || !watchFileSystem(staged, errorText)))
            return false;
        if (!make(staged))
            return false;
        m_replacing.insert(path, m_replacements.size());
        m_replacements.append({staged, path});
        return true;
    }
    if (!make(path))
        return false;
    m_written.insert(path);
    return true;
}

bool DBPendingFiles::write(const QString &path, const QByteArray &content, QString *errorText)
{
    return place(
        path,
        [&](const QString &target) {
            return m_syncLater ? writeWholeUnsynced(target, content, errorText)
                               : writeWhole(target, content, errorText);
        },
        errorText);
}

bool DBPendingFiles::writeFrom(const QString &path, const QString &source, QString *errorText)
{
    const FileSystemUtil::CopySync sync = m_syncLater ? FileSystemUtil::SyncLater : FileSystemUtil::SyncEach;
    return place(
        path, [&](const QString &target) { return linkOrCopy(source, target, sync, errorText); }, errorText);
}

bool DBPendingFiles::copyFrom(const QString &path, const QString &source, QString *errorText)
{
    const FileSystemUtil::CopySync sync = m_syncLater ? FileSystemUtil::SyncLater : FileSystemUtil::SyncEach;
    return place(
        path,
        [&](const QString &target) {
            if (FileSystemUtil::copyFile(source, target, sync))
                return true;
            if (errorText)
                *errorText = QObject::tr("Can't copy %1 to %2").arg(source, target);
            return false;
        },
        errorText);
}

bool DBPendingFiles::writes(const QString &path) const
{
    return m_written.contains(path) || m_replacing.contains(path);
}

void DBPendingFiles::remove(const QString &path, const QString &emptiedRoot)
{
    // Nothing is deleted yet: the file stays until commit(). A replacement staged for the same
    // path is dropped, so it cannot bring the file back. Once the file is gone, empty folders are
    // cleared from emptiedRoot, when one is given.
    forget(path);
    m_removing.insert(path, m_removals.size());
    m_removals.append(qMakePair(path, emptiedRoot));
}

void DBPendingFiles::removeFolder(const QString &folder)
{
    m_folderRemovals.append(folder);
}

void DBPendingFiles::removeFolderOnDiscard(const QString &folder)
{
    m_discardFolders.append(folder);
}

QString DBPendingFiles::journalTableName()
{
    return DBNames::systemTablePrefix + QLatin1String("pending_files");
}

DBSchemaTable DBPendingFiles::journalTable()
{
    DBSchemaTable table(journalTableName());
    // Holds the number of a JournalKind. It stays in database files and is read back by
    // finishJournal(), so the existing numbers must keep their meaning.
    table.addColumn(DBSchemaColumn(QStringLiteral("kind"), 0));
    table.addColumn(DBSchemaColumn(QStringLiteral("source"), 2));
    table.addColumn(DBSchemaColumn(QStringLiteral("target"), 2));
    table.addColumn(DBSchemaColumn(QStringLiteral("root"), 2));
    return table;
}

bool DBPendingFiles::journal(QSqlDatabase db, QString *errorText)
{
    if (!isJournaled())
        return true;
    const QString database = db.databaseName();
    const QList<qint64> done = doneRowsOf(database);
    // Rows left from earlier changes are reason enough to go on, even with no change of files in
    // this transaction.
    if (m_replacing.isEmpty() && m_removing.isEmpty() && m_folderRemovals.isEmpty() && done.isEmpty())
        return true;
    const QString inside = m_datasFolder;
    const auto relative = [&inside](const QString &path) {
        // With "/c/datas/" as the folder, "/c/datas/datas_files/books/12/" is stored as
        // "datas_files/books/12/", so the collection can be moved. A path outside gives an empty
        // text, which journaledPath() refuses at the replay.
        return path.startsWith(inside) ? path.mid(inside.size()) : QString();
    };
    const QString table = DBSqlUtil::quoteIdentifier(journalTableName(), db.driver());
    QString create = journalTable().createSql(false, db.driver());
    // Swaps the first twelve characters, so createSql() has to begin with exactly "CREATE TABLE".
    create.replace(0, int(qstrlen("CREATE TABLE")), QStringLiteral("CREATE TABLE IF NOT EXISTS"));
    QStringList statements{create};
    // The old rows go in this same transaction. If it is rolled back they are still in doneRows,
    // for that list changes no earlier than forgetJournal().
    if (!done.isEmpty())
        statements.append(QLatin1String("DELETE FROM ") + table + QLatin1String(" WHERE rowid IN (") + rowList(done) +
                          QLatin1Char(')'));
    for (const QString &statement : qAsConst(statements)) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            if (errorText)
                *errorText = DBConnectionUtil::failureText(db, query.lastError());
            return false;
        }
    }
    QSqlQuery insert(db);
    if (!insert.prepare(QLatin1String("INSERT INTO ") + table +
                        QLatin1String(" (kind, source, target, root) VALUES (?, ?, ?, ?)"))) {
        if (errorText)
            *errorText = insert.lastError().text();
        return false;
    }
    const auto add = [&](int kind, const QString &source, const QString &target, const QString &root) {
        insert.bindValue(0, kind);
        insert.bindValue(1, source.isEmpty() ? QVariant(QVariant::String) : QVariant(relative(source)));
        insert.bindValue(2, relative(target));
        insert.bindValue(3, root.isEmpty() ? QVariant(QVariant::String) : QVariant(relative(root)));
        if (!insert.exec()) {
            if (errorText)
                *errorText = DBConnectionUtil::failureText(db, insert.lastError());
            return false;
        }
        // The rowids are kept so that forgetJournal() deletes just these rows and no others.
        m_journalRows.append(insert.lastInsertId().toLongLong());
        return true;
    };
    for (const Replacement &replacement : qAsConst(m_replacements)) {
        if (!replacement.target.isEmpty() && !add(MoveKind, replacement.staged, replacement.target, QString()))
            return false;
    }
    for (const auto &removal : qAsConst(m_removals)) {
        if (!removal.first.isEmpty() && !add(RemoveKind, QString(), removal.first, removal.second))
            return false;
    }
    for (const QString &folder : qAsConst(m_folderRemovals)) {
        if (!add(FolderKind, QString(), folder, QString()))
            return false;
    }
    // Set last, once every row is in: a valid connection here is what tells forgetJournal() that
    // there is something to take out.
    m_journalDatabase = db;
    m_doneRows = done;
    return true;
}

QStringList DBPendingFiles::journalLeavingPictures(const QString &datasFolder, const QString &folder,
                                                   const QString &table, const QString &column,
                                                   const QSqlDriver *driver)
{
    // The statements are returned for the caller to run with those that drop the column. A folder
    // outside the datas folder cannot be named by a relative path and gets no row.
    if (datasFolder.isEmpty() || !folder.startsWith(datasFolder))
        return QStringList();
    QString create = journalTable().createSql(false, driver);
    create.replace(0, int(qstrlen("CREATE TABLE")), QStringLiteral("CREATE TABLE IF NOT EXISTS"));
    // The three texts go in by a single arg() call, so that a "%4" within a column's name is not
    // taken for a place to fill.
    return {create,
            QStringLiteral("INSERT INTO %1 (kind, source, target, root) VALUES (%2, %3, %4, %5)")
                .arg(DBSqlUtil::quoteIdentifier(journalTableName(), driver))
                .arg(int(LeavingKind))
                .arg(DBSqlUtil::sqlValueLiteral(column), DBSqlUtil::sqlValueLiteral(folder.mid(datasFolder.size())),
                     DBSqlUtil::sqlValueLiteral(table))};
}

void DBPendingFiles::removeColumnPictures(QSqlDatabase db, const QList<QPair<QString, QString>> &leaving)
{
    bool any = false;
    for (const auto &pictures : leaving) {
        if (pictures.first.isEmpty())
            continue;
        removePicturesOf(pictures.first, pictures.second);
        any = true;
    }
    // With the connection closed the rows stay, which does no harm: finishJournal() looks for the
    // same pictures again and finds none.
    if (!any || !db.isOpen())
        return;
    // Made: the next opening has nothing left to do for them.
    QSqlQuery query(db);
    query.prepare(QLatin1String("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"));
    query.addBindValue(journalTableName());
    if (!query.exec() || !query.next() || query.value(0).toInt() == 0)
        return;
    // Ends the read, so that the statement does not hold its lock while the rows are deleted.
    query.finish();
    QString error;
    if (!DBConnectionUtil::executeBatch(db,
                                        {QLatin1String("DELETE FROM ") +
                                         DBSqlUtil::quoteIdentifier(journalTableName(), db.driver()) +
                                         QLatin1String(" WHERE kind = ") + QString::number(int(LeavingKind))},
                                        &error))
        qWarning("%s", qPrintable(error));
}

bool DBPendingFiles::finishJournal(QSqlDatabase db, const QString &datasFolder, QString *errorText)
{
    const QString table = journalTableName();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QLatin1String("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '") + table +
                    QLatin1Char('\'')) ||
        !query.next()) {
        if (errorText)
            *errorText = query.lastError().text();
        return false;
    }
    if (query.value(0).toInt() > 0) {
        query.finish();
        const QString quoted = DBSqlUtil::quoteIdentifier(table, db.driver());
        QSqlQuery rows(db);
        rows.setForwardOnly(true);
        if (rows.exec(QLatin1String("SELECT kind, source, target, root FROM ") + quoted +
                      QLatin1String(" ORDER BY rowid"))) {
            while (rows.next()) {
                // A row whose target is refused is passed over, and deleted with the others after
                // the loop.
                const QString target = journaledPath(datasFolder, rows.value(2).toString(), picturesFolderName);
                if (target.isEmpty())
                    continue;
                const int kind = rows.value(0).toInt();
                if (kind == MoveKind) {
                    // The source must be a plain file in the pending folder; a link there is not
                    // followed into the pictures.
                    const QString source = journaledPath(datasFolder, rows.value(1).toString(), pendingFolderName);
                    const QFileInfo waiting(source);
                    // Gone: made before the program stopped.
                    if (source.isEmpty() || !waiting.isFile() || waiting.isSymLink())
                        continue;
                    QString error;
                    if (!FileSystemUtil::makePath(target) || !moveOver(source, target, &error))
                        qWarning("%s", qPrintable(error.isEmpty() ? target : error));
                } else if (kind == LeavingKind) {
                    // Here the source is a column's name, not a path. It becomes part of a file
                    // name, so one with a slash is refused.
                    const QString column = rows.value(1).toString();
                    if (!column.isEmpty() && !column.contains(QLatin1Char('/')) &&
                        !hasColumn(db, rows.value(3).toString(), column))
                        removePicturesOf(target, column);
                } else if (kind == FolderKind) {
                    // A stop came between the commit that deleted the record and its folder's removal.
                    if (QFileInfo(target).isDir() && !hasRecordOf(db, rows.value(2).toString()) &&
                        !FileSystemUtil::removeFolder(target, true))
                        qWarning("%s", qPrintable(QObject::tr("Can't remove %1").arg(target)));
                } else if (kind == RemoveKind) {
                    // A folder found under this name is left alone: this kind of row removes files
                    // and links.
                    const QFileInfo file(target);
                    if ((file.isFile() || file.isSymLink()) && !QFile::remove(target))
                        qWarning("%s", qPrintable(QObject::tr("Can't remove %1").arg(target)));
                    const QString root = journaledPath(datasFolder, rows.value(3).toString(), picturesFolderName);
                    if (!root.isEmpty())
                        FileSystemUtil::removeEmptyFolders(root, true);
                }
            }
            rows.finish();
            // The rows go after the replay. A stop in between replays them all, which is harmless:
            // a move whose source is gone is skipped, and a removal finds nothing.
            if (!DBConnectionUtil::executeBatch(db, {QLatin1String("DELETE FROM ") + quoted}, errorText))
                return false;
        } else {
            qWarning("\"%s\"", qPrintable(rows.lastError().text()));
        }
        // Once the table is empty SQLite can give the same rowids to new rows, and a remembered
        // number would make journal() delete a row still needed.
        changeDoneRows(db.databaseName(), {}, doneRowsOf(db.databaseName()));
    }
    // What waits there belongs to no committed transaction any more.
    const QString pending = datasFolder + pendingFolderName;
    // This must follow the replay, which takes its sources from this folder.
    if (QFileInfo(pending).isDir() && !FileSystemUtil::removeFolder(pending, true))
        qWarning("%s", qPrintable(QObject::tr("Can't remove %1").arg(pending)));
    return true;
}

bool DBPendingFiles::commit(QString *errorText)
{
    QString firstError;
    // Runs once the database has committed, so there is no way back: a failure does not stop the
    // other changes, and the first one is reported at the end. Files are moved before any are
    // removed, and whole folders go last.
    for (const Replacement &replacement : qAsConst(m_replacements)) {
        if (replacement.target.isEmpty())
            continue;
        QString error;
        if (!prepareTarget(replacement.target, &error) || !moveOver(replacement.staged, replacement.target, &error)) {
            if (firstError.isEmpty())
                firstError = error;
            QFile::remove(replacement.staged);
        }
    }
    for (const auto &removal : qAsConst(m_removals)) {
        if (removal.first.isEmpty())
            continue;
        // A file already gone is no error, since the result is the one wanted.
        if (exists(removal.first) && !QFile::remove(removal.first) && firstError.isEmpty())
            firstError = QObject::tr("Can't remove %1").arg(removal.first);
        if (!removal.second.isEmpty())
            FileSystemUtil::removeEmptyFolders(removal.second, true);
    }
    for (const QString &folder : qAsConst(m_folderRemovals)) {
        QStringList errors;
        if (!FileSystemUtil::removeFolder(folder, true, &errors) && firstError.isEmpty())
            firstError = errors.value(0, QObject::tr("Can't remove %1").arg(folder));
    }
    clearChanges();
    forgetJournal();
    if (!firstError.isEmpty()) {
        qWarning("%s", qPrintable(firstError));
        if (errorText)
            *errorText = firstError;
        return false;
    }
    return true;
}

void DBPendingFiles::discard()
{
    // The targets were never touched, so removing the staged files is enough to restore the former
    // state.
    for (const Replacement &replacement : qAsConst(m_replacements)) {
        if (replacement.target.isEmpty())
            continue;
        QFile::remove(replacement.staged);
        // The folder made for a new file that never came.
        const QString parent = QFileInfo(replacement.target).absolutePath();
        if (!exists(replacement.target) && FileSystemUtil::isEmptyFolder(parent))
            QDir().rmdir(parent);
    }
    for (const QString &path : qAsConst(m_written))
        removeWithEmptyParent(path);
    for (const QString &folder : qAsConst(m_discardFolders))
        FileSystemUtil::removeFolder(folder, true);
    clearChanges();
    // The rows themselves are not deleted here, as they vanish with the transaction that is rolled
    // back. Older rows that it would have removed are still in doneRows for the next journal().
    m_journalRows.clear();
    m_doneRows.clear();
    m_journalDatabase = QSqlDatabase();
}

void DBPendingFiles::forgetJournal()
{
    if (!m_journalDatabase.isValid())
        return;
    const QString database = m_journalDatabase.databaseName();
    QList<qint64> stillJournaled;
    // The changes are made: a row left would make them again at the next opening, over
    // what later saves wrote.
    if (!m_journalRows.isEmpty() &&
        !DBConnectionUtil::executeBatch(
            m_journalDatabase, {QLatin1String("DELETE FROM ") +
                                DBSqlUtil::quoteIdentifier(journalTableName(), m_journalDatabase.driver()) +
                                QLatin1String(" WHERE rowid IN (") + rowList(m_journalRows) + QLatin1Char(')')}))
        stillJournaled = m_journalRows;
    // The transaction that deleted m_doneRows has been committed, so those can be forgotten. If
    // row 9 could not be deleted just now, it takes their place and the next journal() removes it;
    // until then finishJournal() would replay it.
    changeDoneRows(database, stillJournaled, m_doneRows);
    m_journalRows.clear();
    m_doneRows.clear();
    m_journalDatabase = QSqlDatabase();
}
