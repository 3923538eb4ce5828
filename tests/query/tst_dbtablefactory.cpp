/*
 * Follows table definitions from their fields to the stored columns and indexes, and checks the
 * look-ups a factory offers over several definitions. Small helpers build field descriptors and
 * flatten a stored table into "name TYPE" strings, so that a whole table is compared in one step.
 * The first tests work on one DBTableData, the next on its toSchemaTable() and schemaIndexes(),
 * and the later ones register definitions with a DBTableFactory, whose field maps stay empty until
 * loadTables() is called. The last test goes the other way, from mask items to field descriptors.
 * How letter case is treated differs from method to method, and many checks exist to pin that
 * down.
 */
#include "dbrecordsnapshot.h"
#include "dbschemaindex.h"
#include "dbschematable.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutloanitemdata.h"

#include <QtTest>

namespace
{

// The type number decides the stored column: in the tests below 2 and 7 become TEXT, 1 becomes
// REAL, and 0, 3, 4 and 6 become INTEGER. A relevance below zero means the field is not placed on
// the mask.
DBTableFieldData field(const QString &name, int type, int relevance = 0, bool searchable = false)
{
    DBTableFieldData descriptor(name, type);
    descriptor.setRelevance(relevance);
    descriptor.setSearchable(searchable);
    return descriptor;
}

// The reserved columns a definition built from a mask ends with.
void addReservedFields(DBTableData *table)
{
    // The source, the web id and the creation date are marked as indexed, and these three turn up
    // in the expected index. The other reserved fields are left unmarked and stay out of it.
    DBTableFieldData source = reservedWebImportSourceField();
    source.setIndexed(true);
    DBTableFieldData webId = reservedWebImportIdField();
    webId.setIndexed(true);
    DBTableFieldData creation = reservedDateCreationField();
    creation.setIndexed(true);
    // Made by hand from its name and type 0, which gives the INTEGER column at the end of the
    // reserved ones.
    DBTableFieldData modifiedId(reservedModifiedIdName(), 0);
    modifiedId.setLabel("Modification id");
    for (const DBTableFieldData &reserved :
         {source, webId, creation, reservedDateLastModificationField(), reservedSizeAttachedFilesField(), modifiedId})
        table->addField(reserved);
}

// Joins name and type, as in "title TEXT", so one comparison covers the names, the types and the
// order of the columns.
QStringList columnList(const DBSchemaTable &table)
{
    QStringList columns;
    for (const DBSchemaColumn &column : table.columns())
        columns << column.name() + QLatin1Char(' ') + column.sqlType();
    return columns;
}

// Must stay in the order in which addReservedFields() adds the fields, since the stored columns
// follow it.
const QStringList reservedColumns = {"reserved_web_import_source TEXT",      "reserved_web_import_id TEXT",
                                     "reserved_date_creation INTEGER",       "reserved_date_last_modification INTEGER",
                                     "reserved_size_attached_files INTEGER", "reserved_modified_id INTEGER"};

} // namespace

// Table definitions and the factory that answers look-ups on them.
class TestDBTableFactory : public QObject
{
    Q_OBJECT
private slots:
    void definitionLookups();
    void addFieldKeepsTheFirstOfAName();
    void imageFieldsArePlacedOnes();
    void diffFieldNamesAppendsBothWays();
    void storedFormOfEveryFieldKind();
    void storedFormOfLoanAndTabs();
    void factoryIgnoresCaseOfTableNames();
    void findField_data();
    void findField();
    void tablesHaveField();
    void maskFieldsOfferPlainFields();
};

void TestDBTableFactory::definitionLookups()
{
    DBTableData table("books");
    table.addField(field("title", 2, 0, true));
    table.addField(field("price", 1));
    table.addField(field("author", 2, 1, true));
    // Names come back in the order of adding, not by relevance or alphabet.
    QCOMPARE(table.fieldNames(), (QStringList{"title", "price", "author"}));
    QCOMPARE(table.searchableFieldNames(), (QStringList{"title", "author"}));
    // hasField() ignores ASCII case but field() wants the exact name. A caller that has been told
    // "Title" exists can therefore still get an invalid descriptor for it.
    QVERIFY(table.hasField("Title"));
    QVERIFY(!table.field("Title").isValid());
    // Beyond ASCII letters the case is matched exactly, as SQLite matches column names.
    table.addField(field("s", 2));
    table.addField(field("éditeur", 2));
    QVERIFY(!table.hasField("ſ"));
    QVERIFY(!table.hasField("Éditeur"));
    QVERIFY(table.hasField("éditeur"));
    QCOMPARE(table.field("price").type(), 1);
    QVERIFY(!table.hasLoanFields());
    // One of the loan fields is enough for the table to count as having them.
    table.addField(DBTableFieldData(reservedLoanDateEndName(), 3));
    QVERIFY(table.hasLoanFields());
}

void TestDBTableFactory::addFieldKeepsTheFirstOfAName()
{
    DBTableData table("books");
    table.addField(field("title", 2));
    table.addField(field("price", 1));
    // The same name again is ignored, so type 2 of the first one survives, not 0. "Title" differs
    // in case and is added as a field of its own.
    table.addField(field("title", 0));
    table.addField(field("Title", 1));
    QCOMPARE(table.fieldNames(), (QStringList{"title", "price", "Title"}));
    QCOMPARE(table.fields().first().type(), 2);
}

void TestDBTableFactory::imageFieldsArePlacedOnes()
{
    DBTableData table("films");
    // Relevance -1 keeps this image out of the list although it was added first.
    table.addField(field("hidden", 6, -1));
    table.addField(field("title", 2));
    table.addField(field("poster", 6, 3));
    table.addField(field("back", 6, 0));
    QCOMPARE(table.imageFieldNames(), (QStringList{"poster", "back"}));
    // The first image is the first one added, not the one with the lowest relevance: "poster" has
    // 3 and "back" has 0.
    QCOMPARE(table.firstImageFieldName(), QString("poster"));
    QVERIFY(table.hasImageField());

    DBTableData none("notes");
    none.addField(field("hidden", 6, -1));
    QVERIFY(!none.hasImageField());
    QVERIFY(none.firstImageFieldName().isEmpty());
}

void TestDBTableFactory::diffFieldNamesAppendsBothWays()
{
    DBTableData source("books");
    source.addField(field("title", 2));
    source.addField(field("isbn", 2));
    source.addField(field("pages", 0));
    DBTableData target("comics");
    target.addField(field("Title", 2));
    target.addField(field("artist", 2));
    // Both lists start with an entry, so overwriting them instead of appending would lose "kept".
    QStringList onlyInOther{"kept"};
    QStringList onlyInThis{"kept"};
    // The names missing from this table come first among the output lists, those missing from the
    // other table second. "title" and "Title" count as the same field and appear in neither.
    source.diffFieldNames(target, onlyInOther, onlyInThis);
    QCOMPARE(onlyInThis, (QStringList{"kept", "isbn", "pages"}));
    QCOMPARE(onlyInOther, (QStringList{"kept", "artist"}));
}

void TestDBTableFactory::storedFormOfEveryFieldKind()
{
    // A mask with a text, number, barcode, date, date-time, rank, check box, image and
    // price item, in relevance order.
    DBTableData table("collection");
    table.addField(field("title", 2, 0, true));
    table.addField(field("price", 1, 1));
    table.addField(field("ean", 2, 2));
    table.addField(field("released", 3, 3));
    table.addField(field("seen", 4, 4));
    table.addField(field("rank", 0, 5));
    table.addField(field("owned", 0, 6));
    table.addField(field("cover", 6, 7));
    table.addField(field("value", 2, 8));
    // A price item brings a second field for its history, with the same type and relevance as the
    // value itself.
    table.addField(field("value___cotation_historic", 2, 8));
    addReservedFields(&table);

    // The argument is the number of simple list tags. With 0 no reserved_tag_ column is added.
    const DBSchemaTable stored = table.toSchemaTable(0);
    QCOMPARE(stored.name(), QString("collection"));
    // "id" at the front and reserved_trash_tag at the end were never added as fields; the
    // conversion supplies them.
    const QStringList expected = QStringList({"id INTEGER PRIMARY KEY", "title TEXT", "price REAL", "ean TEXT",
                                              "released INTEGER", "seen INTEGER", "rank INTEGER", "owned INTEGER",
                                              "cover INTEGER", "value TEXT", "value___cotation_historic TEXT"}) +
                                 reservedColumns + QStringList({"reserved_trash_tag INTEGER"});
    QCOMPARE(columnList(stored), expected);

    const QList<DBSchemaIndex> indexes = table.schemaIndexes(0);
    QCOMPARE(indexes.size(), 1);
    QCOMPARE(indexes.first().name(), QString("idx_collection"));
    QCOMPARE(indexes.first().table(), QString("collection"));
    // The index holds the searchable title, the three reserved fields marked as indexed, and the
    // trash tag last. A field like "price", neither searchable nor marked, is left out.
    QCOMPARE(indexes.first().columns(), (QStringList{"title", "reserved_web_import_source", "reserved_web_import_id",
                                                     "reserved_date_creation", "reserved_trash_tag"}));
}

void TestDBTableFactory::storedFormOfLoanAndTabs()
{
    DBTableData table("books");
    table.addField(field("title", 2, 0, true));
    // Searchable like the title, so the borrower is expected in the table's main index as well.
    table.addField(field("reserved_loan_borrower", 2, 1, true));
    table.addField(field("reserved_loan_enabled", 0, 1));
    table.addField(field("reserved_loan_date_start", 3, 1));
    table.addField(field("reserved_loan_date_end", 3, 1));
    table.addField(field("reserved_text_tab_notes", 7, 2));
    table.addField(field("reserved_text_tab_summary", 7, 2));
    addReservedFields(&table);

    // The loan state is computed by the queries, never stored.
    const DBSchemaTable stored = table.toSchemaTable(2);
    // Two tags give reserved_tag_0 and reserved_tag_1, placed between the reserved fields and the
    // trash tag.
    const QStringList expected =
        QStringList({"id INTEGER PRIMARY KEY", "title TEXT", "reserved_loan_borrower TEXT",
                     "reserved_loan_date_start INTEGER", "reserved_loan_date_end INTEGER",
                     "reserved_text_tab_notes TEXT", "reserved_text_tab_summary TEXT"}) +
        reservedColumns +
        QStringList({"reserved_tag_0 INTEGER", "reserved_tag_1 INTEGER", "reserved_trash_tag INTEGER"});
    QCOMPARE(columnList(stored), expected);

    const QList<DBSchemaIndex> indexes = table.schemaIndexes(2);
    // One index for the table and one for each tag: 1 + 2 = 3. The tag columns do not appear in
    // the main index.
    QCOMPARE(indexes.size(), 3);
    QCOMPARE(indexes.at(0).columns(),
             (QStringList{"title", "reserved_loan_borrower", "reserved_web_import_source", "reserved_web_import_id",
                          "reserved_date_creation", "reserved_trash_tag"}));
    QCOMPARE(indexes.at(1).name(), QString("idx_books_reserved_tag_0"));
    QCOMPARE(indexes.at(1).columns(), QStringList{"reserved_tag_0"});
    QCOMPARE(indexes.at(2).name(), QString("idx_books_reserved_tag_1"));
}

void TestDBTableFactory::factoryIgnoresCaseOfTableNames()
{
    DBTableFactory factory;
    auto *books = new DBTableData("Books");
    books->addField(field("title", 2));
    // The factory is handed raw pointers and the test deletes none of them.
    factory.loadTableFields(books);
    factory.loadTableFields(new DBTableData("comics"));
    // A null pointer and a definition without a name are both ignored: the list of names below
    // holds just the two real tables.
    factory.loadTableFields(nullptr);
    factory.loadTableFields(new DBTableData(QString()));
    QCOMPARE(factory.table("books"), books);
    QCOMPARE(factory.table("BOOKS"), books);
    // Names are reported in lower case, whatever case the definition was given.
    QCOMPARE(factory.tableNames(), (QStringList{"books", "comics"}));

    // Until loadTables, the maps are empty.
    QVERIFY(factory.fieldList("books").isEmpty());
    // Fills the field lists and maps from the registered definitions. Tables registered later need
    // another call before their fields show up there.
    factory.loadTables();
    QCOMPARE(factory.fieldList("books").size(), 1);
    // fieldList() wants the lower-case name exactly, even though the definition itself was called
    // "Books". fieldMap() in the next line accepts any case.
    QVERIFY(factory.fieldList("Books").isEmpty());
    QCOMPARE(factory.fieldMap("Books").keys(), QStringList{"title"});
    // The names come back in the caller's spelling and order, with the unknown ones removed.
    QCOMPARE(factory.existingTables({"Comics", "films", "books"}), (QStringList{"Comics", "books"}));

    // A second registration under another case replaces the first.
    auto *again = new DBTableData("BOOKS");
    factory.loadTableFields(again);
    QCOMPARE(factory.table("books"), again);
    // Registering the object that is already held must keep it in place, not treat it as an older
    // one to be replaced.
    factory.loadTableFields(again);
    QCOMPARE(factory.table("books"), again);

    // Clearing drops the names and the loaded maps together.
    factory.clear();
    QVERIFY(factory.tableNames().isEmpty());
    QVERIFY(factory.fieldMap("comics").isEmpty());
}

void TestDBTableFactory::findField_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("type");

    // The type is -99 when the descriptor is left as it was.
    QTest::newRow("field") << "books"
                           << "title" << true << 2;
    QTest::newRow("field in another case") << "Books"
                                           << "TITLE" << true << 2;
    // The definition holds "Note" with type 2 and then "note" with type 0. Both stay in the table,
    // but the map ignores case and the later one takes the place, so the type found is 0.
    QTest::newRow("later duplicate wins in the map") << "books"
                                                     << "note" << true << 0;
    QTest::newRow("missing field") << "books"
                                   << "isbn" << false << -99;
    QTest::newRow("empty name") << "books"
                                << "" << false << -99;
    // "id" is found for every table, even one the factory does not know. There is no descriptor to
    // copy, so the output keeps -99.
    QTest::newRow("id of any table") << "nowhere"
                                     << "id" << true << -99;
    QTest::newRow("table name column") << "nowhere"
                                       << "reserved_table_name" << true << -99;
    // Only the lower-case "id" gets that treatment. "ID" is looked up among the fields of the
    // table, where it is missing.
    QTest::newRow("ID is an ordinary name") << "books"
                                            << "ID" << false << -99;
    QTest::newRow("accented field") << "books"
                                    << "éditeur" << true << 2;
    // The map folds ASCII letters alone, so "Éditeur" does not find "éditeur".
    QTest::newRow("accented capital is another name") << "books"
                                                      << "Éditeur" << false << -99;
    QTest::newRow("unknown table") << "films"
                                   << "title" << false << -99;
}

void TestDBTableFactory::findField()
{
    DBTableFactory factory;
    auto *books = new DBTableData("books");
    books->addField(field("title", 2));
    books->addField(field("Note", 2));
    books->addField(field("note", 0));
    books->addField(field("éditeur", 2));
    factory.loadTableFields(books);
    // Needed before findField(), which reads the maps.
    factory.loadTables();

    QFETCH(QString, table);
    // From here on this variable hides the helper function field(), so the definitions have to be
    // built above it.
    QFETCH(QString, field);
    // Starts with a type that no field here has, which shows whether findField() wrote to it.
    DBTableFieldData out("untouched", -99);
    // QTEST compares with the named column of the current row. The result and the descriptor are
    // separate: a name can be found while the descriptor stays untouched.
    QTEST(factory.findField(table, field, &out), "found");
    QTEST(out.type(), "type");
    QTEST(factory.containsField(table, field), "found");
}

void TestDBTableFactory::tablesHaveField()
{
    DBTableFactory factory;
    auto *books = new DBTableData("books");
    books->addField(field("title", 2));
    auto *comics = new DBTableData("comics");
    comics->addField(field("Title", 2));
    comics->addField(field("artist", 2));
    factory.loadTableFields(books);
    factory.loadTableFields(comics);
    // With no tables to contradict it the answer is true, so a caller for whom an empty list means
    // something else must check for that first.
    QVERIFY(factory.tablesHaveField({}, "anything"));
    // Works straight from the definitions, without loadTables(), and ignores the case of both
    // table and field names.
    QVERIFY(factory.tablesHaveField({"books", "Comics"}, "title"));
    // One table without the field is enough for false, and so is an unknown table in the next
    // check.
    QVERIFY(!factory.tablesHaveField({"books", "comics"}, "artist"));
    QVERIFY(!factory.tablesHaveField({"films"}, "title"));
}

void TestDBTableFactory::maskFieldsOfferPlainFields()
{
    MaskLayoutFieldStringData title;
    title.setFieldCode("title");
    title.setPlacement(0);
    MaskLayoutFieldImageData cover;
    cover.setFieldCode("cover");
    cover.setPlacement(0);
    MaskLayoutFieldCotationData value;
    value.setFieldCode("value");
    value.setPlacement(1);
    MaskLayoutFieldStringData unplaced;
    // Never given a placement, so it counts as not placed.
    unplaced.setFieldCode("hidden");
    MaskLayoutLoanItemData loan;
    loan.setPlacement(0);
    // The descriptors keep pointers to these items, so the items have to outlive the lists made
    // from them.
    const QList<MaskLayoutItemData *> items{&title, &cover, &value, &unplaced, &loan};

    auto names = [](const QList<DBTableFieldData> &fields) {
        QStringList result;
        for (const DBTableFieldData &descriptor : fields)
            result << descriptor.name();
        return result;
    };
    // With the second argument true, items that are not placed are dropped. The image is left out,
    // the price item gives its value without the history, and the loan item becomes four fields.
    // The order is that of the items.
    const QList<DBTableFieldData> placed = DBTableFactory::maskFields(items, true, false);
    QCOMPARE(names(placed), (QStringList{"title", "value", reservedLoanBorrowerName(), reservedLoanEnabledName(),
                                         reservedLoanDateStartName(), reservedLoanDateEndName()}));
    QCOMPARE(placed.first().maskItem(), &title);
    QVERIFY(placed.first().fixedLabel().isEmpty());
    // With false the item that is not placed is offered too, and just once.
    QCOMPARE(names(DBTableFactory::maskFields(items, false, false)).count("hidden"), 1);
}

QTEST_MAIN(TestDBTableFactory)
#include "tst_dbtablefactory.moc"
