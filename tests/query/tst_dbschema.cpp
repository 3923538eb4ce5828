/*
 * Checks the round trip between table definitions and a SQLite database: definitions become DDL,
 * the DDL is run, and the stored tables and indexes are read back and compared. Each test that
 * touches SQL opens its own TestDatabase, whose run() answers an error text that is empty on
 * success. The describe and names helpers flatten schema objects into strings, so a failed
 * comparison shows what differs. The update test follows the order an update needs: tables first,
 * then the indexes read afresh, then drops before creates. The remaining tests cover names that
 * need quoting and the limit on list columns.
 */
#include "dbrecordsnapshot.h"
#include "dbschemaindex.h"
#include "dbschematable.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "testdatabase.h"

#include <QtTest>

namespace
{

// "title:2:s,price:1" -> fields title (text, searchable) and price (real).
DBTableData *definition(const QString &name, const QString &fields)
{
    // The caller owns the result: the tests either delete it or hold it in a unique_ptr.
    auto *table = new DBTableData(name);
    for (const QString &entry : fields.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList items = entry.split(QLatin1Char(':'));
        DBTableFieldData field(items.at(0), items.at(1).toInt());
        // The presence of a third part makes the field searchable, whatever it holds. The type in
        // the second part is required, as it is read without a check.
        field.setSearchable(items.size() > 2);
        table->addField(field);
    }
    return table;
}

QString describe(const DBSchemaTable &table)
{
    QStringList columns;
    // A column of unknown type has an empty SQL type, and trimming then removes the blank after
    // its name, giving "amount" and not "amount ".
    for (const DBSchemaColumn &column : table.columns())
        columns << (column.name() + QLatin1Char(' ') + column.sqlType()).trimmed();
    return table.name() + QLatin1String(": ") + columns.join(QLatin1Char(','));
}

QStringList describe(const QList<DBSchemaTable> &tables)
{
    QStringList result;
    for (const DBSchemaTable &table : tables)
        result << describe(table);
    return result;
}

// Columns are listed in their stored order, although hasSameDefinition ignores it, so the reading
// tests also fix that order.
QStringList describe(const QList<DBSchemaIndex> &indexes)
{
    QStringList result;
    for (const DBSchemaIndex &index : indexes)
        result << index.name() + QLatin1String(" on ") + index.table() + QLatin1Char('(') +
                      index.columns().join(QLatin1Char(',')) + QLatin1Char(')');
    return result;
}

QStringList names(const QList<DBSchemaColumn> &columns)
{
    QStringList result;
    for (const DBSchemaColumn &column : columns)
        result << column.name();
    return result;
}

} // namespace

// The stored schema: reading it back, comparing it with the definitions, and the DDL
// that brings a database in line, run against real SQLite files.
class TestDBSchema : public QObject
{
    Q_OBJECT
private slots:
    void parseType_data();
    void parseType();
    void readsStoredTables_data();
    void readsStoredTables();
    void readsStoredIndexes_data();
    void readsStoredIndexes();
    void indexDefinitionIgnoresColumnOrder();
    void bringsDatabaseInLine_data();
    void bringsDatabaseInLine();
    void awkwardNamesMakeValidSql_data();
    void awkwardNamesMakeValidSql();
    void quotedNamesStayOneIdentifier_data();
    void quotedNamesStayOneIdentifier();
    void listColumnsStayWithinTheListNumbers_data();
    void listColumnsStayWithinTheListNumbers();
};

// Type codes are 0 for integer, 1 for real and 2 for text; a type that is not recognised gives -1
// and no SQL type.
void TestDBSchema::parseType_data()
{
    QTest::addColumn<QString>("declared");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("key");
    QTest::addColumn<QString>("sqlType");

    QTest::newRow("key") << "INTEGER PRIMARY KEY" << 0 << true << "INTEGER PRIMARY KEY";
    // Letter case is ignored, and NOT NULL is accepted but does not come back in the SQL type.
    QTest::newRow("not null integer") << "integer not null" << 0 << false << "INTEGER";
    QTest::newRow("real") << "REAL" << 1 << false << "REAL";
    QTest::newRow("text") << "Text" << 2 << false << "TEXT";
    QTest::newRow("varchar") << "VARCHAR(255)" << 2 << false << "TEXT";
    // The key flag is set for a text key too, but its SQL type stays plain TEXT; of these rows,
    // only the integer one writes PRIMARY KEY back.
    QTest::newRow("text key") << "text primary key" << 2 << true << "TEXT";
    QTest::newRow("numeric") << "NUMERIC" << -1 << false << "";
    QTest::newRow("bigint") << "BIGINT" << -1 << false << "";
    QTest::newRow("decimal") << "DECIMAL(10,2)" << -1 << false << "";
    QTest::newRow("none") << "" << -1 << false << "";
}

void TestDBSchema::parseType()
{
    QFETCH(QString, declared);
    // The column starts out as text, so the rows expecting -1 show that parseType replaces the old
    // type even by an unknown one.
    DBSchemaColumn column("Name", 2);
    QCOMPARE(column.name(), QString("name"));
    // An unknown or empty declaration is no failure: parseType answers true for each of these
    // rows, and the type code has to be checked instead.
    QVERIFY(column.parseType(declared));
    QTEST(column.typeCode(), "type");
    QTEST(column.isPrimaryKey(), "key");
    QTEST(column.sqlType(), "sqlType");

    // A key once read stays a key.
    column.parseType("INTEGER");
    // For the rows without a key this also shows that a plain INTEGER does not turn the column
    // into one.
    QTEST(column.isPrimaryKey(), "key");
}

void TestDBSchema::readsStoredTables_data()
{
    QTest::addColumn<QStringList>("ddl");
    QTest::addColumn<QStringList>("tables");

    // The definition can go as soon as its row is added, because the row holds just the SQL text.
    // The argument 1 below adds one list column, reserved_tag_0.
    DBTableData *own = definition("books", "title:2:s,price:1");
    QTest::newRow("own DDL") << QStringList{own->toSchemaTable(1).createSql(false)}
                             << QStringList{"books: id INTEGER PRIMARY KEY,title TEXT,price REAL,reserved_tag_0 "
                                            "INTEGER,reserved_trash_tag INTEGER"};
    delete own;
    // The name is stored as Books and read back as books, since SQLite treats the two as the same
    // table.
    QTest::newRow("older unquoted DDL") << QStringList{"CREATE TABLE Books (id INTEGER PRIMARY KEY,title TEXT)"}
                                        << QStringList{"books: id INTEGER PRIMARY KEY,title TEXT"};
    // SQLite appends the added column to the stored CREATE statement, here with its name in single
    // quotes, and it has to be read like the others.
    QTest::newRow("after ALTER TABLE") << QStringList{"CREATE TABLE books (id INTEGER PRIMARY KEY,title TEXT)",
                                                      "ALTER TABLE 'books' ADD COLUMN 'note' TEXT"}
                                       << QStringList{"books: id INTEGER PRIMARY KEY,title TEXT,note TEXT"};
    // Splitting at each comma would cut DECIMAL(10,2) in two. The type is unknown, so amount is
    // listed by its name alone.
    QTest::newRow("decimal column is one column")
        << QStringList{"CREATE TABLE prices (id INTEGER PRIMARY KEY, amount DECIMAL(10,2), label VARCHAR(20))"}
        << QStringList{"prices: id INTEGER PRIMARY KEY,amount,label TEXT"};
    // Commas inside the default text 'a, b' and inside UNIQUE (...) separate nothing, and the
    // table constraint must not be taken for a column called unique.
    QTest::newRow("defaults and constraints are no columns")
        << QStringList{"CREATE TABLE shelf (id INTEGER PRIMARY KEY, title TEXT NOT NULL DEFAULT 'a, b', "
                       "price REAL CHECK (price > 0), UNIQUE (title, price))"}
        << QStringList{"shelf: id INTEGER PRIMARY KEY,title TEXT,price REAL"};
    // AUTOINCREMENT makes SQLite keep a table of its own, sqlite_sequence, which must not be
    // listed. The view is no table either.
    QTest::newRow("sqlite objects left out")
        << QStringList{"CREATE TABLE codes (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT UNIQUE)",
                       "INSERT INTO codes (code) VALUES ('a')", "CREATE VIEW v AS SELECT code FROM codes"}
        << QStringList{"codes: id INTEGER PRIMARY KEY,code TEXT"};
    // A table whose name has a blank or a quote is dropped whole, whereas in films just the two
    // odd columns are dropped and the rest of the table is kept.
    QTest::newRow("names breaking the rule left out")
        << QStringList{"CREATE TABLE \"bad name\" (x TEXT)", "CREATE TABLE \"evil\"\"; DROP TABLE books; --\" (x TEXT)",
                       "CREATE TABLE films (id INTEGER PRIMARY KEY, \"x\"\" TEXT); DROP TABLE films; --\" TEXT, "
                       "\"../../up\" INTEGER, title TEXT)"}
        << QStringList{"films: id INTEGER PRIMARY KEY,title TEXT"};
    // The rule on names is about the kind of character, not about ASCII: accented letters and
    // Chinese characters are accepted.
    QTest::newRow("names in other scripts")
        << QStringList{"CREATE TABLE \"bibliothèque\" (id INTEGER PRIMARY KEY, \"éditeur\" TEXT, \"größe\" REAL, "
                       "\"作者\" TEXT)"}
        << QStringList{"bibliothèque: id INTEGER PRIMARY KEY,éditeur TEXT,größe REAL,作者 TEXT"};
    // SQLite matches only ASCII letters without case: "Éditeur" is another name than
    // "éditeur", so it is not read back as the program's column of that name.
    QTest::newRow("letter case as sqlite matches it")
        << QStringList{"CREATE TABLE Films (ID INTEGER PRIMARY KEY, Title TEXT, \"Éditeur\" TEXT)",
                       "CREATE TABLE \"Éditions\" (x TEXT)"}
        << QStringList{"films: id INTEGER PRIMARY KEY,title TEXT"};
    // b was created first and stays first, so the result is not sorted by name.
    QTest::newRow("table order kept") << QStringList{"CREATE TABLE b (x TEXT)", "CREATE TABLE a (y REAL)"}
                                      << QStringList{"b: x TEXT", "a: y REAL"};
}

void TestDBSchema::readsStoredTables()
{
    QFETCH(QStringList, ddl);
    TestDatabase database;
    QVERIFY(database.isOpen());
    QCOMPARE(database.run(ddl), QString());
    QString error;
    QTEST(describe(DBSchemaTable::fromDatabase(database.db(), &error)), "tables");
    // Left-out names and unknown types are no errors, so the text stays empty for each row.
    QVERIFY(error.isEmpty());
}

void TestDBSchema::readsStoredIndexes_data()
{
    QTest::addColumn<QStringList>("ddl");
    QTest::addColumn<QStringList>("indexes");

    // UNIQUE on code makes SQLite create an automatic index, so the rows built on this table also
    // show that such an index is not listed.
    const QString books = "CREATE TABLE books (id INTEGER PRIMARY KEY, title TEXT, reserved_trash_tag INTEGER, "
                          "code TEXT UNIQUE)";
    DBTableData *own = definition("books", "title:2:s");
    // The index of a definition covers its searchable fields followed by reserved_trash_tag.
    QTest::newRow("own DDL") << QStringList{books, own->schemaIndexes(0).first().createSql()}
                             << QStringList{"idx_books on books(title,reserved_trash_tag)"};
    delete own;
    // SQLite accepts column names in single quotes here. The capitals in IDX_Books and Books are
    // lower-cased on reading.
    QTest::newRow("single-quoted columns")
        << QStringList{books, "CREATE INDEX \"IDX_Books\" ON Books ('title','reserved_trash_tag');"}
        << QStringList{"idx_books on books(title,reserved_trash_tag)"};
    QTest::newRow("names in other scripts")
        << QStringList{"CREATE TABLE \"bibliothèque\" (id INTEGER PRIMARY KEY, \"éditeur\" TEXT, "
                       "reserved_trash_tag INTEGER)",
                       "CREATE INDEX \"idx_bibliothèque\" ON \"bibliothèque\" (\"éditeur\",\"reserved_trash_tag\")"}
        << QStringList{"idx_bibliothèque on bibliothèque(éditeur,reserved_trash_tag)"};
    // Lower-cased by Unicode rules the name would be an index SQLite doesn't know.
    QTest::newRow("accented capital left out")
        << QStringList{books, "CREATE INDEX \"Idx_Éditions\" ON books (code)"} << QStringList{};
    // A unique index is not listed even when made by a plain statement, so comparing schemas can
    // never ask to drop it.
    QTest::newRow("unique and automatic indexes left out")
        << QStringList{books, "CREATE UNIQUE INDEX u ON books (title)"} << QStringList{};
    QTest::newRow("names breaking the rule left out")
        << QStringList{books, "CREATE INDEX \"x\"\"; --\" ON books (title)", "CREATE INDEX ok ON books (code)"}
        << QStringList{"ok on books(code)"};
}

void TestDBSchema::readsStoredIndexes()
{
    QFETCH(QStringList, ddl);
    TestDatabase database;
    QVERIFY(database.isOpen());
    QCOMPARE(database.run(ddl), QString());
    QTEST(describe(DBSchemaIndex::fromDatabase(database.db())), "indexes");
}

// Two index definitions are the same when the table matches exactly and the columns match as a
// set; the order plays no part.
void TestDBSchema::indexDefinitionIgnoresColumnOrder()
{
    DBSchemaIndex a("idx_books");
    a.setTable("books");
    a.setColumns({"a", "b"});
    DBSchemaIndex b = a;
    b.setColumns({"b", "a"});
    QVERIFY(a.hasSameDefinition(b));
    // Same number of columns but another name, followed below by a shorter list; neither a count
    // nor a one-way search would catch both.
    b.setColumns({"a", "c"});
    QVERIFY(!a.hasSameDefinition(b));
    b.setColumns({"a"});
    QVERIFY(!a.hasSameDefinition(b));
    // Goes back to equal columns, so that the next difference is the table name alone, which
    // compares with its letter case.
    b = a;
    b.setTable("Books");
    QVERIFY(!a.hasSameDefinition(b));
    QVERIFY(a.isValid());
    // A name alone is not enough: this index has no table and no columns.
    QVERIFY(!DBSchemaIndex("x").isValid());
}

// Each row gives the stored DDL and the wanted fields, then the columns to add and drop, whether
// the table must be rebuilt, and the index steps in order.
void TestDBSchema::bringsDatabaseInLine_data()
{
    QTest::addColumn<QStringList>("storedDdl");
    QTest::addColumn<QString>("wantedFields");
    QTest::addColumn<int>("maxTagId");
    QTest::addColumn<QStringList>("toAdd");
    QTest::addColumn<QStringList>("toDrop");
    QTest::addColumn<bool>("rebuild");
    QTest::addColumn<QStringList>("indexSteps");

    const QString table = "CREATE TABLE books (id INTEGER PRIMARY KEY,title TEXT,price REAL,reserved_trash_tag "
                          "INTEGER)";
    const QString index = "CREATE INDEX \"idx_books\" ON books ('title','reserved_trash_tag')";
    const QStringList stored{table, index};
    QTest::newRow("in line") << stored << "title:2:s,price:1" << 0 << QStringList{} << QStringList{} << false
                             << QStringList{};
    QTest::newRow("column order does not matter")
        << stored << "price:1,title:2:s" << 0 << QStringList{} << QStringList{} << false << QStringList{};
    // A new column can be added in place, so no rebuild is needed and the index survives.
    QTest::newRow("column added") << stored << "title:2:s,price:1,isbn:2" << 0 << QStringList{"isbn"} << QStringList{}
                                  << false << QStringList{};
    // The first list adds the column reserved_tag_0 and an index of its own, while idx_books stays
    // untouched.
    QTest::newRow("simple list added") << stored << "title:2:s,price:1" << 1 << QStringList{"reserved_tag_0"}
                                       << QStringList{} << false << QStringList{"create idx_books_reserved_tag_0"};
    // A rebuilt table has lost its indexes.
    QTest::newRow("column removed") << stored << "title:2:s" << 0 << QStringList{} << QStringList{"price"} << true
                                    << QStringList{"create idx_books"};
    // A changed type counts as dropping the old column and adding a new one of the same name, so
    // price stands in both lists.
    QTest::newRow("column retyped") << stored << "title:2:s,price:2" << 0 << QStringList{"price"}
                                    << QStringList{"price"} << true << QStringList{"create idx_books"};
    // SQLite cannot add a primary key column to an existing table, so a missing id forces a
    // rebuild even though nothing is dropped.
    QTest::newRow("key missing") << QStringList{"CREATE TABLE books (title TEXT,price REAL,reserved_trash_tag "
                                                "INTEGER)"}
                                 << "title:2:s,price:1" << 0 << QStringList{"id"} << QStringList{} << true
                                 << QStringList{"create idx_books"};
    // Making price searchable puts it into idx_books. The columns of the table stay the same, but
    // the index has to be dropped and created under its old name.
    QTest::newRow("index changed") << stored << "title:2:s,price:1:s" << 0 << QStringList{} << QStringList{} << false
                                   << QStringList{"drop idx_books", "create idx_books"};
    // Qt would match the long s with s; SQLite holds them as two columns.
    QTest::newRow("long s beside s")
        << QStringList{"CREATE TABLE books (id INTEGER PRIMARY KEY,title TEXT,price REAL,s TEXT,\"ſ\" REAL,"
                       "reserved_trash_tag INTEGER)",
                       index}
        << "title:2:s,price:1,s:2,ſ:1" << 0 << QStringList{} << QStringList{} << false << QStringList{};
    // An index that the definition does not know is dropped, and nothing takes its place.
    QTest::newRow("index dropped") << QStringList{table, index, "CREATE INDEX idx_old ON books (price)"}
                                   << "title:2:s,price:1" << 0 << QStringList{} << QStringList{} << false
                                   << QStringList{"drop idx_old"};
}

void TestDBSchema::bringsDatabaseInLine()
{
    QFETCH(QStringList, storedDdl);
    QFETCH(QString, wantedFields);
    QFETCH(int, maxTagId);
    QFETCH(bool, rebuild);

    TestDatabase database;
    QVERIFY(database.isOpen());
    // The row goes in before the change, so that the end of the test can tell whether the steps
    // kept the data.
    QCOMPARE(database.run(storedDdl + QStringList{"INSERT INTO books (title, price) VALUES ('Dune', 9.5)"}), QString());
    const std::unique_ptr<DBTableData> definitionData(definition("books", wantedFields));
    const DBSchemaTable wanted = definitionData->toSchemaTable(maxTagId);
    const QList<DBSchemaTable> storedTables = DBSchemaTable::fromDatabase(database.db());
    QCOMPARE(storedTables.size(), 1);
    const DBSchemaTable stored = storedTables.first();

    QList<DBSchemaColumn> toAdd;
    QList<DBSchemaColumn> toDrop;
    const bool same = stored.hasSameColumns(wanted, &toAdd, &toDrop);
    // The answer and the two lists must agree: the columns are the same exactly when there is
    // nothing to add or drop.
    QCOMPARE(same, toAdd.isEmpty() && toDrop.isEmpty());
    QTEST(names(toAdd), "toAdd");
    QTEST(names(toDrop), "toDrop");
    QCOMPARE(stored.needsRebuild(wanted), rebuild);

    const QSqlDriver *driver = database.db().driver();
    QStringList tableSteps;
    // A rebuild takes over the whole change, additions included, so the single ALTER statements
    // are made only without one.
    if (rebuild) {
        tableSteps = stored.rebuildSql(wanted, driver);
    } else {
        // qAsConst keeps the loop from detaching the list, which would copy it.
        for (const DBSchemaColumn &column : qAsConst(toAdd))
            tableSteps << stored.addColumnSql(column, driver);
    }
    QCOMPARE(database.run(tableSteps), QString());

    // Indexes: the wanted ones missing or different are (re)created, the others dropped.
    const QList<DBSchemaIndex> wantedIndexes = definitionData->schemaIndexes(maxTagId);
    // Read after the table steps have run: a rebuild has removed the indexes by now, and an older
    // list would make them look present, so they would never be created again.
    const QList<DBSchemaIndex> storedIndexes = DBSchemaIndex::fromDatabase(database.db());
    QStringList indexSteps;
    QStringList indexSql;
    for (const DBSchemaIndex &index : storedIndexes) {
        const auto match = std::find_if(wantedIndexes.cbegin(), wantedIndexes.cend(),
                                        [&](const DBSchemaIndex &w) { return w.name() == index.name(); });
        // An index is dropped when its name is no longer wanted or when it covers other columns.
        // In the second case the loop below creates it anew.
        if (match == wantedIndexes.cend() || !index.hasSameDefinition(*match)) {
            indexSteps << "drop " + index.name();
            indexSql << index.dropSql(driver);
        }
    }
    // Creates come after the drops in the same list, because SQLite refuses a second index of the
    // same name.
    for (const DBSchemaIndex &index : wantedIndexes) {
        const auto match = std::find_if(storedIndexes.cbegin(), storedIndexes.cend(),
                                        [&](const DBSchemaIndex &s) { return s.name() == index.name(); });
        if (match == storedIndexes.cend() || !match->hasSameDefinition(index)) {
            indexSteps << "create " + index.name();
            indexSql << index.createSql(driver);
        }
    }
    QTEST(indexSteps, "indexSteps");
    QCOMPARE(database.run(indexSql), QString());

    // Read back, the database now holds what the definition wants, and the row survived.
    const QList<DBSchemaTable> after = DBSchemaTable::fromDatabase(database.db());
    QCOMPARE(after.size(), 1);
    QVERIFY2(after.first().hasSameColumns(wanted, nullptr, nullptr), qPrintable(describe(after.first())));
    // Equal counts together with a match for each stored index leave no room for an extra or a
    // missing one.
    QCOMPARE(describe(DBSchemaIndex::fromDatabase(database.db())).size(), wantedIndexes.size());
    for (const DBSchemaIndex &index : DBSchemaIndex::fromDatabase(database.db())) {
        QVERIFY(std::any_of(wantedIndexes.cbegin(), wantedIndexes.cend(),
                            [&](const DBSchemaIndex &w) { return w.hasSameDefinition(index); }));
    }
    QCOMPARE(database.scalar("SELECT count(*) FROM books").toInt(), 1);
    QCOMPARE(database.scalar("SELECT title FROM books").toString(), QString("Dune"));
    // The amount is compared only where price is still a real column; "column removed" has lost it
    // and "column retyped" has made it text.
    if (wanted.column("price").typeCode() == 1)
        QCOMPARE(database.scalar("SELECT price FROM books").toDouble(), 9.5);
}

// SQL keywords, or names that start with a digit, which SQLite accepts only in quotes. One
// unquoted use in a statement makes its row fail.
void TestDBSchema::awkwardNamesMakeValidSql_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");

    QTest::newRow("keyword field") << "books"
                                   << "order";
    QTest::newRow("keyword table") << "order"
                                   << "title";
    QTest::newRow("more keywords") << "group"
                                   << "index";
    QTest::newRow("leading digit") << "2nd_shelf"
                                   << "2nd_author";
}

void TestDBSchema::awkwardNamesMakeValidSql()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    TestDatabase database;
    QVERIFY(database.isOpen());
    const QSqlDriver *driver = database.db().driver();

    // The mask's name and field code keep their case in the definition.
    std::unique_ptr<DBTableData> data(definition(table.toUpper(), field + ":2:s,limit:0"));
    // The insert below names the columns that stampCreation fills, so the table needs its reserved
    // columns for the statement to run.
    data->addField(reservedDateCreationField());
    data->addField(reservedDateLastModificationField());
    data->addField(DBTableFieldData(reservedModifiedIdName(), 0));
    const DBSchemaTable wanted = data->toSchemaTable(1);
    QStringList ddl{wanted.createSql(false, driver)};
    // The field is searchable, so its awkward name also appears in the column list of an index.
    for (const DBSchemaIndex &index : data->schemaIndexes(1))
        ddl << index.createSql(driver);
    QCOMPARE(database.run(ddl), QString());

    // The record uses the table name as given while the table was created in capitals; SQLite
    // matches the two for ASCII letters.
    DBRecordSnapshot record(table);
    // The apostrophe would end the SQL text early unless the insert doubles it.
    record.setValue(field, QString("It's here"));
    record.setIntValue("limit", 3);
    record.stampCreation(nullptr);
    QCOMPARE(database.run({record.insertSql({}, driver)}), QString());

    // Quoted as well, since the statement names the same keywords.
    const QString select = "SELECT " + DBSqlUtil::quoteIdentifier(field, driver) + ", " +
                           DBSqlUtil::quoteIdentifier("limit", driver) + " FROM " +
                           DBSqlUtil::quoteIdentifier(table, driver);
    QSqlQuery query(database.db());
    QVERIFY2(query.exec(select), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QString("It's here"));
    QCOMPARE(query.value(1).toInt(), 3);

    // Reading back finds the same table, and adding a column works on it too.
    const QList<DBSchemaTable> stored = DBSchemaTable::fromDatabase(database.db());
    QCOMPARE(stored.size(), 1);
    QVERIFY(stored.first().hasSameColumns(wanted, nullptr, nullptr));
    // default is another keyword, this time in ALTER TABLE on a schema that was read back and not
    // built from the definition.
    QCOMPARE(database.run({stored.first().addColumnSql(DBSchemaColumn("default", 2), driver)}), QString());
}

// These names break the rule that reading applies, so the test looks into SQLite's own tables
// rather than using fromDatabase.
void TestDBSchema::quotedNamesStayOneIdentifier_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "title";
    QTest::newRow("keyword") << "order";
    QTest::newRow("trailing quote") << "x\"";
    // The quotes belong to the name: they have to be doubled, not taken as a sign that the name is
    // quoted already.
    QTest::newRow("already quoted") << "\"x\"";
    // Put into a statement as it stands, this text would be two columns instead of one.
    QTest::newRow("two quoted names") << "\"title\",\"reserved_trash_tag\"";
    // Unquoted, the dot would put a table books into the temp schema, and the listing from
    // sqlite_master would not show it.
    QTest::newRow("schema dot") << "temp.books";
}

// Whatever a name holds, the statements treat it as one table or column of that very name.
void TestDBSchema::quotedNamesStayOneIdentifier()
{
    QFETCH(QString, name);
    TestDatabase database;
    QVERIFY(database.isOpen());
    const QSqlDriver *driver = database.db().driver();

    // The same name serves as table and column, so both places in the statements are covered.
    DBSchemaTable table(name);
    DBSchemaColumn id("id", 0);
    id.setPrimaryKey(true);
    table.addColumn(id);
    table.addColumn(DBSchemaColumn(name, 2));
    // stampCreation fills reserved columns, so the table has to hold them before the insert can
    // run.
    table.addColumn(DBSchemaColumn(reservedDateCreationName(), 0));
    table.addColumn(DBSchemaColumn(reservedModifiedIdName(), 0));
    QCOMPARE(database.run({table.createSql(false, driver)}), QString());
    // group_concat joins the names of the tables with a bar, so a second table would show up in
    // the text too.
    QCOMPARE(database.scalar("SELECT group_concat(name, '|') FROM sqlite_master WHERE type = 'table'").toString(),
             name);
    // Here the table name is a function argument, hence a text literal and not a quoted
    // identifier. The expected list also proves that no name was split into two columns.
    QCOMPARE(
        database
            .scalar("SELECT group_concat(name, '|') FROM pragma_table_info(" + DBSqlUtil::sqlValueLiteral(name) + ")")
            .toString(),
        "id|" + name + "|reserved_date_creation|reserved_modified_id");

    DBRecordSnapshot record(name);
    record.setValue(name, QString("kept"));
    record.stampCreation(nullptr);
    QCOMPARE(database.run({record.insertSql({name}, driver)}), QString());
    // SQLite may read a double-quoted name that matches no column as plain text and return the
    // name itself, so the check for "kept" also shows that the column was found.
    QCOMPARE(database
                 .scalar("SELECT " + DBSqlUtil::quoteIdentifier(name, driver) + " FROM " +
                         DBSqlUtil::quoteIdentifier(name, driver))
                 .toString(),
             QString("kept"));
}

// maxTagId says how many list columns to make. It is held between 0 and 1000, so -5 gives none and
// 5000 gives 1000.
void TestDBSchema::listColumnsStayWithinTheListNumbers_data()
{
    QTest::addColumn<int>("maxTagId");
    QTest::addColumn<int>("columns");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("three lists") << 3 << 3;
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("every list number") << 1000 << 1000;
    // A number from a damaged file: past the list numbers there is no list to hold.
    QTest::newRow("past the list numbers") << 5000 << 1000;
}

void TestDBSchema::listColumnsStayWithinTheListNumbers()
{
    QFETCH(int, maxTagId);
    QFETCH(int, columns);
    const std::unique_ptr<DBTableData> data(definition("books", "title:2:s"));
    QStringList listColumns;
    const DBSchemaTable table = data->toSchemaTable(maxTagId);
    // The prefix ends in an underscore after tag, so reserved_trash_tag is not counted.
    for (const DBSchemaColumn &column : table.columns())
        if (column.name().startsWith(QLatin1String("reserved_tag_")))
            listColumns << column.name();
    QCOMPARE(listColumns.size(), columns);
    // Lists are numbered from 0: three lists end at reserved_tag_2, a thousand at
    // reserved_tag_999.
    if (columns > 0)
        QCOMPARE(listColumns.last(), QStringLiteral("reserved_tag_%1").arg(columns - 1));
    // One index per list column beside the table's own.
    QCOMPARE(data->schemaIndexes(maxTagId).size(), columns + 1);
}

QTEST_MAIN(TestDBSchema)
#include "tst_dbschema.moc"
