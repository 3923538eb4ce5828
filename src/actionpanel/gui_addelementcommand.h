#ifndef GUI_ADDELEMENTCOMMAND_H
#define GUI_ADDELEMENTCOMMAND_H

#include "gui_undocommand.h"

// Adds a panel item to a folder or action panel. The element given is only read: each run
// inserts a new copy of it from its dump.
class GUI_AddElementCommand : public GUI_UndoCommand
{
public:
    GUI_AddElementCommand(PanelControllerInterface *proxy, const QString &parentId, int index,
                          const GUI_activeItem *element);

    void redo() override;
    void undo() override;
    QList<QPair<QString, QString>> heldElements() const override { return {{m_className, m_dump}}; }

    QString parentId() const { return m_parentId; }
    int index() const { return m_index; }
    QString elementId() const { return m_elementId; }

private:
    QString m_parentId;
    int m_index;
    QString m_className;
    QString m_elementId;
    QString m_dump;
};

#endif // GUI_ADDELEMENTCOMMAND_H
