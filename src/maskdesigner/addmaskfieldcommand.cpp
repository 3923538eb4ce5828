#include "addmaskfieldcommand.h"

#include "maskdesignerinterface.h"

AddMaskFieldCommand::AddMaskFieldCommand(MaskDesignerInterface *designer, const QString &key, const QString &xml,
                                         QUndoCommand *parent)
    : MaskFieldUndoCommand(designer, parent), m_key(key), m_xml(xml)
{
}

void AddMaskFieldCommand::redo()
{
    designer()->addFieldToList(m_xml, -1);
    designer()->undoRedoFinished();
}

void AddMaskFieldCommand::undo()
{
    designer()->removeFieldFromList(m_key);
    designer()->undoRedoFinished();
}
