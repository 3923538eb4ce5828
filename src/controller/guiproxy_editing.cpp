/*
 * Shows or edits the selected records, using the card for one and a dialog for several. A dialog
 * edit becomes a command built from old and new values, and recordsSaved goes out only once that
 * command was accepted. editRecords returns true just in that case; for a single record it returns
 * false, since the card takes over and nothing has been saved yet.
 */
#include "guiproxy.h"

#include "cardcollectionproxy.h"
#include "cardcollectionwidget.h"
#include "dbrecordmodification.h"
#include "dbupdaterecordscommand.h"
#include "genericmaskwidget.h"

void GuiProxy::showCurrentRecordSelection()
{
    const QVector<DBRecordSnapshot> records = selectedRecords();
    if (records.size() == 1) {
        if (m_cardProxy)
            m_cardProxy->showCard(records.first());
    } else if (records.size() > 1) {
        editRecords(records);
    }
}

void GuiProxy::editCurrentRecordSelection()
{
    editRecords(selectedRecords());
}

bool GuiProxy::editRecords(const QVector<DBRecordSnapshot> &records)
{
    if (records.isEmpty())
        return false;
    if (records.size() == 1) {
        if (m_cardProxy) {
            m_cardProxy->showCard(records.first());
            m_cardProxy->setEditMode(true);
        }
        return false;
    }
    if (m_cardProxy)
        m_cardProxy->setCardVisible(false);
    GenericMaskWidget dialog(m_centralWidget, this, records);
    // Any result other than 1 leaves the records untouched.
    if (dialog.exec() != 1)
        return false;
    const DBSearchContext request = m_currentSearchContext;
    QVector<DBRecordSnapshot> before = dialog.originalRecords();
    QVector<DBRecordSnapshot> edited = dialog.editedRecords();
    QStringList columns;
    for (const auto &entry : dialog.editedColumns())
        columns.append(entry.first);
    QStringList undoColumns;
    for (const auto &entry : dialog.editedColumnsForUndo())
        undoColumns.append(entry.first);
    if (columns.isEmpty() || edited.isEmpty())
        return false;
    // Originals may differ while the edit gives all records the same values: 3 and 5 both set to 9
    // need two old rows but one new row.
    QList<DBRecordModification> oldValues;
    buildRecordModifications(oldValues, RecordModificationMode::RowPerRecord, before, undoColumns);
    // Refreshed before the snapshots go into the command and the signal.
    for (DBRecordSnapshot &record : edited)
        record.matchesView = request.matchesRecord(tableFactory(), record);
    QList<DBRecordModification> newValues;
    buildRecordModifications(newValues, RecordModificationMode::SharedRow, edited, columns);
    // A refused edit leaves the views with the values the database still holds.
    if (!pushRecordCommand(new DBUpdateRecordsCommand(this, oldValues, newValues)))
        return false;
    emit recordsSaved(edited, true);
    return true;
}
