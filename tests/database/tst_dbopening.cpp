// Opening a collection whose database file comes with a log it did not write, is damaged or is
// locked by another program: an opening that refuses it changes none of its files, a log from
// another database is set aside instead of applied, and one that a crash left is applied.
#include "dbfactory.h"
#include "dialoganswerer.h"
#include "testcollection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QtTest>

#include <sqlite3.h>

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
    QStringList all{QStringLiteral("PRAGMA page_size = %1").arg(pageSize), QStringLiteral("PRAGMA journal_mode = WAL")};
    if (keepLog)
        all.append(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    for (const QString &statement : all + statements) {
        char *message = nullptr;
        if (done && sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            qWarning("%s: %s", qPrintable(statement), message);
            done = false;
        }
        sqlite3_free(message);
    }
    if (keepLog)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int *>(nullptr));
    sqlite3_close(db);
    // As in a copied folder: the log's index is not part of it.
    QFile::remove(path + QStringLiteral("-shm"));
    return done;
}

QStringList booksStatements(int count, const QString &table = QStringLiteral("books"))
{
    QStringList statements{
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INTEGER PRIMARY KEY, title TEXT)").arg(table),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_%1_title ON %1 (title)").arg(table)};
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

QString fiveTitles()
{
    return QStringLiteral("books 0 ,books 1 ,books 2 ,books 3 ,books 4 ");
}

} // namespace

class TestDBOpening : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void foreignLogIsSetAside_data();
    void foreignLogIsSetAside();
    void ownLogIsApplied_data();
    void ownLogIsApplied();
    void refusedOpeningChangesNoFile_data();
    void refusedOpeningChangesNoFile();
    void lockedDatabaseIsInUse();
};

void TestDBOpening::initTestCase()
{
    DBFactory::registerDriver();
}

void TestDBOpening::foreignLogIsSetAside_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<int>("pageSize");

    // The collection's database holds five books; each log comes from another database.
    QTest::newRow("log of a smaller database, whole in itself")
        << QStringList() << QStringList{"CREATE TABLE other (v TEXT)", "INSERT INTO other VALUES ('o')"} << 4096;
    QTest::newRow("log that rewrites a page of the books")
        << booksStatements(40, QStringLiteral("other")) << QStringList{"UPDATE other SET title = 'z' WHERE id = 1"}
        << 4096;
    QTest::newRow("log that brings a table of its own")
        << booksStatements(40, QStringLiteral("other")) << QStringList{"CREATE TABLE more (v TEXT)"} << 4096;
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
    QVERIFY(writeDatabase(datas + databaseName, booksStatements(5), false));
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(databaseName);
    QVERIFY(writeDatabase(other, before, false, pageSize));
    QVERIFY(writeDatabase(other, logged, true, pageSize));
    const QByteArray foreignLog = TestCollection::fileBytes(other + QStringLiteral("-wal"));
    QVERIFY(foreignLog.size() > 32);
    QVERIFY(QFile::copy(other + QStringLiteral("-wal"), datas + logName));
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
    QStringList more = booksStatements(0);
    for (int i = stored; i < stored + logged; ++i)
        more.append(QStringLiteral("INSERT INTO books (title) VALUES ('books %1 ')").arg(i));
    if (removed > 0)
        more.append(QStringLiteral("DELETE FROM books WHERE id <= %1").arg(removed));
    QVERIFY(writeDatabase(datas + databaseName, more, true));
    QVERIFY(QFileInfo(datas + logName).size() > 32);

    DialogAnswerer answerer;
    QString error;
    QVERIFY2(collection.factory()->openDatabase(&error), qPrintable(error));
    QCOMPARE(collection.scalar(QStringLiteral("SELECT count(*) FROM books")).toInt(), stored + logged - removed);
    QCOMPARE(collection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    collection.factory()->closeDatabase();
    QCOMPARE(answerer.messages().size(), 0);
    QCOMPARE(QDir(datas).entryList({logName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
    // Written into the file as it closed.
    QCOMPARE(QFileInfo(datas + logName).size(), 0);
    QCOMPARE(readTitles(datas + databaseName).count(QLatin1Char(',')), stored + logged - removed - 1);
}

void TestDBOpening::refusedOpeningChangesNoFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("damaged database, log of its own") << "own log";
    QTest::newRow("damaged database, log of another database") << "foreign log";
    QTest::newRow("not a database, with a log") << "not a database";
}

void TestDBOpening::refusedOpeningChangesNoFile()
{
    QFETCH(QString, damage);
    TestCollection collection;
    const QString datas = collection.datasPath();
    QVERIFY(QDir().mkpath(datas));
    const QString path = datas + databaseName;
    QVERIFY(writeDatabase(path, booksStatements(20), false));
    if (damage == QLatin1String("foreign log")) {
        QTemporaryDir elsewhere;
        const QString other = elsewhere.filePath(databaseName);
        QVERIFY(writeDatabase(other, QStringList(), false));
        QVERIFY(writeDatabase(other, {QStringLiteral("CREATE TABLE other (v TEXT)")}, true));
        QVERIFY(QFile::copy(other + QStringLiteral("-wal"), datas + logName));
    } else {
        QVERIFY(writeDatabase(path, {QStringLiteral("UPDATE books SET title = 'changed' WHERE id = 20")}, true));
    }
    // Pages of the books' table made unreadable in the file itself.
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (damage == QLatin1String("not a database")) {
            QVERIFY(file.write(QByteArray(100, 'x')) == 100);
        } else {
            QVERIFY(file.seek(2 * 4096));
            QVERIFY(file.write(QByteArray(3 * 4096, char(0x5a))) == 3 * 4096);
        }
    }
    const QMap<QString, QByteArray> before = folderFiles(datas);
    QVERIFY(before.contains(logName));

    DialogAnswerer answerer;
    QString error;
    QVERIFY(!collection.factory()->openDatabase(&error));
    QVERIFY(!collection.factory()->isOpen());
    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY2(answerer.messages().first().text.contains(error), qPrintable(answerer.messages().first().text));
    QCOMPARE(folderFiles(datas).keys(), before.keys());
    QVERIFY(folderFiles(datas) == before);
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
    auto release = qScopeGuard([&other] { sqlite3_close(other); });
    QCOMPARE(sqlite3_open(QFile::encodeName(collection.datasPath() + databaseName).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM books;",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);

    DialogAnswerer answerer;
    QString error;
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!collection.factory()->openDatabase(&error));
    const qint64 elapsed = waited.elapsed();
    // The driver's busy time-out of 5 s, once.
    QVERIFY2(elapsed < 2 * 5000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    QVERIFY2(error.contains(QStringLiteral("in use by another program")), qPrintable(error));
    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY(!collection.factory()->isOpen());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    release.dismiss();
    sqlite3_close(other);
    QVERIFY(collection.open());
    QCOMPARE(collection.scalar(QStringLiteral("SELECT title FROM books")).toString(), QStringLiteral("Dune"));
}

QTEST_GUILESS_MAIN(TestDBOpening)
#include "tst_dbopening.moc"
