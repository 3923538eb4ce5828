/*
 * Checks the SQL price comparison functions through real queries on CustomQSQLiteDriver
 * connections. One in-memory connection, opened before the first test and removed after the last,
 * serves both the single expressions and the filter over a column of mixed currencies. The last
 * test instead hands the driver a SQLite handle that was opened outside it, to show that the
 * functions work there too.
 */
#include "customqsqlitedriver.h"
#include "dbnames.h"
#include "pricefunctions.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <sqlite3.h>

class TestPriceFunctions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void compare_data();
    void compare();
    void filterMixedCurrencies();
    void adoptedConnection();

private:
    QSqlDatabase m_db;
};

void TestPriceFunctions::initTestCase()
{
    // addDatabase() looks the driver up by name, so the registration has to come first.
    QSqlDatabase::registerSqlDriver(DBNames::driverName, new QSqlDriverCreator<CustomQSQLiteDriver>);
    m_db = QSqlDatabase::addDatabase(DBNames::driverName, QStringLiteral("prices"));
    m_db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY2(m_db.open(), qPrintable(m_db.lastError().text()));
}

void TestPriceFunctions::cleanupTestCase()
{
    m_db.close();
    // removeDatabase() expects that no QSqlDatabase object refers to the connection any more, so
    // the member is emptied before the call.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("prices"));
}

void TestPriceFunctions::compare_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected"); // invalid: NULL

    const QVariant null;
    QTest::newRow("EUR above USD") << "IS_SUPERIOR_PRICE('10 EUR', '10 USD')" << QVariant(1);
    QTest::newRow("USD below EUR") << "IS_INFERIOR_PRICE('10 USD', '10 EUR')" << QVariant(1);
    QTest::newRow("no currency counts as euros") << "IS_EQUALS_PRICE('1 EUR', '1')" << QVariant(1);
    QTest::newRow("GBP above EUR") << "IS_SUPERIOR_PRICE('1 GBP', '1 EUR')" << QVariant(1);
    QTest::newRow("notation against code") << "IS_EQUALS_PRICE('12.50 €', '12.5 EUR')" << QVariant(1);
    QTest::newRow("dollar sign against code") << "IS_EQUALS_PRICE('$ 5', '5 USD')" << QVariant(1);
    QTest::newRow("not equal across currencies") << "IS_EQUALS_PRICE('10 USD', '10 EUR')" << QVariant(0);
    QTest::newRow("valid above empty") << "IS_SUPERIOR_PRICE('5 EUR', '')" << QVariant(1);
    QTest::newRow("empty below valid") << "IS_INFERIOR_PRICE('', '5 EUR')" << QVariant(1);
    // Texts that hold no price tie with each other and, by the two rows above, rank below a valid
    // price.
    QTest::newRow("two non-prices equal") << "IS_EQUALS_PRICE('abc', '')" << QVariant(1);
    QTest::newRow("superior or equal of equals") << "IS_SUPERIOR_EQUALS_PRICE('2 EUR', '2')" << QVariant(1);
    QTest::newRow("inferior or equal of equals") << "IS_INFERIOR_EQUALS_PRICE('2 EUR', '2')" << QVariant(1);
    QTest::newRow("superior or equal, lower") << "IS_SUPERIOR_EQUALS_PRICE('1 EUR', '2')" << QVariant(0);
    QTest::newRow("inferior or equal, higher") << "IS_INFERIOR_EQUALS_PRICE('3 EUR', '2')" << QVariant(0);
    QTest::newRow("not superior to itself") << "IS_SUPERIOR_PRICE('7 EUR', '7 EUR')" << QVariant(0);
    // As text, "12" would sort before "3.5"; the amounts have to be compared as numbers.
    QTest::newRow("numbers as prices") << "IS_SUPERIOR_PRICE(12, 3.5)" << QVariant(1);
    QTest::newRow("NULL first") << "IS_EQUALS_PRICE(NULL, '1 EUR')" << null;
    QTest::newRow("NULL second") << "IS_INFERIOR_PRICE('1 EUR', NULL)" << null;
}

void TestPriceFunctions::compare()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);

    QSqlQuery query(m_db);
    QVERIFY2(query.exec(QStringLiteral("SELECT ") + expression), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    // toInt() turns NULL into 0, which is also the result of a false comparison, so NULL needs a
    // check of its own.
    if (!expected.isValid())
        QVERIFY(query.isNull(0));
    else
        QCOMPARE(query.value(0).toInt(), expected.toInt());
}

void TestPriceFunctions::filterMixedCurrencies()
{
    QSqlQuery query(m_db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, price TEXT)")));
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO items (price) VALUES (?)")));
    const QStringList prices = {"9 EUR", "12 USD", "8 GBP", "9 GBP", "", "abc", "10", "10.01 €", "2000 JPY"};
    for (const QString &price : prices) {
        // After exec() binding starts again at the first placeholder, so one prepared statement
        // takes the prices in turn.
        query.addBindValue(price);
        QVERIFY(query.exec());
    }
    QVERIFY(query.exec(QStringLiteral("SELECT price FROM items WHERE IS_SUPERIOR_EQUALS_PRICE(price, '10 EUR') "
                                      "ORDER BY id")));
    QStringList found;
    while (query.next())
        found << query.value(0).toString();
    // The result brackets the rates in use: 9 GBP reaches 10 EUR but 8 GBP does not, so a pound
    // counts for at least 10/9 and less than 10/8 euros, and 12 USD falling short keeps a dollar
    // under 10/12. The empty text and "abc" rank below the limit and drop out.
    QCOMPARE(found, QStringList({"9 GBP", "10", "10.01 €", "2000 JPY"}));
}

void TestPriceFunctions::adoptedConnection()
{
    sqlite3 *connection = nullptr;
    QCOMPARE(sqlite3_open(":memory:", &connection), SQLITE_OK);
    {
        // This constructor receives a handle that is already open, so the driver must report
        // itself open without a call to open().
        auto *driver = new CustomQSQLiteDriver(connection);
        QVERIFY(driver->isOpen());
        QCOMPARE(driver->sqliteHandle(), connection);
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, QStringLiteral("adopted"));
        QSqlQuery query(db);
        // No open() ran on this driver, so the query succeeds only if adopting a handle also makes
        // the price functions available on it.
        QVERIFY2(query.exec(QStringLiteral("SELECT IS_EQUALS_PRICE('1 EUR', '1')")),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }
    // Closing the adopted connection is the database's business: it goes with the driver.
    QSqlDatabase::database(QStringLiteral("adopted"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("adopted"));
}

QTEST_MAIN(TestPriceFunctions)
#include "tst_pricefunctions.moc"
