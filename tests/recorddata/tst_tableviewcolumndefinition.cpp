/*
 * Checks the text form of table-view columns and how default columns are chosen. A column is a
 * list of "table/field" alternatives joined by "|", one for each table that has something to show
 * there, and columnCount is kept beside the list. candidateOrder() fixes the sorting on which
 * initForTables() depends: the lists handed to it are already in that order. The tests after
 * defaultColumns() call initForTables() on definitions that already hold columns, where existing
 * choices are kept, extended or replaced.
 */
#include "tableviewcolumndefinition.h"

#include <QtTest>

// Needed for test rows to hold these types in their columns; the macros must stand outside any
// namespace.
Q_DECLARE_METATYPE(TableViewColumnDefinition::UsableFields)
Q_DECLARE_METATYPE(QList<TableViewColumnField>)

namespace
{
const QString Text = QStringLiteral("MaskLayoutFieldStringData");
const QString Number = QStringLiteral("MaskLayoutFieldNumberData");
const QString Date = QStringLiteral("MaskLayoutFieldDateData");
const QString Check = QStringLiteral("MaskLayoutFieldCheckData");

// The defaults describe a field found in one table with the best relevance, so a row states just
// what differs.
TableViewColumnField field(const QString &table, const QString &code, const QString &itemClass, int tableCount = 1,
                           int relevance = 0)
{
    TableViewColumnField f;
    f.tableName = table;
    f.fieldCode = code;
    f.itemClass = itemClass;
    f.tableCount = tableCount;
    f.relevance = relevance;
    return f;
}

// Takes the list by value because it is sorted in place. The keys come back as "table/code".
QStringList keys(QList<TableViewColumnField> fields)
{
    std::stable_sort(fields.begin(), fields.end(), TableViewColumnField::lessThan);
    QStringList result;
    for (const TableViewColumnField &f : fields)
        result.append(f.key());
    return result;
}

// The books and films masks of the default-columns cases, as their sorted candidates.
TableViewColumnDefinition::UsableFields booksAndFilms()
{
    TableViewColumnDefinition::UsableFields usable;
    // "title" counts two tables because both masks have it, which puts it first. Text fields come
    // before numbers, so "author" precedes "year".
    usable.insert(QStringLiteral("books"), {field("books", "title", Text, 2), field("books", "author", Text, 1, 1),
                                            field("books", "year", Number)});
    usable.insert(QStringLiteral("films"), {field("films", "title", Text, 2), field("films", "director", Text)});
    return usable;
}
} // namespace

class TestTableViewColumnDefinition : public QObject
{
    Q_OBJECT
private slots:
    void columnsForTable_data();
    void columnsForTable();
    void mergeAlternative_data();
    void mergeAlternative();
    void candidateOrder_data();
    void candidateOrder();
    void defaultColumns_data();
    void defaultColumns();
    void secondCallKeepsTheDefinition();
    void newTableJoinsExistingColumns();
    void tableWithoutFieldIsPlacedAgain();
    void xmlForm();
};

void TestTableViewColumnDefinition::columnsForTable_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");

    // The result has as many entries as the count says. The second column has nothing for films
    // and the third does not exist, so both give an empty field.
    QTest::newRow("films among books") << QStringList{"books/title|films/title", "books/year"} << 3 << "films"
                                       << QStringList{"title", "", ""};
    QTest::newRow("books") << QStringList{"books/title|films/title", "books/year"} << 2 << "books"
                           << QStringList{"title", "year"};
    QTest::newRow("empty field") << QStringList{"films/"} << 1 << "films" << QStringList{""};
    // The count also cuts off: the third column is stored but not returned.
    QTest::newRow("entries beyond the count") << QStringList{"a/x", "a/y", "a/z"} << 2 << "a" << QStringList{"x", "y"};
    QTest::newRow("last alternative wins") << QStringList{"a/x|a/y"} << 1 << "a" << QStringList{"y"};
    // An alternative needs exactly one slash. A malformed one is passed over, and the column stays
    // empty for the table.
    QTest::newRow("two slashes ignored") << QStringList{"a/x/y"} << 1 << "a" << QStringList{""};
    QTest::newRow("case matters") << QStringList{"Books/title"} << 1 << "books" << QStringList{""};
    QTest::newRow("count 0") << QStringList{"a/x"} << 0 << "a" << QStringList{};
}

void TestTableViewColumnDefinition::columnsForTable()
{
    QFETCH(QStringList, columns);
    QFETCH(int, count);
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    TableViewColumnDefinition definition;
    definition.columns = columns;
    definition.columnCount = count;
    QCOMPARE(definition.columnsForTable(table), fields);
}

void TestTableViewColumnDefinition::mergeAlternative_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("alternative");
    QTest::addColumn<QString>("merged");

    // A table has one alternative per column, so films/name takes the place of films/title. The
    // result is then sorted, which brings books to the front.
    QTest::newRow("replace and sort") << "films/title|books/title"
                                      << "films/name"
                                      << "books/title|films/name";
    QTest::newRow("empty field adds nothing") << "books/title"
                                              << "films/"
                                              << "books/title";
    QTest::newRow("into empty") << ""
                                << "books/title"
                                << "books/title";
    // "a/x/y" has two slashes and "c" none, so both go. "b/z" is kept and sorted behind the new
    // part.
    QTest::newRow("malformed parts dropped") << "a/x/y|b/z|c"
                                             << "a/w"
                                             << "a/w|b/z";
    // Capitals sort before small letters, and "B" and "b" are different tables, so neither
    // replaces the other.
    QTest::newRow("plain character order") << "b/x"
                                           << "B/y"
                                           << "B/y|b/x";
}

void TestTableViewColumnDefinition::mergeAlternative()
{
    QFETCH(QString, definition);
    QFETCH(QString, alternative);
    QFETCH(QString, merged);
    // The second argument is changed in place.
    TableViewColumnDefinition::mergeAlternative(alternative, definition);
    QCOMPARE(definition, merged);
}

void TestTableViewColumnDefinition::candidateOrder_data()
{
    QTest::addColumn<QList<TableViewColumnField>>("fields");
    QTest::addColumn<QStringList>("order");

    // The input is the exact reverse of the expected order, so a comparison that orders nothing
    // cannot pass.
    QTest::newRow("class order") << QList<TableViewColumnField>{field("t", "c", Check), field("t", "d", Date),
                                                                field("t", "n", Number), field("t", "s", Text)}
                                 << QStringList{"t/s", "t/n", "t/d", "t/c"};
    // Being in two tables outweighs a relevance of 9 against 0: the table count is compared before
    // the relevance.
    QTest::newRow("shared before single, whatever the relevance")
        << QList<TableViewColumnField>{field("t", "a", Text, 1, 0), field("t", "b", Text, 2, 9)}
        << QStringList{"t/b", "t/a"};
    // The smaller number is the more relevant one.
    QTest::newRow("relevance") << QList<TableViewColumnField>{field("t", "a", Text, 1, 5), field("t", "b", Text, 1, 2)}
                               << QStringList{"t/b", "t/a"};
}

void TestTableViewColumnDefinition::candidateOrder()
{
    QFETCH(QList<TableViewColumnField>, fields);
    QFETCH(QStringList, order);
    QCOMPARE(keys(fields), order);
}

void TestTableViewColumnDefinition::defaultColumns_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<TableViewColumnDefinition::UsableFields>("usable");
    QTest::addColumn<QStringList>("columns");

    // books has three candidates to two and leads. "title" finds its partner by field code,
    // "author" gets "director" because both are text, and "year" stays alone because films has no
    // number field.
    QTest::newRow("books and films") << QStringList{"books", "films"} << booksAndFilms()
                                     << QStringList{"books/title|films/title", "books/author|films/director",
                                                    "books/year"};
    // The larger table leads whatever the order of the request, so the columns are the same as
    // above.
    QTest::newRow("films first in the request")
        << QStringList{"films", "books"} << booksAndFilms()
        << QStringList{"books/title|films/title", "books/author|films/director", "books/year"};

    TableViewColumnDefinition::UsableFields seven;
    QList<TableViewColumnField> fields;
    // Relevance runs from 7 for f0 down to 1 for f6, so sorting turns the list round. The five
    // best are f6 to f2, and f1 and f0 are left out.
    for (int i = 0; i < 7; ++i)
        fields.append(field("t", QStringLiteral("f%1").arg(i), Text, 1, 7 - i));
    std::stable_sort(fields.begin(), fields.end(), TableViewColumnField::lessThan);
    seven.insert(QStringLiteral("t"), fields);
    QTest::newRow("seven text fields, at most five by relevance")
        << QStringList{"t"} << seven << QStringList{"t/f6", "t/f5", "t/f4", "t/f3", "t/f2"};

    TableViewColumnDefinition::UsableFields tie;
    tie.insert(QStringLiteral("zeta"), {field("zeta", "z", Number)});
    tie.insert(QStringLiteral("alpha"), {field("alpha", "a", Text)});
    // alpha leads with its text field. The number field of zeta matches no column and does not get
    // one of its own.
    QTest::newRow("equal sizes: the name that sorts first leads")
        << QStringList{"zeta", "alpha"} << tie << QStringList{"alpha/a"};

    QTest::newRow("no candidates") << QStringList{"t"} << TableViewColumnDefinition::UsableFields() << QStringList{};
}

void TestTableViewColumnDefinition::defaultColumns()
{
    QFETCH(QStringList, tables);
    QFETCH(TableViewColumnDefinition::UsableFields, usable);
    QFETCH(QStringList, columns);
    TableViewColumnDefinition definition;
    definition.initForTables(tables, usable);
    QCOMPARE(definition.columns, columns);
    QCOMPARE(definition.columnCount, columns.size());
}

// The same tables a second time must add nothing and reorder nothing.
void TestTableViewColumnDefinition::secondCallKeepsTheDefinition()
{
    TableViewColumnDefinition definition;
    definition.initForTables({"books", "films"}, booksAndFilms());
    const QStringList first = definition.columns;
    definition.initForTables({"books", "films"}, booksAndFilms());
    QCOMPARE(definition.columns, first);
    QCOMPARE(definition.columnCount, 3);
}

void TestTableViewColumnDefinition::newTableJoinsExistingColumns()
{
    TableViewColumnDefinition definition;
    definition.initForTables({"books", "films"}, booksAndFilms());
    TableViewColumnDefinition::UsableFields usable = booksAndFilms();
    // "title" joins by its code. "pages" is a number, so it skips the author column and joins
    // "year". Within a column the tables are sorted, which puts comics between books and films.
    usable.insert(QStringLiteral("comics"), {field("comics", "title", Text, 3), field("comics", "pages", Number)});
    definition.initForTables({"books", "films", "comics"}, usable);
    // The same field code first, else the first remaining candidate of the leading field's class.
    QCOMPARE(definition.columns, (QStringList{"books/title|comics/title|films/title", "books/author|films/director",
                                              "books/year|comics/pages"}));
    QCOMPARE(definition.columnCount, 3);
}

void TestTableViewColumnDefinition::tableWithoutFieldIsPlacedAgain()
{
    TableViewColumnDefinition definition;
    // "films/" names the table without a field, which counts as not being placed at all.
    definition.columns = QStringList{"books/author|films/", "books/title"};
    definition.columnCount = 2;
    TableViewColumnDefinition::UsableFields usable = booksAndFilms();
    // The books fields change as well: "author" gives up the first column to "title". The
    // definition keeps its two columns, although a fresh one would get three.
    definition.initForTables({"books", "films"}, usable);
    // films had no field in any column: each column takes the primary list's field again.
    QCOMPARE(definition.columns, (QStringList{"books/title|films/title", "books/author|films/director"}));
}

void TestTableViewColumnDefinition::xmlForm()
{
    TableViewColumnDefinition definition;
    definition.columns = QStringList{"books/title|films/name", "books/year"};
    definition.columnCount = 2;
    const QString xml = definition.toXml(QStringLiteral("dump"), false, false);
    // The columns are joined by a space in one attribute, so a table name or field code containing
    // a space could not be told apart when read back.
    QVERIFY(xml.contains(QStringLiteral("<def_columns_table_view val=\"books/title|films/name books/year\"/>")));
    // The line above has shown that the first element is present. A missing count would give -1
    // and fail here too.
    QVERIFY(xml.indexOf(QStringLiteral("def_columns_table_view")) < xml.indexOf(QStringLiteral("def_columns_count")));
    TableViewColumnDefinition read;
    QVERIFY(read.fromXml(xml, QStringLiteral("dump"), nullptr));
    QCOMPARE(read.columns, definition.columns);
    QCOMPARE(read.columnCount, 2);
}

// No windows are involved, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestTableViewColumnDefinition)
#include "tst_tableviewcolumndefinition.moc"
