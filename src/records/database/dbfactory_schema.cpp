// DBFactory: the record tables and indexes the masks call for, and the statements that
// bring a database in line with them.
#include "dbfactory.h"

#include "collectionspaceinterface.h"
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
    query.setForwardOnly(true);
    if (!query.exec(QLatin1String("SELECT 1 FROM ") + DBSqlUtil::quoteIdentifier(table, db.driver()) +
                    QLatin1String(" LIMIT 1")))
        return true;
    return query.next();
}

// The columns among the given ones that hold a value (anything but NULL or an empty text) in
// some row: one pass over the table for each batch of columns. When the table cannot be read,
// every column is taken to hold values.
QSet<QString> columnsHoldingValues(QSqlDatabase db, const QString &table, const QList<DBSchemaColumn> &columns)
{
    QSet<QString> holding;
    constexpr int batchSize = 200;
    const QSqlDriver *driver = db.driver();
    for (int first = 0; first < columns.size(); first += batchSize) {
        const QList<DBSchemaColumn> batch = columns.mid(first, batchSize);
        QStringList counts;
        for (const DBSchemaColumn &column : batch)
            counts.append(QLatin1String("count(NULLIF(") + DBSqlUtil::quoteIdentifier(column.name(), driver) +
                          QLatin1String(", ''))"));
        QSqlQuery query(db);
        query.setForwardOnly(true);
        const bool read = query.exec(QLatin1String("SELECT ") + counts.join(QLatin1Char(',')) +
                                     QLatin1String(" FROM ") + DBSqlUtil::quoteIdentifier(table, driver)) &&
                          query.next();
        for (int i = 0; i < batch.size(); ++i) {
            if (!read || query.value(i).toLongLong() > 0)
                holding.insert(batch.at(i).name());
        }
    }
    return holding;
}

} // namespace

bool DBFactory::synchronizeSchema(QSqlDatabase db, DBSchemaPlan &plan)
{
    if (updateTableSchema(db, plan) && updateIndexSchema(db, plan))
        return true;
    plan.tableQueries.clear();
    plan.indexQueries.clear();
    return false;
}

bool DBFactory::updateTableSchema(QSqlDatabase db, DBSchemaPlan &plan)
{
    plan.tableQueries.clear();
    plan.keptTables.clear();
    plan.keptColumns.clear();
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
    wantedTables.append(filterCounterTable());
    wantedTables.append(DBPendingFiles::journalTable());

    QMap<QString, DBSchemaTable> stored;
    for (const DBSchemaTable &table : storedTables)
        stored.insert(table.name(), table);
    QSet<QString> wanted;
    for (const DBSchemaTable &table : qAsConst(wantedTables))
        wanted.insert(table.name());

    // A column that no field names any more may be another program's, or a field whose mask
    // failed to load: its values stay unless the user said they may go.
    for (DBSchemaTable &table : wantedTables) {
        const auto it = stored.constFind(table.name());
        if (it == stored.constEnd())
            continue;
        QList<DBSchemaColumn> extra;
        for (const DBSchemaColumn &column : it->columns()) {
            if (!table.column(column.name()).isValid())
                extra.append(column);
        }
        if (extra.isEmpty())
            continue;
        const QSet<QString> holding = columnsHoldingValues(db, table.name(), extra);
        for (const DBSchemaColumn &column : qAsConst(extra)) {
            const QString key = table.name() + QLatin1Char('.') + column.name();
            if (!holding.contains(column.name()) || plan.confirmedColumnDrops.contains(key))
                continue;
            // The table's key stays the program's own "id".
            DBSchemaColumn kept = column;
            kept.setPrimaryKey(false);
            table.addColumn(kept);
            plan.keptColumns.append(key);
        }
    }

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
        plan.tableQueries.append(
            DBSyncStep(table.dropSql(driver), QStringLiteral("Remove table %1").arg(table.name())));
    }
    for (const DBSchemaTable &table : qAsConst(wantedTables)) {
        const auto it = stored.constFind(table.name());
        QList<DBSchemaColumn> added;
        QList<DBSchemaColumn> removed;
        if (it == stored.constEnd() || it->hasSameColumns(table, &added, &removed))
            continue;
        const QString name = table.name();
        if (!it->needsRebuild(table)) {
            for (const DBSchemaColumn &column : qAsConst(added))
                plan.tableQueries.append(
                    DBSyncStep(it->addColumnSql(column, driver),
                               QStringLiteral("Modify table %1 (add field %2)").arg(name, column.name())));
            continue;
        }
        const QString backup = name + QLatin1String("_backup");
        const QStringList rebuild = it->rebuildSql(table, driver);
        const QStringList labels{
            QStringLiteral("Create temp table %1").arg(backup), QStringLiteral("Fill temp table %1").arg(backup),
            QStringLiteral("Drop temp table %1").arg(name),     QStringLiteral("Create table %1").arg(name),
            QStringLiteral("Fill table %1").arg(name),          QStringLiteral("Drop temp table %1").arg(backup)};
        for (int i = 0; i < rebuild.size(); ++i)
            plan.tableQueries.append(DBSyncStep(rebuild.at(i), labels.value(i)));
        // Only a column that leaves the table takes its pictures along; one whose type
        // changed keeps its name and its files.
        for (const DBSchemaColumn &column : qAsConst(removed)) {
            if (column.typeCode() == 0 && !table.column(column.name()).isValid()) {
                const QString folder = attachedFilesPath(name);
                plan.leavingPictures.append(qMakePair(folder, column.name()));
                // In the same transaction: a stop after its commit leaves no picture of a
                // field that is gone, which a field added later under its name would show.
                const QStringList journal = DBPendingFiles::journalLeavingPictures(
                    m_space ? m_space->datasPath() : QString(), folder, name, column.name(), driver);
                for (int i = 0; i < journal.size(); ++i)
                    plan.tableQueries.append(
                        DBSyncStep(journal.at(i),
                                   i == 0 ? QStringLiteral("Create table %1").arg(DBPendingFiles::journalTableName())
                                          : QStringLiteral("Remove the pictures of field %1").arg(column.name())));
            }
        }
    }
    return true;
}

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

bool DBFactory::applySchema(QSqlDatabase db, DBSchemaPlan &plan, const QStringList &extraStatements, QString *errorText)
{
    if (!maySave(errorText) || !begin(db, errorText))
        return false;
    // Planned under the write lock, and the indexes after the tables changed: a rebuilt
    // table has lost its indexes by then.
    bool done = updateTableSchema(db, plan) && runStatements(db, DBSyncStep::statements(plan.tableQueries), errorText);
    if (done)
        done = updateIndexSchema(db, plan) && runStatements(db, DBSyncStep::statements(plan.indexQueries), errorText);
    if (done)
        done = runStatements(db, extraStatements, errorText);
    if (!done) {
        if (errorText && errorText->isEmpty())
            *errorText = tr("The structure of the database can't be read.");
        rollback(db);
        return false;
    }
    if (!commit(db, errorText))
        return false;
    removeLeavingPictures(db, plan);
    return true;
}

void DBFactory::removeLeavingPictures(QSqlDatabase db, const DBSchemaPlan &plan)
{
    DBPendingFiles::removeColumnPictures(db, plan.leavingPictures);
}
