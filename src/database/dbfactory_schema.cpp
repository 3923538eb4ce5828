// DBFactory: the record tables and indexes the masks call for, and the statements that
// bring a database in line with them.
#include "dbfactory.h"

#include "dbdata.h"
#include "dbpendingfiles.h"
#include "dbschemaindex.h"
#include "dbschematable.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "filesystemutil.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>

namespace
{

DBSchemaTable filterCounterTable()
{
    DBSchemaTable table(DBFactory::filterCounterTableName());
    table.addColumn(DBSchemaColumn(QStringLiteral("sql"), 2));
    table.addColumn(DBSchemaColumn(QStringLiteral("counter"), 0));
    return table;
}

// updateIndexSchema() matches indexes by name, so changing this name makes the stored index a
// surplus one, dropped and created anew.
DBSchemaIndex filterCounterIndex()
{
    DBSchemaIndex index(QLatin1String("idx_") + DBFactory::filterCounterTableName());
    index.setTable(DBFactory::filterCounterTableName());
    index.setColumns({QStringLiteral("sql")});
    return index;
}

// A table whose rows cannot be counted is taken to hold some.
bool holdsRows(QSqlDatabase db, const QString &table)
{
    QSqlQuery query(db);
    // One row is enough for the answer, so LIMIT 1 spares a count of the whole table.
    query.setForwardOnly(true);
    if (!query.exec(QLatin1String("SELECT 1 FROM ") + DBSqlUtil::quoteIdentifier(table, db.driver()) +
                    QLatin1String(" LIMIT 1")))
        return true;
    return query.next();
}

} // namespace

// Only fills the plan and runs none of its statements. If either half can't be planned, both lists
// are emptied, so the caller never holds table steps without their index steps.
bool DBFactory::synchronizeSchema(QSqlDatabase db, DBSchemaPlan &plan)
{
    if (updateTableSchema(db, plan) && updateIndexSchema(db, plan))
        return true;
    plan.tableQueries.clear();
    plan.indexQueries.clear();
    return false;
}

// Compares the stored tables with the wanted ones by name in three passes: missing tables are
// created, surplus ones dropped or kept, and those in both brought to the wanted columns. The
// lists it fills are cleared first; confirmedDrops is input and stays as the caller set it.
bool DBFactory::updateTableSchema(QSqlDatabase db, DBSchemaPlan &plan)
{
    plan.tableQueries.clear();
    plan.keptTables.clear();
    plan.leavingPictures.clear();
    QString error;
    const QList<DBSchemaTable> storedTables = DBSchemaTable::fromDatabase(db, &error);
    if (!error.isEmpty()) {
        qWarning("\"%s\"", qPrintable(error));
        return false;
    }
    const int maxTagId = m_dbData ? m_dbData->maxTagId : 0;
    QList<DBSchemaTable> wantedTables;
    for (const QString &name : m_tableFactory->tableNames()) {
        if (const DBTableData *table = m_tableFactory->table(name))
            wantedTables.append(table->toSchemaTable(maxTagId));
    }
    // The program's own two tables have no mask. Without these lines the second pass would take
    // them for surplus, dropping them when empty and listing them as kept otherwise.
    wantedTables.append(filterCounterTable());
    wantedTables.append(DBPendingFiles::journalTable());

    QMap<QString, DBSchemaTable> stored;
    for (const DBSchemaTable &table : storedTables)
        stored.insert(table.name(), table);
    QSet<QString> wanted;
    for (const DBSchemaTable &table : qAsConst(wantedTables))
        wanted.insert(table.name());

    const QSqlDriver *driver = db.driver();
    for (const DBSchemaTable &table : qAsConst(wantedTables)) {
        if (!stored.contains(table.name()))
            plan.tableQueries.append(
                DBSyncStep(table.createSql(false, driver), QStringLiteral("Create table %1").arg(table.name())));
    }
    for (const DBSchemaTable &table : storedTables) {
        if (wanted.contains(table.name()))
            continue;
        // A mask that failed to load must not cost the user its records.
        if (!plan.confirmedDrops.contains(table.name()) && holdsRows(db, table.name())) {
            plan.keptTables.append(table.name());
            continue;
        }
        // Reached by a surplus table that is empty or that the caller listed in confirmedDrops.
        // One with a single row and no confirmation ends up in keptTables instead.
        plan.tableQueries.append(
            DBSyncStep(table.dropSql(driver), QStringLiteral("Remove table %1").arg(table.name())));
    }
    for (const DBSchemaTable &table : qAsConst(wantedTables)) {
        const auto it = stored.constFind(table.name());
        QList<DBSchemaColumn> added;
        QList<DBSchemaColumn> removed;
        // A table missing from the database is skipped here, since the first pass already creates
        // it with all its columns.
        if (it == stored.constEnd() || it->hasSameColumns(table, &added, &removed))
            continue;
        const QString name = table.name();
        // Where no rebuild is needed, each added column becomes a statement of its own: two new
        // columns give two steps, and the rows stay where they are.
        if (!it->needsRebuild(table)) {
            for (const DBSchemaColumn &column : qAsConst(added))
                plan.tableQueries.append(
                    DBSyncStep(it->addColumnSql(column, driver),
                               QStringLiteral("Modify table %1 (add field %2)").arg(name, column.name())));
            continue;
        }
        const QString backup = name + QLatin1String("_backup");
        const QStringList rebuild = it->rebuildSql(table, driver);
        // The labels follow the order of the statements from rebuildSql(), so a change there must
        // be made here too. value() gives an empty label, not a crash, should there be more
        // statements than labels.
        const QStringList labels{
            QStringLiteral("Create temp table %1").arg(backup), QStringLiteral("Fill temp table %1").arg(backup),
            QStringLiteral("Drop temp table %1").arg(name),     QStringLiteral("Create table %1").arg(name),
            QStringLiteral("Fill table %1").arg(name),          QStringLiteral("Drop temp table %1").arg(backup)};
        for (int i = 0; i < rebuild.size(); ++i)
            plan.tableQueries.append(DBSyncStep(rebuild.at(i), labels.value(i)));
        // Only a column that leaves the table takes its pictures along; one whose type
        // changed keeps its name and its files.
        for (const DBSchemaColumn &column : qAsConst(removed)) {
            // Only noted here, since the plan may never be run; removeLeavingPictures() deletes
            // the files. A column whose type changed is in the removed list too, but the wanted
            // table still has a valid column of that name, so it is passed over.
            if (column.typeCode() == 0 && !table.column(column.name()).isValid())
                plan.leavingPictures.append(qMakePair(attachedFilesPath(name), column.name()));
        }
    }
    return true;
}

// Reads the indexes as they are at the moment of the call, so the plan holds only as long as the
// tables stay unchanged. applySchema() therefore calls it after the table statements have run.
bool DBFactory::updateIndexSchema(QSqlDatabase db, DBSchemaPlan &plan)
{
    plan.indexQueries.clear();
    QString error;
    const QList<DBSchemaIndex> storedIndexes = DBSchemaIndex::fromDatabase(db, &error);
    if (!error.isEmpty()) {
        qWarning("\"%s\"", qPrintable(error));
        return false;
    }
    const int maxTagId = m_dbData ? m_dbData->maxTagId : 0;
    QList<DBSchemaIndex> wantedIndexes;
    QSet<QString> managedTables{filterCounterTableName(), DBPendingFiles::journalTableName()};
    for (const QString &name : m_tableFactory->tableNames()) {
        const DBTableData *table = m_tableFactory->table(name);
        if (!table)
            continue;
        // Stored in lower case, as the drop pass below lowers the index's table name before
        // looking it up; a mask's "Books" thus matches an index on "books".
        managedTables.insert(name.toLower());
        for (const DBSchemaIndex &index : table->schemaIndexes(maxTagId)) {
            if (index.isValid())
                wantedIndexes.append(index);
        }
    }
    wantedIndexes.append(filterCounterIndex());

    QMap<QString, DBSchemaIndex> stored;
    for (const DBSchemaIndex &index : storedIndexes)
        stored.insert(index.name(), index);
    QSet<QString> wanted;
    for (const DBSchemaIndex &index : qAsConst(wantedIndexes))
        wanted.insert(index.name());

    const QSqlDriver *driver = db.driver();
    for (const DBSchemaIndex &index : qAsConst(wantedIndexes)) {
        if (!stored.contains(index.name()))
            plan.indexQueries.append(
                DBSyncStep(index.createSql(driver), QStringLiteral("Create index %1").arg(index.name())));
    }
    for (const DBSchemaIndex &index : storedIndexes) {
        // The indexes of tables kept without a mask are theirs, not the program's to drop.
        if (!wanted.contains(index.name()) && managedTables.contains(index.table().toLower()))
            plan.indexQueries.append(
                DBSyncStep(index.dropSql(driver), QStringLiteral("Drop index %1").arg(index.name())));
    }
    // An index whose name is stored but whose definition differs was passed over twice above: a
    // wanted idx_a on two columns, stored with one, is neither missing nor surplus. The old one
    // must go first, because both bear the same name.
    for (const DBSchemaIndex &index : qAsConst(wantedIndexes)) {
        const auto it = stored.constFind(index.name());
        if (it == stored.constEnd() || it->hasSameDefinition(index))
            continue;
        plan.indexQueries.append(DBSyncStep(it->dropSql(driver), QStringLiteral("Drop index %1").arg(index.name())));
        plan.indexQueries.append(
            DBSyncStep(index.createSql(driver), QStringLiteral("Create index %1").arg(index.name())));
    }
    return true;
}

// Plans and runs everything in one transaction, so that a failure at any step rolls back the
// tables, the indexes and the extra statements together. Steps already in the plan are replaced by
// a fresh comparison; of the caller's plan only confirmedDrops has a say.
bool DBFactory::applySchema(QSqlDatabase db, DBSchemaPlan &plan, const QStringList &extraStatements, QString *errorText)
{
    if (!begin(db, errorText))
        return false;
    // Planned under the write lock, and the indexes after the tables changed: a rebuilt
    // table has lost its indexes by then.
    bool done = updateTableSchema(db, plan) && runStatements(db, DBSyncStep::statements(plan.tableQueries), errorText);
    if (done)
        done = updateIndexSchema(db, plan) && runStatements(db, DBSyncStep::statements(plan.indexQueries), errorText);
    if (done)
        done = runStatements(db, extraStatements, errorText);
    if (!done) {
        // The two planning methods log their error but don't pass it on, so a text still empty
        // here is filled with a general one.
        if (errorText && errorText->isEmpty())
            *errorText = tr("The structure of the database can't be read.");
        rollback(db);
        return false;
    }
    if (!commit(db, errorText))
        return false;
    // Deleted files can't be rolled back, so they go only once the commit has succeeded.
    removeLeavingPictures(plan);
    return true;
}

// Pictures lie one folder per record below the table's path: for the path /files/books and the
// column cover, each /files/books/<record>/cover.jpg is removed.
void DBFactory::removeLeavingPictures(const DBSchemaPlan &plan)
{
    for (const auto &leaving : plan.leavingPictures) {
        // An empty path would make QDir list the current directory, and pictures there would be
        // deleted.
        if (leaving.first.isEmpty())
            continue;
        const QFileInfoList records =
            QDir(leaving.first).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
        for (const QFileInfo &record : records) {
            const QString folder = record.absoluteFilePath() + QLatin1Char('/');
            // A record without this picture is left as it is; only a folder that just lost a file
            // is tidied.
            if (QFile::remove(folder + leaving.second + QLatin1String(".jpg")))
                FileSystemUtil::removeEmptyFolders(folder, true);
        }
    }
}
