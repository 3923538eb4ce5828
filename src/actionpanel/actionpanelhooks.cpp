/*
 * Holds one program-wide set of replaceable functions for panel edits, and runs commands and item
 * dialogs with a notice to the user as the fallback. push needs an undo stack, and runItemDialog
 * prefers the installed dialog function.
 */
#include "actionpanelhooks.h"

#include "dialogseam.h"
#include "gui_searchitem.h"
#include "panelcontrollerinterface.h"

#include <QCoreApplication>
#include <QUndoStack>

// These start out empty, so a caller has to test one before calling it, as runItemDialog does.
ActionPanelHooks::AddCommand ActionPanelHooks::addCommand;
ActionPanelHooks::RemoveCommand ActionPanelHooks::removeCommand;
ActionPanelHooks::MoveCommand ActionPanelHooks::moveCommand;
ActionPanelHooks::UpdateCommand ActionPanelHooks::updateCommand;
ActionPanelHooks::ItemDialog ActionPanelHooks::itemDialog;
ActionPanelHooks::SplitterMaker ActionPanelHooks::splitterMaker;

bool ActionPanelHooks::push(QWidget *where, PanelControllerInterface *proxy, QUndoCommand *command)
{
    QUndoStack *stack = proxy ? proxy->undoStack() : nullptr;
    if (!command || !stack) {
        // The command is consumed on both paths, so the caller must not delete it.
        delete command;
        DialogSeam::information(
            where, QString(),
            QCoreApplication::translate("ActionPanelView", "Editing the panel is not available yet."));
        return false;
    }
    stack->push(command);
    return true;
}

ActionPanelHooks::DialogResult ActionPanelHooks::runItemDialog(QWidget *parent, PanelControllerInterface *proxy,
                                                               GUI_element *element, QString *dump)
{
    // An installed function decides for every element, search fields included.
    if (itemDialog)
        return itemDialog(parent, proxy, element, dump);
    // A search field has no settings whatever the dialogs can do.
    if (qobject_cast<GUI_searchItem *>(element))
        return NoDialog;
    DialogSeam::information(
        parent, QString(),
        QCoreApplication::translate("ActionPanelView", "The settings dialogs of panel items are not available yet."));
    // The caller sees the same result as for a cancelled dialog, and dump stays unwritten.
    return Rejected;
}
