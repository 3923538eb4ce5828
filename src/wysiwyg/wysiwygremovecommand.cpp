/*
 * Removes components in a way that can be undone. The constructor must run while they still exist,
 * because it records identifier, class name and dump in three parallel lists. Redo finds the
 * components by identifier instead of by pointer, since undo creates new objects under the old
 * identifiers.
 */
#include "wysiwygremovecommand.h"

#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygmodulegeneric.h"
#include "wysiwygscene.h"

WysiwygRemoveCommand::WysiwygRemoveCommand(WysiwygScene *scene, const QStringList &ids, QUndoCommand *parent)
    : WysiwygUndoCommand(scene, parent)
{
    QStringList names;
    for (const QString &id : ids) {
        WysiwygComponent *component = scene ? scene->componentById(id) : nullptr;
        // An identifier without a component has no state to bring back: it leaves the lists
        // together with its state, so that they stay parallel.
        if (!component || !component->data())
            continue;
        m_ids.append(id);
        m_classNames.append(QString::fromLatin1(component->data()->className()));
        names.append(component->module()->name());
        m_dumps.append(dumpText(component->data()));
    }
    setText(tr("Remove '%1' !").arg(elementsText(names)));
}

void WysiwygRemoveCommand::redo()
{
    WysiwygScene *s = scene();
    if (!s)
        return;
    // An identifier that no longer has a component is passed over.
    for (const QString &id : qAsConst(m_ids)) {
        if (WysiwygComponent *component = s->componentById(id))
            s->removeComponent(component);
    }
    s->undoRedoFinished();
}

void WysiwygRemoveCommand::undo()
{
    WysiwygScene *s = scene();
    if (!s)
        return;
    // One index reads all three lists, so they must keep equal length and order.
    for (int i = 0; i < m_ids.size(); ++i)
        s->createComponent(m_classNames.at(i), m_dumps.at(i), m_interactive, m_ids.at(i), false);
    s->undoRedoFinished();
}

// With -1 the undo stack never tries to merge this command with its neighbours.
int WysiwygRemoveCommand::id() const
{
    return -1;
}

QStringList WysiwygRemoveCommand::componentIds() const
{
    return m_ids;
}
