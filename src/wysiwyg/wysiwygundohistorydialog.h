#ifndef WYSIWYGUNDOHISTORYDIALOG_H
#define WYSIWYGUNDOHISTORYDIALOG_H

#include "ui_wysiwygundohistorydialog.h"

#include <QDialog>

class WysiwygScene;

// A modeless tool window listing the scene's undo steps; a click on a line undoes or redoes up
// to it. It deletes itself when closed.
class WysiwygUndoHistoryDialog : public QDialog
{
    Q_OBJECT
public:
    WysiwygUndoHistoryDialog(QWidget *parent, WysiwygScene *scene);

    WysiwygUndoView *undoView() const;

private:
    Ui::WysiwygUndoHistoryDialogClass m_ui;
};

#endif // WYSIWYGUNDOHISTORYDIALOG_H
