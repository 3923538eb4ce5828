#ifndef GUI_REMOVEELEMENTCOMMAND_H
#define GUI_REMOVEELEMENTCOMMAND_H

#include "gui_undocommand.h"

// Removes a panel item from the tree; undoing puts a copy back at its place.
class GUI_RemoveElementCommand : public GUI_UndoCommand
{
public:
    GUI_RemoveElementCommand(PanelControllerInterface *proxy, const QString &parentId, int index,
                             const GUI_activeItem *element);

    void redo() override;
    void undo() override;
    QList<QPair<QString, QString>> heldElements() const override { return {{m_className, m_dump}}; }

private:
    QString m_parentId;
    int m_index;
    QString m_className;
    QString m_elementId;
    QString m_dump;
};

#endif // GUI_REMOVEELEMENTCOMMAND_H
