/*
 * Undoes and redoes the making of records by moving them into and out of the trash, so their rows
 * stay in the tables.
 */
#include "dbcreaterecordscommand.h"

#include "recordcontrollerinterface.h"

#include <QCoreApplication>

DBCreateRecordsCommand::DBCreateRecordsCommand(RecordControllerInterface *guiProxy,
                                               const QMap<QString, QList<qint64>> &records, bool insertedOutOfTrash)
    : DBUndoCommand(guiProxy), m_records(records), m_insertedOutOfTrash(insertedOutOfTrash)
{
    setText(QCoreApplication::translate("DBUndoCommand", "Create %1 item(s)").arg(idCount(records)));
}

void DBCreateRecordsCommand::redo()
{
    // At the push, rows inserted out of the trash already hold what redo writes.
    if (!setInTrash(m_records, false, m_skipViewRequest && m_insertedOutOfTrash))
        return;
    // QUndoStack::push() itself calls redo(): that first run sends no view request, and clearing
    // the flag makes later ones send it. A failed setInTrash() returns earlier and leaves the flag
    // set.
    if (!m_skipViewRequest)
        guiProxy()->sendViewRequest(true, QString());
    m_skipViewRequest = false;
}

void DBCreateRecordsCommand::undo()
{
    if (!setInTrash(m_records, true))
        return;
    guiProxy()->sendViewRequest(true, QString());
}
