/*
 * Gives the design commands their shared parts: guarded access to the scene, the text that names
 * their elements and the form of their dumps.
 */
#include "wysiwygundocommand.h"

#include "wysiwygscene.h"
#include "xmlobjectmapping.h"

WysiwygUndoCommand::WysiwygUndoCommand(WysiwygScene *scene, QUndoCommand *parent) : QUndoCommand(parent), m_scene(scene)
{
}

WysiwygScene *WysiwygUndoCommand::scene() const
{
    return m_scene;
}

// The count includes repeated names while the list shows each once, in order of first appearance:
// two components named A give "2 elements (A)".
QString WysiwygUndoCommand::elementsText(const QStringList &names)
{
    QStringList unique;
    for (const QString &name : names) {
        if (!unique.contains(name))
            unique.append(name);
    }
    if (names.size() == 1)
        return unique.join(QLatin1Char(','));
    if (unique.size() < 4)
        return tr("%1 elements (%2)").arg(names.size()).arg(unique.join(QLatin1Char(',')));
    return tr("%1 elements (%2)")
        .arg(names.size())
        .arg(unique.mid(0, 4).join(QLatin1Char(',')) + QStringLiteral("..."));
}

QString WysiwygUndoCommand::dumpText(const XmlObjectMapping *record)
{
    return record->toXml(QStringLiteral("dump"), true, false);
}
