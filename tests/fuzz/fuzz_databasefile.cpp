// A collection database file from outside: opened through the program's driver as the database
// object opens it, its stored schema read (tables, columns, indexes) and compared with itself,
// and the rows of each table read back through the driver.
#include "dbfactory.h"
#include "dbnames.h"
#include "dbschemaindex.h"
#include "dbschematable.h"
#include "dbsqlutil.h"
#include "fuzzsupport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace
{

QString databasePath;
const QString connection = QStringLiteral("fuzz");

void removeFiles()
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(databasePath + QLatin1String(suffix));
}

void readDatabase(QSqlDatabase &db)
{
    // SQLite opens any file lazily: these tell whether it is a database at all.
    QSqlQuery check(db);
    if (!check.exec(QStringLiteral("PRAGMA journal_mode")) || !check.next())
        return;
    if (!check.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !check.next())
        return;
    check.finish();

    const QList<DBSchemaTable> tables = DBSchemaTable::fromDatabase(db);
    DBSchemaIndex::fromDatabase(db);
    for (const DBSchemaTable &table : tables) {
        QList<DBSchemaColumn> toAdd, toDrop;
        table.hasSameColumns(table, &toAdd, &toDrop);
        table.needsRebuild(table);
        table.rebuildSql(table, db.driver());
        table.createSql(false, db.driver());

        QSqlQuery rows(db);
        rows.setForwardOnly(true);
        if (!rows.exec(QStringLiteral("SELECT * FROM %1 LIMIT 200")
                           .arg(DBSqlUtil::quoteIdentifier(table.name(), db.driver()))))
            continue;
        while (rows.next()) {
            const QSqlRecord record = rows.record();
            for (int i = 0; i < record.count(); ++i)
                rows.value(i).toString();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    DBFactory::registerDriver();
    databasePath = FuzzSupport::scratchFolder() + QStringLiteral("/db.sqlite3");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    removeFiles();
    FuzzSupport::writeFile(databasePath, FuzzSupport::bytes(data, size));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, connection);
        db.setDatabaseName(databasePath);
        if (db.open())
            readDatabase(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return 0;
}
