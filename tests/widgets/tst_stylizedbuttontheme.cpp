/*
 * Loads themes from folders of small pictures and checks which picture answers for a style and a
 * set of states, then how a picture is stretched to a button's size. File names supply the style
 * and states, and a state without its own picture falls back step by step towards the normal one.
 * Themes are cached by path across buttons, so the tests give each theme a path of its own unless
 * the cache itself is being tested. All folders live in one temporary directory shared by the
 * slots. Most checks recognise a picture by its width alone.
 */
#include "stylizedbutton.h"
#include "testsupport.h"

#include <QPixmapCache>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Gives back the folder's path, which is also the theme's name. Each file's picture is one pixel
// wider than the one before, starting at 20, so the second file in the list is 21 wide.
QString makeTheme(const QTemporaryDir &dir, const QString &name, const QStringList &files)
{
    return TestSupport::writePictures(dir.filePath(name), files, 20, 10);
}

// Three equal vertical bands, so a pixel's colour tells which part of the source it came from.
// With a band of 10, x 0 to 9 is red, 10 to 19 green and 20 to 29 blue; the width of three bands
// keeps the index within 0 to 2.
QImage stripes(int bandWidth, int height)
{
    QImage image(3 * bandWidth, height, QImage::Format_ARGB32);
    const QColor bands[] = {Qt::red, Qt::green, Qt::blue};
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y, bands[x / bandWidth]);
    return image;
}

} // namespace

// Lets the style travel through a test column and QFETCH. It has to stand outside the unnamed
// namespace because it specialises a Qt template. States go through as int and need no such line.
Q_DECLARE_METATYPE(StylizedButton::Style)

class TestStylizedButtonTheme : public QObject
{
    Q_OBJECT

private slots:
    void readsFolders_data();
    void readsFolders();
    void invalidThemeKeepsPreviousOne();
    void fallbackChain_data();
    void fallbackChain();
    void disabledPictureIsSynthesised();
    void pathIsReadOnce();
    void createPixmap_data();
    void createPixmap();
    void createPixmapIsCached();

private:
    QTemporaryDir m_dir;
    // Numbers the folders so that no two themes share a path; a repeated path would be answered
    // from the cache with the earlier pictures.
    int m_folders = 0;
};

void TestStylizedButtonTheme::readsFolders_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<StylizedButton::Style>("style");
    QTest::addColumn<int>("state");
    // The file whose picture answers, or empty for none.
    QTest::addColumn<QString>("expected");

    using S = StylizedButton;
    QTest::newRow("names are lower-cased, extension too")
        << QStringList{"single-released.png", "Left-Pressed-Hovered.PNG"} << S::Left << int(S::Pressed | S::Hovered)
        << "Left-Pressed-Hovered.PNG";
    QTest::newRow("in is the centre") << QStringList{"left-released.png", "in-released.png", "right-released.png"}
                                      << S::Center << int(S::Normal) << "in-released.png";
    // Only "single-pressed" is split into words; "old" belongs to the suffix and is never looked
    // at.
    QTest::newRow("base name ends at the first dot") << QStringList{"single-released.png", "single-pressed.old.png"}
                                                     << S::Single << int(S::Pressed) << "single-pressed.old.png";
    QTest::newRow("empty words are skipped") << QStringList{"single-released.png", "single--hovered.png"} << S::Single
                                             << int(S::Hovered) << "single--hovered.png";
    // Each word has a default: without a position the picture is for a single button.
    QTest::newRow("no position word means single")
        << QStringList{"released.png", "pressed.png"} << S::Single << int(S::Pressed) << "pressed.png";
    QTest::newRow("a row without single is valid, a lone button finds nothing")
        << QStringList{"left-released.png", "center-released.png", "right-released.png"} << S::Single << int(S::Normal)
        << QString();
    QTest::newRow("a disabled file of the theme is used") << QStringList{"single-released.png", "single-disabled.png"}
                                                          << S::Single << int(S::Disabled) << "single-disabled.png";
    // "old" and "v2" name neither a position nor a state, so the other words alone decide what the
    // file is for.
    QTest::newRow("unknown words are ignored") << QStringList{"single-released-old.png", "single-pressed-v2.png"}
                                               << S::Single << int(S::Pressed) << "single-pressed-v2.png";
}

void TestStylizedButtonTheme::readsFolders()
{
    QFETCH(QStringList, files);
    QFETCH(StylizedButton::Style, style);
    QFETCH(int, state);
    QFETCH(QString, expected);

    const QString folder = makeTheme(m_dir, QString::number(++m_folders), files);
    StylizedButton button;
    QVERIFY(button.loadTheme(folder));
    QCOMPARE(button.theme(), folder);
    // Starts false so that the check below proves the call set it.
    bool exact = false;
    const QPixmap *picture = StylizedButton::themePixmap(style, StylizedButton::States(state), folder, &exact);
    // The theme did load, yet the lookup gives null rather than borrowing a picture from another
    // position.
    if (expected.isEmpty()) {
        QVERIFY(!picture);
        return;
    }
    QVERIFY(picture);
    QVERIFY(exact);
    // The width gives away the file: if the second one is expected, the picture must be 20 + 1 =
    // 21 wide.
    QCOMPARE(picture->width(), 20 + files.indexOf(expected));
}

void TestStylizedButtonTheme::invalidThemeKeepsPreviousOne()
{
    StylizedButton button;
    const QString good = makeTheme(m_dir, QString::number(++m_folders), {"single-released.png"});
    QVERIFY(button.loadTheme(good));

    const QString onlyPressed = makeTheme(m_dir, QString::number(++m_folders), {"single-pressed.png"});
    // Has to come before the call that warns. The text must match in full, and the test also fails
    // if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Invalid theme \"%1\"").arg(onlyPressed)));
    QVERIFY(!button.loadTheme(onlyPressed));
    QCOMPARE(button.theme(), good);
    // The pressed file exists, but a rejected theme leaves none of its pictures behind.
    QVERIFY(!StylizedButton::themePixmap(StylizedButton::Single, StylizedButton::Pressed, onlyPressed));

    // Missing folders fail silently; an invalid one is read again next time and may have been mended.
    QVERIFY(!button.loadTheme(m_dir.filePath("nowhere")));
    // The word normal serves like released, so this file supplies the normal picture the folder
    // lacked. Its pixels are left unset because only its presence counts.
    QImage(5, 5, QImage::Format_ARGB32).save(onlyPressed + "/single-normal.png");
    QVERIFY(button.loadTheme(onlyPressed));
}

void TestStylizedButtonTheme::fallbackChain_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("exact");

    using S = StylizedButton;
    QTest::newRow("exact") << int(S::Pressed) << "single-pressed.png" << true;
    // Hovered is given up before pressed, so the pressed picture wins over the normal one, and the
    // answer counts as inexact.
    QTest::newRow("pressed and hovered falls to pressed")
        << int(S::Pressed | S::Hovered) << "single-pressed.png" << false;
    // Without focus the remaining pair has a file of its own, the third in the list, so the width
    // is 22.
    QTest::newRow("focus dropped first") << int(S::Hovered | S::Focused | S::Disabled) << "single-hovered-disabled.png"
                                         << false;
    // Hovered goes, then pressed: the greyed copy of the normal picture answers.
    QTest::newRow("then hovered and pressed, keeping disabled")
        << int(S::Disabled | S::Pressed | S::Hovered) << "single-released.png" << false;
    // Dropping focus leaves no state at all, which is the normal picture, reached by fallback and
    // so not exact.
    QTest::newRow("focused alone ends at normal") << int(S::Focused) << "single-released.png" << false;
    QTest::newRow("normal") << int(S::Normal) << "single-released.png" << true;
}

void TestStylizedButtonTheme::fallbackChain()
{
    QFETCH(int, asked);
    QFETCH(QString, expected);
    QFETCH(bool, exact);

    // Static, so the folder is written for the first row only and the later rows share it.
    static const QStringList files{"single-released.png", "single-pressed.png", "single-hovered-disabled.png"};
    static const QString folder = makeTheme(m_dir, "chain", files);
    StylizedButton button;
    QVERIFY(button.loadTheme(folder));
    // Starts as the opposite of what is expected, so a call that left the flag alone would fail.
    bool wasExact = !exact;
    const QPixmap *picture =
        StylizedButton::themePixmap(StylizedButton::Single, StylizedButton::States(asked), folder, &wasExact);
    QVERIFY(picture);
    QCOMPARE(picture->width(), 20 + files.indexOf(expected));
    QCOMPARE(wasExact, exact);
}

void TestStylizedButtonTheme::disabledPictureIsSynthesised()
{
    const QString folder = m_dir.filePath("grey");
    QDir().mkpath(folder);
    // Drawn here rather than by makeTheme() because the colour matters: a strong red shows clearly
    // whether the copy was turned grey.
    QImage normal(12, 8, QImage::Format_ARGB32);
    normal.fill(QColor(200, 40, 40));
    normal.save(folder + "/single-released.png");

    StylizedButton button;
    QVERIFY(button.loadTheme(folder));
    bool exact = false;
    const QPixmap *disabled =
        StylizedButton::themePixmap(StylizedButton::Single, StylizedButton::Disabled, folder, &exact);
    QVERIFY(disabled);
    // There is no disabled file, yet the answer is exact: the made copy is stored under the
    // disabled state like a picture read from disk.
    QVERIFY(exact);
    const QColor pixel = disabled->toImage().pixelColor(5, 4);
    // Grey and about half transparent.
    QCOMPARE(pixel.red(), pixel.green());
    QCOMPARE(pixel.green(), pixel.blue());
    // Half of the full alpha of 255 is about 127; the range around it leaves room for rounding.
    QVERIFY2(pixel.alpha() > 100 && pixel.alpha() < 160, qPrintable(QString::number(pixel.alpha())));
    // Only the plain disabled key is made: hovered and disabled reaches it through the chain.
    QVERIFY(StylizedButton::themePixmap(StylizedButton::Single, StylizedButton::Disabled | StylizedButton::Hovered,
                                        folder, &exact));
    // The flag was still true from the lookup above, so false here shows that the call reset it.
    QVERIFY(!exact);
}

void TestStylizedButtonTheme::pathIsReadOnce()
{
    const QString folder = makeTheme(m_dir, "once", {"single-released.png"});
    StylizedButton first;
    QVERIFY(first.loadTheme(folder));

    // Changed files: the cached theme keeps its pictures.
    QImage wide(90, 10, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    QVERIFY(wide.save(folder + "/single-released.png"));
    QVERIFY(wide.save(folder + "/single-pressed.png"));
    // A second button gets the same pictures as the first, so the cache belongs to the class and
    // not to one button.
    StylizedButton second;
    QVERIFY(second.loadTheme(folder));
    QCOMPARE(StylizedButton::themePixmap(StylizedButton::Single, StylizedButton::Normal, folder)->width(), 20);
    // The pressed file was written after the theme was read, so it is not seen: the old normal
    // picture, 20 wide, answers by fallback and the flag turns false.
    bool exact = true;
    QCOMPARE(StylizedButton::themePixmap(StylizedButton::Single, StylizedButton::Pressed, folder, &exact)->width(), 20);
    QVERIFY(!exact);

    // The path is the key as given: with a trailing slash it is another theme, read now.
    QVERIFY(second.loadTheme(folder + "/"));
    QCOMPARE(StylizedButton::themePixmap(StylizedButton::Single, StylizedButton::Normal, folder + "/")->width(), 90);

    // Once cached, a theme also answers after its folder is gone, but loading needs the folder.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(StylizedButton::themePixmap(StylizedButton::Single, StylizedButton::Normal, folder));
    // Loading fails although the pictures are cached, because the folder is checked first.
    QVERIFY(!second.loadTheme(folder));
}

// Each row gives sample points for a picture made of a left cap, a centre and a right cap, where
// the caps are as wide as the margin. In the 15-pixel row the left cap covers x 0 to 9 and the
// right one starts at 15 - 10 = 5, so x 7 is already blue.
void TestStylizedButtonTheme::createPixmap_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<QSize>("target");
    // x of a pixel on the middle row, and the colour expected there.
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<QList<QColor>>("colours");

    using C = QList<QColor>;
    // In the 70 x 20 row the height doubles, so the 10-pixel caps become 20 wide: red up to x 19,
    // green from 20 to 49 and blue from 50. In the last row the caps are 15 wide and the 30-pixel
    // source repeats from x 15, so x 40 shows source pixel 25, which is blue, and x 50 starts over
    // in red.
    const QColor r = Qt::red, g = Qt::green, b = Qt::blue;
    // The source is 30 x 10: red, green and blue bands of 10 pixels.
    QTest::newRow("narrower than both caps: the right cap covers the left")
        << 10 << QSize(15, 10) << QList<int>{2, 7, 14} << C{r, b, b};
    QTest::newRow("as wide as both caps: no centre")
        << 10 << QSize(20, 10) << QList<int>{0, 9, 10, 19} << C{r, r, b, b};
    QTest::newRow("wider: the centre is tiled")
        << 10 << QSize(50, 10) << QList<int>{5, 15, 25, 35, 45} << C{r, g, g, g, b};
    QTest::newRow("taller: strips keep their proportions")
        << 10 << QSize(70, 20) << QList<int>{10, 30, 40, 60} << C{r, g, g, b};
    // A margin of half the width leaves an empty centre strip: the whole picture is tiled.
    QTest::newRow("margin of half the width tiles the whole picture")
        << 15 << QSize(90, 10) << QList<int>{5, 12, 20, 30, 40, 50, 77, 86} << C{r, g, r, g, b, r, g, b};
}

void TestStylizedButtonTheme::createPixmap()
{
    QFETCH(int, margin);
    QFETCH(QSize, target);
    QFETCH(QList<int>, xs);
    QFETCH(QList<QColor>, colours);

    StylizedButton button;
    // The text margin is also the width of the two caps.
    button.setTextMargin(margin);
    // Always 30 x 10, so the rows differ only in margin and target size.
    const QPixmap source = QPixmap::fromImage(stripes(10, 10));
    const QPixmap result =
        button.createPixmap(StylizedButton::Left, StylizedButton::Hovered,
                            QStringLiteral("stripes-%1").arg(QTest::currentDataTag()), target, source);
    QCOMPARE(result.size(), target);
    const QImage image = result.toImage();
    for (int i = 0; i < xs.size(); ++i) {
        // The middle row of the target, which is 5 or 10 depending on its height, stays clear of
        // the top and bottom edges.
        const QColor pixel = image.pixelColor(xs.at(i), target.height() / 2);
        QVERIFY2(
            pixel == colours.at(i),
            qPrintable(QStringLiteral("x %1: %2 instead of %3").arg(xs.at(i)).arg(pixel.name(), colours.at(i).name())));
    }
}

void TestStylizedButtonTheme::createPixmapIsCached()
{
    StylizedButton button;
    const QPixmap source = QPixmap::fromImage(stripes(10, 10));
    const QPixmap first = button.createPixmap(StylizedButton::Left, StylizedButton::Hovered | StylizedButton::Pressed,
                                              ":/customization/bt-toolbar-mini", QSize(60, 22), source);
    QPixmap cached;
    // The key is built from the style, the states, the theme, the width and the height: 1 is Left
    // and 3 is hovered with pressed. Renumbering those enums or changing the format breaks this
    // lookup. The margin is not part of it, which is why createPixmap() uses a theme name of its
    // own for each row.
    QVERIFY(QPixmapCache::find("1-3-:/customization/bt-toolbar-mini-60-22:StylizedButton::createPixmap", &cached));
    // Equal cache keys mean the same pixmap data, not just pixels that look alike.
    QCOMPARE(cached.cacheKey(), first.cacheKey());
    // The key names the picture: a second call gives the cached one, whatever the source.
    QCOMPARE(button
                 .createPixmap(StylizedButton::Left, StylizedButton::Hovered | StylizedButton::Pressed,
                               ":/customization/bt-toolbar-mini", QSize(60, 22), QPixmap(5, 5))
                 .cacheKey(),
             first.cacheKey());
}

QTEST_MAIN(TestStylizedButtonTheme)
#include "tst_stylizedbuttontheme.moc"
