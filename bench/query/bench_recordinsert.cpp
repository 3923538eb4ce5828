// New records written the way the record database writes them (one INSERT text per record
// from DBRecordSnapshot::insertSql, all in one transaction) against the baseline of one
// prepared INSERT with bound values, for 10 000 and 100 000 records of the synthetic book table.
#include "benchrecords.h"
#include "customqsqlitedriver.h"
#include "dbnames.h"
#include "dbrecordsnapshot.h"
#include "dbschematable.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

// Milliseconds to insert count records; text or bound values.
qint64 run(int count, bool bound, const QString &folder, DBTableFactory *tables)
{
    const QString name = QStringLiteral("bench_%1_%2").arg(count).arg(bound);
    qint64 elapsed = -1;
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
        elapsed = timer.elapsed();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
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

    std::printf("%-10s %16s %16s %8s\n", "records", "bound (ms)", "insertSql (ms)", "ratio");
    for (int count : {10000, 100000}) {
        const qint64 baseline = run(count, true, folder.path(), &tables);
        const qint64 text = run(count, false, folder.path(), &tables);
        std::printf("%-10d %16lld %16lld %8.2f\n", count, static_cast<long long>(baseline),
                    static_cast<long long>(text), baseline > 0 ? double(text) / double(baseline) : 0.0);
    }
    return 0;
}
