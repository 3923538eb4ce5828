/*
 * Checks two splitter families by the size hints and the grabbed pixels of their handles, without
 * showing a window. The MacSplitter tests cover the thin flag and a painted band that turns with
 * the orientation. The StylizedSplitter tests write small theme folders, load them and ask the
 * static themePixmap which picture stands for a part and a state. Loaded themes are shared between
 * splitters by path, so tests that write a theme need a folder of their own.
 */
#include "macsplitter.h"
#include "macsplitterhandle.h"
#include "stylizedsplitter.h"
#include "stylizedsplitterhandle.h"
#include "testsupport.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// The pictures start at 10 pixels wide and grow by one with each file, which lets themes() tell
// from a width which file a pixmap came from.
QString makeTheme(const QTemporaryDir &dir, const QString &name, const QStringList &files)
{
    return TestSupport::writePictures(dir.filePath(name), files, 10, 40);
}

// The colour down the middle of a splitter's first handle.
QColor handleCentre(QSplitter &splitter)
{
    // QSplitter keeps handle 0 hidden in front of the first widget; the first one between two
    // panes is handle 1.
    QSplitterHandle *handle = splitter.handle(1);
    const QImage image = handle->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Two panes are the fewest that give a usable handle. The splitter takes ownership of them.
QSplitter *filled(QSplitter *splitter)
{
    splitter->addWidget(new QWidget);
    splitter->addWidget(new QWidget);
    splitter->resize(300, 200);
    return splitter;
}

} // namespace

// Test data columns store their values as meta types, so the enum must be declared before it
// serves as a column.
Q_DECLARE_METATYPE(Qt::Orientation)

class TestSplitters : public QObject
{
    Q_OBJECT

private slots:
    void macHandleSize_data();
    void macHandleSize();
    void macBandTurnsWithTheOrientation();
    void themes_data();
    void themes();
    void defaultThemeFallsBackToNormal();
    void themeIsReadOncePerPath();
    void stylizedHandleSize();
};

void TestSplitters::macHandleSize_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<bool>("thin");
    QTest::addColumn<int>("thickness");

    // The grip picture is 4 pixels high: the band is at least 10.
    QTest::newRow("vertical band") << Qt::Vertical << false << 10;
    QTest::newRow("horizontal band") << Qt::Horizontal << false << 10;
    QTest::newRow("vertical thin") << Qt::Vertical << true << 1;
    QTest::newRow("horizontal thin") << Qt::Horizontal << true << 1;
}

void TestSplitters::macHandleSize()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(bool, thin);
    QFETCH(int, thickness);

    MacSplitter splitter;
    splitter.setOrientation(orientation);
    filled(&splitter);
    // Set after the panes are in, so the flag has to reach a handle that already exists.
    splitter.setThinHandles(thin);
    auto *handle = qobject_cast<MacSplitterHandle *>(splitter.handle(1));
    QVERIFY(handle);
    QCOMPARE(handle->isThin(), thin);
    const QSize hint = handle->sizeHint();
    // Thickness is measured across the band: the height where panes are stacked, the width where
    // they stand side by side.
    QCOMPARE(orientation == Qt::Vertical ? hint.height() : hint.width(), thickness);
    // Handles made later take the flag too.
    splitter.addWidget(new QWidget);
    QCOMPARE(qobject_cast<MacSplitterHandle *>(splitter.handle(2))->isThin(), thin);
}

void TestSplitters::macBandTurnsWithTheOrientation()
{
    MacSplitter vertical, horizontal;
    vertical.setOrientation(Qt::Vertical);
    horizontal.setOrientation(Qt::Horizontal);
    filled(&vertical);
    filled(&horizontal);
    vertical.handle(1)->resize(60, 10);
    horizontal.handle(1)->resize(10, 60);
    const QImage band = vertical.handle(1)->grab().toImage();
    const QImage turned = horizontal.handle(1)->grab().toImage();
    // The same band a quarter turned: the top edge of one is the right edge of the other.
    QCOMPARE(band.pixelColor(5, 0), QColor(145, 145, 145));
    QCOMPARE(band.pixelColor(5, 9), QColor(142, 142, 142));
    QCOMPARE(turned.pixelColor(9, 5), QColor(145, 145, 145));
    QCOMPARE(turned.pixelColor(0, 5), QColor(142, 142, 142));
    // A clockwise quarter turn takes (x, y) of the 60 x 10 band to (9 - y, x): (5, 0) lands on (9,
    // 5), (5, 9) on (0, 5), and (5, 4) on (5, 5). The edges must match exactly, while the middle
    // may differ by two levels.
    QVERIFY(qAbs(band.pixelColor(5, 4).red() - turned.pixelColor(5, 5).red()) <= 2);
}

void TestSplitters::themes_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("expected");

    // States are bits that add up: 1 is hovered, 2 pressed, 4 focused and 8 disabled, so a hovered
    // and pressed handle is asked for as 3.
    const int background = StylizedSplitter::Background, handle = StylizedSplitter::Handle;
    QTest::newRow("upper-case name") << QStringList{"Handle-Normal.PNG"} << true << handle << 0 << "Handle-Normal.PNG";
    // The second file names a state but no part, and must be found as the hovered background.
    QTest::newRow("no state word is normal")
        << QStringList{"handle.png", "hovered.png"} << true << background << 1 << "hovered.png";
    QTest::newRow("two states") << QStringList{"handle.png", "handle-hovered-pressed.png"} << true << handle << 3
                                << "handle-hovered-pressed.png";
    // The doubled hyphen leaves an empty word between the part and the state, which must not spoil
    // the rest of the name.
    QTest::newRow("empty word skipped") << QStringList{"handle.png", "handle--hovered.png"} << true << handle << 1
                                        << "handle--hovered.png";
    QTest::newRow("background alone is invalid")
        << QStringList{"background.png"} << false << background << 0 << QString();
}

void TestSplitters::themes()
{
    QFETCH(QStringList, files);
    QFETCH(bool, valid);
    QFETCH(int, part);
    QFETCH(int, state);
    QFETCH(QString, expected);

    // Static, so the rows share one directory that lasts until the program ends. Each row's tag
    // names its own folder there; a path used twice would bring back the theme cached for the
    // earlier row.
    static QTemporaryDir dir;
    const QString folder = makeTheme(dir, QTest::currentDataTag(), files);
    StylizedSplitter splitter;
    if (!valid)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Invalid theme \"%1\"").arg(folder)));
    QCOMPARE(splitter.loadTheme(folder), valid);
    // A refused theme leaves the splitter on its built-in one.
    QCOMPARE(splitter.theme(), valid ? folder : QString(":/StylizedSplitter"));
    if (!valid)
        return;
    bool exact = false;
    const QPixmap *picture = StylizedSplitter::themePixmap(StylizedSplitter::ThemePart(part), state, folder, &exact);
    QVERIFY(picture);
    QVERIFY(exact);
    // In the row with two states the expected file is second in the list, at index 1, so the
    // pixmap must be 11 wide.
    QCOMPARE(picture->width(), 10 + files.indexOf(expected));
    // Every valid theme gets a greyed handle for a disabled splitter.
    QVERIFY(StylizedSplitter::themePixmap(StylizedSplitter::Handle, 8, folder, &exact));
    QVERIFY(exact);
}

void TestSplitters::defaultThemeFallsBackToNormal()
{
    StylizedSplitter splitter(Qt::Horizontal);
    filled(&splitter);
    const QColor normal = handleCentre(splitter);
    QVERIFY(normal.alpha() > 0);
    auto *handle = qobject_cast<StylizedSplitterHandle *>(splitter.handle(1));
    handle->setFocus();
    // Hovered, pressed and focused show the normal picture: the default theme has no others.
    for (int state : {1, 2, 4}) {
        // Starts as true, so the false checked below must come from the call.
        bool exact = true;
        // Compares pointers: the fallback has to hand out the very pixmap of the normal state, not
        // a copy that looks the same.
        QCOMPARE(StylizedSplitter::themePixmap(StylizedSplitter::Handle, state, ":/StylizedSplitter", &exact),
                 StylizedSplitter::themePixmap(StylizedSplitter::Handle, 0, ":/StylizedSplitter"));
        QVERIFY(!exact);
    }
    splitter.setEnabled(false);
    const QColor disabled = handleCentre(splitter);
    QVERIFY(handle->handleState() & 8);
    QCOMPARE(disabled.red(), disabled.green());
    QCOMPARE(disabled.green(), disabled.blue());
}

void TestSplitters::themeIsReadOncePerPath()
{
    QTemporaryDir dir;
    const QString folder = makeTheme(dir, "once", {"handle.png"});
    StylizedSplitter first, second, third;
    QVERIFY(first.loadTheme(folder));
    // Replaces the picture on disk by one 30 wide. The width of 10 found below then shows that the
    // second load took the theme from the cache. The new picture's pixels are left unset, as just
    // its width counts.
    QImage(30, 30, QImage::Format_ARGB32).save(folder + "/handle.png");
    QVERIFY(second.loadTheme(folder));
    QCOMPARE(StylizedSplitter::themePixmap(StylizedSplitter::Handle, 0, folder)->width(), 10);
    // The folder must still be there to be loaded, cached or not.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(!third.loadTheme(folder));
    QCOMPARE(third.theme(), QString(":/StylizedSplitter"));
}

void TestSplitters::stylizedHandleSize()
{
    // The default handle picture is 9 x 78, drawn for vertical handles.
    StylizedSplitter horizontal(Qt::Horizontal), vertical(Qt::Vertical);
    filled(&horizontal);
    filled(&vertical);
    QCOMPARE(horizontal.handle(1)->sizeHint(), QSize(9, 78));
    QCOMPARE(vertical.handle(1)->sizeHint(), QSize(78, 9));
    QCOMPARE(horizontal.handle(1)->minimumSizeHint(), QSize(9, 78));
    // Thin handles of this splitter are at least 10 pixels thick.
    horizontal.setThinHandles(true);
    QVERIFY(horizontal.handle(1)->sizeHint().width() >= 10);

    // The web import window's theme: a long handle picture.
    QVERIFY(horizontal.loadTheme(":/searchengine/splitter-theme"));
    // The minimum for thin handles must be off again for the hint to be the picture's own size.
    horizontal.setThinHandles(false);
    QCOMPARE(horizontal.handle(1)->sizeHint(), QSize(13, 502));
}

QTEST_MAIN(TestSplitters)
#include "tst_splitters.moc"
