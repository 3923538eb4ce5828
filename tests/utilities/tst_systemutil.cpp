#include "systemutil.h"
#include "testsupport.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestSystemUtil : public QObject
{
    Q_OBJECT
private slots:
    void loadScaledImage_data();
    void loadScaledImage();
    void executableFromCommand_data();
    void executableFromCommand();
    void storageLocation();
    void platformAnswers();
    void defaultBrowser_data();
    void defaultBrowser();
};

void TestSystemUtil::loadScaledImage_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("reduced") << QSize(400, 200) << "png" << QSize(100, 50);
    QTest::newRow("enlarged") << QSize(50, 50) << "png" << QSize(100, 100);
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
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("hello");
    }
    QImage image(8, 8, QImage::Format_RGB32);
    QSize full(1, 1);
    QCOMPARE(SystemUtil::loadScaledImage(file, &image, QSize(100, 100), &full), shown.isValid());
    QCOMPARE(image.isNull(), !shown.isValid());
    if (shown.isValid())
        QCOMPARE(image.size(), shown);
    QCOMPARE(full, stored.isValid() ? stored : QSize(-1, -1));
}

void TestSystemUtil::executableFromCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("executable");
    QTest::newRow("quoted path") << R"("C:\Program Files\Browser\browser.exe" -url "%1")"
                                 << "C:/Program Files/Browser/browser.exe";
    QTest::newRow("brackets end the run") << R"("C:\Program Files (x86)\Browser\browser.exe" "%1")"
                                          << "/Browser/browser.exe";
    QTest::newRow("any case") << R"(C:\Apps\VIEW.EXE)"
                              << "C:/Apps/VIEW.EXE";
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
    TestSupport::TempHome home;
    const QString documents = SystemUtil::storageLocation(0);
    QVERIFY(documents.endsWith('/'));
    QCOMPARE(documents, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + '/');
    QVERIFY(SystemUtil::storageLocation(1).endsWith('/'));
    QVERIFY(SystemUtil::storageLocation(2).endsWith('/'));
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
    const QByteArray handler = "[Added Associations]\nx-scheme-handler/http=other.desktop;\n"
                               "[Default Applications]\nx-scheme-handler/http=web.desktop;other.desktop;\n";
    QTest::newRow("absolute program") << handler << QByteArray("/bin/sh %u") << "/bin/sh";
    QTest::newRow("quoted program") << handler << QByteArray("\"/bin/sh\" --new %u") << "/bin/sh";
    QTest::newRow("program on the path") << handler << QByteArray("sh %u") << QStandardPaths::findExecutable("sh");
    QTest::newRow("program missing") << handler << QByteArray("/nonexistent/browser %u") << "";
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
    QVERIFY(QDir().mkpath(config) && QDir().mkpath(applications));
    QFile list(config + "/mimeapps.list");
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(mimeapps);
    list.close();
    QFile desktop(applications + "/web.desktop");
    QVERIFY(desktop.open(QIODevice::WriteOnly));
    desktop.write("[Desktop Action new]\nExec=/bin/false\n[Desktop Entry]\nType=Application\nExec=" + exec + "\n");
    desktop.close();
    QCOMPARE(SystemUtil::defaultBrowser(), browser);
}

QTEST_MAIN(TestSystemUtil)
#include "tst_systemutil.moc"
