/*
 * An undo step that holds the geometry of a set of components before and after a change. The
 * constructor reads the old state from the components' data, and redo() and undo() pass one list
 * or the other through apply() to the scene, which is told once at the end. Steps of one drag are
 * folded together by mergeWith().
 */
#include "wysiwyggeometrycommand.h"

#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygmodulegeneric.h"
#include "wysiwygscene.h"

// Ids and geometries are paired by index, and surplus entries of the longer list are ignored. The
// old state is read here, so the command must be built before the new geometry reaches the
// component's data.
WysiwygGeometryCommand::WysiwygGeometryCommand(WysiwygScene *scene, const QStringList &ids, const QString &key,
                                               const QList<WysiCompGeometricData> &newGeometries, QUndoCommand *parent)
    : WysiwygUndoCommand(scene, parent), m_key(key)
{
    QStringList names;
    for (int i = 0; i < ids.size() && i < newGeometries.size(); ++i) {
        WysiwygComponent *component = scene ? scene->componentById(ids.at(i)) : nullptr;
        // Kept only with its old state, so undo never gives one component's geometry to another.
        if (!component || !component->data())
            continue;
        m_ids.append(ids.at(i));
        m_newGeometries.append(newGeometries.at(i));
        names.append(component->module()->name());
        m_oldGeometries.append(component->data()->geometry);
    }
    QString label;
    if (key == QLatin1String("move"))
        label = tr("Move");
    else if (key == QLatin1String("resize"))
        label = tr("Resize");
    else if (key == QLatin1String("z_index"))
        label = QStringLiteral("Change z index");
    else if (key == QLatin1String("align_left"))
        label = tr("Align left");
    else if (key == QLatin1String("align_center"))
        label = tr("Align center");
    else if (key == QLatin1String("align_right"))
        label = tr("Align right");
    else if (key == QLatin1String("align_top"))
        label = tr("Align top");
    else if (key == QLatin1String("align_middle"))
        label = tr("Align middle");
    else if (key == QLatin1String("align_bottom"))
        label = tr("Align bottom");
    else
        label = key;
    setText(key == QLatin1String("z_index") ? label : label + QStringLiteral(" %1").arg(elementsText(names)));
}

void WysiwygGeometryCommand::apply(const QList<WysiCompGeometricData> &geometries)
{
    WysiwygScene *s = scene();
    if (!s)
        return;
    // The constructor fills the id list and both geometry lists together, so one index is valid in
    // all three.
    for (int i = 0; i < m_ids.size(); ++i)
        s->applyGeometry(m_ids.at(i), geometries.at(i));
    s->undoRedoFinished();
}

void WysiwygGeometryCommand::redo()
{
    apply(m_newGeometries);
}

void WysiwygGeometryCommand::undo()
{
    apply(m_oldGeometries);
}

int WysiwygGeometryCommand::id() const
{
    // QUndoStack tries mergeWith() only between commands that share an id other than -1.
    return 1;
}

bool WysiwygGeometryCommand::mergeWith(const QUndoCommand *other)
{
    if (other->id() != 1)
        return false;
    const auto *geometry = static_cast<const WysiwygGeometryCommand *>(other);
    // Pages sharing one stack name their components alike: a step merges only on its own scene.
    if (geometry->scene() != scene() || geometry->m_key != m_key || geometry->m_ids != m_ids)
        return false;
    // Only the new state is taken over. Moves from x 10 to 12 and from 12 to 15 become one step
    // from 10 to 15, and undo returns to 10.
    m_newGeometries = geometry->m_newGeometries;
    return true;
}

QStringList WysiwygGeometryCommand::componentIds() const
{
    return m_ids;
}

QString WysiwygGeometryCommand::key() const
{
    return m_key;
}
