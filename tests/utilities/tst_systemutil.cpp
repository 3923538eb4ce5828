/*
 * Checks the static helpers of SystemUtil with Qt Test: reading and scaling pictures, cutting a
 * program path out of a command line, naming storage folders and finding the default browser. A
 * slot ending in _data fills a table, and the slot without that ending runs once per row, fetching
 * the columns by name. The tests share no state through the class. What a row needs is written
 * into a temporary folder or a temporary home, or read from the test data folder, before the
 * helper is called.
 */
#include "systemutil.h"
#include "testsupport.h"

#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestSystemUtil : public QObject
{
    Q_OBJECT
private slots:
    void loadScaledImage_data();
    void loadScaledImage();
    void readImage_data();
    void readImage();
    void executableFromCommand_data();
    void executableFromCommand();
    void storageLocation();
    void platformAnswers();
    void defaultBrowser_data();
    void defaultBrowser();
};

void TestSystemUtil::loadScaledImage_data()
{
    // An invalid size means that no picture is written for the row; the format then decides
    // between a text file and no file at all.
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("shown");
    // The box is 100 x 100 in this test. 400 x 200 is reduced by 4, the factor of the longer side,
    // which gives 100 x 50 and keeps the proportions.
    QTest::newRow("reduced") << QSize(400, 200) << "png" << QSize(100, 50);
    // Small pictures are scaled up too: 50 x 50 doubles to fill the box.
    QTest::newRow("enlarged") << QSize(50, 50) << "png" << QSize(100, 100);
    // Here the height decides: 120 * 100 / 360 is 33.3, which ends as a width of 33.
    QTest::newRow("jpeg portrait") << QSize(120, 360) << "jpg" << QSize(33, 100);
    QTest::newRow("missing") << QSize() << "" << QSize();
    QTest::newRow("not a picture") << QSize() << "txt" << QSize();
}

void TestSystemUtil::loadScaledImage()
{
    QFETCH(QSize, stored);
    QFETCH(QString, format);
    QFETCH(QSize, shown);
    QTemporaryDir dir;
    const QString file = dir.filePath("picture." + format);
    if (stored.isValid()) {
        QImage picture(stored, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(file));
    } else if (format == "txt") {
        // Local to this block on purpose: the destructor closes the file, so "hello" is on disk
        // before the helper reads it.
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("hello");
    }
    // The image and the size start with values no row expects, so a failing call that left them
    // untouched would be noticed.
    QImage image(8, 8, QImage::Format_RGB32);
    QSize full(1, 1);
    QCOMPARE(SystemUtil::loadScaledImage(file, &image, QSize(100, 100), &full), shown.isValid());
    QCOMPARE(image.isNull(), !shown.isValid());
    if (shown.isValid())
        QCOMPARE(image.size(), shown);
    // A file that cannot be read must report -1 x -1, not the 1 x 1 set above.
    QCOMPARE(full, stored.isValid() ? stored : QSize(-1, -1));
}

// Headers declaring a size past the bound are refused before anything is decoded: the two
// fixtures would take tens of seconds and gigabytes; the strip is cheap but as far out.
void TestSystemUtil::readImage_data()
{
    // An empty fixture name tells the test to write a picture of the stored size itself.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("enlarge");
    // The size expected from the reader; an invalid one means the picture is refused.
    QTest::addColumn<QSize>("read");
    // The size the header gives, which is reported even when the picture is refused. It is -1 x -1
    // when there is no file.
    QTest::addColumn<QSize>("declared");
    const QString jpeg = QStringLiteral("pictures/jpeg-header-declaring-23000x23000.jpg");
    const QString png = QStringLiteral("pictures/png-bomb-20000x20000.png");
    QTest::newRow("jpeg header of 23000 x 23000")
        << jpeg << QSize() << QSize() << false << QSize() << QSize(23000, 23000);
    QTest::newRow("jpeg header, scaled") << jpeg << QSize() << QSize(200, 200) << false << QSize()
                                         << QSize(23000, 23000);
    QTest::newRow("png bomb") << png << QSize() << QSize() << false << QSize() << QSize(20000, 20000);
    QTest::newRow("png bomb, scaled") << png << QSize() << QSize(200, 200) << true << QSize() << QSize(20000, 20000);
    // The bound applies to a single side: one pixel more than maxPictureSide is refused although
    // the strip is only one pixel high.
    QTest::newRow("one side past") << QString() << QSize(SystemUtil::maxPictureSide + 1, 1) << QSize() << false
                                   << QSize() << QSize(SystemUtil::maxPictureSide + 1, 1);
    // The bound itself is still allowed, so the comparison in the reader has to be inclusive.
    QTest::newRow("longest side") << QString() << QSize(SystemUtil::maxPictureSide, 1) << QSize() << false
                                  << QSize(SystemUtil::maxPictureSide, 1) << QSize(SystemUtil::maxPictureSide, 1);
    QTest::newRow("larger, reduced") << QString() << QSize(400, 200) << QSize(100, 100) << false << QSize(100, 50)
                                     << QSize(400, 200);
    // A picture that fits the box keeps its size unless enlarging is asked for.
    QTest::newRow("smaller, kept") << QString() << QSize(40, 20) << QSize(100, 100) << false << QSize(40, 20)
                                   << QSize(40, 20);
    // The factors are 2.5 for the width and 5 for the height; the smaller one wins and 40 x 20
    // becomes 100 x 50.
    QTest::newRow("smaller, enlarged") << QString() << QSize(40, 20) << QSize(100, 100) << true << QSize(100, 50)
                                       << QSize(40, 20);
    QTest::newRow("missing") << QStringLiteral("pictures/none.png") << QSize() << QSize() << false << QSize()
                             << QSize(-1, -1);
}

void TestSystemUtil::readImage()
{
    QFETCH(QString, fixture);
    QFETCH(QSize, stored);
    QFETCH(QSize, box);
    QFETCH(bool, enlarge);
    QFETCH(QSize, read);
    QFETCH(QSize, declared);
    QTemporaryDir dir;
    QString file = TestSupport::dataPath(fixture);
    if (fixture.isEmpty()) {
        file = dir.filePath("picture.png");
        // One byte per pixel keeps the longest strips small in memory.
        QImage picture(stored, QImage::Format_Grayscale8);
        picture.fill(Qt::darkGray);
        QVERIFY(picture.save(file));
    }
    QSize full;
    const QImage image = SystemUtil::readImage(file, box, enlarge, &full);
    // A null QImage has the size 0 x 0 while a default QSize is -1 x -1, so the refused rows need
    // this conversion.
    QCOMPARE(image.size(), read.isValid() ? read : QSize(0, 0));
    QCOMPARE(full, declared);
    // Unlike the size handed out by readImage, this one is valid only for a picture that would
    // really be read.
    QCOMPARE(SystemUtil::decodablePictureSize(file), read.isValid() ? declared : QSize(-1, -1));
    if (read.isValid())
        return;
    // The other readers go through the same bound.
    QImage loaded(8, 8, QImage::Format_RGB32);
    // A refusal has to clear the image passed in, which starts as 8 x 8, and still hand out the
    // declared size.
    QVERIFY(!SystemUtil::loadScaledImage(file, &loaded, QSize(100, 100), &full));
    QVERIFY(loaded.isNull());
    QCOMPARE(full, declared);
    QFile device(file);
    // The row without a file ends here, since there is nothing to open for the reader below.
    if (!device.exists())
        return;
    QVERIFY(device.open(QIODevice::ReadOnly));
    QImageReader reader(&device);
    // The overload taking a reader works on an open device, without a file name, and must refuse
    // the same pictures.
    QVERIFY(SystemUtil::readImage(reader, box, enlarge).isNull());
}

void TestSystemUtil::executableFromCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("executable");
    // The quotes and the arguments are dropped and the backslashes become slashes.
    QTest::newRow("quoted path") << R"("C:\Program Files\Browser\browser.exe" -url "%1")"
                                 << "C:/Program Files/Browser/browser.exe";
    // A bracket cannot be part of the path, so the match starts again after the closing one and
    // only the tail is returned.
    QTest::newRow("brackets end the run") << R"("C:\Program Files (x86)\Browser\browser.exe" "%1")"
                                          << "/Browser/browser.exe";
    // The ending is recognised in capitals, and the case of the path is kept.
    QTest::newRow("any case") << R"(C:\Apps\VIEW.EXE)"
                              << "C:/Apps/VIEW.EXE";
    // Without an .exe ending the result is an empty string.
    QTest::newRow("none") << "/usr/bin/firefox %u"
                          << "";
}

void TestSystemUtil::executableFromCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, executable);
    QCOMPARE(SystemUtil::executableFromCommand(command), executable);
}

void TestSystemUtil::storageLocation()
{
    // Declared before the first question about a location, so that it covers the whole test.
    TestSupport::TempHome home;
    const QString documents = SystemUtil::storageLocation(0);
    QVERIFY(documents.endsWith('/'));
    QCOMPARE(documents, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + '/');
    QVERIFY(SystemUtil::storageLocation(1).endsWith('/'));
    QVERIFY(SystemUtil::storageLocation(2).endsWith('/'));
    // Numbers without a folder, above or below the range, give an empty string and not a lone
    // slash.
    QVERIFY(SystemUtil::storageLocation(5).isEmpty());
    QVERIFY(SystemUtil::storageLocation(-1).isEmpty());
}

void TestSystemUtil::platformAnswers()
{
    QVERIFY(!SystemUtil::isClassicStyle());
    QVERIFY(!SystemUtil::windowsVersionName().isEmpty());
}

void TestSystemUtil::defaultBrowser_data()
{
    QTest::addColumn<QByteArray>("mimeapps");
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QString>("browser");
    // The two sections disagree: the associations name other.desktop, the defaults put web.desktop
    // first. Only web.desktop is written by the test, so reading the wrong section finds no
    // program.
    const QByteArray handler = "[Added Associations]\nx-scheme-handler/http=other.desktop;\n"
                               "[Default Applications]\nx-scheme-handler/http=web.desktop;other.desktop;\n";
    QTest::newRow("absolute program") << handler << QByteArray("/bin/sh %u") << "/bin/sh";
    QTest::newRow("quoted program") << handler << QByteArray("\"/bin/sh\" --new %u") << "/bin/sh";
    // The expected path is looked up at run time because the place of sh differs between systems.
    QTest::newRow("program on the path") << handler << QByteArray("sh %u") << QStandardPaths::findExecutable("sh");
    QTest::newRow("program missing") << handler << QByteArray("/nonexistent/browser %u") << "";
    // web.desktop exists in this row too, but it is registered for text/html and not for the http
    // scheme, so it must not be used.
    QTest::newRow("no handler") << QByteArray("[Default Applications]\ntext/html=web.desktop\n") << QByteArray("sh")
                                << "";
}

void TestSystemUtil::defaultBrowser()
{
    QFETCH(QByteArray, mimeapps);
    QFETCH(QByteArray, exec);
    QFETCH(QString, browser);
    TestSupport::TempHome home;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    // The folders need not exist in a fresh home, and opening a file does not create them.
    QVERIFY(QDir().mkpath(config) && QDir().mkpath(applications));
    QFile list(config + "/mimeapps.list");
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(mimeapps);
    // Closing flushes the buffer; the lookup opens the files by itself and would otherwise miss
    // the text.
    list.close();
    QFile desktop(applications + "/web.desktop");
    QVERIFY(desktop.open(QIODevice::WriteOnly));
    // The action section comes first with a program of its own. A parser that takes the first Exec
    // line would return /bin/false instead of the one under Desktop Entry.
    desktop.write("[Desktop Action new]\nExec=/bin/false\n[Desktop Entry]\nType=Application\nExec=" + exec + "\n");
    desktop.close();
    QCOMPARE(SystemUtil::defaultBrowser(), browser);
}

// Generates main(). The moc output is included below because a class with Q_OBJECT is defined in
// this source file.
QTEST_MAIN(TestSystemUtil)
#include "tst_systemutil.moc"
