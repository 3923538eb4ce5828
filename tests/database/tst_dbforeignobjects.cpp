#include "dbfactory.h"
#include "dbthreadconnection.h"
#include "dialoganswerer.h"
#include "testcollection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

namespace
{

// What another program may leave in a "db.sqlite3": written before the collection opens.
bool prepareDatabase(const TestCollection &collection, const QStringList &statements)
{
    DBFactory::registerDriver();
    QDir().mkpath(collection.datasPath());
    bool done = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(DBFactory::driverName, QStringLiteral("foreign"));
        db.setDatabaseName(collection.datasPath() + QStringLiteral("db.sqlite3"));
        done = db.open();
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            if (done && !query.exec(statement)) {
                qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
                done = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    return done;
}

// The names and bytes of every file of the folder.
QMap<QString, QByteArray> folderFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, TestCollection::fileBytes(folder + name));
    return files;
}

// The same file read without the program's objects, as it is on disk.
QStringList schemaObjects(const TestCollection &collection, const QString &type)
{
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(DBFactory::driverName, QStringLiteral("look"));
        db.setDatabaseName(collection.datasPath() + QStringLiteral("db.sqlite3"));
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = '%1' ORDER BY name").arg(type));
            while (query.next())
                names.append(query.value(0).toString());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    return names;
}

const QStringList books{QStringLiteral("CREATE TABLE books (id INTEGER PRIMARY KEY, title TEXT)"),
                        QStringLiteral("INSERT INTO books (title) VALUES ('a'), ('b'), ('c'), ('d'), ('e')")};
// Deletes every other record whenever one is added.
const QString deletingTrigger = QStringLiteral(
    "CREATE TRIGGER \"purge\"\"; --\" AFTER INSERT ON books BEGIN DELETE FROM books WHERE id <> new.id; END");

} // namespace

// Triggers, views, tables and columns of a database file that the program did not make.
class TestDBForeignObjects : public QObject
{
    Q_OBJECT
private slots:
    void foreignTriggers_data();
    void foreignTriggers();
    void viewsAreListedAndKept();
    void schemaObjectsRunNoFunctionOfTheProgram();
    void columnsWithoutField_data();
    void columnsWithoutField();
    void manyColumnsWithoutField();
};

void TestDBForeignObjects::foreignTriggers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("journal");

    QTest::newRow("refused: not opened, nothing changed") << int(QMessageBox::No) << false << "wal";
    // Another program's own journal mode, which the program's connections change.
    QTest::newRow("refused, rollback journal: nothing changed") << int(QMessageBox::No) << false << "delete";
    QTest::newRow("agreed: removed, then opened") << int(QMessageBox::Yes) << true << "wal";
}

void TestDBForeignObjects::foreignTriggers()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(QString, journal);
    TestCollection collection;
    QVERIFY(prepareDatabase(collection, QStringList(books)
                                            << deletingTrigger << QStringLiteral("PRAGMA journal_mode = ") + journal));
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    const QMap<QString, QByteArray> files = folderFiles(collection.datasPath());

    DialogAnswerer answerer;
    answerer.queueButton(QMessageBox::StandardButton(answer));
    QString error;
    QCOMPARE(collection.factory()->openDatabase(&error), opened);
    QVERIFY(!answerer.messages().isEmpty());
    const DialogSeam::MessageRequest question = answerer.messages().first();
    QCOMPARE(question.kind, DialogSeam::MessageKind::Question);
    QCOMPARE(question.defaultButton, QMessageBox::No);
    QVERIFY2(question.text.contains(QStringLiteral("purge\"; --")), qPrintable(question.text));
    QVERIFY2(question.text.contains(QStringLiteral("books")), qPrintable(question.text));

    if (!opened) {
        QVERIFY(!collection.factory()->isOpen());
        QVERIFY2(error.contains(QStringLiteral("trigger")), qPrintable(error));
        QCOMPARE(folderFiles(collection.datasPath()).keys(), files.keys());
        QVERIFY(folderFiles(collection.datasPath()) == files);
        QCOMPARE(schemaObjects(collection, QStringLiteral("trigger")), QStringList{QStringLiteral("purge\"; --")});
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(schemaObjects(collection, QStringLiteral("trigger")), QStringList());
    QVERIFY(collection.sync());
    // The first save keeps the other records.
    QVERIFY(collection.factory()->executeQuery(QStringLiteral("INSERT INTO books (title) VALUES ('f')")));
    QCOMPARE(collection.scalar(QStringLiteral("SELECT count(*) FROM books")).toInt(), 6);
}

void TestDBForeignObjects::viewsAreListedAndKept()
{
    TestCollection collection;
    QVERIFY(prepareDatabase(collection, QStringList(books)
                                            << QStringLiteral("CREATE VIEW short_titles AS SELECT title FROM books")));
    DialogAnswerer answerer;
    QVERIFY(collection.open());
    QCOMPARE(answerer.messages().size(), 1);
    QCOMPARE(answerer.messages().first().kind, DialogSeam::MessageKind::Information);
    QVERIFY2(answerer.messages().first().text.contains(QStringLiteral("short_titles")),
             qPrintable(answerer.messages().first().text));
    collection.factory()->closeDatabase();
    QCOMPARE(schemaObjects(collection, QStringLiteral("view")), QStringList{QStringLiteral("short_titles")});
}

void TestDBForeignObjects::schemaObjectsRunNoFunctionOfTheProgram()
{
    TestCollection collection;
    // A view calling one of the program's own SQL functions.
    QVERIFY(prepareDatabase(collection, QStringList(books)
                                            << QStringLiteral("CREATE VIEW priced AS SELECT "
                                                              "IS_EQUALS_PRICE(title, title) AS p FROM books")));
    DialogAnswerer answerer;
    QVERIFY(collection.open());
    QCOMPARE(collection.scalar(QStringLiteral("PRAGMA trusted_schema")).toInt(), 0);
    QSqlQuery direct(collection.factory()->database());
    QVERIFY(direct.exec(QStringLiteral("SELECT IS_EQUALS_PRICE('1', '1')")));
    QSqlQuery throughView(collection.factory()->database());
    QVERIFY(!throughView.exec(QStringLiteral("SELECT p FROM priced")));
    QVERIFY2(throughView.lastError().text().contains(QStringLiteral("unsafe")),
             qPrintable(throughView.lastError().text()));

    // A worker's own connection too.
    int trusted = -1;
    QThread *worker = QThread::create([&] {
        DBThreadConnection own(collection.factory()->databasePath());
        QSqlQuery query(own.database());
        if (query.exec(QStringLiteral("PRAGMA trusted_schema")) && query.next())
            trusted = query.value(0).toInt();
    });
    worker->start();
    QVERIFY(worker->wait(30000));
    delete worker;
    QCOMPARE(trusted, 0);
}

void TestDBForeignObjects::columnsWithoutField_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("confirmed");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("after");

    const QStringList title{QStringLiteral("title:text")};
    const QStringList titleAndPages{QStringLiteral("title:text"), QStringLiteral("pages:number")};
    // Each book: title, note, shelf.
    QTest::newRow("holding values: kept and listed")
        << "'Dune', 'signed', NULL" << title << QStringList() << QStringList{"books.note"} << "Dune|signed";
    QTest::newRow("holding values, agreed: dropped")
        << "'Dune', 'signed', NULL" << title << QStringList{"books.note"} << QStringList() << "Dune|-";
    QTest::newRow("empty texts only: dropped")
        << "'Dune', '', NULL" << title << QStringList() << QStringList() << "Dune|-";
    QTest::newRow("kept through a rebuild for a new key")
        << "'Dune', 'signed', NULL" << titleAndPages << QStringList() << QStringList{"books.note"} << "Dune|signed";
}

void TestDBForeignObjects::columnsWithoutField()
{
    QFETCH(QString, values);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, confirmed);
    QFETCH(QStringList, kept);
    QFETCH(QString, after);
    TestCollection collection;
    // No "id" key: the table must be rebuilt in the last row.
    const QString create = fields.size() > 1 ? QStringLiteral("CREATE TABLE books (title TEXT, note TEXT, shelf TEXT)")
                                             : QStringLiteral("CREATE TABLE books (id INTEGER PRIMARY KEY, title "
                                                              "TEXT, note TEXT, shelf TEXT)");
    QVERIFY(prepareDatabase(
        collection, {create, QStringLiteral("INSERT INTO books (title, note, shelf) VALUES (%1)").arg(values)}));
    collection.setTable(QStringLiteral("books"), fields);
    DialogAnswerer answerer;
    QVERIFY(collection.open());

    DBSchemaPlan plan;
    plan.confirmedColumnDrops = confirmed;
    QVERIFY(collection.factory()->synchronizeSchema(collection.factory()->database(), plan));
    QCOMPARE(plan.keptColumns, kept);
    QVERIFY(collection.factory()->applySchema(collection.factory()->database(), plan));
    QCOMPARE(plan.keptColumns, kept);

    QStringList columns;
    QSqlQuery info(collection.factory()->database());
    QVERIFY(info.exec(QStringLiteral("PRAGMA table_info(books)")));
    while (info.next())
        columns.append(info.value(1).toString());
    QVERIFY(!columns.contains(QStringLiteral("shelf")));
    const QString note = columns.contains(QStringLiteral("note"))
                             ? collection.scalar(QStringLiteral("SELECT note FROM books")).toString()
                             : QStringLiteral("-");
    QCOMPARE(collection.scalar(QStringLiteral("SELECT title FROM books")).toString() + QLatin1Char('|') + note, after);
    // Once kept, the table is in line: nothing more is planned.
    DBSchemaPlan again;
    QVERIFY(collection.factory()->synchronizeSchema(collection.factory()->database(), again));
    QVERIFY(again.tableQueries.isEmpty());
}

void TestDBForeignObjects::manyColumnsWithoutField()
{
    // More columns than one reading pass takes: values far apart are all found.
    constexpr int extra = 450;
    QStringList definitions{QStringLiteral("id INTEGER PRIMARY KEY"), QStringLiteral("title TEXT")};
    for (int i = 0; i < extra; ++i)
        definitions.append(QStringLiteral("extra_%1 TEXT").arg(i));
    TestCollection collection;
    QVERIFY(prepareDatabase(collection,
                            {QStringLiteral("CREATE TABLE books (%1)").arg(definitions.join(QLatin1Char(','))),
                             QStringLiteral("INSERT INTO books (title, extra_3, extra_420) VALUES ('Dune', 'x', '7')"),
                             QStringLiteral("INSERT INTO books (title, extra_201) VALUES ('Emma', 'y')")}));
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    DialogAnswerer answerer;
    QVERIFY(collection.open());
    DBSchemaPlan plan;
    QVERIFY(collection.factory()->applySchema(collection.factory()->database(), plan));
    QCOMPARE(plan.keptColumns, (QStringList{"books.extra_3", "books.extra_201", "books.extra_420"}));
    QCOMPARE(
        collection.scalar(QStringLiteral("SELECT extra_3 || extra_420 FROM books WHERE title = 'Dune'")).toString(),
        QStringLiteral("x7"));
    QCOMPARE(collection.scalar(QStringLiteral("SELECT extra_201 FROM books WHERE title = 'Emma'")).toString(),
             QStringLiteral("y"));
}

QTEST_GUILESS_MAIN(TestDBForeignObjects)
#include "tst_dbforeignobjects.moc"
