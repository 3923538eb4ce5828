// A mask file from outside, read by the mask factory from a collection's "mask/" folder. A
// mask it accepts must give a record table and indexes the database accepts, its field lists,
// and a file the program can write and read again.
#include "customqsqlitedriver.h"
#include "dbnames.h"
#include "dbschemaindex.h"
#include "dbschematable.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "fuzzsupport.h"
#include "maskfieldquery.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutitemdata.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <memory>

namespace
{

QString maskFolder;
// Kept apart from the mask folder, so that a mask saved by one run is not loaded as input by the
// next.
QString savedFolder;

// Never returns: the abort is what makes the fuzzer record the input, so callers need no error
// path after it.
void fail(const char *what, const QString &detail)
{
    fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    abort();
}

// The statements run on an empty database and are rolled back.
void checkSql(const QStringList &statements)
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("fuzz"));
    if (!db.transaction())
        fail("no transaction", db.lastError().text());
    // Order matters: the list holds each table's statement before those of its indexes, and an
    // index cannot be created on a table that does not exist yet.
    for (const QString &statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement))
            fail("refused statement", statement + QLatin1String(": ") + query.lastError().text());
    }
    // SQLite undoes table creation too. Without this, a second input defining the same table name
    // would be refused because the table already exists.
    db.rollback();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    maskFolder = FuzzSupport::scratchFolder() + QStringLiteral("/collection/mask");
    savedFolder = FuzzSupport::scratchFolder() + QStringLiteral("/saved");
    QDir().mkpath(maskFolder);
    QSqlDatabase::registerSqlDriver(DBNames::driverName, new QSqlDriverCreator<CustomQSQLiteDriver>);
    // The named connection stays open for the whole process, since an in-memory database vanishes
    // when closed. The driver must be registered before this call.
    QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, QStringLiteral("fuzz"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open())
        fail("no database", db.lastError().text());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The same name is overwritten each time, so the folder never gathers masks from earlier
    // inputs.
    FuzzSupport::writeFile(maskFolder + QStringLiteral("/fuzzed.xml"), FuzzSupport::bytes(data, size));
    MaskLayoutFactory factory;
    factory.loadMasks(maskFolder);
    const QList<MaskLayoutData *> masks = factory.masks();
    if (masks.isEmpty())
        return 0;

    DBTableFactory tables;
    // The fields of all masks are handed over first, then loadTables() runs once, and only after
    // it are the names and tables asked for.
    for (MaskLayoutData *mask : masks)
        tables.loadTableFields(mask->tableDefinition());
    tables.loadTables();
    QStringList statements;
    for (const QString &name : tables.tableNames()) {
        DBTableData *table = tables.table(name);
        statements << table->toSchemaTable(0).createSql(false, QSqlDatabase::database(QStringLiteral("fuzz")).driver());
        for (const DBSchemaIndex &index : table->schemaIndexes(0))
            statements << index.createSql(QSqlDatabase::database(QStringLiteral("fuzz")).driver());
    }
    checkSql(statements);

    MaskFieldQuery query;
    // One query naming all the masks serves the three modes in turn. The results are dropped, as
    // only a crash would matter here.
    query.tables = factory.maskNames();
    for (int mode : {MaskFieldQuery::FilterMode, MaskFieldQuery::MultiEditMode, MaskFieldQuery::TextFieldsMode}) {
        query.mode = mode;
        factory.fieldInfos(query);
    }
    factory.thematics();

    for (MaskLayoutData *mask : masks) {
        QString error;
        if (!mask->saveToFolder(savedFolder, &error))
            fail("not saved", error);
        MaskLayoutData again;
        if (!again.load(savedFolder + QLatin1Char('/') + mask->name() + QStringLiteral(".xml"), &error))
            fail("saved mask not read again", error);
        // A file left behind could let a later load succeed on old content if a mask of the same
        // name were not really written.
        QFile::remove(again.filePath());
    }
    return 0;
}
