// View requests: their tables, their in-memory test, the column description and the one
// statement the views run, on a real database through the program's driver.
#include "conditionbuilders.h"
#include "dbfilterdata.h"
#include "dbrequestinfo.h"
#include "dbrequesttableinfo.h"
#include "dbsearchcontext.h"
#include "fakeactionfilter.h"
#include "fakeviewdisplayfactory.h"
#include "filtercollection.h"
#include "masklayoutloanitemdata.h"

#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace
{

// The expected SQL text of one condition: the column qualified by its table, a substring LIKE and
// a single backslash as escape character once the C++ literal is read. The tests look for these
// strings character by character, so even a changed space or bracket in the generated condition
// makes them fail.
const QString bookTitleDune = QStringLiteral("(\"books\".\"title\" LIKE '%dune%' ESCAPE '\\')");
const QString filmTitleDune = QStringLiteral("(\"films\".\"title\" LIKE '%dune%' ESCAPE '\\')");
const QString filmWatched = QStringLiteral("(\"films\".\"watched\" = 1)");

// An element over the tables, with the conditions (owned by its filter).
std::unique_ptr<FakeActionFilter> element(const QString &id, const QStringList &tables,
                                          const QList<DBCondition *> &conditions = {})
{
    // The upper-case id becomes the label that elementLabels() returns, so "bf" is labelled "BF".
    // An empty table list stands for every table, not for none.
    auto result = std::make_unique<FakeActionFilter>(id, id.toUpper());
    result->filterData().setTables(tables);
    // Since the filter takes over the conditions, give each call freshly made ones and never share
    // one between two elements.
    for (DBCondition *condition : conditions)
        result->filterData().addCondition(condition);
    return result;
}

// Each string is one view column. Alternatives for different tables are separated by "|", so
// "books/title|films/title" shows the title of either table in the same place.
void setViewColumns(ViewSplitterDisplayData *state, const QStringList &columns)
{
    // The list and its count are separate fields and have to be changed together.
    state->def_columns_table_view.columns = columns;
    state->def_columns_table_view.columnCount = columns.size();
}

} // namespace

// Each test puts filter elements into a DBSearchContext, sets up the view state stored under their
// joined ids, and has the SQL and its DBRequestInfo built from sources(). The text is then
// compared with expected fragments, or the statement is run on the fixture database and its rows
// are held against matchesRecord(), so the SQL and the in-memory test have to agree. Requests hold
// plain pointers, which means that elements must outlive them. QtTest calls init() and cleanup()
// around every test function and data row, so database changes and view states do not carry over.
class TestDBSearchContext : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void requestWithoutElements();
    void tablesLabelsAndKey();
    void sameFilters();
    void matchesRecord();
    void exampleStatement();
    void statementShapes_data();
    void statementShapes();
    void webImportNewestFirst();
    void columnDescription();
    void printingStatement();
    void printingOrder_data();
    void printingOrder();

private:
    // Runs the statement and checks that it shows exactly the records outside the trash that
    // the request's in-memory test takes.
    void checkShowsWhatMatches(const DBSearchContext &request, const QString &sql, const DBRequestInfo &info);
    // The result points into m_collection and is only good until cleanup(). The web-import filter
    // data goes along so that the builder can tell that view from others: a request with this
    // element alone is sorted newest first, while an ordinary filter over the same two tables is
    // not.
    ViewRequestSources sources() const
    {
        return {m_collection->tables(), &m_collection->masks, &m_collection->collection.dbData, static_cast<const FakeActionFilter &>(m_webImport).filterData()};
    }

    std::unique_ptr<FilterCollection> m_collection;
    // Created in init() and deleted in cleanup(). The tests prepare view states in it, and it
    // records the keys under which the builder asks for a state.
    FakeViewDisplayFactory *m_views = nullptr;
    // Lives as long as the test object, unlike the collection, so requests can point to it without
    // owning it.
    FakeActionFilter m_webImport{QStringLiteral("$web_import")};
};

void TestDBSearchContext::init()
{
    // A fresh collection per test lets webImportNewestFirst() overwrite dates without touching
    // other tests. If the check below fails, QtTest does not run the test function.
    m_collection = std::make_unique<FilterCollection>();
    QVERIFY(m_collection->isReady());
    m_views = new FakeViewDisplayFactory;
    // -1 stands for no limit, so statements return all their rows unless a test sets its own
    // value.
    m_collection->collection.dbData.sqlRequestLimit = -1;
    m_webImport.filterData().setTables({"books", "films"});
}

void TestDBSearchContext::cleanup()
{
    // Clearing the pointer matters when a later init() stops before it creates a new factory: the
    // pointer is then null and not dangling.
    delete m_views;
    m_views = nullptr;
    m_collection.reset();
}

// Both sides become sorted lists of strings such as "films 1", so row order is not checked here,
// but a record shown twice is noticed because the lists then differ in length. The statement must
// not be cut by a limit smaller than the number of matches. A failed check returns from this
// helper only, and the calling test goes on.
void TestDBSearchContext::checkShowsWhatMatches(const DBSearchContext &request, const QString &sql,
                                                const DBRequestInfo &info)
{
    QSqlQuery rows(m_collection->database());
    QVERIFY2(rows.exec(sql), qPrintable(rows.lastError().text() + QLatin1String(" in: ") + sql));
    QStringList shown;
    while (rows.next()) {
        // The indexes in info are positions in the result row, so a differing column count would
        // make callers read the wrong values.
        QCOMPARE(rows.record().count(), info.columnCount());
        // The table name is needed beside the id because ids repeat between tables: there is a
        // book 1 and a film 1.
        shown << rows.value(DBRequestInfo::tableColumn).toString() + QLatin1Char(' ') +
                     rows.value(DBRequestInfo::idColumn).toString();
    }
    QStringList taken;
    // Goes through all tables, not just those of the request, so that a record wrongly taken from
    // an unread table shows up as a difference.
    for (const QString &table : m_collection->tables()->tableNames()) {
        for (const DBRecordSnapshot &record : m_collection->snapshots(table)) {
            // The statement leaves out trashed records through its own WHERE clause, so the same
            // rule is applied here next to matchesRecord().
            if (record.value("reserved_trash_tag").isNull() && request.matchesRecord(m_collection->tables(), record))
                taken << table + QLatin1Char(' ') + QString::number(record.id());
        }
    }
    shown.sort();
    taken.sort();
    QCOMPARE(shown, taken);
}

void TestDBSearchContext::requestWithoutElements()
{
    // With a limit set, the empty result below also shows that no lone LIMIT clause is produced.
    m_collection->collection.dbData.sqlRequestLimit = 500;
    const DBSearchContext request;
    QVERIFY(request.tables(m_collection->tables()).isEmpty());
    DBRequestInfo info;
    QVERIFY(buildViewQuery(request, sources(), m_views, info, &request.request()).isEmpty());
    QVERIFY(info.tables().isEmpty());
    QCOMPARE(info.columnCount(), 0);
    // Neither a view factory nor an info object is needed when there is nothing to read.
    QVERIFY(runViewRequest(request, sources(), nullptr, nullptr).isEmpty());
    for (const DBRecordSnapshot &record : m_collection->snapshots("books"))
        QVERIFY(!request.matchesRecord(m_collection->tables(), record));
    // A filter whose tables are all gone reads nothing either.
    const auto gone = element("gone", {"livres"}, {atom("title", 0, "dune")});
    // An unknown table name must not be dropped in a way that leaves an empty list, because an
    // empty list would mean every table.
    DBSearchContext broken;
    broken.elements() << gone.get();
    QVERIFY(runViewRequest(broken, sources(), m_views, nullptr).isEmpty());
}

void TestDBSearchContext::tablesLabelsAndKey()
{
    const auto books = element("b", {"films", "books", "livres"});
    const auto both = element("bf", {"books", "notes", "films"});
    FakeActionFilter unlabelled(QStringLiteral("u"));
    unlabelled.filterData().setTables({"notes"});
    DBSearchContext request;
    request.elements() << books.get() << both.get() << &unlabelled;
    // Tables come in order of first appearance and once each: films and books from the first
    // element, then notes from the second. The unknown "livres" is left out.
    QCOMPARE(request.tables(m_collection->tables()), (QStringList{"films", "books", "notes"}));
    // An element without a label is skipped here but still counts in the key below.
    QCOMPARE(request.elementLabels(), (QStringList{"B", "BF"}));
    QCOMPARE(joinGuiIds(request.elements()), QStringLiteral("b|bf|u"));
    QCOMPARE(joinGuiIds({}), QString());
    QCOMPARE(request.filters().size(), 3);

    // The view state is the one of the element set's key.
    DBRequestInfo info;
    buildViewColumns(request, sources(), m_views, info);
    // Exactly one lookup, under the ids joined in element order.
    QCOMPARE(m_views->keys(), QStringList{"b|bf|u"});
    QCOMPARE(info.tables(), (QStringList{"films", "books", "notes"}));
}

void TestDBSearchContext::sameFilters()
{
    const auto first = element("1", {"books"});
    const auto second = element("2", {"films"});
    const auto third = element("3", {"films"});
    DBSearchContext a;
    a.elements() << first.get() << second.get();
    DBSearchContext b;
    b.elements() << second.get() << first.get();
    // The order of the elements does not matter.
    QVERIFY(a.hasSameFilters(b));
    // b now contains all of a plus one more, so the comparison has to fail in both directions.
    b.elements() << third.get();
    QVERIFY(!a.hasSameFilters(b));
    QVERIFY(!b.hasSameFilters(a));
    DBSearchContext c;
    c.elements() << first.get() << third.get();
    QVERIFY(!a.hasSameFilters(c)); // same count, another filter
    QVERIFY(DBSearchContext().hasSameFilters(DBSearchContext()));
}

void TestDBSearchContext::matchesRecord()
{
    const auto films = element("f", {"films"});
    DBSearchContext request;
    request.elements() << films.get();
    const DBTableFactory *tables = m_collection->tables();
    const QVector<DBRecordSnapshot> filmRecords = m_collection->snapshots("films");
    // Returns a copy of the record. The id must exist among the fixture films, as the search
    // result is dereferenced directly.
    const auto film = [&filmRecords](qint64 id) {
        return *std::find_if(filmRecords.cbegin(), filmRecords.cend(),
                             [id](const DBRecordSnapshot &record) { return record.id() == id; });
    };
    const DBRecordSnapshot dune = film(1);
    QVERIFY(request.matchesRecord(tables, dune));
    // A table none of the filters reads.
    QVERIFY(!request.matchesRecord(tables, m_collection->snapshots("books").at(0)));
    // Taken by the filter, refused by the search.
    request.request().parse(QStringLiteral("godard"));
    QVERIFY(!request.matchesRecord(tables, dune));
    // Film 3 meets both the filter and the search, which shows that the refusal above came from
    // the search text.
    QVERIFY(request.matchesRecord(tables, film(3)));
    // A second filter that takes it.
    const auto all = element("a", {});
    // With no tables of its own, this element reads every table.
    request.elements() << all.get();
    // The new text replaces "godard", which would still refuse film 1.
    request.request().parse(QStringLiteral("lynch"));
    QVERIFY(request.matchesRecord(tables, dune));
}

void TestDBSearchContext::exampleStatement()
{
    m_collection->collection.dbData.sqlRequestLimit = 500;
    // One filter over two tables gives one SELECT per table, each with the condition on its own
    // title column.
    const auto filter = element("f", {"books", "films"}, {atom("title", 0, "dune")});
    DBSearchContext request;
    request.elements() << filter.get();
    setViewColumns(m_views->state("f"), {"books/title|films/title"});
    DBRequestInfo info;
    const QString sql = buildViewQuery(request, sources(), m_views, info, nullptr);
    // UNION ALL needs the same number of columns on both sides, here six. Films has no cover,
    // author or loan state, so NULL fills those places and keeps title fourth in both. The single
    // LIMIT at the end applies to the joined result.
    QCOMPARE(sql, "SELECT \"id\", 'books' as reserved_table_name, \"cover\", \"title\", \"author\", " +
                      MaskLayoutLoanItemData::loanStateExpression() +
                      " FROM \"books\"  WHERE (reserved_trash_tag is NULL) AND ((" + bookTitleDune +
                      ")) UNION ALL SELECT \"id\", 'films' as reserved_table_name, NULL, \"title\", NULL, "
                      "NULL as \"reserved_loan_enabled\" FROM \"films\"  WHERE (reserved_trash_tag is NULL) AND "
                      "((" +
                      filmTitleDune + ")) LIMIT 500");
    QCOMPARE(runViewRequest(request, sources(), m_views, nullptr), sql);
    // The limit of 500 is far above the number of fixture records, so nothing is cut and the full
    // comparison holds.
    checkShowsWhatMatches(request, sql, info);
}

// In each row, shape lists the elements separated by "+", contains is a fragment the SQL must
// have, and absent is one it must not have anywhere.
void TestDBSearchContext::statementShapes_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("unlimited");
    QTest::addColumn<QString>("contains");
    QTest::addColumn<QString>("absent");

    // The trash test stands without brackets when it is the only condition. Brackets and AND
    // appear once something is added.
    QTest::newRow("no conditions") << "films"
                                   << "" << -1 << false << "FROM \"films\"  WHERE reserved_trash_tag is NULL"
                                   << "AND";
    QTest::newRow("no conditions, search")
        << "films"
        << "dune" << -1 << false << "FROM \"films\"  WHERE (reserved_trash_tag is NULL) AND ((( ( ("
        << "LIMIT";
    // The element added last comes first in the OR: the shape is watched+dune, yet the title
    // condition precedes the watched one.
    QTest::newRow("two filters over one table, newest first")
        << "watched+dune"
        << "" << -1 << false
        << "WHERE (reserved_trash_tag is NULL) AND ((" + filmTitleDune + ") OR (" + filmWatched + "))"
        << "LIMIT";
    // A filter without conditions takes all films, so OR-ing it with another makes the other
    // pointless, and the watched condition disappears.
    QTest::newRow("one of two filters restricts nothing")
        << "watched+films"
        << "" << -1 << false << "FROM \"films\"  WHERE reserved_trash_tag is NULL"
        << "watched";
    QTest::newRow("limit") << "films"
                           << "" << 2 << false << " LIMIT 2"
                           << "ORDER BY";
    // The request's unlimited flag wins over the configured limit of 2.
    QTest::newRow("limit lifted") << "films"
                                  << "" << 2 << true << "FROM \"films\""
                                  << "LIMIT";
    // A limit of 0 means no limit, not an empty result.
    QTest::newRow("limit 0") << "films"
                             << "" << 0 << false << "FROM \"films\""
                             << "LIMIT";
    // ORDER BY has to stand before LIMIT so that the 500 newest records are kept, not 500
    // arbitrary ones that are sorted afterwards.
    QTest::newRow("web import") << "web"
                                << "" << 500 << false << " ORDER BY reserved_date_creation DESC  LIMIT 500"
                                << "WHERE (";
    // Newest first applies only when web import is the sole element.
    QTest::newRow("web import and another filter") << "web+films"
                                                   << "" << 500 << false << " LIMIT 500"
                                                   << "ORDER BY";
    // The percent sign and the underscore are LIKE wildcards. The comparison with matchesRecord()
    // checks that SQL and memory treat them alike.
    QTest::newRow("search with brackets and wildcards")
        << "books+films"
        << "[books.title,films.director] 100% a_b" << -1 << false << "ESCAPE"
        << "LIMIT";
    QTest::newRow("every table, loans and notes") << "all"
                                                  << "[notes]" << -1 << false << "FROM \"notes\""
                                                  << "LIMIT";
}

void TestDBSearchContext::statementShapes()
{
    QFETCH(QString, shape);
    QFETCH(QString, search);
    QFETCH(int, limit);
    QFETCH(bool, unlimited);
    QFETCH(QString, contains);
    QFETCH(QString, absent);

    m_collection->collection.dbData.sqlRequestLimit = limit;
    // Owns the elements and is declared before the request that points to them. When the vector
    // grows, only the unique_ptrs move, so the pointers already handed to the request stay valid.
    std::vector<std::unique_ptr<FakeActionFilter>> elements;
    DBSearchContext request;
    for (const QString &part : shape.split(QLatin1Char('+'))) {
        // The web-import element is a member of the test, so it is added without being stored in
        // elements.
        if (part == QLatin1String("web")) {
            request.elements() << &m_webImport;
            continue;
        }
        if (part == QLatin1String("watched"))
            elements.push_back(element(part, {"films"}, {atom("watched", 13)}));
        else if (part == QLatin1String("dune"))
            elements.push_back(element(part, {"films"}, {atom("title", 0, "dune")}));
        else if (part == QLatin1String("all"))
            elements.push_back(element(part, {}));
        else
            elements.push_back(element(part, {part}));
        request.elements() << elements.back().get();
    }
    request.request().parse(search);
    request.setUnlimited(unlimited);
    // The state has to be prepared under the same joined key the builder will use, for example
    // "watched|dune", or these columns would not be found.
    setViewColumns(m_views->state(joinGuiIds(request.elements())),
                   {"books/title|films/title|notes/memo", "books/rating|films/length", "books/seen"});
    DBRequestInfo info;
    const QString sql = buildViewQuery(request, sources(), m_views, info, &request.request());
    QVERIFY2(sql.contains(contains), qPrintable(sql));
    QVERIFY2(!sql.contains(absent), qPrintable(sql));
    QCOMPARE(sql, sql.trimmed());
    // Without an effective limit the rows can be compared with the in-memory test. With one, some
    // matches may be missing, so it is only checked that the statement runs.
    if (limit <= 0 || unlimited)
        checkShowsWhatMatches(request, sql, info);
    else
        QVERIFY2(QSqlQuery(m_collection->database()).exec(sql), qPrintable(sql));
}

void TestDBSearchContext::webImportNewestFirst()
{
    QSqlQuery update(m_collection->database());
    // Books get 10, 20, 30 and so on, films 15, 25, 35, so the two tables interleave without ties:
    // film 4 with 45 falls between book 5 with 50 and book 4 with 40.
    QVERIFY(update.exec("UPDATE books SET reserved_date_creation = 10 * id"));
    QVERIFY(update.exec("UPDATE films SET reserved_date_creation = 10 * id + 5"));
    DBSearchContext request;
    request.elements() << &m_webImport;
    DBRequestInfo info;
    const QString sql = buildViewQuery(request, sources(), m_views, info, nullptr);
    // The order needs the column among the results of the UNION: it is selected, hidden.
    const int created = info.columnIndexOf("books", "reserved_date_creation");
    // Indexes 0 to 2 are taken by the id, the table name and the image.
    QVERIFY(created > 2);
    QVERIFY(info.reservedColumnIndexes().contains(created));
    QSqlQuery rows(m_collection->database());
    QVERIFY2(rows.exec(sql), qPrintable(rows.lastError().text() + " in: " + sql));
    QStringList order;
    // Shortens each row to the first letter of its table and its id, as in "b6".
    while (rows.next())
        order << rows.value(1).toString().left(1) + rows.value(0).toString();
    QCOMPARE(order.join(' '), QStringLiteral("b6 b5 f4 b4 f3 b3 f2 b2 f1 b1"));
}

void TestDBSearchContext::columnDescription()
{
    const auto first = element("f1", {"books", "films"});
    const auto second = element("f2", {"films"});
    DBSearchContext request;
    request.elements() << first.get() << second.get();
    ViewSplitterDisplayData *state = m_views->state("f1|f2");
    // These three view columns take the indexes 3, 4 and 5, after the id, the table name and the
    // image.
    setViewColumns(state, {"books/title|films/title", "books/pages|films/length", "books/cover"});
    // The categories of the mask the state names win over its own.
    state->categorySortingData()->setCategories({"title"});
    state->setMaskUsedForDefaultCategoriesFields("books");
    m_collection->masks.mask("books")->defaultCategorySorting().setCategories({"price", "pages"});

    DBRequestInfo info;
    // A left-over index that the build has to replace, not extend.
    info.setCategoryColumnIndexes({9});
    buildViewColumns(request, sources(), m_views, info);
    QCOMPARE(info.tables(), (QStringList{"books", "films"}));
    QCOMPARE(info.imageColumn(), 2);
    // books shows its cover at the image slot; films keeps the gap of that view column. Then
    // the description, the loan state and the grouping column price, which films has too
    // (pages it lacks).
    const DBRequestTableInfo *books = info.tableEntry("books", false);
    const DBRequestTableInfo *films = info.tableEntry("films", false);
    QVERIFY(books && films);
    QCOMPARE(books->columns(), (QStringList{"id", "reserved_table_name", "cover", "title", "pages", "", "author",
                                            reservedLoanEnabledName(), "price"}));
    QCOMPARE(films->columns(), (QStringList{"id", "reserved_table_name", "", "title", "length", "", "",
                                            reservedLoanEnabledName(), "price"}));
    QCOMPARE(info.columnCount(), 9);
    // All columns apart from the view columns 3, 4 and 5, and so also the author, loan state and
    // price columns at the end.
    QCOMPARE(info.reservedColumnIndexes(), (QList<int>{0, 1, 2, 6, 7, 8}));
    // Only price groups the rows. Pages does stand at index 4 for books, but films has its length
    // there.
    QCOMPARE(info.categoryColumnIndexes(), QList<int>{8});
    QCOMPARE(books->fieldAt(4)->name(), QString("pages"));
    QVERIFY(books->fieldAt(4)->maskItem());
    QCOMPARE(films->fieldAt(4)->name(), QString("length"));
    QCOMPARE(films->fieldAt(2)->name(), QString()); // nothing there: a default descriptor
    QCOMPARE(info.columnLabels(4), books->fieldAt(4)->displayName() + " / " + films->fieldAt(4)->displayName());

    // Without a mask for the default categories, the state's own.
    state->setMaskUsedForDefaultCategoriesFields("livres");
    buildViewColumns(request, sources(), m_views, info);
    // The state's own category is title, already shown at index 3. No extra grouping column is
    // added, and the count falls from 9 to 8.
    QCOMPARE(info.categoryColumnIndexes(), QList<int>{3});
    QCOMPARE(info.columnCount(), 8);
}

void TestDBSearchContext::printingStatement()
{
    m_collection->collection.dbData.sqlRequestLimit = 3;
    const auto filter = element("p", {"films"});
    DBSearchContext request;
    request.elements() << filter.get();
    ViewSplitterDisplayData *state = m_views->state("p");
    setViewColumns(state, {"films/title"});
    // The printing settings carry their own columns and categories, which replace the title column
    // set for the screen.
    state->printing_settings.def_columns_table_view.columns = QStringList{"films/director", "films/price"};
    state->printing_settings.def_columns_table_view.columnCount = 2;
    state->printing_settings.category_sorting.setCategories({"watched"});
    DBRequestInfo info;
    const QString sql = buildSortedViewQuery(request, sources(), state, info, nullptr);
    // The empty names are the image and description places that films cannot fill. Watched is not
    // among the printed columns, so it is appended at index 6 for grouping.
    QCOMPARE(info.tableEntry("films", false)->columns(),
             (QStringList{"id", "reserved_table_name", "", "director", "price", "", "watched"}));
    QCOMPARE(info.categoryColumnIndexes(), QList<int>{6});
    QVERIFY2(!sql.contains("LIMIT"), qPrintable(sql)); // a printed list is never cut
    checkShowsWhatMatches(request, sql, info);
    QVERIFY(m_views->keys().isEmpty()); // the state is given, not looked up

    DBSearchContext webImport;
    webImport.elements() << &m_webImport;
    // Without print categories, only the web-import order remains. The text ends right after DESC,
    // so the limit of 3 is not applied here either.
    state->printing_settings.category_sorting.setCategories({});
    QVERIFY(buildSortedViewQuery(webImport, sources(), state, info, nullptr)
                .endsWith("ORDER BY reserved_date_creation DESC"));
}

// The print categories order the rows first; the web-import view's newest first follows in
// the same ORDER BY, where a second clause would leave a statement that cannot run.
void TestDBSearchContext::printingOrder_data()
{
    QTest::addColumn<bool>("webImport");
    QTest::addColumn<bool>("ascending");
    QTest::newRow("list ascending") << false << true;
    QTest::newRow("list descending") << false << false;
    QTest::newRow("web import ascending") << true << true;
    QTest::newRow("web import descending") << true << false;
}

void TestDBSearchContext::printingOrder()
{
    QFETCH(bool, webImport);
    QFETCH(bool, ascending);
    const auto filter = element("p", {"books", "films"});
    DBSearchContext request;
    // Both branches of the conditional need a common pointer type, hence the cast to the
    // interface.
    request.elements() << (webImport ? static_cast<GUI_actionFilterInterface *>(&m_webImport) : filter.get());
    ViewSplitterDisplayData *state = m_views->state("p");
    state->printing_settings.def_columns_table_view.columns = QStringList{"books/title"};
    state->printing_settings.def_columns_table_view.columnCount = 1;
    state->printing_settings.category_sorting.setCategories({"title"});
    state->printing_settings.category_sorting.ascendant = ascending;
    DBRequestInfo info;
    const QString sql = buildSortedViewQuery(request, sources(), state, info, nullptr);
    // For web import both sort keys have to share one clause.
    QCOMPARE(sql.count("ORDER BY"), 1);
    QSqlQuery rows(m_collection->database());
    QVERIFY2(rows.exec(sql), qPrintable(rows.lastError().text() + " in: " + sql));
    // Only books/title is given as a printed column, but grouping by title concerns both tables,
    // so this one index is read for every row.
    const int title = info.columnIndexOf("books", "title");
    QVERIFY(title > 2);
    QStringList titles;
    while (rows.next())
        titles << rows.value(title).toString();
    // With fewer than two rows, any order would pass.
    QVERIFY(titles.size() > 1);
    // The expected order is made from the same titles with QString's comparison by character code,
    // so it tests the order only. Which records appear is checked at the end.
    QStringList sorted = titles;
    std::sort(sorted.begin(), sorted.end());
    if (!ascending)
        std::reverse(sorted.begin(), sorted.end());
    QCOMPARE(titles, sorted);
    checkShowsWhatMatches(request, sql, info);
}

// Runs with a QCoreApplication only, so nothing in these tests may create widgets. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDBSearchContext)
#include "tst_dbsearchcontext.moc"
