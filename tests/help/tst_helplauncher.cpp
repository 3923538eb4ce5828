/*
 * Tests how the manual is found on disk and how the help windows are opened on it. The locating
 * tests build a throwaway folder tree, call locateHelpDocumentation with its paths and compare the
 * folders that come back. The window tests go through process-wide state instead: the application
 * name, which decides the per-user folder, the help data folder, the interface language and the
 * main window. initTestCase puts a manual into the per-user folder of the name "Tarvisk", so a
 * test that changes the name or the data folder has to put it back. cleanup then drops the single
 * window and returns to English between tests.
 */
#include "dialoganswerer.h"
#include "helpfixture.h"
#include "helplauncher.h"
#include "helpwindow.h"
#include "modaldriver.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QMutex>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace
{
// Every message that reaches the output while it lives, from any thread: what the logging
// rules in force let through to a user's terminal.
class OutputCatcher
{
public:
    // One catcher may live at a time. The earlier handler is kept in a static, so a second catcher
    // would overwrite it with catchMessage itself and neither destructor could put the real one
    // back.
    OutputCatcher() { s_previous = qInstallMessageHandler(&OutputCatcher::catchMessage); }
    ~OutputCatcher() { qInstallMessageHandler(s_previous); }
    OutputCatcher(const OutputCatcher &) = delete;
    OutputCatcher &operator=(const OutputCatcher &) = delete;

    // Hands out a copy taken under the lock, since another thread may be adding a line at that
    // moment.
    static QStringList lines()
    {
        QMutexLocker lock(&s_mutex);
        return s_lines;
    }

private:
    // Qt calls the handler on the thread that logs, hence the mutex around the list. Messages are
    // recorded as "category: text" and are not passed on to the earlier handler, so they do not
    // show in the test's own output while a catcher lives.
    static void catchMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // The offscreen platform's own, which a desktop's platform plugin does not write.
        if (message.startsWith(QLatin1String("This plugin does not support ")))
            return;
        QMutexLocker lock(&s_mutex);
        s_lines << QStringLiteral("%1: %2").arg(QLatin1String(context.category), message);
    }

    static QtMessageHandler s_previous;
    static QMutex s_mutex;
    static QStringList s_lines;
};
QtMessageHandler OutputCatcher::s_previous = nullptr;
QMutex OutputCatcher::s_mutex;
QStringList OutputCatcher::s_lines;
} // namespace

class TestHelpLauncher : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void shippedBesideTheProgram();
    void perUserCopyRefreshedWhenOlder();
    void shippedManualMissing();
    void failedCopyKeepsTheOldCopy();
    void emptyUserLocationRemovesNothing();
    void sourceFolder_data();
    void sourceFolder();
    void filterName();
    void helpTwiceShowsOneWindowRefiltered();
    void topicInAModalWindow();
    void missingManualSaysSo_data();
    void missingManualSaysSo();
    void firstStartWritesNothing();

private:
    // A program folder two levels down in a temporary tree, and its data folder.
    struct Tree {
        // The tree goes from the disk together with this object. With a root of /tmp/x the paths
        // are /tmp/x/bin/program, /tmp/x/bin/program/datas/ and /tmp/x/user. They are only names
        // until writeFile or mkpath creates something there, and data() ends in a slash while
        // user() does not.
        QTemporaryDir root;
        QString executable() const { return root.path() + QStringLiteral("/bin/program"); }
        QString data() const { return executable() + QStringLiteral("/datas/"); }
        QString user() const { return root.path() + QStringLiteral("/user"); }
    };
    static bool writeFile(const QString &path, const QByteArray &data = "x");
    static bool touch(const QString &path, const QDateTime &time);

    HelpFixture m_fixture;
    QTemporaryDir m_languages;
};

// Creates the missing parent folders first and replaces the content of a file that exists. A
// folder that could not be made shows up as a failed open, and a short write also gives false.
bool TestHelpLauncher::writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

bool TestHelpLauncher::touch(const QString &path, const QDateTime &time)
{
    // Opened for reading and writing because setFileTime needs an open file, and opening it with
    // WriteOnly alone would empty it.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

void TestHelpLauncher::initTestCase()
{
    // Test mode moves the standard locations away from the user's real ones. The two names are
    // part of AppDataLocation, so all three calls have to come before the path is asked for below.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskHelpLauncherTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    // German is loaded as an interface language although the manual has no German filter: the fall
    // back to English in helpTwiceShowsOneWindowRefiltered depends on that.
    QVERIFY(HelpFixture::loadLanguages(m_languages.path(), {"en", "fr", "de"}));
    // The installed manual: the per-user copy, with no shipped one to refresh it from.
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/doc");
    QString error;
    QVERIFY2(m_fixture.build(&error, user), qPrintable(error));
}

void TestHelpLauncher::cleanupTestCase()
{
    // The folder is worked out from the application name in force now, one more reason for the
    // tests that rename the program to restore the name.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

// Qt Test runs this after each test function and after each row of a data-driven one, also when a
// check has failed halfway, so neither a window nor a language leaks into the next test.
void TestHelpLauncher::cleanup()
{
    destroyHelpWindow();
    BwLocalization::setCurrentLanguage(QStringLiteral("en"));
}

// Both candidates hold a collection: the datas folder two levels above the program path, and the
// program's own data folder. The first one wins and is used in place, so no per-user folder may
// appear.
void TestHelpLauncher::shippedBesideTheProgram()
{
    Tree tree;
    QVERIFY(writeFile(tree.root.path() + QStringLiteral("/datas/doc/manual.qhc")));
    QVERIFY(writeFile(tree.data() + QStringLiteral("doc/manual.qhc")));
    const HelpDocumentationPaths paths = locateHelpDocumentation(tree.executable(), tree.data(), tree.user());
    QCOMPARE(paths.outputPath, tree.root.path() + QStringLiteral("/datas/doc/"));
    QCOMPARE(paths.collectionFile, tree.root.path() + QStringLiteral("/datas/doc/manual.qhc"));
    QVERIFY(!QFileInfo::exists(tree.user()));
    QCOMPARE(paths.language, BwLocalization::currentLanguage());
}

void TestHelpLauncher::perUserCopyRefreshedWhenOlder()
{
    Tree tree;
    const QString shipped = tree.data() + QStringLiteral("doc/");
    QVERIFY(writeFile(shipped + QStringLiteral("manual.qhc"), "first"));
    QVERIFY(writeFile(shipped + QStringLiteral("manual_en.qch")));
    // Dated two days back, so that the copy made by the next call is not older than its source and
    // the call after it has no reason to refresh.
    QVERIFY(touch(shipped + QStringLiteral("manual.qhc"), QDateTime::currentDateTime().addDays(-2)));
    HelpDocumentationPaths paths = locateHelpDocumentation(tree.executable(), tree.data(), tree.user());
    const QString copy = tree.user() + QStringLiteral("/doc/");
    QCOMPARE(paths.outputPath, copy);
    QCOMPARE(paths.collectionFile, copy + QStringLiteral("manual.qhc"));
    QVERIFY(QFileInfo::exists(copy + QStringLiteral("manual_en.qch")));

    // Unchanged shipped files: the copy stays as it is.
    QVERIFY(writeFile(copy + QStringLiteral("marker")));
    paths = locateHelpDocumentation(tree.executable(), tree.data(), tree.user());
    QVERIFY(QFileInfo::exists(copy + QStringLiteral("marker")));

    // A newer shipped collection replaces the whole copy.
    QVERIFY(writeFile(shipped + QStringLiteral("manual.qhc"), "second"));
    // Set a day ahead, because the copy was made moments ago and the two times could otherwise be
    // too close to tell apart.
    QVERIFY(touch(shipped + QStringLiteral("manual.qhc"), QDateTime::currentDateTime().addDays(1)));
    paths = locateHelpDocumentation(tree.executable(), tree.data(), tree.user());
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral("marker")));
    QFile manual(copy + QStringLiteral("manual.qhc"));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    QCOMPARE(manual.readAll(), QByteArray("second"));
    // Neither neighbour folder may be left beside the copy once the refresh is over.
    QVERIFY(!QFileInfo::exists(tree.user() + QStringLiteral("/doc.new")));
    QVERIFY(!QFileInfo::exists(tree.user() + QStringLiteral("/doc.old")));
}

// The shipped folder has a help file but no manual.qhc, so it does not count as a manual. The copy
// the user already has stays in use, and the stray file is not mixed into it.
void TestHelpLauncher::shippedManualMissing()
{
    Tree tree;
    const QString copy = tree.user() + QStringLiteral("/doc/");
    QVERIFY(writeFile(copy + QStringLiteral("manual.qhc")));
    QVERIFY(writeFile(tree.data() + QStringLiteral("doc/manual_en.qch")));
    const HelpDocumentationPaths paths = locateHelpDocumentation(tree.executable(), tree.data(), tree.user());
    QCOMPARE(paths.outputPath, copy);
    QVERIFY(QFileInfo::exists(copy + QStringLiteral("manual.qhc")));
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral("manual_en.qch")));
}

void TestHelpLauncher::failedCopyKeepsTheOldCopy()
{
    Tree tree;
    // A user location so deep that a long file name no longer fits in a path beside it.
    QString user = tree.root.path();
    // Each pass adds a slash and at most 200 letters, which keeps every folder name within the
    // usual limit of 255. From 3649 characters the last pass adds 201 and ends at 3850; from 3840
    // it adds a slash and 10 letters and ends at 3851.
    while (user.size() < 3850)
        user += QLatin1Char('/') + QString(qMin(200, 3850 - user.size()), QLatin1Char('u'));
    const QString copy = user + QStringLiteral("/doc/");
    QVERIFY(writeFile(copy + QStringLiteral("manual.qhc"), "old"));
    // The old copy must be older than the shipped collection, or no refresh would be tried and the
    // test would pass without a failed copy.
    QVERIFY(touch(copy + QStringLiteral("manual.qhc"), QDateTime::currentDateTime().addDays(-2)));
    const QString shipped = tree.data() + QStringLiteral("doc/");
    QVERIFY(writeFile(shipped + QStringLiteral("manual.qhc"), "new"));
    // With 3850 characters in front, /doc/manual.qhc ends at 3865 and fits into Linux's path limit
    // of 4096. This name of 250 letters needs at least 3850 + 5 + 250 = 4105 and does not, so the
    // copying fails on this file.
    QVERIFY(writeFile(shipped + QString(250, QLatin1Char('n'))));
    // Has to be announced before the call. Qt Test also fails the test if the warning never comes,
    // so this line checks that the failure is reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Can't copy the documentation"));
    const HelpDocumentationPaths paths = locateHelpDocumentation(tree.executable(), tree.data(), user);
    QCOMPARE(paths.outputPath, copy);
    QFile manual(copy + QStringLiteral("manual.qhc"));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    QCOMPARE(manual.readAll(), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(user + QStringLiteral("/doc.new")));
}

// An empty location joined with /doc would name a folder at the root of the disk. The shipped
// folder is used in place instead, and its files must still be there afterwards.
void TestHelpLauncher::emptyUserLocationRemovesNothing()
{
    Tree tree;
    QVERIFY(writeFile(tree.data() + QStringLiteral("doc/manual.qhc")));
    const HelpDocumentationPaths paths = locateHelpDocumentation(tree.executable(), tree.data(), QString());
    QCOMPARE(paths.outputPath, tree.data() + QStringLiteral("doc/"));
    QVERIFY(QFileInfo::exists(tree.data() + QStringLiteral("doc/manual.qhc")));
}

// The expected text is appended to the root of the tree. In the second row no folder is created at
// all, so the fallback beside the program is returned without having to exist. In the third row
// both folders exist, and bin/manual is preferred to manuals.
void TestHelpLauncher::sourceFolder_data()
{
    QTest::addColumn<bool>("manuals");
    QTest::addColumn<bool>("built");
    QTest::addColumn<QString>("expected");
    QTest::newRow("manuals two levels up") << true << false << "/manuals/";
    QTest::newRow("none: beside the program") << false << false << "/bin/program/dochelpx_tarvisk/";
    QTest::newRow("the build's copy first") << true << true << "/bin/manual/";
}

void TestHelpLauncher::sourceFolder()
{
    QFETCH(bool, manuals);
    QFETCH(bool, built);
    QFETCH(QString, expected);
    Tree tree;
    if (manuals)
        QVERIFY(QDir().mkpath(tree.root.path() + QStringLiteral("/manuals")));
    if (built)
        QVERIFY(QDir().mkpath(tree.root.path() + QStringLiteral("/bin/manual")));
    const HelpDocumentationPaths paths = locateHelpDocumentation(tree.executable(), tree.data(), tree.user());
    QCOMPARE(paths.sourcePath, tree.root.path() + expected);
}

void TestHelpLauncher::filterName()
{
    QCOMPARE(helpFilterName(QStringLiteral("fr")), QStringLiteral("tarvisk fr"));
    // Empty because no help window exists here, which relies on the window of an earlier test
    // having been destroyed.
    QVERIFY(currentHelpLanguage().isEmpty());
}

void TestHelpLauncher::helpTwiceShowsOneWindowRefiltered()
{
    // A local widget that becomes the parent of the help window. The window is therefore
    // destroyed, and the launcher's pointer set to null, before this one goes out of scope.
    QWidget main;
    setHelpMainWindow(&main);
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("fr")));
    showHelpWindow();
    QVERIFY(HelpWindow::hasInstance());
    HelpWindow *window = HelpWindow::existingInstance();
    QVERIFY(window->isVisible());
    QCOMPARE(window->parentWidget(), &main);
    QVERIFY(window->windowFlags() & Qt::Tool);
    QCOMPARE(window->currentFilter(), QStringLiteral("tarvisk fr"));
    QCOMPARE(currentHelpLanguage(), QStringLiteral("fr"));
    // Waited for, because the page appears only after the help engine has built its contents in
    // the background.
    QTRY_COMPARE(window->viewer()->source(), HelpFixture::page("index.html", QStringLiteral("fr")));

    // Closing hides the window and keeps the object: the next showHelpWindow must bring back the
    // same pointer, filtered anew. German has no filter of its own, so the filter and the reported
    // help language are both English while the interface is German.
    window->close();
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("de")));
    showHelpWindow();
    QCOMPARE(HelpWindow::existingInstance(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->currentFilter(), QStringLiteral("tarvisk en"));
    QCOMPARE(currentHelpLanguage(), QStringLiteral("en"));
    QVERIFY(showHelpWindowTopic(QStringLiteral("child1")));
    QTRY_COMPARE(window->viewer()->source(), HelpFixture::page("child1.html"));

    closeHelpWindow();
    QVERIFY(!window->isVisible());
    destroyHelpWindow();
    QVERIFY(!HelpWindow::hasInstance());
    QVERIFY(currentHelpLanguage().isEmpty());
    setHelpMainWindow(nullptr);
}

void TestHelpLauncher::topicInAModalWindow()
{
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("fr")));
    ModalDriver driver;
    QString filter;
    QUrl shown;
    int minimumWidth = 0;
    Qt::WindowFlags flags;
    // Queued before showHelpTopic, because that call blocks in the dialog's own event loop and the
    // step has to run inside it. The findings are copied into locals, to be compared once the
    // dialog has closed, and reject() ends the loop.
    driver.queue([&](QWidget *dialog) {
        auto *window = qobject_cast<HelpWindow *>(dialog);
        QVERIFY(window);
        filter = window->currentFilter();
        minimumWidth = window->minimumWidth();
        flags = window->windowFlags();
        QTRY_COMPARE(window->viewer()->source(), HelpFixture::page("child2.html", QStringLiteral("fr")));
        shown = window->viewer()->source();
        window->reject();
    });
    QVERIFY(showHelpTopic(QStringLiteral("child2")));
    QCOMPARE(driver.seen(), QStringList{QStringLiteral("HelpWindow")});
    QCOMPARE(filter, QStringLiteral("tarvisk fr"));
    QCOMPARE(shown, HelpFixture::page("child2.html", QStringLiteral("fr")));
    QCOMPARE(minimumWidth, 750);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    // It shares nothing with the single window, which does not exist.
    QVERIFY(!HelpWindow::hasInstance());
}

void TestHelpLauncher::missingManualSaysSo_data()
{
    QTest::addColumn<bool>("topic");
    QTest::newRow("help window") << false;
    QTest::newRow("topic") << true;
}

void TestHelpLauncher::missingManualSaysSo()
{
    QFETCH(bool, topic);
    // Another program name: another per-user location, with no manual in it.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk Elsewhere"));
    // A data folder without the shipped manual.
    QTemporaryDir noManual;
    setHelpDataFolder(noManual.path());
    DialogAnswerer answers;
    ModalDriver driver(3000);
    if (topic)
        QVERIFY(!showHelpTopic(QStringLiteral("child1")));
    else
        showHelpWindow();
    // Restored before the checks: a failed check leaves the function at once, and the tests after
    // it would run under the wrong name and data folder.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    setHelpDataFolder(QString());
    QVERIFY(!HelpWindow::hasInstance());
    // The message is taken by the answerer, so the driver must have seen no dialog at all.
    QVERIFY(driver.seen().isEmpty());
    QCOMPARE(answers.messages().size(), 1);
    QCOMPARE(answers.messages().first().title, QStringLiteral("Can't get application settings"));
    QCOMPARE(answers.messages().first().text, QStringLiteral("The help system will not be available."));
}

// The first start on a fresh per-user data location copies the shipped manual there and opens
// on it, and the terminal hears nothing of it.
void TestHelpLauncher::firstStartWritesNothing()
{
    // Another program name: a per-user location of its own, empty.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk First Start"));
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Runs also when a check returns early. The window goes before the folder that holds its
    // collection is removed. The folder's path was worked out under the temporary name, so setting
    // the name back does not change what is deleted.
    const auto restore = qScopeGuard([&user] {
        destroyHelpWindow();
        setHelpDataFolder(QString());
        QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
        QDir(user).removeRecursively();
    });
    // A folder left by an aborted run would make this an ordinary start and not a first one.
    QVERIFY(!QFileInfo::exists(user));
    QTemporaryDir data;
    HelpFixture shipped;
    QString error;
    QVERIFY2(shipped.build(&error, data.filePath(QStringLiteral("doc"))), qPrintable(error));
    setHelpDataFolder(data.path());

    // Created after the fixture is built, so that only the launch is listened to. Being declared
    // after the guard, it is destroyed before the guard runs, and what the tidying writes is not
    // counted.
    const OutputCatcher output;
    showHelpWindow();
    HelpWindow *window = HelpWindow::existingInstance();
    QVERIFY(window);
    QSignalSpy indexed(window->helpEngine()->searchEngine(), &QHelpSearchEngine::indexingFinished);
    QTRY_COMPARE_WITH_TIMEOUT(window->viewer()->source(), HelpFixture::page("index.html"), 20000);
    // The index may have been finished while the line above waited for the page. Waiting for
    // another signal would then run into the timeout, so the count is looked at first.
    QVERIFY(indexed.count() > 0 || indexed.wait(20000));
    QCOMPARE(window->currentFilter(), QStringLiteral("tarvisk en"));
    QVERIFY(QFileInfo::exists(user + QStringLiteral("/doc/manual.qhc")));
    // On failure the caught lines themselves become the failure message.
    QVERIFY2(output.lines().isEmpty(), qPrintable(output.lines().join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestHelpLauncher)
#include "tst_helplauncher.moc"
