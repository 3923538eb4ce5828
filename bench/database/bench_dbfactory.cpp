// The collection database object against the raw SQLite C API doing the same work in one
// transaction: inserting 10 000 new records (DBFactory::insertNewRecords against one
// prepared INSERT), inserting 1 000 records with a cover each (against the same INSERT and
// each JPEG written into its record folder), opening a 50 000-row collection closed cleanly and
// one whose log a stop left (DBFactory::openDatabase against a connection that reads the
// schema), updating 1 000 records with one shared row of values
// (DBFactory::writeRecordModifications against one prepared UPDATE per record), and
// rebuilding a 50 000-row table that lost a column (DBFactory::applySchema, which plans and
// runs the rebuild and the index, against the same statements run raw). Median of three runs.
#include "benchrecords.h"
#include "benchtiming.h"
#include "collectionspaceinterface.h"
#include "dbdata.h"
#include "dbfactory.h"
#include "dbrecordmodification.h"
#include "dbschematable.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{

constexpr int insertCount = 10000;
constexpr int updateCount = 1000;
constexpr int rebuildCount = 50000;
constexpr int coverCount = 1000;
constexpr int repeats = 3;

class BenchCollection : public CollectionSpaceInterface
{
public:
    explicit BenchCollection(const QString &folder) : m_datas(folder + QLatin1String("/datas/")) {}
    QString datasPath() const override { return m_datas; }

private:
    QString m_datas;
};

// One collection folder with its database object on the book table.
struct Collection {
    explicit Collection(const QString &folder) : space(folder), factory(nullptr, &space, &data)
    {
        factory.tableFactory()->loadTableFields(BenchRecords::bookTable());
        factory.tableFactory()->loadTables();
        DBSchemaPlan plan;
        opened = factory.openDatabase() && factory.applySchema(factory.database(), plan);
    }
    QString file() const { return space.datasPath() + QLatin1String("db.sqlite3"); }

    BenchCollection space;
    DBData data;
    DBFactory factory;
    bool opened = false;
};

// A run that cannot do its work makes the whole table meaningless.
double failed(const char *work)
{
    std::fprintf(stderr, "%s failed\n", work);
    std::exit(1);
}

QVector<DBRecordSnapshot> books(int count, int first = 0)
{
    QVector<DBRecordSnapshot> snapshots;
    snapshots.reserve(count);
    for (int i = 0; i < count; ++i)
        snapshots.append(BenchRecords::book(first + i));
    return snapshots;
}

sqlite3 *openRaw(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    return db;
}

// The values of one book as the C API binds them, made before the clock starts.
struct RawBook {
    std::vector<QByteArray> texts;
    int pages;
    double price;
    qint64 released;
};

std::vector<RawBook> rawBooks(int count)
{
    std::vector<RawBook> result;
    for (const DBRecordSnapshot &snapshot : books(count)) {
        RawBook book;
        for (const QString &name : BenchRecords::textColumns())
            book.texts.push_back(snapshot.value(name).toString().toUtf8());
        book.pages = snapshot.value("pages").toInt();
        book.price = snapshot.value("price").toDouble();
        book.released = snapshot.value("released").toLongLong();
        result.push_back(book);
    }
    return result;
}

double factoryInserts(const QString &root, int run)
{
    Collection collection(root + QStringLiteral("/insert%1").arg(run));
    QVector<DBRecordSnapshot> snapshots = books(insertCount);
    QElapsedTimer timer;
    timer.start();
    if (!collection.opened || !collection.factory.insertNewRecords(snapshots))
        return failed("factoryInserts");
    return timer.nsecsElapsed() / 1e6;
}

// Milliseconds to run one prepared statement count times in one transaction; bind sets
// its values for run i.
double rawTransaction(const QString &file, const char *sql, int count,
                      const std::function<void(sqlite3_stmt *, int)> &bind)
{
    sqlite3 *db = openRaw(file);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    for (int i = 0; i < count; ++i) {
        bind(statement, i);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return elapsed;
}

double rawInserts(const QString &root, int run)
{
    const QString folder = root + QStringLiteral("/rawinsert%1").arg(run);
    {
        Collection schema(folder);
    }
    const std::vector<RawBook> values = rawBooks(insertCount);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return rawTransaction(folder + QStringLiteral("/datas/db.sqlite3"),
                          "INSERT INTO books (id,title,author,publisher,notes,pages,price,released,"
                          "reserved_date_creation,reserved_modified_id,reserved_date_last_modification) "
                          "VALUES (NULL,?,?,?,?,?,?,?,?,0,?)",
                          insertCount, [&](sqlite3_stmt *insert, int i) {
                              const RawBook &book = values[size_t(i)];
                              for (int c = 0; c < 4; ++c)
                                  sqlite3_bind_text(insert, c + 1, book.texts[size_t(c)].constData(),
                                                    book.texts[size_t(c)].size(), SQLITE_STATIC);
                              sqlite3_bind_int(insert, 5, book.pages);
                              sqlite3_bind_double(insert, 6, book.price);
                              sqlite3_bind_int64(insert, 7, book.released);
                              sqlite3_bind_int64(insert, 8, now);
                              sqlite3_bind_int64(insert, 9, now);
                          });
}

// The covers of the books, made before the clock starts.
QVector<QImage> covers(int count)
{
    QVector<QImage> pictures;
    for (int i = 0; i < count; ++i) {
        QImage cover(300, 450, QImage::Format_RGB32);
        cover.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
        pictures.append(cover);
    }
    return pictures;
}

double factoryCoverInserts(const QString &root, int run)
{
    Collection collection(root + QStringLiteral("/covers%1").arg(run));
    QVector<DBRecordSnapshot> snapshots = books(coverCount);
    const QVector<QImage> pictures = covers(coverCount);
    for (int i = 0; i < coverCount; ++i)
        snapshots[i].setValue(QStringLiteral("cover"), pictures.at(i));
    QElapsedTimer timer;
    timer.start();
    if (!collection.opened || !collection.factory.insertNewRecords(snapshots))
        return failed("factoryCoverInserts");
    return timer.nsecsElapsed() / 1e6;
}

double rawCoverInserts(const QString &root, int run)
{
    const QString folder = root + QStringLiteral("/rawcovers%1").arg(run);
    {
        Collection schema(folder);
    }
    const std::vector<RawBook> values = rawBooks(coverCount);
    const QVector<QImage> pictures = covers(coverCount);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString pictureFolder = folder + QStringLiteral("/datas/datas_files/books/");
    return rawTransaction(folder + QStringLiteral("/datas/db.sqlite3"),
                          "INSERT INTO books (id,title,author,publisher,notes,pages,price,released,cover,"
                          "reserved_date_creation,reserved_modified_id,reserved_date_last_modification) "
                          "VALUES (NULL,?,?,?,?,?,?,?,'1',?,0,?)",
                          coverCount, [&](sqlite3_stmt *insert, int i) {
                              const RawBook &book = values[size_t(i)];
                              for (int c = 0; c < 4; ++c)
                                  sqlite3_bind_text(insert, c + 1, book.texts[size_t(c)].constData(),
                                                    book.texts[size_t(c)].size(), SQLITE_STATIC);
                              sqlite3_bind_int(insert, 5, book.pages);
                              sqlite3_bind_double(insert, 6, book.price);
                              sqlite3_bind_int64(insert, 7, book.released);
                              sqlite3_bind_int64(insert, 8, now);
                              sqlite3_bind_int64(insert, 9, now);
                              // The new table hands out the ids from 1.
                              const QString record = pictureFolder + QString::number(i + 1);
                              QDir().mkpath(record);
                              pictures.at(i).save(record + QStringLiteral("/cover.jpg"), "JPEG");
                          });
}

// A collection of insertCount books, ready for the updates.
bool fill(Collection &collection)
{
    QVector<DBRecordSnapshot> snapshots = books(insertCount);
    return collection.opened && collection.factory.insertNewRecords(snapshots);
}

double factoryUpdate(const QString &root, int run)
{
    Collection collection(root + QStringLiteral("/update%1").arg(run));
    if (!fill(collection))
        return failed("factoryUpdate");
    DBRecordModification change;
    change.table = QStringLiteral("books");
    change.columns = QStringList{QStringLiteral("title"), QStringLiteral("pages")};
    for (int i = 0; i < updateCount; ++i)
        change.ids.append(1 + i * (insertCount / updateCount));
    change.rows = {{QStringLiteral("Edited title"), 321}};
    QList<DBRecordModification> changes{change};
    QElapsedTimer timer;
    timer.start();
    if (!collection.factory.writeRecordModifications(changes, false))
        return failed("factoryUpdate");
    return timer.nsecsElapsed() / 1e6;
}

double rawUpdate(const QString &root, int run)
{
    const QString folder = root + QStringLiteral("/rawupdate%1").arg(run);
    {
        Collection collection(folder);
        if (!fill(collection))
            return failed("rawUpdate");
    }
    const QByteArray title = QByteArrayLiteral("Edited title");
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return rawTransaction(folder + QStringLiteral("/datas/db.sqlite3"),
                          "UPDATE books SET title = ?, pages = ?, reserved_modified_id = "
                          "ifnull(reserved_modified_id, 0) + 1, reserved_date_last_modification = ? WHERE id = ?",
                          updateCount, [&](sqlite3_stmt *update, int i) {
                              sqlite3_bind_text(update, 1, title.constData(), title.size(), SQLITE_STATIC);
                              sqlite3_bind_int(update, 2, 321);
                              sqlite3_bind_int64(update, 3, now);
                              sqlite3_bind_int64(update, 4, 1 + i * (insertCount / updateCount));
                          });
}

// A 50 000-row collection, closed, copied for the raw run: both start from the same file.
QString rebuildSource(const QString &root)
{
    const QString folder = root + QStringLiteral("/rebuildsource");
    Collection collection(folder);
    QVector<DBRecordSnapshot> snapshots = books(rebuildCount);
    if (!collection.opened || !collection.factory.insertNewRecords(snapshots))
        return QString();
    collection.factory.closeDatabase();
    return collection.file();
}

QStringList rebuildStatements;

double factoryRebuild(const QString &root, const QString &source, int run)
{
    const QString folder = root + QStringLiteral("/rebuild%1").arg(run);
    QDir().mkpath(folder + QStringLiteral("/datas"));
    QFile::copy(source, folder + QStringLiteral("/datas/db.sqlite3"));
    BenchCollection space(folder);
    DBData data;
    DBFactory factory(nullptr, &space, &data);
    DBTableData *table = BenchRecords::bookTable();
    // The mask lost its notes.
    auto *lessened = new DBTableData(table->name());
    for (const DBTableFieldData &field : table->fields()) {
        if (field.name() != QLatin1String("notes"))
            lessened->addField(field);
    }
    delete table;
    factory.tableFactory()->loadTableFields(lessened);
    factory.tableFactory()->loadTables();
    if (!factory.openDatabase())
        return failed("factoryRebuild");
    DBSchemaPlan plan;
    // The user let the notes go.
    plan.confirmedColumnDrops = QStringList{lessened->name() + QStringLiteral(".notes")};
    QElapsedTimer timer;
    timer.start();
    if (!factory.applySchema(factory.database(), plan))
        return failed("factoryRebuild");
    const double elapsed = timer.nsecsElapsed() / 1e6;
    rebuildStatements = DBSyncStep::statements(plan.tableQueries) + DBSyncStep::statements(plan.indexQueries);
    return elapsed;
}

double rawRebuild(const QString &root, const QString &source, int run)
{
    const QString folder = root + QStringLiteral("/rawrebuild%1").arg(run);
    QDir().mkpath(folder);
    QFile::copy(source, folder + QStringLiteral("/db.sqlite3"));
    sqlite3 *db = openRaw(folder + QStringLiteral("/db.sqlite3"));
    QElapsedTimer timer;
    timer.start();
    bool done = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const QString &statement : qAsConst(rebuildStatements))
        done = done && sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    done = done && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double elapsed = timer.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return done ? elapsed : failed("rawRebuild");
}

// A copy of the closed 50 000-row collection; with a log, 200 updated rows stay in it, as when
// the program is stopped before it closes the database.
QString openingCopy(const QString &root, const QString &source, bool withLog, int run)
{
    const QString folder = root + QStringLiteral("/open%1").arg(run);
    QDir().mkpath(folder + QStringLiteral("/datas"));
    const QString file = folder + QStringLiteral("/datas/db.sqlite3");
    QFile::copy(source, file);
    if (withLog) {
        sqlite3 *db = openRaw(file);
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0; UPDATE books SET pages = pages + 1 WHERE id % 250 = 0",
                     nullptr, nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int *>(nullptr));
        sqlite3_close(db);
        QFile::remove(file + QStringLiteral("-shm"));
    }
    return folder;
}

double factoryOpening(const QString &root, const QString &source, bool withLog, int run)
{
    const QString folder = openingCopy(root, source, withLog, run);
    BenchCollection space(folder);
    DBData data;
    DBFactory factory(nullptr, &space, &data);
    QElapsedTimer timer;
    timer.start();
    if (!factory.openDatabase())
        return failed("factoryOpening");
    const double elapsed = timer.nsecsElapsed() / 1e6;
    factory.closeDatabase();
    return elapsed;
}

double rawOpening(const QString &root, const QString &source, bool withLog, int run)
{
    const QString file = openingCopy(root, source, withLog, run) + QStringLiteral("/datas/db.sqlite3");
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = openRaw(file);
    const bool done = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double elapsed = timer.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return done ? elapsed : failed("rawOpening");
}

void printRow(const char *work, double raw, double factory, double target)
{
    if (target > 0)
        std::printf("%-38s %10.1f %12.1f %8.2f %8.1f\n", work, raw, factory, raw > 0 ? factory / raw : 0.0, target);
    else
        std::printf("%-38s %10.1f %12.1f %8.2f %8s\n", work, raw, factory, raw > 0 ? factory / raw : 0.0, "-");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DBFactory::registerDriver();
    QTemporaryDir dir;
    const QString root = dir.path();

    int run = 0;
    const double rawInsert = medianReportedMs([&] { return rawInserts(root, ++run); }, repeats);
    const double factoryInsert = medianReportedMs([&] { return factoryInserts(root, ++run); }, repeats);
    const double rawCovers = medianReportedMs([&] { return rawCoverInserts(root, ++run); }, repeats);
    const double factoryCovers = medianReportedMs([&] { return factoryCoverInserts(root, ++run); }, repeats);
    const double rawUpdates = medianReportedMs([&] { return rawUpdate(root, ++run); }, repeats);
    const double factoryUpdates = medianReportedMs([&] { return factoryUpdate(root, ++run); }, repeats);
    const QString source = rebuildSource(root);
    const double factoryRebuilds = medianReportedMs([&] { return factoryRebuild(root, source, ++run); }, repeats);
    const double rawRebuilds = medianReportedMs([&] { return rawRebuild(root, source, ++run); }, repeats);
    double openings[2][2];
    for (const bool withLog : {false, true}) {
        openings[withLog][0] = medianReportedMs([&] { return rawOpening(root, source, withLog, ++run); }, repeats);
        openings[withLog][1] = medianReportedMs([&] { return factoryOpening(root, source, withLog, ++run); }, repeats);
    }

    std::printf("%-38s %10s %12s %8s %8s\n", "work (median of 3, ms)", "raw C", "DBFactory", "ratio", "target");
    printRow("insertNewRecords, 10 000 records", rawInsert, factoryInsert, 2.5);
    printRow("insertNewRecords, 1 000 with covers", rawCovers, factoryCovers, 2.5);
    printRow("shared-row update of 1 000 records", rawUpdates, factoryUpdates, 2.5);
    printRow("rebuild of a 50 000-row table", rawRebuilds, factoryRebuilds, 1.2);
    printRow("opening 50 000 rows, closed cleanly", openings[0][0], openings[0][1], 0);
    printRow("opening 50 000 rows, log left", openings[1][0], openings[1][1], 0);
    return 0;
}
