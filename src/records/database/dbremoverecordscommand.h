#ifndef DBREMOVERECORDSCOMMAND_H
#define DBREMOVERECORDSCOMMAND_H

#include "dbundocommand.h"

// Records removed by the user: put into the trash, and taken out again on undo. The push
// leaves the view to the caller; every later undo and redo queries it anew.
class DBRemoveRecordsCommand : public DBUndoCommand
{
public:
    DBRemoveRecordsCommand(RecordControllerInterface *guiProxy, const QMap<QString, QList<qint64>> &records);

    void undo() override;
    void redo() override;

private:
    QMap<QString, QList<qint64>> m_records;
    bool m_skipViewRequest = true;
};

#endif // DBREMOVERECORDSCOMMAND_H
