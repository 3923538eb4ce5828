/*
 * Drives a colour picker button, a picker bound to a caller's variable and a transparency slider
 * through simulated drops, clicks and key presses. Opacity is handled in whole percent: a colour's
 * alpha sets the percentage and the alpha read back is worked out from it, so 128 returns as 127.
 * Bound widgets write through a pointer to a local variable, which the tests compare along with
 * the signals. Dialog answers are queued before the click that asks for them.
 */
#include "colorcontrolpicker.h"
#include "dialoganswerer.h"
#include "pickercolorwidget.h"
#include "pickertransparencysliderwidget.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

namespace
{

// Plays both halves of a drag by hand, without a real drag session. The events hold just a pointer
// to the mime data, so it has to outlive both of them.
void dropColour(QWidget *target, const QColor &colour)
{
    QMimeData data;
    data.setColorData(colour);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // On failure QVERIFY returns from this helper alone: the drop is not sent and the test is
    // marked failed, but the caller carries on with its next line.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace

class TestColorControlPicker : public QObject
{
    Q_OBJECT

private slots:
    void opacityFromTheColourSet_data();
    void opacityFromTheColourSet();
    void drops_data();
    void drops();
    void dialogThroughTheSeam();
    void cancelledDialogChangesNothing();
    void noColourPaintsTheDiagonal();
    void ignoresDataWithoutColour();
    void boundPickerWritesItsTarget();
    void sliderMixedState();
    void sliderMovesReportTwice();
    void spinBoxTakesTheValueWhenEditingEnds();
};

void TestColorControlPicker::opacityFromTheColourSet_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("opacity");
    QTest::newRow("opaque") << QColor(255, 0, 0) << 100;
    // 51 / 255 is exactly 20 %; 128 / 255 in the next row is 50.2 % and lands on 50.
    QTest::newRow("a fifth") << QColor(0, 0, 255, 51) << 20;
    QTest::newRow("half rounds up") << QColor(0, 0, 255, 128) << 50;
    QTest::newRow("transparent") << QColor(0, 0, 0, 0) << 0;
    QTest::newRow("no colour") << QColor() << 100;
}

void TestColorControlPicker::opacityFromTheColourSet()
{
    QFETCH(QColor, colour);
    QFETCH(int, opacity);
    ColorControlPicker fromConstructor(nullptr, colour);
    QCOMPARE(fromConstructor.opacityPercentage(), opacity);
    ColorControlPicker fromSetter;
    // A first colour at low alpha shows that the second call replaces the percentage; without it,
    // rows expecting 100 could pass on an untouched default.
    fromSetter.setColor(QColor(10, 10, 10, 10));
    fromSetter.setColor(colour);
    QCOMPARE(fromSetter.opacityPercentage(), opacity);
    PickerColorWidget bound;
    QColor variable = colour;
    bound.bindColor(&variable);
    QCOMPARE(bound.opacityPercentage(), opacity);
}

void TestColorControlPicker::drops_data()
{
    QTest::addColumn<QColor>("initial");
    QTest::addColumn<int>("opacity"); // -1: as the initial colour set it
    QTest::addColumn<bool>("keepAlpha");
    QTest::addColumn<QColor>("dropped");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("fresh picker keeps an opaque colour")
        << QColor() << -1 << true << QColor(255, 0, 0) << QColor(255, 0, 0, 255);
    QTest::newRow("keep alpha at 40 %") << QColor(0, 0, 255) << 40 << true << QColor(255, 0, 0)
                                        << QColor(255, 0, 0, 102);
    // 128 becomes 50 %, and 50 % of 255 is 127.5, cut to 127: the trip through percent costs one
    // step of alpha.
    QTest::newRow("a half-transparent picker passes its alpha on")
        << QColor(0, 0, 255, 128) << -1 << true << QColor(0, 255, 0) << QColor(0, 255, 0, 127);
    QTest::newRow("keep alpha off makes it opaque")
        << QColor(0, 0, 255) << 40 << false << QColor(255, 0, 0, 128) << QColor(255, 0, 0, 255);
}

void TestColorControlPicker::drops()
{
    QFETCH(QColor, initial);
    QFETCH(int, opacity);
    QFETCH(bool, keepAlpha);
    QFETCH(QColor, dropped);
    QFETCH(QColor, expected);

    ColorControlPicker picker(nullptr, initial);
    // Has to come after construction, because the constructor turns the choice on by itself.
    picker.setHasAlphaChoice(keepAlpha);
    if (opacity >= 0)
        picker.setOpacityPercentage(opacity);
    QSignalSpy spy(&picker, &ColorControlPicker::colorChanged);
    dropColour(&picker, dropped);
    QCOMPARE(picker.color(), expected);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), expected);
}

// A colour chosen in the dialog sets the opacity, then a drop takes that opacity.
void TestColorControlPicker::dialogThroughTheSeam()
{
    DialogAnswerer answers;
    ColorControlPicker picker(nullptr, QColor(), false);
    answers.queueColor(QColor(10, 20, 30, 128));
    QSignalSpy spy(&picker, &ColorControlPicker::colorChanged);
    picker.click();
    QCOMPARE(answers.colorRequests().size(), 1);
    // The constructor switches the alpha choice on, whatever the flag said.
    QVERIFY(answers.colorRequests().at(0).showAlpha);
    QCOMPARE(picker.opacityPercentage(), 50);
    QCOMPARE(picker.color(), QColor(10, 20, 30, 127));
    QCOMPARE(spy.count(), 1);

    dropColour(&picker, QColor(0, 0, 255));
    QCOMPARE(picker.color(), QColor(0, 0, 255, 127));
}

void TestColorControlPicker::cancelledDialogChangesNothing()
{
    DialogAnswerer answers;
    ColorControlPicker picker(nullptr, QColor(0, 128, 0, 51));
    QSignalSpy spy(&picker, &ColorControlPicker::colorChanged);
    // With no answer queued, the request is recorded but brings back no colour, which plays the
    // part of a cancel.
    picker.click();
    QCOMPARE(answers.colorRequests().size(), 1);
    QCOMPARE(answers.colorRequests().at(0).initial, QColor(0, 128, 0, 51));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(picker.opacityPercentage(), 20);
    QCOMPARE(picker.color(), QColor(0, 128, 0, 51));
}

void TestColorControlPicker::noColourPaintsTheDiagonal()
{
    ColorControlPicker picker(nullptr, QColor(255, 0, 0));
    picker.resize(30, 30);
    picker.setColor(QColor());
    QVERIFY(picker.hasNoColor());
    // The missing colour reads back as transparent black, which is a valid QColor, so isValid()
    // cannot detect this state and hasNoColor() is needed.
    QCOMPARE(picker.color(), QColor(0, 0, 0, 0));
    const QImage image = picker.grab().toImage();
    // Swatch from (3, 3), 23 x 23: outline, diagonal, checkerboard elsewhere.
    QCOMPARE(image.pixelColor(3, 12), QColor(Qt::black));
    // The swatch covers 3 to 25 both ways, so (14, 14) is its centre and on the diagonal; the next
    // two points lie off it.
    QCOMPARE(image.pixelColor(14, 14), QColor(Qt::black));
    QCOMPARE(image.pixelColor(6, 9), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(12, 6), QColor(204, 204, 204));

    picker.setColor(QColor(0, 0, 255));
    QVERIFY(!picker.hasNoColor());
    QCOMPARE(picker.grab().toImage().pixelColor(14, 14), QColor(0, 0, 255));
    picker.setEnabled(false);
    QVERIFY(picker.grab().toImage().pixelColor(14, 14) != QColor(0, 0, 255));
}

void TestColorControlPicker::ignoresDataWithoutColour()
{
    ColorControlPicker picker(nullptr, QColor(255, 0, 0));
    QMimeData data;
    data.setText(QStringLiteral("#00ff00"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Refused beforehand, so an accepted state after sendEvent() can come from the picker alone.
    enter.ignore();
    QApplication::sendEvent(&picker, &enter);
    QVERIFY(!enter.isAccepted());
    // A real drag would deliver no drop after a refused enter. Sending one anyway checks that the
    // drop handler leaves the colour alone by itself.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&picker, &drop);
    QCOMPARE(picker.color(), QColor(255, 0, 0));
}

// Counts slot calls, so a connection to another object is tested beside the spy. Q_OBJECT in a
// .cpp file depends on the .moc include at the end.
class Receiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
public slots:
    void onChanged() { ++calls; }
};

void TestColorControlPicker::boundPickerWritesItsTarget()
{
    QColor target(0, 0, 255);
    Receiver receiver;
    PickerColorWidget picker;
    QSignalSpy changed(&picker, &PickerColorWidget::changed);
    picker.bindColor(&target);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(picker.color(), QColor(0, 0, 255));

    dropColour(&picker, QColor(255, 0, 0));
    QCOMPARE(target, QColor(255, 0, 0));
    QCOMPARE(picker.boundColor(), QColor(255, 0, 0));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(receiver.calls, 0);

    picker.bindColor(&target);
    // Connected this late so that the receiver counts the next change and not the drop.
    connect(&picker, &PickerColorWidget::changed, &receiver, &Receiver::onChanged);
    picker.setColor(QColor(), false);
    QVERIFY(!target.isValid());
    QCOMPARE(picker.color(), QColor(0, 0, 0, 0));
    QCOMPARE(receiver.calls, 1);
}

void TestColorControlPicker::sliderMixedState()
{
    int target = -1;
    PickerTransparencySliderWidget slider;
    QSignalSpy values(&slider, &TransparencySlider::valueChanged);
    QSignalSpy changed(&slider, &PickerTransparencySliderWidget::changed);
    // Minus one is the mixed value: binding to it puts both controls at 100 behind a # prefix,
    // writes nothing back and emits nothing. The spies are created first so that they would catch
    // a signal from the binding.
    slider.bindValue(&target);
    QCOMPARE(slider.spinBox()->prefix(), QStringLiteral("#"));
    QCOMPARE(slider.spinBox()->suffix(), QString());
    QCOMPARE(slider.spinBox()->value(), 100);
    QCOMPARE(slider.slider()->value(), 100);
    QCOMPARE(values.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(target, -1);

    slider.onOpacityChanged(-1);
    QCOMPARE(values.count(), 0);
}

// Each control makes the other one signal too: one user change is reported twice.
void TestColorControlPicker::sliderMovesReportTwice()
{
    int target = 80;
    PickerTransparencySliderWidget slider;
    // Starts from the mixed state, so the prefix and suffix checks below show the return to a
    // normal percentage.
    slider.setValue(-1);
    slider.bindValue(&target);
    QSignalSpy values(&slider, &TransparencySlider::valueChanged);
    QSignalSpy changed(&slider, &PickerTransparencySliderWidget::changed);
    slider.slider()->setValue(35);
    QCOMPARE(slider.spinBox()->value(), 35);
    QCOMPARE(slider.spinBox()->suffix(), QStringLiteral("%"));
    QCOMPARE(slider.spinBox()->prefix(), QString());
    QCOMPARE(values.count(), 2);
    QCOMPARE(values.at(1).at(0).toInt(), 35);
    QCOMPARE(target, 35);
    QCOMPARE(changed.count(), 2);
}

void TestColorControlPicker::spinBoxTakesTheValueWhenEditingEnds()
{
    TransparencySlider slider;
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QSignalSpy values(&slider, &TransparencySlider::valueChanged);
    slider.spinBox()->setFocus();
    slider.spinBox()->selectAll();
    QTest::keyClicks(slider.spinBox(), QStringLiteral("42"));
    // Nothing may be reported during typing, or the 4 would be taken as a value before 42 is
    // complete.
    QCOMPARE(values.count(), 0);
    QCOMPARE(slider.value(), 0);
    QTest::keyClick(slider.spinBox(), Qt::Key_Return);
    QCOMPARE(slider.value(), 42);
    // The exact count is left open, because slider and spin box set each other off.
    QVERIFY(values.count() > 0);
}

QTEST_MAIN(TestColorControlPicker)
#include "tst_colorcontrolpicker.moc"
