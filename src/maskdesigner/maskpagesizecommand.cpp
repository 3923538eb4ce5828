#include "maskpagesizecommand.h"

#include "masklayoutwysiwygwidget.h"

MaskPageSizeCommand::MaskPageSizeCommand(MaskLayoutWysiwygWidget *designer, const QSize &before, const QSize &after,
                                         QUndoCommand *parent)
    : QUndoCommand(parent), m_designer(designer), m_before(before), m_after(after)
{
}

void MaskPageSizeCommand::redo()
{
    m_designer->setPageSize(m_after);
}

void MaskPageSizeCommand::undo()
{
    m_designer->setPageSize(m_before);
}
