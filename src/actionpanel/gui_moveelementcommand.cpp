/*
 * Moves an element by identifier in both directions, using the same moveElement with the two
 * places swapped; no dump is needed, as the element itself survives.
 */
#include "gui_moveelementcommand.h"

GUI_MoveElementCommand::GUI_MoveElementCommand(PanelControllerInterface *proxy, const QString &fromParentId,
                                               int fromIndex, const QString &toParentId, int toIndex,
                                               const QString &elementId)
    : GUI_UndoCommand(proxy)
    , m_fromParentId(fromParentId)
    , m_fromIndex(fromIndex)
    , m_toParentId(toParentId)
    , m_toIndex(toIndex)
    , m_elementId(elementId)
{
    setText(tr("Move gui element"));
}

void GUI_MoveElementCommand::redo()
{
    moveElement(m_toParentId, m_toIndex, m_elementId);
}

void GUI_MoveElementCommand::undo()
{
    // Indices count without the element, which moveElement takes out first.
    moveElement(m_fromParentId, m_fromIndex, m_elementId);
}
