/*
 * Checks how a themed button picks, turns and stretches its plate picture, mostly by grabbing the
 * button and looking at its centre pixel. Plain coloured pictures are written to a temporary
 * directory, so a colour tells which state was painted. initTestCase runs before the other tests
 * and builds the two themes they share; a button has to load one of them before its pictures or
 * picture-based size hints mean anything. The text colour test needs no theme, since it only asks
 * the lookup.
 */
#include "stylizedbutton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// The three colours lie far apart, so one pixel is enough to tell the plates from each other.
const QColor normalColour(128, 128, 128);
const QColor hoveredColour(250, 220, 0);
const QColor pressedColour(220, 0, 0);

void fill(const QString &file, const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(file);
}

// Pixel at the button's centre, on the button as grabbed.
QColor centre(StylizedButton &button)
{
    // The grab makes the button paint itself, even when it was never shown.
    const QImage image = button.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestStylizedButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paintsThePlateOfItsState();
    void hoveredAfterTheMouseEnters();
    void disabledIsGreyed();
    void verticalTurnsThePictureClockwise();
    void sizeHint_data();
    void sizeHint();
    void textColours_data();
    void textColours();
    void missingPictureIsReported();
    void inlineIconDependsOnItsState();

private:
    // Holds the theme folders and removes them from disk when the test object is destroyed.
    QTemporaryDir m_dir;
    // Has pictures for the normal, hovered and pressed states of a single button, but none for a
    // left one, which missingPictureIsReported relies on.
    QString m_plain;
    QString m_halves;
};

void TestStylizedButton::initTestCase()
{
    m_plain = m_dir.filePath("plain");
    QDir().mkpath(m_plain);
    // The file name gives the button style and then the state; "released" is the picture painted
    // in the Normal state.
    fill(m_plain + "/single-released.png", QSize(60, 22), normalColour);
    fill(m_plain + "/single-hovered.png", QSize(60, 22), hoveredColour);
    fill(m_plain + "/single-pressed.png", QSize(60, 22), pressedColour);

    // Top half red, bottom half blue: shows which way a vertical button turns it.
    m_halves = m_dir.filePath("halves");
    QDir().mkpath(m_halves);
    QImage halves(60, 22, QImage::Format_ARGB32);
    halves.fill(Qt::blue);
    // The painter is a temporary that ends with this statement, so it has let go of the image
    // before the image is saved.
    QPainter(&halves).fillRect(0, 0, 60, 11, Qt::red);
    halves.save(m_halves + "/single-released.png");
}

void TestStylizedButton::paintsThePlateOfItsState()
{
    StylizedButton button;
    QVERIFY(button.loadTheme(m_plain));
    button.resize(60, 22);
    QCOMPARE(centre(button), normalColour);
    QCOMPARE(button.buttonState(), StylizedButton::States(StylizedButton::Normal));

    // A checked button shows its pressed picture.
    button.setCheckable(true);
    button.setChecked(true);
    QCOMPARE(centre(button), pressedColour);
    QCOMPARE(button.buttonState(), StylizedButton::States(StylizedButton::Pressed));

    // Stretched to another size, still the same picture.
    button.resize(140, 30);
    QCOMPARE(centre(button), pressedColour);
}

void TestStylizedButton::hoveredAfterTheMouseEnters()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *button = new StylizedButton(&window);
    QVERIFY(button->loadTheme(m_plain));
    button->setFixedSize(60, 22);
    layout->addWidget(button);
    // The stretch takes the rest of the 200 pixel wide window, so the point (180, 50) used below
    // lies outside the button.
    layout->addStretch();
    window.resize(200, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseMove(button, QPoint(30, 11));
    // The enter event arrives through the event loop, so the grab has to wait for it.
    QTRY_VERIFY(button->underMouse());
    QCOMPARE(centre(*button), hoveredColour);
    // Tests the one bit, since the state may carry others beside it.
    QVERIFY(button->buttonState() & StylizedButton::Hovered);

    QTest::mouseMove(&window, QPoint(180, 50));
    QTRY_VERIFY(!button->underMouse());
    QCOMPARE(centre(*button), normalColour);
}

void TestStylizedButton::disabledIsGreyed()
{
    // A red plate without a disabled picture: the synthesised one is grey and half
    // transparent, so it shows lighter over the window's light background.
    const QString red = m_dir.filePath("red");
    QDir().mkpath(red);
    fill(red + "/single-released.png", QSize(60, 22), QColor(200, 0, 0));
    StylizedButton button;
    QVERIFY(button.loadTheme(red));
    button.resize(60, 22);
    button.setEnabled(false);
    const QColor pixel = centre(button);
    QCOMPARE(button.buttonState(), StylizedButton::States(StylizedButton::Disabled));
    QCOMPARE(pixel.red(), pixel.green());
    QCOMPARE(pixel.green(), pixel.blue());
    // qGray weighs red with 11 parts in 32, so (200, 0, 0) has a grey of 200 * 11 / 32 = 68.
    // Painted half transparent over a background of 240, for instance, that grey comes out near
    // 154, so a pixel no lighter than 68 would mean the plate was painted opaque.
    QVERIFY2(pixel.red() > qGray(QColor(200, 0, 0).rgb()), qPrintable(pixel.name()));
}

void TestStylizedButton::verticalTurnsThePictureClockwise()
{
    StylizedButton button;
    QVERIFY(button.loadTheme(m_halves));
    button.setOrientation(Qt::Vertical);
    QCOMPARE(button.sizeHint(), QSize(22, 60));
    button.resize(button.sizeHint());
    const QImage image = button.grab().toImage();
    // The picture's top edge runs along the button's right edge.
    QCOMPARE(image.pixelColor(18, 30), QColor(Qt::red));
    QCOMPARE(image.pixelColor(3, 30), QColor(Qt::blue));
}

void TestStylizedButton::sizeHint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("adjust");
    QTest::addColumn<bool>("icon");

    QTest::newRow("text not counted") << "A rather long label for the button" << false << false;
    QTest::newRow("short text keeps the picture size") << "Ok" << true << false;
    QTest::newRow("long text widens") << "A rather long label for the button" << true << false;
    QTest::newRow("icon adds its width") << "A rather long label for the button" << true << true;
    QTest::newRow("no text: picture size") << "" << true << true;
}

void TestStylizedButton::sizeHint()
{
    QFETCH(QString, text);
    QFETCH(bool, adjust);
    QFETCH(bool, icon);

    StylizedButton button;
    QVERIFY(button.loadTheme(m_plain));
    button.setText(text);
    button.setAdjustToContents(adjust);
    button.setIconSize(QSize(16, 16));
    if (icon) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::green);
        button.setIcon(QIcon(pixmap));
    }
    QSize expected(60, 22);
    if (adjust && !text.isEmpty()) {
        // Measured with the button's own font, because the width of the text differs from one
        // system to another and cannot be written down as a number.
        QSize t = button.fontMetrics().boundingRect(QRect(0, 0, 60, 22), 0, text).size();
        if (icon)
            t = QSize(t.width() + 16, qMax(t.height(), 16));
        // The text gets 15 pixels on either side and 4 in height, but the hint never drops below
        // the picture. A text 20 wide asks for 50 and stays at 60, while one 100 wide gives 130.
        // The icon is 16 high, so with its 4 it still fits into 22.
        expected = QSize(qMax(2 * 15 + t.width(), 60), qMax(t.height() + 4, 22));
    }
    QCOMPARE(button.sizeHint(), expected);
    QCOMPARE(button.minimumSizeHint(), expected);
    button.setOrientation(Qt::Vertical);
    // The swap comes last: text and icon are measured as for a horizontal button, then width and
    // height change places.
    QCOMPARE(button.sizeHint(), expected.transposed());
}

void TestStylizedButton::textColours_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("exact");

    using S = StylizedButton;
    QTest::newRow("stored") << int(S::Pressed) << QColor(Qt::red) << true;
    // No colour is stored for the combination, so the lookup settles on one of its states, with
    // pressed going before hovered. The flag turns false because the colour was not stored for
    // exactly what was asked.
    QTest::newRow("pressed and hovered: pressed") << int(S::Pressed | S::Hovered) << QColor(Qt::red) << false;
    QTest::newRow("disabled and focused: disabled") << int(S::Disabled | S::Focused) << QColor(Qt::gray) << false;
    QTest::newRow("hovered falls to normal") << int(S::Hovered) << QColor(Qt::white) << false;
}

void TestStylizedButton::textColours()
{
    QFETCH(int, state);
    QFETCH(QColor, colour);
    QFETCH(bool, exact);

    StylizedButton button;
    button.setTextColors({{StylizedButton::Normal, Qt::white},
                          {StylizedButton::Pressed, Qt::red},
                          {StylizedButton::Disabled, Qt::gray}});
    // Starts as the opposite of the expected value, so a lookup that left the flag untouched would
    // fail.
    bool wasExact = !exact;
    QCOMPARE(button.textColor(StylizedButton::States(state), &wasExact), colour);
    QCOMPARE(wasExact, exact);
    // The stored colour is looked up without any fallback, so a state that was given none yields
    // an invalid colour.
    QVERIFY(!button.storedTextColor(StylizedButton::Focused).isValid());
}

void TestStylizedButton::missingPictureIsReported()
{
    // A left button of a theme with single pictures only.
    StylizedButton button;
    QVERIFY(button.loadTheme(m_plain));
    button.setButtonStyle(StylizedButton::Left);
    button.resize(60, 22);
    // Has to stand before the grab, and must match the button's warning to the letter. The test
    // also fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "Can't found pixmap");
    button.grab();
    // An invalid QSize, which tells a layout that the button has no preferred size.
    QCOMPARE(button.sizeHint(), QSize(-1, -1));
}

void TestStylizedButton::inlineIconDependsOnItsState()
{
    // An icon whose on and off pictures differ: the cached inline picture must follow.
    QPixmap off(16, 16), on(16, 16);
    off.fill(Qt::green);
    on.fill(Qt::magenta);
    QIcon icon(off);
    icon.addPixmap(on, QIcon::Normal, QIcon::On);

    StylizedButton button;
    QVERIFY(button.loadTheme(m_plain));
    button.setInlineIcon(true);
    button.setIconSize(QSize(16, 16));
    button.setIcon(icon);
    button.setCheckable(true);
    button.resize(60, 22);
    // With no text beside it, the 16 x 16 icon covers the middle of the button, so the centre
    // pixel shows the icon and not the plate.
    QCOMPARE(centre(button), QColor(Qt::green));
    button.setChecked(true);
    QCOMPARE(centre(button), QColor(Qt::magenta));
    // Switching back matters as well: an inline picture kept from the checked state would still be
    // magenta here.
    button.setChecked(false);
    QCOMPARE(centre(button), QColor(Qt::green));
}

QTEST_MAIN(TestStylizedButton)
#include "tst_stylizedbutton.moc"
