/*
 * Checks how a counter line turns into a result: its SQL text is built first, then a worker thread
 * executes it and signals a count, a sum and a currency. The data functions pair lines with
 * expected values, and run() takes a line through one worker and collects what it reports. QtTest
 * calls init() and cleanup() around each data row, so a test may write to the collection without
 * disturbing the next. Many expected numbers follow from the 3 books and 2 comics that
 * fillRecords() leaves outside the trash. The last two tests start their workers through the table
 * widget instead of run().
 */
#include "asynccounterrequestthread.h"
#include "currencyutil.h"
#include "dbatomiccondition.h"
#include "masklayoutloanitemdata.h"
#include "statcountercompdata.h"
#include "statcounterlinedata.h"
#include "statcountersql.h"
#include "statcountertablewidget.h"
#include "statisticsfixture.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <cmath>
#include <memory>

// QtTest keeps data columns by meta type, so the pointer must be declared before addColumn() and
// QFETCH can carry it.
Q_DECLARE_METATYPE(DBAtomicCondition *)

// A counter from its line to its result: the statement built in the GUI thread, the count and
// the sum made in the worker thread on a collection written through the database object.
class TestCounterComputation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void statement_data();
    void statement();
    void conditionValues_data();
    void conditionValues();
    void results_data();
    void results();
    void failingStatement();
    void formulas_data();
    void formulas();
    void twentyCountersAtOnce();
    void tableClosedMidRun();

private:
    // What one worker reported. The count starts at -2 so that a run without a report differs from
    // a failed statement, which reports -1.
    struct Result {
        qint64 count = -2;
        double sum = 0;
        QString currency;
        bool summed = false;
    };
    Result run(const StatCounterLineData &line);

    std::unique_ptr<StatisticsFixture> m_fixture;
};

namespace
{

// A line without formula asks for no sum, and one without quantity field counts each record once.
StatCounterLineData line(const QStringList &tables, const QString &formula = QString(),
                         const QString &quantity = QString())
{
    StatCounterLineData result;
    result.filter.setTables(tables);
    result.sumFormula = formula;
    result.fieldCustomCounting = quantity;
    return result;
}

// The value may be left out for comparators that need none, such as Lent in the loan row below.
DBAtomicCondition *condition(const QString &field, int comparator, const QVariant &value = QVariant())
{
    auto *made = new DBAtomicCondition;
    made->field = field;
    made->comparator = comparator;
    made->value = value;
    return made;
}

// Units of the currency for one euro, as the expected sums use them: 10 dollars are 10 / usd
// euros. Both are read during static initialisation, before main() starts.
const double usd = CurrencyUtil::rateToEuro(QStringLiteral("USD"));
const double gbp = CurrencyUtil::rateToEuro(QStringLiteral("GBP"));

} // namespace

void TestCounterComputation::initTestCase()
{
    qRegisterMetaType<DBAtomicCondition *>();
}

void TestCounterComputation::init()
{
    // The default currency is global and decides the currency of a sum, so it is set before each
    // row and emptied again in cleanup().
    CurrencyUtil::setDefaultCurrency(QStringLiteral("EUR"));
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(m_fixture->fillRecords());
}

void TestCounterComputation::cleanup()
{
    m_fixture.reset();
    CurrencyUtil::setDefaultCurrency(QString());
}

// Takes a line through the real path: statement text built here, then a worker that gets only the
// database path and that text. The caller compares the returned values.
TestCounterComputation::Result TestCounterComputation::run(const StatCounterLineData &counted)
{
    const QString sql = StatCounterSql::statement(m_fixture->db()->tableFactory(), &counted);
    auto *thread = new AsyncCounterRequestThread(nullptr, m_fixture->db()->databasePath(), sql, QStringLiteral("key"),
                                                 counted.sumFormula);
    // The quantity field has to be set before start(), while the worker is not yet running.
    if (!counted.fieldCustomCounting.isEmpty())
        thread->setCustomCounting(counted.fieldCustomCounting, 1);
    // Both spies are attached before start(), so neither a very quick report nor a very quick
    // deletion is missed.
    QSignalSpy spy(thread, &AsyncCounterRequestThread::sql_results_received);
    QSignalSpy gone(thread, &QObject::destroyed);
    thread->start();
    // Returned as it is on a timeout, with the count -2, so the caller's comparison fails rather
    // than the test hanging.
    Result result;
    // The thread's signal reaches the spy at once: it may come before a wait would begin.
    if (!QTest::qWaitFor([&spy] { return !spy.isEmpty(); }, 20000))
        return result;
    // The arguments are read by position: 1 is the count, 2 the sum, 3 the currency and 4 whether
    // a sum was made. Taking the report out of the spy leaves it empty, which the check for a
    // second report below relies on.
    const QList<QVariant> arguments = spy.takeFirst();
    result.count = arguments.at(1).toLongLong();
    result.sum = arguments.at(2).toDouble();
    result.currency = arguments.at(3).toString();
    result.summed = arguments.at(4).toBool();
    // Each computation deletes itself once its run ended, after its one report.
    if (gone.isEmpty())
        gone.wait(5000);
    // QCOMPARE returns without a value when it fails, which a function returning Result cannot do.
    // The lambda gives it a void function to leave; the failure is still recorded and run() goes
    // on.
    [&] { QCOMPARE(gone.size(), 1); }();
    [&] { QCOMPARE(spy.size(), 0); }();
    return result;
}

// In "columns" the last entry is compared more loosely than the others, see statement(). "absent"
// is a text the statement must not hold, and an empty one skips that check.
void TestCounterComputation::statement_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<DBAtomicCondition *>("condition");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("absent");

    const QString loan = MaskLayoutLoanItemData::loanEnabledColumn();
    // Without a formula or quantity field the statement reads just the id and the loan column. The
    // 5 rows are 3 books and 2 comics, the trash left out.
    QTest::newRow("default line over two tables")
        << QStringList{"books", "comics"} << QString() << QString() << static_cast<DBAtomicCondition *>(nullptr)
        << QStringList{"id", loan} << 5 << QString();
    // Only the books have copies, yet the comics must still yield their 2 rows, because both
    // halves of a UNION need the same number of columns.
    QTest::newRow("formula field in one table")
        << QStringList{"books", "comics"} << "copies*2" << QString() << static_cast<DBAtomicCondition *>(nullptr)
        << QStringList{"copies", loan} << 5 << QString();
    // Its column is named in the first table's statement too, where it reads NULL.
    QTest::newRow("quantity field missing in the first") << QStringList{"comics", "books"} << "price"
                                                         << "copies" << static_cast<DBAtomicCondition *>(nullptr)
                                                         << QStringList{"price", "copies", loan} << 5 << QString();
    // Dune is the one book on loan, hence a single row.
    QTest::newRow("a loan condition") << QStringList{"books"} << QString() << QString()
                                      << condition(loan, DBAtomicCondition::Lent) << QStringList{"id", loan} << 1
                                      << QString();
    // Such a piece reads NULL: its text never reaches the statement.
    QTest::newRow("a piece failing the name rule")
        << QStringList{"books"} << "price+x\"y;DROP" << QString() << static_cast<DBAtomicCondition *>(nullptr)
        << QStringList{"price", "NULL", loan} << 3 << "DROP";
}

void TestCounterComputation::statement()
{
    QFETCH(QStringList, tables);
    QFETCH(QString, formula);
    QFETCH(QString, quantity);
    QFETCH(DBAtomicCondition *, condition);
    QFETCH(QStringList, columns);
    QFETCH(int, rows);
    QFETCH(QString, absent);
    StatCounterLineData counted = line(tables, formula, quantity);
    // Rows without a condition carry a null pointer, which must not reach the filter.
    if (condition)
        counted.filter.addCondition(condition);
    const QString sql = StatCounterSql::statement(m_fixture->db()->tableFactory(), &counted);
    // One SELECT per table, so two tables are joined by one UNION ALL and a single table has none.
    QCOMPARE(sql.count(QStringLiteral(" UNION ALL ")), tables.size() - 1);
    if (!absent.isEmpty())
        QVERIFY2(!sql.contains(absent), qPrintable(sql));
    QSqlQuery query(m_fixture->db()->database());
    QVERIFY2(query.exec(sql), qPrintable(sql));
    QStringList names;
    for (int i = 0; i < query.record().count(); ++i)
        names << query.record().fieldName(i);
    // All columns but the last must match by name and order. The last only has to contain the loan
    // column's name, so it may be an expression around it.
    QCOMPARE(names.mid(0, names.size() - 1), columns.mid(0, columns.size() - 1));
    QVERIFY2(names.last().contains(columns.last()), qPrintable(names.last()));
    // The rows are counted by stepping through them, as a forward query may not know its size.
    int read = 0;
    while (query.next())
        ++read;
    QCOMPARE(read, rows);
}

void TestCounterComputation::conditionValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("count");
    // Put into the SQL text unescaped, the quote would end the string literal early and the
    // statement would fail.
    QTest::newRow("a quote") << "O'B" << 1;
    // As a wildcard it would match all 4 books outside the trash; as a plain character it is found
    // in the added title alone.
    QTest::newRow("a percent sign is no wildcard") << "%" << 1;
    QTest::newRow("both") << "n 100%" << 1;
    // No title holds an underscore. Taken as a wildcard for one character it would match every
    // title that is not empty and give 4 instead of 0.
    QTest::newRow("an underscore is no wildcard") << "_" << 0;
}

void TestCounterComputation::conditionValues()
{
    QFETCH(QString, value);
    QFETCH(int, count);
    // This makes a fourth book outside the trash, the only one whose title has a quote or a
    // percent sign.
    QCOMPARE(m_fixture->addRecords(QStringLiteral("books"), {{{"title", "O'Brien 100%"}}}).size(), 1);
    StatCounterLineData counted = line({QStringLiteral("books")});
    counted.filter.addCondition(condition(QStringLiteral("title"), DBAtomicCondition::Contains, value));
    QCOMPARE(run(counted).count, qint64(count));
}

// The expected count is given as SQL and read through the fixture's own connection, so it does not
// depend on the statement under test.
void TestCounterComputation::results_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("countSql");
    QTest::addColumn<bool>("summed");
    QTest::addColumn<double>("sum");
    QTest::addColumn<QString>("currency");

    const QString books = QStringLiteral("SELECT COUNT(*) FROM books WHERE reserved_trash_tag IS NULL");
    const QString comics = QStringLiteral("SELECT COUNT(*) FROM comics WHERE reserved_trash_tag IS NULL");
    // The two subqueries add up 3 books and 2 comics. There is no formula, so no sum and no
    // currency are reported.
    QTest::newRow("every record of two tables, the trash left out")
        << QStringList{"books", "comics"} << QString() << QString()
        << QStringLiteral("SELECT (%1) + (%2)").arg(books, comics) << false << 0.0 << QString();
    // A plain number counts as in euros, as prices in euros do.
    QTest::newRow("prices and a plain number, the default currency among them")
        << QStringList{"books"} << "price" << QString() << books << true << 12.5 + 10 / usd + 7 << "EUR";
    // Tintin costs 8 pounds and Asterix 2 dollars, one price each, and no price is in euros. The
    // total is built in euros, 8 / gbp + 2 / usd, and multiplied by gbp to show it in pounds.
    QTest::newRow("no default currency: the first code of a tie")
        << QStringList{"comics"} << "price" << QString() << comics << true << (8 / gbp + 2 / usd) * gbp << "GBP";
    // Dune counts 3 times. An empty quantity and one that is no number count as 1 each, so 3 + 1 +
    // 1 = 5.
    QTest::newRow("quantities 3, empty and abc")
        << QStringList{"books"} << QString() << "copies" << QStringLiteral("SELECT 5") << false << 0.0 << QString();
    // The comics have no copies and count once each: 2 + 5 = 7. They come first, so the first
    // table is the one without the field.
    QTest::newRow("quantity field missing in the first") << QStringList{"comics", "books"} << QString() << "copies"
                                                         << QStringLiteral("SELECT 7") << false << 0.0 << QString();
    // Asterix has -5 pages: 62 - 5 = 57. Plain numbers without a currency leave the currency
    // empty.
    QTest::newRow("a negative operand, added as it is")
        << QStringList{"comics"} << "pages" << QString() << comics << true << 62.0 - 5 << QString();
    // Tintin gives 62 - 63 = -1 and Asterix -5 - 63 = -68, in all -69. A sum of -1 is an ordinary
    // value here and must not be taken for the -1 that marks a failed count.
    QTest::newRow("a total that passes through -1")
        << QStringList{"comics"} << "pages-63" << QString() << comics << true << (62.0 - 63) + (-5.0 - 63) << QString();
    // There are no posters, so despite the formula the report says that nothing was summed.
    QTest::newRow("nothing to sum over no record")
        << QStringList{"posters"} << "price" << QString() << QStringLiteral("SELECT 0") << false << 0.0 << QString();
}

void TestCounterComputation::results()
{
    QFETCH(QStringList, tables);
    QFETCH(QString, formula);
    QFETCH(QString, quantity);
    QFETCH(QString, countSql);
    QFETCH(bool, summed);
    QFETCH(double, sum);
    QFETCH(QString, currency);
    const Result result = run(line(tables, formula, quantity));
    QCOMPARE(result.count, m_fixture->scalar(countSql).toLongLong());
    QCOMPARE(result.summed, summed);
    // Without a sum the number has no meaning and is not compared. The small tolerance allows for
    // rounding in the currency conversion.
    if (summed)
        QVERIFY2(qAbs(result.sum - sum) < 1e-9, qPrintable(QString::number(result.sum, 'g', 17)));
    QCOMPARE(result.currency, currency);
}

// The table does not exist, so the statement fails inside the worker. A report must still come, or
// a counter would wait for ever: count -1, no currency, nothing summed.
void TestCounterComputation::failingStatement()
{
    auto *thread = new AsyncCounterRequestThread(nullptr, m_fixture->db()->databasePath(),
                                                 QStringLiteral("SELECT price FROM nowhere"), QStringLiteral("key"),
                                                 QStringLiteral("price"));
    QSignalSpy spy(thread, &AsyncCounterRequestThread::sql_results_received);
    thread->start();
    // The thread's signal reaches the spy at once: it may come before a wait would begin.
    QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), 20000);
    QCOMPARE(spy.first().at(1).toLongLong(), qint64(-1));
    QCOMPARE(spy.first().at(3).toString(), QString());
    QCOMPARE(spy.first().at(4).toBool(), false);
}

// NaN stands for a formula that cannot be calculated. It never equals itself, so formulas() tests
// for it apart from the other sums.
void TestCounterComputation::formulas_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<double>("sum");
    const double nan = qQNaN();
    QTest::newRow("a constant") << "price*2" << 2 * (12.5 + 10 / usd + 7);
    // Dune gives 400 + 3 = 403. The copies of Emma and Walden are empty and "abc" and add 0, so
    // the sum is (403 + 300 + 200) / 2 = 451.5.
    QTest::newRow("two fields") << "(pages+copies)/2" << (403 + 300 + 200) / 2.0;
    // The sum is 1111110300, ten digits: a number turned into text with the usual six would miss
    // it.
    QTest::newRow("full precision") << "pages*1234567" << 900.0 * 1234567;
    // No column is called copies_price, so it adds 0. Replacing "price" inside the longer name
    // would change the sum.
    QTest::newRow("a field within a longer name") << "price+copies_price" << 12.5 + 10 / usd + 7;
    QTest::newRow("broken") << "pages+" << nan;
    QTest::newRow("a call") << "alert(1)" << nan;
    // If the text were evaluated as a script, this one would loop without end and run() would time
    // out.
    QTest::newRow("a constructed function") << "Function(\"while(true){}\")()" << nan;
    // Evaluated as a script this would build a text of 2 * 268435456 characters.
    QTest::newRow("a huge text") << "'xx'.repeat(1<<28)" << nan;
    QTest::newRow("a comment") << "pages//2" << nan;
    // Grows by two characters from 1, so it ends at 1001. Its first 999 characters are 500 ones
    // and 499 plus signs, worth 500 for each record.
    QString bound = QStringLiteral("1");
    while (bound.size() < 1000)
        bound += QStringLiteral("+1");
    // The blank makes exactly 1000 characters, which is still accepted: 500 for each of 3 books is
    // 1500. One character more, in the next row, gives NaN.
    QTest::newRow("1,000 characters, with a blank") << bound.left(999) + QLatin1Char(' ') << 500.0 * 3;
    QTest::newRow("1,001 characters") << bound.left(999) + QStringLiteral("+1") << nan;
}

void TestCounterComputation::formulas()
{
    QFETCH(QString, formula);
    QFETCH(double, sum);
    const Result result = run(line({QStringLiteral("books")}, formula));
    // Whatever the formula, the run ends and counts.
    QCOMPARE(result.count, qint64(3));
    // A formula that fails still counts as summed; its sum is NaN.
    QVERIFY(result.summed);
    if (std::isnan(sum))
        QVERIFY2(std::isnan(result.sum), qPrintable(QString::number(result.sum)));
    else
        QVERIFY2(qAbs(result.sum - sum) < 1e-6, qPrintable(QString::number(result.sum, 'g', 17)));
}

// Many workers read one database at the same time, and each result has to land in the row of its
// own line.
void TestCounterComputation::twentyCountersAtOnce()
{
    StatCounterCompData data;
    QStringList expected;
    // An empty list means no limit to certain tables, so its expected count is taken over all
    // three masks.
    const QList<QStringList> filters = {{"books"}, {"comics"}, {"books", "comics"}, {}};
    for (int i = 0; i < 20; ++i) {
        // The filters repeat every four counters and the formula every two, so pages are summed
        // for the comics and for all tables, while the other lines only count.
        auto *counted = new StatCounterLineData(line(filters.at(i % 4), i % 2 ? QStringLiteral("pages") : QString()));
        counted->label.setText(QStringLiteral("Counter %1").arg(i));
        data.appendLine(counted);
        qint64 count = 0;
        for (const QString &table :
             filters.at(i % 4).isEmpty() ? QStringList{"books", "comics", "posters"} : filters.at(i % 4))
            count +=
                m_fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE reserved_trash_tag IS NULL").arg(table))
                    .toLongLong();
        expected << QString::number(count);
    }
    StatCounterTableWidget table(nullptr, &m_fixture->controller);
    table.loadCounters(&data);
    QCOMPARE(table.rowCount(), 20);
    // A result cell holds the text "sum" until its worker has reported, so the rows still showing
    // it are the unfinished ones.
    const auto pending = [&table] {
        int count = 0;
        for (int row = 0; row < table.rowCount(); ++row)
            count += table.item(row, 1)->text() == QLatin1String("sum") ? 1 : 0;
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(pending(), 0, 30000);
    for (int row = 0; row < 20; ++row) {
        const QString shown = table.item(row, 1)->text();
        // The count is the part before the first blank; a sum may follow it and is not checked
        // here.
        QVERIFY2(shown.section(QLatin1Char(' '), 0, 0) == expected.at(row), qPrintable(shown));
    }
}

// Destroys the table while its workers still read, which is when a late report could reach a
// deleted object.
void TestCounterComputation::tableClosedMidRun()
{
    // 60000 rows make each counter run long enough to be still at work when the table goes. One
    // recursive INSERT is far quicker than adding them one at a time.
    QSqlQuery query(m_fixture->db()->database());
    QVERIFY(query.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                                      "INSERT INTO books (title, price, pages) SELECT 'b' || i, '3 EUR', i FROM n")));
    StatCounterCompData data;
    // The factor differs from line to line, so the ten formulas differ too.
    for (int i = 0; i < 10; ++i)
        data.appendLine(
            new StatCounterLineData(line({QStringLiteral("books")}, QStringLiteral("price+pages*%1").arg(i))));
    auto table = std::make_unique<StatCounterTableWidget>(nullptr, &m_fixture->controller);
    QSignalSpy received(table.get(), &StatCounterTableWidget::modified);
    table->loadCounters(&data);
    // Without a counter still running, the reset below would prove nothing.
    QVERIFY(table->runningCounterCount() > 0);
    // Stopped at their next row and awaited: nothing runs on, nothing reports to a table gone.
    table.reset();
    // Delivers what the workers posted before they stopped, then carries out pending deletions, so
    // that a stray call to the deleted table would show up inside this test.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestCounterComputation)
#include "tst_countercomputation.moc"
