/*
 * Moves records into the trash and back through setInTrash(), and asks for a new view only once
 * that has succeeded.
 */
#include "dbremoverecordscommand.h"

#include "recordcontrollerinterface.h"

#include <QCoreApplication>

DBRemoveRecordsCommand::DBRemoveRecordsCommand(RecordControllerInterface *guiProxy,
                                               const QMap<QString, QList<qint64>> &records)
    : DBUndoCommand(guiProxy), m_records(records)
{
    setText(QCoreApplication::translate("DBUndoCommand", "Remove %1 item(s)").arg(idCount(records)));
}

void DBRemoveRecordsCommand::redo()
{
    if (!setInTrash(m_records, true))
        return;
    // The first successful run only clears the flag; a refused one returns above and leaves it
    // set.
    if (!m_skipViewRequest)
        guiProxy()->sendViewRequest(true, QString());
    m_skipViewRequest = false;
}

void DBRemoveRecordsCommand::undo()
{
    if (!setInTrash(m_records, false))
        return;
    guiProxy()->sendViewRequest(true, QString());
}
