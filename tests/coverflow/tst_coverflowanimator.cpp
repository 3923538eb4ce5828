#include "bwcoverflowwidget.h"
#include "coverflowanimator.h"
#include "coverflowcore.h"
#include "coverflowrenderer.h"
#include "testslide.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// A cover flow of n slides whose animator reads a clock the test moves by hand, one
// nominal 40 ms tick at a time. Its timers never fire: the test never spins the event loop.
struct Flow {
    explicit Flow(int n)
    {
        for (int i = 0; i < n; ++i)
            widget.addSlide(new TestSlide(&widget, i));
        widget.animator()->setClock([this] { return now; });
    }

    // One tick that comes after the given time; returns the step it moved.
    double tick(int elapsed = 40)
    {
        now += elapsed;
        widget.animator()->updateAnimation();
        return widget.core()->lastStep();
    }
    // Ticks until the row stands on its target; returns how many ticks that took.
    int ticksToRest(int limit = 500)
    {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            tick();
            if (position() == widget.currentIndex() * 500)
                return ticks;
        }
        return -1;
    }
    int position() const { return widget.core()->position(); }
    void restOn(int index)
    {
        widget.setCurrentIndex(index);
        ticksToRest();
    }
    void wheel(int delta)
    {
        QWheelEvent event(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &event);
    }
    void doubleClick(const QPoint &at)
    {
        QMouseEvent event(QEvent::MouseButtonDblClick, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
    // A point on the slide's own part of the frame, in widget coordinates.
    QPoint pointOn(int index)
    {
        widget.render();
        const QRect rect = widget.slideAt(index)->rect();
        return widget.origin() + QPoint(rect.right() - 2, rect.center().y());
    }

    qint64 now = 1000;
    BwCoverFlowWidget widget{nullptr};
};

} // namespace

class TestCoverFlowAnimator : public QObject
{
    Q_OBJECT

private slots:
    void rightKeyAtRest();
    void silentMoveThenPress();
    void longJump();
    void lateTickCatchesUp();
    void heldRightKey();
    void wheel_data();
    void wheel();
    void doubleClick();
    void stopsAfterTheLastStart();
    void layout_data();
    void layout();
    void scrollBarFollowsTheSlides();
    void clearStandsOnTheFirstSlide();
};

void TestCoverFlowAnimator::rightKeyAtRest()
{
    Flow flow(10);
    flow.restOn(5);
    QSignalSpy changed(&flow.widget, &BwCoverFlowWidget::indexChanged);
    QTest::keyClick(&flow.widget, Qt::Key_Right);
    QCOMPARE(flow.widget.currentIndex(), 6);

    // The whole move lies in the eased last slide: 70, 68, ... down to the minimum of 2.
    QList<double> steps;
    int ticks = 0;
    while (changed.isEmpty() && ticks < 100) {
        steps << flow.tick();
        ++ticks;
    }
    QCOMPARE(ticks, 22);
    QCOMPARE(steps.first(), 70.0);
    QCOMPARE(steps.at(1), 68.0);
    QCOMPARE(steps.last(), 2.0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 6);
    QCOMPARE(flow.position(), 3000);

    // Ticks at rest announce nothing twice.
    flow.tick();
    flow.tick();
    QCOMPARE(flow.position(), 3000);
    QCOMPARE(changed.count(), 1);
}

void TestCoverFlowAnimator::silentMoveThenPress()
{
    Flow flow(10);
    flow.widget.resize(1000, 500);
    flow.widget.show();
    QSignalSpy changed(&flow.widget, &BwCoverFlowWidget::indexChanged);
    flow.widget.setCurrentIndex(0);
    flow.ticksToRest();

    flow.widget.setCurrentIndex(3);
    QList<double> steps;
    while (flow.position() != 1500 && steps.size() < 100)
        steps << flow.tick();
    // Triple speed over the first slide, normal over the second, eased over the third.
    QCOMPARE(steps.size(), 31);
    QCOMPARE(steps.mid(0, 3), (QList<double>{210, 210, 210}));
    QCOMPARE(steps.mid(3, 6), (QList<double>{70, 70, 70, 70, 70, 70}));
    QVERIFY(steps.at(9) < 70);
    QCOMPARE(changed.count(), 0);

    // A press on slide 5 moves there, and the arrival is announced.
    QTest::mouseClick(&flow.widget, Qt::LeftButton, Qt::NoModifier, flow.pointOn(5));
    QCOMPARE(flow.widget.currentIndex(), 5);
    flow.ticksToRest();
    flow.tick();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 5);
}

void TestCoverFlowAnimator::longJump()
{
    Flow flow(101);
    flow.restOn(0);
    QSignalSpy changed(&flow.widget, &BwCoverFlowWidget::indexChanged);
    flow.widget.setCurrentIndex(100, false);
    // Only the last 15 slides scroll by.
    QCOMPARE(flow.widget.animator()->exactPosition(), 85 * 500.0);
    QCOMPARE(flow.tick(), 280.0);
    QCOMPARE(flow.position(), 85 * 500 + 280);

    // Four times the speed until three slides remain.
    int distance = 50000 - flow.position();
    while (distance > 1500) {
        QCOMPARE(flow.tick(), 280.0);
        distance = 50000 - flow.position();
    }
    QCOMPARE(flow.tick(), 210.0);
    QVERIFY(flow.ticksToRest() > 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 100);
}

void TestCoverFlowAnimator::lateTickCatchesUp()
{
    Flow flow(10);
    flow.restOn(0);
    flow.widget.setCurrentIndex(5);
    QCOMPARE(flow.tick(), 280.0);
    QCOMPARE(flow.position(), 280);
    // A tick 120 ms after the last one first makes up for the two it missed.
    flow.tick(120);
    QCOMPARE(flow.position(), 280 + 2 * 280 + 280);
}

void TestCoverFlowAnimator::heldRightKey()
{
    Flow flow(20);
    flow.restOn(6);
    flow.widget.setCurrentIndex(8, false);
    while (flow.position() <= 3000 || flow.position() >= 3500)
        flow.tick();
    // Between 6 and 7 on the way to 8: the target stays two slides ahead.
    QTest::keyClick(&flow.widget, Qt::Key_Right);
    QCOMPARE(flow.widget.currentIndex(), 8);
    while (flow.position() <= 3500 || flow.position() >= 4000)
        flow.tick();
    QTest::keyClick(&flow.widget, Qt::Key_Right);
    QCOMPARE(flow.widget.currentIndex(), 9);

    // Against the motion the row turns back to the nearest slide on the key's side.
    QTest::keyClick(&flow.widget, Qt::Key_Left);
    QCOMPARE(flow.widget.currentIndex(), 7);

    // Other keys are left to the parent.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&flow.widget, &other);
    QVERIFY(!other.isAccepted());
    QCOMPARE(flow.widget.currentIndex(), 7);
}

void TestCoverFlowAnimator::wheel_data()
{
    QTest::addColumn<int>("slides");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("expected");

    QTest::newRow("two notches away from target 1 stop at 0") << 10 << 1 << QList<int>{240} << 0;
    QTest::newRow("one notch towards the user") << 10 << 5 << QList<int>{-120} << 6;
    QTest::newRow("notches add up on the target") << 10 << 5 << QList<int>{120, 120, 120} << 2;
    QTest::newRow("past the last slide") << 10 << 8 << QList<int>{-480} << 9;
    QTest::newRow("half notches add up") << 10 << 5 << QList<int>{60, 60} << 4;
    QTest::newRow("half a notch moves nothing") << 10 << 5 << QList<int>{60} << 5;
    QTest::newRow("turning back starts afresh") << 10 << 5 << QList<int>{60, -60, 60} << 5;
    // Nothing to move to: the row keeps no target.
    QTest::newRow("no slides") << 0 << -1 << QList<int>{-120} << -1;
}

void TestCoverFlowAnimator::wheel()
{
    QFETCH(int, slides);
    QFETCH(int, start);
    QFETCH(QList<int>, deltas);
    QFETCH(int, expected);

    Flow flow(slides);
    if (start >= 0)
        flow.restOn(start);
    for (int delta : deltas)
        flow.wheel(delta);
    QCOMPARE(flow.widget.currentIndex(), expected);
}

void TestCoverFlowAnimator::doubleClick()
{
    Flow flow(10);
    flow.widget.resize(1000, 500);
    flow.widget.show();
    flow.restOn(2);
    QSignalSpy doubleClicked(&flow.widget, &BwCoverFlowWidget::indexDoubleClicked);

    // At rest: the slide under the pointer.
    flow.doubleClick(flow.pointOn(3));
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.first().first().toInt(), 3);

    // During a move farther than 50 units from its target: nothing.
    flow.widget.setCurrentIndex(4);
    flow.tick();
    flow.doubleClick(flow.pointOn(4));
    QCOMPARE(doubleClicked.count(), 1);

    // Only the left button, without modifiers.
    flow.ticksToRest();
    QMouseEvent right(QEvent::MouseButtonDblClick, flow.pointOn(4), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&flow.widget, &right);
    QMouseEvent shifted(QEvent::MouseButtonDblClick, flow.pointOn(4), Qt::LeftButton, Qt::LeftButton,
                        Qt::ShiftModifier);
    QApplication::sendEvent(&flow.widget, &shifted);
    QCOMPARE(doubleClicked.count(), 1);
    flow.doubleClick(flow.pointOn(4));
    QCOMPARE(doubleClicked.count(), 2);
}

void TestCoverFlowAnimator::stopsAfterTheLastStart()
{
    BwCoverFlowWidget widget(nullptr);
    widget.addSlide(new TestSlide(&widget, 0));
    CoverFlowAnimator *animator = widget.animator();
    QElapsedTimer since;
    since.start();
    animator->start();
    QVERIFY(animator->isRunning());
    QTest::qWait(500);
    // A new start pushes the pause back.
    since.restart();
    animator->start();
    QTRY_VERIFY_WITH_TIMEOUT(!animator->isRunning(), 10000);
    // Timers may be late under load, never much early.
    QVERIFY2(since.elapsed() >= 1900, qPrintable(QString::number(since.elapsed())));
}

void TestCoverFlowAnimator::layout_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("side");
    QTest::addColumn<QSize>("frame");

    QTest::newRow("height 600") << QSize(800, 600) << 240 << QSize(800, 600);
    QTest::newRow("height 601") << QSize(800, 601) << 300 << QSize(800, 601);
    QTest::newRow("height 500") << QSize(800, 500) << 200 << QSize(800, 500);
    QTest::newRow("width 2000") << QSize(2000, 600) << 240 << QSize(2000, 600);
    QTest::newRow("wider than 12 slides") << QSize(4000, 700) << 300 << QSize(3600, 700);
    QTest::newRow("taller than 2.6 slides") << QSize(800, 1000) << 300 << QSize(800, 780);
}

void TestCoverFlowAnimator::layout()
{
    QFETCH(QSize, size);
    QFETCH(int, side);
    QFETCH(QSize, frame);

    BwCoverFlowWidget widget(nullptr);
    widget.resize(size);
    widget.show();
    QCOMPARE(widget.slideSize(), QSize(side, side));
    QCOMPARE(widget.renderer()->viewSize(), frame);
    // The frame is centred in the widget.
    QCOMPARE(widget.origin(), QPoint((size.width() - frame.width()) / 2, (size.height() - frame.height()) / 2));
    QVERIFY(widget.animator()->isRunning());
}

void TestCoverFlowAnimator::scrollBarFollowsTheSlides()
{
    BwCoverFlowWidget widget(nullptr);
    auto *bar = new QScrollBar(Qt::Horizontal, &widget);
    widget.setScrollBar(bar);
    widget.resize(800, 400);
    widget.show();
    widget.addSlide(new TestSlide(&widget, 0));
    QVERIFY(bar->isHidden());
    widget.addSlide(new TestSlide(&widget, 1));
    QVERIFY(!bar->isHidden());
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 1);

    // The index is shown on the bar without the bar moving the row again.
    QSignalSpy valueChanged(bar, &QScrollBar::valueChanged);
    widget.setCurrentIndex(1);
    QCOMPARE(bar->value(), 1);
    QCOMPARE(valueChanged.count(), 0);
    widget.removeSlide(0);
    QVERIFY(bar->isHidden());
}

void TestCoverFlowAnimator::clearStandsOnTheFirstSlide()
{
    // Even a cover flow cleared before it ever had slides has a current index.
    Flow empty(0);
    QCOMPARE(empty.widget.currentIndex(), -1);
    empty.widget.clear();
    QCOMPARE(empty.widget.currentIndex(), 0);

    Flow flow(10);
    flow.restOn(4);
    flow.widget.clear();
    QCOMPARE(flow.widget.count(), 0);
    QCOMPARE(flow.widget.currentIndex(), 0);
    QCOMPARE(flow.position(), 0);
}

QTEST_MAIN(TestCoverFlowAnimator)
#include "tst_coverflowanimator.moc"
