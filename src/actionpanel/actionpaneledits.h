#ifndef ACTIONPANELEDITS_H
#define ACTIONPANELEDITS_H

#include <QCoreApplication>
#include <QString>

class GUI_activeItem;
class GUI_element;
class PanelControllerInterface;
class QUndoCommand;
class QWidget;

// What the panel views and item widgets call to edit the layout: each edit is pushed as an
// undoable command on the controller's undo stack (pushing runs it). Without a stack the
// command runs once and is dropped, so an edit never silently does nothing.
class ActionPanelEdits
{
    Q_DECLARE_TR_FUNCTIONS(ActionPanelEdits)
public:
    // Takes the command (which may be null).
    static void push(PanelControllerInterface *proxy, QUndoCommand *command);
    // The panel's own edits: without a stack the command is dropped and the user told (at the
    // widget) that the panel cannot be edited here. True when pushed.
    static bool pushOrTell(QWidget *where, PanelControllerInterface *proxy, QUndoCommand *command);

    // The element is only read; the tree gets a copy.
    static void addElement(PanelControllerInterface *proxy, const QString &parentId, int index, const GUI_activeItem *element);
    // The element must stand in the tree; its container and index are looked up.
    static bool removeElement(PanelControllerInterface *proxy, const GUI_activeItem *element);
    static bool moveElement(PanelControllerInterface *proxy, const GUI_activeItem *element, const QString &toParentId,
                            int toIndex);
    static void updateElement(PanelControllerInterface *proxy, const GUI_activeItem *element, const QString &newDump);

    // Opens the settings dialog of an element of the tree; on OK the change is pushed as an
    // update. False when the element has no dialog or the user cancelled.
    static bool editElement(QWidget *parent, PanelControllerInterface *proxy, const GUI_activeItem *element);
    // The same for an element that is not in the tree yet: on OK it reads the dialog's values.
    static bool editNewElement(QWidget *parent, PanelControllerInterface *proxy, GUI_activeItem *element);

    // The element's settings dialog, run modally: NoDialog when its class has none (a search
    // field), else Accepted with the edited element as a dump, or Rejected.
    enum DialogResult { NoDialog, Rejected, Accepted };
    static DialogResult runItemDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_element *element, QString *dump);
};

#endif // ACTIONPANELEDITS_H
