/*
 * Checks a tool bar that mirrors its actions as buttons, holds a widget at either end and can be
 * expanded, together with the size slider that may sit in it. The bar is tested through button
 * positions, corner lookups and rendered pixels. The slider is tested through its mapping between
 * values and x positions, and through the signal that reports a value once changes have settled.
 * Tests that wait for this signal attach the spy before the changes they count.
 */
#include "stylizedbutton.h"
#include "stylizedbuttongroup.h"
#include "viewsizeslider.h"
#include "viewtoolbar.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

class TestViewToolBar : public QObject
{
    Q_OBJECT

private slots:
    void buttonsFollowActions();
    void cornerWidgets();
    void expandedTab();
    void sliderTheme();
    void sliderGeometry_data();
    void sliderGeometry();
    void sliderReportsSettledValues();
    void sliderMouse();
    void sliderLooks();
};

void TestViewToolBar::buttonsFollowActions()
{
    ViewToolBar bar;
    QVERIFY(bar.isEmpty());
    QAction first("first");
    QAction second("second");
    QAction third("third");
    bar.addAction(&first);
    // The count is right without running the event loop, because addAction() delivers its event to
    // the widget at once.
    QCOMPARE(bar.buttonCount(), 1);
    QVERIFY(!bar.isEmpty());
    bar.addAction(&second);
    bar.addAction(&third);
    // Removing the middle action hands the button at position 1 over to the third action.
    bar.removeAction(&second);
    // Buttons are reused by position; the surplus last one goes.
    QCOMPARE(bar.buttonCount(), 2);
    QCOMPARE(bar.button(0)->defaultAction(), &first);
    QCOMPARE(bar.button(1)->defaultAction(), &third);
    // A position past the end gives null.
    QCOMPARE(bar.button(2), nullptr);
    bar.removeAction(&first);
    bar.removeAction(&third);
    QCOMPARE(bar.buttonCount(), 0);
    QVERIFY(bar.isEmpty());
}

void TestViewToolBar::cornerWidgets()
{
    ViewToolBar bar;
    auto *one = new QLabel("one", &bar);
    auto *two = new QLabel("two", &bar);
    bar.setCornerWidget(Qt::TopLeftCorner, one);
    QCOMPARE(bar.cornerWidget(Qt::TopLeftCorner), one);
    // Top and bottom on the same side are one place: set through the top left corner, the widget
    // is found through the bottom left one.
    QCOMPARE(bar.cornerWidget(Qt::BottomLeftCorner), one);
    QVERIFY(!bar.isEmpty());
    // A second left widget replaces the first, which only leaves the layout.
    bar.setCornerWidget(Qt::TopLeftCorner, two);
    QCOMPARE(bar.cornerWidget(Qt::TopLeftCorner), two);
    // Still a child of the bar, so the replaced label is deleted with it.
    QCOMPARE(one->parentWidget(), &bar);
    bar.setCornerWidget(Qt::TopLeftCorner, nullptr);
    QCOMPARE(bar.cornerWidget(Qt::TopLeftCorner), nullptr);
    // The labels still exist as children, but widgets outside the layout do not count.
    QVERIFY(bar.isEmpty());
    auto *slider = new ViewSizeSlider(&bar);
    bar.setCornerWidget(Qt::BottomRightCorner, slider);
    // The right side works alike, here set through the bottom corner and read through the top one.
    QCOMPARE(bar.cornerWidget(Qt::TopRightCorner), slider);
    QCOMPARE(bar.cornerWidget(Qt::TopLeftCorner), nullptr);
}

void TestViewToolBar::expandedTab()
{
    ViewToolBar bar;
    bar.addAction(new QAction("a", &bar));
    // Puts the bar at its collapsed size first, so that the growth can be measured.
    bar.resize(bar.sizeHint());
    const QSize collapsed = bar.sizeHint();
    bar.setExpanded(true);
    // Expanding adds 6 pixels of width and no height.
    QCOMPARE(bar.size(), collapsed + QSize(6, 0));
    // Outside the slanted edge the bar paints nothing; below row 17 it is black.
    bar.resize(300, 24);
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; they are cleared so that alpha 0 later means unpainted.
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would otherwise fill the corner
    // beyond the slanted edge.
    bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    image.save(QDir::temp().filePath("tarvisk_viewtoolbar_expanded.png"));
    QCOMPARE(image.pixelColor(299, 23).alpha(), 0);
    QCOMPARE(image.pixelColor(2, 20), QColor(0, 0, 0));
    QVERIFY(image.pixelColor(2, 1).red() > 100);
    bar.setExpanded(false);
    // Collapsing returns to the collapsed size outright; it does not take 6 from the 300 set
    // above.
    QCOMPARE(bar.size(), collapsed);
}

void TestViewToolBar::sliderTheme()
{
    ViewSizeSlider slider;
    QCOMPARE(slider.minimum(), 1);
    QCOMPARE(slider.maximum(), 20);
    QCOMPARE(slider.sizeHint(), QSize(143, 14));
    QVERIFY(!slider.loadTheme("/no/such/folder"));
    QTemporaryDir dir;
    // The folder gets a groove picture and nothing else. Its pixels do not matter, since the size
    // hint is what is compared.
    QImage(120, 8, QImage::Format_ARGB32).save(dir.filePath("slider.png"));
    // Without a handle the theme is refused and the old one stays.
    QVERIFY(!slider.loadTheme(dir.path()));
    QCOMPARE(slider.sizeHint(), QSize(143, 14));
}

void TestViewToolBar::sliderGeometry_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    // The positions lie on a straight line from 23 to 120: value 10 is 9 of 19 steps along, 23 + 9
    // * 97 / 19 = 68.9, rounded to 69.
    QTest::newRow("1") << 1 << 23;
    QTest::newRow("10") << 10 << 69;
    QTest::newRow("20") << 20 << 120;
}

void TestViewToolBar::sliderGeometry()
{
    QFETCH(int, value);
    QFETCH(int, position);
    ViewSizeSlider slider;
    // Positions depend on the width, so the size is fixed before they are read.
    slider.resize(143, 14);
    QCOMPARE(slider.grooveRect().left(), 17);
    QCOMPARE(slider.grooveRect().right(), 125);
    QCOMPARE(slider.positionOfValue(value), position);
    QCOMPARE(slider.valueAtPosition(position), value);
    // The groove reaches beyond the outermost handle positions, 17 against 23 and 125 against 120;
    // there, and outside the groove, the value is held to 1 or 20.
    QCOMPARE(slider.valueAtPosition(17), 1);
    QCOMPARE(slider.valueAtPosition(125), 20);
    QCOMPARE(slider.valueAtPosition(-40), 1);
}

void TestViewToolBar::sliderReportsSettledValues()
{
    ViewSizeSlider slider;
    slider.resize(143, 14);
    QSignalSpy settled(&slider, &ViewSizeSlider::sizeStretchChanged);
    slider.setValue(3);
    // The loop never returns to the event loop, so the changes pile up and a single report with
    // the last value, 12, follows.
    for (int value = 4; value <= 12; ++value)
        slider.setValue(value);
    QVERIFY(settled.wait(2000));
    QCOMPARE(settled.size(), 1);
    QCOMPARE(settled.first().first().toInt(), 12);
}

void TestViewToolBar::sliderMouse()
{
    ViewSizeSlider slider;
    slider.resize(143, 14);
    slider.show();
    slider.setValue(3);
    QSignalSpy settled(&slider, &ViewSizeSlider::sizeStretchChanged);
    // A drag from the handle of 3 to that of 12 reports 12 once.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider.positionOfValue(3), 7));
    // The press hit the handle, which starts the drag.
    QVERIFY(slider.isSliderDown());
    // A move is caused by no button, hence NoButton, but the left one has to be listed as held for
    // this to be a drag.
    QMouseEvent move(QEvent::MouseMove, QPoint(slider.positionOfValue(12), 7), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider.positionOfValue(12), 7));
    QVERIFY(!slider.isSliderDown());
    QVERIFY(settled.wait(2000));
    QCOMPARE(settled.size(), 1);
    QCOMPARE(settled.first().first().toInt(), 12);

    // Outside to the left: the press is ignored, a release there changes nothing.
    QMouseEvent outside(QEvent::MouseButtonPress, QPoint(-5, 7), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns after the slider has handled the event, so its accepted flag can be read
    // right away.
    QApplication::sendEvent(&slider, &outside);
    QVERIFY(!outside.isAccepted());
    QVERIFY(!slider.isSliderDown());
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(-5, 7), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &release);
    // Position -5 would map to 1; the value stays at 12 because no drag had been started.
    QCOMPARE(slider.value(), 12);
}

void TestViewToolBar::sliderLooks()
{
    ViewToolBar bar;
    auto *slider = new ViewSizeSlider(&bar);
    slider->setValue(10);
    bar.setCornerWidget(Qt::TopRightCorner, slider);
    bar.addAction(new QAction("x", &bar));
    bar.resize(300, 24);
    bar.show();
    // The slider's geometry is used below, so the window has to be shown and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage image = bar.grab().toImage();
    image.save(QDir::temp().filePath("tarvisk_viewtoolbar_slider.png"));
    // The slider's own coordinates start at its corner; adding this offset turns them into
    // positions in the picture of the bar.
    const QPoint origin = slider->geometry().topLeft();
    // The handle of 10 is drawn in light grey over the dark groove.
    const QColor handle = image.pixelColor(origin + QPoint(slider->positionOfValue(10), slider->height() / 2));
    // Lightness runs from 0 to 255, so a dark groove without the handle would fail here.
    QVERIFY(handle.lightness() > 150);
}

QTEST_MAIN(TestViewToolBar)
#include "tst_viewtoolbar.moc"
