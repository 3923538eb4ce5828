/*
 * Duplicates records as new rows, optionally in another table, and copies their file folders.
 * Copies are loaded from the database, converted, inserted as a batch or one by one, and reported
 * through updateNewRecords. An id of -1 marks a copy that has no row yet, and one that still has
 * it at the end has failed. The lists of copies and sources share their indexes, while positions
 * leads from the inserted subset back to them. The converting variant only obtains a table mapping
 * before taking the same path.
 */
#include "guiproxy.h"

#include "dbfactory.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "dialogseam.h"
#include "filesystemutil.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QSet>

void GuiProxy::duplicateCurrentRecordSelection(const QMap<QString, QString> *map_mask_conversion)
{
    // A null map becomes an empty one, which leaves each copy in its own table.
    const QMap<QString, QString> mapping = map_mask_conversion ? *map_mask_conversion : QMap<QString, QString>();
    duplicateRecords(selectedRecords(), mapping);
}

QVector<DBRecordSnapshot> GuiProxy::duplicateRecords(const QVector<DBRecordSnapshot> &records,
                                                     const QMap<QString, QString> &mapping)
{
    DBTableFactory *tables = tableFactory();
    if (records.isEmpty() || !m_dbFactory || !tables)
        return {};
    // The fields of a source table that its target lacks.
    QMap<QString, QStringList> dropped;
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
        const DBTableData *source = tables->table(it.key());
        const DBTableData *target = tables->table(it.value());
        if (!source || !target)
            continue;
        // With source fields title, author, isbn and target fields title, author, pages, only isbn
        // is dropped. Pairs with an unknown table are skipped above.
        QStringList onlyInTarget;
        QStringList onlyInSource;
        source->diffFieldNames(*target, onlyInTarget, onlyInSource);
        dropped.insert(it.key(), onlyInSource);
    }

    QVector<DBRecordSnapshot> copies;
    // Only table and id are taken over. The values are then loaded afresh, so whatever else the
    // caller's snapshots hold does not enter the copies.
    for (const DBRecordSnapshot &record : records)
        copies.append(DBRecordSnapshot(record.tableName(), record.id()));
    m_dbFactory->loadRecords(copies);
    QVector<QPair<QString, qint64>> sources;
    for (DBRecordSnapshot &copy : copies) {
        // Kept before the id is reset, since the old table and id are needed later to find the
        // files. It also precedes the skip below, so both lists stay the same length.
        sources.append(qMakePair(copy.tableName(), copy.id()));
        // A record that is gone has no row to copy: it is left out as a failed
        // copy.
        if (copy.record().isEmpty())
            continue;
        copy.setId(-1);
        copy.index() = QPersistentModelIndex();
        const QString target = mapping.value(copy.tableName());
        if (!target.isEmpty() && tables->table(target)) {
            // The columns must go before the table is renamed, because the dropped fields are
            // looked up under the source table's name.
            copy.removeColumns(dropped.value(copy.tableName()));
            copy.setTableName(target);
        }
        // Comes after the conversion, so the copy is tested against the search as a record of its
        // new table.
        copy.matchesView = m_currentSearchContext.matchesRecord(tables, copy);
    }

    // A vanished record kept its old id and is passed over. With ids -1, 7, -1 the positions are 0
    // and 2, and the results are later written back there.
    QVector<DBRecordSnapshot> inserting;
    QVector<int> positions;
    for (int i = 0; i < copies.size(); ++i)
        if (copies.at(i).id() == -1) {
            inserting.append(copies.at(i));
            positions.append(i);
        }
    // This text serves if the only failures are vanished records; a refused single insert replaces
    // it, so the last refusal is the one shown.
    QString error = tr("The record no longer exists.");
    if (!inserting.isEmpty() && !m_dbFactory->insertNewRecords(inserting, &error)) {
        // One refused copy must not cost the others: each goes alone.
        for (DBRecordSnapshot &copy : inserting) {
            // Clears any id left by the batch attempt, so that -1 again means not inserted.
            copy.setId(-1);
            QString refusal;
            if (!m_dbFactory->insertRecord(copy, true, &refusal))
                error = refusal;
        }
    }

    for (int i = 0; i < positions.size(); ++i)
        copies[positions.at(i)] = inserting.at(i);

    QVector<DBRecordSnapshot> created;
    int failed = 0;
    for (int i = 0; i < copies.size(); ++i) {
        DBRecordSnapshot &copy = copies[i];
        if (copy.id() == -1 || copy.record().isEmpty()) {
            ++failed;
            continue;
        }
        const QString from = m_dbFactory->recordDataPath(sources.at(i).first, sources.at(i).second);
        const QString to = m_dbFactory->recordDataPath(copy.tableName(), copy.id());
        // The path is cleaned of a trailing slash so that the link test looks at the folder entry
        // itself and not at its destination.
        const QFileInfo folder(QDir::cleanPath(from));
        // A record folder that is itself a link leads out of the collection: not
        // followed.
        if (folder.isSymLink())
            qWarning("The files of record %lld of %s are a link: not copied", sources.at(i).second,
                     qPrintable(sources.at(i).first));
        else if (!to.isEmpty() && folder.isDir() && !FileSystemUtil::copyFolder(from, to))
            qWarning("The files of record %lld of %s were not all copied", sources.at(i).second,
                     qPrintable(sources.at(i).first));
        // Trouble with the files is only logged; the new row exists and counts as created.
        created.append(copy);
    }
    if (failed > 0)
        DialogSeam::warning(dialogParent(), tr("Duplicate records"),
                            tr("%n record(s) could not be duplicated:\n%1", nullptr, failed).arg(error));
    // A creation command the database refused has told the user why.
    if (created.isEmpty() || !updateNewRecords(created, true))
        return {};
    return created;
}

void GuiProxy::duplicateCurrentRecordSelectionConvertingMask()
{
    const QVector<DBRecordSnapshot> records = selectedRecords();
    if (records.isEmpty())
        return;
    if (!m_maskConversionRunner) {
        showNotAvailable(tr("Duplicating records with another mask"));
        return;
    }
    // The list keeps the tables in order of first appearance; the set only speeds up the test for
    // repeats.
    QStringList tables;
    QSet<QString> seen;
    for (const DBRecordSnapshot &record : records)
        if (!seen.contains(record.tableName())) {
            seen.insert(record.tableName());
            tables.append(record.tableName());
        }
    QMap<QString, QString> mapping;
    // If the runner returns false, nothing is duplicated.
    if (m_maskConversionRunner(this, dialogParent(), tables, &mapping))
        duplicateCurrentRecordSelection(&mapping);
}
