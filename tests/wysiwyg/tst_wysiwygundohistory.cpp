/*
 * Checks the undo history window of a scene: how it is set up, what a click on one of its lines
 * does, how it closes and how it copes with a deleted scene. Most tests build a fixture with a
 * scene and a view, then open a dialog on both. The dialog's list and the scene share one undo
 * stack, so a click in the list shows up as a new stack index and a moved rectangle. Real clicks
 * need the window exposed first.
 */
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"
#include "wysiwygundohistorydialog.h"
#include "wysiwygundoview.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

// The undo history: a tool window on the scene's stack whose list clears the selection when it
// takes the focus and whose lines move the stack's index.
class TestWysiwygUndoHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void form();
    void clickDeselectsThenMovesTheIndex();
    void closing_data();
    void closing();
    void sceneGoneBeforeTheFocus();
};

void TestWysiwygUndoHistory::initTestCase()
{
    WysiwygTestSupport::registerClasses();
}

void TestWysiwygUndoHistory::form()
{
    WysiwygTestFixture f;
    WysiwygComponent *a = f.addRectangle(QRect(10, 10, 40, 40));
    a->setSelected(true);
    // Two moves put two commands on the stack, so the list has lines to show besides the empty
    // state.
    f.scene->moveSelectionBy(QPointF(20, 0));
    f.scene->moveSelectionBy(QPointF(0, 20));
    QPointer<WysiwygUndoHistoryDialog> dialog = new WysiwygUndoHistoryDialog(f.view, f.scene);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->objectName(), QStringLiteral("WysiwygUndoHistoryDialogClass"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Undo Redo history"));
    // The mask drops the hint flags, so only the window type is compared.
    QCOMPARE(dialog->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->size(), QSize(330, 415));
    QCOMPARE(dialog->undoView()->stack(), f.scene->undoStack());
    QCOMPARE(dialog->undoView()->scene(), f.scene);
    QCOMPARE(dialog->undoView()->focusPolicy(), Qt::StrongFocus);
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Close);
    dialog->undoView()->setEmptyLabel(QStringLiteral("<empty>"));
    // For a look at the window: TARVISK_GRAB_DIR=<folder>.
    const QString grabs = qEnvironmentVariable("TARVISK_GRAB_DIR");
    if (!grabs.isEmpty())
        dialog->grab().save(grabs + QStringLiteral("/wysiwyg-undohistory.png"));
    delete dialog;
}

void TestWysiwygUndoHistory::clickDeselectsThenMovesTheIndex()
{
    WysiwygTestFixture f;
    WysiwygComponent *a = f.addRectangle(QRect(10, 10, 40, 40));
    // Alignment and moves act on the selection. The move takes x from 10 to 30 and the alignment
    // then sets y to 270, which makes two commands.
    a->setSelected(true);
    f.scene->moveSelectionBy(QPointF(20, 0));
    f.scene->alignObjects(Qt::AlignBottom);
    QUndoStack *stack = f.scene->undoStack();
    QCOMPARE(stack->count(), 2);
    QCOMPARE(a->data()->geometry.pos, QPoint(30, 270));
    auto *dialog = new WysiwygUndoHistoryDialog(f.view, f.scene);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    WysiwygUndoView *list = dialog->undoView();
    QPushButton *close = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close);
    // The focus has to be elsewhere first: the list clears the selection when it receives the
    // focus, and it would receive none if it already had it.
    close->setFocus();
    QTRY_VERIFY(close->hasFocus());
    // Selected again so that the click has something to clear.
    a->setSelected(true);
    // Holds the size of the selection at the moment of each index change, which proves the order:
    // deselect first, then move the index.
    QList<int> selectedAtIndexChange;
    connect(stack, &QUndoStack::indexChanged, this,
            [&] { selectedAtIndexChange.append(f.scene->selectedComponents().size()); });
    // Line 0 is the empty state: all undone.
    const QRect line = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    QTRY_COMPARE(stack->index(), 0);
    // The default of -1 makes the test fail if no index change was recorded, where 0 would pass
    // unnoticed.
    QCOMPARE(selectedAtIndexChange.value(0, -1), 0);
    QCOMPARE(a->data()->geometry.pos, QPoint(10, 10));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(1, 0)).center());
    // Index 1 means the first command is applied and the second is not: x is 30 from the move, y
    // is back at 10.
    QTRY_COMPARE(stack->index(), 1);
    QCOMPARE(a->data()->geometry.pos, QPoint(30, 10));
    // The lambda refers to a local list that is destroyed before the fixture and its stack, so it
    // must not stay connected.
    disconnect(stack, nullptr, this, nullptr);
    delete dialog;
}

void TestWysiwygUndoHistory::closing_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Close button") << QStringLiteral("button");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("window close") << QStringLiteral("close");
}

// Each way of closing must emit rejected exactly once and delete the dialog. The deletion comes
// later through the event loop, so the QPointer is polled until it is null. Escape is sent to the
// list, not the dialog, and so has to get from the child to its window.
void TestWysiwygUndoHistory::closing()
{
    QFETCH(QString, how);

    WysiwygTestFixture f;
    QPointer<WysiwygUndoHistoryDialog> dialog = new WysiwygUndoHistoryDialog(f.view, f.scene);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QSignalSpy rejected(dialog.data(), &QDialog::rejected);
    if (how == QLatin1String("button"))
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close)->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(dialog->undoView(), Qt::Key_Escape);
    else
        dialog->close();
    QCOMPARE(rejected.count(), 1);
    QTRY_VERIFY(!dialog);
    // A fresh one on the same stack.
    dialog = new WysiwygUndoHistoryDialog(f.view, f.scene);
    QCOMPARE(dialog->undoView()->stack(), f.scene->undoStack());
    delete dialog;
}

// The dialog gets a parent of its own, since a dialog under the fixture's view would be deleted
// with it. The focus event is sent directly, and the list's handler must get through it with a
// null scene.
void TestWysiwygUndoHistory::sceneGoneBeforeTheFocus()
{
    auto *f = new WysiwygTestFixture();
    WysiwygScene *scene = f->scene;
    QWidget parent;
    auto *dialog = new WysiwygUndoHistoryDialog(&parent, scene);
    delete f;
    QVERIFY(!dialog->undoView()->scene());
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(dialog->undoView(), &focus);
    delete dialog;
}

// The test class is declared in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestWysiwygUndoHistory)
#include "tst_wysiwygundohistory.moc"
