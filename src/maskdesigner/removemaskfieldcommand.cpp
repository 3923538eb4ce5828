#include "removemaskfieldcommand.h"

#include "maskdesignerinterface.h"

RemoveMaskFieldCommand::RemoveMaskFieldCommand(MaskDesignerInterface *designer, const QString &key, const QString &xml,
                                               QUndoCommand *parent)
    : MaskFieldUndoCommand(designer, parent), m_key(key), m_xml(xml)
{
}

void RemoveMaskFieldCommand::redo()
{
    designer()->removeFieldFromList(m_key);
    designer()->undoRedoFinished();
}

void RemoveMaskFieldCommand::undo()
{
    designer()->addFieldToList(m_xml);
    designer()->undoRedoFinished();
}
