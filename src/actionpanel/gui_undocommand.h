#ifndef GUI_UNDOCOMMAND_H
#define GUI_UNDOCOMMAND_H

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUndoCommand>

class GUI_activeItem;
class GUI_element;
class PanelControllerInterface;
class QUndoStack;

// Base of the undoable edits of the layout tree. A command holds identifiers, class names
// and dumps (the element written with the root tag "dump"), never pointers: it finds or
// re-creates its elements by identifier at each run, so undo and redo outlive the elements
// and their widgets. The tree is changed first; the panel views are then told.
class GUI_UndoCommand : public QUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(GUI_UndoCommand)
public:
    explicit GUI_UndoCommand(PanelControllerInterface *proxy, QUndoCommand *parent = nullptr);

    // The (class name, dump) pairs of the elements that a run of the command can put back.
    virtual QList<QPair<QString, QString>> heldElements() const { return {}; }
    // The numbers of the simple lists held by the layout edits of the stack.
    static QSet<int> heldTagListIds(const QUndoStack *stack);

    // The element as a command keeps it.
    static QString dumpOf(const GUI_element *element);
    static QString classNameOf(const GUI_element *element);

    // A new element of the class read from the dump, owned by the caller; null when the class
    // is not registered, is not a panel item or the dump does not read.
    static GUI_activeItem *createFromDump(const QString &className, const QString &dump);

protected:
    PanelControllerInterface *proxy() const { return m_proxy; }

    // Inserts a new element read from the dump into the container at the index (past the end
    // appends); on the first run a simple list starts empty. False when nothing was inserted.
    bool insertElement(const QString &parentId, int index, const QString &className, const QString &dump);
    // Takes the element out of the tree and deletes it later. False when it is not found.
    bool removeElement(const QString &id);
    // The element reads the dump (a folder keeps its items).
    bool updateElement(const QString &id, const QString &dump);
    // Takes the element out of wherever it is and inserts it into the container at the index.
    // A folder never enters a folder. False when nothing moved.
    bool moveElement(const QString &toParentId, int toIndex, const QString &id);

    bool m_firstRun = true;

private:
    PanelControllerInterface *m_proxy;
};

#endif // GUI_UNDOCOMMAND_H
