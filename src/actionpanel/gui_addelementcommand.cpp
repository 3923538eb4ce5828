/*
 * Adds an element from a dump taken at construction and removes it again by identifier, so no
 * pointer to the element is kept between runs.
 */
#include "gui_addelementcommand.h"

#include "gui_activeitem.h"

#include <memory>

GUI_AddElementCommand::GUI_AddElementCommand(PanelControllerInterface *proxy, const QString &parentId, int index,
                                             const GUI_activeItem *element)
    : GUI_UndoCommand(proxy)
    , m_parentId(parentId)
    , m_index(index)
    , m_className(classNameOf(element))
    , m_elementId(element ? element->guiId() : QString())
    , m_dump(dumpOf(element))
{
    setText(tr("Add gui element %1").arg(element ? element->typeName() : QString()));
    // Undo finds the element by its identifier: one without gets it now, not at each run.
    if (element && m_elementId.isEmpty()) {
        const std::unique_ptr<GUI_activeItem> copy(createFromDump(m_className, m_dump));
        if (copy) {
            m_elementId = copy->guiId();
            m_dump = dumpOf(copy.get());
        }
    }
}

void GUI_AddElementCommand::redo()
{
    // insertElement reads m_firstRun, so the flag may drop only afterwards: the first insertion of
    // a tag list clears its records, a later redo leaves them.
    insertElement(m_parentId, m_index, m_className, m_dump);
    m_firstRun = false;
}

void GUI_AddElementCommand::undo()
{
    removeElement(m_elementId);
    m_firstRun = false;
}
