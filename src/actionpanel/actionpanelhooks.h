#ifndef ACTIONPANELHOOKS_H
#define ACTIONPANELHOOKS_H

#include <QString>
#include <QStringList>

#include <functional>

class GUI_activeItem;
class GUI_element;
class GUI_splitter;
class PanelControllerInterface;
class QSplitter;
class QUndoCommand;
class QWidget;

// What the panel widgets need from the layout's undo commands, the item dialogs and the
// splitter widget, which are built beside them: the owner of each installs its maker here
// once at start-up. A designer edit whose maker is missing tells the user it is not
// available yet; a splitter without its maker is a plain QSplitter.
class ActionPanelHooks
{
public:
    // Commands: the command is pushed, which runs it.
    using AddCommand = std::function<QUndoCommand *(PanelControllerInterface *proxy, const QString &containerId,
                                                    int index, GUI_activeItem *element)>;
    using RemoveCommand = AddCommand;
    using MoveCommand =
        std::function<QUndoCommand *(PanelControllerInterface *proxy, const QString &fromId, int fromIndex,
                                     const QString &toId, int toIndex, const QString &elementId)>;
    using UpdateCommand =
        std::function<QUndoCommand *(PanelControllerInterface *proxy, GUI_element *element, const QString &dump)>;
    // The element's settings dialog, run modally: NoDialog when its class has none, else
    // Accepted with the edited element as a dump, or Rejected.
    enum DialogResult { NoDialog, Rejected, Accepted };
    using ItemDialog = std::function<DialogResult(QWidget *parent, PanelControllerInterface *proxy,
                                                  GUI_element *element, QString *dump)>;
    using SplitterMaker = std::function<QSplitter *(QWidget *parent, GUI_splitter *element)>;

    static AddCommand addCommand;
    static RemoveCommand removeCommand;
    static MoveCommand moveCommand;
    static UpdateCommand updateCommand;
    static ItemDialog itemDialog;
    static SplitterMaker splitterMaker;

    // Pushes the command on the controller's undo stack; when the command or the stack is
    // missing, tells the user (at the widget) that panel editing is not available yet and
    // deletes the command. True when pushed.
    static bool push(QWidget *where, PanelControllerInterface *proxy, QUndoCommand *command);
    // The dialog hook, or the "not available yet" notice (NoDialog is then not returned:
    // Rejected is).
    static DialogResult runItemDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_element *element,
                                      QString *dump);
};

#endif // ACTIONPANELHOOKS_H
