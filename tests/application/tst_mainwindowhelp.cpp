#include "../help/helpfixture.h"

#include "applicationsettings.h"
#include "dialoganswerer.h"
#include "helplauncher.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "testsupport.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestMainWindowHelp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void helpTwiceGivesOneWindow();
    void f1OpensTheManual_data();
    void f1OpensTheManual();
    void geometryStoredOnHideRestoredOnFirstShow();
    void closeDeletesTheHelpWindow();
    void missingManualSaysSo();

private:
    QAction *helpAction(MainWindow &window) const;
    bool installManual();

    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<HelpFixture> m_manual;
};

void TestMainWindowHelp::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Its own per-user location: the launcher's test installs a manual of its own at the same time.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskMainWindowHelpTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
}

void TestMainWindowHelp::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    QApplication::setQuitOnLastWindowClosed(false);
    ApplicationSettings::instance()->load();
}

void TestMainWindowHelp::cleanup()
{
    m_manual.reset();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

bool TestMainWindowHelp::installManual()
{
    m_manual = std::make_unique<HelpFixture>();
    QString error;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/doc");
    const bool built = m_manual->build(&error, folder);
    if (!built)
        qWarning("%s", qPrintable(error));
    return built;
}

QAction *TestMainWindowHelp::helpAction(MainWindow &window) const
{
    for (QAction *menu : window.menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *action : menu->menu()->actions()) {
            if (action->text() == QLatin1String("Help Manual"))
                return action;
        }
    }
    return nullptr;
}

void TestMainWindowHelp::helpTwiceGivesOneWindow()
{
    QVERIFY(installManual());
    MainWindow window;
    QAction *help = helpAction(window);
    QVERIFY(help);
    QVERIFY(help->isEnabled());
    help->trigger();
    HelpWindow *first = HelpWindow::existingInstance();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    first->close();
    help->trigger();
    QCOMPARE(HelpWindow::existingInstance(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(window.findChildren<HelpWindow *>().size(), 1);
    delete first;
}

void TestMainWindowHelp::f1OpensTheManual_data()
{
    QTest::addColumn<bool>("fromOtherWindow");
    QTest::newRow("main window") << false;
    QTest::newRow("another window of the program") << true;
}

// The menu entry shows the desktop's key for the manual, and that key opens it.
void TestMainWindowHelp::f1OpensTheManual()
{
    QFETCH(bool, fromOtherWindow);
    QVERIFY(installManual());
    MainWindow window;
    QAction *help = helpAction(window);
    QVERIFY(help);
    QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
    window.show();
    QWidget other;
    QWidget *pressedIn = &window;
    if (fromOtherWindow) {
        other.show();
        pressedIn = &other;
    }
    pressedIn->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pressedIn));
    QVERIFY(!HelpWindow::hasInstance());
    QTest::keyClick(pressedIn, Qt::Key_F1);
    QVERIFY(HelpWindow::hasInstance());
    QVERIFY(HelpWindow::existingInstance()->isVisible());
    delete HelpWindow::existingInstance();
}

void TestMainWindowHelp::geometryStoredOnHideRestoredOnFirstShow()
{
    QVERIFY(installManual());
    ProfileRegistry *profile = ApplicationSettings::instance()->profile();
    {
        MainWindow window;
        helpAction(window)->trigger();
        HelpWindow *help = HelpWindow::existingInstance();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        help->setGeometry(120, 90, 900, 600);
        auto *splitter = help->findChild<QSplitter *>(QStringLiteral("splitter"));
        splitter->setSizes({300, 500});
        help->hide();
        QCOMPARE(profile->geo_help.size(), QSize(900, 600));
        QVERIFY(!profile->geo_help_state.isEmpty());
        // Later shows keep what the user left.
        help->show();
        help->setGeometry(30, 40, 620, 420);
        help->hide();
        help->show();
        QCOMPARE(help->size(), QSize(620, 420));
        help->hide();
        QCOMPARE(profile->geo_help.size(), QSize(620, 420));
        window.close();
        QVERIFY(!HelpWindow::hasInstance());
    }
    // A new run: the first show brings back the stored geometry and splitter.
    const QByteArray state = profile->geo_help_state;
    MainWindow window;
    helpAction(window)->trigger();
    HelpWindow *help = HelpWindow::existingInstance();
    QVERIFY(help);
    QCOMPARE(help->size(), QSize(620, 420));
    QCOMPARE(help->saveSplitterState(), state);
    delete help;
}

void TestMainWindowHelp::closeDeletesTheHelpWindow()
{
    QVERIFY(installManual());
    MainWindow window;
    window.show();
    helpAction(window)->trigger();
    QPointer<HelpWindow> help = HelpWindow::existingInstance();
    QVERIFY(help);
    QSignalSpy hidden(help.data(), &HelpWindow::aboutToHide);
    QVERIFY(window.close());
    QCOMPARE(hidden.size(), 1);
    QVERIFY(help.isNull());
    QVERIFY(!HelpWindow::hasInstance());
}

void TestMainWindowHelp::missingManualSaysSo()
{
    // A data folder without the shipped manual, and a per-user location without a copy.
    QTemporaryDir noManual;
    setHelpDataFolder(noManual.path());
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk Elsewhere"));
    MainWindow window;
    DialogAnswerer answers;
    helpAction(window)->trigger();
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    setHelpDataFolder(QString());
    QVERIFY(!HelpWindow::hasInstance());
    QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("The help system will not be available.")});
}

QTEST_MAIN(TestMainWindowHelp)
#include "tst_mainwindowhelp.moc"
