#ifndef GUI_UPDATEELEMENTCOMMAND_H
#define GUI_UPDATEELEMENTCOMMAND_H

#include "gui_undocommand.h"

// Gives a panel item new values. The element must still hold its old ones: its dump now is
// what undoing goes back to.
class GUI_UpdateElementCommand : public GUI_UndoCommand
{
public:
    GUI_UpdateElementCommand(PanelControllerInterface *proxy, const GUI_activeItem *element, const QString &newDump);

    void redo() override;
    void undo() override;
    QList<QPair<QString, QString>> heldElements() const override
    {
        return {{m_className, m_oldDump}, {m_className, m_newDump}};
    }

private:
    QString m_className;
    QString m_elementId;
    QString m_oldDump;
    QString m_newDump;
};

#endif // GUI_UPDATEELEMENTCOMMAND_H
