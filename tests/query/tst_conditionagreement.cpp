// The in-memory test of a filter decides exactly as its SQL does on the stored rows, and the
// view statement of a request selecting it shows exactly the records its in-memory test takes.
#include "conditionbuilders.h"
#include "dbatomiccondition.h"
#include "dbconditionset.h"
#include "dbfilterdata.h"
#include "dbrequestinfo.h"
#include "dbsearchcontext.h"
#include "dbsearchrequest.h"
#include "fakeactionfilter.h"
#include "fakeviewdisplayfactory.h"
#include "filtercollection.h"
#include "masklayoutloanitemdata.h"
#include "sqlselectbuilder.h"

#include <QSharedPointer>
#include <QSqlRecord>
#include <QtTest>

// Puts each filter to the same collection as SQL and as an in-memory test, and fails when the two
// pick different records. A data row carries a filter, a search text and the expected records;
// filterAgreesWithSql() takes it through the WHERE clause, the counter statement and the view
// statement in turn, comparing each with what the in-memory test takes. The loan test compares a
// computed number of days instead and reads no stored record. Both work on one collection, built
// before the first test and deleted after the last, so no row may change its records.
typedef QSharedPointer<DBFilterData> FilterPointer;
Q_DECLARE_METATYPE(FilterPointer)

namespace
{

// The conditions arrive as new pointers and are handed over to the filter; nothing in this test
// deletes them. The connective is a plain int, and the filter covers only books unless a row names
// other tables.
FilterPointer filter(const QList<DBCondition *> &conditions, int connective = DBConditionSet::And,
                     const QStringList &tables = {"books"})
{
    // A data row is copied into and out of the test's table, and the shared pointer makes those
    // copies refer to one filter that lives as long as the last of them.
    FilterPointer result(new DBFilterData);
    result->setTables(tables);
    result->conditions().connective = connective;
    for (DBCondition *condition : conditions)
        result->addCondition(condition);
    return result;
}

// A filter over every table.
FilterPointer everywhere(const QList<DBCondition *> &conditions = {})
{
    // An empty table list means no restriction, which is why the searches below can return books,
    // films and notes together.
    return filter(conditions, DBConditionSet::And, QStringList());
}

const int And = DBConditionSet::And;
const int Or = DBConditionSet::Or;

} // namespace

class TestConditionAgreement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls the function with the _data suffix first, then runs its partner once for each
    // row it added.
    void filterAgreesWithSql_data();
    void filterAgreesWithSql();
    void loanStateFollowsTheLocalDay_data();
    void loanStateFollowsTheLocalDay();

private:
    // Created in initTestCase() rather than in a constructor, so that a failure to build it is
    // reported as a test failure. It stays null until then.
    FilterCollection *m_collection = nullptr;
};

void TestConditionAgreement::initTestCase()
{
    m_collection = new FilterCollection;
    // A failed check in initTestCase() keeps Qt Test from running the test functions, so no row
    // meets a half-built collection.
    QVERIFY(m_collection->isReady());
    // The test also runs in zones far from UTC; a zone missing from the system would silently
    // be UTC, for Qt and for SQLite alike.
    if (qgetenv("TZ") != "UTC") {
        // Seconds east of UTC, negative to the west. Zero here means that the zone asked for did
        // not take effect, and the loan test would then prove nothing about local days.
        const int offset = QDateTime::currentDateTime().offsetFromUtc();
        QVERIFY2(offset != 0, qgetenv("TZ").constData());
        QSqlQuery query(m_collection->database());
        // Both julianday() calls see the same now within one statement, so their difference is the
        // zone offset in days. Times 24 it is hours: at two hours east SQLite gives 2, and Qt's
        // 7200 seconds divided by 3600 give 2 as well. The rounding removes the floating-point
        // remainder.
        QVERIFY(query.exec(QStringLiteral("SELECT round((julianday('now','localtime') - julianday('now')) * 24)")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), offset / 3600);
    }
}

void TestConditionAgreement::cleanupTestCase()
{
    delete m_collection;
}

// Expected records are written as the first letter of the table and the id, separated by one blank
// and sorted as text; an empty string expects no record. Trashed records belong in the list too,
// because the WHERE clause does not leave them out.
void TestConditionAgreement::filterAgreesWithSql_data()
{
    QTest::addColumn<FilterPointer>("filter");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("expected");

    const qint64 bought = FilterCollection::day(QDate(2020, 1, 5));
    // Built in UTC so that the bound is the same number of seconds in whichever zone the test
    // runs.
    const qint64 y2000 = FilterCollection::seconds(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC));
    const QString tag = QStringLiteral("reserved_tag_3");
    const QString loan = reservedLoanEnabledName();

    // Text comparators on a text and a text-tab column.
    QTest::newRow("contains") << filter({atom("title", 0, "dune")}) << ""
                              << "b1 b7";
    // b7 also contains the word but only at its end, so it separates this comparator from the two
    // around it.
    QTest::newRow("starts with") << filter({atom("title", 1, "dune")}) << ""
                                 << "b1";
    QTest::newRow("ends with") << filter({atom("title", 2, "dune")}) << ""
                               << "b1 b7";
    QTest::newRow("exact") << filter({atom("title", 3, "dune")}) << ""
                           << "b1";
    // b6 is absent although its title is not dune: it has no title, and NOT LIKE on NULL yields
    // NULL, which a WHERE clause does not accept.
    QTest::newRow("no exact") << filter({atom("title", 15, "dune")}) << ""
                              << "b2 b3 b4 b5 b7";
    QTest::newRow("quote") << filter({atom("title", 0, "l'or")}) << ""
                           << "b2";
    // Unescaped, the percent sign would be a LIKE wildcard and the row would accept a title with
    // 100 followed by anything.
    QTest::newRow("percent") << filter({atom("title", 0, "100%")}) << ""
                             << "b3";
    // Unescaped, the underscore would stand for any one character, so a title beginning with axb
    // would pass too.
    QTest::newRow("underscore") << filter({atom("title", 1, "a_b")}) << ""
                                << "b4";
    // The backslash is the escape character of the LIKE texts, so it has to be escaped itself to
    // be found as a letter.
    QTest::newRow("backslash") << filter({atom("author", 3, "a\\b")}) << ""
                               << "b7";
    QTest::newRow("accent and case") << filter({atom("author", 0, "emile")}) << ""
                                     << "b2";
    // The pattern is then just wildcards, which match any text, even the empty one of b5, but not
    // the missing title of b6.
    QTest::newRow("empty value contains") << filter({atom("title", 0, "")}) << ""
                                          << "b1 b2 b3 b4 b5 b7";
    // Empty and missing differ: b5 holds an empty title and matches, b6 holds none and does not.
    QTest::newRow("empty value exact") << filter({atom("title", 3, "")}) << ""
                                       << "b5";
    // A text comparator treats a missing value as empty text, so this asks for authors that are
    // present and not empty.
    QTest::newRow("empty value no exact") << filter({atom("author", 15, QVariant())}) << ""
                                          << "b1 b2 b7";
    QTest::newRow("text tab") << filter({atom("reserved_text_tab_summary", 2, "sand")}) << ""
                              << "b1 b5";
    // b5 ends with sand in the row before and is missing here, so its text is the word alone,
    // while b1 has more in front of it.
    QTest::newRow("text tab no exact") << filter({atom("reserved_text_tab_summary", 15, "sand")}) << ""
                                       << "b1 b2";

    // Number comparators on a real, integer and date columns.
    QTest::newRow("real equals") << filter({atom("pages", 4, 412)}) << ""
                                 << "b1";
    QTest::newRow("real superior") << filter({atom("pages", 5, 10)}) << ""
                                   << "b1 b4 b5";
    QTest::newRow("real inferior") << filter({atom("pages", 6, 10)}) << ""
                                   << "b2 b7";
    QTest::newRow("real superior equals") << filter({atom("pages", 7, 412)}) << ""
                                          << "b1 b4";
    // Only b2 holds 0. b3 and b6 have no number, and a comparison with NULL does not pass, so
    // missing is not taken as zero.
    QTest::newRow("real inferior equals") << filter({atom("pages", 8, 0)}) << ""
                                          << "b2";
    QTest::newRow("real equals fraction") << filter({atom("pages", 4, 12.5)}) << ""
                                          << "b5";
    // The value is turned into a number before it is compared, so 412 given as text finds the same
    // record as the number.
    QTest::newRow("real equals text value") << filter({atom("pages", 4, "412")}) << ""
                                            << "b1";
    // With six significant digits the value would be written as 1.23457e+06, which is 1234570, and
    // b4 would be missed.
    QTest::newRow("seven digits") << filter({atom("pages", 4, 1234567)}) << ""
                                  << "b4";
    QTest::newRow("above seven digits") << filter({atom("pages", 5, 1234566.5)}) << ""
                                        << "b4";
    // Without a value, equals asks for records where the column is NULL.
    QTest::newRow("no value equals") << filter({atom("pages", 4)}) << ""
                                     << "b3 b6";
    // Without a value, superior asks for any stored number, so b2 with its 0 passes as well.
    QTest::newRow("no value superior") << filter({atom("pages", 5)}) << ""
                                       << "b1 b2 b4 b5 b7";
    // With 0, code 16 joins the 0 of b2 to the missing numbers of b3 and b6; plain equals would
    // find b2 alone.
    QTest::newRow("zero or empty") << filter({atom("pages", 16, 0)}) << ""
                                   << "b2 b3 b6";
    // A missing value counts as 0 for code 16, so this again asks for zero or nothing.
    QTest::newRow("zero or empty without value") << filter({atom("length", 16)}, And, {"films"}) << ""
                                                 << "f2 f3 f4";
    // With a number other than 0, code 16 is plain equality and missing values no longer pass.
    QTest::newRow("code 16 number") << filter({atom("pages", 16, 3)}) << ""
                                    << "b7";
    // The SQL compares with NULL here, which is true for no record, so the in-memory test has to
    // refuse every record too.
    QTest::newRow("not a number") << filter({atom("pages", 4, qQNaN())}) << ""
                                  << "";
    QTest::newRow("rank superior") << filter({atom("rating", 5, 50)}) << ""
                                   << "b1 b4";
    QTest::newRow("checked") << filter({atom("read", 13)}) << ""
                             << "b1 b4";
    // A record that was given no state counts as unchecked, which a bare comparison with 1 would
    // miss.
    QTest::newRow("unchecked") << filter({atom("read", 14)}) << ""
                               << "b2 b3 b5 b6 b7";
    // The check comparators test for the value 1 whatever the column's type, and no rating here is
    // exactly 1.
    QTest::newRow("check on rank") << filter({atom("rating", 13)}) << ""
                                   << "";
    // For the same reason every date, and every missing date, passes as not being 1.
    QTest::newRow("check on date") << filter({atom("bought", 14)}) << ""
                                   << "b1 b2 b3 b4 b5 b6 b7";
    QTest::newRow("date equals") << filter({atom("bought", 4, bought)}) << ""
                                 << "b1 b5";
    // Days are whole numbers, so being above the day before is the same as being on the day or
    // later, and b1 and b5 pass as in the row above.
    QTest::newRow("date superior") << filter({atom("bought", 5, bought - 1)}) << ""
                                   << "b1 b5";
    QTest::newRow("date before 1970") << filter({atom("bought", 8, FilterCollection::day(QDate(1970, 1, 1)))}) << ""
                                      << "b4";
    QTest::newRow("date no value") << filter({atom("bought", 4)}) << ""
                                   << "b2 b3 b6 b7";
    // On a date, code 16 stays plain equality and has no branch for zero or missing values.
    QTest::newRow("date code 16") << filter({atom("bought", 16, bought)}) << ""
                                  << "b1 b5";
    QTest::newRow("date-time after") << filter({atom("seen", 5, y2000)}) << ""
                                     << "b1 b5";
    // Moments before 1970 are negative seconds, so the column has to be compared as a signed
    // number.
    QTest::newRow("date-time before 1970") << filter({atom("seen", 6, 0)}) << ""
                                           << "b4";
    // The bound is above 2147483647, the largest 32-bit signed integer, so a narrowing anywhere on
    // the way would turn it negative.
    QTest::newRow("date-time after 2038") << filter({atom("seen", 7, qint64(2208988800))}) << ""
                                          << "b5";

    // Loans: lent, late, returned and no end date.
    QTest::newRow("not lent") << filter({atom(loan, 9)}) << ""
                              << "b3 b4 b5 b6";
    QTest::newRow("lent") << filter({atom(loan, 10)}) << ""
                          << "b1 b2 b7";
    QTest::newRow("lent on time") << filter({atom(loan, 11)}) << ""
                                  << "b1 b7";
    // Late is a negative number of days left; together with the row above it makes up exactly the
    // lent books.
    QTest::newRow("lent late") << filter({atom(loan, 12)}) << ""
                               << "b2";
    // The loan comparators ignore the value of the column they are set on, so pages gives the same
    // answer as the loan column.
    QTest::newRow("loan on another column") << filter({atom("pages", 10)}) << ""
                                            << "b1 b2 b7";

    // Simple lists and prices in two currencies.
    QTest::newRow("simple list") << filter({atom(tag, 4, 1)}, And, {"books", "films"}) << ""
                                 << "b3 b5 b7 f3";
    QTest::newRow("simple list checked") << filter({atom(tag, 13)}, And, {"books", "films"}) << ""
                                         << "b3 b5 b7 f3";
    QTest::newRow("price equals") << filter({atom("price", 17, "12.50 EUR")}) << ""
                                  << "b1";
    QTest::newRow("price superior") << filter({atom("price", 18, "12 EUR")}) << ""
                                    << "b1 b2";
    // b4 and b5, which equal the empty price two rows further down, also count as below an amount.
    QTest::newRow("price inferior") << filter({atom("price", 19, "12 EUR")}) << ""
                                    << "b4 b5 b7";
    // The amounts stand in different currencies, so the number alone cannot decide: the currency
    // text has to reach the comparison.
    QTest::newRow("price superior equals") << filter({atom("price", 20, "20 USD")}) << ""
                                           << "b2";
    QTest::newRow("price inferior equals") << filter({atom("price", 21, "10 EUR")}) << ""
                                           << "b4 b5 b7";
    QTest::newRow("price without value") << filter({atom("price", 17)}) << ""
                                         << "b4 b5";

    // Conditions that apply nowhere or only to some tables.
    QTest::newRow("tables gone") << filter({atom("title", 0, "dune")}, And, {"livres"}) << ""
                                 << "";
    // A column no table has makes the condition valid nowhere, so books drops out entirely. The
    // rows below differ: their conditions are valid but write no SQL, and books stays
    // unrestricted.
    QTest::newRow("unknown column") << filter({atom("nosuch", 0, "x")}) << ""
                                    << "";
    QTest::newRow("no comparator") << filter({atom("title", -1, "x")}) << ""
                                   << "b1 b2 b3 b4 b5 b6 b7";
    QTest::newRow("no field") << filter({atom("", 0, "x")}) << ""
                              << "b1 b2 b3 b4 b5 b6 b7";
    QTest::newRow("comparator the column refuses") << filter({atom("title", 5, 3)}) << ""
                                                   << "b1 b2 b3 b4 b5 b6 b7";
    QTest::newRow("deleted mask item") << filter({atom("memo", 0, "dune")}, And, {"notes"}) << ""
                                       << "n1 n2";
    // Books has no director column and is dropped from the filter, rather than contributing its
    // records unfiltered.
    QTest::newRow("column of one table") << filter({atom("director", 3, "lynch")}, And, {"books", "films"}) << ""
                                         << "f1";

    // Sets: OR, AND, nested, negated, empty, a connective that isn't one.
    QTest::newRow("or") << filter({atom("title", 0, "dune"), atom("pages", 5, 100)}, Or) << ""
                        << "b1 b4 b7";
    QTest::newRow("and") << filter({atom("title", 0, "dune"), atom("read", 13)}) << ""
                         << "b1";
    // b3 has no page count, so its inner set is NULL or true, which is true thanks to the percent
    // sign in its title.
    QTest::newRow("nested") << filter(
                                   {atom("read", 14), conditionSet(Or, {atom("pages", 6, 10), atom("title", 0, "%")})})
                            << ""
                            << "b2 b3 b7";
    // b3 and b6 have no page count: the inner test is NULL for them, its negation stays NULL, and
    // they are left out of both the set and its opposite.
    QTest::newRow("negated set") << filter({conditionSet(And, {atom("pages", 5, 10)}, true)}) << ""
                                 << "b2 b7";
    // For b3 the set is NULL or false, still NULL after the negation. b5 fails because its empty
    // title makes the set true.
    QTest::newRow("negated or set") << filter({conditionSet(Or, {atom("pages", 5, 10), atom("title", 3, "")}, true)})
                                    << ""
                                    << "b2 b7";
    // The unchecked test asks for NULL explicitly and so is either true or false, which lets its
    // negation give exactly the checked books.
    QTest::newRow("negated check") << filter({conditionSet(And, {atom("read", 14)}, true)}) << ""
                                   << "b1 b4";
    // Neither child writes any SQL, so the whole inner set vanishes and only the check remains.
    // Reading it as false would select nothing.
    QTest::newRow("or set that applies nowhere")
        << filter({atom("read", 13), conditionSet(Or, {atom("title", 5, 3), atom("title", -1, "b")})}) << ""
        << "b1 b4";
    QTest::newRow("empty set") << filter({conditionSet(And, {})}) << ""
                               << "b1 b2 b3 b4 b5 b6 b7";
    // A set with an unknown connective is dropped as if empty, even though its children would
    // apply.
    QTest::newRow("connective 2") << filter({conditionSet(2, {atom("title", 0, "dune"), atom("read", 13)})}) << ""
                                  << "b1 b2 b3 b4 b5 b6 b7";
    // A set is valid for a table only when each child is, under OR too. Books lacks director and
    // films lacks author, so both tables drop out.
    QTest::newRow("conditions fitting no table")
        << filter({conditionSet(Or, {atom("director", 3, "godard"), atom("author", 0, "zola")})}, And,
                  {"books", "films"})
        << ""
        << "";

    // Quick searches, alone and over a filter.
    QTest::newRow("search") << everywhere() << "dune"
                            << "b1 b7 f1 f2 n1 n2";
    // The comma separates words that must both be found: f2 has dune but not lynch and is gone.
    // The case of the words does not matter.
    QTest::newRow("search two words") << everywhere() << "Dune, lynch"
                                      << "f1 n1 n2";
    QTest::newRow("search table") << everywhere() << "[books] dune"
                                  << "b1 b7";
    QTest::newRow("search table alone") << everywhere() << "[films]"
                                        << "f1 f2 f3 f4";
    QTest::newRow("search table case") << everywhere() << "[BOOKS] dune"
                                       << "b1 b7";
    // Naming fields limits the search to their tables, so the notes no longer appear.
    QTest::newRow("search fields") << everywhere() << "[books.title,films.director] dune"
                                   << "b1 b7";
    // A search writes no condition for a field that has no place in the form, so the words have no
    // effect and the whole named table is shown.
    QTest::newRow("search unplaced field") << everywhere() << "[books.author] zola"
                                           << "b1 b2 b3 b4 b5 b6 b7";
    QTest::newRow("search unknown table") << everywhere() << "[livres] dune"
                                          << "";
    QTest::newRow("search percent") << everywhere() << "100%"
                                    << "b3 f4 n1 n2";
    QTest::newRow("search underscore") << everywhere() << "a_b"
                                       << "b4 n1 n2";
    QTest::newRow("search quote") << everywhere() << "l'or"
                                  << "b2 n1 n2";
    // One letter in brackets is not taken for a table name: an unknown table selects nothing,
    // while this keeps the two notes like a free search.
    QTest::newRow("search one letter in brackets") << everywhere() << "[a]"
                                                   << "n1 n2";
    // The search narrows the filter: dune alone gives b1 and b7, the page count b1, b4 and b5, and
    // only b1 is in both.
    QTest::newRow("search over a filter") << filter({atom("pages", 5, 10)}) << "[books] dune"
                                          << "b1";
    QTest::newRow("search over a list") << filter({atom(tag, 4, 1)}, And, {"films", "books"}) << "mépris"
                                        << "f3";
}

// Each table is first compared on its own, then the whole answer with the row's list, the counter
// and the view statement. A failed check returns at once, so the later comparisons may rely on the
// earlier ones.
void TestConditionAgreement::filterAgreesWithSql()
{
    QFETCH(FilterPointer, filter);
    QFETCH(QString, search);
    QFETCH(QString, expected);

    const DBTableFactory *tables = m_collection->tables();
    DBSearchRequest request;
    request.parse(search);
    // A null pointer means no search at all, which also decides below whether the counter is
    // compared.
    const DBSearchRequest *searchRequest = search.isEmpty() ? nullptr : &request;

    const QStringList valid = filter->validTables(tables);
    QStringList matches;
    int counted = 0;
    // Goes over every table, not just the valid ones: for the others the selection stays empty and
    // the in-memory test has to refuse each record.
    for (const QString &table : tables->tableNames()) {
        QSet<qint64> selected;
        if (valid.contains(table)) {
            const QString where = filter->whereClause(tables, table, searchRequest);
            QString error;
            // Selected as the statements of the views and counters select it, loan state included.
            const QString select = SqlSelectBuilder::loanEnabledColumn(
                tables, table,
                QLatin1String("SELECT id, reserved_loan_enabled FROM ") + DBSqlUtil::quoteIdentifier(table));
            // An empty clause means the whole table, and the keyword must then be left out, since
            // WHERE with nothing after it is a syntax error.
            selected =
                m_collection->ids(select + (where.isEmpty() ? QString() : QLatin1String(" WHERE ") + where), &error);
            // A failed statement would look like an empty selection and could agree with an
            // in-memory test that matches nothing.
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        QSet<qint64> matched;
        for (const DBRecordSnapshot &record : m_collection->snapshots(table)) {
            if (filter->matches(tables, record, searchRequest))
                matched.insert(record.id());
            // Trashed records are matched but not counted, as the counter and the view statement
            // leave them out while the bare WHERE clause keeps them.
            if (filter->matches(tables, record, searchRequest) && record.value("reserved_trash_tag").isNull())
                ++counted;
        }
        QCOMPARE(matched, selected);
        QList<qint64> sorted = matched.values();
        std::sort(sorted.begin(), sorted.end());
        for (qint64 id : sorted)
            matches << table.left(1) + QString::number(id);
    }
    // Both sides could agree on a wrong answer: the records each case is meant to select.
    matches.sort();
    // The sort is by text, so a b10 would come before b2; expected lists have to be written in
    // that order.
    QCOMPARE(matches.join(QLatin1Char(' ')), expected);

    // Its counter counts the same records, the trash left out.
    if (!searchRequest) {
        QSqlQuery count(m_collection->database());
        // Even a filter without any valid table must give a statement that returns one row,
        // holding 0.
        QVERIFY2(count.exec(filter->countSql(tables)) && count.next(), qPrintable(count.lastError().text()));
        QCOMPARE(count.value(0).toInt(), counted);
    }

    // The views' statement for a request selecting the filter, with a view showing some
    // columns, shows the records the request's in-memory test takes.
    FakeActionFilter element(filter.data(), QStringLiteral("element"));
    // The context receives pointers to locals, so the element is declared before it and outlives
    // it.
    DBSearchContext context;
    context.elements() << &element;
    context.setRequest(request);
    FakeViewDisplayFactory views;
    // The state is looked up by the element's name; under another name the column setup would not
    // belong to the filter being shown.
    TableViewColumnDefinition &columns = views.state(QStringLiteral("element"))->def_columns_table_view;
    // Each entry is one view column listing the table and field pairs that share it. The last
    // names books only, so films and notes have nothing at that position.
    columns.columns = QStringList{"books/title|films/title|notes/memo", "books/price|films/director", "books/read"};
    columns.columnCount = columns.columns.size();
    const ViewRequestSources sources{tables, &m_collection->masks, &m_collection->collection.dbData, nullptr};
    DBRequestInfo info;
    // Fills info along with the statement, and takes the search from the context, the same one
    // matchesRecord() uses further down.
    const QString sql = buildViewQuery(context, sources, &views, info, searchRequest ? &context.request() : nullptr);
    QStringList shown;
    // An empty statement means there is nothing to show, and taken must then be empty as well.
    if (!sql.isEmpty()) {
        QSqlQuery rows(m_collection->database());
        QVERIFY2(rows.exec(sql), qPrintable(rows.lastError().text() + QLatin1String(" in: ") + sql));
        while (rows.next()) {
            // The description filled with the statement has to agree with the columns the rows
            // really have, since readers find cells by index.
            QCOMPARE(rows.record().count(), info.columnCount());
            shown << rows.value(DBRequestInfo::tableColumn).toString() + QLatin1Char(' ') +
                         rows.value(DBRequestInfo::idColumn).toString();
        }
    }
    QStringList taken;
    for (const QString &table : tables->tableNames()) {
        for (const DBRecordSnapshot &record : m_collection->snapshots(table)) {
            if (record.value("reserved_trash_tag").isNull() && context.matchesRecord(tables, record))
                taken << table + QLatin1Char(' ') + QString::number(record.id());
        }
    }
    // Compared as sorted lists, not sets: the order of the rows is left open, but a record shown
    // twice fails.
    shown.sort();
    taken.sort();
    QCOMPARE(shown, taken);
}

void TestConditionAgreement::loanStateFollowsTheLocalDay_data()
{
    QTest::addColumn<int>("daysLeft");
    // Negative days are overdue and 0 is the last day in time; the three rows sit on either side
    // of that limit.
    QTest::newRow("due yesterday") << -1;
    QTest::newRow("due today") << 0;
    QTest::newRow("due tomorrow") << 1;
}

// Due dates are local calendar days: a loan due on the local today is due today whatever the
// UTC day, in the statements and in memory alike.
void TestConditionAgreement::loanStateFollowsTheLocalDay()
{
    QFETCH(int, daysLeft);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read once and compared again after both results are in, because the SQL and the
        // in-memory test each ask for the day themselves.
        const QDate today = QDate::currentDate();
        const qint64 end = today.addDays(daysLeft).toJulianDay();
        QSqlQuery query(m_collection->database());
        // The inner select supplies the one column the expression reads, so the state is computed
        // without writing a loan to the collection.
        QVERIFY(query.prepare(QLatin1String("SELECT ") + MaskLayoutLoanItemData::loanStateExpression() +
                              QLatin1String(" FROM (SELECT ? AS reserved_loan_date_end)")));
        query.addBindValue(end);
        QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
        const int inSql = query.value(0).toInt();
        // Holds nothing but the end date, as a Julian day number like the one bound in the
        // statement.
        DBRecordSnapshot record(QStringLiteral("books"));
        record.setValue(reservedLoanDateEndName(), end);
        const QVariant inMemory = DBAtomicCondition::loanState(m_collection->tables(), record);
        // The local day turned meanwhile: once more.
        if (QDate::currentDate() != today)
            continue;
        QCOMPARE(inSql, daysLeft);
        QCOMPARE(inMemory.toInt(), daysLeft);
        // Late days are the days left with the sign turned and cut off at 0: -1 gives 1, while 0
        // and 1 both give 0.
        QCOMPARE(MaskLayoutLoanItemData::lateDays(inSql), qMax(0, -daysLeft));
        return;
    }
    // Reached only when the day changed during both attempts, since a finished comparison has
    // returned by then.
    QFAIL("the local day kept turning");
}

// Provides a main() with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestConditionAgreement)
#include "tst_conditionagreement.moc"
