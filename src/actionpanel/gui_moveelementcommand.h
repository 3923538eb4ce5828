#ifndef GUI_MOVEELEMENTCOMMAND_H
#define GUI_MOVEELEMENTCOMMAND_H

#include "gui_undocommand.h"

// Moves a panel item to a container and index; undoing moves it back to where it came from.
class GUI_MoveElementCommand : public GUI_UndoCommand
{
public:
    GUI_MoveElementCommand(PanelControllerInterface *proxy, const QString &fromParentId, int fromIndex,
                           const QString &toParentId, int toIndex, const QString &elementId);

    void redo() override;
    void undo() override;

    QString toParentId() const { return m_toParentId; }
    int toIndex() const { return m_toIndex; }

private:
    QString m_fromParentId;
    int m_fromIndex;
    QString m_toParentId;
    int m_toIndex;
    QString m_elementId;
};

#endif // GUI_MOVEELEMENTCOMMAND_H
