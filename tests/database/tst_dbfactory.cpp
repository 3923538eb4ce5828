/*
 * Exercises a DBFactory against real SQLite files and folders: opening, failing writes, pending
 * file work, record paths, SQL text, batches, trash, counters and threads. Most tests describe
 * tables to a TestCollection, open and sync it, act through factory() and read the outcome back
 * with scalar() or column(). The tests of failures record rows or file bytes first and compare
 * them afterwards, since a failed call must leave things as they were. Each test has its own
 * collection, but the connection name and the recordsTrashed flag are static in DBFactory and so
 * shared by the whole program.
 */
#include "dbfactory.h"
#include "dbrecordmodification.h"
#include "dbrecordsnapshot.h"
#include "dbsqlutil.h"
#include "dbthreadconnection.h"
#include "dialoganswerer.h"
#include "testcollection.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <unistd.h>

namespace
{

// Returns the bytes of a well-formed database, or an empty array when the collection cannot be
// opened. The 200 titles of 500 characters add up to 100,000 characters, well above the 8192 bytes
// the caller asks for.
QByteArray sqliteDatabaseBytes()
{
    TestCollection source;
    source.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    if (!source.openAndSync())
        return QByteArray();
    for (int i = 0; i < 200; ++i)
        source.factory()->executeQuery(
            QStringLiteral("INSERT INTO books (title) VALUES ('%1')").arg(QString(500, QLatin1Char('a' + i % 26))));
    // Closing has to come before the reading: in WAL mode new rows can still sit in the log beside
    // the database, and db.sqlite3 alone would lack them.
    source.factory()->closeDatabase();
    return TestCollection::fileBytes(source.datasPath() + QStringLiteral("db.sqlite3"));
}

// Runs the function in a thread of its own and waits for it.
void runInThread(const std::function<void()> &work)
{
    // QThread::create() hands over a thread that is not yet running and that the caller owns.
    // wait() must come before delete, because destroying a running QThread ends the program. As
    // the caller blocks until the work is done, the function may use the caller's locals by
    // reference.
    QThread *thread = QThread::create(work);
    thread->start();
    thread->wait();
    delete thread;
}

} // namespace

// The database object's connection, file store, SQL services, batches, trash and counters,
// against real collection folders.
class TestDBFactory : public QObject
{
    Q_OBJECT
private slots:
    void opensAndCreatesTheDatabase();
    void reopensAfterClosing();
    // Qt Test does not run a slot ending in _data as a test; it calls it to fill the table, then
    // runs the slot of the same name without the ending once per row.
    void refusesWhatIsNoDatabase_data();
    void refusesWhatIsNoDatabase();
    void fullDiskLosesNothing_data();
    void fullDiskLosesNothing();
    void writeFailuresSayWhatToDo_data();
    void writeFailuresSayWhatToDo();
    void journalFromElsewhereStaysInside_data();
    void journalFromElsewhereStaysInside();
    void recordPaths_data();
    void recordPaths();
    void transparentPictureIsSavedOnBlack();
    void literals_data();
    void literals();
    void normalizeSqlName_data();
    void normalizeSqlName();
    void batches_data();
    void batches();
    void batchWaitsForAnotherWriter();
    void integerQuery();
    void trashFlags();
    void emptyTrash();
    void emptyTrashKeepsFoldersOfRowsItCannotDelete();
    void filterCounters();
    void workersUseConnectionsOfTheirOwn();
};

// Follows one database from a folder that does not exist yet through opening, sync, insert and
// closing, then reads a copy of its file over a separate connection.
void TestDBFactory::opensAndCreatesTheDatabase()
{
    TestCollection collection;
    QVERIFY(!QFileInfo::exists(collection.datasPath()));
    QVERIFY(collection.open());
    const QString file = collection.datasPath() + QStringLiteral("db.sqlite3");
    QCOMPARE(collection.factory()->databasePath(), file);
    QVERIFY(collection.factory()->isOpen());
    // The journal mode matters for the end of this test: only with a write-ahead log can rows be
    // left outside db.sqlite3 at closing.
    QCOMPARE(collection.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QCOMPARE(collection.factory()->database().connectionName(), DBFactory::connectionName);

    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    QVERIFY(collection.sync());
    QVERIFY(collection.factory()->executeQuery(QStringLiteral("INSERT INTO books (title) VALUES ('Dune')")));
    // Closing must also take the connection out of Qt's list and forget the path. The log is then
    // expected to be empty or gone: QFileInfo gives size 0 for a missing file too, so both pass.
    collection.factory()->closeDatabase();
    QVERIFY(!QSqlDatabase::contains(DBFactory::connectionName));
    QVERIFY(collection.factory()->databasePath().isEmpty());

    // Checkpointed: the file alone holds everything.
    QCOMPARE(QFileInfo(file + QStringLiteral("-wal")).size(), 0);
    QTemporaryDir copy;
    // Only the main file is copied, without its log, so a row that had not been moved out of the
    // log would be missing from the copy.
    QVERIFY(QFile::copy(file, copy.filePath(QStringLiteral("alone.sqlite3"))));
    {
        // The inner block ends the lives of the query and the connection object before
        // removeDatabase(), which must not be called while either still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(DBFactory::driverName, QStringLiteral("alone"));
        db.setDatabaseName(copy.filePath(QStringLiteral("alone.sqlite3")));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT title FROM books")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("Dune"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("alone"));
}

// Shows that opening an existing file keeps its content. The same factory is closed and opened
// again, so the count of 1 also proves that closing leaves it usable.
void TestDBFactory::reopensAfterClosing()
{
    TestCollection collection;
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    QVERIFY(collection.openAndSync());
    QVERIFY(collection.factory()->executeQuery(QStringLiteral("INSERT INTO books (title) VALUES ('Dune')")));
    collection.factory()->closeDatabase();
    QVERIFY(!collection.factory()->isOpen());
    QVERIFY(collection.open());
    QCOMPARE(collection.scalar(QStringLiteral("SELECT count(*) FROM books")).toInt(), 1);
}

void TestDBFactory::refusesWhatIsNoDatabase_data()
{
    // The kind picks the branch that prepares the unusable place; it is matched by its text in the
    // test.
    QTest::addColumn<QString>("kind");
    QTest::newRow("not an SQLite file") << "text";
    QTest::newRow("truncated database") << "truncated";
    QTest::newRow("datas is a regular file") << "datas file";
    QTest::newRow("db.sqlite3 is a folder") << "folder";
    QTest::newRow("read-only folder") << "read-only";
}

// Prepares a place where no database can be opened, then expects one message, a filled error, no
// connection left behind and, where a file was planted, the same bytes as before.
void TestDBFactory::refusesWhatIsNoDatabase()
{
    QFETCH(QString, kind);
    TestCollection collection;
    const QString datas = collection.datasPath();
    const QString file = datas + QStringLiteral("db.sqlite3");
    QString kept; // the file that must come out unchanged
    QByteArray content;
    QDir().mkpath(datas);
    if (kind == QLatin1String("text")) {
        kept = file;
        // The 26 bytes repeated 300 times make 7800 bytes. An empty file would not do here, since
        // SQLite takes one for a new database.
        content = QByteArray("title;author\nDune;Herbert\n").repeated(300);
    } else if (kind == QLatin1String("truncated")) {
        kept = file;
        content = sqliteDatabaseBytes();
        // Stops the row if the sample could not be built, as an empty array fails this check. The
        // 3000 bytes kept still hold the 100-byte SQLite header, so the file begins like a
        // database but lacks most of its content.
        QVERIFY(content.size() > 8192);
        content.truncate(3000);
    } else if (kind == QLatin1String("datas file")) {
        // The folder made above has to go before a file can take its name. cleanPath() drops the
        // slash at the end of the path, with which it could not be opened as a file.
        QDir(datas).removeRecursively();
        kept = QDir::cleanPath(datas);
        content = "not a folder";
    } else if (kind == QLatin1String("folder")) {
        // mkpath() is given the database's own file name, so a folder stands where SQLite needs a
        // file. Nothing is planted in kept, and the comparison of bytes is left out.
        QVERIFY(QDir().mkpath(file));
    } else {
        if (geteuid() == 0)
            QSKIP("The owner of every file cannot be refused a write.");
        // Without the write right the folder can be entered and listed, but db.sqlite3 cannot be
        // created in it.
        QVERIFY(QFile::setPermissions(datas, QFile::ReadOwner | QFile::ExeOwner));
    }
    if (!kept.isEmpty()) {
        QFile out(kept);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // Must exist before the opening, because the message shown by the opening is read from it
    // below.
    DialogAnswerer answerer;
    QString error;
    QVERIFY(!collection.factory()->openDatabase(&error));
    // The rights come back before the checks that follow, since a failing check leaves the
    // function at once and a read-only folder could not be emptied afterwards.
    QFile::setPermissions(datas, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!error.isEmpty());
    // Exactly one message is expected, and it must carry the same error text that the caller
    // receives, behind a fixed beginning.
    QCOMPARE(answerer.messageTexts().size(), 1);
    QVERIFY(answerer.messageTexts().first().startsWith(QStringLiteral("can't open database = ")));
    QVERIFY(answerer.messageTexts().first().contains(error));
    QVERIFY(!collection.factory()->isOpen());
    QVERIFY(!QSqlDatabase::contains(DBFactory::connectionName));
    if (!kept.isEmpty())
        QCOMPARE(TestCollection::fileBytes(kept), content);
}

void TestDBFactory::fullDiskLosesNothing_data()
{
    QTest::addColumn<QString>("work");
    QTest::newRow("insert batch") << "insert";
    QTest::newRow("table rebuild") << "rebuild";
}

// Stores rows and pictures, lets a large write run into a file size limit, and checks that rows,
// picture bytes, record ids and folders are what they were before.
void TestDBFactory::fullDiskLosesNothing()
{
    QFETCH(QString, work);
    TestCollection collection;
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text"), QStringLiteral("cover:image")});
    QVERIFY(collection.openAndSync());
    DBFactory *factory = collection.factory();
    // Builds snapshots whose titles are made unique by the prefix and the index and padded with
    // 2000 characters. 300 of them carry over 600,000 characters, many times the limit of 65,536
    // bytes set below.
    const auto books = [](int count, const QString &prefix, bool pictures) {
        QVector<DBRecordSnapshot> snapshots;
        for (int i = 0; i < count; ++i) {
            DBRecordSnapshot snapshot(QStringLiteral("books"));
            snapshot.setValue(QStringLiteral("title"), prefix + QString::number(i) + QString(2000, QLatin1Char('x')));
            if (pictures)
                snapshot.setValue(QStringLiteral("cover"), TestCollection::image(QColor(i, 0, 0)));
            snapshots.append(snapshot);
        }
        return snapshots;
    };
    QVector<DBRecordSnapshot> stored = books(300, QStringLiteral("stored "), false);
    QVERIFY(factory->insertNewRecords(stored));
    // insertNewRecords() writes the new row ids into the snapshots it is given; the loop below
    // needs them to find the picture files.
    QVector<DBRecordSnapshot> pictured = books(20, QStringLiteral("pictured "), true);
    QVERIFY(factory->insertNewRecords(pictured));
    // Folds the whole table into one string for a single comparison. ifnull() is needed because
    // joining with NULL gives NULL and group_concat() leaves NULL out, so the 300 rows without a
    // cover would vanish from the dump.
    const QString dump = QStringLiteral("SELECT group_concat(id || title || ifnull(cover, '-'), '|') FROM books");
    const QString rowsBefore = collection.scalar(dump).toString();
    QMap<QString, QByteArray> pictures;
    for (const DBRecordSnapshot &snapshot : qAsConst(pictured)) {
        const QString path = collection.picturePath(QStringLiteral("books"), snapshot.id(), QStringLiteral("cover"));
        pictures.insert(path, TestCollection::fileBytes(path));
    }
    // Moves the log's content into the database file and cuts the log to nothing, so the work
    // under the limit starts with an empty log.
    collection.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));

    QString error;
    QVector<DBRecordSnapshot> more = books(300, QStringLiteral("more "), true);
    {
        // The limit is confined to this block, so the checks after it work without it. isActive()
        // guards against a limit that did not take hold, with which the write would succeed for
        // the wrong reason.
        TestSupport::FileSizeLimit limit(64 * 1024);
        QVERIFY(limit.isActive());
        if (work == QLatin1String("insert")) {
            QVERIFY(!factory->insertNewRecords(more, &error));
        } else {
            // Describes books again without its cover, which makes the schema change drop a
            // column. The plan names the column as "table.column" among the confirmed drops, so
            // the loss of data is agreed to beforehand.
            collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
            DBSchemaPlan plan;
            plan.confirmedColumnDrops = QStringList{QStringLiteral("books.cover")};
            QVERIFY(!factory->applySchema(factory->database(), plan, QStringList(), &error));
        }
    }
    QVERIFY(!error.isEmpty());
    QCOMPARE(collection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(collection.scalar(dump).toString(), rowsBefore);
    // The pictures on disk must survive too: an undone column drop that had already removed its
    // files would leave rows pointing at nothing.
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
        QCOMPARE(TestCollection::fileBytes(it.key()), it.value());
    // An id of -1 marks a snapshot without a row. After the insert this shows that ids from the
    // undone batch are not handed out; in the rebuild row the snapshots were never passed on.
    for (const DBRecordSnapshot &snapshot : qAsConst(more))
        QCOMPARE(snapshot.id(), qint64(-1));
    // Only records with a picture have a folder, so 20 are expected: neither the 300 rows stored
    // without pictures nor the failed batch may add one.
    QCOMPARE(
        QDir(factory->attachedFilesPath(QStringLiteral("books"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
        pictured.size());
}

// The words are the part of the error that tells the user the cause; four different ways to run
// out of room must give the same ones.
void TestDBFactory::writeFailuresSayWhatToDo_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("words");
    QTest::newRow("save beyond the file size limit") << "save"
                                                     << "The disk is full";
    QTest::newRow("save of a picture beyond the file size limit") << "picture"
                                                                  << "The disk is full";
    QTest::newRow("save beyond the database's page limit") << "pages"
                                                           << "The disk is full";
    QTest::newRow("opening beyond the file size limit") << "open"
                                                        << "The disk is full";
    QTest::newRow("opening in a folder under a file") << "under a file"
                                                      << "cannot be written";
}

// Makes one save or one opening fail per row and checks that the error names the cause and the
// folder.
void TestDBFactory::writeFailuresSayWhatToDo()
{
    QFETCH(QString, work);
    QFETCH(QString, words);
    QTemporaryDir root;
    QString folder = root.path() + QStringLiteral("/Books/");
    if (work == QLatin1String("under a file")) {
        // A regular file stands where a parent folder is needed, so no folder can be made below
        // it. This holds for every user, unlike a folder without write rights.
        QFile file(root.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        folder = file.fileName() + QStringLiteral("/Books/");
    } else {
        QVERIFY(QDir().mkpath(folder));
    }
    TestCollection collection(folder);
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text"), QStringLiteral("cover:image")});
    DBFactory *factory = collection.factory();
    DialogAnswerer answerer;
    QString error;
    if (work == QLatin1String("save") || work == QLatin1String("pages") || work == QLatin1String("picture")) {
        QVERIFY(collection.openAndSync());
        // The row must exist before it can be changed; insertNewRecords() fills in the id that the
        // modification names below.
        QVector<DBRecordSnapshot> books(1, DBRecordSnapshot(QStringLiteral("books")));
        QVERIFY(factory->insertNewRecords(books));
        // The lists of a modification belong together by position: the first entry of rows goes
        // with the first id, and its values follow the order of columns, here title and then
        // cover.
        QList<DBRecordModification> changes{DBRecordModification()};
        changes.first().table = QStringLiteral("books");
        changes.first().ids = {books.first().id()};
        changes.first().columns = QStringList{QStringLiteral("title"), QStringLiteral("cover")};
        changes.first().rows = {{QString(300000, QLatin1Char('x')), TestCollection::image(Qt::red)}};
        if (work == QLatin1String("picture")) {
            // The picture is written before the row: it meets the limit first.
            changes.first().rows = {{QStringLiteral("Dune"), TestCollection::image(Qt::red, QSize(2000, 2000))}};
            // With a title as short as "Dune" the row itself needs little room, so it is the 2000
            // by 2000 picture that has to exceed the 16,384 bytes.
            TestSupport::FileSizeLimit limit(16 * 1024);
            QVERIFY(limit.isActive());
            QVERIFY(!factory->writeRecordModifications(changes, false, &error));
        } else if (work == QLatin1String("pages")) {
            // Caps the database at the number of pages it already has, so the title of 300,000
            // characters finds no new ones. SQLite itself reports the lack of room here, with no
            // limit on file sizes. The cap holds for the connection that sets it, not for the
            // file.
            const QString pages = collection.scalar(QStringLiteral("PRAGMA page_count")).toString();
            collection.scalar(QStringLiteral("PRAGMA max_page_count = ") + pages);
            QVERIFY(!factory->writeRecordModifications(changes, false, &error));
        } else {
            TestSupport::FileSizeLimit limit(64 * 1024);
            QVERIFY(limit.isActive());
            QVERIFY(!factory->writeRecordModifications(changes, false, &error));
        }
    } else if (work == QLatin1String("open")) {
        // A collection that has been used: opening it writes its log files.
        QVERIFY(collection.openAndSync());
        // Closing first makes the next openDatabase() start from the files on disk. 1024 bytes are
        // too few for it, since SQLite's shared-memory file for the log grows in steps of 32 KiB.
        factory->closeDatabase();
        TestSupport::FileSizeLimit limit(1024);
        QVERIFY(limit.isActive());
        QVERIFY(!factory->openDatabase(&error));
    } else {
        QVERIFY(!factory->openDatabase(&error));
    }
    // The user learns the cause and where, not the database's words.
    QVERIFY2(error.contains(words), qPrintable(error));
    // The path appears in the error with the platform's separators, so the expected path goes
    // through the same conversion.
    QVERIFY2(error.contains(QDir::toNativeSeparators(collection.datasPath())), qPrintable(error));
    // An opening that fails also shows its error in a message, and only once. For the failed saves
    // the messages are not checked.
    if (work == QLatin1String("open") || work == QLatin1String("under a file")) {
        QCOMPARE(answerer.messageTexts().size(), 1);
        QVERIFY(answerer.messageTexts().first().contains(error));
    }
}

void TestDBFactory::journalFromElsewhereStaysInside_data()
{
    // In these rows kind 0 is a move from source to target and kind 1 a removal of target, which
    // leaves source empty.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    // "@victim" stands for the absolute path of a file outside the collection; "linked" is a
    // folder of the pictures that links to the folder of that file.
    QTest::newRow("removal climbing out") << 1 << ""
                                          << "datas_files/../../outside/victim.jpg";
    QTest::newRow("removal by absolute path") << 1 << ""
                                              << "@victim";
    // This path contains neither ".." nor a leading slash, so its text alone looks like one inside
    // the collection; only following the link shows where it ends. The next row does the same with
    // a move.
    QTest::newRow("removal through a linked folder") << 1 << ""
                                                     << "datas_files/linked/victim.jpg";
    QTest::newRow("move over a file through a linked folder") << 0 << "pending/new.jpg"
                                                              << "datas_files/linked/victim.jpg";
    // In this row and the next the target is an ordinary picture path and the source is what lies
    // outside, so both ends of a move have to be checked.
    QTest::newRow("move of a file from outside") << 0 << "pending/../../outside/victim.jpg"
                                                 << "datas_files/books/1/cover.jpg";
    QTest::newRow("move of a file by absolute path") << 0 << "@victim"
                                                     << "datas_files/books/1/cover.jpg";
}

// Writes one journal row by hand, reopens the collection so that the journal is worked through,
// and checks that the outside file is untouched and the row is gone.
void TestDBFactory::journalFromElsewhereStaysInside()
{
    QFETCH(int, kind);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QTemporaryDir root;
    // The file lies beside the Books folder, not in it. Its known text is compared at the end,
    // which reveals an overwriting as well as a removal.
    const QString victim = root.filePath(QStringLiteral("outside/victim.jpg"));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("outside"))));
    {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not the collection's");
    }
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("Books"))));
    TestCollection collection(root.filePath(QStringLiteral("Books")));
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text"), QStringLiteral("cover:image")});
    QVERIFY(collection.openAndSync());
    const QString datas = collection.datasPath();
    // The target folder exists beforehand, so a move from outside could not fail merely for want
    // of a folder.
    QVERIFY(QDir().mkpath(datas + QStringLiteral("datas_files/books/1")));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("outside")), datas + QStringLiteral("datas_files/linked")));
    QVERIFY(QDir().mkpath(datas + QStringLiteral("pending")));
    {
        // Gives the move over the linked file a real source. Without it that move would fail for
        // lack of a file and the row would prove nothing.
        QFile file(datas + QStringLiteral("pending/new.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("waiting");
    }
    // The journal table is there only because the collection was opened and synced above, so the
    // row has to be added after that and before the closing.
    QSqlQuery insert(collection.factory()->database());
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO quelv_system_pending_files (kind, source, target, root) "
                                          "VALUES (?, ?, ?, NULL)")));
    insert.bindValue(0, kind);
    // The temporary folder is not known when the data rows are written, so the absolute path is
    // put in here.
    insert.bindValue(1, source.replace(QStringLiteral("@victim"), victim));
    insert.bindValue(2, target.replace(QStringLiteral("@victim"), victim));
    QVERIFY(insert.exec());
    collection.factory()->closeDatabase();

    // The opening makes what the journal holds, inside the collection only.
    QVERIFY(collection.open());
    QCOMPARE(TestCollection::fileBytes(victim), QByteArray("not the collection's"));
    // Must hold for each row: for the two moves from outside it shows that nothing was brought in,
    // and for the others this path is never a target.
    QVERIFY(!QFileInfo::exists(datas + QStringLiteral("datas_files/books/1/cover.jpg")));
    // Refused entries leave the journal too; otherwise they would come up again at each opening.
    QCOMPARE(collection.scalar(QStringLiteral("SELECT count(*) FROM quelv_system_pending_files")).toInt(), 0);
}

void TestDBFactory::recordPaths_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("gallery");

    // The films table is not described in this test: with the field given, the path is put
    // together from table, id and field alone.
    QTest::newRow("explicit field") << "films" << qint64(42) << "cover"
                                    << "datas_files/films/42/cover.jpg"
                                    << "datas_files/films/42/gallery/";
    // Without a field the first image field of the description is taken, so front wins over back.
    QTest::newRow("first image field") << "books" << qint64(7) << ""
                                       << "datas_files/books/7/front.jpg"
                                       << "datas_files/books/7/gallery/";
    QTest::newRow("table without image") << "notes" << qint64(1) << ""
                                         << "datas_files/notes/1/.jpg"
                                         << "datas_files/notes/1/gallery/";
    // With neither a field nor a description there is no picture name to be found, so the image
    // path is empty. The gallery path needs only table and id and is still given.
    QTest::newRow("unknown table") << "films" << qint64(3) << ""
                                   << ""
                                   << "datas_files/films/3/gallery/";
    // A table name that would climb out of the folder yields empty paths for both. In the next row
    // only the field is bad, so only the image path is empty, as the gallery path does not use the
    // field.
    QTest::newRow("table as a path") << "../books" << qint64(3) << "cover"
                                     << ""
                                     << "";
    QTest::newRow("field as a path") << "books" << qint64(3) << "../cover"
                                     << ""
                                     << "datas_files/books/3/gallery/";
}

// The collection is described but never opened, so the paths must come from the descriptions and
// the arguments alone.
void TestDBFactory::recordPaths()
{
    QFETCH(QString, table);
    QFETCH(qint64, id);
    QFETCH(QString, field);
    QFETCH(QString, image);
    QFETCH(QString, gallery);
    TestCollection collection;
    collection.setTable(QStringLiteral("books"),
                        {QStringLiteral("title:text"), QStringLiteral("front:image"), QStringLiteral("back:image")});
    collection.setTable(QStringLiteral("notes"), {QStringLiteral("title:text")});
    const QString root = collection.datasPath();
    // An empty expectation has to stay empty; with the root put before it, a refused path would be
    // compared with the folder itself.
    const auto expected = [&root](const QString &relative) { return relative.isEmpty() ? QString() : root + relative; };
    DBFactory *factory = collection.factory();
    QCOMPARE(factory->recordImagePath(table, id, field), expected(image));
    QCOMPARE(factory->recordGalleryPath(table, id), expected(gallery));
    if (!gallery.isEmpty()) {
        // The files folder sits beside the gallery folder, so the expected path differs only in
        // its last part: datas_files/films/42/gallery/ becomes datas_files/films/42/files/.
        QCOMPARE(factory->recordFilesPath(table, id),
                 expected(gallery).replace(QStringLiteral("gallery/"), QStringLiteral("files/")));
        QCOMPARE(factory->attachedFilesPath(table), root + QStringLiteral("datas_files/") + table + QLatin1Char('/'));
    }
    // Paths only: no folder is made.
    QVERIFY(!QFileInfo::exists(root));
}

// JPEG has no transparency, so transparent pixels must be given a colour on saving. The collection
// is neither opened nor told of a films table, which shows that saving a picture needs neither.
void TestDBFactory::transparentPictureIsSavedOnBlack()
{
    TestCollection collection;
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Columns 0 to 9 become opaque white and columns 10 to 19 stay transparent.
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 20; ++y)
            picture.setPixel(x, y, qRgba(255, 255, 255, 255));
    }
    QVERIFY(collection.factory()->saveRecordImage(QStringLiteral("films"), 42, QStringLiteral("cover"), picture));
    const QImage saved(collection.picturePath(QStringLiteral("films"), 42, QStringLiteral("cover")), "JPEG");
    QVERIFY(!saved.isNull());
    // The two samples lie well away from the edge at column 10, and the bounds 230 and 25 stand in
    // for 255 and 0 because JPEG does not keep exact values.
    QVERIFY(qGray(saved.pixel(2, 10)) > 230);
    QVERIFY(qGray(saved.pixel(17, 10)) < 25);
    // A null picture must be refused with false rather than reported as saved.
    QVERIFY(!collection.factory()->saveRecordImage(QStringLiteral("films"), 42, QStringLiteral("cover"), QImage()));
}

void TestDBFactory::literals_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("literal");
    // A quote inside the text is written twice, as SQL requires; a single one would end the
    // literal early.
    QTest::newRow("quote doubled") << QVariant(QStringLiteral("O'Brien")) << "'O''Brien'";
    // Empty text becomes NULL without quotes, the same as an invalid value, and not the empty
    // literal ''.
    QTest::newRow("empty text") << QVariant(QString()) << "NULL";
    QTest::newRow("invalid") << QVariant() << "NULL";
    QTest::newRow("integer") << QVariant(3) << "3";
    QTest::newRow("real") << QVariant(12.5) << "12.5";
    // Dates are written as their Julian day number, a plain integer: 1 January 2000 is day
    // 2451545.
    QTest::newRow("date") << QVariant(QDate(2000, 1, 1)) << "2451545";
}

void TestDBFactory::literals()
{
    QFETCH(QVariant, value);
    QFETCH(QString, literal);
    QCOMPARE(DBFactory::sqlValueLiteral(value), literal);
    // The form that also takes tables and a field must give the same literal as the short one for
    // each of these values.
    QCOMPARE(DBFactory::sqlValueLiteral(QStringList{QStringLiteral("films")}, QStringLiteral("title"), value), literal);
}

void TestDBFactory::normalizeSqlName_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("code");

    // Blanks at the ends are dropped, letters become lower case and keep their accents, and each
    // inner blank turns into an underscore.
    QTest::newRow("accents kept") << " Date de création "
                                  << "date_de_création";
    // The four characters after the word, a blank, a bracket, the euro sign and a bracket, give
    // one underscore each. Signs are not merged, unlike the run of blanks in the next row.
    QTest::newRow("signs become _") << "Prix (€)"
                                    << "prix____";
    QTest::newRow("blanks collapsed") << "  Ma   Collection "
                                      << "ma_collection";
    QTest::newRow("other scripts") << "作者 Größe"
                                   << "作者_größe";
    // The lower case of this letter is an i followed by a combining dot. The dot is not a letter,
    // so it becomes the underscore after the i.
    QTest::newRow("dotted capital I") << "İzmir"
                                      << "i_zmir";
    // The picture sign takes two UTF-16 units but counts as one character: it gives one underscore
    // and the blank gives the other.
    QTest::newRow("beyond the BMP") << "📚 Books"
                                    << "__books";
    // A label with nothing usable still has to give a name, so the result is a lone underscore and
    // never empty.
    QTest::newRow("blank") << "   "
                           << "_";
    QTest::newRow("empty") << ""
                           << "_";
    // From here to the simple-list index the plain result would be a name that is already taken or
    // reserved. An underscore is added at the end, at the front or inside, depending on which part
    // of the name clashes.
    QTest::newRow("record id") << "ID"
                               << "id_";
    QTest::newRow("reserved column") << "Reserved trash tag"
                                     << "_reserved_trash_tag";
    QTest::newRow("SQLite's own") << "SQLite master"
                                  << "_sqlite_master";
    QTest::newRow("system table") << "quelv system filter counter"
                                  << "_quelv_system_filter_counter";
    QTest::newRow("index name") << "Idx books"
                                << "_idx_books";
    QTest::newRow("rebuild copy") << "Books backup"
                                  << "books_backup_";
    QTest::newRow("simple-list index") << "Films reserved tag 1"
                                       << "films_reserved__tag_1";
    // Keywords are left as they are, so SQL that uses such a name has to quote it. The same goes
    // for a name that starts with digits.
    QTest::newRow("keyword") << "Order"
                             << "order";
    QTest::newRow("digits first") << "2024"
                                  << "2024";
}

void TestDBFactory::normalizeSqlName()
{
    QFETCH(QString, label);
    QFETCH(QString, code);
    const QString normalized = DBFactory::normalizeSqlName(label);
    QCOMPARE(normalized, code);
    // An empty error means the name is accepted. Each result has to pass for a table and for a
    // column, as the function is not told which it is for.
    QCOMPARE(DBSqlUtil::sqlNameError(normalized, DBSqlUtil::NameUse::Table), QString());
    QCOMPARE(DBSqlUtil::sqlNameError(normalized, DBSqlUtil::NameUse::Column), QString());
}

void TestDBFactory::batches_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("committed");
    QTest::addColumn<QStringList>("titles");

    const QString insert = QStringLiteral("INSERT INTO books (title) VALUES ('%1')");
    QTest::newRow("all run") << QStringList{insert.arg("a"), insert.arg("b"), insert.arg("c")} << true
                             << QStringList{"a", "b", "c"};
    // Nothing of a batch that failed is kept: the first statement is undone with the rest.
    QTest::newRow("second wrong") << QStringList{insert.arg("a"), QStringLiteral("INSERT INTO nowhere VALUES (1)"),
                                                 insert.arg("c")}
                                  << false << QStringList();
    // The failure comes last here, after a good insert, so a batch that committed statement by
    // statement would keep "a".
    QTest::newRow("last wrong") << QStringList{insert.arg("a"), QStringLiteral("UPDATE books SET nothing = 1")} << false
                                << QStringList();
    // A batch without statements counts as done and reports no error.
    QTest::newRow("empty") << QStringList() << true << QStringList();
}

void TestDBFactory::batches()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, committed);
    QFETCH(QStringList, titles);
    TestCollection collection;
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    QVERIFY(collection.openAndSync());
    QString error;
    // The return value and the error must agree: the error is empty exactly when the batch was
    // committed.
    QCOMPARE(collection.factory()->executeQueries(statements, &error), committed);
    QCOMPARE(error.isEmpty(), committed);
    QCOMPARE(collection.column(QStringLiteral("SELECT title FROM books ORDER BY title")), titles);
    // No transaction is left open: the next batch runs.
    QVERIFY(collection.factory()->executeQuery(QStringLiteral("INSERT INTO books (title) VALUES ('z')")));
}

// Lets a second connection hold the write lock while the factory starts a batch, and expects both
// rows in the end.
void TestDBFactory::batchWaitsForAnotherWriter()
{
    TestCollection collection;
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    QVERIFY(collection.openAndSync());
    DBFactory *factory = collection.factory();
    std::atomic<bool> writing{false};
    QThread *writer = QThread::create([&] {
        // Qt allows a connection to be used only in the thread that made it, so the writer opens
        // its own from the path of the database.
        DBThreadConnection own(factory->databasePath());
        QSqlDatabase db = own.database();
        QSqlQuery query(db);
        // BEGIN IMMEDIATE takes the write lock at once, not at the first write. The flag is set
        // after the insert, so the main thread goes on only when the lock is held, and the 400 ms
        // keep it held while the batch begins.
        query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        query.exec(QStringLiteral("INSERT INTO books (title) VALUES ('other')"));
        writing = true;
        QThread::msleep(400);
        query.exec(QStringLiteral("COMMIT"));
    });
    writer->start();
    while (!writing)
        QThread::msleep(5);
    // A batch that reads first still waits for the writer instead of failing as busy.
    QString error;
    // The SELECT in front is the hard case. In a transaction that starts as a reader, SQLite
    // refuses the later change to a writer at once if another connection has written meanwhile,
    // and no waiting time helps. The batch therefore has to ask for the write lock before it
    // reads.
    QVERIFY2(factory->executeQueries({QStringLiteral("SELECT count(*) FROM books"),
                                      QStringLiteral("INSERT INTO books (title) VALUES ('mine')")},
                                     &error),
             qPrintable(error));
    // The writer's function uses this function's locals by reference, so it must have ended before
    // they go; the rows are counted after its commit.
    writer->wait();
    delete writer;
    QCOMPARE(collection.column(QStringLiteral("SELECT title FROM books ORDER BY title")),
             (QStringList{"mine", "other"}));
}

void TestDBFactory::integerQuery()
{
    TestCollection collection;
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    QVERIFY(collection.openAndSync());
    DBFactory *factory = collection.factory();
    // The id is 2 to the power of 40 plus 1, which does not fit in 32 bits, so a result that
    // passed through an int would come back changed.
    QVERIFY(factory->executeQuery(QStringLiteral("INSERT INTO books (id, title) VALUES (1099511627777, 'a')")));
    QCOMPARE(factory->executeQueryReturningInteger(QStringLiteral("SELECT max(id) FROM books")), qint64(1099511627777));
    // Both warnings must be announced before the call. Qt Test also fails the test if an announced
    // message does not appear. A query without a row gives -1.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^executeQueryReturningInteger")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^query=")));
    QCOMPARE(factory->executeQueryReturningInteger(QStringLiteral("SELECT id FROM books WHERE id = 5")), qint64(-1));
}

void TestDBFactory::trashFlags()
{
    TestCollection collection;
    collection.setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
    QVERIFY(collection.openAndSync());
    DBFactory *factory = collection.factory();
    for (int i = 1; i <= 9; ++i)
        QVERIFY(factory->executeQuery(QStringLiteral("INSERT INTO films (id, title) VALUES (%1, 'f')").arg(i)));
    QVERIFY(factory->setTrashFlag(QStringLiteral("films"), {4, 9}, true));
    QCOMPARE(collection.column(QStringLiteral("SELECT id FROM films WHERE reserved_trash_tag = 1 ORDER BY id")),
             (QStringList{"4", "9"}));
    QVERIFY(factory->setTrashFlag(QStringLiteral("films"), {9}, false));
    // Taking a record out of the trash sets the tag back to NULL, not to 0, so conditions on the
    // tag have to allow for NULL.
    QCOMPARE(collection.scalar(QStringLiteral("SELECT reserved_trash_tag IS NULL FROM films WHERE id = 9")).toInt(), 1);
    // An empty list of ids succeeds and changes nothing; it must not be taken to mean all rows.
    // Record 4 is still the only one flagged.
    QVERIFY(factory->setTrashFlag(QStringLiteral("films"), {}, true));
    QCOMPARE(collection.scalar(QStringLiteral("SELECT count(*) FROM films WHERE reserved_trash_tag = 1")).toInt(), 1);

    // Several tables change together or not at all.
    QString error;
    // QMap keeps its keys sorted, so films comes before missing. If the change to films were kept
    // when the second table fails, the count would be 3 instead of 1.
    QMap<QString, QList<qint64>> ids{{QStringLiteral("films"), {1, 2}}, {QStringLiteral("missing"), {3}}};
    QVERIFY(!factory->setTrashFlags(ids, true, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(collection.scalar(QStringLiteral("SELECT count(*) FROM films WHERE reserved_trash_tag = 1")).toInt(), 1);
}

// Flags records 2 and 3 in two tables, takes films 3 back out, and checks that emptying removes
// just the flagged rows together with their folders.
void TestDBFactory::emptyTrash()
{
    TestCollection collection;
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    collection.setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
    QVERIFY(collection.openAndSync());
    DBFactory *factory = collection.factory();
    for (const QString &table : {QStringLiteral("books"), QStringLiteral("films")}) {
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(
                factory->executeQuery(QStringLiteral("INSERT INTO %1 (id, title) VALUES (%2, 't')").arg(table).arg(i)));
            // Each record gets a folder on disk, so the removal of folders can be checked for kept
            // and removed records alike.
            QVERIFY(QDir().mkpath(factory->recordFilesPath(table, i)));
        }
        QVERIFY(factory->setTrashFlag(table, {2, 3}, true));
    }
    QVERIFY(factory->setTrashFlag(QStringLiteral("films"), {3}, false));

    // The flag decides before the tables are looked at: while it is false, emptyTrash() returns
    // false and leaves both rows and folders, even though three records are tagged.
    DBFactory::recordsTrashed = false;
    QVERIFY(!factory->emptyTrash());
    QCOMPARE(collection.scalar(QStringLiteral("SELECT count(*) FROM books")).toInt(), 3);
    QVERIFY(QFileInfo::exists(factory->recordDataPath(QStringLiteral("books"), 2)));

    DBFactory::recordsTrashed = true;
    QVERIFY(factory->emptyTrash());
    // Books loses 2 and 3, films only 2, because films 3 was taken out of the trash again.
    QCOMPARE(collection.column(QStringLiteral("SELECT id FROM books ORDER BY id")), QStringList{"1"});
    QCOMPARE(collection.column(QStringLiteral("SELECT id FROM films ORDER BY id")), (QStringList{"1", "3"}));
    QVERIFY(!QFileInfo::exists(factory->recordDataPath(QStringLiteral("books"), 2)));
    QVERIFY(!QFileInfo::exists(factory->recordDataPath(QStringLiteral("films"), 2)));
    QVERIFY(QFileInfo::exists(factory->recordDataPath(QStringLiteral("films"), 3)));
    QVERIFY(QFileInfo::exists(factory->recordDataPath(QStringLiteral("books"), 1)));
    // The flag is static and outlives this collection, so it is put back for the tests that
    // follow.
    DBFactory::recordsTrashed = false;
}

// Makes the deletion fail in one of two tables and checks that neither table loses its row or its
// folder.
void TestDBFactory::emptyTrashKeepsFoldersOfRowsItCannotDelete()
{
    TestCollection collection;
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    collection.setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
    QVERIFY(collection.openAndSync());
    DBFactory *factory = collection.factory();
    for (const QString &table : {QStringLiteral("books"), QStringLiteral("films")}) {
        QVERIFY(factory->executeQuery(QStringLiteral("INSERT INTO %1 (id, title) VALUES (5, 't')").arg(table)));
        QVERIFY(QDir().mkpath(factory->recordFilesPath(table, 5)));
        QVERIFY(factory->setTrashFlag(table, {5}, true));
    }
    // The trigger aborts each DELETE on films while books stays deletable. Books must keep its row
    // all the same, so the deletions have to be one transaction, and folders may go only once it
    // has succeeded.
    QVERIFY(factory->executeQuery(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON films BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    DBFactory::recordsTrashed = true;
    QString error;
    QVERIFY(!factory->emptyTrash(&error));
    // Put back before the remaining checks, since a failing one would leave the function with the
    // flag still set.
    DBFactory::recordsTrashed = false;
    // The text raised by the trigger must reach the caller, which shows that the error comes from
    // the refused deletion.
    QVERIFY(error.contains(QStringLiteral("kept")));
    for (const QString &table : {QStringLiteral("books"), QStringLiteral("films")}) {
        QCOMPARE(collection.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 1);
        QVERIFY(QFileInfo::exists(factory->recordFilesPath(table, 5)));
    }
}

// No table is described here, so the counter table has to come from the sync itself.
void TestDBFactory::filterCounters()
{
    TestCollection collection;
    QVERIFY(collection.openAndSync());
    DBFactory *factory = collection.factory();
    QCOMPARE(DBFactory::filterCounterTableName(), QStringLiteral("quelv_system_filter_counter"));
    // The same SQL text is stored twice, with 4 and then 6, and both inserts must be accepted. On
    // loading, the later row wins, which leaves two entries for three rows. The doubled quotes are
    // SQL escaping, so the key is read back as select 'x'.
    QVERIFY(factory->executeQueries(
        {QStringLiteral("INSERT INTO quelv_system_filter_counter (sql,counter) VALUES ('select 1', 4)"),
         QStringLiteral("INSERT INTO quelv_system_filter_counter (sql,counter) VALUES ('select ''x''', 1099511627777)"),
         QStringLiteral("INSERT INTO quelv_system_filter_counter (sql,counter) VALUES ('select 1', 6)")}));
    const QMap<QString, qint64> counters = factory->loadFilterCounters();
    QCOMPARE(counters.size(), 2);
    QCOMPARE(counters.value(QStringLiteral("select 1")), qint64(6));
    QCOMPARE(counters.value(QStringLiteral("select 'x'")), qint64(1099511627777));
}

// Checks first that another thread cannot get the main connection, then lets two writers and a
// reader work at once, each with its own.
void TestDBFactory::workersUseConnectionsOfTheirOwn()
{
    TestCollection collection;
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    QVERIFY(collection.openAndSync());
    DBFactory *factory = collection.factory();

    bool refused = false;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("belongs to another thread")));
    // database() must give an invalid connection there, along with the announced warning.
    // runInThread() returns only after the thread has ended, so a plain bool is enough to carry
    // the result.
    runInThread([&] { refused = !factory->database().isValid(); });
    QVERIFY(refused);

    // Two writers with connections of their own while a third reads: nothing is lost.
    constexpr int batches = 20;
    // Two writers with 20 batches of 10 rows each make the 400 rows expected at the end.
    constexpr int perBatch = 10;
    std::atomic<int> failures{0};
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    // Returns a thread that is not yet started. The name is copied into the inner function because
    // the reference would be gone by the time the thread runs; the other locals are used by
    // reference and must outlive the threads.
    const auto writer = [&](const QString &name) {
        return QThread::create([&, name] {
            // Lives as long as the thread's work. insertNewRecords() is called on the shared
            // factory without being handed a connection, so the thread must have one in place
            // before the first batch.
            DBThreadConnection own(factory->databasePath());
            for (int b = 0; b < batches; ++b) {
                QVector<DBRecordSnapshot> snapshots;
                for (int i = 0; i < perBatch; ++i) {
                    DBRecordSnapshot snapshot(QStringLiteral("books"));
                    // Writer, batch and index make each title unique, as in "first 3 7", so
                    // counting distinct titles at the end shows rows that were stored twice or
                    // mixed up.
                    snapshot.setValue(QStringLiteral("title"), QStringLiteral("%1 %2 %3").arg(name).arg(b).arg(i));
                    snapshots.append(snapshot);
                }
                QString error;
                if (!factory->insertNewRecords(snapshots, &error)) {
                    // Failures are counted and compared later in the main thread, because a
                    // QVERIFY here would only leave this inner function.
                    qWarning("%s", qPrintable(error));
                    ++failures;
                }
            }
        });
    };
    QThread *reader = QThread::create([&] {
        DBThreadConnection own(factory->databasePath());
        while (!done) {
            // The query is made anew in each round, so its read ends before the next one starts
            // and before the connection goes away.
            QSqlQuery query(own.database());
            if (query.exec(QStringLiteral("SELECT count(*) FROM books")) && query.next())
                ++reads;
        }
    });
    QThread *first = writer(QStringLiteral("first"));
    QThread *second = writer(QStringLiteral("second"));
    reader->start();
    first->start();
    second->start();
    // The limit of 60 seconds turns two writers that block each other into a failed test instead
    // of an endless wait.
    QVERIFY(first->wait(60000));
    QVERIFY(second->wait(60000));
    // The reader loops until this flag is set, so it has to be set before the wait below, which
    // has no time limit. Setting it after both writers have ended keeps the reader busy during all
    // of their work.
    done = true;
    reader->wait();
    delete first;
    delete second;
    delete reader;
    QCOMPARE(failures.load(), 0);
    // At least one count must have succeeded, otherwise the reader ran without testing anything.
    QVERIFY(reads.load() > 0);
    QCOMPARE(collection.scalar(QStringLiteral("SELECT count(*) FROM books")).toInt(), 2 * batches * perBatch);
    QCOMPARE(collection.scalar(QStringLiteral("SELECT count(DISTINCT title) FROM books")).toInt(),
             2 * batches * perBatch);
}

// The .moc file has to be included at the end, because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(TestDBFactory)
#include "tst_dbfactory.moc"
