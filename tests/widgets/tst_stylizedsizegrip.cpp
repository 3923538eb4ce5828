/*
 * Drags a size grip with made-up mouse events and checks how its container is resized: the
 * threshold, the rounding to a step, the minimum size and the signals sent along the way. Two
 * further slots check which window the grip picks as its container, and where it draws its
 * picture. Each slot builds its own windows, and none of them is shown.
 */
#include "mouseinput.h"
#include "stylizedsizegrip.h"

#include <QDialog>
#include <QSignalSpy>
#include <QtTest>

class TestStylizedSizeGrip : public QObject
{
    Q_OBJECT

private slots:
    void drag_data();
    void drag();
    void container();
    void pictureAndHints();
};

void TestStylizedSizeGrip::drag_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("step");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<int>("button");
    // Each move is the mouse's distance from the press point.
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<int>("resizes");

    const int left = Qt::LeftButton;
    // The distance is the sum of both axes: 6 + 3 = 9 stays under 10, while 8 + 3 = 11 in the next
    // row passes. From then on the full 8 and 3 count, giving 208 x 153.
    QTest::newRow("within the threshold nothing happens")
        << 10 << 1 << QSize() << left << QList<QPoint>{{6, 3}} << QSize(200, 150) << 0;
    QTest::newRow("past the threshold the whole distance counts")
        << 10 << 1 << QSize() << left << QList<QPoint>{{6, 3}, {8, 3}} << QSize(208, 153) << 1;
    QTest::newRow("a step rounds down: no change, no signal")
        << 1 << 10 << QSize() << left << QList<QPoint>{{7, 4}} << QSize(200, 150) << 0;
    // Without the step this would be 213 x 161; rounding down to tens gives 210 x 160.
    QTest::newRow("a step rounds down to the next multiple")
        << 1 << 10 << QSize() << left << QList<QPoint>{{13, 11}} << QSize(210, 160) << 1;
    // The mouse asks for 100 x 50, so both sides stop at the minimum, and that still counts as one
    // resize.
    QTest::newRow("stops at the minimum size")
        << 1 << 1 << QSize(150, 120) << left << QList<QPoint>{{-100, -100}} << QSize(150, 120) << 1;
    QTest::newRow("a step below 1 counts as 1")
        << 1 << 0 << QSize() << left << QList<QPoint>{{5, 5}} << QSize(205, 155) << 1;
    QTest::newRow("a negative step too") << 1 << -4 << QSize() << left << QList<QPoint>{{5, 5}} << QSize(205, 155) << 1;
    QTest::newRow("the right button does not drag")
        << 1 << 1 << QSize() << int(Qt::RightButton) << QList<QPoint>{{20, 20}} << QSize(200, 150) << 0;
}

void TestStylizedSizeGrip::drag()
{
    QFETCH(int, threshold);
    QFETCH(int, step);
    QFETCH(QSize, minimum);
    QFETCH(int, button);
    QFETCH(QList<QPoint>, moves);
    QFETCH(QSize, expected);
    QFETCH(int, resizes);

    QDialog dialog;
    dialog.resize(200, 150);
    // A default QSize is invalid, so rows without a minimum leave the dialog's own limits alone.
    if (minimum.isValid())
        dialog.setMinimumSize(minimum);
    // Not in a layout: the grip stays where it is, so each move measures from the press point.
    auto *grip = new StylizedSizeGrip(&dialog);
    grip->setGeometry(20, 20, 13, 13);
    grip->setDragThreshold(threshold);
    grip->setResizeStep(step);
    // The spies are set up before the press, or they would miss the start of the drag.
    QSignalSpy started(grip, &StylizedSizeGrip::containerResizingStarted);
    QSignalSpy resized(grip, &StylizedSizeGrip::containerResized);
    QSignalSpy finished(grip, &StylizedSizeGrip::containerResizingFinished);

    const Qt::MouseButton pressed = Qt::MouseButton(button);
    const QPoint at(5, 5);
    MouseInput::press(grip, at, pressed, pressed);
    for (const QPoint &d : moves)
        MouseInput::move(grip, at + d, grip->mapToGlobal(at + d), pressed);
    // Uses the last move, so every row needs at least one.
    MouseInput::release(grip, at + moves.last(), pressed);

    QCOMPARE(dialog.size(), expected);
    QCOMPARE(resized.count(), resizes);
    // A left press starts and finishes a drag even when the size never changes; another button
    // sends neither signal.
    const int drags = pressed == Qt::LeftButton ? 1 : 0;
    QCOMPARE(started.count(), drags);
    QCOMPARE(finished.count(), drags);
}

void TestStylizedSizeGrip::container()
{
    QDialog dialog;
    auto *panel = new QWidget(&dialog);
    auto *inDialog = new StylizedSizeGrip(panel);
    // The panel is an ordinary child and not a window, so the search goes on up to the dialog.
    QCOMPARE(inDialog->container(), &dialog);

    QWidget window;
    auto *inWindow = new StylizedSizeGrip(new QWidget(&window));
    QCOMPARE(inWindow->container(), &window);

    // A tool window inside a window is the nearest container.
    auto *tool = new QWidget(&window, Qt::Tool);
    auto *inTool = new StylizedSizeGrip(tool);
    // The tool has a parent, but its flag makes it a window, so the search stops there and does
    // not reach the outer one.
    QCOMPARE(inTool->container(), tool);
}

void TestStylizedSizeGrip::pictureAndHints()
{
    QWidget window;
    window.resize(60, 40);
    // Declared after its parent, so it is destroyed first and the window does not try to delete an
    // object on the stack.
    StylizedSizeGrip grip(&window);
    QVERIFY(!grip.pixmap());
    QCOMPARE(grip.sizeHint(), QSize(0, 0));
    QPixmap picture(13, 13);
    picture.fill(Qt::red);
    grip.setPixmap(picture);
    QCOMPARE(grip.sizeHint(), QSize(13, 13));
    QCOMPARE(grip.minimumSizeHint(), QSize(13, 13));
    // The picture sits in the bottom-right corner; nothing else is drawn.
    grip.setGeometry(0, 0, 30, 20);
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Leaving out the window background flag keeps untouched pixels transparent, so the alpha
    // check can tell them apart.
    grip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(image.pixelColor(29, 19), QColor(Qt::red));
    // In a grip of 30 x 20 the 13 x 13 picture starts at 30 - 13 = 17 and 20 - 13 = 7. This is its
    // first pixel, and the one diagonally before it must be empty.
    QCOMPARE(image.pixelColor(17, 7), QColor(Qt::red));
    QCOMPARE(image.pixelColor(16, 6).alpha(), 0);
}

QTEST_MAIN(TestStylizedSizeGrip)
#include "tst_stylizedsizegrip.moc"
