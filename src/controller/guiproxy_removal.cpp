#include "guiproxy.h"

#include "applicationsettings.h"
#include "cardcollectionproxy.h"
#include "cardcollectionwidget.h"
#include "dbfactory.h"
#include "dbnames.h"
#include "dbrecordmodification.h"
#include "dbremoverecordscommand.h"
#include "dbupdaterecordscommand.h"
#include "dialogseam.h"
#include "gui_taglist.h"
#include "undoframework.h"

#include <QUndoStack>

namespace
{

QString tagColumnName(qint64 listId)
{
    return DBNames::reservedPrefix + DBNames::tagColumnPrefix + QString::number(listId);
}

} // namespace

QList<qint64> GuiProxy::currentTagListIds(int *elementCount) const
{
    QList<qint64> ids;
    const QList<GUI_actionFilterInterface *> &elements = m_currentSearchContext.elements();
    for (GUI_actionFilterInterface *element : elements)
        if (auto *list = qobject_cast<GUI_tagList *>(findGuiElement(element->guiId())))
            ids.append(list->tag_id);
    if (elementCount)
        *elementCount = elements.size();
    return ids;
}

void GuiProxy::removeCurrentRecordSelection()
{
    int elements = 0;
    const QList<qint64> lists = currentTagListIds(&elements);
    // Only a view of simple lists and nothing else takes records out of lists.
    const bool toTrash = lists.isEmpty() || elements != lists.size();
    if (ApplicationSettings::instance()->askUserConfirmationForDeletion) {
        const QString text = toTrash ? tr("Are you sure you want to delete the selection?")
                                     : tr("Are you sure you want to remove items from list?");
        if (DialogSeam::question(dialogParent(), QString(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    const QVector<DBRecordSnapshot> records = selectedRecords();
    if (records.isEmpty())
        return;
    removeRecords(records, toTrash);
}

bool GuiProxy::removeRecords(const QVector<DBRecordSnapshot> &records, bool toTrash)
{
    if (records.isEmpty() || !undoStack() || !m_dbFactory)
        return false;
    if (m_cardProxy)
        m_cardProxy->setCardVisible(false);

    if (toTrash) {
        QMap<QString, QList<qint64>> ids;
        for (const DBRecordSnapshot &record : records)
            ids[record.tableName()].append(record.id());
        // A refused removal leaves the records in the views.
        if (!pushRecordCommand(new DBRemoveRecordsCommand(this, ids)))
            return false;
        emit recordsRemoved(records);
        return true;
    }

    const QList<qint64> lists = currentTagListIds();
    if (lists.isEmpty())
        return false;
    QStringList columns;
    for (qint64 list : lists)
        columns.append(tagColumnName(list));
    QVector<DBRecordSnapshot> before;
    QVector<DBRecordSnapshot> after;
    for (const DBRecordSnapshot &record : records) {
        before.append(DBRecordSnapshot(record.tableName(), record.id()));
        DBRecordSnapshot cleared(record.tableName(), record.id());
        for (const QString &column : qAsConst(columns))
            cleared.setIntValue(column, 0);
        after.append(cleared);
    }
    m_dbFactory->loadRecords(before);
    // Each record gets back on undo exactly the memberships it had.
    QList<DBRecordModification> oldValues;
    QList<DBRecordModification> newValues;
    buildRecordModifications(oldValues, RecordModificationMode::RowPerRecord, before, columns);
    buildRecordModifications(newValues, RecordModificationMode::SharedRow, after, columns);
    auto *command = new DBUpdateRecordsCommand(this, oldValues, newValues);
    command->tagListChange = true;
    if (!pushRecordCommand(command))
        return false;
    emit recordsRemoved(records);
    return true;
}
