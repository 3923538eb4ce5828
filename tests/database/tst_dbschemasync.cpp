/*
 * Compares the masks of a collection with its real SQLite tables and checks both the steps planned
 * and the database once they are applied. init() gives each test an open collection with a books
 * mask and no tables yet. A test then brings the database in line with sync() or insertBooks(),
 * changes the mask, asks plan() for the differences and lets sync() carry them out. Since plan()
 * changes nothing, the sync that follows starts from the state the plan was made for. Pictures are
 * files beside the database, so they are checked on their own.
 */
#include "dbfactory.h"
#include "testcollection.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

namespace
{

// The tests compare labels, not SQL: they fix which steps are planned and in which order, and
// leave the wording of the statements free.
QStringList labels(const QList<DBSyncStep> &steps)
{
    QStringList result;
    for (const DBSyncStep &step : steps)
        result.append(step.label);
    return result;
}

// The check and image fields both become INTEGER columns. A cover of 1 stands for a picture, which
// is itself a file outside the database.
const QStringList bookFields{QStringLiteral("title:text"), QStringLiteral("pages:check"),
                             QStringLiteral("cover:image")};

} // namespace

// Keeping the record tables and indexes in line with the masks, on real collection folders.
class TestDBSchemaSync : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function, and for
    // tableWithoutMask() around each data row.
    void init();
    void cleanup();

    void emptyDatabaseGetsTablesThenIndexes();
    void databaseInLinePlansNothing();
    void addedFieldAltersTable();
    void reorderedFieldsPlanNothing();
    void removedFieldRebuildsTable();
    void changedTypeKeepsValuesAndPictures();
    void failedRebuildKeepsTableAndPictures();
    void tableWithoutMask_data();
    void tableWithoutMask();
    void newSimpleListAddsColumnAndIndex();
    void systemTableKeepsItsRows();

private:
    QSqlDatabase db() const { return m_collection->factory()->database(); }
    // The confirmed drops are input and have to be in the plan before synchronizeSchema() fills in
    // the rest. Nothing is applied.
    DBSchemaPlan plan(const QStringList &confirmedColumnDrops = QStringList()) const
    {
        DBSchemaPlan result;
        result.confirmedColumnDrops = confirmedColumnDrops;
        m_collection->factory()->synchronizeSchema(db(), result);
        return result;
    }
    void insertBooks();

    std::unique_ptr<TestCollection> m_collection;
};

void TestDBSchemaSync::init()
{
    m_collection = std::make_unique<TestCollection>();
    m_collection->setTable(QStringLiteral("books"), bookFields);
    // The mask is set before opening. Opening creates no tables: the first test finds
    // sqlite_master still empty.
    QVERIFY(m_collection->open());
}

void TestDBSchemaSync::cleanup()
{
    m_collection.reset();
}

void TestDBSchemaSync::insertBooks()
{
    // The books table does not exist before this sync. A check that fails in this helper returns
    // from the helper alone; the calling test is marked as failed but runs on.
    QVERIFY(m_collection->sync());
    DBFactory *factory = m_collection->factory();
    for (int id = 1; id <= 3; ++id) {
        // The first arg() fills both places of %1 and the second fills %2, so id 2 gives the row
        // (2, 'Book 2', 200, 1).
        QVERIFY(factory->executeQuery(
            QStringLiteral("INSERT INTO books (id, title, pages, cover) VALUES (%1, 'Book %1', %2, 1)")
                .arg(id)
                .arg(id * 100)));
        // The SQL above set cover to 1 but made no file; this saves the picture that belongs to
        // it.
        QVERIFY(factory->saveRecordImage(QStringLiteral("books"), id, QStringLiteral("cover"),
                                         TestCollection::image(Qt::red)));
    }
}

void TestDBSchemaSync::emptyDatabaseGetsTablesThenIndexes()
{
    m_collection->setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
    const DBSchemaPlan first = plan();
    // The program's two system tables are planned along with those of the masks, and the pending
    // files table is the one that gets no index.
    QCOMPARE(labels(first.tableQueries),
             (QStringList{"Create table books", "Create table films", "Create table quelv_system_filter_counter",
                          "Create table quelv_system_pending_files"}));
    QCOMPARE(labels(first.indexQueries), (QStringList{"Create index idx_books", "Create index idx_films",
                                                      "Create index idx_quelv_system_filter_counter"}));
    // Planning changes nothing.
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt(), 0);

    QVERIFY(m_collection->sync());
    // Four tables and three indexes make seven names. Sorting by name keeps the check free of the
    // order of creation.
    QCOMPARE(m_collection->column(QStringLiteral("SELECT name FROM sqlite_master ORDER BY name")),
             (QStringList{"books", "films", "idx_books", "idx_films", "idx_quelv_system_filter_counter",
                          "quelv_system_filter_counter", "quelv_system_pending_files"}));
    QVERIFY(plan().isEmpty());
}

// A sync has to settle: a step still planned right after one would be done again by each sync that
// follows.
void TestDBSchemaSync::databaseInLinePlansNothing()
{
    QVERIFY(m_collection->sync());
    const DBSchemaPlan again = plan();
    QVERIFY(again.tableQueries.isEmpty());
    QVERIFY(again.indexQueries.isEmpty());
    QVERIFY(again.keptTables.isEmpty());
}

void TestDBSchemaSync::addedFieldAltersTable()
{
    insertBooks();
    m_collection->setTable(QStringLiteral("books"), QStringList(bookFields) << QStringLiteral("isbn:text"));
    const DBSchemaPlan changed = plan();
    // A new field is added to the table in place, in one step, where a removed one takes a whole
    // rebuild. The existing rows read NULL in it.
    QCOMPARE(labels(changed.tableQueries), QStringList{"Modify table books (add field isbn)"});
    QVERIFY(m_collection->sync());
    QCOMPARE(m_collection->column(QStringLiteral("SELECT title || ':' || ifnull(isbn, 'null') FROM books ORDER BY id")),
             (QStringList{"Book 1:null", "Book 2:null", "Book 3:null"}));
    // isbn is searchable: the table's index now holds it.
    QVERIFY(plan().isEmpty());
    QVERIFY(m_collection->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'idx_books'"))
                .toString()
                .contains(QStringLiteral("isbn")));
}

void TestDBSchemaSync::reorderedFieldsPlanNothing()
{
    QVERIFY(m_collection->sync());
    // The same three fields in another order: columns are matched by name, so their order is no
    // reason to touch the table.
    m_collection->setTable(QStringLiteral("books"), {QStringLiteral("cover:image"), QStringLiteral("title:text"),
                                                     QStringLiteral("pages:check")});
    QVERIFY(plan().tableQueries.isEmpty());
}

void TestDBSchemaSync::removedFieldRebuildsTable()
{
    insertBooks();
    m_collection->setTable(QStringLiteral("books"), {QStringLiteral("title:text"), QStringLiteral("pages:check")});
    // The user agreed to let the field's pictures go.
    const QStringList confirmed{QStringLiteral("books.cover")};
    const DBSchemaPlan rebuild = plan(confirmed);
    // The first six steps take the rows through a temporary copy and back. The old table may be
    // dropped only once the copy is filled, and the copy only once the new table is. The pictures
    // come last.
    QCOMPARE(labels(rebuild.tableQueries),
             (QStringList{"Create temp table books_backup", "Fill temp table books_backup", "Drop temp table books",
                          "Create table books", "Fill table books", "Drop temp table books_backup",
                          "Create table quelv_system_pending_files", "Remove the pictures of field cover"}));
    // One entry for the field, although three records have a picture in it.
    QCOMPARE(rebuild.leavingPictures.size(), 1);
    // The pictures of the removed image field go only once the rebuild has committed.
    const QString cover = m_collection->picturePath(QStringLiteral("books"), 2, QStringLiteral("cover"));
    QVERIFY(QFileInfo::exists(cover));
    // sync() draws up a plan of its own, so the confirmation given to plan() has to be given
    // again. The first list, empty here, is for whole tables to drop.
    QVERIFY(m_collection->sync(QStringList(), confirmed));
    QVERIFY(!QFileInfo::exists(cover));
    QVERIFY(!QFileInfo::exists(m_collection->factory()->recordDataPath(QStringLiteral("books"), 2)));
    QCOMPARE(m_collection->column(QStringLiteral("SELECT id || ':' || title || ':' || pages FROM books ORDER BY id")),
             (QStringList{"1:Book 1:100", "2:Book 2:200", "3:Book 3:300"}));
    // The rebuilt table got its index back.
    QCOMPARE(
        m_collection->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'idx_books'")).toInt(), 1);
    QVERIFY(plan().isEmpty());
}

void TestDBSchemaSync::changedTypeKeepsValuesAndPictures()
{
    insertBooks();
    // pages: INTEGER to TEXT; cover: INTEGER to REAL. Both keep their names.
    m_collection->setTable(QStringLiteral("books"), {QStringLiteral("title:text"), QStringLiteral("pages:text"),
                                                     QStringLiteral("cover:number")});
    const DBSchemaPlan rebuild = plan();
    // The six steps of the rebuild without those for leaving pictures. No confirmation is passed,
    // as no column name goes away.
    QCOMPARE(rebuild.tableQueries.size(), 6);
    QVERIFY(rebuild.leavingPictures.isEmpty());
    QVERIFY(m_collection->sync());
    // A TEXT column turns the integer 100 into the text '100' as the rows are filled back in.
    QCOMPARE(m_collection->column(QStringLiteral("SELECT typeof(pages) || ':' || pages FROM books ORDER BY id")),
             (QStringList{"text:100", "text:200", "text:300"}));
    // The cover is no longer an image field, but its name stays in the mask, and so its files are
    // kept.
    QVERIFY(QFileInfo::exists(m_collection->picturePath(QStringLiteral("books"), 1, QStringLiteral("cover"))));
}

void TestDBSchemaSync::failedRebuildKeepsTableAndPictures()
{
    insertBooks();
    m_collection->setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    // A copy already in the connection's temporary space makes the rebuild fail midway.
    QSqlQuery(db()).exec(QStringLiteral("CREATE TEMPORARY TABLE books_backup (x)"));
    // SQLite's temporary tables belong to one connection, so applySchema() is called directly with
    // the same db() that holds the clashing copy. This also gives access to the error.
    DBSchemaPlan failing;
    // Both removals are confirmed, so the rebuild is not held back for want of consent and gets as
    // far as the clash.
    failing.confirmedColumnDrops = QStringList{QStringLiteral("books.cover"), QStringLiteral("books.pages")};
    QString error;
    QVERIFY(!m_collection->factory()->applySchema(db(), failing, QStringList(), &error));
    QVERIFY(!error.isEmpty());
    // Reading both columns proves that the old table is whole: had the rebuild taken hold, the
    // query itself would fail.
    QCOMPARE(m_collection->column(QStringLiteral("SELECT cover || ':' || pages FROM books ORDER BY id")),
             (QStringList{"1:100", "1:200", "1:300"}));
    QVERIFY(QFileInfo::exists(m_collection->picturePath(QStringLiteral("books"), 3, QStringLiteral("cover"))));
}

void TestDBSchemaSync::tableWithoutMask_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<bool>("confirmed");
    // The expected outcome. An empty table goes unasked; one with rows goes only when confirmed.
    // Whether the table once had a mask makes no difference.
    QTest::addColumn<bool>("dropped");

    QTest::newRow("mask removed, rows") << "films" << true << false << false;
    QTest::newRow("mask removed, rows, confirmed") << "films" << true << true << true;
    QTest::newRow("mask removed, empty") << "films" << false << false << true;
    QTest::newRow("another program's table, rows") << "addresses" << true << false << false;
    QTest::newRow("another program's table, empty") << "addresses" << false << false << true;
}

void TestDBSchemaSync::tableWithoutMask()
{
    QFETCH(QString, table);
    QFETCH(bool, withRows);
    QFETCH(bool, confirmed);
    QFETCH(bool, dropped);
    DBFactory *factory = m_collection->factory();
    // The films table is made by a sync from its mask, which is then removed, so the sync has to
    // come first. The other table is made by plain SQL and never had a mask.
    if (table == QLatin1String("films")) {
        m_collection->setTable(table, {QStringLiteral("title:text")});
        QVERIFY(m_collection->sync());
        m_collection->removeTable(table);
    } else {
        QVERIFY(m_collection->sync());
        // The index follows the idx_ pattern of the program's own, so the last check finds it by
        // the same query as for films.
        QVERIFY(factory->executeQueries({QStringLiteral("CREATE TABLE addresses (id INTEGER PRIMARY KEY, title TEXT)"),
                                         QStringLiteral("CREATE INDEX idx_addresses ON addresses (title)")}));
    }
    if (withRows)
        QVERIFY(factory->executeQuery(QStringLiteral("INSERT INTO %1 (title) VALUES ('kept')").arg(table)));

    const DBSchemaPlan planned = plan();
    // Drawn up without the confirmation, so a table with rows is listed as kept even in the case
    // where sync() then drops it.
    QCOMPARE(planned.keptTables, withRows ? QStringList{table} : QStringList());
    QVERIFY(m_collection->sync(confirmed ? QStringList{table} : QStringList()));
    const int tables =
        m_collection->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '%1'").arg(table)).toInt();
    QCOMPARE(tables, dropped ? 0 : 1);
    if (!dropped) {
        // In the rows above, a table that stays is one that had a row inserted, so there is a
        // title to read.
        QCOMPARE(m_collection->scalar(QStringLiteral("SELECT title FROM %1").arg(table)).toString(),
                 QStringLiteral("kept"));
        // Its index is not the program's to drop either.
        QCOMPARE(
            m_collection->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'idx_%1'").arg(table))
                .toInt(),
            1);
    }
}

void TestDBSchemaSync::newSimpleListAddsColumnAndIndex()
{
    // Set before insertBooks(), whose sync builds the table for it. The value is one above the
    // last list's number: going from 2 to 3 adds reserved_tag_2 alone.
    m_collection->dbData.maxTagId = 2;
    insertBooks();
    m_collection->dbData.maxTagId = 3;
    const DBSchemaPlan changed = plan();
    QCOMPARE(labels(changed.tableQueries), QStringList{"Modify table books (add field reserved_tag_2)"});
    QVERIFY(m_collection->sync());
    QCOMPARE(m_collection
                 ->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'idx_books_reserved_tag_2'"))
                 .toInt(),
             1);
    // The three books of insertBooks() are still there after the change.
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT count(*) FROM books")).toInt(), 3);
}

void TestDBSchemaSync::systemTableKeepsItsRows()
{
    QVERIFY(m_collection->sync());
    QVERIFY(m_collection->factory()->executeQuery(
        QStringLiteral("INSERT INTO quelv_system_filter_counter (sql, counter) VALUES ('select 1', 3)")));
    // The mask loses two fields, so the next sync meets a difference in books while the system
    // table, which has no mask either, holds a row.
    m_collection->setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    QVERIFY(m_collection->sync());
    // Read back through the program's own loader, which gives the counters by their SQL text.
    QCOMPARE(m_collection->factory()->loadFilterCounters().value(QStringLiteral("select 1")), qint64(3));
}

QTEST_MAIN(TestDBSchemaSync)
#include "tst_dbschemasync.moc"
