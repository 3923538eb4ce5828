/*
 * Checks that an undo history dialog and the checkable action that stands for it stay in step, and
 * that its view drives the undo stack. The dialog is built from a stack and an action: once it is
 * on screen the action is checked, and Escape, the Close button or closing the window must uncheck
 * it again. The action may also be null, or be deleted before the dialog is shown.
 */
#include "undodialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QUndoStack>
#include <QUndoView>
#include <QtTest>

class TestUndoDialog : public QObject
{
    Q_OBJECT

private slots:
    void closingUnchecksTheAction_data();
    void closingUnchecksTheAction();
    void listsTheCommands();
    void deletedActionIsLeftAlone();
};

void TestUndoDialog::closingUnchecksTheAction_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Close button") << "button";
    QTest::newRow("window closed") << "window";
}

void TestUndoDialog::closingUnchecksTheAction()
{
    QFETCH(QString, how);
    QUndoStack stack;
    QAction action(QStringLiteral("Show undo history"), nullptr);
    action.setCheckable(true);
    UndoDialog dialog(&stack, &action);
    QVERIFY(dialog.windowFlags() & Qt::Tool);
    dialog.show();
    dialog.activateWindow();
    // Shortcuts are matched only in the active window, so the Escape row has to wait for
    // activation and not just for exposure.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(action.isChecked());
    if (how == QLatin1String("escape"))
        QTest::keyClick(dialog.undoView(), Qt::Key_Escape);
    else if (how == QLatin1String("button"))
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close)->click();
    else
        dialog.close();
    // A shortcut clicks its button after the button's press animation.
    QTRY_VERIFY(!dialog.isVisible());
    QVERIFY(!action.isChecked());
}

void TestUndoDialog::listsTheCommands()
{
    QUndoStack stack;
    stack.push(new QUndoCommand(QStringLiteral("Edit title")));
    stack.push(new QUndoCommand(QStringLiteral("Remove record")));
    UndoDialog dialog(&stack, nullptr);
    QUndoView *view = dialog.undoView();
    // The empty state, then one row per command.
    QCOMPARE(view->model()->rowCount(), 3);
    // Row n stands for the stack after n commands, so choosing row 1 undoes "Remove record" and
    // takes the stack's index from 2 to 1.
    view->setCurrentIndex(view->model()->index(1, 0));
    QCOMPARE(stack.index(), 1);
}

void TestUndoDialog::deletedActionIsLeftAlone()
{
    QUndoStack stack;
    auto *action = new QAction(nullptr);
    action->setCheckable(true);
    UndoDialog dialog(&stack, action);
    // The dialog was given this action's address, so showing and closing it below must work
    // without touching the deleted object.
    delete action;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.close();
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestUndoDialog)
#include "tst_undodialog.moc"
