// New records written the way the record database writes them (one INSERT text per record
// from DBRecordSnapshot::insertSql, all in one transaction) against the baseline of one
// prepared INSERT with bound values, for 10 000 and 100 000 records of the synthetic book table.
// The two ways alternate over repeated runs, each into a new file, and their medians are compared.
#include "benchrecords.h"
#include "benchtiming.h"
#include "customqsqlitedriver.h"
#include "dbnames.h"
#include "dbrecordsnapshot.h"
#include "dbschematable.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

QSqlDatabase open(const QString &name, const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, name);
    db.setDatabaseName(path);
    db.open();
    return db;
}

// Milliseconds to insert count records into a new file; text or bound values.
double run(int count, bool bound, const QString &folder, DBTableFactory *tables)
{
    static int runs = 0;
    const QString name = QStringLiteral("bench_%1_%2_%3").arg(count).arg(bound).arg(++runs);
    double elapsed = -1;
    {
        QSqlDatabase db = open(name, folder + '/' + name + ".sqlite3");
        QSqlQuery(db).exec(tables->table("books")->toSchemaTable(0).createSql(false, db.driver()));
        QElapsedTimer timer;
        timer.start();
        db.transaction();
        QSqlQuery prepared(db);
        bool preparedOk = false;
        for (int i = 0; i < count; ++i) {
            DBRecordSnapshot snapshot = BenchRecords::book(i);
            QList<QVariant> pictures;
            snapshot.prepareForInsert(tables, &pictures, QStringList());
            if (!bound) {
                QSqlQuery(db).exec(snapshot.insertSql({}, db.driver()));
                continue;
            }
            if (!preparedOk) {
                QStringList names, marks;
                for (int c = 0; c < snapshot.record().count(); ++c) {
                    names << snapshot.record().fieldName(c);
                    marks << "?";
                }
                preparedOk =
                    prepared.prepare("INSERT INTO books (" + names.join(',') + ") VALUES (" + marks.join(',') + ")");
            }
            for (int c = 0; c < snapshot.record().count(); ++c)
                prepared.bindValue(c, snapshot.value(c));
            prepared.exec();
        }
        db.commit();
        elapsed = timer.nsecsElapsed() / 1e6;
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(folder + '/' + name + ".sqlite3" + suffix);
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QSqlDatabase::registerSqlDriver(DBNames::driverName, new QSqlDriverCreator<CustomQSQLiteDriver>);
    QTemporaryDir folder;
    DBTableFactory tables;
    tables.loadTableFields(BenchRecords::bookTable());
    tables.loadTables();

    std::printf("medians of alternated runs (after one warming run of each)\n");
    std::printf("%-10s %6s %16s %16s %8s\n", "records", "runs", "bound (ms)", "insertSql (ms)", "ratio");
    for (int count : {10000, 100000}) {
        const int rounds = count > 10000 ? 5 : 9;
        const std::vector<double> medians =
            interleavedMediansReportedMs({[&] { return run(count, true, folder.path(), &tables); },
                                          [&] { return run(count, false, folder.path(), &tables); }},
                                         rounds);
        const double baseline = medians[0], text = medians[1];
        std::printf("%-10d %6d %16.0f %16.0f %8.2f\n", count, rounds, baseline, text,
                    baseline > 0 ? text / baseline : 0.0);
    }
    return 0;
}
