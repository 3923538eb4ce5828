// Saves into a collection whose folder was moved or deleted while it was open, or whose
// database turned out damaged: each is refused, writes nothing anywhere, and the user is told
// once.
#include "dbfactory.h"
#include "dbrecordmodification.h"
#include "dbrecordsnapshot.h"
#include "dbthreadconnection.h"
#include "dialoganswerer.h"
#include "filesystemutil.h"
#include "sqlengine.h"
#include "testcollection.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace
{

// Each entry is a field's name and its type, in the form setTable() takes. A text column goes with
// an image column in both tables, so that a single save can concern a row and a picture file
// together.
const QStringList refusedBookFields{QStringLiteral("title:text"), QStringLiteral("cover:image")};
const QStringList refusedFilmFields{QStringLiteral("title:text"), QStringLiteral("still:image")};

// A default QColor is not valid, so without a colour the record gets no cover value at all.
// makeBooks() counts on this to have one record with a picture and one without.
DBRecordSnapshot refusedBook(const QString &title, const QColor &cover = QColor())
{
    DBRecordSnapshot snapshot(QStringLiteral("books"));
    snapshot.setValue(QStringLiteral("title"), title);
    if (cover.isValid())
        snapshot.setValue(QStringLiteral("cover"), TestCollection::image(cover));
    return snapshot;
}

// The columns and the row run in parallel: the first value of the row belongs to the first column,
// and so on. There is one id, so rows holds one row.
DBRecordModification refusedChange(const QString &table, qint64 id, const QStringList &columns,
                                   const QList<QVariant> &row)
{
    DBRecordModification change;
    change.table = table;
    change.ids = {id};
    change.columns = columns;
    change.rows = {row};
    return change;
}

// Every entry under the folder with its size and time, but the readers' index ("-shm"), which
// a read changes.
QStringList treeOf(const QString &folder)
{
    QStringList entries;
    // Hidden and system entries are asked for too, so that a stray temporary file shows up. A
    // folder that does not exist gives an empty list, so a refused save that put a file back at a
    // deleted path would be seen as an added entry.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.fileName().endsWith(QLatin1String("-shm")))
            continue;
        // Callers pass the folder as an absolute path ending in a slash, and its length is cut
        // off: with "/tmp/x/Books/", the file "/tmp/x/Books/datas/db.sqlite3" is listed as
        // "datas/db.sqlite3".
        const QString name = info.absoluteFilePath().mid(folder.size());
        // A directory is listed by name alone, so a new time on it passes unnoticed. A file counts
        // as changed when its size or its time in milliseconds differs.
        entries << (info.isDir() ? name + QLatin1Char('/')
                                 : QStringLiteral("%1 %2 %3")
                                       .arg(name)
                                       .arg(info.size())
                                       .arg(info.lastModified().toMSecsSinceEpoch()));
    }
    // QDirIterator promises no order, and the lists are compared as they stand.
    entries.sort();
    return entries;
}

// A file that cannot be opened gives an empty array, while an empty file still has a digest. A log
// that is absent both before and after thus compares equal, and one that appears in between does
// not.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return hash.result();
}

// One save of each kind the database object makes, on record 1 (which has a cover) and record
// 2 (in the trash): whether it was done, and what it said (the picture calls say nothing).
struct RefusedSave {
    const char *name;
    std::function<bool(TestCollection &, QString *)> run;
    // False for the two picture calls that take no error parameter: their lambdas leave the string
    // untouched, and the check of the message is skipped. Entries that leave this out keep true.
    bool tellsWhy = true;
};

// The saves count on the records of makeBooks(). Order matters in two places:
// movedFolderIsToldOnceWithOfferToClose() runs the first three by index before the whole list, and
// the change of structure stays at the end.
QList<RefusedSave> everySave()
{
    return {
        {"insert with a picture",
         [](TestCollection &c, QString *error) {
             QVector<DBRecordSnapshot> books{refusedBook(QStringLiteral("New"), Qt::red)};
             return c.factory()->insertNewRecords(books, error);
         }},
        {"insert in a transaction of its own",
         [](TestCollection &c, QString *error) {
             DBRecordSnapshot book = refusedBook(QStringLiteral("Alone"), Qt::green);
             return c.factory()->insertRecord(book, true, error);
         }},
        {"update with a picture",
         [](TestCollection &c, QString *error) {
             QList<DBRecordModification> changes{
                 refusedChange(QStringLiteral("books"), 1, {QStringLiteral("title"), QStringLiteral("cover")},
                               {QStringLiteral("Changed"), TestCollection::image(Qt::blue)})};
             return c.factory()->writeRecordModifications(changes, false, error);
         }},
        {"picture removal",
         [](TestCollection &c, QString *error) {
             QList<DBRecordModification> changes{
                 refusedChange(QStringLiteral("books"), 1, {QStringLiteral("cover")}, {QString(QLatin1String(""))})};
             return c.factory()->writeRecordModifications(changes, false, error);
         }},
        {"into the trash",
         [](TestCollection &c, QString *error) {
             return c.factory()->setTrashFlag(QStringLiteral("books"), {1}, true, error);
         }},
        {"emptying the trash",
         [](TestCollection &c, QString *error) {
             // The flag is static and so shared by every DBFactory. It is raised around this call
             // alone, and the result is held in a variable so that the flag can go back to false
             // before returning.
             DBFactory::recordsTrashed = true;
             const bool emptied = c.factory()->emptyTrash(error);
             DBFactory::recordsTrashed = false;
             return emptied;
         }},
        {"picture alone",
         [](TestCollection &c, QString *) {
             // This call returns neither a bool nor a message: a null return value is what counts
             // as a refusal here.
             return !c.factory()
                         ->storeImageValue(QStringLiteral("books"), QStringLiteral("cover"),
                                           TestCollection::image(Qt::yellow), {1})
                         .isNull();
         },
         false},
        {"record picture",
         [](TestCollection &c, QString *) {
             return c.factory()->saveRecordImage(QStringLiteral("books"), 1, QStringLiteral("cover"),
                                                 TestCollection::image(Qt::cyan));
         },
         false},
        {"pictures kept for undo",
         [](TestCollection &c, QString *error) {
             return c.factory()->keepPictures(c.factory()->undoFolderPath() + QStringLiteral("kept/"),
                                              {{QStringLiteral("books"), 1, QStringLiteral("cover")}}, error);
         }},
        {"pictures put back by undo",
         [](TestCollection &c, QString *error) {
             // The folder is the one named by the entry before, whose keeping was itself refused.
             // A failure alone could therefore come from a missing copy; the check of the message
             // is what shows that the save was refused for the collection having left its place.
             return c.factory()->restorePictures(c.factory()->undoFolderPath() + QStringLiteral("kept/"),
                                                 {{QStringLiteral("books"), 1, QStringLiteral("cover")}}, error);
         }},
        {"attached files' size",
         [](TestCollection &c, QString *error) {
             return c.factory()->writeAttachedFilesSize(QStringLiteral("books"), 1, 1234, error);
         }},
        {"counters' transaction",
         [](TestCollection &c, QString *error) {
             // Beginning is the part that must be refused. Should it succeed, the rollback keeps
             // an open transaction from being left on the connection, and the entry still reports
             // the save as done.
             const bool begun = c.factory()->beginTransaction(error);
             if (begun)
                 c.factory()->rollbackTransaction();
             return begun;
         }},
        {"statements",
         [](TestCollection &c, QString *error) {
             // Without a WHERE clause this would change the titles of both records if it were let
             // through.
             return c.factory()->executeQueries({QStringLiteral("UPDATE books SET title = 'Batch'")}, error);
         }},
        // Last: the table keeps its new field for the test's end.
        {"change of structure",
         [](TestCollection &c, QString *error) {
             // The mask gets its new field before applySchema() compares it with the tables, so
             // the plan has a column to add and the refusal is not that of an empty plan.
             c.setTable(QStringLiteral("books"), refusedBookFields + QStringList{QStringLiteral("note:text")});
             DBSchemaPlan plan;
             return c.factory()->applySchema(c.factory()->database(), plan, QStringList(), error);
         }},
    };
}

// A collection "Books" holding record 1 with a cover and record 2 in the trash.
bool makeBooks(TestCollection &collection)
{
    collection.setTable(QStringLiteral("books"), refusedBookFields);
    if (!collection.openAndSync())
        return false;
    // In an empty table these two get the ids 1 and 2 in this order, which the trash flag below
    // and everySave() rely on.
    QVector<DBRecordSnapshot> books{refusedBook(QStringLiteral("Dune"), Qt::red), refusedBook(QStringLiteral("Emma"))};
    return collection.factory()->insertNewRecords(books) &&
           collection.factory()->setTrashFlag(QStringLiteral("books"), {2}, true);
}

bool copyTree(const QString &source, const QString &target)
{
    return FileSystemUtil::copyFolder(source, target);
}

// The page of a table's b-tree where it starts (its root), and the file's page size.
bool rootPageOf(const QString &database, const QString &table, qint64 *page, qint64 *pageSize)
{
    sqlite3 *handle = nullptr;
    bool found = false;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        const QByteArray sql = "SELECT rootpage, (SELECT page_size FROM pragma_page_size), "
                               "(SELECT page_count FROM pragma_page_count) FROM sqlite_master WHERE name = '" +
                               table.toUtf8() + "'";
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            *page = sqlite3_column_int64(statement, 0);
            *pageSize = sqlite3_column_int64(statement, 1);
            // Pages are numbered from 1, and page 1 holds the file header and the schema, so
            // damaging it would keep the database from opening at all. A root beyond the page
            // count would lie outside the file. In both cases the caller gets false and must not
            // use the numbers.
            found = *page > 1 && sqlite3_column_int64(statement, 2) >= *page;
        }
        sqlite3_finalize(statement);
    }
    // SQLite hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(handle);
    return found;
}

} // namespace

// Each test builds its collection in a QTemporaryDir of its own, so no moved folder or damaged
// file reaches the next one. Qt Test calls the slot with the _data ending first, then runs its
// partner once for each row added there.
class TestDBRefusedSaves : public QObject
{
    Q_OBJECT
private slots:
    void savesRefusedOnceFolderLeft_data();
    void savesRefusedOnceFolderLeft();
    void movedFolderIsToldOnceWithOfferToClose_data();
    void movedFolderIsToldOnceWithOfferToClose();
    void twoProgramsWritingOneCollectionLoseNothing();
    void damagedDatabaseRefusesEverySave_data();
    void damagedDatabaseRefusesEverySave();
};

void TestDBRefusedSaves::savesRefusedOnceFolderLeft_data()
{
    QTest::addColumn<QString>("leaving");
    QTest::newRow("renamed") << QStringLiteral("renamed");
    QTest::newRow("deleted") << QStringLiteral("deleted");
    // In this row and the next, a database with the same name is found at the old path. The saves
    // can be refused there only if more is looked at than whether the path exists.
    QTest::newRow("deleted and made again") << QStringLiteral("made again");
    QTest::newRow("database file replaced") << QStringLiteral("file replaced");
}

// Leaves the path in the way the row names, lists the old and the new place, then runs the saves
// one by one and compares both lists after each. A stray write is thus pinned to the save that
// made it.
void TestDBRefusedSaves::savesRefusedOnceFolderLeft()
{
    QFETCH(QString, leaving);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Books")) + QLatin1Char('/');
    const QString moved = root.filePath(QStringLiteral("Books moved")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(folder));
    // Declared outside the block, so that it is still there to take messages while the collection
    // is being destroyed.
    DialogAnswerer answerer;
    {
        TestCollection collection(folder);
        QVERIFY(makeBooks(collection));
        const QString database = collection.datasPath() + QStringLiteral("db.sqlite3");
        // Saving is allowed until here, so the refusals below come from what is done to the folder
        // next.
        QVERIFY(collection.factory()->maySave());

        if (leaving == QLatin1String("renamed")) {
            // On Unix an open file follows its folder to the new name, so a save that did not
            // notice the move would land there. This is why the tree at the new path is compared
            // as well as the old one.
            QCOMPARE(std::rename(QFile::encodeName(folder).constData(), QFile::encodeName(moved).constData()), 0);
        } else if (leaving == QLatin1String("deleted")) {
            QVERIFY(QDir(folder).removeRecursively());
        } else if (leaving == QLatin1String("made again")) {
            const QString aside = root.filePath(QStringLiteral("aside/"));
            // The way through the side folder brings back the same names and contents, but as new
            // files. The connection still has the deleted ones open.
            QVERIFY(copyTree(folder, aside));
            QVERIFY(QDir(folder).removeRecursively());
            QVERIFY(copyTree(aside, folder));
        } else {
            // The renamed copy takes over the database's name in one step, and the folder around
            // it stays. The connection keeps the former file open, which no longer has a path, so
            // a write there would be lost on closing.
            QVERIFY(QFile::copy(database, database + QStringLiteral(".copy")));
            QCOMPARE(std::rename(QFile::encodeName(database + QStringLiteral(".copy")).constData(),
                                 QFile::encodeName(database).constData()),
                     0);
        }
        // Both lists are taken after the change and before the first save. The new path exists
        // only in the renamed case; in the others its list is empty and must stay so.
        const QStringList atOldPath = treeOf(folder);
        const QStringList atNewPath = treeOf(moved);

        for (const RefusedSave &save : everySave()) {
            // A fresh string for each save: a message left by the one before could otherwise pass
            // for this one's.
            QString error;
            QVERIFY2(!save.run(collection, &error), save.name);
            QVERIFY2(!save.tellsWhy || error.contains(QStringLiteral("moved or deleted")),
                     qPrintable(QString::fromLatin1(save.name) + QStringLiteral(": ") + error));
            // Nothing at the path the collection left, nor in the folder it went to.
            QCOMPARE(treeOf(folder), atOldPath);
            QCOMPARE(treeOf(moved), atNewPath);
        }
        QVERIFY(!collection.factory()->isInPlace());
        // treeOf() gives the same empty list for an absent folder and an empty one, so a folder
        // made again with nothing in it shows only here.
        QCOMPARE(QFileInfo::exists(folder),
                 leaving == QLatin1String("made again") || leaving == QLatin1String("file replaced"));
    }
    // In the other cases nothing was ever put at the new path, so there is no collection to open
    // there.
    if (leaving != QLatin1String("renamed"))
        return;
    // Opened again from its new place, the collection holds what it held and takes saves.
    TestCollection again(moved);
    again.setTable(QStringLiteral("books"), refusedBookFields);
    QVERIFY(again.open());
    // Each row reads title, cover and trash flag. "Dune:1:0" has its cover and is not in the
    // trash, "Emma::1" is the reverse, and titles of refused saves such as "New" or "Batch" are
    // absent. In SQL, joining a NULL makes the whole text NULL, hence ifnull().
    QCOMPARE(again.column(QStringLiteral("SELECT title || ':' || ifnull(cover, '') || ':' || "
                                         "ifnull(reserved_trash_tag, 0) FROM books ORDER BY id")),
             (QStringList{QStringLiteral("Dune:1:0"), QStringLiteral("Emma::1")}));
    QVERIFY(QFileInfo::exists(again.picturePath(QStringLiteral("books"), 1, QStringLiteral("cover"))));
    QVector<DBRecordSnapshot> books{refusedBook(QStringLiteral("New"), Qt::red)};
    QString error;
    QVERIFY2(again.factory()->insertNewRecords(books, &error), qPrintable(error));
}

void TestDBRefusedSaves::movedFolderIsToldOnceWithOfferToClose_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("closed") << int(QMessageBox::Yes) << true;
    QTest::newRow("kept open") << int(QMessageBox::No) << false;
}

void TestDBRefusedSaves::movedFolderIsToldOnceWithOfferToClose()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Books")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(folder));
    TestCollection collection(folder);
    QVERIFY(makeBooks(collection));
    DialogAnswerer answerer;
    // The button is queued ahead of the saves, since the question comes up later from the event
    // loop, with nobody there to click.
    answerer.queueButton(QMessageBox::StandardButton(answer));
    QSignalSpy closing(collection.factory(), &DBFactory::closeRequested);
    QCOMPARE(std::rename(QFile::encodeName(folder).constData(),
                         QFile::encodeName(root.filePath(QStringLiteral("Elsewhere"))).constData()),
             0);

    const QList<RefusedSave> saves = everySave();
    // Three refusals happen before the event loop runs again, and one message has to cover them.
    for (int i = 0; i < 3; ++i) {
        QString error;
        QVERIFY(!saves.at(i).run(collection, &error));
    }
    // Once the refused save is back with its caller, who tells its own failure first.
    QVERIFY(answerer.messages().isEmpty());
    // The macro runs the event loop while it waits, and that is when the message comes up. The
    // timeout bounds a message that never arrives.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.messages().size(), 1, 10000);
    const DialogSeam::MessageRequest told = answerer.messages().first();
    // A question, because the user may choose to go on with the collection open; damage is told
    // with a plain warning instead.
    QCOMPARE(told.kind, DialogSeam::MessageKind::Question);
    QVERIFY2(told.text.contains(QStringLiteral("moved or deleted")) &&
                 told.text.contains(QStringLiteral("Close the collection now?")),
             qPrintable(told.text));
    QCOMPARE(closing.count(), closes ? 1 : 0);

    // Later refusals are not told again.
    for (const RefusedSave &save : saves) {
        QString error;
        QVERIFY(!save.run(collection, &error));
    }
    // A second message would also come through the event loop. Two rounds give it time to show,
    // including one posted during the first round, before the messages are counted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(answerer.messages().size(), 1);
}

// A raw SQLite connection plays the other program, and its writes alternate with the collection's.
// The file changes but stays the same file in the same place, so saves must go on working here,
// unlike in the tests around this one.
void TestDBRefusedSaves::twoProgramsWritingOneCollectionLoseNothing()
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Books")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(folder));
    TestCollection collection(folder);
    QVERIFY(makeBooks(collection));
    // The other program's writes: the same file and the same pictures folder.
    sqlite3 *other = nullptr;
    // The guard also closes the handle when a check fails and returns early. It captures by
    // reference because the handle is set only afterwards, and closing a null one does nothing.
    auto closeOther = qScopeGuard([&other] { sqlite3_close(other); });
    QCOMPARE(sqlite3_open(QFile::encodeName(collection.factory()->databasePath()).constData(), &other), SQLITE_OK);
    // Waits up to five seconds for a lock held by the collection, where SQLite would otherwise
    // fail at once as busy.
    sqlite3_busy_timeout(other, 5000);
    // The new row gets id 3, after the two of makeBooks(), and the picture path below is built on
    // that. The TRUNCATE checkpoint moves the log into the database file and cuts the log to
    // nothing, so the file itself changes under the open collection.
    QCOMPARE(sqlite3_exec(other,
                          "UPDATE books SET title = 'Other' WHERE id = 1; INSERT INTO books (title, cover) VALUES "
                          "('Theirs', '1'); PRAGMA wal_checkpoint(TRUNCATE);",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // The SQL above wrote just the row; the picture its cover value speaks of has to be put in
    // place by hand.
    QVERIFY(FileSystemUtil::makePath(collection.picturePath(QStringLiteral("books"), 3, QStringLiteral("cover"))));
    QVERIFY(TestCollection::image(Qt::green).save(
        collection.picturePath(QStringLiteral("books"), 3, QStringLiteral("cover")), "JPEG"));

    // Another program's write must not be taken for a moved or replaced database.
    QVERIFY(collection.factory()->maySave());
    QString error;
    QList<DBRecordModification> changes{refusedChange(QStringLiteral("books"), 1,
                                                      {QStringLiteral("title"), QStringLiteral("cover")},
                                                      {QStringLiteral("Ours"), TestCollection::image(Qt::blue)})};
    QVERIFY2(collection.factory()->writeRecordModifications(changes, false, &error), qPrintable(error));
    QVector<DBRecordSnapshot> books{refusedBook(QStringLiteral("Mine"), Qt::yellow)};
    QVERIFY2(collection.factory()->insertNewRecords(books, &error), qPrintable(error));
    // Id 4 follows their 3. An UPDATE that matches no row also returns SQLITE_OK, so a wrong id
    // would be noticed in the comparison below, not here.
    QCOMPARE(sqlite3_exec(other, "UPDATE books SET title = 'Other again' WHERE id = 4", nullptr, nullptr, nullptr),
             SQLITE_OK);

    // The last write of a record edited in both, and every picture.
    QCOMPARE(collection.column(QStringLiteral("SELECT id || ':' || title || ':' || ifnull(cover, '') FROM books "
                                              "ORDER BY id")),
             (QStringList{QStringLiteral("1:Ours:1"), QStringLiteral("2:Emma:"), QStringLiteral("3:Theirs:1"),
                          QStringLiteral("4:Other again:1")}));
    // The file must hold the new blue cover, not the red one from makeBooks(). JPEG loses some
    // precision, so blue is tested as above 200 and not as exactly 255.
    const QImage cover(collection.picturePath(QStringLiteral("books"), 1, QStringLiteral("cover")), "JPEG");
    QVERIFY(!cover.isNull());
    QVERIFY(cover.pixelColor(10, 10).blue() > 200);
    for (qint64 id : {3, 4})
        QVERIFY(QFileInfo::exists(collection.picturePath(QStringLiteral("books"), id, QStringLiteral("cover"))));
}

void TestDBRefusedSaves::damagedDatabaseRefusesEverySave_data()
{
    // Names who meets the damaged page first. Two of the four work outside the window's thread,
    // and their finding has to reach the same DBFactory.
    QTest::addColumn<QString>("finder");
    QTest::newRow("a read of the window's connection") << QStringLiteral("window");
    QTest::newRow("the query thread") << QStringLiteral("query thread");
    QTest::newRow("a worker's connection") << QStringLiteral("worker");
    QTest::newRow("a save") << QStringLiteral("save");
}

void TestDBRefusedSaves::damagedDatabaseRefusesEverySave()
{
    QFETCH(QString, finder);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Damaged")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(folder));
    const QString database = folder + QStringLiteral("datas/db.sqlite3");
    {
        // The block ends this collection before the file is overwritten, so the damage is not done
        // under its open connection.
        TestCollection setup(folder);
        setup.setTable(QStringLiteral("books"), refusedBookFields);
        setup.setTable(QStringLiteral("films"), refusedFilmFields);
        QVERIFY(setup.openAndSync());
        // Enough rows for a b-tree of several pages, whose root is then an interior page.
        QVector<DBRecordSnapshot> books;
        // The titles add up to more than 62,000 characters, which is over 15 pages at SQLite's
        // default page size of 4096 bytes.
        for (int i = 0; i < 300; ++i)
            books.append(refusedBook(QStringLiteral("Book %1 ").arg(i) + QString(200, QLatin1Char('x'))));
        QVERIFY(setup.factory()->insertNewRecords(books));
        QVector<DBRecordSnapshot> films(1, DBRecordSnapshot(QStringLiteral("films")));
        // Has id 1 in a table with pages of its own, which stay sound. The saves near the end of
        // the test aim at it.
        films[0].setValue(QStringLiteral("title"), QStringLiteral("Alien"));
        QVERIFY(setup.factory()->insertNewRecords(films));
    }
    // The books' root page overwritten, as a failing disk or a copy cut short leaves one.
    qint64 page = 0;
    qint64 pageSize = 0;
    QVERIFY(rootPageOf(database, QStringLiteral("books"), &page, &pageSize));
    {
        QFile file(database);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Pages count from 1, so the first one starts at offset 0: page 3 with 4096-byte pages
        // starts at 8192.
        QVERIFY(file.seek((page - 1) * pageSize));
        // Exactly one page is replaced, so the file keeps its length. SQLite's b-tree pages begin
        // with 2, 5, 10 or 13; with another value there it reports the database as malformed.
        QCOMPARE(file.write(QByteArray(int(pageSize), char(0x5a))), pageSize);
    }

    TestCollection collection(folder);
    collection.setTable(QStringLiteral("books"), refusedBookFields);
    collection.setTable(QStringLiteral("films"), refusedFilmFields);
    DialogAnswerer answerer;
    QVERIFY(collection.open());
    DBFactory *factory = collection.factory();
    // Opening must not find the damage by itself, or the four finders below would prove nothing.
    QVERIFY(!factory->isDamaged());

    if (finder == QLatin1String("window")) {
        // The rows themselves: a count, or the titles alone, may come from an index.
        QVector<DBRecordSnapshot> shown{DBRecordSnapshot(QStringLiteral("books"), 1)};
        factory->loadRecords(shown);
        QVERIFY(shown.first().record().isEmpty());
    } else if (finder == QLatin1String("query thread")) {
        QSignalSpy finished(factory->sqlEngine(), &SQLEngine::taskFinished);
        factory->sqlEngine()->addTask(
            SQLEngineTask(SQLEngineTask::FetchRecords, QStringLiteral("SELECT * FROM books")));
        // A finished task is enough here; whether the damage was noticed is left to the wait for
        // isDamaged() below.
        QVERIFY(finished.wait(10000));
    } else if (finder == QLatin1String("worker")) {
        const QString path = factory->databasePath();
        // Qt lets a database connection be used only in the thread that made it, so just the path
        // is captured and the connection is made inside. The query is declared after it and so is
        // destroyed first.
        QScopedPointer<QThread> worker(QThread::create([path] {
            DBThreadConnection connection(path);
            QSqlQuery query(connection.database());
            // The bad page may be reached in exec() or while stepping through the rows, so the
            // rows are read to the end.
            if (query.exec(QStringLiteral("SELECT * FROM books")))
                while (query.next()) {
                }
        }));
        worker->start();
        // This blocks the main thread, so what the worker posts to it is handled only in the waits
        // below.
        QVERIFY(worker->wait(10000));
    } else {
        QVector<DBRecordSnapshot> books{refusedBook(QStringLiteral("Found"))};
        QString error;
        QVERIFY(!factory->insertNewRecords(books, &error));
        // Said plainly, not in SQLite's words alone.
        QVERIFY2(error.contains(QStringLiteral("is damaged")), qPrintable(error));
    }
    // From here on the outcome must be the same whoever found the damage: the flag set and one
    // warning shown.
    QTRY_VERIFY_WITH_TIMEOUT(factory->isDamaged(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(answerer.messages().size(), 1, 10000);
    const DialogSeam::MessageRequest told = answerer.messages().first();
    QCOMPARE(told.kind, DialogSeam::MessageKind::Warning);
    QVERIFY2(told.text.contains(QStringLiteral("is damaged")) && told.text.contains(QStringLiteral("restore a backup")),
             qPrintable(told.text));

    // A save into the sound table would succeed in the damaged file: none is written.
    const QByteArray file = digestOf(database);
    // The log is compared too, because in WAL mode a committed write may be in it and not yet in
    // the database file.
    const QByteArray log = digestOf(database + QStringLiteral("-wal"));
    const QStringList pictures = treeOf(collection.datasPath() + QStringLiteral("datas_files/"));
    QVector<DBRecordSnapshot> films(1, DBRecordSnapshot(QStringLiteral("films")));
    films[0].setValue(QStringLiteral("title"), QStringLiteral("Brazil"));
    films[0].setValue(QStringLiteral("still"), TestCollection::image(Qt::red));
    // Record 1 is "Alien". Like the insert above, the change concerns a row and a picture, so a
    // refusal that came late could leave a picture behind.
    QList<DBRecordModification> changes{refusedChange(QStringLiteral("films"), 1,
                                                      {QStringLiteral("title"), QStringLiteral("still")},
                                                      {QStringLiteral("Aliens"), TestCollection::image(Qt::blue)})};
    QString error;
    QVERIFY(!factory->insertNewRecords(films, &error));
    QVERIFY2(error.contains(QStringLiteral("is damaged")), qPrintable(error));
    QVERIFY(!factory->writeRecordModifications(changes, false, &error));
    QVERIFY(!factory->setTrashFlag(QStringLiteral("films"), {1}, true, &error));
    QVERIFY(!factory->beginTransaction(&error));
    collection.setTable(QStringLiteral("films"), refusedFilmFields + QStringList{QStringLiteral("note:text")});
    DBSchemaPlan plan;
    QVERIFY(!factory->applySchema(factory->database(), plan, QStringList(), &error));
    QCOMPARE(digestOf(database), file);
    QCOMPARE(digestOf(database + QStringLiteral("-wal")), log);
    QCOMPARE(treeOf(collection.datasPath() + QStringLiteral("datas_files/")), pictures);
    // Five more refusals came after the warning; the event loop gets its two rounds so that a
    // second message could show before the count.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(answerer.messages().size(), 1);
}

// The class with Q_OBJECT is declared in a .cpp file, so the code moc generates for it has to be
// included at the end, after the class is complete.
QTEST_MAIN(TestDBRefusedSaves)
#include "tst_dbrefusedsaves.moc"
