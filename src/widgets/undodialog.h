#ifndef UNDODIALOG_H
#define UNDODIALOG_H

#include <QPointer>
#include <QWidget>

class QAction;
class QDialogButtonBox;
class QUndoStack;
class QUndoView;

// The tool window listing the commands of an undo stack, to see the history and jump to any
// state of it. A checkable action follows its visibility: showing checks it, closing
// unchecks it.
class UndoDialog : public QWidget
{
    Q_OBJECT

public:
    UndoDialog(QUndoStack *stack, QAction *action, QWidget *parent = nullptr);

    QUndoView *undoView() const { return m_view; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QAction> m_action;
    QUndoView *m_view = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

#endif // UNDODIALOG_H
