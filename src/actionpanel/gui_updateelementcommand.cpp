#include "gui_updateelementcommand.h"

#include "gui_activeitem.h"

GUI_UpdateElementCommand::GUI_UpdateElementCommand(PanelControllerInterface *proxy, const GUI_activeItem *element,
                                                   const QString &newDump)
    : GUI_UndoCommand(proxy)
    , m_className(classNameOf(element))
    , m_elementId(element ? element->guiId() : QString())
    , m_oldDump(dumpOf(element))
    , m_newDump(newDump)
{
    setText(tr("Update gui element %1").arg(element ? element->typeName() : QString()));
}

void GUI_UpdateElementCommand::redo()
{
    updateElement(m_elementId, m_newDump);
}

void GUI_UpdateElementCommand::undo()
{
    updateElement(m_elementId, m_oldDump);
}
