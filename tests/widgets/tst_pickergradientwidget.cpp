/*
 * Checks a checkable picker that edits a gradient record through two colour buttons and a small
 * square editor with two draggable handles. A test prepares the record, binds it to the picker,
 * then acts through the check box, a simulated drag, a colour drop or an XML string. It then
 * compares three things that have to agree: the fields of the record, the state of the child
 * widgets and the signals sent. Record points run on a scale of 0 to 100, while handle centres are
 * in scene pixels, so several tests depend on the conversion between them.
 */
#include "gradianteditorwidget.h"
#include "gradienteditorscene.h"
#include "gradienthandleitem.h"
#include "gradientxmlproperties.h"
#include "mouseinput.h"
#include "pickercolorwidget.h"
#include "pickergradientwidget.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// A record together with the picker that will edit it. The record is declared first and so
// destroyed last, which keeps it alive for as long as the picker may hold its address. Binding is
// left to the tests, since some change the points beforehand.
struct Bound {
    GradientXmlProperties record;
    PickerGradientWidget picker;
    explicit Bound(const QSize &size)
    {
        record.col1 = QColor(255, 0, 0);
        record.col2 = QColor(0, 0, 255);
        record.has_gradient = true;
        picker.resize(size);
    }
};

// Drags a handle by its centre to a point of the view, moving in a few steps.
void drag(GradiantEditorWidget *editor, GradientHandleItem *handle, const QPoint &to, int steps)
{
    // A graphics view receives its mouse input through the viewport, and mapFromScene() gives
    // coordinates in that same widget.
    QWidget *viewport = editor->viewport();
    const QPoint from = editor->mapFromScene(handle->center());
    MouseInput::press(viewport, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
        // Multiplied before dividing, so the last step lands exactly on the target. From 0 to 10
        // in four steps the points are 3, 5, 8 and 10, rounded to whole pixels.
        const QPoint at = from + (to - from) * i / steps;
        MouseInput::move(viewport, at, viewport->mapToGlobal(at), Qt::LeftButton);
    }
    MouseInput::release(viewport, to, Qt::LeftButton);
}

} // namespace

class TestPickerGradientWidget : public QObject
{
    Q_OBJECT

private slots:
    void bindingStoresAndReportsNothing();
    void editorSide_data();
    void editorSide();
    void uncheckingHidesTheSecondColour();
    void draggedHandleStopsInside_data();
    void draggedHandleStopsInside();
    void draggedHandleStoredAsPlacingsInverse();
    void colourChangeReportsTheXml();
    void xmlValue();
};

void TestPickerGradientWidget::bindingStoresAndReportsNothing()
{
    Bound bound(QSize(100, 40));
    QSignalSpy changed(&bound.picker, &PickerGradientWidget::changed);
    QSignalSpy xml(&bound.picker, &PickerGradientWidget::valueXmlChanged);
    // The record's XML serves as a snapshot of its contents, to be compared after binding.
    const QString before = bound.record.toXml(QStringLiteral("dump"), true, false);
    bound.picker.bindGradient(nullptr, &bound.record);
    QCOMPARE(bound.record.toXml(QStringLiteral("dump"), true, false), before);
    // Placing handles on whole or half pixels must not write rounded values back, so the points
    // keep the values they had before binding.
    QCOMPARE(bound.record.pt1, QPointF(30, 50));
    QCOMPARE(bound.record.pt2, QPointF(70, 50));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(xml.count(), 0);
    QCOMPARE(bound.picker.text(), QStringLiteral("Has gradient"));
    QVERIFY(bound.picker.isChecked());
    QCOMPARE(bound.picker.firstPicker()->color(), QColor(255, 0, 0));
    QCOMPARE(bound.picker.secondPicker()->color(), QColor(0, 0, 255));

    // Binding again changes nothing either.
    bound.picker.bindGradient(nullptr, &bound.record);
    QCOMPARE(bound.record.toXml(QStringLiteral("dump"), true, false), before);
    QCOMPARE(changed.count(), 0);
}

void TestPickerGradientWidget::editorSide_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("side");
    // 0.65 × 40 gives 26. In the second row 0.65 × 100 would give 65, which the cap cuts to 40.
    QTest::newRow("0.65 of the height") << QSize(100, 40) << 26;
    QTest::newRow("capped at 40") << QSize(200, 100) << 40;
}

void TestPickerGradientWidget::editorSide()
{
    QFETCH(QSize, size);
    Bound bound(size);
    bound.picker.bindGradient(nullptr, &bound.record);
    QTEST(bound.picker.editor()->width(), "side");
    QTEST(bound.picker.editor()->height(), "side");
}

void TestPickerGradientWidget::uncheckingHidesTheSecondColour()
{
    Bound bound(QSize(100, 40));
    bound.picker.bindGradient(nullptr, &bound.record);
    // Shown because isVisible() is true only when the parents are visible too. isHidden() tells
    // whether the child itself was hidden.
    bound.picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bound.picker));
    QSignalSpy changed(&bound.picker, &PickerGradientWidget::changed);
    QSignalSpy xml(&bound.picker, &PickerGradientWidget::valueXmlChanged);
    bound.picker.setChecked(false);
    QVERIFY(!bound.record.has_gradient);
    QVERIFY(bound.picker.editor()->isHidden());
    QVERIFY(bound.picker.secondPicker()->isHidden());
    QVERIFY(bound.picker.firstPicker()->isVisible());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(xml.count(), 1);
    // The text sent with the signal already contains the new state, so the record was updated
    // before the signal went out.
    QVERIFY(xml.at(0).at(0).toString().contains(QStringLiteral("<has_gradient val=\"false\"/>")));
    // The check box stores no handle positions.
    QCOMPARE(bound.record.pt1, QPointF(30, 50));
    QCOMPARE(bound.record.pt2, QPointF(70, 50));
}

void TestPickerGradientWidget::draggedHandleStopsInside_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<QPointF>("centre");
    // A 26-pixel editor: the scene is 24 wide, so centres stay within 0.5 and 21.5.
    QTest::newRow("past the top left") << QPoint(-30, -30) << QPointF(0.5, 0.5);
    QTest::newRow("past the bottom right") << QPoint(60, 60) << QPointF(21.5, 21.5);
}

void TestPickerGradientWidget::draggedHandleStopsInside()
{
    QFETCH(QPoint, target);
    QFETCH(QPointF, centre);
    Bound bound(QSize(100, 40));
    // Apart, so that the press takes the first handle.
    bound.record.pt1 = QPointF(20, 20);
    bound.record.pt2 = QPointF(80, 80);
    bound.picker.bindGradient(nullptr, &bound.record);
    bound.picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bound.picker));
    QSignalSpy changed(&bound.picker, &PickerGradientWidget::changed);
    GradientHandleItem *handle = bound.picker.editor()->editorScene()->firstHandle();
    // The targets lie well outside the 26-pixel editor, so it is the limit that decides where the
    // handle stops, not the mouse.
    drag(bound.picker.editor(), handle, target, 4);
    QCOMPARE(handle->center(), centre);
    // Reported on every move of the drag.
    QCOMPARE(changed.count(), 4);
}

void TestPickerGradientWidget::draggedHandleStoredAsPlacingsInverse()
{
    Bound bound(QSize(100, 40));
    // A point at 0 lands on the lowest allowed centre, 0.5, which gives the drag a known start.
    bound.record.pt1 = QPointF(0, 0);
    bound.record.pt2 = QPointF(70, 50);
    bound.picker.bindGradient(nullptr, &bound.record);
    bound.picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bound.picker));
    GradiantEditorWidget *editor = bound.picker.editor();
    GradientHandleItem *first = editor->editorScene()->firstHandle();
    QCOMPARE(first->center(), QPointF(0.5, 0.5));

    // 11 pixels right, to the middle of the 22 pixels the scene spans.
    drag(editor, first, editor->mapFromScene(QPointF(11.5, 11.5)), 2);
    QCOMPARE(first->center(), QPointF(11.5, 11.5));
    // Inverse of the placing: (11.5 − 0.5) / 22 is one half, stored as 50.
    QCOMPARE(bound.record.pt1, QPointF(50, 50));
    // The handle left alone keeps its stored point.
    QCOMPARE(bound.record.pt2, QPointF(70, 50));

    // Placing the stored point again puts the handle back where it was dropped.
    editor->setGradient(&bound.record);
    QCOMPARE(first->center(), QPointF(11.5, 11.5));
}

void TestPickerGradientWidget::colourChangeReportsTheXml()
{
    Bound bound(QSize(100, 40));
    bound.picker.bindGradient(nullptr, &bound.record);
    QSignalSpy xml(&bound.picker, &PickerGradientWidget::valueXmlChanged);
    // The events only point to this data, so it has to outlive both of them.
    QMimeData data;
    data.setColorData(QColor(0, 255, 0));
    // A drop goes to the widget that accepted the drag before it, so the enter event has to be
    // sent first.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bound.picker.secondPicker(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bound.picker.secondPicker(), &drop);
    QCOMPARE(bound.record.col2, QColor(0, 255, 0));
    QCOMPARE(xml.count(), 1);
    GradientXmlProperties readBack;
    // Reading the text into a fresh record shows that it is complete enough to restore the colour,
    // without relying on its exact wording.
    QVERIFY(readBack.fromXml(xml.at(0).at(0).toString(), QStringLiteral("dump"), nullptr));
    QCOMPARE(readBack.col2, QColor(0, 255, 0));
    // The matching handle in the editor takes on the new colour as well.
    QCOMPARE(bound.picker.editor()->editorScene()->secondHandle()->color(), QColor(0, 255, 0));
}

void TestPickerGradientWidget::xmlValue()
{
    Bound bound(QSize(100, 40));
    bound.picker.bindGradient(nullptr, &bound.record);
    QSignalSpy changed(&bound.picker, &PickerGradientWidget::changed);
    // An empty string is ignored: nothing is reported and the record keeps its values.
    bound.picker.setXmlValue(QString());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(bound.record.col1, QColor(255, 0, 0));

    GradientXmlProperties other;
    other.pt1 = QPointF(10, 20);
    other.pt2 = QPointF(90, 80);
    other.col1 = QColor(0, 255, 0);
    other.has_gradient = false;
    // The values arrive in the bound record itself, and the check box and the first colour button
    // follow it.
    bound.picker.setXmlValue(other.toXml(QStringLiteral("dump"), true, false));
    QCOMPARE(bound.record.pt1, QPointF(10, 20));
    QCOMPARE(bound.record.pt2, QPointF(90, 80));
    QCOMPARE(bound.record.col1, QColor(0, 255, 0));
    QVERIFY(!bound.record.has_gradient);
    QVERIFY(!bound.picker.isChecked());
    QCOMPARE(bound.picker.firstPicker()->color(), QColor(0, 255, 0));
    // Loading reports a change at least once; the exact number is left open.
    QVERIFY(changed.count() > 0);
}

QTEST_MAIN(TestPickerGradientWidget)
#include "tst_pickergradientwidget.moc"
