// New records written the way the record database writes them (one INSERT text per record
// from DBRecordSnapshot::insertSql, all in one transaction) against the baseline of one
// prepared INSERT with bound values, for 10 000 and 100 000 records of a ten-column table.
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

const QStringList textColumns{"title", "author", "publisher", "notes"};

DBTableData *definition()
{
    auto *table = new DBTableData("books");
    for (const QString &name : textColumns)
        table->addField(DBTableFieldData(name, DBTableFieldData::Text));
    table->addField(DBTableFieldData("pages", DBTableFieldData::Integer));
    table->addField(DBTableFieldData("price", DBTableFieldData::Real));
    table->addField(DBTableFieldData("released", DBTableFieldData::Date));
    table->addField(reservedDateCreationField());
    table->addField(reservedDateLastModificationField());
    table->addField(DBTableFieldData(reservedModifiedIdName(), DBTableFieldData::Integer));
    return table;
}

DBRecordSnapshot record(int i)
{
    DBRecordSnapshot snapshot("books");
    for (const QString &name : textColumns)
        snapshot.setValue(name, QStringLiteral("%1 number %2 it's").arg(name).arg(i));
    snapshot.setIntValue("pages", 100 + i % 900);
    snapshot.setValue("price", 9.99 + i);
    snapshot.setDateValue("released", QDate(1950, 1, 1).addDays(i % 20000));
    return snapshot;
}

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
            DBRecordSnapshot snapshot = record(i);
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
    tables.loadTableFields(definition());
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
