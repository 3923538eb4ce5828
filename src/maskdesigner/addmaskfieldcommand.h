#ifndef ADDMASKFIELDCOMMAND_H
#define ADDMASKFIELDCOMMAND_H

#include "maskfieldundocommand.h"

#include <QString>

// A field enters the list: redo adds its entry from the dump, undo removes the key's entry.
class AddMaskFieldCommand : public MaskFieldUndoCommand
{
public:
    AddMaskFieldCommand(MaskDesignerInterface *designer, const QString &key, const QString &xml,
                        QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    QString m_key;
    QString m_xml;
};

#endif // ADDMASKFIELDCOMMAND_H
