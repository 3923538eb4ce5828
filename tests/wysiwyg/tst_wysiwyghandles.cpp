/*
 * Drives components in a scene with simulated mouse and key events and compares handles, buttons,
 * stored geometry and undo stack with worked-out values. The rectangle module's switches are
 * static and shared, so a test sets them before it builds its fixture. Handles are made at
 * selection, so selecting comes before taking one. A gesture runs as press, one or more drags and
 * release, and its outcome is read from the component's data record. Handle indices run clockwise
 * from the top-left corner: even ones are corners, odd ones the middles of the sides.
 */
#include "wysiwygcomponent.h"
#include "wysiwygcomponentbutton.h"
#include "wysiwygdatageneric.h"
#include "wysiwyghandleitem.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <QUndoStack>
#include <QtTest>

// The handles and buttons of a single selected component, resizing and turning by its
// handles, and the proportion kept at the release.
class TestWysiwygHandles : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so a switch set
    // for one row does not reach the next.
    void init();
    // A slot ending in _data fills the table for the slot of the same name without the ending,
    // which QtTest then runs once per row. QFETCH needs the column names and types exactly as
    // addColumn gave them.
    void handlePlaces_data();
    void handlePlaces();
    void handlesOfASingleSelectionOnly();
    void buttonPlaces_data();
    void buttonPlaces();
    void buttonsWhileEditing();
    void handlePainting_data();
    void handlePainting();
    void resizeDrag_data();
    void resizeDrag();
    void tenStepsAreOneResize();
    void handleConfinement_data();
    void handleConfinement();
    void rotation_data();
    void rotation();
    void keepRatioGeometry_data();
    void keepRatioGeometry();
    void keepRatioAtTheRelease();
    void projectedOffset_data();
    void projectedOffset();
};

namespace
{

// The proportion is part of the geometry record, so the component is built from a serialized
// record that carries it. createComponent answers with an id, hence the lookup afterwards.
WysiwygComponent *addKeepingRatio(WysiwygTestFixture &fixture, const QRect &geometry, const QSize &reference)
{
    WysiDataRectangle record;
    record.geometry.pos = geometry.topLeft();
    record.geometry.size = geometry.size();
    record.geometry.kp_ratio = true;
    // Only the proportion of this size matters to the expected values: 100 x 50 stands for 2 to 1,
    // whatever size the component itself starts with.
    record.geometry.size_kp_ratio = reference;
    const QString id = fixture.scene->createComponent(
        QStringLiteral("WysiDataRectangle"), record.toXml(QStringLiteral("dump"), true, false), true, QString(), false);
    return fixture.scene->componentById(id);
}

// The middle of a handle, where the mouse takes it.
QPointF grip(const WysiwygHandleItem *handle)
{
    // pos() is the handle's top-left corner and 4 is half of its 8 units. A handle at (146, 86) is
    // gripped at (150, 90), the component's corner itself, so the mouse and the dragged edge
    // travel the same way and distance.
    return handle->pos() + QPointF(4, 4);
}

void sendKey(QObject *receiver, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
{
    // The event can live on the stack, as sendEvent delivers it before returning and does not take
    // ownership.
    QKeyEvent event(type, key, modifiers);
    QCoreApplication::sendEvent(receiver, &event);
}

} // namespace

void TestWysiwygHandles::init()
{
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
}

void TestWysiwygHandles::handlePlaces_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPointF>("expected");

    // Each place is a point of the outline less 4 in both directions. The right edge at 150 and
    // the bottom at 90 give (146, 86); the middle of the top, x = 100, gives (96, 46).
    const QRect wide(50, 50, 100, 40);
    QTest::newRow("top-left") << wide << 0 << 0 << QPointF(46, 46);
    QTest::newRow("top") << wide << 0 << 1 << QPointF(96, 46);
    QTest::newRow("top-right") << wide << 0 << 2 << QPointF(146, 46);
    QTest::newRow("right") << wide << 0 << 3 << QPointF(146, 66);
    QTest::newRow("bottom-right") << wide << 0 << 4 << QPointF(146, 86);
    QTest::newRow("bottom") << wide << 0 << 5 << QPointF(96, 86);
    QTest::newRow("bottom-left") << wide << 0 << 6 << QPointF(46, 86);
    QTest::newRow("left") << wide << 0 << 7 << QPointF(46, 66);
    // Small components keep their handles fully outside.
    QTest::newRow("6x6 top-left") << QRect(50, 50, 6, 6) << 0 << 0 << QPointF(42, 42);
    // Fully outside means 50 - 8 = 42 at the top left and 50 + 6 = 56 here. At 10 x 10 the handles
    // straddle the corners again, and 60 - 4 happens to give the same 56.
    QTest::newRow("6x6 bottom-right") << QRect(50, 50, 6, 6) << 0 << 4 << QPointF(56, 56);
    QTest::newRow("10x10 top-left") << QRect(50, 50, 10, 10) << 0 << 0 << QPointF(46, 46);
    QTest::newRow("10x10 bottom-right") << QRect(50, 50, 10, 10) << 0 << 4 << QPointF(56, 56);
    // The points turn with the component, the offsets do not.
    QTest::newRow("turned 90 top-left") << wide << 90 << 0 << QPointF(86, 46);
    // The turned outline is 40 x 100 and still starts at (50, 50). The component's own top-left
    // corner is now at (90, 50) and its bottom-right one at (50, 150); 4 comes off each coordinate
    // as before.
    QTest::newRow("turned 90 bottom-right") << wide << 90 << 4 << QPointF(46, 146);
}

void TestWysiwygHandles::handlePlaces()
{
    QFETCH(QRect, geometry);
    QFETCH(int, rotation);
    QFETCH(int, index);
    QFETCH(QPointF, expected);

    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(geometry, 0, rotation);
    component->setSelected(true);

    // The count is checked first because at() needs a valid index, and a failing QCOMPARE leaves
    // the function.
    QCOMPARE(component->resizeHandles().size(), 8);
    QCOMPARE(component->resizeHandles().at(index)->pos(), expected);
    QVERIFY(component->resizeHandles().at(index)->isVisible());
}

void TestWysiwygHandles::handlesOfASingleSelectionOnly()
{
    WysiwygTestFixture fixture;
    WysiwygComponent *first = fixture.addRectangle(QRect(50, 50, 100, 40));
    WysiwygComponent *second = fixture.addRectangle(QRect(200, 50, 40, 40), 4);
    QVERIFY(first->resizeHandles().isEmpty());

    first->setSelected(true);
    const QList<WysiwygHandleItem *> handles = first->resizeHandles();
    QCOMPARE(handles.size(), 8);
    for (int k = 0; k < 8; ++k) {
        QVERIFY(handles.at(k)->isVisible());
        // Corners lie 3 above the component and side middles 1 above it, so a corner has
        // precedence where the two overlap.
        QCOMPARE(handles.at(k)->zValue(), first->zValue() + (k % 2 ? 1 : 3));
    }

    second->setSelected(true);
    for (WysiwygHandleItem *handle : handles)
        QVERIFY(!handle->isVisible());
    // The second component joined an existing selection and was not selected alone, so no handles
    // were made for it.
    QVERIFY(second->resizeHandles().isEmpty());

    // Shown again, the same items: they are made once.
    second->setSelected(false);
    QCOMPARE(first->resizeHandles(), handles);
    QVERIFY(handles.first()->isVisible());
}

void TestWysiwygHandles::buttonPlaces_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QList<QPointF>>("expected");

    // A column 10 right of the outline box, from 5 below its top, 25 high and 3 apart.
    QTest::newRow("one") << QRect(50, 50, 100, 40) << 0 << 1 << QList<QPointF>{{160, 55}};
    // The first button is at 50 + 100 + 10 = 160 and 50 + 5 = 55, the next one 25 + 3 lower at 83.
    // The box turned by 90 ends at x = 90, which puts its column at 100.
    QTest::newRow("two") << QRect(50, 50, 100, 40) << 0 << 2 << QList<QPointF>{{160, 55}, {160, 83}};
    QTest::newRow("beside the turned box") << QRect(50, 50, 100, 40) << 90 << 2 << QList<QPointF>{{100, 55}, {100, 83}};
}

void TestWysiwygHandles::buttonPlaces()
{
    QFETCH(QRect, geometry);
    QFETCH(int, rotation);
    QFETCH(int, buttons);
    QFETCH(QList<QPointF>, expected);

    WysiModuleRectangle::defaults().withButton = true;
    WysiModuleRectangle::defaults().buttonCount = buttons;
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(geometry, 0, rotation);
    component->setSelected(true);

    QList<QPointF> places;
    for (WysiwygComponentButton *button : component->componentButtons()) {
        QVERIFY(button->isVisible());
        places.append(button->pos());
    }
    // Comparing whole lists also catches a missing or surplus button and a wrong order.
    QCOMPARE(places, expected);
}

void TestWysiwygHandles::buttonsWhileEditing()
{
    WysiModuleRectangle::defaults().editable = true;
    WysiModuleRectangle::defaults().withButton = true;
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(50, 50, 100, 40));
    // Unlike the handles, the button exists before the first selection, hidden until then.
    QCOMPARE(component->componentButtons().size(), 1);
    WysiwygComponentButton *button = component->componentButtons().first();
    QVERIFY(!button->isVisible());

    component->setSelected(true);
    QVERIFY(button->isVisible());
    QCOMPARE(button->pos(), QPointF(160, 55));

    component->setEditing(true);
    // Starting to edit leaves the selection as it is, so the scene's selection handler is called
    // by hand. After it the handles must be gone while the button stays.
    fixture.scene->selectionChange(false);
    QVERIFY(button->isVisible());
    for (WysiwygHandleItem *handle : component->resizeHandles())
        QVERIFY(!handle->isVisible());

    component->setSelected(false);
    QVERIFY(!button->isVisible());
}

void TestWysiwygHandles::handlePainting_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("painted");

    // Painted at (2, 2) into a 12 x 12 picture; antialiasing spreads the frame by half a pixel.
    QTest::newRow("8x8") << QSize(100, 40) << 0 << QRect(1, 1, 10, 10);
    // A 6 x 6 square one unit inside the handle runs from 3 to 9; with the half pixel of the frame
    // it touches pixels 2 to 9, which makes 8. The 8 x 8 one touches 1 to 10.
    QTest::newRow("6x6 at 16 wide") << QSize(16, 40) << 0 << QRect(2, 2, 8, 8);
    QTest::newRow("6x6 at 16 high") << QSize(40, 16) << 3 << QRect(2, 2, 8, 8);
    // On a side of 8 the middle handle paints nothing, though the item is still in the list, and
    // the corners stay at their smaller size. An empty rectangle stands for no painted pixel.
    QTest::newRow("no top middle at 8 wide") << QSize(8, 40) << 1 << QRect();
    QTest::newRow("no right middle at 8 high") << QSize(40, 8) << 3 << QRect();
    QTest::newRow("corner at 8 wide") << QSize(8, 40) << 2 << QRect(2, 2, 8, 8);
}

void TestWysiwygHandles::handlePainting()
{
    QFETCH(QSize, size);
    QFETCH(int, index);
    QFETCH(QRect, painted);

    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(QPoint(50, 50), size));
    component->setSelected(true);
    QImage image(12, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read. The shift by 2 leaves room
        // for the part of the frame that falls outside the handle's origin and would otherwise be
        // clipped.
        QPainter painter(&image);
        painter.translate(2, 2);
        // Called directly without style option or widget, so the painting has to rely on the
        // handle's own state.
        component->resizeHandles().at(index)->paint(&painter, nullptr, nullptr);
    }
    // An enlarged copy to look at. The result of save() is not checked, so a failed write does not
    // fail the test.
    image.scaled(image.size() * 8)
        .save(QDir::temp().filePath(QStringLiteral("wysiwyg-handle-%1.png").arg(QTest::currentDataTag())));
    // Grows to the bounding box of all pixels that are not fully transparent. Uniting with a null
    // rectangle gives the other one, and a blank picture leaves it null, equal to QRect().
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                found |= QRect(x, y, 1, 1);
        }
    }
    QCOMPARE(found, painted);
}

// Two rows need some reckoning. Past the opposite corner, the fixed corner (90, 70) holds, so a 1
// x 1 component ends up at (89, 69). At the area's edge the handle's top-left corner stops at x =
// 400, its middle is 4 further on, and the width is 404 - 50 = 354.
void TestWysiwygHandles::resizeDrag_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QRect>("expected");

    // A 40 x 20 component at (50, 50): the dragged edge follows the mouse.
    QTest::newRow("57 wide snaps to 60") << 3 << QPoint(17, 0) << true << QRect(50, 50, 60, 20);
    // The attraction reaches 3 units but not 4: a right edge at 107 is drawn to 110, one at 106
    // stays.
    QTest::newRow("56 wide stays") << 3 << QPoint(16, 0) << true << QRect(50, 50, 56, 20);
    QTest::newRow("57 wide without grid") << 3 << QPoint(17, 0) << false << QRect(50, 50, 57, 20);
    QTest::newRow("one unit wider") << 3 << QPoint(1, 0) << false << QRect(50, 50, 41, 20);
    // The left handle keeps the right edge in place.
    QTest::newRow("left edge") << 7 << QPoint(-16, 0) << false << QRect(34, 50, 56, 20);
    QTest::newRow("bottom edge") << 5 << QPoint(0, 14) << false << QRect(50, 50, 40, 34);
    QTest::newRow("bottom-right corner") << 4 << QPoint(3, 5) << false << QRect(50, 50, 43, 25);
    // Past the opposite corner: negative width, no height, so the smallest size.
    QTest::newRow("top-left past bottom-right") << 0 << QPoint(100, 100) << false << QRect(89, 69, 1, 1);
    // The handle stays in the working area (400 wide).
    QTest::newRow("held at the area's edge") << 4 << QPoint(500, 0) << false << QRect(50, 50, 354, 20);
}

void TestWysiwygHandles::resizeDrag()
{
    QFETCH(int, index);
    QFETCH(QPoint, travel);
    QFETCH(bool, grid);
    QFETCH(QRect, expected);

    WysiwygTestFixture fixture;
    fixture.scene->enableGridAttraction(grid);
    WysiwygComponent *component = fixture.addRectangle(QRect(50, 50, 40, 20));
    component->setSelected(true);
    const QPointF start = grip(component->resizeHandles().at(index));

    fixture.press(start);
    fixture.drag(start + travel);
    fixture.release(start + travel);

    const WysiCompGeometricData &stored = component->data()->geometry;
    // The stored record and the component's live geometry must agree after the release, otherwise
    // the two have drifted apart.
    QCOMPARE(QRect(stored.pos, stored.size), expected);
    QCOMPARE(QRect(component->geometry().pos, component->geometry().size), expected);
    QCOMPARE(fixture.scene->undoStack()->count(), 1);
    QVERIFY(!component->resizeInProgress());
}

void TestWysiwygHandles::tenStepsAreOneResize()
{
    WysiwygTestFixture fixture;
    fixture.scene->enableGridAttraction(false);
    WysiwygComponent *component = fixture.addRectangle(QRect(50, 50, 40, 20));
    component->setSelected(true);
    const QPointF start = grip(component->resizeHandles().at(0));

    fixture.press(start);
    // Each position is counted from the start, not from the step before. The tenth lies (30, 20)
    // away, and the release repeats it.
    for (int step = 1; step <= 10; ++step)
        fixture.drag(start - QPointF(3 * step, 2 * step));
    fixture.release(start - QPointF(30, 20));

    QUndoStack *stack = fixture.scene->undoStack();
    QCOMPARE(stack->count(), 1);
    QVERIFY2(stack->undoText().startsWith(QLatin1String("Resize")), qPrintable(stack->undoText()));
    // The corner (90, 70) stays put: 40 + 30 and 20 + 20 make the size, 50 - 30 and 50 - 20 the
    // position.
    QCOMPARE(component->data()->geometry.size, QSize(70, 40));
    QCOMPARE(component->data()->geometry.pos, QPoint(20, 30));
    for (WysiwygHandleItem *handle : component->resizeHandles())
        QVERIFY(handle->isVisible());

    // A single undo must return to the state before the press, not to the ninth step.
    fixture.scene->undo();
    QCOMPARE(component->data()->geometry.size, QSize(40, 20));
    QCOMPARE(component->data()->geometry.pos, QPoint(50, 50));
}

void TestWysiwygHandles::handleConfinement_data()
{
    QTest::addColumn<bool>("rotating");
    QTest::addColumn<QPointF>("expected");

    // Taken past the working area's bottom-right corner (400, 300).
    QTest::newRow("resizing stops at the area") << false << QPointF(400, 300);
    QTest::newRow("rotating goes past it") << true << QPointF(401, 301);
}

void TestWysiwygHandles::handleConfinement()
{
    QFETCH(bool, rotating);
    QFETCH(QPointF, expected);

    WysiModuleRectangle::defaults().canRotate = true;
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(300, 200, 80, 60));
    component->setSelected(true);
    if (rotating)
        sendKey(fixture.scene, QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    // This handle starts at (376, 256) and is gripped at (380, 260). With the mouse at (405, 305)
    // it would go to (401, 301), which resizing cuts back to the area in both coordinates and
    // turning does not.
    WysiwygHandleItem *handle = component->resizeHandles().at(4);
    const QPointF start = grip(handle);

    fixture.press(start);
    fixture.drag(start + QPointF(5, 5));
    fixture.drag(QPointF(405, 305));

    QCOMPARE(handle->pos(), expected);
    // Tells which gesture really ran. About the centre (340, 230) the mouse goes from roughly 37
    // to 49 degrees, so turning leaves an angle other than 0 and resizing leaves 0.
    QCOMPARE(component->data()->geometry.rot != 0, rotating);
    fixture.release(QPointF(405, 305));
}

void TestWysiwygHandles::rotation_data()
{
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<int>("expected");

    QTest::newRow("quarter turn clockwise") << true << 90;
    // Angles are stored as positive degrees, so a quarter turn back is 270 and not -90.
    QTest::newRow("quarter turn anticlockwise") << false << 270;
}

void TestWysiwygHandles::rotation()
{
    QFETCH(bool, clockwise);
    QFETCH(int, expected);

    WysiModuleRectangle::defaults().canRotate = true;
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(100, 100, 100, 40));
    component->setSelected(true);
    // A press of Control carries the state from before it, which QKeyEvent completes with the key.
    sendKey(fixture.scene, QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    WysiwygHandleItem *handle = component->resizeHandles().at(4);
    QVERIFY(handle->rotationMode());

    // The mouse turned a quarter about the centre (150, 120), after a step straight outwards.
    const QPointF start = grip(handle);
    const QPointF arm = start - QPointF(150, 120);
    // With y growing downwards, (x, y) to (-y, x) is a clockwise quarter. The arm (50, 20) becomes
    // (-20, 50) with the target (130, 170), or (20, -50) with the target (170, 70).
    const QPointF turned = clockwise ? QPointF(-arm.y(), arm.x()) : QPointF(arm.y(), -arm.x());
    const QPointF target = QPointF(150, 120) + turned;
    fixture.press(start);
    // A tenth of the arm, (5, 2), lies on the same ray from the centre. The drag is under way but
    // the angle has not changed, so the rotation must still read 0.
    fixture.drag(start + arm / 10);
    QCOMPARE(component->data()->geometry.rot, 0);
    fixture.drag(target);
    // QToolTip::text() is empty while no tip is showing, so the check retries for a while. It
    // comes before the release, with the turn still in progress.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("%1 °").arg(expected));
    fixture.release(target);

    QCOMPARE(component->data()->geometry.rot, expected);
    // Turned about its centre: the 40 x 100 box keeps (150, 120) in its middle.
    QCOMPARE(component->data()->geometry.pos, QPoint(130, 70));
    // The whole turn is one undo step. Its text begins in lower case, unlike that of a resize, and
    // startsWith() minds the case.
    QUndoStack *stack = fixture.scene->undoStack();
    QCOMPARE(stack->count(), 1);
    QVERIFY2(stack->undoText().startsWith(QLatin1String("rotation")), qPrintable(stack->undoText()));
}

void TestWysiwygHandles::keepRatioGeometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QRect>("expected");

    // The reference size is 100 x 50; the component sits at (50, 50).
    QTest::newRow("bottom-right keeps top-left") << QSize(200, 200) << 0 << 4 << QRect(50, 50, 200, 100);
    // In these rows the width is kept and the height follows, 200 to 100. A handle on the top side
    // holds the bottom edge at 50 + 200 = 250, so y becomes 250 - 100 = 150.
    QTest::newRow("top-left keeps bottom-right") << QSize(200, 200) << 0 << 0 << QRect(50, 150, 200, 100);
    QTest::newRow("top keeps bottom-left") << QSize(200, 200) << 0 << 1 << QRect(50, 150, 200, 100);
    QTest::newRow("left keeps top-right") << QSize(200, 200) << 0 << 7 << QRect(50, 50, 200, 100);
    // The margin is taken off both sides before the proportion applies: 220 - 20 = 200 wide gives
    // 100 high, and adding 20 again makes 220 x 120. The reference size does not include the
    // margin.
    QTest::newRow("margin left out") << QSize(220, 220) << 10 << 4 << QRect(50, 50, 220, 120);
    QTest::newRow("already in proportion") << QSize(120, 60) << 0 << 4 << QRect(50, 50, 120, 60);
}

void TestWysiwygHandles::keepRatioGeometry()
{
    QFETCH(QSize, size);
    QFETCH(int, margin);
    QFETCH(int, handle);
    QFETCH(QRect, expected);

    WysiModuleRectangle::defaults().aspectRatioMargin = margin;
    WysiwygTestFixture fixture;
    WysiwygComponent *component = addKeepingRatio(fixture, QRect(QPoint(50, 50), size), QSize(100, 50));

    // No drag takes place here; the index merely says which handle to assume, and so which corner
    // to hold.
    const WysiCompGeometricData geometry = component->keepRatioGeometry(handle);
    QCOMPARE(QRect(geometry.pos, geometry.size), expected);
}

void TestWysiwygHandles::keepRatioAtTheRelease()
{
    WysiwygTestFixture fixture;
    fixture.scene->enableGridAttraction(false);
    WysiwygComponent *component = addKeepingRatio(fixture, QRect(50, 50, 100, 50), QSize(100, 50));
    component->setSelected(true);
    const QPointF start = grip(component->resizeHandles().at(4));

    fixture.press(start);
    fixture.drag(start + QPointF(60, 80));
    // During the drag the size follows the mouse freely, 100 + 60 by 50 + 80. The proportion must
    // not be applied yet.
    QCOMPARE(component->data()->geometry.size, QSize(160, 130));
    fixture.release(start + QPointF(60, 80));

    // The release keeps the width of 160 and sets the height to half of it.
    QCOMPARE(component->data()->geometry.size, QSize(160, 80));
    QCOMPARE(component->data()->geometry.pos, QPoint(50, 50));
    // The proportion joins the drag's undo step.
    QCOMPARE(fixture.scene->undoStack()->count(), 1);
    fixture.scene->undo();
    QCOMPARE(component->data()->geometry.size, QSize(100, 50));
}

void TestWysiwygHandles::projectedOffset_data()
{
    QTest::addColumn<QPointF>("axisEnd");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPoint>("expected");

    // The result is the distance along the axis and the distance away from it, in units and not as
    // a share of the axis length. Fractions are cut towards zero: 3.5 gives 3 and, behind the
    // origin, -6.5 gives -6. The second value has no sign, so both sides of the axis read alike.
    QTest::newRow("below the axis") << QPointF(10, 0) << QPointF(3.5, 4.5) << QPoint(3, 4);
    QTest::newRow("above the axis") << QPointF(10, 0) << QPointF(3.5, -4.5) << QPoint(3, 4);
    QTest::newRow("behind the origin") << QPointF(10, 0) << QPointF(-6.5, 8.2) << QPoint(-6, 8);
    QTest::newRow("along a vertical axis") << QPointF(0, -10) << QPointF(5.5, -12.5) << QPoint(12, 5);
}

void TestWysiwygHandles::projectedOffset()
{
    QFETCH(QPointF, axisEnd);
    QFETCH(QPointF, point);
    QFETCH(QPoint, expected);

    // The expected values follow from origin, axis end and point alone. The third argument lies
    // far off so that any influence of it would show.
    QCOMPARE(WysiwygComponent::projectedOffset(QPointF(0, 0), axisEnd, QPointF(99, 99), point), expected);
}

// The test class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(TestWysiwygHandles)
#include "tst_wysiwyghandles.moc"
