/*
 * Runs a MainWindow against a version list served over loopback HTTP, with an installed version
 * list in a temporary folder and opened links caught in a list. init() runs before each data row:
 * it resets the settings, starts a new server and points the static address registry and version
 * folder at the test's own, so it has to come before a window is made. A check ends
 * asynchronously, so the tests wait for the manager's checkFinished signal before they count
 * requests, dialogs, messages and caught addresses.
 */
#include "applicationsettings.h"
#include "appversionmanager.h"
#include "dialoganswerer.h"
#include "loopbackhttpserver.h"
#include "mainwindow.h"
#include "modaldriver.h"
#include "templatecollection.h"
#include "testsupport.h"
#include "urlregistry.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Receives the addresses the program hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by its name, given as "open" in initTestCase(), so it has to
    // stay a slot taking one QUrl.
    void open(const QUrl &url) { urls << url; }
};

// The main window's version check: once per run after a collection with masks opened, every
// time the user asks, and the download page of a newer version opened only from the update
// server.
class TestMainWindowUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void oncePerRunAndWhenAsked();
    void downloadPage_data();
    void downloadPage();

private:
    static QAction *checkAction(MainWindow &window);
    // Whether the program was told to quit: an event loop then ends at once.
    static bool quitRequested();

    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<LoopbackHttpServer> m_server;
    // Written once in initTestCase() and shared by all rows, unlike the home and the server, which
    // init() makes anew.
    QTemporaryDir m_versions;
    UrlCatcher m_catcher;
};

namespace
{
const QString versionPath = QStringLiteral("/resources/version.xml");

// A version list with a single entry. The address is escaped because it lands inside an XML
// attribute, and both values go in with one arg() call, so a percent sequence in the address is
// not taken for a placeholder.
QByteArray list(const QString &number, const QString &url)
{
    return QStringLiteral("<?xml version=\"1.0\"?><version><version_list><OBJECT><edition val=\"\"/>"
                          "<auto_notification val=\"true\"/><os val=\"\"/><number val=\"%1\"/><url val=\"%2\"/>"
                          "</OBJECT></version_list></version>")
        .arg(number, url.toHtmlEscaped())
        .toUtf8();
}
} // namespace

void TestMainWindowUpdate::initTestCase()
{
    // QSettings finds its storage by these names, so they are set before init() clears it: the
    // clearing then hits the tests' own settings.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    QVERIFY(m_versions.isValid());
    QFile installed(m_versions.filePath(QStringLiteral("version.xml")));
    QVERIFY(installed.open(QIODevice::WriteOnly));
    // The number both tests compare with: 1.2.7 from the server is the same version, 9.0.0 a newer
    // one.
    installed.write(list(QStringLiteral("1.2.7"), QString()));
    installed.close();
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_catcher, "open");
}

void TestMainWindowUpdate::cleanupTestCase()
{
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestMainWindowUpdate::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    // Otherwise closing the last window could ask for a quit as well, and quitRequested() could
    // not tell it from the one the update makes.
    QApplication::setQuitOnLastWindowClosed(false);
    QSettings().clear();
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->load();
    settings->showWelcomeWidgetAtStartup = true;
    settings->currentCollection.clear();
    m_server = std::make_unique<LoopbackHttpServer>();
    // The server listens before its address is asked for and written into the registry.
    QVERIFY(m_server->listen());
    UrlRegistry::setUrl(QStringLiteral("version_xml"), m_server->url(versionPath).toString());
    AppVersionManager::setVersionFolder(m_versions.path());
    m_catcher.urls.clear();
}

void TestMainWindowUpdate::cleanup()
{
    m_server.reset();
    UrlRegistry::setUrl(QStringLiteral("version_xml"), QString());
    AppVersionManager::setVersionFolder(QString());
}

QAction *TestMainWindowUpdate::checkAction(MainWindow &window)
{
    // Looks one level deep, at the direct entries of each menu, and compares the English text, so
    // the window must not be translated. Each entry of the menu bar has to carry a menu.
    for (QAction *menu : window.menuBar()->actions())
        for (QAction *action : menu->menu()->actions())
            if (action->text() == QLatin1String("Check app changes"))
                return action;
    return nullptr;
}

bool TestMainWindowUpdate::quitRequested()
{
    // With a quit pending, exec() returns -1 without running the timer, which gives true.
    // Otherwise the timer ends the loop with 1, which gives false.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
    return loop.exec() != 1;
}

void TestMainWindowUpdate::oncePerRunAndWhenAsked()
{
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), QStringLiteral("One"), 0).isEmpty());
    // A second collection tells "once per run" from "once per collection".
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Two"), 0).isEmpty());
    m_server->route(versionPath, LoopbackHttpServer::content(list(QStringLiteral("1.2.7"), QString()), "text/xml"));
    DialogAnswerer answers;
    ModalDriver modals(20000);
    // The structure check that ends every opening runs by itself.
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAction *check = checkAction(window);
    QVERIFY(check);
    QVERIFY(check->isEnabled());
    AppVersionManager *manager = window.appVersionManager();
    // Watching starts before the collection opens, so the signal of the automatic check cannot be
    // missed.
    QSignalSpy finished(manager, &AppVersionManager::checkFinished);

    QVERIFY(window.openCollection(QStringLiteral("One"), true));
    QVERIFY(finished.wait(10000));
    QCOMPARE(m_server->requestCount(versionPath), 1);
    // The same version, found by a check nobody asked for: nothing shown.
    QVERIFY(modals.seen().isEmpty());
    QVERIFY(answers.messages().isEmpty());

    QVERIFY(window.openCollection(QStringLiteral("Two"), true));
    // Gives a check queued by the second opening the chance to start, so that the two lines below
    // would notice it.
    QCoreApplication::processEvents();
    QVERIFY(!manager->isChecking());
    QCOMPARE(m_server->requestCount(versionPath), 1);

    // Asked for, the check runs every time and answers.
    for (int asked = 1; asked <= 2; ++asked) {
        check->trigger();
        QVERIFY(finished.wait(10000));
        // The automatic check made the first request, so the count goes to 2 and then 3, while the
        // dialogs seen go to 1 and then 2.
        QCOMPARE(m_server->requestCount(versionPath), 1 + asked);
        QCOMPARE(modals.seen().size(), asked);
        QCOMPARE(modals.seen().last(), QStringLiteral("UIUpdate"));
    }
    QVERIFY(m_catcher.urls.isEmpty());
}

void TestMainWindowUpdate::downloadPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("opened");

    // Scheme and host vary separately: this row alone has both https and the host of the update
    // server. Its address names no port and is still expected to open.
    QTest::newRow("https on the update server") << "https://127.0.0.1/get/9.0.0.html" << true;
    QTest::newRow("http on the update server") << "http://127.0.0.1/get/9.0.0.html" << false;
    QTest::newRow("https elsewhere") << "https://example.org/get/9.0.0.html" << false;
    QTest::newRow("local file") << "file:///tmp/setup.desktop" << false;
    QTest::newRow("none") << QString() << false;
}

void TestMainWindowUpdate::downloadPage()
{
    QFETCH(QString, page);
    QFETCH(bool, opened);
    m_server->route(versionPath, LoopbackHttpServer::content(list(QStringLiteral("9.0.0"), page), "text/xml"));
    DialogAnswerer answers;
    ModalDriver modals(20000);
    // Queued before the check starts, since the dialog comes up while the test is waiting for the
    // signal.
    modals.queue([](QWidget *dialog) { ModalDriver::clickOk(dialog); });
    MainWindow window;
    // Only the update check's signal opens a page.
    window.onLaunchAppUpdateDownload();
    QVERIFY(answers.messages().isEmpty());

    QSignalSpy finished(window.appVersionManager(), &AppVersionManager::checkFinished);
    window.onCheckAppChanges();
    QVERIFY(finished.wait(10000));
    QCOMPARE(modals.seen(), QStringList{"UIUpdate"});
    QCOMPARE(window.appVersionManager()->availableVersion().number(), QStringLiteral("9.0.0"));
    if (opened) {
        // Accepting the page has two effects, checked together: the address reaches the desktop
        // unchanged and the program is told to quit.
        QCOMPARE(m_catcher.urls, QList<QUrl>{QUrl(page)});
        QVERIFY(answers.messages().isEmpty());
        QVERIFY(quitRequested());
        // One turn of the main loop takes the quit back for the next rows.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        // exec() drops the pending quit as it starts. Left in place, it would end the event loops
        // of later rows at once, among them the one in finished.wait().
        QCoreApplication::exec();
    } else {
        QVERIFY(m_catcher.urls.isEmpty());
        // A refused page leaves exactly one message, and the program keeps running.
        QCOMPARE(answers.messages().size(), 1);
        QVERIFY(answers.messages().first().text.startsWith(
            QLatin1String("The download page of the new version is not on the update server")));
        QVERIFY(!quitRequested());
    }
}

QTEST_MAIN(TestMainWindowUpdate)
#include "tst_mainwindowupdate.moc"
