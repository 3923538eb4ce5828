/*
 * Drives the help window through its actions, form widgets and help engine, as a user would, on a
 * small manual that the fixture builds once. Nearly every test makes its own window, lets
 * prepare() set the filter and wait for the contents, and then compares pages, buttons and tabs.
 * The wait matters because the engine builds its contents in a thread, and the topic buttons and
 * the parent link depend on them. Whatever answers a modal dialog or a print request is installed
 * before the action that opens it, since that action does not return until it is answered. There
 * is no clean-up between tests, so a test that changes the language sets English again itself.
 */
#include "dialoganswerer.h"
#include "helpfixture.h"
#include "helpviewer.h"
#include "helpwindow.h"
#include "modaldriver.h"
#include "testsupport.h"
#include "uitopicchooser.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QThread>

class TestHelpWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void singleWindow();
    void folders();
    void views();
    void repeatedFullView();
    void filterAtLanguageChange_data();
    void filterAtLanguageChange();
    void noCustomFiltersLeavesNone();
    void showSignals();
    void collectionReplaced();
    void pendingPageShownWhenContentsReady();
    void minimalHelpSwitchesOnce();
    void relativeAddress();
    void topicButtons_data();
    void topicButtons();
    void parentTopic_data();
    void parentTopic();
    void pagelessEntryChangesNothing();
    void searchWidensEveryWord();
    void searchWithoutMatchInTheLanguage_data();
    void searchWithoutMatchInTheLanguage();
    void searchPageFollowsTheLanguage();
    void chooserOnKeywordWithTwoPages_data();
    void chooserOnKeywordWithTwoPages();
    void pagesServedAfterTopicWindowCloses();
    void find_data();
    void find();
    void findWrapsAround();
    void findPreviousGoesBack();
    void printToPdf_data();
    void printToPdf();
    void compileWithoutSourcesSaysSo();
    void pictures();

private:
    // The window on the fixture, filtered to English and its contents ready.
    bool prepare(HelpWindow &window, const QString &filter = QStringLiteral("tarvisk en"));
    static QModelIndex entry(HelpWindow &window, const QList<int> &rows);

    HelpFixture m_fixture;
    QTemporaryDir m_languages;
    QObject m_urls;
};

void TestHelpWindow::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    QString error;
    QVERIFY2(m_fixture.build(&error), qPrintable(error));
    QVERIFY(HelpFixture::loadLanguages(m_languages.path(), {"en", "fr", "de"}));
    // Once a scheme has a handler, QDesktopServices no longer passes its addresses to the desktop,
    // so a test cannot open a browser.
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_urls, "deleteLater");
}

// The handlers refer to a member of this object, so they are removed while it still exists.
void TestHelpWindow::cleanupTestCase()
{
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    BwLocalization::setCurrentLanguage(QStringLiteral("en"));
}

// Gives false at once for a window without an engine, and otherwise after ten seconds without
// contents. An idle thread alone is not enough: the rows enter the model only when the end of the
// thread has been delivered, so they are waited for too.
bool TestHelpWindow::prepare(HelpWindow &window, const QString &filter)
{
    if (!window.helpEngine())
        return false;
    window.setCurrentFilter(filter);
    QHelpContentModel *model = window.helpEngine()->contentModel();
    return QTest::qWaitFor([model] { return !model->isCreatingContents() && model->rowCount() > 0; }, 10000);
}

// Walks down from the top level, one row for each step: {1} is the second top entry, {1, 0} its
// first child. A row that does not exist gives an invalid index, and the next step would start at
// the top level again, so the path must exist.
QModelIndex TestHelpWindow::entry(HelpWindow &window, const QList<int> &rows)
{
    QHelpContentModel *model = window.helpEngine()->contentModel();
    QModelIndex index;
    for (int row : rows)
        index = model->index(row, 0, index);
    return index;
}

void TestHelpWindow::singleWindow()
{
    QVERIFY(!HelpWindow::hasInstance());
    // Without an instance there is nothing to show the topic in, and the answer is false.
    QVERIFY(!HelpWindow::showTopic(QStringLiteral("child1")));
    HelpWindow *first = HelpWindow::instance(m_fixture.collectionFile(), nullptr);
    // The window exists already, so the second path is ignored and the first collection stays
    // open.
    HelpWindow *second = HelpWindow::instance(QStringLiteral("/elsewhere/manual.qhc"), nullptr);
    QCOMPARE(second, first);
    QCOMPARE(first->helpEngine()->collectionFile(), m_fixture.collectionFile());
    QVERIFY(prepare(*first));
    QVERIFY(HelpWindow::showTopic(QStringLiteral("child2")));
    // A topic is shown in the small view, without the tabs.
    QVERIFY(!first->isFullView());
    QTRY_COMPARE(first->viewer()->source(), HelpFixture::page("child2.html"));
    // The window has no parent, so the test deletes it. Deleting it must also clear the single
    // instance.
    delete first;
    QVERIFY(!HelpWindow::hasInstance());
}

void TestHelpWindow::folders()
{
    QTemporaryDir temp;
    HelpWindow window(QString(), nullptr);
    // The action is visible only if the source folder existed when setSourcePath was last called.
    const QAction *compile = window.form().aCompile;
    window.setSourcePath(temp.path() + QStringLiteral("/manuals/"));
    QVERIFY(!compile->isVisible());
    // Created later: only a new setSourcePath looks again.
    QVERIFY(QDir().mkpath(temp.path() + QStringLiteral("/manuals")));
    QVERIFY(!compile->isVisible());
    window.setSourcePath(temp.path() + QStringLiteral("/manuals/"));
    QVERIFY(compile->isVisible());
    // The output folder, unlike the source folder, is created by its setter, here with three
    // missing levels.
    window.setOutputPath(temp.path() + QStringLiteral("/a/b/c/"));
    QVERIFY(QFileInfo(temp.path() + QStringLiteral("/a/b/c")).isDir());
}

void TestHelpWindow::views()
{
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Ui_HelpWindow &ui = window.form();
    window.setSourcePath(m_fixture.folder());
    // Remembered so that it can be compared after the switch: the small view hides the home and
    // zoom actions but must leave this one as it was.
    const bool compileShown = ui.aCompile->isVisible();
    window.setFullView(false);
    QVERIFY(!ui.aToggleView->isChecked());
    QVERIFY(!window.isFullView());
    QVERIFY(ui.twDocks->isHidden());
    for (QAction *action : {ui.aHome, ui.aZoomIn, ui.aZoomOut, ui.aZoomReset})
        QVERIFY2(!action->isVisible(), qPrintable(action->objectName()));
    // The fourth entry of the tool bar is a separator that has to go together with the hidden
    // actions. The number depends on the order of the tool bar, so a new entry in front of it
    // shifts this check.
    QVERIFY(!ui.toolBar->actions().at(3)->isVisible());
    QVERIFY(ui.toolBar->actions().at(3)->isSeparator());
    QVERIFY(ui.aPrevious->isVisible());
    QVERIFY(ui.aNext->isVisible());
    QCOMPARE(ui.aCompile->isVisible(), compileShown);
    // The size includes the window frame. It is waited for because the window system may apply a
    // new size later.
    QTRY_COMPARE(window.frameGeometry().size(), QSize(850, 540));
    // In the small view the pane with the tabs has no width at all, and switching back must give
    // it 250 pixels again, within the same outer size.
    QCOMPARE(ui.splitter->sizes().value(0), 0);

    window.setFullView(true);
    QVERIFY(ui.aToggleView->isChecked());
    QVERIFY(!ui.twDocks->isHidden());
    QVERIFY(ui.aHome->isVisible());
    QTRY_COMPARE(ui.splitter->sizes().value(0), 250);
    QCOMPARE(window.frameGeometry().size(), QSize(850, 540));
}

void TestHelpWindow::repeatedFullView()
{
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    window.resize(400, 300);
    QSignalSpy toggled(window.form().aToggleView, &QAction::toggled);
    // A new window is in the full view already, so the action must not signal a change. The
    // standard size must be applied all the same, which is why the window was made smaller first.
    window.setFullView(true);
    QVERIFY(toggled.isEmpty());
    QVERIFY(window.form().aToggleView->isChecked());
    QCOMPARE(window.frameGeometry().size(), QSize(850, 540));
}

void TestHelpWindow::filterAtLanguageChange_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("filter");
    QTest::newRow("fr has its own") << "fr"
                                    << "tarvisk fr";
    QTest::newRow("de falls back to en") << "de"
                                         << "tarvisk en";
    QTest::newRow("en") << "en"
                        << "tarvisk en";
}

// The event is sent directly, so the window has handled it by the time the next line runs. A
// language with its own filter in the collection gets that one, and German, without one, gets the
// English filter.
void TestHelpWindow::filterAtLanguageChange()
{
    QFETCH(QString, language);
    QFETCH(QString, filter);
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QVERIFY(window.customFilters().contains(QStringLiteral("tarvisk fr")));
    QVERIFY(BwLocalization::setCurrentLanguage(language));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&window, &change);
    QCOMPARE(window.currentFilter(), filter);
    QCOMPARE(window.form().twDocks->tabText(2), QStringLiteral("Search"));
    // Set back by hand, as the tests after this one expect English.
    BwLocalization::setCurrentLanguage(QStringLiteral("en"));
}

void TestHelpWindow::noCustomFiltersLeavesNone()
{
    // A collection of a help file without custom filters.
    QTemporaryDir folder;
    const QString collection = folder.path() + QStringLiteral("/none.qhc");
    {
        QHelpEngineCore core(collection);
        QVERIFY(core.setupData());
        QVERIFY(core.registerDocumentation(m_fixture.folder() + QStringLiteral("/reference.qch")));
    }
    HelpWindow window(collection, nullptr);
    QVERIFY(window.customFilters().isEmpty());
    // A name the collection does not know must not be taken over, and the language change must not
    // invent a filter either: the current one stays empty.
    window.setCurrentFilter(QStringLiteral("something"));
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("fr")));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&window, &change);
    QVERIFY(window.currentFilter().isEmpty());
    BwLocalization::setCurrentLanguage(QStringLiteral("en"));
}

void TestHelpWindow::showSignals()
{
    HelpWindow window(QString(), nullptr);
    QSignalSpy shown(&window, &HelpWindow::aboutToShow);
    QSignalSpy hidden(&window, &HelpWindow::aboutToHide);
    window.show();
    window.hide();
    window.show();
    // Three calls give two shows and one hide. The flag sent with aboutToShow is true for the
    // first show of the window and false for the second.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).first().toBool(), true);
    QCOMPARE(shown.at(1).first().toBool(), false);
    QCOMPARE(hidden.size(), 1);
}

void TestHelpWindow::collectionReplaced()
{
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QCOMPARE(window.form().twDocks->count(), 3);
    // An empty path takes away the engine and its three tabs. The calls that follow check that the
    // window copes without an engine: filters are empty, no entry has a parent, and showHome
    // returns without harm.
    window.setCollectionFile(QString());
    QVERIFY(!window.helpEngine());
    QCOMPARE(window.form().twDocks->count(), 0);
    QVERIFY(window.currentFilter().isEmpty());
    QVERIFY(window.customFilters().isEmpty());
    QVERIFY(!window.hasParentNode());
    window.showHome();
    window.setCollectionFile(m_fixture.collectionFile());
    const QTabWidget *tabs = window.form().twDocks;
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Summary"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Index"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Search"));
    QVERIFY(prepare(window));
    QCOMPARE(window.homeUrl(), HelpFixture::page("index.html"));
    // A collection that is not there: the tabs, and no documentation in them.
    window.setCollectionFile(m_fixture.folder() + QStringLiteral("/missing.qhc"));
    QCOMPARE(tabs->count(), 3);
    QVERIFY(window.customFilters().isEmpty());
}

void TestHelpWindow::pendingPageShownWhenContentsReady()
{
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QVERIFY(prepare(window));
    // Two pages are loaded, so that there is a history to go back in. The checks at the end want
    // it gone after the filter has changed.
    window.setSource(HelpFixture::page("index.html"));
    window.setSource(HelpFixture::page("parent.html"));
    QHelpContentModel *model = window.helpEngine()->contentModel();
    QSignalSpy created(model, &QHelpContentModel::contentsCreated);
    // The French filter rebuilds the contents: a page asked for meanwhile waits for them, even
    // when the engine's thread has already ended by the time its start is heard of.
    bool creating = false;
    QUrl shownMeanwhile;
    // The direct connection runs this inside the emission of the signal, before control returns to
    // the event loop.
    connect(
        model, &QHelpContentModel::contentsCreationStarted, &window,
        [&] {
            // True only while no contentsCreated has been received, which proves that the page is
            // asked for before the new contents are in.
            creating = created.isEmpty();
            // The worst moment: the engine's thread is done, its end not yet delivered.
            QDeadlineTimer deadline(10000);
            // Waits without handling events, so the end of the thread can be reached but not
            // delivered.
            while (model->isCreatingContents() && !deadline.hasExpired())
                QThread::yieldCurrentThread();
            window.showHelp(HelpFixture::page("child2.html", QStringLiteral("fr")));
            shownMeanwhile = window.viewer()->source();
        },
        Qt::DirectConnection);
    window.setCurrentFilter(QStringLiteral("tarvisk fr"));
    QVERIFY(created.wait(10000));
    QVERIFY(creating);
    // The old page was still shown right after the request: the new address had only been noted as
    // pending.
    QCOMPARE(shownMeanwhile, HelpFixture::page("parent.html"));
    // Still pending just after the contents are reported ready. The page itself follows a little
    // later, hence the wait in the next line.
    QCOMPARE(window.pendingUrl(), HelpFixture::page("child2.html", QStringLiteral("fr")));
    QTRY_COMPARE(window.viewer()->source(), HelpFixture::page("child2.html", QStringLiteral("fr")));
    QVERIFY(!window.viewer()->isBackwardAvailable());
    QVERIFY(!window.form().aPrevious->isEnabled());
}

// The first small help leaves the full view and toggles the action once. The second finds the
// small view in place and must only change the page, while showHelp returns to the full view.
void TestHelpWindow::minimalHelpSwitchesOnce()
{
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QVERIFY(prepare(window));
    QSignalSpy toggled(window.form().aToggleView, &QAction::toggled);
    window.showMinimalHelp(HelpFixture::page("child1.html"));
    QCOMPARE(toggled.size(), 1);
    QVERIFY(!window.isFullView());
    window.showMinimalHelp(HelpFixture::page("child2.html"));
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(window.viewer()->source(), HelpFixture::page("child2.html"));
    window.showHelp(HelpFixture::page("index.html"));
    QVERIFY(window.isFullView());
}

void TestHelpWindow::relativeAddress()
{
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QVERIFY(prepare(window));
    // A bare file name has to be completed to the full help address. The text is checked as well,
    // because a matching address alone does not prove that the page was loaded.
    window.setSource(QUrl(QStringLiteral("child2.html")));
    QCOMPARE(window.viewer()->source(), HelpFixture::page("child2.html"));
    QVERIFY(window.viewer()->toPlainText().contains(QStringLiteral("Second child")));
}

// The buttons step between entries of one level. At the top are index.html, parent.html and Notes,
// which has no page. child1.html and child2.html lie under parent.html, and lonely.html lies alone
// under Notes. So child1.html has only a next topic and child2.html only a previous one.
void TestHelpWindow::topicButtons_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::newRow("first child") << "child1.html" << false << true;
    QTest::newRow("second child") << "child2.html" << true << false;
    QTest::newRow("only child") << "lonely.html" << false << false;
    // Notes comes next, an entry without a page to step to.
    QTest::newRow("before an entry without a page") << "parent.html" << true << false;
    QTest::newRow("top level") << "index.html" << false << true;
    // A page that the contents do not list has no neighbours, so both buttons are off.
    QTest::newRow("unknown page") << "empty.txt" << false << false;
}

void TestHelpWindow::topicButtons()
{
    QFETCH(QString, page);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QVERIFY(prepare(window));
    window.setSource(HelpFixture::page(page));
    QCOMPARE(window.form().pbPreviousTopic->isEnabled(), previous);
    QCOMPARE(window.form().pbNextTopic->isEnabled(), next);
}

void TestHelpWindow::parentTopic_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("hasParent");
    QTest::newRow("child") << "child1.html" << true;
    QTest::newRow("top level") << "index.html" << false;
    // There is an entry above it in the contents, but that entry has no page, so there is nowhere
    // to go up to.
    QTest::newRow("under an entry without a page") << "lonely.html" << false;
}

void TestHelpWindow::parentTopic()
{
    QFETCH(QString, page);
    QFETCH(bool, hasParent);
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(prepare(window));
    window.setSource(HelpFixture::page(page));
    QCOMPARE(window.hasParentNode(), hasParent);
    // The page's up link stays only where it leads somewhere.
    HelpViewer *view = window.viewer();
    // The link and its picture are in the page or gone together; leaving one of them would show a
    // picture that does nothing or a link that leads nowhere.
    QCOMPARE(view->toHtml().contains(QStringLiteral("helpwindow:parent")), hasParent);
    QCOMPARE(view->toHtml().contains(QStringLiteral("up.png")), hasParent);
    if (!hasParent)
        return;
    // A click on the up picture.
    QTextCursor cursor = view->document()->find(QStringLiteral("Up"));
    QVERIFY(!cursor.isNull());
    // Two positions before the word the cursor stands in front of the picture. Its rectangle is a
    // thin line at the picture's left edge, so the click goes 8 pixels to the right to land on the
    // picture.
    cursor.setPosition(cursor.selectionStart() - 2);
    view->ensureCursorVisible();
    QRect picture = view->cursorRect(cursor);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, picture.center() + QPoint(8, 0));
    QTRY_COMPARE(view->source(), HelpFixture::page("parent.html"));
    // The contents tree has to follow the page: row 1 of the top level is the parent's entry.
    QCOMPARE(window.helpEngine()->contentWidget()->currentIndex(), entry(window, {1}));
}

void TestHelpWindow::pagelessEntryChangesNothing()
{
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QVERIFY(prepare(window));
    window.setSource(HelpFixture::page("child1.html"));
    QHelpContentWidget *contents = window.helpEngine()->contentWidget();
    const QModelIndex notes = entry(window, {2});
    QCOMPARE(notes.data().toString(), QStringLiteral("Notes"));
    // The signal is emitted by hand in place of a mouse press on the entry.
    emit contents->pressed(notes);
    QCOMPARE(window.viewer()->source(), HelpFixture::page("child1.html"));
    // The step is taken from the page on show, child1.html, and not from the entry just pressed:
    // next leads to child2.html and previous back again.
    window.form().pbNextTopic->click();
    QCOMPARE(window.viewer()->source(), HelpFixture::page("child2.html"));
    window.form().pbPreviousTopic->click();
    QCOMPARE(window.viewer()->source(), HelpFixture::page("child1.html"));
}

// Each word without a star gets one, so "hel win*" is searched as "hel* win*", and a word that
// ends in a star does not get a second.
void TestHelpWindow::searchWidensEveryWord()
{
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QVERIFY(prepare(window));
    QHelpSearchEngine *search = window.helpEngine()->searchEngine();
    QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
    search->queryWidget()->setSearchInput(QStringLiteral("hel win*"));
    // Stands for pressing the search button of the query widget.
    emit search->queryWidget()->search();
    QCOMPARE(search->searchInput(), QStringLiteral("hel* win*"));
    QVERIFY(finished.wait(10000));
    // The busy cursor set for the search must be gone again, or it would stay over the whole
    // application.
    QTRY_VERIFY(!QApplication::overrideCursor());
}

void TestHelpWindow::searchWithoutMatchInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("shown");
    // French: the toolkit's catalogue holds the text under the context of an older release.
    QTest::newRow("French") << "fr"
                            << "tarvisk fr" << QString::fromUtf8("Votre recherche ne correspond à aucun document.");
    // German: its catalogue has the context the help library asks under.
    QTest::newRow("German") << "de"
                            << "tarvisk en"
                            << QString::fromUtf8(
                                   "Es wurden keine mit Ihrer Suche übereinstimmenden Dokumente gefunden.");
    QTest::newRow("English") << "en"
                             << "tarvisk en"
                             << "Your search did not match any documents.";
}

// A search that matches nothing says so in the interface language, as the toolkit's help
// catalogues of the system translate it.
void TestHelpWindow::searchWithoutMatchInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, filter);
    QFETCH(QString, shown);
    // The expected sentences come from Qt's own qt_help catalogues, so the French and German rows
    // need these installed.
    QVERIFY(BwLocalization::loadQtTranslators({QStringLiteral("qt_help")}, QString()));
    // A guard, because a failed check leaves the function early and the next test would otherwise
    // start in this row's language.
    const auto english = qScopeGuard([] { BwLocalization::setCurrentLanguage(QStringLiteral("en")); });
    QVERIFY(BwLocalization::setCurrentLanguage(language));
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QVERIFY(prepare(window, filter));
    QHelpSearchEngine *search = window.helpEngine()->searchEngine();
    QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
    search->queryWidget()->setSearchInput(QStringLiteral("zyxwvut"));
    emit search->queryWidget()->search();
    QVERIFY(finished.wait(10000));
    // The signal carries the number of hits. Zero makes sure that the sentence below belongs to a
    // search that ran and matched nothing.
    QCOMPARE(finished.first().first().toInt(), 0);
    // The result widget shows its text in an inner browser, which is reached by its type.
    auto *page = search->resultWidget()->findChild<QTextBrowser *>();
    QVERIFY(page);
    // The text may be written after the signal has arrived, so it is waited for, and on failure
    // the text that was found is printed.
    QTRY_VERIFY2(page->toPlainText().contains(shown), qPrintable(page->toPlainText()));
}

// Before any search the page says nothing, whatever the language changes; the results of a
// search come again in a new language, from its own pages.
void TestHelpWindow::searchPageFollowsTheLanguage()
{
    const auto english = qScopeGuard([] { BwLocalization::setCurrentLanguage(QStringLiteral("en")); });
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QVERIFY(prepare(window));
    window.setFullView(true);
    // The search tab must be in front, or the result page would not be visible and shownText would
    // be empty for the wrong reason.
    window.form().twDocks->setCurrentIndex(2);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QHelpSearchEngine *search = window.helpEngine()->searchEngine();
    auto *page = search->resultWidget()->findChild<QTextBrowser *>();
    QVERIFY(page);
    // A hidden page counts as empty, since the user sees nothing of what it holds.
    const auto shownText = [&] { return page->isVisible() ? page->toPlainText() : QString(); };
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&window, &change);
    // Lets work that the window may have put off until the event loop run, so that a text written
    // late is noticed too.
    QCoreApplication::processEvents();
    QVERIFY2(shownText().isEmpty(), qPrintable(shownText()));

    QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
    search->queryWidget()->setSearchInput(QStringLiteral("start"));
    emit search->queryWidget()->search();
    QVERIFY(finished.wait(10000));
    QTRY_VERIFY2(shownText().contains(QStringLiteral("Welcome")), qPrintable(shownText()));

    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("fr")));
    QApplication::sendEvent(&window, &change);
    QCOMPARE(window.currentFilter(), QStringLiteral("tarvisk fr"));
    // No search is started here: the window has to repeat the last one by itself after the filter
    // has changed, and this waits for that second end.
    QVERIFY(finished.wait(10000));
    QTRY_VERIFY2(shownText().contains(QStringLiteral("Bienvenue")), qPrintable(shownText()));
    // The English hits must be replaced and not merely joined by the French ones.
    QVERIFY2(!shownText().contains(QStringLiteral("Welcome")), qPrintable(shownText()));
}

void TestHelpWindow::chooserOnKeywordWithTwoPages_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("second topic displayed") << true;
    QTest::newRow("closed") << false;
}

void TestHelpWindow::chooserOnKeywordWithTwoPages()
{
    QFETCH(bool, accept);
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QVERIFY(prepare(window));
    window.setSource(HelpFixture::page("index.html"));
    QHelpIndexWidget *index = window.helpEngine()->indexWidget();
    // The keyword index is also filled in the background, so the keyword is waited for before it
    // is filtered.
    QTRY_VERIFY(window.helpEngine()->indexModel()->stringList().contains(QStringLiteral("topic")));
    index->filterIndices(QStringLiteral("topic"));
    QTRY_VERIFY(index->currentIndex().isValid());
    QStringList titles;
    ModalDriver driver;
    // Queued before the keyword is activated, because activateCurrentItem returns only after the
    // chooser has closed.
    driver.queue([&titles, accept](QWidget *dialog) {
        auto *chooser = qobject_cast<UITopicChooser *>(dialog);
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lwTopics"));
        for (int row = 0; row < list->count(); ++row)
            titles << list->item(row)->text();
        // Closing the chooser chooses nothing, so the window must stay on index.html.
        if (!accept) {
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close)->click();
            return;
        }
        // The row's position on screen is reliable only after the dialog has been laid out and
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QPoint second = list->visualItemRect(list->item(1)).center();
        // The single click makes the second row the current one, and the double click then accepts
        // it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
        Q_UNUSED(chooser)
    });
    index->activateCurrentItem();
    QCOMPARE(driver.seen(), QStringList{QStringLiteral("UITopicChooser")});
    QCOMPARE(titles, (QStringList{"First child", "Second child"}));
    QCOMPARE(window.viewer()->source(), HelpFixture::page(accept ? "child2.html" : "index.html"));
}

// Two engines are open on one collection. Closing the inner window must not take the pages away
// from the outer one. The text is compared, since the address would match even with an error page
// under it.
void TestHelpWindow::pagesServedAfterTopicWindowCloses()
{
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QVERIFY(prepare(window));
    {
        HelpWindow topic(m_fixture.collectionFile(), nullptr);
        QVERIFY(prepare(topic));
        topic.setSource(HelpFixture::page("child1.html"));
    }
    window.setSource(HelpFixture::page("child2.html"));
    QVERIFY(window.viewer()->toPlainText().contains(QStringLiteral("Second child")));
    QVERIFY(!window.viewer()->toPlainText().contains(QStringLiteral("Page not found")));
}

void TestHelpWindow::find_data()
{
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("found");
    QTest::newRow("any case") << false << true;
    QTest::newRow("case sensitive") << true << false;
}

// The page has "Ab" twice and never "ab". Typing "ab" with any case allowed selects the first
// match and highlights both, so two extra selections are expected; with case respected there are
// none and the field turns red.
void TestHelpWindow::find()
{
    QFETCH(bool, caseSensitive);
    QFETCH(bool, found);
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    window.show();
    QVERIFY(prepare(window));
    window.setSource(HelpFixture::page("child1.html"));
    const Ui_HelpWindow &ui = window.form();
    ui.cbFindCaseSensitive->setChecked(caseSensitive);
    // Opens the find bar, whose field takes the keys below.
    ui.aFind->trigger();
    QVERIFY(ui.wFind->isVisible());
    QTest::keyClicks(ui.leFind, QStringLiteral("ab"));
    HelpViewer *view = window.viewer();
    QCOMPARE(view->textCursor().selectedText(), found ? QStringLiteral("Ab") : QString());
    QCOMPARE(view->extraSelections().size(), found ? 2 : 0);
    QCOMPARE(ui.leFind->palette().color(QPalette::Active, QPalette::Base),
             found ? QColor(Qt::white) : QColor(255, 102, 102));
    QVERIFY(ui.lFind->isHidden());
    // Emptied: no highlighting, and the field says nothing was found.
    ui.leFind->clear();
    QVERIFY(view->extraSelections().isEmpty());
    QCOMPARE(ui.leFind->palette().color(QPalette::Active, QPalette::Base), QColor(255, 102, 102));
}

// The two matches on the page are visited as first, second, first. The label appears only for the
// step that passes the end of the page, and the next ordinary step hides it again. Return in the
// field does the same as the next button.
void TestHelpWindow::findWrapsAround()
{
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    window.show();
    QVERIFY(prepare(window));
    window.setSource(HelpFixture::page("child1.html"));
    const Ui_HelpWindow &ui = window.form();
    QTest::keyClicks(ui.leFind, QStringLiteral("Ab"));
    HelpViewer *view = window.viewer();
    const int first = view->textCursor().selectionStart();
    ui.tbFindNext->click();
    const int second = view->textCursor().selectionStart();
    QVERIFY(second > first);
    QVERIFY(ui.lFind->isHidden());
    ui.tbFindNext->click();
    QCOMPARE(view->textCursor().selectionStart(), first);
    QVERIFY(!ui.lFind->isHidden());
    QTest::keyClick(ui.leFind, Qt::Key_Return);
    QCOMPARE(view->textCursor().selectionStart(), second);
    QVERIFY(ui.lFind->isHidden());
}

void TestHelpWindow::findPreviousGoesBack()
{
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    window.show();
    QVERIFY(prepare(window));
    window.setSource(HelpFixture::page("child1.html"));
    const Ui_HelpWindow &ui = window.form();
    QTest::keyClicks(ui.leFind, QStringLiteral("Ab"));
    window.form().tbFindNext->click();
    const int second = window.viewer()->textCursor().selectionStart();
    // From the second match back to the first: the end of the page is not passed, so the label
    // stays hidden.
    ui.tbFindPrevious->click();
    QVERIFY(window.viewer()->textCursor().selectionStart() < second);
    QVERIFY(ui.lFind->isHidden());
}

void TestHelpWindow::printToPdf_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("printed") << true;
    QTest::newRow("cancelled") << false;
}

void TestHelpWindow::printToPdf()
{
    QFETCH(bool, accept);
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    QVERIFY(prepare(window));
    window.setSource(HelpFixture::page("child1.html"));
    QTemporaryDir folder;
    const QString pdf = folder.path() + QStringLiteral("/page.pdf");
    bool asked = false;
    // Takes the place of the print dialog: it sets up the printer, and its result stands for
    // accepting or cancelling. It captures locals by reference and has to be removed again before
    // the function ends.
    DialogSeam::setPrintHandler([&](QPrinter *printer) {
        asked = true;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return accept;
    });
    window.form().aPrint->trigger();
    DialogSeam::setPrintHandler(nullptr);
    QVERIFY(asked);
    QFile file(pdf);
    // The file name is set in both rows, so in the cancelled one a missing file shows that nothing
    // was printed.
    QCOMPARE(file.exists(), accept);
    if (accept) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        // These five bytes open a PDF file, so the output is more than an empty or foreign file.
        QVERIFY(file.read(5) == "%PDF-");
    }
}

void TestHelpWindow::compileWithoutSourcesSaysSo()
{
    HelpWindow window(QString(), nullptr);
    // Has to exist before the action is triggered, so that the message is answered and does not
    // wait for a user. No source folder was set on this window, which is what makes compiling
    // fail.
    DialogAnswerer answerer;
    window.form().aCompile->trigger();
    QCOMPARE(answerer.messageTexts(),
             QStringList{QStringLiteral("The manual could not be compiled. The diagnostic output tells why.")});
}

// Brings the window into its different looks and takes a picture of each. Apart from a few waits
// it compares nothing, so the order of the steps decides what the pictures show.
void TestHelpWindow::pictures()
{
    HelpWindow window(m_fixture.collectionFile(), nullptr);
    window.setSourcePath(m_fixture.folder());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(prepare(window));
    // As the launcher leaves it: the full view, sized.
    window.setFullView(true);
    window.showHelp(HelpFixture::page("child1.html"));
    window.helpEngine()->contentWidget()->expandAll();
    QTRY_COMPARE(window.viewer()->source(), HelpFixture::page("child1.html"));
    window.form().aFind->trigger();
    QTest::keyClicks(window.form().leFind, QStringLiteral("Ab"));
    // Typing selects the first of the two matches. Two clicks go to the second and round to the
    // first again, so that the label about passing the end is in the picture.
    window.form().tbFindNext->click();
    window.form().tbFindNext->click();
    TestSupport::grabForReview(&window, QStringLiteral("helpwindow-full"));
    window.form().twDocks->setCurrentIndex(1);
    TestSupport::grabForReview(window.form().twDocks, QStringLiteral("helpwindow-index"));
    window.form().twDocks->setCurrentIndex(2);
    TestSupport::grabForReview(window.form().twDocks, QStringLiteral("helpwindow-search"));
    window.form().twDocks->setCurrentIndex(0);
    window.showMinimalHelp(HelpFixture::page("child2.html"));
    // The tool bar is given time to drop its home button before the picture is taken.
    QTRY_VERIFY(window.form().toolBar->widgetForAction(window.form().aHome)->isHidden());
    TestSupport::grabForReview(&window, QStringLiteral("helpwindow-minimal"));
    // The map sorts by title, so "First child" comes first in the chooser although it is written
    // second here.
    QMap<QString, QUrl> links{{QStringLiteral("Second child"), HelpFixture::page("child2.html")},
                              {QStringLiteral("First child"), HelpFixture::page("child1.html")}};
    UITopicChooser chooser(links, QStringLiteral("topic"));
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    TestSupport::grabForReview(&chooser, QStringLiteral("helpwindow-chooser"));
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
