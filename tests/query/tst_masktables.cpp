/*
 * Follows a mask from its XML file to a real database table and back. Each test copies a fixture
 * into a temporary folder, loads it as a mask, asks the mask for its table definition and turns
 * that into a schema table and indexes. The resulting SQL is run on a test database, whose schema
 * is then read back and compared with what was wanted. The second test also stores a record under
 * names with non-ASCII letters and checks that its values survive a table rebuild.
 */
#include "dbrecordsnapshot.h"
#include "dbschemaindex.h"
#include "dbschematable.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "masklayoutdata.h"
#include "testdatabase.h"
#include "testsupport.h"

#include <QtTest>

// The record tables that masks call for: the exact columns of fixture masks, and that
// the database made from them reads back as the same schema.
class TestMaskTables : public QObject
{
    Q_OBJECT
private slots:
    void definitionOfMask_data();
    void definitionOfMask();
    void accentedNamesKeepTheirData();
};

void TestMaskTables::definitionOfMask_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("fields");
    // Each entry is the column name and its SQL type, in table order, starting with the id that
    // the field list does not contain.
    QTest::addColumn<QStringList>("stored");
    // Entries are "name=label" and cover only the fields whose label is of interest, not the whole
    // table.
    QTest::addColumn<QStringList>("labels");

    // name:type, then ":s" for searchable or ":i" for indexed.
    const QStringList reservedFields{"reserved_web_import_source:2:i", "reserved_web_import_id:2:i",
                                     "reserved_date_creation:4:i",     "reserved_date_last_modification:4",
                                     "reserved_size_attached_files:0", "reserved_modified_id:0"};
    // One entry longer than the field list above: reserved_trash_tag is a stored column but not a
    // field of the definition. A new reserved column has to be added to one or both lists, and
    // every row then follows.
    const QStringList reservedStored{"reserved_web_import_source TEXT",
                                     "reserved_web_import_id TEXT",
                                     "reserved_date_creation INTEGER",
                                     "reserved_date_last_modification INTEGER",
                                     "reserved_size_attached_files INTEGER",
                                     "reserved_modified_id INTEGER",
                                     "reserved_trash_tag INTEGER"};

    // Items on no page (relevance -1) come first; the decoration has no column.
    QTest::newRow("every item kind") << "query/mask-every-item.xml"
                                     << QStringList{"ean:2",
                                                    "back:6",
                                                    "cover:6",
                                                    "title:2:s",
                                                    "bought:4",
                                                    "pages:1",
                                                    "released:3",
                                                    "rating:0",
                                                    "read:0",
                                                    "price:2",
                                                    "price___cotation_historic:2"} +
                                            reservedFields
                                     << QStringList{"id INTEGER PRIMARY KEY",
                                                    "ean TEXT",
                                                    "back INTEGER",
                                                    "cover INTEGER",
                                                    "title TEXT",
                                                    "bought INTEGER",
                                                    "pages REAL",
                                                    "released INTEGER",
                                                    "rating INTEGER",
                                                    "read INTEGER",
                                                    "price TEXT",
                                                    "price___cotation_historic TEXT"} +
                                            reservedStored
                                     << QStringList{"price___cotation_historic=Cotation historic",
                                                    "reserved_modified_id=Modification id",
                                                    "reserved_date_creation=Creation date"};
    // Tabs without a text column or a field code have no column; the loan state is not stored.
    QTest::newRow("tabs and loan") << "query/mask-tabs-loan.xml"
                                   << QStringList{"title:2:s",
                                                  "reserved_text_tab_summary:7",
                                                  "reserved_text_tab_review:7",
                                                  "reserved_loan_borrower:2:s",
                                                  "reserved_loan_enabled:0",
                                                  "reserved_loan_date_start:3",
                                                  "reserved_loan_date_end:3",
                                                  "author:2:s"} +
                                          reservedFields
                                   << QStringList{"id INTEGER PRIMARY KEY",         "title TEXT",
                                                  "reserved_text_tab_summary TEXT", "reserved_text_tab_review TEXT",
                                                  "reserved_loan_borrower TEXT",    "reserved_loan_date_start INTEGER",
                                                  "reserved_loan_date_end INTEGER", "author TEXT"} +
                                          reservedStored
                                   << QStringList{"reserved_loan_borrower=Borrower", "reserved_loan_date_end=Loan end"};
}

// Compares the definition at three stages: as fields, as schema columns, and as the schema found
// in the database after the SQL has run. A failure at an early stage stops the row, so the first
// mismatch shows where the definition went wrong.
void TestMaskTables::definitionOfMask()
{
    QFETCH(QString, fixture);
    QTemporaryDir folder;
    // The copy gets a fixed name because the table is named after the file: books.xml must give
    // the table "books", whatever the fixture is called.
    const QString path = folder.filePath("books.xml");
    QVERIFY(QFile::copy(TestSupport::dataPath(fixture), path));
    MaskLayoutData mask;
    QString error;
    QVERIFY2(mask.load(path, &error), qPrintable(error));

    // The caller owns the definition returned here, hence the unique_ptr, which also frees it when
    // a check below returns early.
    const std::unique_ptr<DBTableData> table(mask.tableDefinition());
    QCOMPARE(table->name(), QString("books"));
    QStringList fields;
    // Flattens each field into one text so that a single list comparison covers name, type, flags
    // and order. A searchable text field "title" becomes "title:2:s". Searchable is tested first,
    // so a field that is both searchable and indexed shows only ":s".
    for (const DBTableFieldData &field : table->fields()) {
        fields << field.name() + ':' + QString::number(field.type()) +
                      (field.isSearchable() ? ":s"
                       : field.isIndexed()  ? ":i"
                                            : "");
    }
    QTEST(fields, "fields");

    QFETCH(QStringList, labels);
    for (const QString &entry : labels) {
        // The entry must contain an equals sign, otherwise there is no second part for at(1) to
        // read.
        const QStringList pair = entry.split('=');
        QCOMPARE(table->field(pair.at(0)).label(), pair.at(1));
    }

    // The stored columns are not a plain copy of the fields: the id and the trash tag are added,
    // and the loan state, listed among the fields, is left out.
    const DBSchemaTable wanted = table->toSchemaTable(0);
    QStringList stored;
    for (const DBSchemaColumn &column : wanted.columns())
        stored << column.name() + ' ' + column.sqlType();
    QTEST(stored, "stored");

    // The database made from the definition reads back as the definition.
    TestDatabase database;
    QVERIFY(database.isOpen());
    const QSqlDriver *driver = database.db().driver();
    // The table statement goes first because an index can only be created on a table that exists.
    QStringList ddl{wanted.createSql(false, driver)};
    for (const DBSchemaIndex &index : table->schemaIndexes(0))
        ddl << index.createSql(driver);
    // Success is an empty text; anything else that run returns appears in the failure message.
    QCOMPARE(database.run(ddl), QString());
    const QList<DBSchemaTable> tables = DBSchemaTable::fromDatabase(database.db());
    // Besides proving that no other table was made, this guards the call to first() below, which
    // must not be used on an empty list.
    QCOMPARE(tables.size(), 1);
    QVERIFY(tables.first().hasSameColumns(wanted, nullptr, nullptr));
    const QList<DBSchemaIndex> indexes = DBSchemaIndex::fromDatabase(database.db());
    // A single index is expected although three reserved fields are marked ":i" in the rows above,
    // so the number of indexed fields is not the number of indexes.
    QCOMPARE(indexes.size(), 1);
    QVERIFY(indexes.first().hasSameDefinition(table->schemaIndexes(0).first()));
}

// Masks and fields named in other scripts than English: the table is made, indexed, filled,
// read back and rebuilt without losing a column.
void TestMaskTables::accentedNamesKeepTheirData()
{
    QTemporaryDir folder;
    // The file name starts with a capital while the expected mask name does not, so the
    // lower-casing is checked on a name that also has an accented letter.
    const QString path = folder.filePath("Bibliothèque.xml");
    QVERIFY(QFile::copy(TestSupport::dataPath("query/mask-accented-names.xml"), path));
    MaskLayoutData mask;
    QString error;
    QVERIFY2(mask.load(path, &error), qPrintable(error));
    QCOMPARE(mask.name(), QString("bibliothèque"));
    const std::unique_ptr<DBTableData> table(mask.tableDefinition());

    TestDatabase database;
    QVERIFY(database.isOpen());
    const QSqlDriver *driver = database.db().driver();
    // The argument is 1 here, against 0 in the other test, and adds the simple list to the table.
    // The schemaIndexes calls that belong to this table must be given the same number.
    const DBSchemaTable wanted = table->toSchemaTable(1);
    QStringList ddl{wanted.createSql(false, driver)};
    for (const DBSchemaIndex &index : table->schemaIndexes(1))
        ddl << index.createSql(driver);
    QCOMPARE(database.run(ddl), QString());

    // The record takes the mask's name because that is also the name of the table the insert has
    // to reach.
    DBRecordSnapshot record(mask.name());
    record.setValue("éditeur", QString("Gallimard"));
    // 21.5 has an exact binary form, so it comes back as the text "21.5" with no rounding digits
    // to allow for.
    record.setValue("größe", 21.5);
    record.setValue("作者", QString("鲁迅"));
    record.stampCreation(nullptr);
    QCOMPARE(database.run({record.insertSql({}, driver)}), QString());
    // Table and column names go through quoteIdentifier for the driver in use, just as a query on
    // such names must do. The order of the columns here fixes the order of the expected values
    // below.
    const QString select = "SELECT " + DBSqlUtil::quoteIdentifier("éditeur", driver) + "," +
                           DBSqlUtil::quoteIdentifier("größe", driver) + "," +
                           DBSqlUtil::quoteIdentifier("作者", driver) + " FROM " +
                           DBSqlUtil::quoteIdentifier("bibliothèque", driver);
    // Shared by the checks before and after the rebuild, so both read the data in the same way.
    // The query object ends with each call, which leaves no open result on the table when the
    // rebuild runs.
    auto selected = [&] {
        QSqlQuery query(database.db());
        // A failed query, or one without a row, gives a list of one entry. It can never equal the
        // three expected values, and the error text, if there is one, shows up in the comparison.
        if (!query.exec(select) || !query.next())
            return QStringList{query.lastError().text()};
        return QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
    };
    const QStringList values{"Gallimard", "21.5", "鲁迅"};
    QCOMPARE(selected(), values);

    // Read back, every column and the indexes are there, so nothing is planned.
    const QList<DBSchemaTable> stored = DBSchemaTable::fromDatabase(database.db());
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().name(), QString("bibliothèque"));
    QVERIFY(stored.first().hasSameColumns(wanted, nullptr, nullptr));
    const QList<DBSchemaIndex> indexes = DBSchemaIndex::fromDatabase(database.db());
    // Two indexes, against one in the other test: the simple list brings the second.
    QCOMPARE(indexes.size(), 2);
    for (const DBSchemaIndex &index : indexes) {
        const QList<DBSchemaIndex> wantedIndexes = table->schemaIndexes(1);
        // The database may list its indexes in another order than the definition, so each one is
        // searched for among the wanted ones. The index name is printed if no match is found.
        QVERIFY2(std::any_of(wantedIndexes.cbegin(), wantedIndexes.cend(),
                             [&](const DBSchemaIndex &w) { return w.hasSameDefinition(index); }),
                 qPrintable(index.name()));
    }

    // A rebuild that drops the simple list keeps every field's value.
    const DBSchemaTable fewer = table->toSchemaTable(0);
    QVERIFY(stored.first().needsRebuild(fewer));
    // The statements are worked out from the schema as it was read earlier; that object still
    // describes the old table afterwards.
    QCOMPARE(database.run(stored.first().rebuildSql(fewer, driver)), QString());
    QCOMPARE(selected(), values);
    // Reads the schema from the database again, since the list fetched before the rebuild is out
    // of date.
    QVERIFY(DBSchemaTable::fromDatabase(database.db()).first().hasSameColumns(fewer, nullptr, nullptr));
}

QTEST_MAIN(TestMaskTables)
#include "tst_masktables.moc"
