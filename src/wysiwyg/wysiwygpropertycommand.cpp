/*
 * An undo step that moves components between two states held as text dumps, found again by
 * component id at each replay instead of through kept pointers. The constructor reads the old
 * state from the live components, so it has to run before the new state is applied; redo and undo
 * then replay one list or the other and finish with a single undoRedoFinished.
 */
#include "wysiwygpropertycommand.h"

#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygmodulegeneric.h"
#include "wysiwygscene.h"

WysiwygPropertyCommand::WysiwygPropertyCommand(WysiwygScene *scene, const QStringList &ids, const QStringList &newDumps,
                                               QUndoCommand *parent)
    : WysiwygUndoCommand(scene, parent)
{
    QStringList names;
    for (int i = 0; i < ids.size() && i < newDumps.size(); ++i) {
        WysiwygComponent *component = scene ? scene->componentById(ids.at(i)) : nullptr;
        // Kept only with its old state, so undo never gives one component's state to another.
        if (!component || !component->data())
            continue;
        m_ids.append(ids.at(i));
        m_newDumps.append(newDumps.at(i));
        names.append(component->module()->name());
        m_oldDumps.append(dumpText(component->data()));
    }
    QString text = QStringLiteral("Property changed on '%1' !").arg(elementsText(names));
    const int at = text.indexOf(QLatin1Char('@'));
    if (at >= 0)
        text.truncate(at);
    setText(text);
}

void WysiwygPropertyCommand::redo()
{
    WysiwygScene *s = scene();
    if (!s)
        return;
    for (int i = 0; i < m_ids.size(); ++i)
        s->applyDump(m_ids.at(i), m_newDumps.at(i));
    s->undoRedoFinished();
}

void WysiwygPropertyCommand::undo()
{
    WysiwygScene *s = scene();
    if (!s)
        return;
    for (int i = 0; i < m_ids.size(); ++i)
        s->applyDump(m_ids.at(i), m_oldDumps.at(i));
    s->undoRedoFinished();
}

int WysiwygPropertyCommand::id() const
{
    // mergeWith relies on this number to tell that the other command is of this class before its
    // static cast.
    return 2;
}

bool WysiwygPropertyCommand::mergeWith(const QUndoCommand *other)
{
    if (other->id() != 2)
        return false;
    const auto *property = static_cast<const WysiwygPropertyCommand *>(other);
    // Pages sharing one stack name their components alike: a step merges only on its own scene.
    if (property->scene() != scene() || property->m_ids != m_ids)
        return false;
    // Only the new state is taken over. If one step went from A to B and the next from B to C, the
    // merged step goes from A to C, and one undo returns to A.
    m_newDumps = property->m_newDumps;
    return true;
}

QStringList WysiwygPropertyCommand::componentIds() const
{
    return m_ids;
}
