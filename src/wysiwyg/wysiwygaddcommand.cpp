#include "wysiwygaddcommand.h"

#include "wysiwygscene.h"

WysiwygAddCommand::WysiwygAddCommand(WysiwygScene *scene, const QString &elementName, const QString &className,
                                     const QString &dump, bool interactive, bool isNew, QUndoCommand *parent)
    : WysiwygUndoCommand(scene, parent)
    , m_elementName(elementName)
    , m_dump(dump)
    , m_className(className)
    , m_isNew(isNew)
    , m_interactive(interactive)
{
    setText(elementName);
}

void WysiwygAddCommand::redo()
{
    WysiwygScene *s = scene();
    if (!s)
        return;
    m_id = s->createComponent(m_className, m_dump, m_interactive, QString(), m_isNew);
    setText(m_elementName);
    s->undoRedoFinished();
}

void WysiwygAddCommand::undo()
{
    WysiwygScene *s = scene();
    if (!s)
        return;
    WysiwygComponent *component = s->componentById(m_id);
    if (!component)
        return;
    s->removeComponent(component);
    s->undoRedoFinished();
}

int WysiwygAddCommand::id() const
{
    return -1;
}

QString WysiwygAddCommand::componentId() const
{
    return m_id;
}
