// The column lists of multi-table statements, the loan-state substitution and ORDER BY.
#include "dbfilterdata.h"
#include "dbrecordsnapshot.h"
#include "filtertables.h"
#include "masklayoutloanitemdata.h"
#include "sqlselectbuilder.h"

#include <QtTest>

#include <memory>

namespace
{

// "books:title,author;films:title": the view columns per table ("" for a gap).
QMap<QString, QStringList> viewColumns(const QString &text)
{
    // The map is sorted by table name, so the order in which the text lists the tables is lost. An
    // empty text gives an empty map, meaning no view columns at all.
    QMap<QString, QStringList> result;
    // Empty table entries are skipped but empty column names are kept, because a gap holds a
    // position: "films:title,,director" gives films three columns, the second one empty.
    for (const QString &table : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        result.insert(table.section(QLatin1Char(':'), 0, 0),
                      table.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::KeepEmptyParts));
    return result;
}

QString numbers(const QList<int> &values)
{
    // The values 0, 1, 2 and 5 become "0 1 2 5"; an empty list becomes "", which is what rows
    // without any index expect.
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return texts.join(QLatin1Char(' '));
}

} // namespace

class TestSqlSelectBuilder : public QObject
{
    Q_OBJECT
private slots:
    void buildColumns_data();
    void buildColumns();
    void listOperations();
    void orderByClause_data();
    void orderByClause();
    void loanEnabledColumn_data();
    void loanEnabledColumn();

private:
    // Built once with the test object and shared by all rows. The builder and the loan
    // substitution get pointers into it, so it must outlive them and stay unchanged between rows.
    FilterTables m_fixture;
};

void TestSqlSelectBuilder::buildColumns_data()
{
    // Each filter reads the tables of one entry ("" for all). books: cover image, loans, the
    // description "author"; films: no image, no loans, no description.
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("views");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QStringList>("extras");
    // One "table:columns" group per table, in the order of the tables, with nothing between two
    // commas where a list has a gap.
    QTest::addColumn<QString>("lists");
    // Positions of the reserved columns, which are the same for every table of a row, gaps
    // included.
    QTest::addColumn<QString>("reserved");
    QTest::addColumn<QString>("categoryIndexes");

    const QString loan = reservedLoanEnabledName();
    // A table the fixture does not have yields no list, and with no list there are neither
    // reserved nor category positions.
    QTest::newRow("no known table") << QStringList{"livres"} << "livres:title" << QStringList{"title"} << QStringList()
                                    << ""
                                    << ""
                                    << "";
    // The places for the image and the description stay even when no table fills them. Counting
    // from 0, id is 0, the table name 1, the image gap 2, title and director 3 and 4, the
    // description gap 5; hence "0 1 2 5".
    QTest::newRow("no image, description or loans") << QStringList{"films"} << "films:title,director" << QStringList()
                                                    << QStringList() << "films:id,reserved_table_name,,title,director,"
                                                    << "0 1 2 5"
                                                    << "";
    // The cover already stands at index 2, the place of the image, so it is not repeated among the
    // view columns and title follows directly at 3.
    QTest::newRow("image shown by the view")
        << QStringList{"books"} << "books:cover,title" << QStringList() << QStringList()
        << "books:id,reserved_table_name,cover,title,author," + loan << "0 1 2 4 5"
        << "";
    // The shorter list is padded to the longer one: films has title at 3 and gaps at 4 and 5 where
    // books has pages and price. One table with loans is enough to give every list the loan column
    // at index 7, films included.
    QTest::newRow("three and one columns, loans in one table")
        << QStringList{"books,films"} << "books:title,pages,price;films:title" << QStringList() << QStringList()
        << "books:id,reserved_table_name,cover,title,pages,price,author," + loan +
               ";films:id,reserved_table_name,,title,,,," + loan
        << "0 1 2 6 7"
        << "";
    // The author is at index 4 as a view column, so its usual place at 5 becomes a gap instead of
    // a second copy. The loan state still lands at 6.
    QTest::newRow("description already shown")
        << QStringList{"books"} << "books:title,author" << QStringList() << QStringList()
        << "books:id,reserved_table_name,cover,title,author,," + loan << "0 1 2 5 6"
        << "";
    // A table without images keeps the gaps of the view columns it lacks.
    QTest::newRow("gap in a table without image")
        << QStringList{"books,films"} << "books:title,pages,author;films:title,,director" << QStringList()
        << QStringList()
        << "books:id,reserved_table_name,cover,title,pages,author,," + loan +
               ";films:id,reserved_table_name,,title,,director,," + loan
        << "0 1 2 6 7"
        << "";
    // The tables keep the order in which the filters first name them: films, then books. The
    // unknown livres is dropped and the second mention of films adds nothing. Without view columns
    // every position is a reserved one.
    QTest::newRow("tables of several filters, once each")
        << QStringList{"films,livres", "books,films"} << "" << QStringList() << QStringList()
        << "films:id,reserved_table_name,,," + loan + ";books:id,reserved_table_name,cover,author," + loan
        << "0 1 2 3 4"
        << "";
    // Extra columns are appended as asked, even when the name is already shown: title stands at 3
    // as a view column and again at 6 as a reserved one.
    QTest::newRow("extra columns") << QStringList{"films"} << "films:title" << QStringList()
                                   << QStringList{"reserved_modified_id", "title"}
                                   << "films:id,reserved_table_name,,title,,reserved_modified_id,title"
                                   << "0 1 2 4 5 6"
                                   << "";
    // Both tables have the title at index 3, so that position serves the category and no column is
    // added.
    QTest::newRow("category at a common index")
        << QStringList{"books,films"} << "books:title;films:title" << QStringList{"title"} << QStringList()
        << "books:id,reserved_table_name,cover,title,author," + loan + ";films:id,reserved_table_name,,title,," + loan
        << "0 1 2 4 5"
        << "3";
    // Price is at 4 in books but at 3 in films, and one index must serve all lists, so it is
    // appended to both at index 7. Asking for it twice adds one column but reports the index
    // twice.
    QTest::newRow("category at different indexes")
        << QStringList{"books,films"} << "books:title,price;films:price,title" << QStringList{"price", "price"}
        << QStringList()
        << "books:id,reserved_table_name,cover,title,price,author," + loan +
               ",price;films:id,reserved_table_name,,price,title,," + loan + ",price"
        << "0 1 2 5 6 7"
        << "7 7";
    // A category is dropped, without a column or an index, as soon as one table lacks it: books
    // has no director, and neither table has "nosuch".
    QTest::newRow("category a table lacks")
        << QStringList{"books,films"} << "books:title;films:title" << QStringList{"director", "nosuch"} << QStringList()
        << "books:id,reserved_table_name,cover,title,author," + loan + ";films:id,reserved_table_name,,title,," + loan
        << "0 1 2 4 5"
        << "";
    // The creation date is in no list yet, so it is appended at 6. The id gets no index although
    // it stands at 0 in both lists, which is why only "6" is expected.
    QTest::newRow("category of reserved columns")
        << QStringList{"books,films"} << "books:title;films:title" << QStringList{"reserved_date_creation", "id"}
        << QStringList()
        << "books:id,reserved_table_name,cover,title,author," + loan +
               ",reserved_date_creation;films:id,reserved_table_name,,title,," + loan + ",reserved_date_creation"
        << "0 1 2 4 5 6"
        << "6";
}

void TestSqlSelectBuilder::buildColumns()
{
    QFETCH(QStringList, filters);
    QFETCH(QString, views);
    QFETCH(QStringList, categories);
    QFETCH(QStringList, extras);

    // Owns the filters while the list beside it holds plain pointers. Each filter sits on the
    // heap, so the pointers stay valid when the vector grows, and being declared before the
    // builder it is destroyed after it.
    std::vector<std::unique_ptr<DBFilterData>> owned;
    QList<const DBFilterData *> list;
    for (const QString &tables : filters) {
        owned.push_back(std::make_unique<DBFilterData>());
        owned.back()->setTables(tables.split(QLatin1Char(','), Qt::SkipEmptyParts));
        list << owned.back().get();
    }
    SqlSelectBuilder builder(&m_fixture.tables, &m_fixture.masks, list, viewColumns(views), categories);
    // Has to come before buildColumns, which works the extra columns into the lists.
    builder.setExtraColumns(extras);
    // Taken before the build, to check that building neither drops, adds nor reorders the tables.
    const QStringList before = builder.requestTables();
    builder.buildColumns();
    QCOMPARE(builder.tableNames(), before);

    QStringList lists;
    // The value -1 means that no list has been measured yet, so the first table only sets the
    // length and the following ones are compared with it.
    int length = -1;
    for (const QString &table : builder.tableNames()) {
        const SelectColumnList *columns = builder.tableColumns(table);
        QVERIFY(columns);
        // Every list has the same length, so the UNION lines up.
        if (length >= 0)
            QCOMPARE(SqlSelectBuilder::columnCount(*columns), length);
        length = SqlSelectBuilder::columnCount(*columns);
        lists << table + QLatin1Char(':') + SqlSelectBuilder::columnNames(*columns).join(QLatin1Char(','));
    }
    QTEST(lists.join(QLatin1Char(';')), "lists");
    QTEST(numbers(builder.reservedColumnIndexes()), "reserved");
    QTEST(numbers(builder.categoryColumnIndexes()), "categoryIndexes");
    // Holds in every row, including those whose filters name livres: an unknown table gives a null
    // pointer, so callers have to test the result.
    QVERIFY(!builder.tableColumns(QStringLiteral("livres")));
}

void TestSqlSelectBuilder::listOperations()
{
    SelectColumnList columns;
    SqlSelectBuilder::appendColumn(columns, "title", false);
    // The name is already in the list, so a reserved gap is added in place of a second "title".
    // Padding to 4 then adds two more gaps that are not reserved, which gives "title" and three
    // empty names.
    SqlSelectBuilder::appendReservedColumn(columns, "title");
    SqlSelectBuilder::padColumns(columns, 4);
    QCOMPARE(SqlSelectBuilder::columnNames(columns), (QStringList{"title", "", "", ""}));
    QVERIFY(columns.at(1).reserved);
    QVERIFY(!columns.at(3).reserved);
    QCOMPARE(SqlSelectBuilder::columnIndex(columns, "title"), 0);
    // Three entries have an empty name; the first of them, at index 1, is the one returned.
    QCOMPARE(SqlSelectBuilder::columnIndex(columns, QString()), 1); // null and empty names alike
    QCOMPARE(SqlSelectBuilder::columnIndex(columns, "Title"), -1);
    // An index past the end or below zero is allowed and gives an empty column that is not
    // reserved.
    QCOMPARE(SqlSelectBuilder::columnAt(columns, 9).name, QString());
    QVERIFY(!SqlSelectBuilder::columnAt(columns, -1).reserved);
}

void TestSqlSelectBuilder::orderByClause_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("clause");
    QTest::newRow("empty") << QStringList() << true << "";
    // Entries that are plain integers are left out, and when nothing remains the whole clause is
    // empty, not a bare ORDER BY.
    QTest::newRow("only positions") << QStringList{"0", "12", "-3"} << false << "";
    QTest::newRow("one column") << QStringList{"title"} << true << " ORDER BY \"title\" ASC";
    // The direction governs every column, not only the last.
    QTest::newRow("several, descending") << QStringList{"3", "title", "author"} << false
                                         << " ORDER BY \"title\" DESC, \"author\" DESC";
    // Only the usual spelling of an integer counts as a position: "-3" is dropped above, while
    // "007" and "+3" are kept as column names.
    QTest::newRow("number-like names stay") << QStringList{"007", "+3"} << true << " ORDER BY \"007\" ASC, \"+3\" ASC";
    // A quote inside a name is doubled, so it cannot end the quoted identifier early.
    QTest::newRow("quote in a name") << QStringList{"a\"b"} << true << " ORDER BY \"a\"\"b\" ASC";
}

void TestSqlSelectBuilder::orderByClause()
{
    QFETCH(QStringList, columns);
    QFETCH(bool, ascending);
    QTEST(SqlSelectBuilder::orderByClause(columns, ascending), "clause");
}

void TestSqlSelectBuilder::loanEnabledColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // Taken from the loan item class and not written out, so the expected SQL follows the
    // expression if that changes.
    const QString state = MaskLayoutLoanItemData::loanStateExpression();
    QTest::newRow("table with loans") << "books"
                                      << "SELECT id, reserved_loan_enabled FROM books"
                                      << "SELECT id, " + state + " FROM books";
    // NULL takes the place of the missing column, so the number and order of the selected columns
    // stay the same, and the alias keeps the name under which the result is read.
    QTest::newRow("table without loans") << "films"
                                         << "SELECT id,reserved_loan_enabled,title"
                                         << "SELECT id,NULL as \"reserved_loan_enabled\",title";
    // For a table it does not know, the function changes nothing, not even to NULL.
    QTest::newRow("unknown table") << "livres"
                                   << "SELECT reserved_loan_enabled"
                                   << "SELECT reserved_loan_enabled";
    QTest::newRow("no loan state") << "books"
                                   << "SELECT id FROM books"
                                   << "SELECT id FROM books";
    // The name must match as a whole word: a letter before it or an underscore after it makes it
    // another identifier.
    QTest::newRow("longer names stay") << "books"
                                       << "SELECT xreserved_loan_enabled, reserved_loan_enabled_x"
                                       << "SELECT xreserved_loan_enabled, reserved_loan_enabled_x";
    // Neither the double-quoted identifier nor the single-quoted text is replaced; only the bare
    // name is.
    QTest::newRow("quoted names and texts stay")
        << "books"
        << "SELECT \"reserved_loan_enabled\", 'reserved_loan_enabled' WHERE \"reserved_loan_enabled\" < 0"
        << "SELECT \"reserved_loan_enabled\", 'reserved_loan_enabled' WHERE \"reserved_loan_enabled\" < 0";
}

void TestSqlSelectBuilder::loanEnabledColumn()
{
    QFETCH(QString, table);
    QFETCH(QString, sql);
    QTEST(SqlSelectBuilder::loanEnabledColumn(&m_fixture.tables, table, sql), "expected");
}

// No window is needed here, so this main creates a core application only and the test can run
// without a display.
QTEST_GUILESS_MAIN(TestSqlSelectBuilder)
#include "tst_sqlselectbuilder.moc"
