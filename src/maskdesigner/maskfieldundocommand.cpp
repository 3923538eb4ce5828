#include "maskfieldundocommand.h"

MaskFieldUndoCommand::MaskFieldUndoCommand(MaskDesignerInterface *designer, QUndoCommand *parent)
    : QUndoCommand(parent), m_designer(designer)
{
}

MaskDesignerInterface *MaskFieldUndoCommand::designer() const
{
    return m_designer;
}
