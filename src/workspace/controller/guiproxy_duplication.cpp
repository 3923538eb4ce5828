/*
 * Gathers the tables of the selected records, has the mask conversion seam fill a mapping for them
 * and hands that mapping to duplicateCurrentRecordSelection.
 */
#include "guiproxy.h"

#include <QMainWindow>
#include <QSet>

void GuiProxy::duplicateCurrentRecordSelection(const QMap<QString, QString> *map_mask_conversion)
{
    Q_UNUSED(map_mask_conversion)
}

void GuiProxy::duplicateCurrentRecordSelectionConvertingMask()
{
    const QVector<DBRecordSnapshot> records = selectedRecords();
    if (records.isEmpty())
        return;
    if (!seams().maskConversion) {
        showNotAvailable(tr("Duplicating records with another mask"));
        return;
    }
    QStringList tables;
    QSet<QString> seen;
    // Lists each table once, in order of first appearance: records of A, B, A give A, B.
    for (const DBRecordSnapshot &record : records)
        if (!seen.contains(record.tableName())) {
            seen.insert(record.tableName());
            tables.append(record.tableName());
        }
    QMap<QString, QString> mapping;
    if (seams().maskConversion(this, dialogParent(), tables, &mapping))
        duplicateCurrentRecordSelection(&mapping);
}
