// The SQL texts of atomic conditions and condition sets, their XML form and set semantics.
#include "conditionbuilders.h"
#include "dbatomiccondition.h"
#include "dbconditionset.h"
#include "dbfilterdata.h"
#include "dbrecordsnapshot.h"
#include "filtertables.h"

#include <QtTest>

#include <memory>

namespace
{

// A condition whose text is fixed, to show how sets join their children.
class TextCondition : public DBCondition
{
public:
    // An empty text stands for a child that does not apply; the outcome is then ignored.
    explicit TextCondition(const QString &text, Outcome outcome = Outcome::True) : m_text(text), m_outcome(outcome) {}
    bool refersToTable(const DBTableFactory *, const QString &) const override { return !m_text.isEmpty(); }
    // Valid everywhere, so only the text and the outcome decide what a set makes of this child.
    bool isValidForTable(const DBTableFactory *, const QString &) const override { return true; }
    // Uses none of its arguments, which is what allows the set tests below to pass null for the
    // tables.
    QString sqlWhere(const QString &, const DBFilterData *, const DBTableFactory *,
                     const DBSearchRequest *) const override
    {
        return m_text;
    }
    Outcome evaluate(const DBTableFactory *, const DBRecordSnapshot &) const override
    {
        // Keeps the rule the real conditions are held to: a condition applies exactly when it
        // writes a text.
        return m_text.isEmpty() ? Outcome::NotApplied : m_outcome;
    }

private:
    QString m_text;
    Outcome m_outcome;
};

} // namespace

// Compares the SQL texts as strings, blanks included, and runs no statement. Texts, outcomes and
// the applied state are checked side by side because they must not drift apart: a condition that
// writes nothing must report that it was not evaluated.
class TestDBConditions : public QObject
{
    Q_OBJECT

private slots:
    void atomicSql_data();
    void atomicSql();
    void comparatorNames();
    void tagFields_data();
    void tagFields();
    void tablesOfConditions();
    void newConditionMatchesNothing();
    void setSql_data();
    void setSql();
    void setOutcome_data();
    void setOutcome();
    void setOwnership();
    void nestedSetsThroughXml();

private:
    // Describes the tables and columns the conditions are resolved against; the tests here only
    // read it.
    FilterTables m_tables;
};

// The realtime column marks a condition as part of a quick search. An empty expected text means
// that the condition does not apply to the table, not that it fails.
void TestDBConditions::atomicSql_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("comparator");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("realtime");
    QTest::addColumn<QString>("sql");

    const QVariant none;
    // The loan state is written without its table, unlike the other columns: it is a computed
    // column of the surrounding select.
    const QString state = QStringLiteral("\"reserved_loan_enabled\"");
    QTest::newRow("superior equals") << "books"
                                     << "pages" << 7 << QVariant(12.5) << false << "\"books\".\"pages\"  >= 12.5";
    // An equals sign followed by NULL would be true for no record, so a missing value changes the
    // operator itself.
    QTest::newRow("equals without value") << "books"
                                          << "pages" << 4 << none << false << "\"books\".\"pages\"  is NULL";
    QTest::newRow("superior without value") << "books"
                                            << "pages" << 5 << none << false << "\"books\".\"pages\"  is not NULL";
    // A quote inside an SQL string literal is doubled; a single one would end the literal after
    // the l.
    QTest::newRow("quote doubled") << "books"
                                   << "title" << 0 << QVariant("l'or") << false
                                   << "\"books\".\"title\" LIKE '%l''or%' ESCAPE '\\'";
    QTest::newRow("no exact match") << "books"
                                    << "title" << 15 << QVariant("dune") << false
                                    << "\"books\".\"title\" NOT  LIKE 'dune' ESCAPE '\\'";
    QTest::newRow("wildcards escaped") << "books"
                                       << "title" << 1 << QVariant("100%_\\") << false
                                       << "\"books\".\"title\" LIKE '100\\%\\_\\\\%' ESCAPE '\\'";
    QTest::newRow("ends with") << "books"
                               << "reserved_text_tab_summary" << 2 << QVariant("x") << false
                               << "\"books\".\"reserved_text_tab_summary\" LIKE '%x' ESCAPE '\\'";
    // Prices are compared by a function that SQLite does not have built in, so the connection must
    // register it before such a text can run. The number is passed as text.
    QTest::newRow("price") << "books"
                           << "price" << 19 << QVariant(20) << false
                           << " IS_INFERIOR_PRICE  (\"books\".\"price\", '20')";
    // A missing price is passed as empty text; there is no switch to a NULL test as for numbers.
    QTest::newRow("price without value") << "books"
                                         << "price" << 21 << none << false
                                         << " IS_INFERIOR_EQUALS_PRICE  (\"books\".\"price\", '')";
    QTest::newRow("simple list") << "films"
                                 << "reserved_tag_3" << 4 << QVariant(1) << false
                                 << "\"films\".\"reserved_tag_3\"  = 1";
    // Means the same as the row before but has one blank fewer, because the two comparators build
    // their texts differently.
    QTest::newRow("simple list checked") << "films"
                                         << "reserved_tag_3" << 13 << none << false
                                         << "\"films\".\"reserved_tag_3\" = 1";
    // For a missing value the first half is NULL, so the second half is needed to take the record
    // as unchecked.
    QTest::newRow("unchecked") << "books"
                               << "read" << 14 << none << false
                               << "((\"books\".\"read\" != 1 ) OR (\"books\".\"read\" is NULL ))";
    QTest::newRow("code 16 zero") << "books"
                                  << "pages" << 16 << QVariant(0) << false
                                  << "((\"books\".\"pages\" = 0 ) OR (\"books\".\"pages\" is NULL ))";
    // A missing value is written as 0 here, whereas comparator 4 without a value asks for NULL
    // alone.
    QTest::newRow("code 16 without value")
        << "books"
        << "rating" << 16 << none << false << "((\"books\".\"rating\" = 0 ) OR (\"books\".\"rating\" is NULL ))";
    // Only 0 brings in the missing values; any other number is a plain equality.
    QTest::newRow("code 16 three") << "books"
                                   << "pages" << 16 << QVariant(3) << false << "\"books\".\"pages\" = 3";
    // Every digit of the number, not six significant ones.
    QTest::newRow("seven digits") << "books"
                                  << "pages" << 5 << QVariant(1234567) << false << "\"books\".\"pages\"  > 1234567";
    // Seventeen significant digits are enough to read back the same double, so SQLite compares
    // with the very number the in-memory test holds.
    QTest::newRow("real to 17 digits") << "books"
                                       << "pages" << 6 << QVariant(0.1) << false
                                       << "\"books\".\"pages\"  < 0.10000000000000001";
    QTest::newRow("number as text") << "books"
                                    << "pages" << 4 << QVariant("12.5") << false << "\"books\".\"pages\"  = 12.5";
    // SQL has no literal for it, and NULL makes the comparison fail for every record, as a
    // comparison with NaN does in C++.
    QTest::newRow("not a number") << "books"
                                  << "pages" << 4 << QVariant(qQNaN()) << false << "\"books\".\"pages\"  = NULL";
    QTest::newRow("date") << "books"
                          << "bought" << 8 << QVariant(2459000) << false << "\"books\".\"bought\"  <= 2459000";
    // No branch for 0 or NULL as on the number columns: a date uses code 16 as simple equality.
    QTest::newRow("date code 16") << "books"
                                  << "bought" << 16 << QVariant(2459000) << false << "\"books\".\"bought\"  = 2459000";
    // The value does not fit into 32 bits, so it has to be carried as qint64 until it is written.
    QTest::newRow("date-time after 2038")
        << "books"
        << "seen" << 5 << QVariant(qint64(4102444800)) << false << "\"books\".\"seen\"  > 4102444800";
    QTest::newRow("check on a date") << "books"
                                     << "bought" << 13 << none << false << "\"books\".\"bought\" = 1";
    // The state is either a number of days or a value above 2000000, and the limit keeps the two
    // apart.
    QTest::newRow("not lent") << "books"
                              << "reserved_loan_enabled" << 9 << none << false << "(" + state + " > 2000000)";
    QTest::newRow("lent") << "books"
                          << "reserved_loan_enabled" << 10 << none << false << "(" + state + " < 2000000)";
    // A loan due today has 0 days left and is still on time.
    QTest::newRow("lent on time") << "books"
                                  << "reserved_loan_enabled" << 11 << none << false
                                  << "(" + state + " < 2000000) AND (" + state + " >= 0)";
    QTest::newRow("lent late") << "books"
                               << "reserved_loan_enabled" << 12 << none << false
                               << "(" + state + " < 2000000) AND (" + state + " < 0)";
    // The films table has no loans, so there is no state to read and the condition is left out.
    QTest::newRow("loan in a table without loans") << "films"
                                                   << "length" << 10 << none << false << "";
    // The table's name is known while the text is written, so the restriction becomes a constant,
    // 1 or 0. The case of the name does not matter.
    QTest::newRow("table restriction named") << "books"
                                             << "reserved_table_name" << 3 << QVariant("Books") << true << "1";
    // This is a condition that applies and fails, which is different from an empty text: 0 keeps
    // out every row of films.
    QTest::newRow("table restriction other") << "films"
                                             << "reserved_table_name" << 3 << QVariant("books") << true << "0";
    // This row and the next differ only in the realtime flag: a quick search skips a field the
    // form does not place, a stored filter still uses it.
    QTest::newRow("realtime on an unplaced field") << "books"
                                                   << "author" << 0 << QVariant("x") << true << "";
    QTest::newRow("unplaced field in a filter")
        << "books"
        << "author" << 0 << QVariant("x") << false << "\"books\".\"author\" LIKE '%x%' ESCAPE '\\'";
    QTest::newRow("column the table lacks") << "films"
                                            << "pages" << 4 << QVariant(1) << false << "";
    QTest::newRow("comparator the column refuses") << "books"
                                                   << "title" << 5 << QVariant(1) << false << "";
    // A price accepts its own comparators, and one for text is dropped rather than applied to the
    // stored price text.
    QTest::newRow("text comparator on a price") << "books"
                                                << "price" << 0 << QVariant("1") << false << "";
    QTest::newRow("no comparator") << "books"
                                   << "title" << -1 << QVariant("x") << false << "";
    QTest::newRow("no field") << "books"
                              << "" << 0 << QVariant("x") << false << "";
    // The id is a column of every table but not one that a condition can test.
    QTest::newRow("id") << "books"
                        << "id" << 4 << QVariant(1) << false << "";
    // The list number has to run to the end of the name, so this is an unknown column and writes
    // nothing.
    QTest::newRow("tag prefix and letters") << "books"
                                            << "reserved_tag_3a" << 4 << QVariant(1) << false << "";
}

void TestDBConditions::atomicSql()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(int, comparator);
    QFETCH(QVariant, value);
    QFETCH(bool, realtime);
    QFETCH(QString, sql);
    // atom() returns a new condition that the caller owns.
    std::unique_ptr<DBAtomicCondition> condition(atom(field, comparator, value));
    // Set before the text is asked for, as the same field and value can give a different text with
    // it.
    condition->isRealtimeSearch = realtime;
    QCOMPARE(condition->sqlWhere(table, nullptr, &m_tables.tables, nullptr), sql);
    // Its in-memory test applies exactly where it writes a text.
    bool evaluated = true;
    // The record holds no values, so the result says nothing and only the flag is looked at. It
    // starts as true, so rows without a text pass only when the call clears it.
    condition->matches(&m_tables.tables, DBRecordSnapshot(table, 1), &evaluated);
    QCOMPARE(evaluated, !sql.isEmpty());
}

void TestDBConditions::comparatorNames()
{
    QCOMPARE(DBAtomicCondition::comparatorName(0), QStringLiteral("CONTAINS"));
    // Codes 4 and 16 are different comparators that may share a name, so a name does not lead back
    // to one code.
    QCOMPARE(DBAtomicCondition::comparatorName(16), QStringLiteral("EQUALS"));
    QCOMPARE(DBAtomicCondition::comparatorName(21), QStringLiteral("INFERIOR_EQUALS"));
    QCOMPARE(DBAtomicCondition::comparatorName(11), QStringLiteral("Lended on time"));
    // The codes run from 0 to 21, and anything outside gives an empty name instead of reading past
    // the list.
    QVERIFY(DBAtomicCondition::comparatorName(22).isEmpty());
    QVERIFY(DBAtomicCondition::comparatorName(-1).isEmpty());
}

void TestDBConditions::tagFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("tag");
    // A list column is the prefix followed by digits and nothing else, in exactly this case.
    QTest::newRow("list 7") << "reserved_tag_7" << true;
    QTest::newRow("list 123") << "reserved_tag_123" << true;
    // The prefix alone names no list.
    QTest::newRow("no number") << "reserved_tag_" << false;
    QTest::newRow("letters after") << "reserved_tag_7x" << false;
    QTest::newRow("other case") << "Reserved_tag_7" << false;
    QTest::newRow("other column") << "reserved_trash_tag" << false;
}

void TestDBConditions::tagFields()
{
    QFETCH(QString, field);
    QFETCH(bool, tag);
    std::unique_ptr<DBAtomicCondition> condition(atom(field, 4, 1));
    QCOMPARE(condition->isTagField(), tag);
    // A list column is every table's; any other unknown column no table's.
    QCOMPARE(condition->refersToTable(&m_tables.tables, QStringLiteral("films")), tag);
    // A tag field passes for a table without a look at its columns, so both questions have the
    // same answer here.
    QCOMPARE(condition->isValidForTable(&m_tables.tables, QStringLiteral("films")), tag);
}

// Two questions are kept apart: whether a condition names something in the table, and whether the
// table may stay in the filter because of it.
void TestDBConditions::tablesOfConditions()
{
    DBTableFactory *tables = &m_tables.tables;
    // Without a field there is nothing the table could lack, so the condition is valid, yet it
    // refers to no column.
    std::unique_ptr<DBAtomicCondition> noField(atom(QString(), 0, "x"));
    QVERIFY(noField->isValidForTable(tables, "books"));
    QVERIFY(!noField->refersToTable(tables, "books"));

    std::unique_ptr<DBAtomicCondition> director(atom("director", 0, "x"));
    QVERIFY(director->refersToTable(tables, "films"));
    QVERIFY(!director->refersToTable(tables, "books"));
    QVERIFY(!director->isValidForTable(tables, "books"));

    // An empty set follows from the same rules: no child objects, so it is valid, and no child
    // names a column, so it refers to nothing.
    DBConditionSet set;
    QVERIFY(set.isValidForTable(tables, "books"));
    QVERIFY(!set.refersToTable(tables, "books"));
    set.addCondition(atom("title", 0, "x"));
    set.addCondition(atom("director", 0, "x"));
    // One child is enough to refer to a table, but each has to be valid for it: books has title
    // and lacks director, films has both.
    QVERIFY(set.refersToTable(tables, "books"));
    QVERIFY(!set.isValidForTable(tables, "books"));
    QVERIFY(set.isValidForTable(tables, "films"));
}

// A fresh condition is not evaluated and does not match. A set drops it because it has no text, so
// adding one does not empty the result.
void TestDBConditions::newConditionMatchesNothing()
{
    DBAtomicCondition condition;
    QVERIFY(!condition.isValid());
    QVERIFY(condition.sqlWhere("books", nullptr, &m_tables.tables, nullptr).isEmpty());
    bool evaluated = true;
    QVERIFY(!condition.matches(&m_tables.tables, DBRecordSnapshot("books", 1), &evaluated));
    QVERIFY(!evaluated);
}

void TestDBConditions::setSql_data()
{
    QTest::addColumn<int>("connective");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<bool>("negated");
    QTest::addColumn<QString>("sql");
    QTest::newRow("and") << 0 << QStringList{"A", "B"} << false << "(A AND B)";
    QTest::newRow("or") << 1 << QStringList{"A", "B"} << false << "(A OR B)";
    // Children without a text go before the joining; otherwise the connective would stand next to
    // nothing and break the statement.
    QTest::newRow("empty children dropped") << 1 << QStringList{"", "A", ""} << false << "(A)";
    QTest::newRow("nothing") << 0 << QStringList{"", ""} << false << "";
    QTest::newRow("no children") << 0 << QStringList() << false << "";
    // The children do have texts, but with no word to join them the set writes nothing.
    QTest::newRow("connective 2") << 2 << QStringList{"A", "B"} << false << "";
    // The negation reaches the SQL, as it does the in-memory test.
    QTest::newRow("negated") << 0 << QStringList{"A", "B"} << true << "(NOT (A AND B))";
    // There is nothing to negate: the set stays unapplied instead of turning into a NOT around
    // empty parentheses.
    QTest::newRow("negated and empty") << 0 << QStringList{""} << true << "";
}

void TestDBConditions::setSql()
{
    QFETCH(int, connective);
    QFETCH(QStringList, children);
    QFETCH(bool, negated);
    QFETCH(QString, sql);
    QList<DBCondition *> conditions;
    for (const QString &text : children)
        conditions << new TextCondition(text);
    // The set takes over the children, so only the set itself is held here.
    std::unique_ptr<DBConditionSet> set(conditionSet(connective, conditions, negated));
    // Null tables work because the fixed-text children do not look at them.
    QCOMPARE(set->sqlWhere("books", nullptr, nullptr, nullptr), sql);

    // A nested set gets its blanks and parentheses from its parent.
    std::unique_ptr<DBConditionSet> outer(
        conditionSet(0, {new TextCondition("A"), conditionSet(1, {new TextCondition("B"), new TextCondition("C")})}));
    // The extra blanks belong to the expected text: the parent adds its own pair of parentheses
    // around the one the nested set already wrote.
    QCOMPARE(outer->sqlWhere("books", nullptr, nullptr, nullptr), QStringLiteral("(A AND  ( (B OR C) ) )"));
}

void TestDBConditions::setOutcome_data()
{
    using O = DBCondition::Outcome;
    QTest::addColumn<int>("connective");
    QTest::addColumn<QList<int>>("children");
    QTest::addColumn<bool>("negated");
    QTest::addColumn<int>("outcome");
    // The outcomes travel through the data table as plain ints and are turned back into the enum
    // in the test.
    const int n = int(O::NotApplied), f = int(O::False), t = int(O::True), u = int(O::Null);
    QTest::newRow("new set") << 0 << QList<int>() << false << n;
    // Applied and failed must stay distinct from not applied in the next row: the first keeps
    // records out, the second leaves them alone.
    QTest::newRow("and applies and fails") << 0 << QList<int>{f} << false << f;
    QTest::newRow("and does not apply") << 0 << QList<int>{n} << false << n;
    // An OR over no applicable child would be false if it were simply computed, so not applied has
    // to be tracked separately.
    QTest::newRow("or over children that do not apply") << 1 << QList<int>{n, n} << false << n;
    QTest::newRow("and with null") << 0 << QList<int>{t, u, t} << false << u;
    // A false after a NULL still decides an AND, so evaluation may not stop at the first NULL.
    QTest::newRow("and null then false") << 0 << QList<int>{u, f} << false << f;
    // The middle child is skipped as if absent, and the true one outweighs the NULL before it.
    QTest::newRow("or null then true") << 1 << QList<int>{u, n, t} << false << t;
    QTest::newRow("or false and null") << 1 << QList<int>{f, u} << false << u;
    QTest::newRow("negated false") << 0 << QList<int>{f} << true << t;
    // NOT NULL is NULL in SQL, so a negated set must not turn an unknown answer into a match.
    QTest::newRow("negated null stays null") << 1 << QList<int>{u, f} << true << u;
    QTest::newRow("connective 2") << 2 << QList<int>{f, f} << false << n;
}

void TestDBConditions::setOutcome()
{
    QFETCH(int, connective);
    QFETCH(QList<int>, children);
    QFETCH(bool, negated);
    QFETCH(int, outcome);
    QList<DBCondition *> conditions;
    for (int child : children) {
        const auto value = DBCondition::Outcome(child);
        // The text has to follow the outcome: empty for a child that does not apply, anything else
        // for the others, so that both sides of the set describe the same child.
        conditions << new TextCondition(value == DBCondition::Outcome::NotApplied ? QString() : QStringLiteral("x"),
                                        value);
    }
    std::unique_ptr<DBConditionSet> set(conditionSet(connective, conditions, negated));
    const DBRecordSnapshot record("books", 1);
    // Evaluating with null tables works for the same reason as writing the text: the children
    // ignore them.
    QCOMPARE(int(set->evaluate(nullptr, record)), outcome);
    // Applied exactly when it has a text, and passing only when SQL says true.
    QCOMPARE(set->evaluate(nullptr, record) != DBCondition::Outcome::NotApplied,
             !set->sqlWhere("books", nullptr, nullptr, nullptr).isEmpty());
    bool evaluated = false;
    // NULL and not applied both come out as no match; only a true outcome passes.
    QCOMPARE(set->matches(nullptr, record, &evaluated), DBCondition::Outcome(outcome) == DBCondition::Outcome::True);
}

void TestDBConditions::setOwnership()
{
    DBConditionSet set;
    set.negated = true;
    // A QPointer turns null when its object is deleted, which shows that the set deletes what it
    // removes.
    QPointer<DBCondition> held = atom("title", 0, "x");
    set.addCondition(held);
    DBAtomicCondition foreign;
    // The condition is not a child and lives on the stack, so removing it must neither change the
    // set nor delete it.
    set.removeCondition(&foreign);
    QCOMPARE(set.conditionCount(), 1);
    set.removeCondition(held);
    QVERIFY(held.isNull());
    set.addCondition(atom("title", 0, "y"));
    // Clearing also resets the negation set at the top, so a reused set does not start out
    // inverted.
    set.clear();
    QCOMPARE(set.conditionCount(), 0);
    QVERIFY(!set.negated);

    // A copy holds its own children.
    DBConditionSet original;
    original.addCondition(atom("title", 0, "x"));
    {
        // The copy dies at the end of this block. If it shared its children, the original would be
        // left with deleted ones when its text is written below.
        DBConditionSet copy(original);
        QCOMPARE(copy.conditionCount(), 1);
        QVERIFY(copy.conditions().first() != original.conditions().first());
    }
    QCOMPARE(original.sqlWhere("books", nullptr, &m_tables.tables, nullptr),
             QStringLiteral("(\"books\".\"title\" LIKE '%x%' ESCAPE '\\')"));
}

// Writes a filter with sets three levels deep to XML, reads it back and compares both the XML and
// the SQL, so a loss in either direction shows.
void TestDBConditions::nestedSetsThroughXml()
{
    DBFilterData filter;
    filter.setTables({"books", "films"});
    filter.conditions().connective = DBConditionSet::Or;
    filter.addCondition(atom("title", 3, "l'or"));
    auto *inner = new DBConditionSet;
    inner->negated = true;
    // Equals without a value has to survive as such: read back as 0 or empty text, it would no
    // longer ask for NULL.
    inner->addCondition(atom("pages", 4));
    auto *deeper = new DBConditionSet;
    deeper->connective = DBConditionSet::Or;
    deeper->addCondition(atom("price", 18, "12.50 EUR"));
    deeper->addCondition(atom("reserved_tag_3", 4, 1));
    inner->addCondition(deeper);
    filter.addCondition(inner);
    // A record that is no condition, as a hand-edited file may hold: skipped.
    filter.conditions().children.append(new DBFilterData);

    const QString xml = filter.toXml(QStringLiteral("filter"), true, true);
    auto copy = std::make_unique<DBFilterData>();
    QString error;
    QVERIFY2(copy->fromXml(xml, QStringLiteral("filter"), &error), qPrintable(error));
    // Writing the copy again must give the same XML, which also covers parts that do not show in
    // the SQL.
    QCOMPARE(copy->toXml(QStringLiteral("filter"), true, true), xml);
    QVERIFY(copy->isInitialized());
    QCOMPARE(copy->tables(), (QStringList{"books", "films"}));
    // The count covers the raw children, the stray record included, while conditions() returns
    // only the real ones: the title and the inner set.
    QCOMPARE(copy->conditions().conditionCount(), 3);
    QCOMPARE(copy->conditions().conditions().size(), 2);
    const QString sql = filter.whereClause(&m_tables.tables, "books", nullptr);
    // The root joins with OR, the inner set is negated around an AND, and the deepest joins with
    // OR again. The stray record leaves no trace, not even a connective.
    QCOMPARE(sql, QStringLiteral("(\"books\".\"title\" LIKE 'l''or' ESCAPE '\\' OR  ( (NOT (\"books\".\"pages\"  is "
                                 "NULL AND  ( ( IS_SUPERIOR_PRICE  (\"books\".\"price\", '12.50 EUR') OR "
                                 "\"books\".\"reserved_tag_3\"  = 1) ) )) ) )"));
    // The missing value reads back as no value.
    QCOMPARE(copy->whereClause(&m_tables.tables, "books", nullptr), sql);
}

QTEST_GUILESS_MAIN(TestDBConditions)
#include "tst_dbconditions.moc"
