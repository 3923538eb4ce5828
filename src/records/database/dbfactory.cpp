/*
 * Opens, guards and closes the SQLite database of the open collection, and runs the program's
 * writes on it. openDatabase() judges the files beside the database, connects, has the user agree
 * to foreign objects, finishes journaled file changes and starts the query thread; settle() then
 * records which folder and file were opened. Writes through executeQueries(), beginTransaction(),
 * emptyTrash() and saveRecordImage() first ask maySave(), which refuses once the database is
 * marked damaged or its folder has moved. The path, the place and the image folders are guarded by
 * m_lock; the damage and message flags are atomics.
 */
#include "dbfactory.h"

#include "collectionspaceinterface.h"
#include "customqsqlitedriver.h"
#include "dbdata.h"
#include "dbopeningcheck.h"
#include "dbpendingfiles.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "dbthreadconnection.h"
#include "dialogseam.h"
#include "filesystemutil.h"
#include "generalutil.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "sqlengine.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <sqlite3.h>
#include <sys/stat.h>

// Shared by the whole process, not kept per factory: while it is false, emptyTrash() returns at
// once and deletes nothing.
bool DBFactory::recordsTrashed = false;

namespace
{

// SQLite itself forms the names of its log and rollback journal by appending these to the
// database's file name, so they cannot be chosen freely. setFileAside() also compares with
// logSuffix to tell which of the two it moved.
const QString logSuffix = QStringLiteral("-wal");
const QString journalSuffix = QStringLiteral("-journal");

// A name that may stand as one folder or file name inside the collection.
bool isPathComponent(const QString &name)
{
    // The name is joined to a folder path, so whatever could lead out of that folder is refused:
    // "..", and separators of either kind, which stops "a/../b" as well. A null character would
    // end the path early in system calls.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// Codes stay well below the name rule's length limit, so that the names the program
// derives from a table's ("idx_<table>_reserved_tag_<n>", "<table>_backup") stay valid too.
constexpr int maximumCodeBytes = DBSqlUtil::maxNameBytes / 2;

// A code may name a mask's table as well as a field's column.
bool isUsableCode(const QString &code)
{
    // sqlNameError() gives the reason for a refusal, so an empty text from both uses means the
    // code is accepted.
    return DBSqlUtil::sqlNameError(code, DBSqlUtil::NameUse::Table).isEmpty() &&
           DBSqlUtil::sqlNameError(code, DBSqlUtil::NameUse::Column).isEmpty();
}

// Moves a code off the names the program keeps for itself, keeping its letters.
QString withoutReservedForm(QString code)
{
    // "sqlite_x", for example, gets an underscore in front, as SQLite keeps that prefix for its
    // own tables. Each prefix is tested on the code as changed so far, so a later one sees the
    // underscore an earlier one added.
    for (const QString &prefix :
         {DBNames::reservedPrefix, QStringLiteral("sqlite_"), DBNames::systemTablePrefix, DBSqlUtil::indexPrefix}) {
        if (code.startsWith(prefix))
            code.prepend(QLatin1Char('_'));
    }
    // With this part inside a code, nobody could tell where the table's name ends in
    // "idx_<table>_reserved_tag_<n>". An extra underscore between the two prefixes breaks it up.
    const QString tagIndexPart = QLatin1Char('_') + DBNames::reservedPrefix + DBNames::tagColumnPrefix;
    code.replace(tagIndexPart,
                 QLatin1Char('_') + DBNames::reservedPrefix + QLatin1Char('_') + DBNames::tagColumnPrefix);
    // "id" is the key column of the record tables, so a field of that label gets "id_".
    if (code.endsWith(DBSqlUtil::backupSuffix) || code == QLatin1String("id"))
        code.append(QLatin1Char('_'));
    return code;
}

// Cuts between characters, never inside one. With a limit of 5, three letters of two UTF-8 bytes
// each count 2, 4 and 6: the third passes the limit and only two are kept. Going by code points
// keeps surrogate pairs whole.
QString truncatedToBytes(const QString &code, int bytes)
{
    QString result;
    int used = 0;
    for (const uint c : code.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        used += character.toUtf8().size();
        if (used > bytes)
            break;
        result += character;
    }
    return result;
}

// The code of a lower-case label: each letter and digit the name rule takes, "_" for the rest.
QString codeOf(const QString &text, bool asciiOnly)
{
    // Each code point gives one character of the code, so a symbol outside the basic plane becomes
    // one underscore, not two. With asciiOnly, "prix d'achat" gives "prix_d_achat".
    QString code;
    for (const uint c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        // The ASCII branch does not ask the name rule, because it is the fallback for a code that
        // the rule refused.
        const bool kept = asciiOnly ? (c < 128 && QChar::isLetterOrNumber(c))
                                    : QChar::isLetterOrNumber(c) && DBSqlUtil::isValidSqlName(character);
        code += kept ? character : QStringLiteral("_");
    }
    if (code.isEmpty())
        code = QStringLiteral("_");
    // Cutting comes first because it can bring out a reserved ending, such as the backup suffix,
    // that the longer text did not have. The underscores added afterwards may pass
    // maximumCodeBytes, which is only half of what a name may take.
    return withoutReservedForm(truncatedToBytes(code, maximumCodeBytes));
}

} // namespace

// The building thread counts as the connection's thread until openWritingConnection() notes the
// one that really opened it.
DBFactory::DBFactory(QObject *parent, CollectionSpaceInterface *space, DBData *data)
    : QObject(parent)
    , m_tableFactory(new DBTableFactory(this))
    , m_sqlEngine(new SQLEngine(this))
    , m_space(space)
    , m_dbData(data)
    , m_connectionThread(thread())
{
}

DBFactory::~DBFactory()
{
    // The watch holds a callback with a bare pointer to this object, so it must end before the
    // object does.
    CustomQSQLiteDriver::unwatchDamage(this);
    // The collection space may be gone by now: only the connection is closed.
    if (m_database.isValid() && QThread::currentThread() == m_connectionThread) {
        // Qt allows a connection to be used only in the thread that opened it, which is why a
        // destructor running elsewhere does not come here.
        stopQueryEngine();
        closeConnection();
    }
}

// --- Connection ---

// What one opening found beside the database, what the user agreed to and what to tell.
struct DBFactory::Opening {
    QString path;
    // The log and its index lay beside the file before the opening.
    bool hadLog = false;
    // removeFilesOfOpening() deletes a log or an index only if these two say it was not there
    // before.
    bool hadIndex = false;
    // The foreign objects can be read twice in one opening, before and after connecting: a trigger
    // agreed to the first time is not asked about again.
    QStringList agreedTriggers;
    bool viewsTold = false;
    // Held back until the outcome is known: shown one by one after a success, joined to the error
    // text after a failure.
    QStringList notices;
    // What the check of the program's own tables found damaged.
    QString damage;
};

bool DBFactory::openDatabase(QString *errorText)
{
    const QString datas = m_space ? m_space->datasPath() : QString();
    // A new opening: nothing refused or told of the one before holds for it.
    m_opening.ref();
    // Counting m_opening up makes tell() drop messages still queued for the opening before, and
    // clearing the told flags lets each message appear once more for this one.
    m_damaged.storeRelease(0);
    m_told[FolderLeft].storeRelease(0);
    m_told[Damaged].storeRelease(0);
    m_moveShown.storeRelease(0);
    Opening opening;
    opening.path = datas + QLatin1String("db.sqlite3");
    opening.hadLog = QFileInfo::exists(opening.path + QLatin1String("-wal"));
    opening.hadIndex = QFileInfo::exists(opening.path + QLatin1String("-shm"));
    QString error;
    // Without a folder the path is a bare file name in the working directory, so this case is
    // caught before anything is opened there. The steps of the next condition run strictly in
    // order, and the first that fails has set the error.
    if (datas.isEmpty()) {
        error = tr("No collection folder is open.");
    } else if (openConnection(opening, &error) &&
               // The file changes a damaged journal table names are left as they are.
               (!opening.damage.isEmpty() || DBPendingFiles::finishJournal(m_database, datas, &error)) &&
               startQueryEngine(&error)) {
        // Accepted: from now on its last close writes the log into the file, as SQLite does.
        setCheckpointOnClose(true);
        // settle() needs the path that openConnection() stored, so it cannot come earlier. What an
        // earlier session left in the undo folder goes as well.
        settle();
        clearUndoFolder();
        for (const QString &notice : qAsConst(opening.notices))
            DialogSeam::information(nullptr, QString(), notice);
        // A collection whose own tables are damaged still opens, so that its records can be read;
        // marking it makes maySave() refuse from the start.
        if (!opening.damage.isEmpty())
            markDamaged(opening.damage);
        return true;
    }
    // The connection goes before the files, because removeFilesOfOpening() leaves everything alone
    // while the database is in use.
    dropConnection();
    if (!datas.isEmpty())
        removeFilesOfOpening(opening);
    if (!opening.notices.isEmpty())
        error += QLatin1Char('\n') + opening.notices.join(QLatin1Char('\n'));
    DialogSeam::information(nullptr, QString(), tr("can't open database = ") + error);
    if (errorText)
        *errorText = error;
    return false;
}

// Judges the files at the path and leaves m_database open with its path stored. On false the
// connection may still be open: openDatabase() drops it. errorText must not be null here.
bool DBFactory::openConnection(Opening &opening, QString *errorText)
{
    registerDriver();
    const QString &path = opening.path;
    const QString folder = FileSystemUtil::folderOf(path);
    if (!FileSystemUtil::makePath(path)) {
        const QString plain = FileSystemUtil::writeFailureText(folder);
        *errorText = plain.isEmpty() ? tr("The folder of %1 can't be created.").arg(path) : plain;
        return false;
    }
    // SQLite takes an empty file for a new, empty database. Making it here gives the checks below
    // something to read and lets a refusal be told in the file system's own words.
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            const QString plain = FileSystemUtil::writeFailureText(folder);
            *errorText = plain.isEmpty() ? file.errorString() : plain;
            return false;
        }
    }

    // SQLite plays a rollback journal back at the first read of any connection, and writes
    // any log into the file once the last one closes: both are judged first, the journal
    // before the log it comes before. One that another connection uses is its own.
    if (DBOpeningCheck::hasHotJournal(path) && !DBOpeningCheck::isInUse(path) && !judgeJournal(opening, errorText))
        return false;
    // At first this says that there is a log which no other connection uses. After the examination
    // it says that the log continues this database and still has to prove sound once connected.
    bool judgeLog = DBOpeningCheck::hasLog(path) && !DBOpeningCheck::isInUse(path);
    DBOpeningCheck::LogExamination log;
    if (judgeLog) {
        log = DBOpeningCheck::examineLog(path);
        if (log.verdict == DBOpeningCheck::LogVerdict::Foreign &&
            !setFileAside(opening, logSuffix, log.reason, errorText))
            return false;
        judgeLog = log.verdict == DBOpeningCheck::LogVerdict::Continues;
    }
    // Without a log the file is the whole database: it is read as it lies, without a lock, so
    // that what the user refuses has changed nothing, not even its journal mode.
    if (!DBOpeningCheck::hasLog(path)) {
        QString error;
        sqlite3 *file = DBOpeningCheck::openFileAlone(path, &error);
        DBOpeningCheck::ForeignObjects objects;
        const bool read = file && DBOpeningCheck::readForeignObjects(file, &objects, &error);
        // Closed on both outcomes, as sqlite3_close() ignores a null pointer, and before the user
        // is asked, so that no handle is held while the question stands.
        sqlite3_close(file);
        if (!read) {
            *errorText = error;
            return false;
        }
        if (!askAboutForeignObjects(opening, objects, errorText))
            return false;
    }

    if (!openWritingConnection(path, errorText))
        return false;
    // The database can only be checked together with its log through a connection that reads both,
    // so this test has to follow the opening.
    if (judgeLog) {
        QString fault;
        if (!DBOpeningCheck::isSoundWithLog(sqliteHandle(), path, log, &fault)) {
            // Closed without writing the log into the file, which is then judged alone.
            dropConnection();
            removeFilesOfOpening(opening);
            if (!setFileAside(opening, logSuffix, tr("the database it makes is damaged: %1").arg(fault), errorText))
                return false;
            // Starts over with the log out of the way: the file is now read alone, so the user is
            // asked about the objects it holds without the log.
            return openConnection(opening, errorText);
        }
    }
    // Every save writes these: damage there is told at once, not at some later save.
    QString damage;
    opening.damage = DBOpeningCheck::areOwnTablesSound(sqliteHandle(), &damage) ? QString() : damage;
    // Read through the connection, this includes what the log adds to the schema. If there was a
    // log, this is the first reading; if not, the answers kept in opening spare the user a second
    // question.
    DBOpeningCheck::ForeignObjects objects;
    if (!DBOpeningCheck::readForeignObjects(sqliteHandle(), &objects, errorText) ||
        !askAboutForeignObjects(opening, objects, errorText) || !dropTriggers(objects, errorText))
        return false;
    // Stored last, once the checks have passed, and under the lock that databasePath() reads it
    // with.
    QMutexLocker locker(&m_lock);
    m_databasePath = path;
    return true;
}

// Opens the named connection and proves it usable: the journal mode must be WAL, in which the
// query thread can read while this connection writes, and the schema must be readable.
bool DBFactory::openWritingConnection(const QString &path, QString *errorText)
{
    const QString folder = FileSystemUtil::folderOf(path);
    // A folder that refuses what opening writes (the file, its log) is named, with the cause.
    const auto refused = [&folder, errorText](const QString &error) {
        const QString plain = FileSystemUtil::writeFailureText(folder);
        *errorText = plain.isEmpty() ? error : plain;
        return false;
    };
    // A name already registered is used again, because addDatabase() would replace the connection
    // of that name and invalidate the handles to it.
    if (!QSqlDatabase::connectionNames().contains(connectionName))
        QSqlDatabase::addDatabase(driverName, connectionName);
    // The false keeps Qt from opening the connection here, before its path is set.
    m_database = QSqlDatabase::database(connectionName, false);
    m_database.setDatabaseName(path);
    if (!m_database.open()) {
        *errorText = openingFailureText(m_database.lastError());
        return false;
    }
    // From now on database() and connection() lend this connection to the current thread only.
    m_connectionThread = QThread::currentThread();
    // Until the database is accepted, closing it never writes the log into the file.
    setCheckpointOnClose(false);

    // SQLite opens any file lazily: reading it tells whether it is a database at all.
    QSqlQuery check(m_database);
    if (!check.exec(QStringLiteral("PRAGMA journal_mode")) || !check.next()) {
        *errorText = openingFailureText(check.lastError());
        return false;
    }
    const QString mode = check.value(0).toString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return refused(tr("The database can't be shared between threads (journal mode \"%1\"); is its folder "
                          "read-only?")
                           .arg(mode));
    if (!check.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !check.next()) {
        *errorText = openingFailureText(check.lastError());
        return false;
    }
    return true;
}

QString DBFactory::openingFailureText(const QSqlError &error) const
{
    // Busy past the driver's time-out: another program holds the file for itself.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    // Extended codes count through their low byte: 517, SQLITE_BUSY_SNAPSHOT, gives 5,
    // SQLITE_BUSY.
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return tr("The collection '%1' is in use by another program, which keeps its database locked. Close it "
                  "there, then open the collection again.")
            .arg(collectionName());
    return failureText(m_database, error);
}

// From "/data/Books/datas/" the appended ".." and cleanPath() make "/data/Books", whose last part
// is "Books". Without a collection space the name is empty.
QString DBFactory::collectionName() const
{
    // The collection folder holds "datas/": its name is the collection's.
    return m_space ? QFileInfo(QDir::cleanPath(m_space->datasPath() + QLatin1String(".."))).fileName() : QString();
}

// Null when m_database is not run by CustomQSQLiteDriver, for instance when no connection is set.
sqlite3 *DBFactory::sqliteHandle() const
{
    const auto *driver = qobject_cast<const CustomQSQLiteDriver *>(m_database.driver());
    return driver ? driver->sqliteHandle() : nullptr;
}

void DBFactory::setCheckpointOnClose(bool checkpoint)
{
    // SQLite's option is a negative one, so the value is turned round: 1 forbids the checkpoint, 0
    // allows it. It belongs to the open connection and has to be set again after each opening.
    if (sqlite3 *handle = sqliteHandle())
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, static_cast<int *>(nullptr));
}

// Moves a log or journal that does not belong to the database out of its way under another name
// and adds a notice for the user. On false the opening must stop, since SQLite would otherwise
// apply the file.
bool DBFactory::setFileAside(Opening &opening, const QString &suffix, const QString &reason, QString *errorText)
{
    const QString file = opening.path + suffix;
    // Only beside a file that is sound alone; otherwise nothing tells which of them to trust.
    QString fault;
    // One fault text serves both calls, as the second runs only when the first gave a handle.
    sqlite3 *alone = DBOpeningCheck::openFileAlone(opening.path, &fault);
    const bool sound = alone && DBOpeningCheck::isSound(alone, &fault);
    sqlite3_close(alone);
    if (!sound) {
        *errorText = tr("The database %1 is damaged (%2). The file %3 beside it does not make it whole (%4). Both "
                        "are left as they are.")
                         .arg(QDir::toNativeSeparators(opening.path), fault, QDir::toNativeSeparators(file), reason);
        return false;
    }
    const QString aside = DBOpeningCheck::setAside(opening.path, suffix, errorText);
    if (aside.isEmpty())
        return false;
    // The earlier log is gone from here, so a log found after a failed opening is this opening's
    // own and may be removed if empty.
    if (suffix == logSuffix)
        opening.hadLog = false;
    opening.notices.append(
        tr("The file \"%1\" beside the database of the collection '%2' does not belong to it "
           "(%3). It was not applied to the database and is kept as \"%4\".")
            .arg(QFileInfo(file).fileName(), collectionName(), reason, QDir::toNativeSeparators(aside)));
    return true;
}

bool DBFactory::judgeJournal(Opening &opening, QString *errorText)
{
    const DBOpeningCheck::JournalExamination journal = DBOpeningCheck::examineJournal(opening.path);
    // An Unchecked journal is the one case that leaves the switch: it is neither played back nor
    // moved, and the collection stays closed.
    switch (journal.verdict) {
    case DBOpeningCheck::JournalVerdict::Harmless:
        return true;
    case DBOpeningCheck::JournalVerdict::Own:
        return DBOpeningCheck::rollBackJournal(opening.path, errorText);
    case DBOpeningCheck::JournalVerdict::Foreign:
        return setFileAside(opening, journalSuffix, journal.reason, errorText);
    case DBOpeningCheck::JournalVerdict::Unchecked:
        break;
    }
    *errorText = tr("The file %1 beside the database can't be checked (%2): it is left as it is, and the collection "
                    "is not opened.")
                     .arg(QDir::toNativeSeparators(opening.path + journalSuffix), journal.reason);
    return false;
}

void DBFactory::removeFilesOfOpening(const Opening &opening)
{
    // Only what this opening made, and only while no connection uses it.
    if (DBOpeningCheck::isInUse(opening.path))
        return;
    // Only an empty log is removed: one with content may hold transactions that are not in the
    // file yet.
    const QString log = opening.path + QLatin1String("-wal");
    if (!opening.hadLog && QFileInfo(log).isFile() && QFileInfo(log).size() == 0)
        QFile::remove(log);
    // SQLite builds the index again from the log at the next opening.
    if (!opening.hadIndex)
        QFile::remove(opening.path + QLatin1String("-shm"));
}

// Returns true when the opening may go on. Views are only told of, while triggers need the user's
// consent; the answers are kept in opening for the second reading.
bool DBFactory::askAboutForeignObjects(Opening &opening, const DBOpeningCheck::ForeignObjects &objects,
                                       QString *errorText)
{
    QStringList triggers;
    QStringList listed;
    for (const auto &trigger : objects.triggers) {
        triggers.append(trigger.first);
        listed.append(tr("trigger \"%1\" on the table \"%2\"").arg(trigger.first, trigger.second));
    }
    for (const QString &view : objects.views)
        listed.append(tr("view \"%1\"").arg(view));
    // For an empty list all_of() is true, so without triggers the views alone decide. A trigger
    // that shows up only with the log applied is not in agreedTriggers and brings the question
    // again.
    const bool agreed = std::all_of(triggers.cbegin(), triggers.cend(), [&opening](const QString &trigger) {
        return opening.agreedTriggers.contains(trigger);
    });
    if (agreed && (objects.views.isEmpty() || opening.viewsTold))
        return true;
    const QString collection = collectionName();
    // A view does nothing until it is queried, so the user is informed and the opening goes on.
    if (triggers.isEmpty()) {
        DialogSeam::information(nullptr, QString(),
                                tr("The database of the collection '%1' holds objects that the program did not make; "
                                   "they are kept and not used:\n%2")
                                    .arg(collection, listed.join(QLatin1Char('\n'))));
        opening.viewsTold = true;
        return true;
    }
    const QString text =
        tr("The database of the collection '%1' holds objects that the program did not make:\n%2\n\n"
           "Triggers run at every change of a record and can change or delete records. Remove the triggers and "
           "open the collection? (No leaves the collection closed and its database as it is.)")
            .arg(collection, listed.join(QLatin1Char('\n')));
    // Any answer but Yes refuses the opening, and nothing has been dropped by then: dropTriggers()
    // runs only after this returned true.
    if (DialogSeam::question(nullptr, tr("Objects of another program"), text, QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No) != QMessageBox::Yes) {
        *errorText = tr("The collection '%1' was not opened: its database holds triggers that the program did not "
                        "make.")
                         .arg(collection);
        return false;
    }
    // Replaces the earlier list, because the question just answered named all the triggers of this
    // reading.
    opening.agreedTriggers = triggers;
    opening.viewsTold = true;
    return true;
}

// The drops form one transaction, so either all the foreign triggers go or none does.
bool DBFactory::dropTriggers(const DBOpeningCheck::ForeignObjects &objects, QString *errorText)
{
    if (objects.triggers.isEmpty())
        return true;
    QStringList drops;
    // Any name, even one the program's name rule refuses, is quoted whole.
    for (const auto &trigger : objects.triggers)
        drops.append(QLatin1String("DROP TRIGGER ") + DBSqlUtil::quoteIdentifier(trigger.first, nullptr) +
                     QLatin1Char(';'));
    QString error;
    if (!executeBatch(m_database, drops, &error)) {
        *errorText = tr("The triggers could not be removed: %1").arg(error);
        return false;
    }
    return true;
}

// Closes without a checkpoint of its own: whether the log goes into the file is left to what
// setCheckpointOnClose() last set. With nothing open it only clears the state.
void DBFactory::dropConnection()
{
    unsettle();
    if (m_database.isOpen())
        m_database.close();
    // The member has to let go of the connection first, since removeDatabase() expects no handle
    // to it to be alive.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    QMutexLocker locker(&m_lock);
    m_databasePath.clear();
}

// --- Whether a save may write ---

namespace
{

// Device and inode together name a file whatever its path, so another folder put at the old path
// is told apart from the one opened. The results are written only on success.
bool identify(const QString &path, quint64 *device, quint64 *inode)
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    *device = quint64(status.st_dev);
    *inode = quint64(status.st_ino);
    return true;
}

} // namespace

// Records what the collection folder and the database file are at this moment, for isInPlace() to
// compare with later, and starts the watch for damage.
void DBFactory::settle()
{
    Place place;
    place.folder = QDir::cleanPath(m_space->datasPath() + QLatin1String(".."));
    const QString file = databasePath();
    // A place that cannot be told is not checked: the connection itself says what fails.
    if (!identify(place.folder, &place.folderDevice, &place.folderInode) ||
        !identify(file, &place.fileDevice, &place.fileInode))
        place.folder.clear();
    {
        // Filled outside the lock and copied in as a whole, so that no reader sees half a place.
        QMutexLocker locker(&m_lock);
        m_place = place;
    }
    // The report can come from the query thread or a worker, which is why markDamaged() works with
    // atomics and leaves the message box to a queued call.
    CustomQSQLiteDriver::watchDamage(this, file, [this](const QString &message) { markDamaged(message); });
}

void DBFactory::unsettle()
{
    // Neither the query thread nor a worker reports any more once the connections are going.
    CustomQSQLiteDriver::unwatchDamage(this);
    // Counted up at the closing too, so that a message queued before it is not shown after it.
    m_opening.ref();
    QMutexLocker locker(&m_lock);
    m_place = Place();
}

// Tells whether the collection's folder and database file are still those that settle() recorded;
// errorText may be null.
bool DBFactory::isInPlace(QString *errorText) const
{
    Place place;
    QString file;
    {
        // Copied under the lock and examined without it, so that a slow disk does not hold up
        // other threads.
        QMutexLocker locker(&m_lock);
        place = m_place;
        file = m_databasePath;
    }
    // Empty while nothing is settled, or when settle() could not identify the place: there is then
    // nothing to compare with, and saving is not refused on this ground.
    if (place.folder.isEmpty())
        return true;
    quint64 device = 0;
    quint64 inode = 0;
    // The folder's test finds a moved collection, the file's test a database replaced or deleted
    // inside it. Each pair is compared before the next identify() writes over device and inode, so
    // the order of the conditions matters.
    if (identify(place.folder, &device, &inode) && device == place.folderDevice && inode == place.folderInode &&
        identify(file, &device, &inode) && device == place.fileDevice && inode == place.fileInode)
        return true;
    if (errorText)
        *errorText = tr("The folder of the collection '%1' (%2) was moved or deleted while it was open: nothing was "
                        "saved.")
                         .arg(collectionName(), QDir::toNativeSeparators(place.folder));
    return false;
}

// The gate before a write. Damage was already told by markDamaged(), so that case only fills
// errorText, while a folder that has left also queues the message offering to close the
// collection.
bool DBFactory::maySave(QString *errorText) const
{
    if (isDamaged()) {
        if (errorText)
            *errorText = tr("The database of the collection '%1' is damaged: nothing was saved into it. Restore a "
                            "backup of the collection.")
                             .arg(collectionName());
        return false;
    }
    if (isInPlace(errorText))
        return true;
    tellFolderLeft();
    return false;
}

// The counterpart of maySave() for reading: a damaged database may still be read, so only the
// place is tested.
bool DBFactory::mayConnect(QString *errorText) const
{
    if (isInPlace())
        return true;
    QString folder;
    {
        QMutexLocker locker(&m_lock);
        folder = m_place.folder;
    }
    if (errorText)
        *errorText = tr("The folder of the collection '%1' (%2) was moved or deleted while it was open: its records "
                        "can no longer be read from there. Close the collection; a folder that was moved can be "
                        "opened again from its new place.")
                         .arg(collectionName(), QDir::toNativeSeparators(folder));
    tellFolderLeft();
    return false;
}

// Called at each refusal, though tellOnce() lets a single message through per opening.
void DBFactory::tellFolderLeft() const
{
    QString folder;
    {
        QMutexLocker locker(&m_lock);
        folder = m_place.folder;
    }
    tellOnce(FolderLeft, tr("The folder of the collection '%1' (%2) was moved or deleted while it was open: nothing "
                            "can be saved into it any more, neither records nor the collection's settings.\n\n"
                            "Close the collection now? A folder that was moved or renamed can be opened again "
                            "from its new place.")
                             .arg(collectionName(), QDir::toNativeSeparators(folder)));
}

// Not the same as m_told[FolderLeft], which is set when the message is queued: this one is set
// only when the box is about to appear.
bool DBFactory::isMoveTold() const
{
    return m_moveShown.loadAcquire() != 0;
}

bool DBFactory::isDamaged() const
{
    return m_damaged.loadAcquire() != 0;
}

void DBFactory::markDamaged(const QString &detail)
{
    // One atomic step tests and sets the flag, so of several threads that meet the damage together
    // only one logs and tells it.
    if (!m_damaged.testAndSetOrdered(0, 1))
        return;
    qWarning("The collection's database is damaged: %s", qPrintable(detail));
    tellOnce(Damaged, tr("The database of the collection '%1' is damaged (%2). Nothing more will be saved into it: "
                         "close the collection and restore a backup (\"Restore backup\" in the File menu).")
                          .arg(collectionName(), detail));
}

void DBFactory::tellOnce(Refusal refusal, const QString &text) const
{
    if (!m_told[refusal].testAndSetOrdered(0, 1))
        return;
    // The checks that lead here are const, but a queued call needs a mutable object.
    auto *self = const_cast<DBFactory *>(this);
    const int opening = m_opening.loadAcquire();
    // Queued, the box opens in this object's thread, whichever thread met the trouble, and only
    // after the refused call has returned. The number of the opening travels along for tell() to
    // compare.
    QMetaObject::invokeMethod(
        self, [self, refusal, text, opening] { self->tell(refusal, text, opening); }, Qt::QueuedConnection);
}

void DBFactory::tell(Refusal refusal, const QString &text, int opening)
{
    // The collection this message speaks of has been closed or opened anew since.
    if (opening != m_opening.loadAcquire())
        return;
    // After the refused save's own message, and from the outer event loop: closing the
    // collection from inside another box would pull the collection from under its caller.
    // A process without windows (a tool, a test) has no modal one to wait for.
    const bool windows = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    // A loop level of 1 means that only the outer event loop runs; 2 or more means a nested one,
    // such as a dialog's exec(). The message then tries again every 200 milliseconds, with the
    // opening's number checked each time.
    if ((windows && QGuiApplication::modalWindow()) || QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(200, this, [this, refusal, text, opening] { tell(refusal, text, opening); });
        return;
    }
    if (refusal == Damaged) {
        DialogSeam::warning(nullptr, tr("Collection database"), text);
        return;
    }
    // Set before the question, so that isMoveTold() is already true while the box stands open.
    m_moveShown.storeRelease(1);
    // The box runs an event loop of its own, during which the collection can be closed or another
    // opened. Comparing the number again afterwards keeps a late Yes from closing the wrong one.
    if (DialogSeam::question(nullptr, tr("Collection folder"), text, QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::Yes) == QMessageBox::Yes &&
        opening == m_opening.loadAcquire())
        emit closeRequested();
}

bool DBFactory::startQueryEngine(QString *errorText)
{
    // Qt lends a connection to no other thread: the query thread opens one of its own.
    SQLEngineInformations informations = m_sqlEngine->informations();
    informations.connectionName = queryConnectionName;
    informations.databaseName = databasePath();
    // Counted up even when the same path is set again, so the new informations still differ from
    // those before.
    ++informations.revision;
    m_sqlEngine->setInformations(informations);
    if (!m_sqlEngine->isRunning())
        m_sqlEngine->start(QThread::InheritPriority);
    if (m_sqlEngine->waitForConnection(1000))
        return true;
    // Never left half open: the thread goes, and the caller closes the GUI connection.
    stopQueryEngine();
    *errorText = tr("The query thread could not open the database.");
    return false;
}

void DBFactory::stopQueryEngine()
{
    m_sqlEngine->stop();
}

void DBFactory::closeDatabase()
{
    // The query thread stops first, so that its connection is no longer reading when
    // closeConnection() writes the log back.
    stopQueryEngine();
    closeConnection();
    clearUndoFolder();
}

void DBFactory::closeConnection()
{
    // The query lives only inside this block: it must be gone before dropConnection() removes the
    // connection.
    if (m_database.isOpen()) {
        // The WAL goes back into the file: a closed "db.sqlite3" is complete on its own.
        QSqlQuery checkpoint(m_database);
        // TRUNCATE writes the log into the file and cuts it to zero length. A failure is only
        // logged, as committed records stay readable in the log, and the closing goes on.
        if (!checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
            qWarning("\"%s\"", qPrintable(checkpoint.lastError().text()));
    }
    dropConnection();
}

bool DBFactory::isOpen() const
{
    return m_database.isOpen();
}

// Another thread gets an invalid handle and a warning, because Qt does not allow a connection to
// be shared between threads.
QSqlDatabase DBFactory::database() const
{
    if (QThread::currentThread() != m_connectionThread) {
        qWarning("DBFactory::database: the collection's connection belongs to another thread; "
                 "a worker opens a DBThreadConnection of its own");
        return QSqlDatabase();
    }
    return m_database;
}

// Finds the connection the calling thread may use: the collection's in its own thread, otherwise
// the thread's current DBThreadConnection. Failing both, it returns an invalid one, with the
// reason in errorText.
QSqlDatabase DBFactory::connection(QString *errorText) const
{
    if (QThread::currentThread() == m_connectionThread && m_database.isOpen())
        return m_database;
    // The collection's own thread also comes here while the collection's connection is closed.
    if (DBThreadConnection *own = DBThreadConnection::current()) {
        if (own->isOpen())
            return own->database();
        if (errorText)
            *errorText = own->errorText();
        return QSqlDatabase();
    }
    if (errorText)
        *errorText = QThread::currentThread() == m_connectionThread
                         ? tr("No collection database is open.")
                         : tr("This thread has no connection to the collection database.");
    return QSqlDatabase();
}

QString DBFactory::databasePath() const
{
    QMutexLocker locker(&m_lock);
    return m_databasePath;
}

void DBFactory::clearTables()
{
    m_tableFactory->clear();
}

// masks may be null, and then only loadTables() fills the cleared factory. Otherwise the masks are
// read again first, as their table definitions are what loadTableFields() works on.
void DBFactory::reloadTables(MaskLayoutFactory *masks)
{
    clearTables();
    if (masks) {
        masks->reload();
        for (MaskLayoutData *mask : masks->masks())
            m_tableFactory->loadTableFields(mask->tableDefinition());
    }
    m_tableFactory->loadTables();
}

// --- File store ---

QString DBFactory::attachedFilesPath(const QString &table) const
{
    // An empty result means that there is no such folder, and the path functions below pass it on,
    // so that no relative path is ever built from a missing one.
    const QString datas = m_space ? m_space->datasPath() : QString();
    if (datas.isEmpty() || !isPathComponent(table))
        return QString();
    return datas + QLatin1String("datas_files/") + table + QLatin1Char('/');
}

QString DBFactory::recordDataPath(const QString &table, qint64 id) const
{
    // Table "books" and id 12 give "datas_files/books/12/" below the datas folder; the gallery and
    // files folders lie inside it.
    const QString folder = attachedFilesPath(table);
    return folder.isEmpty() ? QString() : folder + QString::number(id) + QLatin1Char('/');
}

QString DBFactory::recordGalleryPath(const QString &table, qint64 id) const
{
    const QString folder = recordDataPath(table, id);
    return folder.isEmpty() ? QString() : folder + QLatin1String("gallery/");
}

QString DBFactory::recordFilesPath(const QString &table, qint64 id) const
{
    const QString folder = recordDataPath(table, id);
    return folder.isEmpty() ? QString() : folder + QLatin1String("files/");
}

QString DBFactory::recordImagePath(const QString &table, qint64 id, const QString &field) const
{
    // An empty field stands for the table's first image field, and an unknown table then gives no
    // path. A field that is given becomes the file's name, "cover" making "cover.jpg", so it must
    // be a plain path component.
    QString name = field;
    if (name.isEmpty()) {
        const DBTableData *definition = m_tableFactory->table(table);
        if (!definition)
            return QString();
        name = definition->firstImageFieldName();
    } else if (!isPathComponent(name)) {
        return QString();
    }
    const QString folder = recordDataPath(table, id);
    return folder.isEmpty() ? QString() : folder + name + QLatin1String(".jpg");
}

QByteArray DBFactory::recordImageData(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    QImage flat = image;
    if (image.hasAlphaChannel()) {
        // JPEG has no alpha channel, so an image with transparency is painted over black. The fill
        // is needed because a new QImage starts with uninitialised pixels.
        flat = QImage(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::black);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // A quality of -1 takes Qt's default. A failed encoding gives an empty array, as a null image
    // does, which saveRecordImage() takes as a failure.
    if (!flat.save(&buffer, "JPEG", -1))
        return QByteArray();
    return data;
}

bool DBFactory::saveRecordImage(const QString &table, qint64 id, const QString &field, const QImage &image) const
{
    QString error;
    // Before the folders are made: at a path the collection has left, no record would find them.
    if (!maySave(&error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    const QString path = recordImagePath(table, id, field);
    // Encoded before makePath() runs in the condition below, so an image that cannot be encoded
    // leaves no new folders behind.
    const QByteArray data = recordImageData(image);
    if (path.isEmpty() || data.isEmpty() || !FileSystemUtil::makePath(path))
        return false;
    if (DBPendingFiles::writeWhole(path, data, &error))
        return true;
    qWarning("%s", qPrintable(error));
    return false;
}

QString DBFactory::undoFolderPath() const
{
    const QString datas = m_space ? m_space->datasPath() : QString();
    return datas.isEmpty() ? QString() : datas + QLatin1String("undo/");
}

// Run after a successful opening and at each closeDatabase(), so nothing in this folder outlasts a
// session.
void DBFactory::clearUndoFolder() const
{
    const QString folder = undoFolderPath();
    if (!folder.isEmpty())
        FileSystemUtil::removeFolder(folder, true);
}

void DBFactory::setImageFolders(const QStringList &folders)
{
    QMutexLocker locker(&m_lock);
    m_imageFolders = folders;
}

void DBFactory::addImageFolder(const QString &folder)
{
    QMutexLocker locker(&m_lock);
    if (!m_imageFolders.contains(folder))
        m_imageFolders.append(folder);
}

void DBFactory::removeImageFolder(const QString &folder)
{
    QMutexLocker locker(&m_lock);
    // removeAll() also takes out duplicates, which addImageFolder() avoids but setImageFolders()
    // lets in.
    m_imageFolders.removeAll(folder);
}

// The caller gets a copy taken under the lock and can walk through it while other threads change
// the list.
QStringList DBFactory::imageFolders() const
{
    QMutexLocker locker(&m_lock);
    return m_imageFolders;
}

// --- SQL services ---

QString DBFactory::joinedIds(const QList<qint64> &ids)
{
    // The ids 3, 7 and 12 give "3,7,12", ready to stand between the parentheses of IN. An empty
    // list gives an empty text, and SQLite takes "IN ()" as matching no row.
    QStringList texts;
    texts.reserve(ids.size());
    for (qint64 id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

QString DBFactory::sqlValueLiteral(const QVariant &value)
{
    return DBSqlUtil::sqlValueLiteral(value);
}

QString DBFactory::sqlValueLiteral(const QStringList &tables, const QString &field, const QVariant &value)
{
    // The table and the field have no bearing on the result, which equals that of the overload
    // taking the value alone.
    Q_UNUSED(tables);
    Q_UNUSED(field);
    return DBSqlUtil::sqlValueLiteral(value);
}

QString DBFactory::normalizeSqlName(const QString &label)
{
    // simplified() trims the ends and turns each run of white space into one blank, so "  Prix
    // Net " is "prix net" here and a single underscore replaces the gap.
    const QString text = label.toLower().simplified();
    const QString code = codeOf(text, false);
    if (isUsableCode(code))
        return code;
    // A rule narrower than expected still gets a code it takes.
    return codeOf(GeneralUtil::removeAccents(text), true);
}

// Runs the statements in one transaction on the calling thread's connection, so a failure leaves
// none of them applied.
bool DBFactory::executeQueries(const QStringList &statements, QString *errorText)
{
    if (!maySave(errorText))
        return false;
    QSqlDatabase db = connection(errorText);
    return db.isValid() && executeBatch(db, statements, errorText);
}

bool DBFactory::executeQuery(const QString &statement, QString *errorText)
{
    return executeQueries(QStringList{statement}, errorText);
}

// Gives the first column of the first row. -1 stands for a failed statement and for a result
// without rows alike, while an SQL NULL, such as max() over an empty table, gives 0.
qint64 DBFactory::executeQueryReturningInteger(const QString &statement)
{
    QSqlQuery query(connection());
    if (query.exec(statement) && query.next())
        return query.value(0).toLongLong();
    qWarning("executeQueryReturningInteger \"%s\"", qPrintable(query.lastError().driverText()));
    qWarning("query= \"%s\"", qPrintable(statement));
    return -1;
}

// On true the calling thread must end the transaction with commitTransaction() or
// rollbackTransaction(): both look the connection up again by thread, so a call from another
// thread would not reach it.
bool DBFactory::beginTransaction(QString *errorText)
{
    return maySave(errorText) && beganConnection(errorText).isValid();
}

// Valid only if the transaction was really begun, so callers need to test nothing but isValid().
QSqlDatabase DBFactory::beganConnection(QString *errorText) const
{
    QSqlDatabase db = connection(errorText);
    return db.isValid() && begin(db, errorText) ? db : QSqlDatabase();
}

bool DBFactory::commitTransaction(QString *errorText)
{
    QSqlDatabase db = connection();
    return commit(db, errorText);
}

// Unlike rollback(), this reports whether the statement succeeded.
bool DBFactory::rollbackTransaction()
{
    QSqlDatabase db = connection();
    QSqlQuery query(db);
    return query.exec(QStringLiteral("ROLLBACK"));
}

// --- Trash and counters ---

QString DBFactory::trashFlagStatement(const QString &table, const QList<qint64> &ids, bool inTrash,
                                      const QSqlDriver *driver) const
{
    // For the ids 4 and 9 the condition ends in "IN (4,9)". A record outside the trash holds NULL,
    // not 0, which the test "= 1" in emptyTrash() does not match either.
    return QLatin1String("UPDATE ") + DBSqlUtil::quoteIdentifier(table, driver) + QLatin1String(" SET ") +
           DBSqlUtil::quoteIdentifier(trashTagColumn, driver) + QLatin1String(" = ") +
           (inTrash ? QLatin1String("1") : QLatin1String("NULL")) + QLatin1String(" WHERE ID IN (") + joinedIds(ids) +
           QLatin1Char(')');
}

bool DBFactory::setTrashFlag(const QString &table, const QList<qint64> &ids, bool inTrash, QString *errorText)
{
    QMap<QString, QList<qint64>> idsByTable;
    idsByTable.insert(table, ids);
    return setTrashFlags(idsByTable, inTrash, errorText);
}

// The tables share one transaction, so records of several masks go into or out of the trash
// together.
bool DBFactory::setTrashFlags(const QMap<QString, QList<qint64>> &idsByTable, bool inTrash, QString *errorText)
{
    const QSqlDriver *driver = connection().driver();
    QStringList statements;
    for (auto it = idsByTable.cbegin(); it != idsByTable.cend(); ++it)
        statements.append(trashFlagStatement(it.key(), it.value(), inTrash, driver));
    return executeQueries(statements, errorText);
}

bool DBFactory::emptyTrash(QString *errorText)
{
    if (!recordsTrashed)
        return false;
    QString error;
    if (!maySave(errorText))
        return false;
    QSqlDatabase db = beganConnection(errorText);
    if (!db.isValid())
        return false;
    // Read and deleted under one write lock, so nothing is trashed in between. The folders'
    // removal is journaled with the rows: a stop after the commit has them removed at the next
    // opening.
    DBPendingFiles files(m_space ? m_space->datasPath() : QString());
    QStringList statements;
    const QString trash = DBSqlUtil::quoteIdentifier(trashTagColumn, db.driver());
    for (const QString &table : m_tableFactory->tableNames()) {
        const QString quoted = DBSqlUtil::quoteIdentifier(table, db.driver());
        QSqlQuery query(db);
        // Forward-only spares Qt from keeping the rows already read, which are needed just once.
        query.setForwardOnly(true);
        // A table that is not in the database yet has nothing in the trash.
        if (!query.exec(QLatin1String("SELECT id FROM ") + quoted + QLatin1String(" WHERE ") + trash +
                        QLatin1String(" = 1")))
            continue;
        while (query.next()) {
            // The folder is only noted here and goes after the commit, so a rollback leaves both
            // the rows and their files.
            const QString folder = recordDataPath(table, query.value(0).toLongLong());
            if (!folder.isEmpty())
                files.removeFolder(folder);
        }
        // Reached only for tables that answered the SELECT: a DELETE on a missing table would fail
        // and undo the whole emptying.
        statements.append(QLatin1String("DELETE FROM ") + quoted + QLatin1String(" WHERE ") + trash +
                          QLatin1String(" = 1"));
    }
    if (!runStatements(db, statements, &error) || !files.journal(db, &error)) {
        rollback(db);
        if (errorText)
            *errorText = error;
        return false;
    }
    // commit() has already rolled back when it returns false, so the rows are still there and
    // files.commit() must not run.
    if (!commit(db, &error)) {
        if (errorText)
            *errorText = error;
        return false;
    }
    // The rows are gone: their folders go now.
    files.commit();
    return true;
}

QString DBFactory::filterCounterTableName()
{
    return systemTablePrefix + QLatin1String("filter_counter");
}

QMap<QString, qint64> DBFactory::loadFilterCounters()
{
    // A query that fails, as when the counter table does not exist yet, gives an empty map without
    // a warning. If a statement's text occurs twice, the row read last wins.
    QMap<QString, qint64> counters;
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.exec(QLatin1String("select sql,counter from ") + filterCounterTableName() + QLatin1Char(';')))
        return counters;
    while (query.next())
        counters.insert(query.value(0).toString(), query.value(1).toLongLong());
    return counters;
}
