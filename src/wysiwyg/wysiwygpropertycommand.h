#ifndef WYSIWYGPROPERTYCOMMAND_H
#define WYSIWYGPROPERTYCOMMAND_H

#include "wysiwygundocommand.h"

// Loads new dumps into components' data records; consecutive edits of the same components merge.
class WysiwygPropertyCommand : public WysiwygUndoCommand
{
public:
    WysiwygPropertyCommand(WysiwygScene *scene, const QStringList &ids, const QStringList &newDumps,
                           QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

    QStringList componentIds() const;

private:
    QStringList m_ids;
    QStringList m_newDumps;
    QStringList m_oldDumps;
};

#endif // WYSIWYGPROPERTYCOMMAND_H
