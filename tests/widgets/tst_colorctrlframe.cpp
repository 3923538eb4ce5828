/*
 * Exercises a popup colour frame with a matrix of cells, a hex code field and controls for
 * transparency, custom colours and sampling the screen, then a separate widget that samples the
 * screen too. The tests build a frame on a picker, act on it, and check two results: the colour
 * the frame emits and the opacity, which it writes into the picker. Cells are numbered row by row,
 * 39 to a row, so an index is row * 39 + column. The sampling tests show plain windows and move
 * the real cursor over them.
 */
#include "colorcontrolpicker.h"
#include "colorctrlframe.h"
#include "colorgrabbingwidget.h"
#include "dialoganswerer.h"
#include "mouseinput.h"
#include "ui_colorctrlframe.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTranslator>
#include <QtTest>

namespace
{

// A plain window of one colour, for the pipette to find on the screen.
void showPlainWindow(QWidget &window, const QColor &colour, const QRect &geometry)
{
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
    window.setGeometry(geometry);
    window.show();
}

// A catalogue that knows one key of the colour frame's form.
class OneKeyCatalogue : public QTranslator
{
public:
    // A QTranslator with nothing loaded counts as empty, and installTranslator() returns false for
    // an empty one, which would fail the QVERIFY in keyTexts().
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "color_frameClass") == 0 && qstrcmp(source, "make_transparency") == 0)
            return QStringLiteral("Transparent (translated)");
        // A null string tells Qt that this translator has no entry. The lookup then falls back to
        // the key itself, which is the case where the form must show English instead.
        return QString();
    }
};

} // namespace

class TestColorCtrlFrame : public QObject
{
    Q_OBJECT

private slots:
    void matrixPicture();
    void cells_data();
    void cells();
    void releaseOnACell_data();
    void releaseOnACell();
    void releaseOnTheBorderCloses();
    void hoverShowsTheCellsCode();
    void selectedCellIsMarked();
    void transparentButton();
    void keyTexts_data();
    void keyTexts();
    void customColourStartsWhiteWithoutColour();
    void opacitySliderWritesThePicker();
    void samplesTheScreen();
    void grabbingDialogReportsTheSample();
};

// The picture as drawn: black grid lines every ten pixels, the border included, and cell
// colours whose components are multiples of 0x33.
void TestColorCtrlFrame::matrixPicture()
{
    const QImage matrix(QStringLiteral(":/color_picker/img_matrice_colors.png"));
    // 39 columns and 9 rows of ten pixels, plus one closing line each way, give 391 by 91 and the
    // cells 0 to 350.
    QCOMPARE(matrix.size(), QSize(391, 91));
    for (int x = 0; x <= 390; x += 10)
        QCOMPARE(matrix.pixelColor(x, 45), QColor(Qt::black));
    // x = 47 lies between the grid lines at 40 and 50, so black found there belongs to a
    // horizontal line.
    for (int y = 0; y <= 90; y += 10)
        QCOMPARE(matrix.pixelColor(45 + 2, y), QColor(Qt::black));
    for (int y = 5; y < 90; y += 10)
        for (int x = 5; x < 390; x += 10) {
            const QColor c = matrix.pixelColor(x, y);
            QCOMPARE(c.alpha(), 255);
            QVERIFY(c.red() % 0x33 == 0 && c.green() % 0x33 == 0 && c.blue() % 0x33 == 0);
        }
}

void TestColorCtrlFrame::cells_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("colour");

    // 25 / 10 is column 2 and 15 / 10 is row 1, so the index is 1 * 39 + 2 = 41.
    QTest::newRow("column 2 row 1") << QPoint(25, 15) << 41 << QColor(0x99, 0xcc, 0xff);
    // This pixel is on a grid line, yet it counts as cell 0: the left and top lines belong to the
    // cell. By the same rule x = 390 or y = 90 would start a column 39 or a row 9, which do not
    // exist.
    QTest::newRow("first cell") << QPoint(0, 0) << 0 << QColor(Qt::white);
    QTest::newRow("last cell") << QPoint(389, 89) << 350 << QColor(0xff, 0x66, 0x33);
    QTest::newRow("right border line") << QPoint(390, 15) << -1 << QColor();
    QTest::newRow("bottom border line") << QPoint(15, 90) << -1 << QColor();
    // In C++ -1 / 10 is 0, so division alone would put this point in column 0; negative positions
    // need their own check.
    QTest::newRow("left of the matrix") << QPoint(-1, 15) << -1 << QColor();
}

void TestColorCtrlFrame::cells()
{
    QFETCH(QPoint, point);
    QFETCH(int, index);
    QFETCH(QColor, colour);
    ColorControlPicker picker;
    ColorCtrlFrame frame(&picker, QColor(Qt::red), true, true);
    QCOMPARE(frame.indexAt(point), index);
    QCOMPARE(frame.colorAt(index), colour);
    // A colour found in several cells is looked up as the first of them, so the way back need not
    // reach the same cell, and cell 350 is left out. Alpha plays no part: the blue below is found
    // despite its alpha of 40.
    if (colour.isValid() && index != 350)
        QCOMPARE(frame.indexOfColor(colour), index);
    // The first of the three pure blues, row by row.
    QCOMPARE(frame.indexOfColor(QColor(0, 0, 255, 40)), 161);
    QCOMPARE(frame.indexOfColor(QColor(1, 2, 3)), -1);
}

void TestColorCtrlFrame::releaseOnACell_data()
{
    QTest::addColumn<QColor>("current");
    QTest::addColumn<int>("opacity");
    QTest::newRow("another colour resets the opacity") << QColor(Qt::red) << 100;
    // Cell 41 has the same red, green and blue. The alpha of 64 is not compared, so this counts as
    // the same colour and the picker's 40 % stays.
    QTest::newRow("the same colour keeps it") << QColor(0x99, 0xcc, 0xff, 64) << 40;
}

void TestColorCtrlFrame::releaseOnACell()
{
    QFETCH(QColor, current);
    QFETCH(int, opacity);
    ColorControlPicker picker;
    picker.setOpacityPercentage(40);
    ColorCtrlFrame frame(&picker, current, true, true);
    frame.show();
    QSignalSpy spy(&frame, &ColorCtrlFrame::colorChanged);
    QTest::mouseClick(&frame, Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
    QCOMPARE(spy.count(), 1);
    // The emitted colour is opaque even in the row that keeps 40 %: the opacity is passed on
    // through the picker, not through the signal.
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(0x99, 0xcc, 0xff));
    QCOMPARE(picker.opacityPercentage(), opacity);
    QVERIFY(frame.isClosed());
    QVERIFY(!frame.isVisible());
}

void TestColorCtrlFrame::releaseOnTheBorderCloses()
{
    ColorControlPicker picker;
    ColorCtrlFrame frame(&picker, QColor(Qt::red), true, true);
    frame.show();
    QSignalSpy spy(&frame, &ColorCtrlFrame::colorChanged);
    MouseInput::move(&frame, QPoint(390, 15), frame.mapToGlobal(QPoint(390, 15)), Qt::NoButton);
    // The border line is no cell but still shows the pick cursor. QPixmap has no comparison
    // operator, so the cache keys, equal for copies that share their data, are compared.
    QCOMPARE(frame.cursor().pixmap().cacheKey(), frame.pickCursor().pixmap().cacheKey());
    QTest::mouseClick(&frame, Qt::LeftButton, Qt::NoModifier, QPoint(390, 15));
    QCOMPARE(spy.count(), 0);
    QVERIFY(frame.isClosed());
    // A second close does nothing.
    frame.closeColorFrame();
    QVERIFY(frame.isClosed());
}

void TestColorCtrlFrame::hoverShowsTheCellsCode()
{
    ColorControlPicker picker;
    ColorCtrlFrame frame(&picker, QColor(0x12, 0x34, 0x56), true, true);
    frame.show();
    QLineEdit *code = frame.form()->edit_rgb;
    QCOMPARE(code->text(), QStringLiteral("#123456"));
    MouseInput::move(&frame, QPoint(25, 15), frame.mapToGlobal(QPoint(25, 15)), Qt::NoButton);
    QCOMPARE(frame.hoverIndex(), 41);
    QCOMPARE(code->text(), QStringLiteral("#99ccff"));
    QCOMPARE(frame.form()->color_preview->palette().color(QPalette::Window), QColor(0x99, 0xcc, 0xff));
    // (200, 150) is below the 91-pixel matrix, so the hover ends and the field goes back to the
    // frame's current colour.
    MouseInput::move(&frame, QPoint(200, 150), frame.mapToGlobal(QPoint(200, 150)), Qt::NoButton);
    QCOMPARE(frame.hoverIndex(), -1);
    QCOMPARE(code->text(), QStringLiteral("#123456"));
    QCOMPARE(frame.cursor().shape(), Qt::ArrowCursor);
}

void TestColorCtrlFrame::selectedCellIsMarked()
{
    ColorControlPicker picker;
    ColorCtrlFrame marked(&picker, QColor(0, 0, 255), false, false);
    QCOMPARE(marked.selectedIndex(), 161);
    const QImage image = marked.grab().toImage();
    // Cell 161 is column 5 of row 4: its outline covers the grid lines around it.
    QCOMPARE(image.pixelColor(50, 40), QColor(255, 0, 0));
    // The cell itself spans x 50 to 59; the line at 60 is the left line of the next cell, so the
    // outline must be drawn over the finished matrix.
    QCOMPARE(image.pixelColor(60, 45), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(55, 45), QColor(0, 0, 255));

    ColorCtrlFrame unmarked(&picker, QColor(1, 2, 3), false, false);
    QCOMPARE(unmarked.selectedIndex(), -1);
    QCOMPARE(unmarked.grab().toImage().pixelColor(50, 40), QColor(Qt::black));
    // Without the choices their controls are hidden.
    QVERIFY(unmarked.form()->butTransparent->isHidden());
    // isHidden() is asked rather than isVisible(), because this frame is not shown and its
    // children would be invisible in any case.
    QVERIFY(unmarked.form()->slider_opacity->isHidden());
    QVERIFY(unmarked.form()->butGrabColor->isHidden());
}

void TestColorCtrlFrame::transparentButton()
{
    ColorControlPicker picker(nullptr, QColor(255, 0, 0));
    ColorCtrlFrame frame(&picker, QColor(255, 0, 0), true, true);
    frame.show();
    QSignalSpy spy(&frame, &ColorCtrlFrame::colorChanged);
    frame.form()->butTransparent->click();
    QCOMPARE(spy.count(), 1);
    // Just the alpha goes to 0; red, green and blue stay those of the current colour.
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(255, 0, 0, 0));
    QCOMPARE(picker.color(), QColor(255, 0, 0, 0));
    QCOMPARE(picker.opacityPercentage(), 0);
    QVERIFY(frame.isClosed());
}

// The form's texts are catalogue keys: a key the catalogue lacks shows its English text, never the key.
void TestColorCtrlFrame::keyTexts_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("toolTip");
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<QString>("shown");

    QTest::newRow("transparent text") << "butTransparent" << false << false << "Transparent";
    QTest::newRow("transparent tool tip")
        << "butTransparent" << true << false << "Remove the colour: fully transparent";
    QTest::newRow("pipette tool tip") << "butGrabColor" << true << false << "Pick a colour on the screen";
    QTest::newRow("translated key") << "butTransparent" << false << true << "Transparent (translated)";
    QTest::newRow("key the catalogue lacks") << "butGrabColor" << true << true << "Pick a colour on the screen";
}

void TestColorCtrlFrame::keyTexts()
{
    QFETCH(QString, button);
    QFETCH(bool, toolTip);
    QFETCH(bool, catalogue);
    QFETCH(QString, shown);

    OneKeyCatalogue translator;
    // Must be installed before the frame is built, since the form's texts are looked up during
    // construction.
    if (catalogue)
        QVERIFY(QCoreApplication::installTranslator(&translator));
    ColorControlPicker picker(nullptr, QColor(255, 0, 0));
    ColorCtrlFrame frame(&picker, QColor(255, 0, 0), true, true);
    // The texts are already set, so the translator can go before the checks, which may return
    // early. If it was not installed, this call just returns false.
    QCoreApplication::removeTranslator(&translator);
    auto *widget = frame.findChild<QAbstractButton *>(button);
    QVERIFY(widget);
    QCOMPARE(toolTip ? widget->toolTip() : widget->text(), shown);
}

void TestColorCtrlFrame::customColourStartsWhiteWithoutColour()
{
    DialogAnswerer answers;
    ColorControlPicker picker;
    picker.setColor(QColor());
    ColorCtrlFrame frame(&picker, QColor(0, 0, 255), true, true);
    frame.show();
    QSignalSpy spy(&frame, &ColorCtrlFrame::colorChanged);
    answers.queueColor(QColor(0, 255, 0, 51));
    frame.form()->butCustom->click();
    QVERIFY(frame.isClosed());
    QCOMPARE(answers.colorRequests().size(), 1);
    // The picker has no colour, so the dialog starts from white and not from the frame's own blue.
    QCOMPARE(answers.colorRequests().at(0).initial, QColor(Qt::white));
    QVERIFY(answers.colorRequests().at(0).showAlpha);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(picker.opacityPercentage(), 20);
    // The answer goes out through the signal and the picker's opacity; the frame's own colour
    // stays as it was.
    QCOMPARE(frame.color(), QColor(0, 0, 255));

    // Without the transparent choice a chosen colour is opaque; a cancel emits nothing.
    ColorCtrlFrame plain(&picker, QColor(0, 0, 255), false, false);
    answers.queueColor(QColor(0, 255, 0));
    plain.getCustomColor();
    QCOMPARE(picker.opacityPercentage(), 100);
    QVERIFY(!answers.colorRequests().at(1).showAlpha);
    QSignalSpy cancelled(&plain, &ColorCtrlFrame::colorChanged);
    // The queue is empty by now, so this second request ends as a cancel.
    plain.getCustomColor();
    QCOMPARE(cancelled.count(), 0);
}

void TestColorCtrlFrame::opacitySliderWritesThePicker()
{
    ColorControlPicker picker(nullptr, QColor(0, 0, 255));
    ColorCtrlFrame frame(&picker, QColor(0, 0, 255), true, true);
    QSignalSpy spy(&frame, &ColorCtrlFrame::colorChanged);
    QCOMPARE(frame.form()->slider_opacity->value(), 100);
    frame.form()->slider_opacity->slider()->setValue(30);
    QCOMPARE(picker.opacityPercentage(), 30);
    // No exact count is checked, since slider and spin box can each report the same move. The last
    // signal still carries opaque blue, as the 30 % is held by the picker.
    QVERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().at(0).value<QColor>(), QColor(0, 0, 255));
}

// A red window under the cursor: the pipette reads red, and the picker's opacity becomes 100.
void TestColorCtrlFrame::samplesTheScreen()
{
    QWidget red(nullptr, Qt::FramelessWindowHint);
    showPlainWindow(red, Qt::red, QRect(300, 300, 80, 80));
    QVERIFY(QTest::qWaitForWindowExposed(&red));

    ColorControlPicker picker;
    picker.setOpacityPercentage(30);
    ColorCtrlFrame frame(&picker, QColor(0, 0, 255), true, true);
    frame.move(0, 0);
    frame.show();
    // The cursor starts away from the red window, so that red can be read after the move to (340,
    // 340), inside its 300 to 379 square.
    QCursor::setPos(10, 500);
    frame.beginGrabbingColorWithMouse();
    QVERIFY(frame.isGrabbing());
    QCursor::setPos(340, 340);
    // Sampling needs the event loop to run, so the colour is polled for instead of compared at
    // once.
    QTRY_COMPARE(frame.color(), QColor(255, 0, 0));
    QCOMPARE(picker.opacityPercentage(), 100);
    QCOMPARE(frame.form()->edit_rgb->text(), QStringLiteral("#ff0000"));

    QSignalSpy spy(&frame, &ColorCtrlFrame::colorChanged);
    QTest::keyClick(&frame, Qt::Key_Space);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(255, 0, 0));
    QVERIFY(frame.isClosed());
    QVERIFY(!frame.isGrabbing());
}

void TestColorCtrlFrame::grabbingDialogReportsTheSample()
{
    QWidget green(nullptr, Qt::FramelessWindowHint);
    showPlainWindow(green, Qt::green, QRect(100, 100, 50, 50));
    QVERIFY(QTest::qWaitForWindowExposed(&green));
    QCursor::setPos(120, 120);

    // Created on the heap because the widget deletes itself once it is closed; the QPointer turns
    // null at that moment instead of dangling.
    QPointer<ColorGrabbingWidget> grabber = new ColorGrabbingWidget;
    QCOMPARE(grabber->size(), QGuiApplication::primaryScreen()->geometry().size());
    QTRY_COMPARE(grabber->color(), QColor(0, 255, 0));
    QSignalSpy spy(grabber.data(), &ColorGrabbingWidget::colorChanged);
    QTest::keyClick(grabber.data(), Qt::Key_Escape);
    QCOMPARE(spy.count(), 0);
    // The deletion may be deferred to the event loop, hence the wait. Escape ends the sampling
    // without emitting the green already read.
    QTRY_VERIFY(grabber.isNull());
}

QTEST_MAIN(TestColorCtrlFrame)
#include "tst_colorctrlframe.moc"
