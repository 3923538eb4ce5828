// The program's SQLite driver against the raw SQLite C API (the limit), the raw C API
// building the same QVariant values (the fair comparison) and Qt's stock QSQLITE driver,
// on one generated 200,000-row file: a full scan, a LIKE '%term%' scan, an ORDER BY ...
// COLLATE NOCASE and a price comparison scan. The Unicode LIKE is also set against
// SQLite's built-in ASCII LIKE on the same data. The ways of a workload run in turn, in rounds
// with a rotating start, so that no way inherits a heap or cache the others did not.
#include "benchtiming.h"
#include "customqsqlitedriver.h"
#include "dbnames.h"
#include "pricefunctions.h"
#include "unicodeextension.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{

// Times the same SELECT statements over one temporary SQLite file through several access paths,
// each of which reduces its result to a Checksum so that the paths can be compared. generate()
// writes the file; runRaw(), runRawValues() and runQt() each run one query from start to end on a
// connection that main() opened, and keeping() turns such a run into a closure for
// interleavedMediansMs(). The order of opening matters: the connection with the built-in functions
// comes before registerUnicodeExtension(), the others after it. At the end the connections are
// closed before the extension is unregistered.
constexpr int Rows = 200000;
constexpr int Rounds = 9;

struct Workload {
    const char *name;
    const char *sql;
};

// main() takes the second entry by its index for the closing LIKE table, so new workloads belong
// after it. The columns read here hold integers or text; these queries do not reach the
// SQLITE_FLOAT and SQLITE_BLOB cases of columnValue().
const Workload workloads[] = {
    {"full scan", "SELECT id, title, n, price FROM items"},
    {"LIKE '%term%'", "SELECT id, title FROM items WHERE title LIKE '%etoi%'"},
    {"ORDER BY NOCASE", "SELECT id, title FROM items ORDER BY title COLLATE NOCASE"},
    {"price compare", "SELECT id, price FROM items WHERE IS_SUPERIOR_PRICE(price, '50 EUR')"},
};

bool generate(const QString &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    const char *words[] = {"étoile", "Etoile", "ciel", "Château", "mer",  "straße", "Ωmega", "lune",  "cœur",
                           "soleil", "nuit",   "ÉTÉ",  "forêt",   "vent", "île",    "Zoë",   "naïve", "fjord"};
    const char *currencies[] = {"EUR", "USD", "GBP", "€", "$", ""};
    // BEGIN keeps one transaction open until the COMMIT after the loop; without it each INSERT
    // would be a transaction of its own, with its own commit.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE items (id INTEGER PRIMARY KEY, title TEXT, n INTEGER, "
                 "price TEXT); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO items (title, n, price) VALUES (?, ?, ?)", -1, &insert, nullptr);
    // The fixed seed gives the same rows on every run, so timings from different runs concern the
    // same data.
    QRandomGenerator random(42);
    for (int i = 0; i < Rows; ++i) {
        QByteArray title;
        // bounded(4) gives 0 to 3, so a title has 2 to 5 words.
        for (int w = 0, count = 2 + random.bounded(4); w < count; ++w) {
            if (w)
                title += ' ';
            title += words[random.bounded(int(std::size(words)))];
        }
        // A draw of 1234 becomes 12.34 and, with the first currency, the text "12.34 EUR"; amounts
        // run from 0.00 to 99.99.
        const QByteArray price = QByteArray::number(random.bounded(10000) / 100.0, 'f', 2) + ' ' +
                                 currencies[random.bounded(int(std::size(currencies)))];
        // SQLITE_TRANSIENT makes SQLite copy the bytes. The buffers of title and price die at the
        // end of each turn, while sqlite3_reset() leaves the bindings in place.
        sqlite3_bind_text(insert, 1, title.constData(), title.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, random.bounded(1000000));
        sqlite3_bind_text(insert, 3, price.constData(), price.size(), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Rows and bytes read, so that no way skips the values.
struct Checksum {
    qint64 rows = 0;
    // Integer values themselves plus text lengths. runRaw() counts UTF-8 bytes and addValue()
    // UTF-16 units, so their sums are not comparable: "étoile" adds 7 in the first and 6 in the
    // second.
    qint64 sum = 0;
};

// Steps through the whole result without making any Qt value. A query that does not prepare prints
// its error and gives a zero checksum.
Checksum runRaw(sqlite3 *db, const char *sql)
{
    Checksum check;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(db));
        return check;
    }
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++check.rows;
        for (int i = 0; i < columns; ++i) {
            // The type is asked first, because it is undefined once sqlite3_column_text() has
            // converted the value.
            if (sqlite3_column_type(statement, i) == SQLITE_INTEGER) {
                check.sum += sqlite3_column_int64(statement, i);
            } else {
                sqlite3_column_text(statement, i);
                check.sum += sqlite3_column_bytes(statement, i);
            }
        }
    }
    sqlite3_finalize(statement);
    return check;
}

// What a row costs once its values exist as Qt values: the raw C API loop building the
// QVariant of each column (QString, 64-bit integer, double) as a driver hands it out.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        // A null QString keeps the value a string type, so addValue() counts it as length 0.
        return QVariant(QString());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        // SQLite's pointer holds only until the next step or conversion, so the text is copied
        // into the QString here.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }
}

void addValue(Checksum *check, const QVariant &value)
{
    // The same rule counts the values of columnValue() and those of a Qt driver, which is what
    // makes their sums comparable.
    check->sum += value.userType() == QMetaType::LongLong ? value.toLongLong() : value.toString().size();
}

Checksum runRawValues(sqlite3 *db, const char *sql)
{
    Checksum check;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(db));
        return check;
    }
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++check.rows;
        for (int i = 0; i < columns; ++i)
            addValue(&check, columnValue(statement, i));
    }
    sqlite3_finalize(statement);
    return check;
}

Checksum runQt(const QSqlDatabase &db, const char *sql)
{
    Checksum check;
    QSqlQuery query(db);
    // Set before exec(): a forward-only query need not keep the rows it has passed, which spares a
    // cache of the whole result.
    query.setForwardOnly(true);
    if (!query.exec(QLatin1String(sql))) {
        std::fprintf(stderr, "qt: %s\n", qPrintable(query.lastError().text()));
        return check;
    }
    const int columns = query.record().count();
    while (query.next()) {
        ++check.rows;
        for (int i = 0; i < columns; ++i)
            addValue(&check, query.value(i));
    }
    return check;
}

// Runs the way, keeps its checksum, returns its time.
std::function<void()> keeping(const std::function<Checksum()> &run, Checksum *check)
{
    // The closure holds a copy of run but only the address of check, which must outlive it. Each
    // round overwrites the checksum, so the last round's stays. The closure gives back no time;
    // interleavedMediansMs() does the timing.
    return [run, check] { *check = run(); };
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.sqlite3"));
    if (!dir.isValid() || !generate(file)) {
        std::fprintf(stderr, "cannot generate %s\n", qPrintable(file));
        return 1;
    }

    // Opened before the extension is registered: SQLite's built-in ASCII LIKE and NOCASE.
    sqlite3 *builtin = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &builtin, SQLITE_OPEN_READONLY, nullptr);

    registerUnicodeExtension();
    sqlite3 *raw = nullptr;
    // NOMUTEX leaves out the connection's own lock, so raw must not be used by two threads at
    // once.
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    CustomQSQLiteDriver rawFunctions(raw); // puts the price functions on the raw connection

    QSqlDatabase stock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stock"));
    stock.setDatabaseName(file);
    // The stock driver is optional: without it its columns show 0 and the other ways still run.
    const bool haveStock = stock.open();
    // IS_SUPERIOR_PRICE is not built into SQLite, so the price query would fail on this connection
    // without the registration.
    if (haveStock)
        registerPriceFunctions(stock.driver());

    // The name must be registered before addDatabase() asks for it. Qt takes ownership of the
    // creator object.
    QSqlDatabase::registerSqlDriver(DBNames::driverName, new QSqlDriverCreator<CustomQSQLiteDriver>);
    QSqlDatabase own = QSqlDatabase::addDatabase(DBNames::driverName, QStringLiteral("own"));
    own.setDatabaseName(file);
    if (!own.open()) {
        std::fprintf(stderr, "cannot open with the driver: %s\n", qPrintable(own.lastError().text()));
        return 1;
    }

    std::printf("%d rows, median of %d interleaved rounds, times in ms; ratios to the raw C API reading the bytes\n"
                "(the limit) and, for the driver, to the raw C API building the same QVariant values (the fair\n"
                "comparison)\n\n",
                Rows, Rounds);
    std::printf("%-16s %7s %8s %8s %6s %8s %6s %8s %6s %6s\n", "workload", "rows", "raw C", "C+values", "", "QSQLITE",
                "", "driver", "", "fair");
    const QString only = app.arguments().value(1); // optional: run only workloads whose name contains it
    for (const Workload &w : workloads) {
        // Without an argument the filter is a null string, which every name contains, so all
        // workloads run. The match is case-sensitive: "LIKE" picks one workload, "like" none.
        if (!QString::fromLatin1(w.name).contains(only))
            continue;
        Checksum rawCheck, valuesCheck, stockCheck, ownCheck;
        std::vector<std::function<void()>> ways{keeping([&] { return runRaw(raw, w.sql); }, &rawCheck),
                                                keeping([&] { return runRawValues(raw, w.sql); }, &valuesCheck),
                                                keeping([&] { return runQt(own, w.sql); }, &ownCheck)};
        // Added last so that indexes 0 to 2 of medians mean the same with or without it.
        if (haveStock)
            ways.push_back(keeping([&] { return runQt(stock, w.sql); }, &stockCheck));
        const std::vector<double> medians = interleavedMediansMs(ways, Rounds);
        const double rawMs = medians[0], valuesMs = medians[1], ownMs = medians[2];
        const double stockMs = haveStock ? medians[3] : 0;
        // The raw loop is matched by row count only, since its sum is in bytes; the ways that
        // build Qt values must agree on the sum.
        const bool same = valuesCheck.rows == rawCheck.rows && ownCheck.rows == rawCheck.rows &&
                          valuesCheck.sum == ownCheck.sum && (!haveStock || stockCheck.sum == ownCheck.sum);
        // With raw at 100 ms, values at 160 ms and the driver at 200 ms, the ratios are 1.60x and
        // 2.00x against the raw loop and 1.25x in the fair column.
        std::printf("%-16s %7lld %8.1f %8.1f %5.2fx %8.1f %5.2fx %8.1f %5.2fx %5.2fx%s\n", w.name, rawCheck.rows, rawMs,
                    valuesMs, valuesMs / rawMs, stockMs, stockMs / rawMs, ownMs, ownMs / rawMs, ownMs / valuesMs,
                    same ? "" : "  (results differ)");
    }

    Checksum builtinCheck, unicodeCheck;
    // This part runs whatever filter was given. SQLite's own LIKE ignores case for ASCII letters
    // only: it finds "Etoile" but not "étoile", so the two row counts can differ.
    const char *like = workloads[1].sql;
    const std::vector<double> likeMedians =
        interleavedMediansMs({keeping([&] { return runRaw(builtin, like); }, &builtinCheck),
                              keeping([&] { return runRaw(raw, like); }, &unicodeCheck)},
                             Rounds);
    const double builtinMs = likeMedians[0], unicodeMs = likeMedians[1];
    std::printf("\nLIKE '%%etoi%%' through the raw C API\n");
    std::printf("%-18s %9s %9s %7s\n", "", "rows", "ms", "ratio");
    std::printf("%-18s %9lld %9.1f %6.2fx\n", "built-in ASCII", builtinCheck.rows, builtinMs, 1.0);
    std::printf("%-18s %9lld %9.1f %6.2fx\n", "Unicode", unicodeCheck.rows, unicodeMs, unicodeMs / builtinMs);

    own.close();
    stock.close();
    // removeDatabase() expects no QSqlDatabase copy to be left, or Qt warns that the connection is
    // still in use; assigning empty objects drops these two.
    own = QSqlDatabase();
    stock = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("own"));
    QSqlDatabase::removeDatabase(QStringLiteral("stock"));
    sqlite3_close(raw);
    sqlite3_close(builtin);
    unregisterUnicodeExtension();
    return 0;
}
