/*
 * Sends synthetic presses, moves and releases to a bar inside a plain window and to a picture
 * dialog, and compares the top-level window's position after the drag and again after the release.
 * Each data row picks one of the two windows, the buttons, the keyboard modifiers and whether the
 * window is expected to follow.
 */
#include "mouseinput.h"
#include "tarviskdraggablebar.h"
#include "transparentdialog.h"

#include <QtTest>

// Frameless windows are moved by dragging their bars (or, for picture dialogs, any point
// of them) with the left button alone.
class TestWindowDrags : public QObject
{
    Q_OBJECT

private slots:
    void drag_data();
    void drag();
};

void TestWindowDrags::drag_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<int>("button");
    // The button is the one whose press is reported, while held is the full set that is down at
    // that moment. They differ only in the rows where the right button is already down.
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("draggable");
    QTest::addColumn<bool>("moves");

    const int left = Qt::LeftButton, right = Qt::RightButton;
    for (bool dialog : {false, true}) {
        const char *kind = dialog ? "picture dialog: " : "bar: ";
        QTest::addRow("%sleft button", kind) << dialog << left << left << 0 << true << true;
        QTest::addRow("%sleft with control", kind)
            << dialog << left << left << int(Qt::ControlModifier) << true << false;
        QTest::addRow("%sleft with shift", kind) << dialog << left << left << int(Qt::ShiftModifier) << true << false;
        QTest::addRow("%sright button", kind) << dialog << right << right << 0 << true << false;
        QTest::addRow("%sleft while right is held", kind) << dialog << left << (left | right) << 0 << true << false;
    }
    // Only the dialog branch of drag() reads the draggable column, so there is no such row for the
    // bar.
    QTest::newRow("picture dialog: not draggable") << true << left << left << 0 << false << false;
}

void TestWindowDrags::drag()
{
    QFETCH(bool, dialog);
    QFETCH(int, button);
    QFETCH(int, held);
    QFETCH(int, modifiers);
    QFETCH(bool, draggable);
    QFETCH(bool, moves);

    QWidget window;
    TransparentDialog picture;
    QWidget *top = &window;
    QWidget *handle = nullptr;
    if (dialog) {
        QPixmap background(120, 80);
        background.fill(Qt::darkGreen);
        picture.setPixmap(background);
        picture.setDraggable(draggable);
        top = handle = &picture;
    } else {
        window.resize(200, 120);
        auto *bar = new TarviskDraggableBar(&window);
        bar->setGeometry(0, 0, 200, 30);
        handle = bar;
    }
    top->move(100, 100);
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    const QPoint before = top->pos();

    const QPoint at(10, 10);
    // Taken before the drag: once the window has moved, mapToGlobal would give a shifted point,
    // and the global positions below are counted from the press.
    const QPoint pressGlobal = handle->mapToGlobal(at);
    MouseInput::press(handle, at, Qt::MouseButton(button), Qt::MouseButtons(held), Qt::KeyboardModifiers(modifiers));
    MouseInput::move(handle, at + QPoint(30, 20), pressGlobal + QPoint(30, 20), Qt::MouseButtons(held),
                     Qt::KeyboardModifiers(modifiers));
    // A window standing at (100, 100) ends at (130, 120) in the rows that move.
    QCOMPARE(top->pos(), moves ? before + QPoint(30, 20) : before);

    // After the release a move drags nothing.
    const QPoint afterDrag = top->pos();
    MouseInput::release(handle, at, Qt::MouseButton(button));
    // This point lies (50, 50) beyond the last global position, so a drag that was still alive
    // would shift the window visibly.
    MouseInput::move(handle, at + QPoint(50, 50), pressGlobal + QPoint(80, 70), Qt::NoButton);
    QCOMPARE(top->pos(), afterDrag);
}

QTEST_MAIN(TestWindowDrags)
#include "tst_windowdrags.moc"
