#ifndef WYSIWYGREMOVECOMMAND_H
#define WYSIWYGREMOVECOMMAND_H

#include "wysiwygundocommand.h"

// Removes components and brings them back under their old identifiers from their dumps.
class WysiwygRemoveCommand : public WysiwygUndoCommand
{
public:
    WysiwygRemoveCommand(WysiwygScene *scene, const QStringList &ids, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

    // The identifiers of the components that existed at construction.
    QStringList componentIds() const;

private:
    QStringList m_classNames;
    QStringList m_ids;
    QStringList m_dumps;
    bool m_interactive = true;
};

#endif // WYSIWYGREMOVECOMMAND_H
