#ifndef DBUPDATERECORDSCOMMAND_H
#define DBUPDATERECORDSCOMMAND_H

#include "dbfactory.h"
#include "dbrecordmodification.h"
#include "dbundocommand.h"

// Records edited by the user: redo writes the new values, undo the old ones. The pictures
// the edit replaces or removes, and those it sets, are kept in a folder of the command
// under DBFactory::undoFolderPath() (removed with the command), so that undo and redo put
// back the files as well as the flags. The push leaves the card and the view to the caller.
class DBUpdateRecordsCommand : public DBUndoCommand
{
public:
    DBUpdateRecordsCommand(RecordControllerInterface *guiProxy, const QList<DBRecordModification> &oldValues,
                           const QList<DBRecordModification> &newValues);
    ~DBUpdateRecordsCommand() override;

    void undo() override;
    void redo() override;

    // Set by the caller when the edit only changes the records' membership of a simple list:
    // then the simple lists are recounted instead of the filters.
    bool tagListChange = false;

private:
    void updateCounters();
    // False when the folder could not keep them; what was not kept is then left alone.
    bool keep(const QString &subfolder);
    void restore(const QString &subfolder);

    QList<DBRecordModification> m_newValues;
    QList<DBRecordModification> m_oldValues;
    bool m_firstRun = true;
    QList<DBFactory::PictureRef> m_pictures;
    QString m_undoFolder;
    bool m_beforeKept = false;
    bool m_afterKept = false;
};

#endif // DBUPDATERECORDSCOMMAND_H
