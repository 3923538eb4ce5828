#ifndef REMOVEMASKFIELDCOMMAND_H
#define REMOVEMASKFIELDCOMMAND_H

#include "maskfieldundocommand.h"

#include <QString>

// A field leaves the list: redo removes the key's entry (and its component), undo adds the
// entry again from the dump, at the row it had (the list's order is the fields' saved order).
class RemoveMaskFieldCommand : public MaskFieldUndoCommand
{
public:
    // The row is the entry's when the command is made; -1 puts it back at the end.
    RemoveMaskFieldCommand(MaskDesignerInterface *designer, const QString &key, const QString &xml, int row = -1,
                           QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    QString m_key;
    QString m_xml;
    int m_row = -1;
};

#endif // REMOVEMASKFIELDCOMMAND_H
