#include "dbcreaterecordscommand.h"

#include "recordcontrollerinterface.h"

#include <QCoreApplication>

DBCreateRecordsCommand::DBCreateRecordsCommand(RecordControllerInterface *guiProxy,
                                               const QMap<QString, QList<qint64>> &records)
    : DBUndoCommand(guiProxy), m_records(records)
{
    setText(QCoreApplication::translate("DBUndoCommand", "Create %1 item(s)").arg(idCount(records)));
}

void DBCreateRecordsCommand::redo()
{
    if (!setInTrash(m_records, false))
        return;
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
