/*
 * Checks the coverflow's arithmetic and slide bookkeeping by comparing numbers and states, without
 * looking at painted pixels. The geometry tests drive a bare core with no widget behind it, while
 * the rest go through a widget and the core it owns, so that adding, removing and loading slides
 * take their usual path. Positions count 500 units to a slide, and the core's position is the
 * centre from which angle, scale, opacity and offset are measured. Each test builds its own
 * objects, so no state passes between them.
 */
#include "bwcoverflowwidget.h"
#include "coverflowanimator.h"
#include "coverflowcore.h"
#include "testslide.h"

#include <QtTest>

class TestCoverFlowCore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data: that one fills a table, then
    // the test runs once for each row. QFETCH finds a column by its exact name and type, so both
    // sides have to change together.
    void geometry_data();
    void geometry();
    void offsets_data();
    void offsets();
    void slidesByIndex();
    void hitTestOrder();
    void removingTheCurrentLastSlide();
    void fadeIn();
    void checkSize_data();
    void checkSize();
};

void TestCoverFlowCore::geometry_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("opacity");

    // With d = position - current, the fraction is |d| / 500 up to 1, the angle 55 times it with
    // the sign of d, the scale 1.7 - 0.7 times it, and the opacity 1 - |d| / 7500.
    QTest::newRow("centre") << 0 << 0 << 0 << 1.7 << 0.0 << 1.0;
    QTest::newRow("next slide") << 0 << 500 << 55 << 1.0 << 1.0 << 14.0 / 15;
    // 27.5 degrees round up; the scale is halfway between 1.7 and 1.0.
    QTest::newRow("half a step right") << 250 << 500 << 28 << 1.35 << 0.5 << 1 - 250.0 / 7500;
    // The mirrored case: -27.5 has to round away from zero to -28, not up to -27.
    QTest::newRow("half a step left") << 250 << 0 << -28 << 1.35 << 0.5 << 1 - 250.0 / 7500;
    // A position between two slides stands for the slide at or before it.
    QTest::newRow("between slides") << 0 << 740 << 55 << 1.0 << 1.0 << 14.0 / 15;
    // Eight steps away, angle, scale and fraction are those of one step; only the opacity goes on
    // falling, here to about 0.47.
    QTest::newRow("far left") << 5000 << 1000 << -55 << 1.0 << 1.0 << 1 - 4000.0 / 7500;
    QTest::newRow("opacity reaches 0 at 15 steps") << 0 << 7500 << 55 << 1.0 << 1.0 << 0.0;
    // Unclamped this would be 1 - 9000 / 7500 = -0.2.
    QTest::newRow("and stays 0 beyond") << 0 << 9000 << 55 << 1.0 << 1.0 << 0.0;
}

void TestCoverFlowCore::geometry()
{
    QFETCH(int, current);
    QFETCH(int, position);
    QFETCH(int, angle);
    QFETCH(double, scale);
    QFETCH(double, fraction);
    QFETCH(double, opacity);

    CoverFlowCore core(nullptr);
    core.setSlideSize(QSize(240, 240));
    core.setPosition(current);
    // The position has to be set first, since all four values are relative to it.
    QCOMPARE(core.slideAngle(position), angle);
    QCOMPARE(core.slideScale(position), scale);
    QCOMPARE(core.slideFraction(position), fraction);
    QCOMPARE(core.slideOpacity(position), opacity);
}

void TestCoverFlowCore::offsets_data()
{
    QTest::addColumn<int>("displacement");
    QTest::addColumn<int>("offset");

    // W = 240: a = 312, b = 72.
    QTest::newRow("0") << 0 << 0;
    // Within the first step the offset grows in proportion: 312 * 250 / 500 = 156.
    QTest::newRow("250") << 250 << 156;
    QTest::newRow("500") << 500 << 312;
    QTest::newRow("1000") << 1000 << 384;
    QTest::newRow("1500") << 1500 << 456;
    // The first step costs a, each further one b: 312 + 14 * 72 = 1320.
    QTest::newRow("7500") << 7500 << 1320;
    QTest::newRow("-250") << -250 << -156;
    QTest::newRow("-500") << -500 << -312;
    QTest::newRow("-1000") << -1000 << -384;
    QTest::newRow("-7500") << -7500 << -1320;
}

void TestCoverFlowCore::offsets()
{
    QFETCH(int, displacement);
    QFETCH(int, offset);

    CoverFlowCore core(nullptr);
    core.setSlideSize(QSize(240, 240));
    // The slides stand at whole steps: move the centre so that the slide at 10000 is displaced.
    core.setPosition(10000 - displacement);
    // 10000 is a multiple of 500, so it isn't rounded down to another slide. For the row 250 the
    // centre is 9750.
    QCOMPARE(core.slideOffset(10000), QPoint(offset, 0));
}

void TestCoverFlowCore::slidesByIndex()
{
    BwCoverFlowWidget widget(nullptr);
    CoverFlowCore *core = widget.core();
    QCOMPARE(core->indexAt(QPoint(0, 0)), -1);
    QVERIFY(!core->slideUnderPoint(QPoint(0, 0)));

    auto *first = new TestSlide(&widget, 0);
    auto *second = new TestSlide(&widget, 1);
    auto *between = new TestSlide(&widget, 2);
    core->appendSlide(first);
    core->appendSlide(second);
    core->insertSlide(1, between);
    QCOMPARE(core->count(), 3);
    QCOMPARE(core->slideAt(1), between);
    QCOMPARE(between->core(), core);
    QCOMPARE(core->indexOf(second), 2);
    // An index outside 0 to count - 1 gives null.
    QVERIFY(!core->slideAt(-1));
    QVERIFY(!core->slideAt(3));

    // A new order of the same slides: nothing is deleted.
    core->setSlides({second, first, between});
    QCOMPARE(core->slideAt(0), second);
    // An index past the end is ignored.
    core->removeSlideAt(7);
    QCOMPARE(core->count(), 3);

    // Values other than 0, so that the reset is seen to clear them along with the slides.
    core->setPosition(1500);
    core->setLastStep(70);
    core->reset();
    QCOMPARE(core->count(), 0);
    QCOMPARE(core->position(), 0);
    QCOMPARE(core->lastStep(), 0.0);
}

void TestCoverFlowCore::hitTestOrder()
{
    BwCoverFlowWidget widget(nullptr);
    CoverFlowCore *core = widget.core();
    for (int i = 0; i < 6; ++i)
        core->appendSlide(new TestSlide(&widget, i));
    // Slide 2 is the centre, with 3, 4 and 5 on its right and 1 and 0 on its left.
    core->setPosition(2 * 500);
    // Every slide covers the point: the nearest right one wins, then the nearest left one,
    // the centre last, as the renderer paints them in reverse.
    for (int i = 0; i < 6; ++i)
        core->slideAt(i)->setRect(QRect(0, 0, 100, 100));
    QCOMPARE(core->indexAt(QPoint(50, 50)), 3);
    // A null rectangle contains no point, which takes the slide out of the test while it stays in
    // the row.
    core->slideAt(3)->setRect(QRect());
    core->slideAt(4)->setRect(QRect());
    core->slideAt(5)->setRect(QRect());
    QCOMPARE(core->indexAt(QPoint(50, 50)), 1);
    core->slideAt(1)->setRect(QRect());
    core->slideAt(0)->setRect(QRect());
    QCOMPARE(core->indexAt(QPoint(50, 50)), 2);
    // Edges belong to the rectangle.
    QCOMPARE(core->indexAt(QPoint(99, 0)), 2);
    // A QRect 100 wide starting at 0 covers the pixels 0 to 99, so 100 is already outside.
    QCOMPARE(core->indexAt(QPoint(100, 50)), -1);
    QCOMPARE(core->slideUnderPoint(QPoint(0, 99)), core->slideAt(2));
}

void TestCoverFlowCore::removingTheCurrentLastSlide()
{
    BwCoverFlowWidget widget(nullptr);
    for (int i = 0; i < 4; ++i)
        widget.addSlide(new TestSlide(&widget, i));
    widget.setCurrentIndex(3);
    QCOMPARE(widget.currentIndex(), 3);
    // Three slides remain, with indexes 0 to 2, while the current index was 3.
    widget.removeSlide(1);
    QCOMPARE(widget.count(), 3);
    // The current index is now past the last slide: back to the first.
    QCOMPARE(widget.currentIndex(), 0);

    widget.setCurrentIndex(1);
    // Removing the last slide by pointer leaves indexes 0 and 1, so the current index 1 is still
    // valid and stays.
    widget.removeSlide(widget.slideAt(2));
    QCOMPARE(widget.currentIndex(), 1);
}

void TestCoverFlowCore::fadeIn()
{
    BwCoverFlowWidget widget(nullptr);
    auto *slide = new TestSlide(&widget, 0);
    widget.addSlide(slide);
    QCOMPARE(slide->state(), 0);
    QCOMPARE(slide->fadeValue(), 0.0);
    // Loading alone starts no fade; the value leaves 0 only after Loaded.
    slide->setState(CoverFlowSlide::Loading);
    QVERIFY(slide->isLoading());
    QCOMPARE(slide->fadeValue(), 0.0);

    slide->setState(CoverFlowSlide::Loaded);
    QVERIFY(slide->isLoaded());
    // Each step of the fade keeps the animation running.
    QTRY_VERIFY_WITH_TIMEOUT(widget.animator()->isRunning(), 5000);
    QTest::qWait(100);
    const double partway = slide->fadeValue();
    QVERIFY(partway > 0.0);
    // Loaded again while fading: the fade goes on.
    slide->setState(CoverFlowSlide::Loaded);
    // No events run between setState and this read, so a fade started afresh would show here as a
    // value near 0.
    QVERIFY(slide->fadeValue() >= partway);
    QTRY_COMPARE_WITH_TIMEOUT(slide->fadeValue(), 1.0, 5000);
    // Lets events run a little longer once the value is 1, so that the next Loaded comes after the
    // fade and not during it.
    QTest::qWait(50);

    // Loaded again after the fade, without a reset: it starts again from 0.
    slide->setState(CoverFlowSlide::Loaded);
    QVERIFY(slide->fadeValue() < 0.5);
    QTRY_COMPARE_WITH_TIMEOUT(slide->fadeValue(), 1.0, 5000);

    slide->reset();
    QCOMPARE(slide->state(), 0);
    QCOMPARE(slide->fadeValue(), 0.0);
}

void TestCoverFlowCore::checkSize_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<QSize>("storedAfter");

    const QSize box(200, 200);
    // States are 0 for not loaded, 1 for loading and 2 for loaded. A loaded slide whose stored
    // size differs from the box falls back to 0 and takes the box as its new size.
    QTest::newRow("loaded at another size") << 2 << QSize(240, 240) << 0 << box;
    QTest::newRow("loaded, never sized") << 2 << QSize(-1, -1) << 0 << box;
    QTest::newRow("loaded at the box size") << 2 << box << 2 << box;
    // A stored size of 0 by 0 also differs from the box, yet the slide is left as it is, unlike
    // the invalid size -1 by -1.
    QTest::newRow("loaded with no size") << 2 << QSize(0, 0) << 2 << QSize(0, 0);
    QTest::newRow("still loading") << 1 << QSize(240, 240) << 1 << QSize(240, 240);
}

void TestCoverFlowCore::checkSize()
{
    QFETCH(int, state);
    QFETCH(QSize, stored);
    QFETCH(int, stateAfter);
    QFETCH(QSize, storedAfter);

    BwCoverFlowWidget widget(nullptr);
    // This is the box of the table: both have to stay 200 by 200 for the expected sizes to hold.
    widget.core()->setSlideSize(QSize(200, 200));
    auto *slide = new TestSlide(&widget, 0);
    widget.addSlide(slide);
    slide->setStoredSize(stored);
    slide->setState(state);
    slide->checkSize();
    QCOMPARE(slide->state(), stateAfter);
    QCOMPARE(slide->storedSize(), storedAfter);
}

QTEST_MAIN(TestCoverFlowCore)
#include "tst_coverflowcore.moc"
