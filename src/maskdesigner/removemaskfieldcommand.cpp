#include "removemaskfieldcommand.h"

#include "maskdesignerinterface.h"

RemoveMaskFieldCommand::RemoveMaskFieldCommand(MaskDesignerInterface *designer, const QString &key, const QString &xml,
                                               int row, QUndoCommand *parent)
    : MaskFieldUndoCommand(designer, parent), m_key(key), m_xml(xml), m_row(row)
{
}

void RemoveMaskFieldCommand::redo()
{
    designer()->removeFieldFromList(m_key);
    designer()->undoRedoFinished();
}

void RemoveMaskFieldCommand::undo()
{
    designer()->addFieldToList(m_xml, m_row);
    designer()->undoRedoFinished();
}
