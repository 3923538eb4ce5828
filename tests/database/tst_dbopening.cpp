// Opening a collection whose database file comes with a log or a rollback journal it did not
// write, is damaged or is locked by another program: an opening that refuses it changes none of
// its files, a log or journal from another database is set aside instead of applied, and one
// that a crash left is applied.
#include "dbfactory.h"
#include "dbpendingfiles.h"
#include "dbrecordsnapshot.h"
#include "dialoganswerer.h"
#include "testcollection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QtEndian>
#include <QtTest>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const QString databaseName = QStringLiteral("db.sqlite3");
const QString logName = QStringLiteral("db.sqlite3-wal");

// Runs the statements on a connection of SQLite's own. With keepLog, what they write stays in
// the log, as when the program is stopped before it closes the database.
bool writeDatabase(const QString &path, const QStringList &statements, bool keepLog, int pageSize = 4096)
{
    sqlite3 *db = nullptr;
    bool done = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK;
    // The page size comes first, since a database in WAL mode can no longer change it. It takes
    // effect in a new file; an existing one keeps the size it has.
    QStringList all{QStringLiteral("PRAGMA page_size = %1").arg(pageSize), QStringLiteral("PRAGMA journal_mode = WAL")};
    // By default SQLite copies the log into the database once a commit leaves it at 1000 pages or
    // more, which would mix logged pages into the file.
    if (keepLog)
        all.append(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    for (const QString &statement : all + statements) {
        char *message = nullptr;
        // After a failure the remaining statements are skipped, so the warning is about the first
        // one that failed.
        if (done && sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            qWarning("%s: %s", qPrintable(statement), message);
            done = false;
        }
        sqlite3_free(message);
    }
    // Closing the last connection normally copies the log into the database and deletes it.
    // Without keepLog that is wanted: it leaves a whole file with no log beside it.
    if (keepLog)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int *>(nullptr));
    // SQLite gives a handle even when the opening fails, so it is closed in both cases.
    sqlite3_close(db);
    // As in a copied folder: the log's index is not part of it.
    QFile::remove(path + QStringLiteral("-shm"));
    return done;
}

// A count of 0 gives just the table and its index. Both are made if missing, so the statements
// also run on a database that has them.
QStringList booksStatements(int count, const QString &table = QStringLiteral("books"))
{
    QStringList statements{
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INTEGER PRIMARY KEY, title TEXT)").arg(table),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_%1_title ON %1 (title)").arg(table)};
    // The 900 letters make a row fill about a quarter of a 4096-byte page: five books already need
    // two leaf pages, and forty need ten. The first arg() fills both places marked %1, the table's
    // name and the word in the title.
    for (int i = 0; i < count; ++i)
        statements.append(QStringLiteral("INSERT INTO %1 (title) VALUES ('%1 %2 %3')")
                              .arg(table)
                              .arg(i)
                              .arg(QString(900, QLatin1Char('x'))));
    return statements;
}

// The names and bytes of every file of the folder.
QMap<QString, QByteArray> folderFiles(const QString &folder)
{
    // The map sorts by name, so two snapshots of a folder compare directly. The folder must end
    // with a slash, as names are appended straight to it.
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, TestCollection::fileBytes(folder + name));
    return files;
}

// What a connection of SQLite's own reads in the database as it lies on disk.
QString readTitles(const QString &path)
{
    sqlite3 *db = nullptr;
    QString titles;
    // A read-only connection cannot write the database file, so byte comparisons made after this
    // check still see what the collection left. A failed opening or query gives an empty string.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT group_concat(substr(title, 1, 8), ',') FROM books", -1, &statement,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            titles = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return titles;
}

// What booksStatements(5) looks like through a query for the first 8 characters of each title:
// "books 0 " is 5 letters, a space, a digit and a space, and the padding is cut off.
QString fiveTitles()
{
    return QStringLiteral("books 0 ,books 1 ,books 2 ,books 3 ,books 4 ");
}

const QString journalName = QStringLiteral("db.sqlite3-journal");

// Shared by the writer's loop and the VFS callback. It is set in the forked child alone, so the
// test's own process keeps it false.
bool killAtJournalRemoval = false;

// In DELETE mode a transaction commits when its journal is removed: a writer that ends there
// has written the database, and leaves its journal.
extern "C" int endAtJournalRemoval(sqlite3_vfs *vfs, const char *name, int syncFolder)
{
    // _exit ends the process on the spot, without closing the database or running exit handlers.
    // Status 0 tells the parent that the wanted moment was reached. Other deletions, such as that
    // of a log when WAL mode is left, pass through.
    if (killAtJournalRemoval && QByteArray(name).endsWith("-journal"))
        _exit(0);
    return sqlite3_vfs_find(nullptr)->xDelete(vfs, name, syncFolder);
}

// Runs the statements in a child process. Killed at the commit of the last, once SQLite has
// written the database and before it removes the journal, as a writer killed there, it leaves
// its rollback journal beside the file, hot.
bool writer(const QString &path, const QStringList &statements, bool killedAtCommit)
{
    // Path and statements are encoded before the fork, so the child has only SQLite calls to make
    // on bytes that are ready.
    const QByteArray file = QFile::encodeName(path);
    QList<QByteArray> sql;
    for (const QString &statement : statements)
        sql.append(statement.toUtf8());
    // A separate process is needed: the writer has to vanish in the middle of a commit, taking its
    // locks with it, while the test goes on.
    const pid_t child = fork();
    if (child == 0) {
        // A copy of the default VFS with one function replaced. It is static because SQLite keeps
        // the pointer it is given at registration.
        static sqlite3_vfs killing = *sqlite3_vfs_find(nullptr);
        killing.zName = "killed-at-commit";
        killing.xDelete = endAtJournalRemoval;
        // The 0 leaves the platform's VFS as the default. Were this copy the default,
        // sqlite3_vfs_find(nullptr) in endAtJournalRemoval would return it and the function would
        // call itself without end.
        sqlite3_vfs_register(&killing, 0);
        sqlite3 *db = nullptr;
        // A writer that is not to be killed gets the default VFS through the null name.
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            killedAtCommit ? killing.zName : nullptr) != SQLITE_OK)
            _exit(2);
        for (int i = 0; i < sql.size(); ++i) {
            // Armed for the last statement alone: an earlier one may commit and remove a journal
            // too, as a change of journal mode does, and would end the child too soon.
            killAtJournalRemoval = killedAtCommit && i == sql.size() - 1;
            if (sqlite3_exec(db, sql.at(i).constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                _exit(3);
        }
        // Exit codes keep the failures apart: 2 for the opening, 3 for a statement, and 4 for a
        // writer that should have been killed but outlived its last statement.
        _exit(killedAtCommit ? 4 : 0);
    }
    int status = 0;
    // A failed fork gives -1 and so false. A child ended by a signal fails WIFEXITED, so a crash
    // does not pass for the intended end.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An update of every book, in rollback mode.
QStringList killedUpdate(const QString &table = QStringLiteral("books"))
{
    // The mode comes first, since in WAL mode the update would go to a log and leave no rollback
    // journal. The prefix is 8 characters long, so an updated book reads as "changed " in
    // readTitles.
    return {QStringLiteral("PRAGMA journal_mode = DELETE"),
            QStringLiteral("UPDATE %1 SET title = 'changed ' || title").arg(table)};
}

// A database in WAL mode put in rollback mode.
const QStringList modeChange{QStringLiteral("PRAGMA journal_mode = DELETE")};

// As SQLite tells a journal to play back: its first byte is not zero.
bool isJournalHot(const QString &path)
{
    // A missing journal, an empty one and one whose header was zeroed all give false.
    QFile journal(path + QStringLiteral("-journal"));
    char first = 0;
    return journal.open(QIODevice::ReadOnly) && journal.getChar(&first) && first != 0;
}

// For a single change on a connection that is closed again, such as leaving WAL mode, which the
// database's header records for later openings.
bool runOn(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    const bool done = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

// Ends the journal with the record of a transaction across several databases, which names
// the super-journal as SQLite writes it.
bool nameSuperJournal(const QString &journal, const QString &super)
{
    const QByteArray name = QFile::encodeName(super);
    // The name's bytes are added as signed values, so a byte above 127 lowers the sum: 0xC3 counts
    // as -61. The sum wraps in 32 bits.
    quint32 checksum = 0;
    for (const char c : name)
        checksum += quint32(int(static_cast<signed char>(c)));
    QByteArray record(4, '\0');
    // The page that holds the byte at 1 GiB, which SQLite keeps for locks and never fills with
    // data: 262144 + 1 = 262145 with pages of 4096 bytes. Another page size would need another
    // number.
    qToBigEndian<quint32>(0x40000000 / 4096 + 1, record.data());
    record += name;
    // SQLite reads this record backwards from the end of the file: the closing 8 bytes, the
    // checksum, the length, then the name. Nothing may follow it in the journal.
    QByteArray numbers(8, '\0');
    qToBigEndian<quint32>(quint32(name.size()), numbers.data());
    qToBigEndian<quint32>(checksum, numbers.data() + 4);
    record += numbers + QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    QFile file(journal);
    return file.open(QIODevice::Append) && file.write(record) == record.size();
}

// SQLite's checksum of a log's header, in the byte order its magic chooses.
void setLogHeaderChecksum(QByteArray &header)
{
    // The magic is stored big-endian in either case. Its lowest bit tells how the words are read
    // for the sum.
    const bool bigEndianWords = (qFromBigEndian<quint32>(header.constData()) & 1u) != 0;
    quint32 s0 = 0;
    quint32 s1 = 0;
    // The first 24 bytes are summed, two words a round. The last 8 of the header's 32 hold the
    // result and stay out of it.
    for (int i = 0; i < 24; i += 8) {
        const char *words = header.constData() + i;
        const quint32 first = bigEndianWords ? qFromBigEndian<quint32>(words) : qFromLittleEndian<quint32>(words);
        const quint32 second =
            bigEndianWords ? qFromBigEndian<quint32>(words + 4) : qFromLittleEndian<quint32>(words + 4);
        // Each sum feeds the other, so the order of these two lines counts: the words 1, 2, 3, 4
        // give s0 = 1 and s1 = 3, then s0 = 7 and s1 = 14.
        s0 += first + s1;
        s1 += second + s0;
    }
    // Stored big-endian whichever order the words were read in.
    qToBigEndian<quint32>(s0, header.data() + 24);
    qToBigEndian<quint32>(s1, header.data() + 28);
}

// The files set aside beside the database under the given name.
QStringList setAsideFiles(const QString &datas, const QString &name)
{
    return QDir(datas).entryList({name + QStringLiteral(".set-aside-*")}, QDir::Files | QDir::Hidden, QDir::Name);
}

// The collection opened with every book of the file, nothing of the set-aside file in it,
// which keeps its bytes under the name the one message gives.
void verifySetAside(TestCollection &collection, const QString &name, const QByteArray &bytes, const QString &titles,
                    const DialogAnswerer &answerer)
{
    // Expects the collection open and leaves it closed. A failing QCOMPARE returns from this
    // helper alone, so a caller has to ask QTest::currentTestFailed() before it goes on.
    const QString datas = collection.datasPath();
    QCOMPARE(collection.scalar(QStringLiteral("SELECT group_concat(substr(title, 1, 8), ',') FROM books")).toString(),
             titles);
    // Closed first, so that the next read finds what the collection leaves on disk and not what
    // its connection still holds.
    collection.factory()->closeDatabase();
    QCOMPARE(readTitles(datas + databaseName), titles);
    const QStringList setAside = setAsideFiles(datas, name);
    // Checked before first() is called, which needs a list that is not empty.
    QCOMPARE(setAside.size(), 1);
    QCOMPARE(TestCollection::fileBytes(datas + setAside.first()), bytes);
    // The log SQLite makes anew may be there, empty.
    QCOMPARE(QFileInfo(datas + name).size(), 0);
    QCOMPARE(answerer.messages().size(), 1);
    const QString told = answerer.messages().first().text;
    QVERIFY2(told.contains(name) && told.contains(setAside.first()), qPrintable(told));
}

} // namespace

// Qt Test runs each _data slot before the slot it is named after, then calls that one once per
// row. Each test makes a TestCollection of its own, so files and connections do not carry over
// from row to row.
class TestDBOpening : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void foreignLogIsSetAside_data();
    void foreignLogIsSetAside();
    void ownLogIsApplied_data();
    void ownLogIsApplied();
    void logSQLiteWouldSkipIsSetAside_data();
    void logSQLiteWouldSkipIsSetAside();
    void foreignJournalIsSetAside_data();
    void foreignJournalIsSetAside();
    void journalIsPlayedAsSQLiteDoes_data();
    void journalIsPlayedAsSQLiteDoes();
    void refusedOpeningChangesNoFile_data();
    void refusedOpeningChangesNoFile();
    void damagedOwnTableIsTold_data();
    void damagedOwnTableIsTold();
    void lockedDatabaseIsInUse();
};

void TestDBOpening::initTestCase()
{
    // Runs once before the first test, as the openings below go through this driver.
    DBFactory::registerDriver();
}

void TestDBOpening::foreignLogIsSetAside_data()
{
    QTest::addColumn<QStringList>("before");
    // "before" ends up in the other database's file and "logged" stays in its log, through two
    // calls of writeDatabase.
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<int>("pageSize");

    // The collection's database holds five books; each log comes from another database.
    QTest::newRow("log of a smaller database, whole in itself")
        << QStringList() << QStringList{"CREATE TABLE other (v TEXT)", "INSERT INTO other VALUES ('o')"} << 4096;
    // The update adds no page, so the log holds new contents for pages that exist already. A frame
    // carries a page number and the page's bytes, and nothing in it names the database it belongs
    // to.
    QTest::newRow("log that rewrites a page of the books")
        << booksStatements(40, QStringLiteral("other")) << QStringList{"UPDATE other SET title = 'z' WHERE id = 1"}
        << 4096;
    QTest::newRow("log that brings a table of its own")
        << booksStatements(40, QStringLiteral("other")) << QStringList{"CREATE TABLE more (v TEXT)"} << 4096;
    // The log's header records the page size, here twice that of the collection's database.
    QTest::newRow("log of another page size")
        << booksStatements(3, QStringLiteral("other")) << QStringList{"UPDATE other SET title = 'z'"} << 8192;
}

void TestDBOpening::foreignLogIsSetAside()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, logged);
    QFETCH(int, pageSize);
    TestCollection collection;
    const QString datas = collection.datasPath();
    QVERIFY(QDir().mkpath(datas));
    // Written without keepLog, so the five books are all in the file and the collection has no log
    // of its own.
    QVERIFY(writeDatabase(datas + databaseName, booksStatements(5), false));
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(databaseName);
    QVERIFY(writeDatabase(other, before, false, pageSize));
    QVERIFY(writeDatabase(other, logged, true, pageSize));
    const QByteArray foreignLog = TestCollection::fileBytes(other + QStringLiteral("-wal"));
    // 32 bytes is the log's header alone; more means that it holds frames.
    QVERIFY(foreignLog.size() > 32);
    // QFile::copy does not overwrite, so this would fail if the collection already had a log.
    QVERIFY(QFile::copy(other + QStringLiteral("-wal"), datas + logName));
    // Taken before the opening and compared after the close, to show that not one page of the log
    // reached the file.
    const QByteArray database = TestCollection::fileBytes(datas + databaseName);

    DialogAnswerer answerer;
    QString error;
    QVERIFY2(collection.factory()->openDatabase(&error), qPrintable(error));
    QCOMPARE(collection.scalar(QStringLiteral("SELECT group_concat(substr(title, 1, 8), ',') FROM books")).toString(),
             fiveTitles());
    collection.factory()->closeDatabase();
    QCOMPARE(readTitles(datas + databaseName), fiveTitles());
    QCOMPARE(TestCollection::fileBytes(datas + databaseName), database);

    // Kept beside, under a name the message gives.
    const QStringList setAside =
        QDir(datas).entryList({logName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(setAside.size(), 1);
    QCOMPARE(TestCollection::fileBytes(datas + setAside.first()), foreignLog);
    QCOMPARE(answerer.messages().size(), 1);
    const QString told = answerer.messages().first().text;
    QVERIFY2(told.contains(logName) && told.contains(setAside.first()), qPrintable(told));
}

void TestDBOpening::ownLogIsApplied_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("logged");
    QTest::addColumn<int>("removed");
    QTest::newRow("books in the file, more in the log") << 5 << 3 << 0;
    QTest::newRow("a new database, every book in the log") << 0 << 4 << 0;
    // Pages the log frees belong to no table.
    QTest::newRow("books removed in the log") << 20 << 0 << 15;
}

void TestDBOpening::ownLogIsApplied()
{
    QFETCH(int, stored);
    QFETCH(int, logged);
    QFETCH(int, removed);
    TestCollection collection;
    const QString datas = collection.datasPath();
    QVERIFY(QDir().mkpath(datas));
    QVERIFY(writeDatabase(datas + databaseName, stored > 0 ? booksStatements(stored) : QStringList(), false));
    // Makes the table when the database is new, and changes nothing when it has one.
    QStringList more = booksStatements(0);
    for (int i = stored; i < stored + logged; ++i)
        more.append(QStringLiteral("INSERT INTO books (title) VALUES ('books %1 ')").arg(i));
    // Ids count from 1, so 15 removes the first fifteen of twenty books and leaves five.
    if (removed > 0)
        more.append(QStringLiteral("DELETE FROM books WHERE id <= %1").arg(removed));
    QVERIFY(writeDatabase(datas + databaseName, more, true));
    QVERIFY(QFileInfo(datas + logName).size() > 32);

    DialogAnswerer answerer;
    QString error;
    QVERIFY2(collection.factory()->openDatabase(&error), qPrintable(error));
    // The three rows expect 5 + 3 - 0 = 8, 0 + 4 - 0 = 4 and 20 + 0 - 15 = 5 books.
    QCOMPARE(collection.scalar(QStringLiteral("SELECT count(*) FROM books")).toInt(), stored + logged - removed);
    // A count alone would miss a log applied in part: this check also compares the index with the
    // table and looks for pages in no use.
    QCOMPARE(collection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    collection.factory()->closeDatabase();
    QCOMPARE(answerer.messages().size(), 0);
    QCOMPARE(QDir(datas).entryList({logName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
    // Written into the file as it closed.
    QCOMPARE(QFileInfo(datas + logName).size(), 0);
    // Titles hold no comma, so eight books are joined by seven.
    QCOMPARE(readTitles(datas + databaseName).count(QLatin1Char(',')), stored + logged - removed - 1);
}

void TestDBOpening::logSQLiteWouldSkipIsSetAside_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("setAside");
    // Three books in the log, two of them salted: SQLite would take none and delete the log.
    QTest::newRow("header salt changed") << "salt" << true;
    QTest::newRow("header salt changed, its checksum not") << "salt alone" << true;
    // Begun again before its first frame: what it holds is in the database already.
    QTest::newRow("log begun again over frames already written") << "restart" << false;
}

void TestDBOpening::logSQLiteWouldSkipIsSetAside()
{
    QFETCH(QString, change);
    QFETCH(bool, setAside);
    TestCollection collection;
    const QString datas = collection.datasPath();
    QVERIFY(QDir().mkpath(datas));
    const QString path = datas + databaseName;
    QVERIFY(writeDatabase(path, booksStatements(5), false));
    // Each insert commits by itself, which gives the log three transactions.
    QStringList more;
    for (int i = 5; i < 8; ++i)
        more.append(QStringLiteral("INSERT INTO books (title) VALUES ('books %1 ')").arg(i));
    // This copies the frames into the database and leaves them in the log file. It works with
    // automatic checkpoints off.
    if (change == QLatin1String("restart"))
        more.append(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    QVERIFY(writeDatabase(path, more, true));
    QByteArray log = TestCollection::fileBytes(path + QStringLiteral("-wal"));
    // A header of 32 bytes, then at least one frame: 24 bytes of its own header and a page of
    // 4096.
    QVERIFY(log.size() > 32 + 24 + 4096);
    QByteArray header = log.left(32);
    // SQLite begins a log again by adding one to the first salt, bytes 16 to 19, and drawing the
    // second anew. Frames left from before keep the old salts and no longer match.
    if (change == QLatin1String("restart"))
        qToBigEndian<quint32>(qFromBigEndian<quint32>(header.constData() + 16) + 1, header.data() + 16);
    // Byte 21 lies in the second salt, bytes 20 to 23, and an XOR with a value other than zero
    // always changes it. In the two salt rows the first salt stays as it was, which a log begun
    // again does not show.
    header[21] = char(header.at(21) ^ 0x5a);
    // Without this, SQLite finds the header itself invalid. With it, the header is valid and the
    // frames are what fails to match.
    if (change != QLatin1String("salt alone"))
        setLogHeaderChecksum(header);
    log.replace(0, 32, header);
    {
        // The block closes the file, so the bytes are on disk before the collection opens.
        QFile file(path + QStringLiteral("-wal"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(log) == log.size());
    }
    const QByteArray database = TestCollection::fileBytes(path);

    DialogAnswerer answerer;
    QString error;
    QVERIFY2(collection.factory()->openDatabase(&error), qPrintable(error));
    if (setAside) {
        verifySetAside(collection, logName, log, fiveTitles(), answerer);
        if (QTest::currentTestFailed())
            return;
        // Holds only now that verifySetAside has closed the collection.
        QCOMPARE(TestCollection::fileBytes(path), database);
        return;
    }
    // Five stored and three copied in by the checkpoint: ignoring this log loses nothing.
    QCOMPARE(collection.scalar(QStringLiteral("SELECT count(*) FROM books")).toInt(), 8);
    collection.factory()->closeDatabase();
    QCOMPARE(answerer.messages().size(), 0);
    QCOMPARE(setAsideFiles(datas, logName), QStringList());
}

void TestDBOpening::foreignJournalIsSetAside_data()
{
    QTest::addColumn<bool>("rollbackMode");
    QTest::addColumn<QStringList>("other");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QStringList>("killed");
    // A piece of the message's text, different in each row, so that a journal refused for another
    // cause fails the test.
    QTest::addColumn<QString>("reason");

    // The collection's database holds five books; each journal is a killed writer's of another
    // database, copied beside it.
    QTest::newRow("journal of a larger database") << false << booksStatements(60, QStringLiteral("other")) << 4096
                                                  << killedUpdate(QStringLiteral("other")) << "lengthen";
    QTest::newRow("journal of another page size") << false << booksStatements(3, QStringLiteral("other")) << 8192
                                                  << killedUpdate(QStringLiteral("other")) << "8192 bytes";
    // No other file is made beforehand, so the journal records an original size of no pages, and
    // playing it back would cut the collection's file to nothing.
    QTest::newRow("journal of a database made in its transaction")
        << false << QStringList() << 4096
        << QStringList{QStringLiteral("PRAGMA journal_mode = DELETE"), QStringLiteral("BEGIN")} +
               booksStatements(30, QStringLiteral("other")) + QStringList{QStringLiteral("COMMIT")}
        << "empty";
    // The same statements under another table name give the same page size and count, so sizes
    // cannot tell the two apart. An update in WAL mode writes no rollback journal, which gives
    // this one away.
    QTest::newRow("journal of a database laid out alike, beside one in WAL mode")
        << false << booksStatements(5, QStringLiteral("other")) << 4096 << killedUpdate(QStringLiteral("other"))
        << "WAL mode";
    // Leaving WAL mode does write a rollback journal, with the first page in it. The mode
    // therefore proves nothing here, and the page's content has to.
    QTest::newRow("journal of a database laid out alike, killed as it changed journal mode")
        << false << booksStatements(5, QStringLiteral("other")) << 4096 << modeChange << "first page";
    // The extra table is made first and shifts the pages after it, so the journal's pages would
    // land on pages of the collection that serve another purpose.
    QTest::newRow("journal of a smaller database, beside one in rollback mode")
        << true
        << QStringList{QStringLiteral("CREATE TABLE pad (v TEXT)")} + booksStatements(3, QStringLiteral("other"))
        << 4096 << killedUpdate(QStringLiteral("other")) << "damaged";
}

void TestDBOpening::foreignJournalIsSetAside()
{
    QFETCH(bool, rollbackMode);
    QFETCH(QStringList, other);
    QFETCH(int, pageSize);
    QFETCH(QStringList, killed);
    QFETCH(QString, reason);
    TestCollection collection;
    const QString datas = collection.datasPath();
    QVERIFY(QDir().mkpath(datas));
    const QString path = datas + databaseName;
    QVERIFY(writeDatabase(path, booksStatements(5), false));
    if (rollbackMode)
        QVERIFY(runOn(path, "PRAGMA journal_mode = DELETE"));
    QTemporaryDir elsewhere;
    const QString otherPath = elsewhere.filePath(databaseName);
    // With no statements the file is left out altogether, and the writer creates it inside its own
    // transaction.
    if (!other.isEmpty())
        QVERIFY(writeDatabase(otherPath, other, false, pageSize));
    QVERIFY(writer(otherPath, killed, true));
    // SQLite ignores a journal that is not hot, so without this the row could pass without testing
    // anything.
    QVERIFY(isJournalHot(otherPath));
    QVERIFY(QFile::copy(otherPath + QStringLiteral("-journal"), datas + journalName));
    const QByteArray journal = TestCollection::fileBytes(datas + journalName);
    const QByteArray database = TestCollection::fileBytes(path);

    DialogAnswerer answerer;
    QString error;
    QVERIFY2(collection.factory()->openDatabase(&error), qPrintable(error));
    verifySetAside(collection, journalName, journal, fiveTitles(), answerer);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(answerer.messages().first().text.contains(reason), qPrintable(answerer.messages().first().text));
    // In rollback mode the opening puts it back in WAL mode, in its first page.
    if (!rollbackMode)
        QCOMPARE(TestCollection::fileBytes(path), database);
}

void TestDBOpening::journalIsPlayedAsSQLiteDoes_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("killed");
    QTest::addColumn<QString>("superJournal");
    // Whether the titles bear the update after the opening: not when a journal was played back,
    // and on all five books when the transaction had committed.
    QTest::addColumn<bool>("changed");

    // A writer of the collection's five books, killed at its commit or not.
    QTest::newRow("killed writer, as it changed journal mode") << modeChange << true << QString() << false;
    QTest::newRow("killed writer of a collection in rollback mode") << killedUpdate() << true << QString() << false;
    // While the super-journal exists, the transaction across the databases has not committed, so
    // this part of it is undone.
    QTest::newRow("killed writer across databases, its super-journal there")
        << killedUpdate() << true << "there" << false;
    // Gone: the transaction committed, and SQLite plays nothing back.
    QTest::newRow("killed writer across databases, its super-journal gone") << killedUpdate() << true << "gone" << true;
    const QString update = QStringLiteral("UPDATE books SET title = 'changed ' || title");
    // Truncate mode commits by cutting the journal to zero bytes, persist mode by zeroing its
    // header. The file stays in both, with nothing to play back.
    QTest::newRow("journal left by a commit in truncate mode")
        << QStringList{QStringLiteral("PRAGMA journal_mode = TRUNCATE"), update} << false << QString() << true;
    QTest::newRow("journal left by a commit in persist mode")
        << QStringList{QStringLiteral("PRAGMA journal_mode = PERSIST"), update} << false << QString() << true;
}

void TestDBOpening::journalIsPlayedAsSQLiteDoes()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, killed);
    QFETCH(QString, superJournal);
    QFETCH(bool, changed);
    TestCollection collection;
    const QString datas = collection.datasPath();
    QVERIFY(QDir().mkpath(datas));
    const QString path = datas + databaseName;
    QVERIFY(writeDatabase(path, booksStatements(5), false));
    QVERIFY(writer(path, statements, killed));
    QVERIFY(QFileInfo::exists(path + QStringLiteral("-journal")));
    QCOMPARE(isJournalHot(path), killed);
    // Lives until the test ends, so the super-journal named in the record is still there during
    // the opening. In the row where it is gone, the name is recorded but the file is never made.
    QTemporaryDir elsewhere;
    if (!superJournal.isEmpty()) {
        const QString super = elsewhere.filePath(QStringLiteral("super-journal"));
        QVERIFY(nameSuperJournal(path + QStringLiteral("-journal"), super));
        if (superJournal == QLatin1String("there")) {
            QFile file(super);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A super-journal lists the journals of its transaction, each name ended by a zero
            // byte.
            file.write(QFile::encodeName(path + QStringLiteral("-journal")) + '\0');
        }
    }

    DialogAnswerer answerer;
    QString error;
    QVERIFY2(collection.factory()->openDatabase(&error), qPrintable(error));
    // Holds in every row: a hot journal has been dealt with, and one left by a commit was not hot
    // before.
    QVERIFY(!isJournalHot(path));
    QCOMPARE(collection.scalar(QStringLiteral("SELECT count(*) FROM books WHERE title LIKE 'changed %'")).toInt(),
             changed ? 5 : 0);
    QCOMPARE(collection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    collection.factory()->closeDatabase();
    QCOMPARE(answerer.messages().size(), 0);
    QCOMPARE(setAsideFiles(datas, journalName), QStringList());
}

void TestDBOpening::refusedOpeningChangesNoFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("damaged database, log of its own") << "own log";
    QTest::newRow("damaged database, log of another database") << "foreign log";
    QTest::newRow("not a database, with a log") << "not a database";
    QTest::newRow("damaged database, journal of its own") << "own journal";
    QTest::newRow("damaged database, journal of another database") << "foreign journal";
}

void TestDBOpening::refusedOpeningChangesNoFile()
{
    QFETCH(QString, damage);
    TestCollection collection;
    const QString datas = collection.datasPath();
    QVERIFY(QDir().mkpath(datas));
    const QString path = datas + databaseName;
    const bool journal = damage.endsWith(QLatin1String("journal"));
    // The shelf is added after the books, so its pages come last in the file and can be damaged
    // without touching the books.
    QVERIFY(writeDatabase(
        path, booksStatements(20) + (journal ? booksStatements(20, QStringLiteral("shelf")) : QStringList()), false));
    // Pages of the books' table made unreadable in the file itself; with a journal, pages of
    // the shelf's at the end, which the journal made after does not hold.
    const auto damageFile = [&path, &damage, journal] {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return false;
        // The database's header is the first 100 bytes, so SQLite no longer recognises the file.
        if (damage == QLatin1String("not a database"))
            return file.write(QByteArray(100, 'x')) == 100;
        // Without a journal this starts at byte 8192 and covers pages 3 to 5. Page 1, with the
        // header and the schema, stays whole, so the file still passes for a database at first.
        return file.seek(journal ? file.size() - 3 * 4096 : 2 * 4096) &&
               file.write(QByteArray(3 * 4096, char(0x5a))) == 3 * 4096;
    };
    // Damaged before the writer runs, so the journal belongs to the file as damaged. The writer
    // still succeeds, as its update stays within the books.
    if (journal)
        QVERIFY(damageFile());
    if (damage == QLatin1String("own journal")) {
        QVERIFY(writer(path, killedUpdate(), true));
    } else if (damage == QLatin1String("foreign journal")) {
        // The folder goes at the end of this block, after the journal has been copied out of it.
        QTemporaryDir elsewhere;
        const QString other = elsewhere.filePath(databaseName);
        QVERIFY(writeDatabase(other, booksStatements(5, QStringLiteral("other")), false));
        QVERIFY(writer(other, killedUpdate(QStringLiteral("other")), true));
        QVERIFY(QFile::copy(other + QStringLiteral("-journal"), datas + journalName));
    } else if (damage == QLatin1String("foreign log")) {
        QTemporaryDir elsewhere;
        const QString other = elsewhere.filePath(databaseName);
        QVERIFY(writeDatabase(other, QStringList(), false));
        QVERIFY(writeDatabase(other, {QStringLiteral("CREATE TABLE other (v TEXT)")}, true));
        QVERIFY(QFile::copy(other + QStringLiteral("-wal"), datas + logName));
    } else {
        QVERIFY(writeDatabase(path, {QStringLiteral("UPDATE books SET title = 'changed' WHERE id = 20")}, true));
    }
    // With a log the damage comes last: the update that fills the collection's own log has to read
    // the books' pages first.
    if (!journal)
        QVERIFY(damageFile());
    // Taken after the last change the test makes, so any difference later comes from the opening.
    const QMap<QString, QByteArray> before = folderFiles(datas);
    QVERIFY(before.contains(journal ? journalName : logName));

    DialogAnswerer answerer;
    QString error;
    QVERIFY(!collection.factory()->openDatabase(&error));
    QVERIFY(!collection.factory()->isOpen());
    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY2(answerer.messages().first().text.contains(error), qPrintable(answerer.messages().first().text));
    // The names come first: a failure here is a file added or removed, and one in the next check
    // is a file whose bytes changed.
    QCOMPARE(folderFiles(datas).keys(), before.keys());
    QVERIFY(folderFiles(datas) == before);
}

void TestDBOpening::damagedOwnTableIsTold_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("journal of the pictures' files") << DBPendingFiles::journalTableName();
    QTest::newRow("filter counts") << DBFactory::filterCounterTableName();
}

void TestDBOpening::damagedOwnTableIsTold()
{
    QFETCH(QString, table);
    TestCollection collection;
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text"), QStringLiteral("cover:image")});
    QVERIFY(collection.openAndSync());
    QVector<DBRecordSnapshot> books(1, DBRecordSnapshot(QStringLiteral("books")));
    books[0].setValue(QStringLiteral("title"), QStringLiteral("Dune"));
    books[0].setValue(QStringLiteral("cover"), TestCollection::image(Qt::blue));
    QVERIFY(collection.factory()->insertNewRecords(books));
    // The first page of the table's tree. If the table is missing, the query has no row and the
    // number is 0.
    const qint64 root =
        collection.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table))
            .toLongLong();
    // Rules out a missing table, and page 1, whose loss would make the whole file unreadable
    // instead of one table.
    QVERIFY(root > 1);
    QVERIFY(!collection.factory()->isDamaged());
    // Closing brings the log into the file. Left in a log, an intact copy of the page could hide
    // the damage.
    collection.factory()->closeDatabase();
    {
        QFile file(collection.datasPath() + databaseName);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Pages count from 1, so a root of 5 starts at byte 4 * 4096 = 16384. This relies on pages
        // of 4096 bytes.
        QVERIFY(file.seek((root - 1) * 4096));
        QVERIFY(file.write(QByteArray(4096, char(0x5a))) == 4096);
    }

    DialogAnswerer answerer;
    // Unlike damage to the books' own pages, damage to one of these tables does not stop the
    // opening.
    QVERIFY(collection.open());
    QVERIFY(collection.factory()->isDamaged());
    // The message may come after open() has returned, so this runs the event loop and waits for
    // it.
    QTRY_COMPARE(answerer.messages().size(), 1);
    const QString told = answerer.messages().first().text;
    QVERIFY2(told.contains(QStringLiteral("is damaged")) && told.contains(QStringLiteral("restore a backup")),
             qPrintable(told));
    // What is not damaged is still read; nothing more is written.
    QVERIFY(!collection.factory()->executeQuery(QStringLiteral("UPDATE books SET title = 'Emma'")));
    // The old title also shows that the refused update wrote nothing.
    QCOMPARE(collection.scalar(QStringLiteral("SELECT title FROM books")).toString(), QStringLiteral("Dune"));
    QCOMPARE(answerer.messages().size(), 1);
}

void TestDBOpening::lockedDatabaseIsInUse()
{
    TestCollection collection;
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    QVERIFY(collection.openAndSync());
    QVERIFY(collection.factory()->executeQuery(QStringLiteral("INSERT INTO books (title) VALUES ('Dune')")));
    collection.factory()->closeDatabase();

    // Another program holds the database for itself.
    sqlite3 *other = nullptr;
    // Closes the other connection if a check returns early. It captures by reference because the
    // handle is set afterwards; closing a null handle does nothing.
    auto release = qScopeGuard([&other] { sqlite3_close(other); });
    QCOMPARE(sqlite3_open(QFile::encodeName(collection.datasPath() + databaseName).constData(), &other), SQLITE_OK);
    // In WAL mode an exclusive transaction still lets others read. The locking mode, set before
    // the database is first read, is what shuts them out, and the query makes sure that the locks
    // are taken.
    QCOMPARE(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM books;",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);

    DialogAnswerer answerer;
    QString error;
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!collection.factory()->openDatabase(&error));
    // Read at once, so the checks that follow do not count.
    const qint64 elapsed = waited.elapsed();
    // The driver's busy time-out of 5 s, once.
    QVERIFY2(elapsed < 2 * 5000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    QVERIFY2(error.contains(QStringLiteral("in use by another program")), qPrintable(error));
    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY(!collection.factory()->isOpen());

    // Released by hand, since the collection has to open while the test still runs. The guard is
    // dismissed first, or it would close the same handle a second time.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    release.dismiss();
    sqlite3_close(other);
    // The refused opening leaves the same collection usable once the lock is gone.
    QVERIFY(collection.open());
    QCOMPARE(collection.scalar(QStringLiteral("SELECT title FROM books")).toString(), QStringLiteral("Dune"));
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestDBOpening)
#include "tst_dbopening.moc"
