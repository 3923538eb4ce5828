/*
 * Shows itself from its constructor, with the given scene's undo stack; without a scene the list
 * has no stack to show.
 */
#include "wysiwygundohistorydialog.h"

#include "wysiwygscene.h"
#include "wysiwygundoview.h"

WysiwygUndoHistoryDialog::WysiwygUndoHistoryDialog(QWidget *parent, WysiwygScene *scene) : QDialog(parent, Qt::Tool)
{
    m_ui.setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui.undoView->setScene(scene);
    m_ui.undoView->setStack(scene ? scene->undoStack() : nullptr);
    show();
}

WysiwygUndoView *WysiwygUndoHistoryDialog::undoView() const
{
    return m_ui.undoView;
}
