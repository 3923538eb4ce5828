/*
 * Turns edits of panel items into undo commands and runs the settings dialogs that supply new
 * values. Removing and moving first find the item's container and index with placeOf; the command
 * then goes through push, which hands it to the undo stack or runs it once. The dialogs leave
 * their result as a dump in a string of the caller: editElement pushes it as an update,
 * editNewElement reads it straight into the element, and runItemDialog hands it back.
 */
#include "actionpaneledits.h"

#include "dialogseam.h"
#include "genericitemdialog.h"
#include "gui_actionpanel.h"
#include "gui_activeitemcontainer.h"
#include "gui_addelementcommand.h"
#include "gui_moveelementcommand.h"
#include "gui_removeelementcommand.h"
#include "gui_updateelementcommand.h"
#include "panelcontrollerinterface.h"

#include <QDialog>
#include <QUndoStack>

#include <memory>

namespace
{

// The container holding the element and the element's index in it.
bool placeOf(PanelControllerInterface *proxy, const GUI_activeItem *element, QString *parentId, int *index)
{
    // Comparing the pointer found, not just the identifier, refuses a copy that carries the
    // identifier of an element in the tree. The proxy must not be null.
    GUI_element *parent = nullptr;
    if (!element || proxy->findGuiElement(element->guiId(), &parent) != element || !parent)
        return false;
    auto *item = const_cast<GUI_activeItem *>(element);
    if (auto *folder = qobject_cast<GUI_activeItemContainer *>(parent))
        *index = folder->indexOfItem(item);
    else if (auto *panel = qobject_cast<GUI_actionPanel *>(parent))
        *index = panel->indexOfItem(item);
    else
        return false;
    *parentId = parent->guiId();
    // The outputs may have been written even when this is false, so they count only on true.
    return *index >= 0;
}

} // namespace

void ActionPanelEdits::push(PanelControllerInterface *proxy, QUndoCommand *command)
{
    if (!command)
        return;
    if (QUndoStack *stack = proxy ? proxy->undoStack() : nullptr) {
        // The stack takes ownership, runs redo and may delete the command at once, for example
        // after a merge, so the command must not be touched afterwards.
        stack->push(command);
        return;
    }
    // Without a stack the edit takes effect but cannot be undone, as the command is deleted on
    // return.
    std::unique_ptr<QUndoCommand> once(command);
    once->redo();
}

// Unlike push, this refuses an edit when there is no stack: the command is deleted without being
// run. A null command brings up the same notice.
bool ActionPanelEdits::pushOrTell(QWidget *where, PanelControllerInterface *proxy, QUndoCommand *command)
{
    QUndoStack *stack = proxy ? proxy->undoStack() : nullptr;
    if (!command || !stack) {
        delete command;
        DialogSeam::information(
            where, QString(),
            QCoreApplication::translate("ActionPanelView",
                                        "The panel cannot be edited here: its changes could not be undone."));
        return false;
    }
    stack->push(command);
    return true;
}

void ActionPanelEdits::addElement(PanelControllerInterface *proxy, const QString &parentId, int index,
                                  const GUI_activeItem *element)
{
    push(proxy, new GUI_AddElementCommand(proxy, parentId, index, element));
}

bool ActionPanelEdits::removeElement(PanelControllerInterface *proxy, const GUI_activeItem *element)
{
    QString parentId;
    int index = -1;
    if (!placeOf(proxy, element, &parentId, &index))
        return false;
    push(proxy, new GUI_RemoveElementCommand(proxy, parentId, index, element));
    return true;
}

bool ActionPanelEdits::moveElement(PanelControllerInterface *proxy, const GUI_activeItem *element, const QString &toParentId,
                                   int toIndex)
{
    QString parentId;
    int index = -1;
    // The old place is read before the push, because pushing already runs the move and the command
    // needs both ends.
    if (!placeOf(proxy, element, &parentId, &index))
        return false;
    push(proxy, new GUI_MoveElementCommand(proxy, parentId, index, toParentId, toIndex, element->guiId()));
    return true;
}

void ActionPanelEdits::updateElement(PanelControllerInterface *proxy, const GUI_activeItem *element, const QString &newDump)
{
    push(proxy, new GUI_UpdateElementCommand(proxy, element, newDump));
}

bool ActionPanelEdits::editElement(QWidget *parent, PanelControllerInterface *proxy, const GUI_activeItem *element)
{
    QString dump;
    GenericItemDialog *dialog =
        GenericItemDialog::createDialog(parent, proxy, const_cast<GUI_activeItem *>(element), &dump);
    // exec returns after the dialog has closed, so the local dump lives long enough to receive the
    // result. The dialog deletes itself and must not be deleted here.
    if (!dialog || dialog->exec() != QDialog::Accepted)
        return false;
    updateElement(proxy, element, dump);
    return true;
}

bool ActionPanelEdits::editNewElement(QWidget *parent, PanelControllerInterface *proxy, GUI_activeItem *element)
{
    QString dump;
    GenericItemDialog *dialog = GenericItemDialog::createDialog(parent, proxy, element, &dump);
    if (!dialog || dialog->exec() != QDialog::Accepted)
        return false;
    // OK alone does not make this true: the result is that of reading the dump. No command is
    // pushed.
    return element->fromXml(dump, QStringLiteral("dump"), nullptr);
}

// Keeps a missing dialog apart from a cancelled one, which editElement reports alike as false. An
// element that is not a GUI_activeItem counts as having no dialog.
ActionPanelEdits::DialogResult ActionPanelEdits::runItemDialog(QWidget *parent, PanelControllerInterface *proxy,
                                                               GUI_element *element, QString *dump)
{
    auto *item = qobject_cast<GUI_activeItem *>(element);
    GenericItemDialog *dialog = item ? GenericItemDialog::createDialog(parent, proxy, item, dump) : nullptr;
    if (!dialog)
        return NoDialog;
    // The dialog deletes itself when it closes.
    return dialog->exec() == QDialog::Accepted ? Accepted : Rejected;
}
