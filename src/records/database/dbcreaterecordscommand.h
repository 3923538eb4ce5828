#ifndef DBCREATERECORDSCOMMAND_H
#define DBCREATERECORDSCOMMAND_H

#include "dbundocommand.h"

// Records inserted just before the push: undo puts them into the trash, redo takes them
// out again. The push leaves the view to the caller; every later undo and redo queries it.
class DBCreateRecordsCommand : public DBUndoCommand
{
public:
    // With insertedOutOfTrash, the rows were inserted without a trash flag: the push writes
    // none (an UPDATE of every new row), it only recounts; undo and redo write it as ever.
    DBCreateRecordsCommand(RecordControllerInterface *guiProxy, const QMap<QString, QList<qint64>> &records,
                           bool insertedOutOfTrash = false);

    void undo() override;
    void redo() override;

private:
    QMap<QString, QList<qint64>> m_records;
    bool m_skipViewRequest = true;
    bool m_insertedOutOfTrash = false;
};

#endif // DBCREATERECORDSCOMMAND_H
