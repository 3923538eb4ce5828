/*
 * Removes an element by identifier and puts it back from a dump. The dump and identifier are taken
 * in the constructor, so the command must be created while the element still exists.
 */
#include "gui_removeelementcommand.h"

#include "gui_activeitem.h"

GUI_RemoveElementCommand::GUI_RemoveElementCommand(PanelControllerInterface *proxy, const QString &parentId, int index,
                                                   const GUI_activeItem *element)
    : GUI_UndoCommand(proxy)
    , m_parentId(parentId)
    , m_index(index)
    , m_className(classNameOf(element))
    , m_elementId(element ? element->guiId() : QString())
    , m_dump(dumpOf(element))
{
    setText(tr("Remove gui element %1").arg(element ? element->typeName() : QString()));
}

void GUI_RemoveElementCommand::redo()
{
    // Each run looks the element up again, because undo inserts a new object with the dumped
    // identifier.
    removeElement(m_elementId);
    m_firstRun = false;
}

void GUI_RemoveElementCommand::undo()
{
    // Not the first run any more: a list that comes back keeps its records.
    insertElement(m_parentId, m_index, m_className, m_dump);
    m_firstRun = false;
}
