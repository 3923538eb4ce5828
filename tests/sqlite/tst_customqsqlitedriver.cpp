/*
 * Checks an SQLite driver for Qt's SQL classes, mostly through QSqlDatabase and QSqlQuery, and
 * through the driver, its result class and the raw SQLite handle where Qt's interface can't show
 * the effect. The driver is registered once, before the other tests, under the name that the
 * Connection helper then uses. A test opens one or more Connections, runs statements and compares
 * values, errors and the count of active statements. Databases in memory serve where one
 * connection is enough, and files in a shared temporary directory where several connections or
 * threads must meet. In the threaded tests, atomics, semaphores and the wait for a thread's end
 * carry the results back.
 */
#include "customqsqlitedriver.h"
#include "customqsqliteresult.h"
#include "dbnames.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <sqlite3.h>

#include <memory>

namespace
{

// A connection of the driver that is closed and removed with its owner.
class Connection
{
public:
    // Opens the connection at once and keeps only its name. A failed open is not reported here, so
    // callers ask isOpen. The local handle is gone when the constructor returns, which matters
    // because Qt wants no handles left when a connection is removed.
    explicit Connection(const QString &name, const QString &file, const QString &options = QString()) : m_name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, name);
        // The file and the options are used by open, so both are set before it.
        db.setDatabaseName(file);
        db.setConnectOptions(options);
        m_open = db.open();
    }
    // Closes first and removes second. The handle used for closing is a temporary that dies with
    // its statement, so none is left when removeDatabase runs. Queries declared after a Connection
    // in a test are destroyed before it, which keeps them from outliving it.
    ~Connection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    // The second argument keeps Qt from opening the connection again. Without it, a test that
    // closes the connection would get it back open on the next call.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    // Null when the connection runs on another driver class, since qobject_cast checks the real
    // type.
    CustomQSQLiteDriver *driver() const { return qobject_cast<CustomQSQLiteDriver *>(db().driver()); }
    // Gives the first column of the first row, or an invalid variant when the statement fails or
    // has no rows. Such a variant reads as 0 or as an empty text, so a test expecting another
    // value fails.
    QVariant scalar(const QString &sql) const
    {
        QSqlQuery query(db());
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }

private:
    QString m_name;
    // What open answered in the constructor. It isn't updated when the connection is closed later.
    bool m_open = false;
};

// Counts to a thousand million to give a single row, so all the work falls in the first step of
// the statement. That keeps it running long enough for another thread to interrupt it.
const char *longQuery = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000000) "
                        "SELECT count(*) FROM c";

} // namespace

class TestCustomQSQLiteDriver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openOptions_data();
    void openOptions();
    void openMemoryAndMissingFile();
    void openFailures();
    void escapeIdentifier_data();
    void escapeIdentifier();
    void tableInformation();
    void tableInformationInAttachedSchema();
    void tables();
    void bindValues_data();
    void bindValues();
    void parameterCountMismatch();
    void resultKinds();
    void navigation();
    void navigationPastTheEnd_data();
    void navigationPastTheEnd();
    void multipleStatementsRefused_data();
    void multipleStatementsRefused();
    void textValues_data();
    void textValues();
    void takenRowsBufferTheNext_data();
    void takenRowsBufferTheNext();
    void errors_data();
    void errors();
    void reexecAfterFailure();
    void transactions();
    void writersWaitForEachOther();
    void handles();
    void closeWithLiveQuery();
    void interruptFromAnotherThread();
    void statementFromAnotherThread();
    void twoThreadsOneWalFile();

private:
    // Removed with its files when the test object goes. The tests that put a database here use
    // different file names, so none meets the tables of another.
    QTemporaryDir m_dir;
};

// Connections can be opened only after this registration, which is why it sits in initTestCase,
// the slot that Qt Test runs first. Qt takes ownership of the creator object.
void TestCustomQSQLiteDriver::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSqlDatabase::registerSqlDriver(DBNames::driverName, new QSqlDriverCreator<CustomQSQLiteDriver>);
}

// An option that can't be read must not make the open fail: the connection opens with what
// remains, and the timeout stays at 5000 ms where no usable value is given.
void TestCustomQSQLiteDriver::openOptions_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("busyTimeout");

    QTest::newRow("defaults") << "" << false << 5000;
    // Shows three rules at once: blanks around the semicolon and the equals sign are ignored, the
    // timeout abc is skipped, and the later one of 250 counts.
    QTest::newRow("read-only, unreadable timeout skipped, spaces")
        << "QSQLITE_OPEN_READONLY ; QSQLITE_BUSY_TIMEOUT=abc;QSQLITE_BUSY_TIMEOUT = 250" << true << 250;
    QTest::newRow("timeout only") << "QSQLITE_BUSY_TIMEOUT=10" << false << 10;
    QTest::newRow("unknown option") << "QSQLITE_SOMETHING" << false << 5000;
}

// Reads each option back from SQLite itself rather than from the driver, so it is the effect that
// is checked and not merely the parsing.
void TestCustomQSQLiteDriver::openOptions()
{
    QFETCH(QString, options);
    QFETCH(bool, readOnly);
    QFETCH(int, busyTimeout);

    const QString file = m_dir.filePath(QStringLiteral("options.sqlite3"));
    {
        // The file must exist before the read-only row opens it, because a read-only connection
        // can't create one. The rows share the file, hence IF NOT EXISTS, and the inner block
        // closes this writer before the connection under test opens.
        Connection writer(QStringLiteral("writer"), file);
        QVERIFY(writer.isOpen());
        QSqlQuery(writer.db()).exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t (x)"));
    }
    Connection c(QStringLiteral("options"), file, options);
    QVERIFY(c.isOpen());
    QCOMPARE(c.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), busyTimeout);
    // SQLite answers 1 for read-only, 0 for writable and -1 for an unknown database name, so the
    // comparison also fails if main isn't there.
    QCOMPARE(sqlite3_db_readonly(c.driver()->sqliteHandle(), "main"), readOnly ? 1 : 0);
    // The WAL mode is stored in the database file, so a read-only connection finds it there
    // although it couldn't set it.
    QCOMPARE(c.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QSqlQuery insert(c.db());
    QCOMPARE(insert.exec(QStringLiteral("INSERT INTO t VALUES (1)")), !readOnly);
    // A read-only connection reads in a transaction too.
    QVERIFY2(c.db().transaction(), qPrintable(c.db().lastError().text()));
    QVERIFY(c.db().commit());
}

// Opening a file that doesn't exist creates it, and a database in memory opens too. SQLite can't
// keep a WAL journal for the latter and reports the mode memory instead.
void TestCustomQSQLiteDriver::openMemoryAndMissingFile()
{
    const QString file = m_dir.filePath(QStringLiteral("missing.sqlite3"));
    QVERIFY(!QFile::exists(file));
    {
        Connection c(QStringLiteral("missing"), file);
        QVERIFY(c.isOpen());
        QVERIFY(QFile::exists(file));
    }
    Connection memory(QStringLiteral("memory"), QStringLiteral(":memory:"));
    QVERIFY(memory.isOpen());
    QCOMPARE(memory.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("memory"));

    // Opening an open driver closes it first.
    CustomQSQLiteDriver *driver = memory.driver();
    sqlite3 *before = driver->sqliteHandle();
    QSqlQuery(memory.db()).exec(QStringLiteral("CREATE TABLE only_in_first (x)"));
    // Called on the driver itself, without closing it first, to reach the case of an open on an
    // open driver.
    QVERIFY(driver->open(QStringLiteral(":memory:"), {}, {}, {}, -1, {}));
    QVERIFY(driver->sqliteHandle() != nullptr);
    // Each open of a database in memory gives a new, empty one, so the missing table shows that
    // the first was really let go. The handles aren't compared, since a new one may get the
    // address of the old.
    QVERIFY(!driver->tables(QSql::Tables).contains(QStringLiteral("only_in_first")));
    Q_UNUSED(before);
}

// Uses the driver without a named connection, so its own state can be followed from one open to
// the next. A missing file name is refused with no error recorded, while a path SQLite can't open
// leaves a connection error and no handle.
void TestCustomQSQLiteDriver::openFailures()
{
    CustomQSQLiteDriver driver;
    QVERIFY(!driver.open(QString(), {}, {}, {}, -1, {}));
    QCOMPARE(driver.lastError().type(), QSqlError::NoError);
    QVERIFY(!driver.isOpenError());

    // A path below a regular file cannot be created, even as root.
    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!driver.open(blocker.fileName() + QStringLiteral("/db.sqlite3"), {}, {}, {}, -1, {}));
    QCOMPARE(driver.lastError().driverText(), QStringLiteral("Error opening database"));
    QCOMPARE(driver.lastError().type(), QSqlError::ConnectionError);
    QVERIFY(!driver.lastError().databaseText().isEmpty());
    QVERIFY(driver.isOpenError());
    QVERIFY(!driver.sqliteHandle());

    // The same object is used again: a good open has to clear the error state that the failed one
    // left behind.
    QVERIFY(driver.open(QStringLiteral(":memory:"), {}, {}, {}, -1, {}));
    QVERIFY(!driver.isOpenError());
    driver.close();
    QVERIFY(!driver.isOpen());
    QVERIFY(!driver.sqliteHandle());
}

// A plain name gets quotes around it and inner quotes doubled. A dot separates two names that are
// quoted apart, since a single pair around main.items would name a table with a dot in it.
void TestCustomQSQLiteDriver::escapeIdentifier_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain") << "films"
                           << "\"films\"";
    QTest::newRow("inner quote doubled") << "a\"b"
                                         << "\"a\"\"b\"";
    QTest::newRow("qualified") << "main.items"
                               << "\"main\".\"items\"";
    QTest::newRow("already quoted") << "\"items\""
                                    << "\"items\"";
    // One quote at either end is enough for the name to be passed through unchanged, as these two
    // rows show, even though the pair isn't complete.
    QTest::newRow("starts with a quote") << "\"items"
                                         << "\"items";
    QTest::newRow("ends with a quote") << "items\""
                                       << "items\"";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("keyword") << "order"
                             << "\"order\"";
}

// Field and table names must come out alike, and no open connection is needed for it.
void TestCustomQSQLiteDriver::escapeIdentifier()
{
    QFETCH(QString, identifier);
    QFETCH(QString, escaped);
    CustomQSQLiteDriver driver;
    QCOMPARE(driver.escapeIdentifier(identifier, QSqlDriver::FieldName), escaped);
    QCOMPARE(driver.escapeIdentifier(identifier, QSqlDriver::TableName), escaped);
}

// Creates tables with varied column declarations and checks what the driver makes of them as Qt
// fields, for a table, for its primary key, for unknown names and for a closed connection.
void TestCustomQSQLiteDriver::tableInformation()
{
    Connection c(QStringLiteral("info"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, n INT, price NUMERIC(10,2), "
                                      "title VARCHAR(20) NOT NULL DEFAULT 'none', data BLOB, ratio FLOAT, note)")));
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE keyed (k INT PRIMARY KEY, v TEXT)")));
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE \"odd\"\"name\" (x DOUBLE)")));
    CustomQSQLiteDriver *driver = c.driver();

    // The three spellings name the same table, so the plain, the qualified and the already quoted
    // form must give the same record.
    for (const QString &name : {QStringLiteral("items"), QStringLiteral("main.items"), QStringLiteral("\"items\"")}) {
        const QSqlRecord record = driver->record(name);
        QCOMPARE(record.count(), 7);
        // The types come from the words of the declaration: INT gives Int, NUMERIC(10,2) and FLOAT
        // give Double, BLOB gives ByteArray, VARCHAR gives String, and so does note, which
        // declares no type.
        const QVector<QPair<QString, QVariant::Type>> expected = {
            {"id", QVariant::Int},       {"n", QVariant::Int},          {"price", QVariant::Double},
            {"title", QVariant::String}, {"data", QVariant::ByteArray}, {"ratio", QVariant::Double},
            {"note", QVariant::String}};
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(record.field(i).name(), expected.at(i).first);
            QCOMPARE(record.field(i).type(), expected.at(i).second);
        }
        // A column declared INTEGER PRIMARY KEY is SQLite's row id under another name, so it gets
        // a value when none is inserted. The table keyed below declares INT instead, which is not
        // the row id, and its key must not count as automatic.
        QVERIFY(record.field(0).isAutoValue());
        QCOMPARE(record.field(3).requiredStatus(), QSqlField::Required);
        // The default is the text of the SQL expression, quotes included, and not the value it
        // stands for.
        QCOMPARE(record.field(3).defaultValue().toString(), QStringLiteral("'none'"));
        QCOMPARE(record.field(1).requiredStatus(), QSqlField::Optional);
    }
    const QSqlIndex index = driver->primaryIndex(QStringLiteral("items"));
    QCOMPARE(index.count(), 1);
    QCOMPARE(index.fieldName(0), QStringLiteral("id"));

    const QSqlIndex keyed = driver->primaryIndex(QStringLiteral("keyed"));
    QCOMPARE(keyed.count(), 1);
    QVERIFY(!keyed.field(0).isAutoValue());
    // The name is given as it is, with its single inner quote. Doubling the quote for SQL is the
    // driver's work, not the caller's.
    QCOMPARE(driver->record(QStringLiteral("odd\"name")).count(), 1);
    QVERIFY(driver->record(QStringLiteral("nothere")).isEmpty());

    // Closes the driver beneath, which stays alive because the connection is still registered. The
    // pointer can therefore be asked again, and it must answer with empty records instead of using
    // a handle that is gone.
    c.db().close();
    QVERIFY(driver->record(QStringLiteral("items")).isEmpty());
    QVERIFY(driver->primaryIndex(QStringLiteral("items")).isEmpty());
}

// The schema part of a qualified name is quoted: a schema named with a blank still works.
void TestCustomQSQLiteDriver::tableInformationInAttachedSchema()
{
    // The main database stays in memory while the attached one is a file, so the columns read
    // below can come only from the attached schema.
    Connection c(QStringLiteral("attached"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    const QString side = m_dir.filePath(QStringLiteral("side.sqlite3"));
    QVERIFY(query.exec(QStringLiteral("ATTACH DATABASE '%1' AS \"my side\"").arg(side)));
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE \"my side\".items (id INTEGER PRIMARY KEY, title TEXT)")));
    // The name is passed without quotes, blank and all. It is split at the dot and its parts are
    // quoted, so the SQL reads the table items of the schema my side.
    const QSqlRecord record = c.driver()->record(QStringLiteral("my side.items"));
    QCOMPARE(record.count(), 2);
    QCOMPARE(record.fieldName(1), QStringLiteral("title"));
    const QSqlIndex key = c.driver()->primaryIndex(QStringLiteral("my side.items"));
    QCOMPARE(key.count(), 1);
    QCOMPARE(key.fieldName(0), QStringLiteral("id"));
}

// Table b is created before a to show that the lists follow the order of creation and aren't
// sorted. The temporary table comes after the objects of the main schema, and sqlite_master is
// added at the end for system tables.
void TestCustomQSQLiteDriver::tables()
{
    Connection c(QStringLiteral("tables"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE b (x)")));
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE a (x)")));
    QVERIFY(query.exec(QStringLiteral("CREATE VIEW v AS SELECT x FROM a")));
    QVERIFY(query.exec(QStringLiteral("CREATE TEMPORARY TABLE t (x)")));
    CustomQSQLiteDriver *driver = c.driver();
    QCOMPARE(driver->tables(QSql::Tables), QStringList({"b", "a", "t"}));
    QCOMPARE(driver->tables(QSql::Views), QStringList({"v"}));
    QCOMPARE(driver->tables(QSql::SystemTables), QStringList({"sqlite_master"}));
    QCOMPARE(driver->tables(QSql::AllTables), QStringList({"b", "a", "v", "t", "sqlite_master"}));
}

// Gives, for a bound value, the storage class SQLite must report and the variant that must come
// back. Integers come back as 64-bit whatever they went in as, and a NULL comes back as a null
// text.
void TestCustomQSQLiteDriver::bindValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("storage");
    QTest::addColumn<QVariant>("readBack");

    QTest::newRow("int") << QVariant(42) << "integer" << QVariant(qint64(42));
    // This number is 2 to the power of 53 plus 1, the first whole number a double can't hold. A
    // detour through a double would give back 9007199254740992.
    QTest::newRow("long long") << QVariant(Q_INT64_C(9007199254740993)) << "integer"
                               << QVariant(Q_INT64_C(9007199254740993));
    // Greater than the 2147483647 of a signed 32-bit integer. Bound as an int it would turn into
    // -294967296.
    QTest::newRow("unsigned") << QVariant(4000000000u) << "integer" << QVariant(qint64(4000000000));
    QTest::newRow("double") << QVariant(2.5) << "real" << QVariant(2.5);
    QTest::newRow("text") << QVariant(QStringLiteral("Ça va")) << "text" << QVariant(QStringLiteral("Ça va"));
    // The zero byte comes first, so a length found by looking for the end of a C string would be 0
    // instead of 3.
    QTest::newRow("blob") << QVariant(QByteArray("\0\1\2", 3)) << "blob" << QVariant(QByteArray("\0\1\2", 3));
    // An empty blob is a value: an empty byte array, not NULL.
    QTest::newRow("empty blob") << QVariant(QByteArray("")) << "blob" << QVariant(QByteArray(""));
    QTest::newRow("null") << QVariant() << "null" << QVariant(QString());
    QTest::newRow("null int") << QVariant(QVariant::Int) << "null" << QVariant(QString());
    QTest::newRow("bool as integer") << QVariant(true) << "integer" << QVariant(qint64(1));
    QTest::newRow("date as text") << QVariant(QDate(2024, 2, 29)) << "text" << QVariant(QStringLiteral("2024-02-29"));
}

// Binds the value twice, once for typeof and once to be read back, so that SQLite's own view of it
// and the driver's reading are checked in the same row.
void TestCustomQSQLiteDriver::bindValues()
{
    QFETCH(QVariant, value);
    QFETCH(QString, storage);
    QFETCH(QVariant, readBack);

    Connection c(QStringLiteral("bind"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    QVERIFY(query.prepare(QStringLiteral("SELECT typeof(?), ?")));
    query.addBindValue(value);
    query.addBindValue(value);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), storage);
    QCOMPARE(query.value(1), readBack);
    QCOMPARE(query.isNull(1), readBack.isNull());
    // Variants of different types can compare equal after a conversion, so the comparison above
    // isn't enough: the type is checked on its own.
    QCOMPARE(query.value(1).userType(), readBack.userType());
}

// One value for two placeholders must be refused before the statement runs.
void TestCustomQSQLiteDriver::parameterCountMismatch()
{
    Connection c(QStringLiteral("mismatch"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    QVERIFY(query.prepare(QStringLiteral("SELECT ? + ?")));
    query.addBindValue(1);
    QVERIFY(!query.exec());
    QCOMPARE(query.lastError().driverText(), QStringLiteral("Parameter count mismatch"));
    QCOMPARE(query.lastError().type(), QSqlError::StatementError);
    // After an exec, even a failed one, Qt counts bound values from the start again. These two are
    // therefore the whole set and give 1 + 2 = 3.
    query.addBindValue(1);
    query.addBindValue(2);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 3);
}

// Uses one query object for statements with and without rows, so each exec must reset what the one
// before left: whether it is a select, its columns and its counts.
void TestCustomQSQLiteDriver::resultKinds()
{
    Connection c(QStringLiteral("kinds"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INT)")));
    QVERIFY(!query.isSelect());

    // WHERE 0 gives no rows, yet the columns must be known. The fields carry the plain names,
    // without the table prefix and the quotes, and an alias takes the place of the column's name.
    QVERIFY(query.exec(QStringLiteral("SELECT t.id, \"name\", n AS total FROM t WHERE 0")));
    QVERIFY(query.isSelect());
    QVERIFY(query.isActive());
    QVERIFY(!query.next());
    const QSqlRecord empty = query.record();
    QCOMPARE(empty.count(), 3);
    QCOMPARE(empty.fieldName(0), QStringLiteral("id"));
    QCOMPARE(empty.fieldName(1), QStringLiteral("name"));
    QCOMPARE(empty.fieldName(2), QStringLiteral("total"));
    // The type id is the storage class of the value in the current row, hence -1 with no row. The
    // field's type comes from the declaration and is known without one.
    QCOMPARE(empty.field(0).typeID(), -1);
    QCOMPARE(empty.field(0).type(), QVariant::Int);

    QVERIFY(query.exec(QStringLiteral("INSERT INTO t (name, n) VALUES ('a', 1), ('b', 2), ('c', 3)")));
    // One statement inserts three rows into an empty table, and the id is that of the last of
    // them.
    QCOMPARE(query.lastInsertId(), QVariant(qint64(3)));
    QVERIFY(query.exec(QStringLiteral("UPDATE t SET n = n + 1 WHERE n >= 2")));
    QVERIFY(!query.isSelect());
    // The values of n are 1, 2 and 3, so the condition holds for two rows.
    QCOMPARE(query.numRowsAffected(), 2);
    // SQLite doesn't know the number of rows before it has stepped through them, so the size is
    // -1, Qt's answer for unknown.
    QCOMPARE(query.size(), -1);

    QVERIFY(query.exec(QStringLiteral("SELECT id, name FROM t ORDER BY id")));
    QVERIFY(query.next());
    QCOMPARE(query.record().field(0).typeID(), int(SQLITE_INTEGER));
    QCOMPARE(query.record().field(1).typeID(), int(SQLITE_TEXT));
}

// The first query keeps the rows it has read and can therefore move both ways. The second is
// forward-only and steps through its rows once per run.
void TestCustomQSQLiteDriver::navigation()
{
    Connection c(QStringLiteral("nav"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    QVERIFY(query.exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 10) "
                                      "SELECT x, x * x FROM c")));
    // Positions count from 0: seek(4) reaches the fifth row, where x is 5, and the step back
    // reaches x = 4 with its square 16. The last row of ten is at position 9.
    QVERIFY(query.seek(4));
    QCOMPARE(query.value(0).toInt(), 5);
    QVERIFY(query.previous());
    QCOMPARE(query.value(1).toInt(), 16);
    QVERIFY(query.last());
    QCOMPARE(query.value(0).toInt(), 10);
    QCOMPARE(query.at(), 9);
    QVERIFY(query.first());
    QCOMPARE(query.value(0).toInt(), 1);
    // Position 10 is just past the end. The failed move must leave the rows already read within
    // reach, as the next seek shows.
    QVERIFY(!query.seek(10));
    QVERIFY(query.seek(2));
    QCOMPARE(query.value(0).toInt(), 3);

    QSqlQuery forward(c.db());
    forward.setForwardOnly(true);
    QVERIFY(forward.exec(QStringLiteral("SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3")));
    int sum = 0;
    while (forward.next())
        sum += forward.value(0).toInt();
    QCOMPARE(sum, 6);
    // A second exec runs the statement again from the start.
    QVERIFY(forward.exec());
    QVERIFY(forward.next());
    QCOMPARE(forward.value(0).toInt(), 1);
    // Finishing resets the statement. One left active would go on holding its read lock, so the
    // count of active statements must return to 0.
    forward.finish();
    QCOMPARE(activeStatementCount(c.driver()->sqliteHandle()), 0);
}

// The moves are written as one text so that a row shows a whole path. The pairs with equal moves
// differ in forwardOnly alone, and so show what the kept rows make possible.
void TestCustomQSQLiteDriver::navigationPastTheEnd_data()
{
    QTest::addColumn<bool>("forwardOnly");
    QTest::addColumn<QString>("moves");
    // One entry per move: the value of the row reached, or "-" when the move failed.
    QTest::addColumn<QString>("reached");

    QTest::newRow("next to the end") << true << "next,next,next,next"
                                     << "1 2 3 -";
    QTest::newRow("next after last") << true << "last,next,next"
                                     << "3 - -";
    // A forward-only query has let go of its rows once it reaches the end, so a second last fails,
    // while the cached query below can give the 3 again.
    QTest::newRow("last twice") << true << "last,last"
                                << "3 -";
    QTest::newRow("last after the end") << true << "next,next,next,next,last"
                                        << "1 2 3 - -";
    // The seek goes to index 1, the second row, with the value 2. From there last runs on to 3,
    // and nothing follows it.
    QTest::newRow("last from a row") << true << "seek:1,last,next"
                                     << "2 3 -";
    QTest::newRow("no way back") << true << "last,previous,first"
                                 << "3 - -";
    QTest::newRow("cached: next after last") << false << "last,next,next"
                                             << "3 - -";
    QTest::newRow("cached: last twice") << false << "last,last"
                                        << "3 3";
    // Passing the end isn't final for a cached query: after the failed fourth step it finds the
    // last row, 3, then goes back to 2 and to 1.
    QTest::newRow("cached: back from the end") << false << "next,next,next,next,last,previous,first"
                                               << "1 2 3 - 3 2 1";
}

// Navigation as Qt's own SQLite driver does it: a forward-only query that reached its end
// stays there, though the statement was reset to be run again.
void TestCustomQSQLiteDriver::navigationPastTheEnd()
{
    QFETCH(bool, forwardOnly);
    QFETCH(QString, moves);
    Connection c(QStringLiteral("pastend"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    query.setForwardOnly(forwardOnly);
    QVERIFY(query.exec(QStringLiteral("SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3")));
    QStringList reached;
    // A word that isn't one of the four names is read as a seek to the row after its colon, so
    // seek:1 calls seek(1).
    for (const QString &move : moves.split(QLatin1Char(','))) {
        bool ok = false;
        if (move == QLatin1String("next"))
            ok = query.next();
        else if (move == QLatin1String("last"))
            ok = query.last();
        else if (move == QLatin1String("previous"))
            ok = query.previous();
        else if (move == QLatin1String("first"))
            ok = query.first();
        else
            ok = query.seek(move.section(QLatin1Char(':'), 1).toInt());
        reached << (ok ? query.value(0).toString() : QStringLiteral("-"));
    }
    QTEST(reached.join(QLatin1Char(' ')), "reached");
    // Whether the moves ended on a row or past the end, the statement must be inactive afterwards.
    query.finish();
    QCOMPARE(activeStatementCount(c.driver()->sqliteHandle()), 0);
}

// What follows the closing semicolon may be blanks or a comment. As soon as there is anything
// more, the text must be refused as a whole, and 0 rows show that its first statement wasn't run
// either.
void TestCustomQSQLiteDriver::multipleStatementsRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("rows");

    QTest::newRow("one statement") << "INSERT INTO t VALUES (1)" << true << 1;
    QTest::newRow("closing semicolon and blanks") << "INSERT INTO t VALUES (1);  \n" << true << 1;
    // The marks of a block comment inside a line comment must not be taken for the start of one.
    QTest::newRow("closing comment") << "INSERT INTO t VALUES (1); -- the first /* and last */" << true << 1;
    QTest::newRow("two statements") << "INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)" << false << 0;
    QTest::newRow("statement after a comment") << "INSERT INTO t VALUES (1); /* x */ DELETE FROM t" << false << 0;
    // The rest isn't valid SQL, so trying to compile it fails. That must not be mistaken for
    // having nothing left.
    QTest::newRow("text that doesn't compile") << "INSERT INTO t VALUES (1); garbage" << false << 0;
}

// SQLite compiles only the first statement of a text: the rest is refused, never dropped.
void TestCustomQSQLiteDriver::multipleStatementsRefused()
{
    QFETCH(QString, sql);
    QFETCH(bool, accepted);
    QFETCH(int, rows);
    Connection c(QStringLiteral("multiple"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (x)")));
    QCOMPARE(query.exec(sql), accepted);
    if (!accepted)
        QCOMPARE(query.lastError().driverText(), QStringLiteral("Unable to execute multiple statements at a time"));
    // Preparing follows the same rule as running. It runs nothing, so an accepted text still
    // leaves the single row that exec inserted.
    QSqlQuery prepared(c.db());
    QCOMPARE(prepared.prepare(sql), accepted);
    QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), rows);
}

void TestCustomQSQLiteDriver::textValues_data()
{
    QTest::addColumn<bool>("forwardOnly");
    QTest::newRow("forward-only") << true;
    QTest::newRow("cached") << false;
}

// Text bytes as SQLite stores them, well-formed or not, read back row after row: every value
// must be what QString::fromUtf8 makes of the bytes, and values kept from earlier rows must
// not change while later rows are read.
void TestCustomQSQLiteDriver::textValues()
{
    QFETCH(bool, forwardOnly);

    // Long and short texts take turns so that characters left in a reused buffer would show up in
    // the next value. One literal is written in two pieces because the b after its last escape
    // would otherwise be read as another hexadecimal digit.
    const QVector<QByteArray> texts = {
        "a fairly long plain ASCII title, longer than the next ones",
        "short",
        "",
        "\xC3\xA9toile \xC5\x93uvre \xCE\xA9mega", // two-byte sequences
        "\xE2\x82\xAC 12 \xEF\xBC\xA1",            // three-byte sequences
        "\xF0\x9F\x98\x80 and \xF0\x9D\x90\x80",   // above U+FFFF
        "\xEF\xBB\xBF"
        "byte order mark first",
        "stray \x80 continuation",
        "cut \xE2\x82",
        "overlong \xC0\xAF slash",
        "surrogate \xED\xA0\x80 half",
        "noncharacter \xEF\xBF\xBE and \xEF\xB7\x90",
        "beyond \xF4\x90\x80\x80 U+10FFFF",
        "a fairly long plain ASCII title again, to grow the buffer back",
    };
    Connection c(QStringLiteral("texts"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, x TEXT)")));
    // The bytes are bound as a blob and cast, so SQLite stores them unchanged as text. Bound as a
    // QString they would have been put in good order first, and the malformed cases would be lost.
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO t (x) VALUES (CAST(? AS TEXT))")));
    for (const QByteArray &text : texts) {
        query.addBindValue(text);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    QVERIFY(query.exec(QStringLiteral("INSERT INTO t (x) VALUES (NULL), ('after a NULL')")));

    QSqlQuery read(c.db());
    read.setForwardOnly(forwardOnly);
    QVERIFY(read.exec(QStringLiteral("SELECT x, id FROM t ORDER BY id")));
    QVariantList kept;
    while (read.next()) {
        // The values are kept until all rows are read and compared afterwards, so a later row that
        // wrote into the characters of an earlier one is found out.
        kept << read.value(0);
        // The ids start at 1 and the value has just been appended, so the id equals the number
        // kept. A row skipped or read twice breaks this.
        QCOMPARE(read.value(1).toLongLong(), qint64(kept.size()));
    }
    // The two extra rows are the NULL and the text after it, inserted together above.
    QCOMPARE(kept.size(), texts.size() + 2);
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(kept.at(i).userType(), int(QMetaType::QString));
        QCOMPARE(kept.at(i).toString(), QString::fromUtf8(texts.at(i)));
        // An empty text is a value and must not turn into a null one, though both have the length
        // 0.
        QVERIFY(!kept.at(i).isNull());
    }
    QVERIFY(kept.at(texts.size()).isNull());
    QCOMPARE(kept.last().toString(), QStringLiteral("after a NULL"));
}

// A row gives what the handed-over vector holds, whether something else shares that text, the SQL
// literal of the next row and the value it must read as. The cases pair lengths, nulls and types
// that a careless reuse of the old value would mix up.
void TestCustomQSQLiteDriver::takenRowsBufferTheNext_data()
{
    QTest::addColumn<QVariant>("buffered");
    QTest::addColumn<bool>("heldElsewhere");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QVariant>("expected");

    const auto text = [](const char *latin1) { return QVariant(QString::fromLatin1(latin1)); };
    QTest::newRow("nothing") << QVariant() << false << "'title'" << text("title");
    QTest::newRow("a longer text") << text("a text far longer than the next") << false << "'short'" << text("short");
    // Ten characters make room for eight with two to spare, which is within the limit checked at
    // the end of the test, so keeping the old buffer is acceptable here.
    QTest::newRow("a text a little longer") << text("abcdefghij") << false << "'abcdefgh'" << text("abcdefgh");
    QTest::newRow("a shorter text") << text("ab") << false << "'a longer text'" << text("a longer text");
    QTest::newRow("a text held elsewhere") << text("abcdefgh") << true << "'zyxwvuts'" << text("zyxwvuts");
    QTest::newRow("the same text") << text("book") << false << "'book'" << text("book");
    QTest::newRow("the same text held elsewhere") << text("book") << true << "'book'" << text("book");
    const QString acute = QString::fromUtf8("\xC3\xA9");
    QTest::newRow("an accented text") << QVariant(acute + "t" + acute) << false << "'ete'" << text("ete");
    // The new text is three bytes long in UTF-8 but two characters long in a QString, so the byte
    // count can't serve as its length.
    QTest::newRow("before an accented text")
        << text("abcd") << false << QString("'" + acute + "a'") << QVariant(acute + "a");
    // Null and empty must not be confused when a value is written over another: here a null text
    // has to become an empty one that isn't null, and in the next row the reverse.
    QTest::newRow("a NULL before an empty text") << QVariant(QString()) << false << "''" << QVariant(QString(""));
    QTest::newRow("an empty text before a NULL") << QVariant(QString("")) << false << "NULL" << QVariant(QString());
    QTest::newRow("a number before a text") << QVariant(qint64(5)) << false << "'5'" << text("5");
    QTest::newRow("a text before a number") << text("42") << false << "42" << QVariant(qint64(42));
}

// A row taken whole leaves the vector it was given as the buffer of the next: the next row's
// values are the statement's, whatever it held, and what it held is changed only where
// nobody else holds it, taking no more room than a text of its own would.
void TestCustomQSQLiteDriver::takenRowsBufferTheNext()
{
    QFETCH(QVariant, buffered);
    QFETCH(bool, heldElsewhere);
    QFETCH(QString, next);
    QFETCH(QVariant, expected);

    Connection c(QStringLiteral("taken"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    query.setForwardOnly(true);
    // The literal comes with its own quotes, or with none for NULL and 42, so it is put into the
    // SQL as it stands. The number in the second column tells the rows apart.
    QVERIFY(query.exec(QStringLiteral("SELECT 'first' AS x, 1 AS n UNION ALL SELECT %1, 2").arg(next)));
    // QSqlQuery gives out its result as const, while taking a row changes it. The dynamic cast
    // gives null if the query runs on another result class.
    auto *result = dynamic_cast<CustomQSQLiteResult *>(const_cast<QSqlResult *>(query.result()));
    QVERIFY(result);

    QVERIFY(query.next());
    // A text of the row's own, which nobody else holds yet.
    QVector<QVariant> row;
    // Building the text from its characters makes a copy of its own. A plain copy would share its
    // data with the test table, and the case in which nobody else holds it would never come up.
    if (buffered.userType() == QMetaType::QString && !buffered.isNull())
        row = {QString(buffered.toString().constData(), buffered.toString().size()), QVariant(qint64(0))};
    else if (buffered.isValid())
        row = {buffered, QVariant(qint64(0))};
    // Copying the variant shares the text without copying its characters, so from here on it has a
    // second holder whose view must not change.
    const QVariant held = heldElsewhere ? row.value(0) : QVariant();
    const QString heldText = held.toString();
    // Hands out the values of the current row and keeps the vector that was passed in for the row
    // to come. This is how the prepared text gets to be written over.
    QVERIFY(result->takeRow(&row));
    QCOMPARE(row.value(0).toString(), QStringLiteral("first"));
    // Once taken, the row is gone from the query, whose columns then give invalid values.
    QVERIFY(!query.value(0).isValid());

    QVERIFY(query.next());
    QCOMPARE(query.value(1).toLongLong(), qint64(2));
    QVector<QVariant> taken;
    QVERIFY(result->takeRow(&taken));
    const QVariant value = taken.value(0);
    QCOMPARE(value.userType(), expected.userType());
    QCOMPARE(value, expected);
    QCOMPARE(value.isNull(), expected.isNull());
    // Limits the room left over. The 31 characters of the long text kept for short would leave 26
    // unused and fail, while ten characters kept for eight leave 2 and pass.
    if (value.userType() == QMetaType::QString)
        QVERIFY(value.toString().capacity() - value.toString().size() < 8);
    // If the text was held elsewhere, reading the next row must have left it as it was before the
    // take.
    QCOMPARE(held.toString(), heldText);
    QVERIFY(!query.next());
}

// The driver's text tells when a statement failed: one that doesn't compile can't be executed,
// while one that compiles and fails in its first step reports that no row could be fetched, even
// for an insert.
void TestCustomQSQLiteDriver::errors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("driverText");
    QTest::addColumn<QString>("databaseText");

    QTest::newRow("syntax") << "SELEC 1"
                            << "Unable to execute statement"
                            << "syntax error";
    QTest::newRow("missing table") << "SELECT * FROM nothere"
                                   << "Unable to execute statement"
                                   << "no such table";
    QTest::newRow("constraint") << "INSERT INTO u VALUES (1)"
                                << "Unable to fetch row"
                                << "UNIQUE constraint failed";
    // A quoted name that names nothing is an error, never taken for a text.
    QTest::newRow("quoted name of nothing") << "SELECT \"nosuch\" FROM u WHERE \"x\" = 1"
                                            << "Unable to execute statement"
                                            << "no such column";
    QTest::newRow("no extension loading") << "SELECT load_extension('x')"
                                          << "Unable to fetch row"
                                          << "not authorized";
}

// Only a part of SQLite's message is compared, because it goes on with details such as the name of
// the table. After the failure no statement may stay active.
void TestCustomQSQLiteDriver::errors()
{
    QFETCH(QString, sql);
    QFETCH(QString, driverText);
    QFETCH(QString, databaseText);

    Connection c(QStringLiteral("errors"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE u (x UNIQUE)")));
    QVERIFY(query.exec(QStringLiteral("INSERT INTO u VALUES (1)")));
    QVERIFY(!query.exec(sql));
    QCOMPARE(query.lastError().driverText(), driverText);
    QVERIFY2(query.lastError().databaseText().contains(databaseText), qPrintable(query.lastError().databaseText()));
    QVERIFY(!query.lastError().nativeErrorCode().isEmpty());
    QCOMPARE(activeStatementCount(c.driver()->sqliteHandle()), 0);
}

// A failed run leaves the prepared statement usable for the next values.
void TestCustomQSQLiteDriver::reexecAfterFailure()
{
    Connection c(QStringLiteral("reexec"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE u (x UNIQUE)")));
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO u VALUES (?)")));
    // The second run repeats the value 1 and breaks the unique constraint. The third must succeed
    // with the same prepared statement, which works only if the failed run was reset.
    const QVector<QPair<int, bool>> runs = {{1, true}, {1, false}, {2, true}};
    for (const auto &run : runs) {
        query.addBindValue(run.first);
        QCOMPARE(query.exec(), run.second);
    }
    QCOMPARE(c.scalar(QStringLiteral("SELECT group_concat(x) FROM u")).toString(), QStringLiteral("1,2"));
}

// Goes through rollback and commit, and then through the calls that must fail: a commit outside a
// transaction, a begin inside one, and a begin on a closed connection.
void TestCustomQSQLiteDriver::transactions()
{
    Connection c(QStringLiteral("tx"), QStringLiteral(":memory:"));
    QSqlDatabase db = c.db();
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (x)")));

    QVERIFY(db.transaction());
    QVERIFY(query.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
    QVERIFY(db.rollback());
    QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);

    QVERIFY(db.transaction());
    QVERIFY(query.exec(QStringLiteral("INSERT INTO t VALUES (2)")));
    QVERIFY(db.commit());
    QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);

    QVERIFY(!db.commit());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Unable to commit transaction"));
    QCOMPARE(db.lastError().type(), QSqlError::TransactionError);
    QVERIFY(db.lastError().databaseText().contains(QLatin1String("no transaction")));
    QVERIFY(db.transaction());
    // SQLite doesn't nest transactions, so the second begin fails. The first one stays open and
    // still has to be rolled back.
    QVERIFY(!c.driver()->beginTransaction());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Unable to begin transaction"));
    QVERIFY(db.rollback());

    db.close();
    QVERIFY(!c.driver()->beginTransaction());
}

// Two connections that each read and then write inside a transaction both commit: the
// second writer waits for the first instead of failing as soon as it writes.
void TestCustomQSQLiteDriver::writersWaitForEachOther()
{
    const QString file = m_dir.filePath(QStringLiteral("writers.sqlite3"));
    {
        Connection setup(QStringLiteral("setup"), file);
        QVERIFY(setup.isOpen());
        QVERIFY(QSqlQuery(setup.db()).exec(QStringLiteral("CREATE TABLE t (writer INTEGER, seen INTEGER)")));
    }
    // Each writer reads, then waits (at most a second) for the other to have read too.
    QSemaphore read[2];
    QAtomicInt failures(0);
    auto writer = [&](int me) {
        // Opened inside the thread, because a connection may be used only in the thread that
        // created it. The number in the name keeps the two apart.
        Connection c(QStringLiteral("writer%1").arg(me), file);
        QSqlQuery query(c.db());
        const bool ok =
            c.isOpen() && c.db().transaction() && query.exec(QStringLiteral("SELECT count(*) FROM t")) && query.next();
        // Released even when the reading failed, so the other writer isn't held up. The wait has a
        // limit because, when the transactions exclude each other, the second can't read until the
        // first has committed. One second is well below the default busy timeout of 5000 ms.
        read[me].release();
        read[1 - me].tryAcquire(1, 1000);
        // Each writer stores the count it read, which later tells which of them came second.
        if (!ok || !query.exec(QStringLiteral("INSERT INTO t VALUES (%1, %2)").arg(me).arg(query.value(0).toInt())) ||
            !c.db().commit()) {
            qWarning() << "writer" << me << query.lastError().text() << c.db().lastError().text();
            failures.ref();
        }
    };
    std::unique_ptr<QThread> first(QThread::create(writer, 0));
    std::unique_ptr<QThread> second(QThread::create(writer, 1));
    first->start();
    second->start();
    QVERIFY(first->wait(30000));
    QVERIFY(second->wait(30000));
    QCOMPARE(failures.loadAcquire(), 0);
    Connection check(QStringLiteral("check"), file);
    // The later writer saw the earlier one's row: the two ran one after the other.
    QCOMPARE(
        check.scalar(QStringLiteral("SELECT group_concat(seen) FROM (SELECT seen FROM t ORDER BY seen)")).toString(),
        QStringLiteral("0,1"));
}

void TestCustomQSQLiteDriver::handles()
{
    Connection c(QStringLiteral("handles"), QStringLiteral(":memory:"));
    const QVariant driverHandle = c.db().driver()->handle();
    // Code that takes the raw handle out of the variant relies on this type name to know what it
    // holds, so the name is part of the driver's interface.
    QCOMPARE(driverHandle.typeName(), "sqlite3*");
    QCOMPARE(driverHandle.value<sqlite3 *>(), c.driver()->sqliteHandle());

    QSqlQuery query(c.db());
    QVERIFY(query.exec(QStringLiteral("SELECT 1")));
    const QVariant statement = query.result()->handle();
    QCOMPARE(statement.typeName(), "sqlite3_stmt*");
    QVERIFY(statement.value<sqlite3_stmt *>());

    QVERIFY(c.driver()->hasFeature(QSqlDriver::PreparedQueries));
    QVERIFY(c.driver()->hasFeature(QSqlDriver::LastInsertId));
    QVERIFY(!c.driver()->hasFeature(QSqlDriver::QuerySize));
    // Without this feature Qt turns named placeholders into positional ones itself before the
    // driver sees the statement. The missing QuerySize goes with the size of -1 in resultKinds.
    QVERIFY(!c.driver()->hasFeature(QSqlDriver::NamedPlaceholders));
}

// Qt closes the connection while queries may still hold statements; SQLite must not refuse.
void TestCustomQSQLiteDriver::closeWithLiveQuery()
{
    Connection c(QStringLiteral("live"), QStringLiteral(":memory:"));
    QSqlQuery query(c.db());
    QVERIFY(query.exec(QStringLiteral("SELECT 1 UNION ALL SELECT 2")));
    QVERIFY(query.next());
    CustomQSQLiteDriver *driver = c.driver();
    // Called on the driver while the query stands on a row. The statement must be finalized along
    // with the connection, and the query must then answer as inactive and not reach for the handle
    // that is gone.
    driver->close();
    QCOMPARE(driver->lastError().type(), QSqlError::NoError);
    QVERIFY(!driver->sqliteHandle());
    QVERIFY(!query.isActive());
    QVERIFY(!query.next());
    QCOMPARE(query.numRowsAffected(), -1);
    QVERIFY(!query.lastInsertId().isValid());
}

// The worker runs the long query on its own connection while the test thread interrupts it. The
// stage number takes them through in step, and the worker's connection stays open until the test
// thread has looked at the handle.
void TestCustomQSQLiteDriver::interruptFromAnotherThread()
{
    const QString file = m_dir.filePath(QStringLiteral("interrupt.sqlite3"));
    QAtomicPointer<CustomQSQLiteDriver> driver;
    QAtomicInt stage(0); // 1: running the long query, 2: it ended, 3: the next query may run
    // Plain variables are enough here: the worker writes them and the test thread reads them only
    // after wait has returned.
    bool longQueryFailed = false, countZeroAfter = false, nextQueryOk = false;
    QString fetchError;

    std::unique_ptr<QThread> worker(QThread::create([&] {
        Connection c(QStringLiteral("interrupted"), file);
        driver.storeRelease(c.driver());
        stage.storeRelease(1);
        QSqlQuery query(c.db());
        longQueryFailed = !query.exec(QLatin1String(longQuery));
        fetchError = query.lastError().driverText();
        // Counted before the stage moves to 2, so it shows the state right after the interrupted
        // query, untouched by the next one.
        countZeroAfter = activeStatementCount(c.driver()->sqliteHandle()) == 0;
        stage.storeRelease(2);
        // Holds the worker back between the two queries. If it ran on, the count taken in the test
        // thread could meet the next statement, or a connection already closed.
        while (stage.loadAcquire() != 3)
            QThread::msleep(5);
        nextQueryOk = query.exec(QStringLiteral("SELECT 7")) && query.next() && query.value(0).toInt() == 7;
    }));
    worker->start();

    QTRY_COMPARE(stage.loadAcquire(), 1);
    sqlite3 *handle = driver.loadAcquire()->sqliteHandle();
    // Stage 1 is set just before the query starts, so the test also waits until SQLite reports a
    // running statement.
    QTRY_COMPARE(activeStatementCount(handle), 1);
    // An interrupt that lands just before the step starts is forgotten by SQLite: repeat it.
    QElapsedTimer timer;
    timer.start();
    // Goes on until the worker reports the end of the query, or gives up after 30 seconds so that
    // an interrupt without effect fails the test instead of hanging it.
    while (stage.loadAcquire() != 2 && timer.elapsed() < 30000) {
        driver.loadAcquire()->interrupt(false);
        QThread::msleep(10);
    }
    QCOMPARE(stage.loadAcquire(), 2);
    QCOMPARE(activeStatementCount(handle), 0);
    stage.storeRelease(3);
    QVERIFY(worker->wait(60000));
    QVERIFY(longQueryFailed);
    // The error of the fetch and not of the execution: the statement had compiled and was stopped
    // in its first step.
    QCOMPARE(fetchError, QStringLiteral("Unable to fetch row"));
    QVERIFY(countZeroAfter);
    QVERIFY(nextQueryOk);
}

// A copy of the connection handed to another thread must fail cleanly there, not run
// unlocked next to the owner's statements.
void TestCustomQSQLiteDriver::statementFromAnotherThread()
{
    Connection c(QStringLiteral("owned"), QStringLiteral(":memory:"));
    QSqlDatabase db = c.db();
    QSqlQuery prepared(db);
    QVERIFY(prepared.prepare(QStringLiteral("SELECT 1")));
    // Both start as true, so a worker that never got to run would fail the checks instead of
    // passing them.
    bool execOk = true, prepareOk = true;
    QString error;
    // Tries the two ways into the connection, a statement prepared by its owner and a new query
    // made here. The owner's thread does nothing but wait meanwhile, so only the check of the
    // thread is tested and not a race.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        execOk = prepared.exec();
        QSqlQuery query(db);
        prepareOk = query.exec(QStringLiteral("SELECT 2"));
        error = query.lastError().databaseText();
    }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QVERIFY(!execOk);
    QVERIFY(!prepareOk);
    QCOMPARE(error, QStringLiteral("The connection belongs to another thread"));
    // The refused attempt must leave no mark on the statement, which still runs in the thread that
    // owns it.
    QVERIFY(prepared.exec());
    QVERIFY(prepared.next());
    QCOMPARE(prepared.value(0).toInt(), 1);
}

// One connection per thread on one file: the WAL journal lets a reader and a writer work at
// once, and the busy timeout waits out the other writer.
void TestCustomQSQLiteDriver::twoThreadsOneWalFile()
{
    const QString file = m_dir.filePath(QStringLiteral("shared.sqlite3"));
    Connection main(QStringLiteral("main"), file);
    QVERIFY(main.isOpen());
    QSqlQuery query(main.db());
    // Each thread writes to a table of its own, so the count the test thread reads changes through
    // the worker's commits alone.
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE from_worker (n INTEGER)")));
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE from_main (n INTEGER)")));

    // 40 batches of 25 make 1000 rows, the values 0 to 999.
    constexpr int Batches = 40, PerBatch = 25;
    QAtomicInt workerFailures(0);
    std::unique_ptr<QThread> worker(QThread::create([&] {
        Connection c(QStringLiteral("worker"), file);
        if (!c.isOpen()) {
            workerFailures.ref();
            return;
        }
        QSqlQuery insert(c.db());
        insert.prepare(QStringLiteral("INSERT INTO from_worker VALUES (?)"));
        for (int b = 0; b < Batches; ++b) {
            // A failure is counted and the loop goes on, because the QVERIFY macros aren't meant
            // for use outside the test's own thread.
            if (!c.db().transaction())
                workerFailures.ref();
            for (int i = 0; i < PerBatch; ++i) {
                insert.addBindValue(b * PerBatch + i);
                if (!insert.exec())
                    workerFailures.ref();
            }
            if (!c.db().commit())
                workerFailures.ref();
        }
    }));
    worker->start();

    int mainFailures = 0, lastSeen = 0;
    QSqlQuery insert(main.db());
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO from_main VALUES (?)")));
    // Runs as long as the worker does, and for at least 50 rounds, so that there is reading and
    // writing to check even if the worker finishes quickly.
    for (int i = 0; !worker->isFinished() || i < 50; ++i) {
        insert.addBindValue(i);
        if (!insert.exec())
            ++mainFailures;
        QSqlQuery read(main.db());
        if (!read.exec(QStringLiteral("SELECT count(*) FROM from_worker")) || !read.next()) {
            ++mainFailures;
            continue;
        }
        const int seen = read.value(0).toInt();
        // The worker commits 25 rows at a time, so the counts to be seen are 0, 25, 50 and so on
        // up to 1000. Any other number would be a half-done batch, and a falling one an older
        // state than that already read.
        if (seen < lastSeen || seen % PerBatch != 0) // readers see whole transactions only
            ++mainFailures;
        lastSeen = seen;
        // SQLite's busy handler is not fair: a thread writing back to back keeps the lock nearly
        // all the time and the other one's BEGIN IMMEDIATE can time out. A GUI thread never
        // writes in a tight loop, so leave the lock free for a moment between writes.
        QThread::msleep(1);
    }
    // The worker has to be over before the totals are read, and before its thread object is
    // destroyed at the end of the test.
    QVERIFY(worker->wait(60000));
    QCOMPARE(workerFailures.loadAcquire(), 0);
    QCOMPARE(mainFailures, 0);
    QCOMPARE(main.scalar(QStringLiteral("SELECT count(*) FROM from_worker")).toInt(), Batches * PerBatch);
    QCOMPARE(main.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

QTEST_MAIN(TestCustomQSQLiteDriver)
#include "tst_customqsqlitedriver.moc"
