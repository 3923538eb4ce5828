#ifndef REMOVEMASKFIELDCOMMAND_H
#define REMOVEMASKFIELDCOMMAND_H

#include "maskfieldundocommand.h"

#include <QString>

// A field leaves the list: redo removes the key's entry (and its component), undo adds the entry again from the dump.
class RemoveMaskFieldCommand : public MaskFieldUndoCommand
{
public:
    RemoveMaskFieldCommand(MaskDesignerInterface *designer, const QString &key, const QString &xml,
                           QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    QString m_key;
    QString m_xml;
};

#endif // REMOVEMASKFIELDCOMMAND_H
