/*
 * Drives a real MainWindow over collections that are made on disk for each test, and checks what
 * can be seen of it: titles, entries, status bar, dialogs and the settings left behind. init()
 * gives each run a new temporary home and puts the process-wide ApplicationSettings back to its
 * starting state, since it outlives the single tests. Modal dialogs block the call that opens
 * them, so a test first queues its answers with DialogAnswerer or ModalDriver, then triggers the
 * entry, and reads the results once the call has returned. Much of the window's work finishes in
 * the event loop, hence the many waiting checks.
 */
#include "aboutdialog.h"
#include "actionitem.h"
#include "actiontoolbar.h"
#include "applicationsettings.h"
#include "collectionmodel.h"
#include "collectionregistry.h"
#include "collectionspace.h"
#include "collectionwidget.h"
#include "dbfactory.h"
#include "dialoganswerer.h"
#include "dialogseam.h"
#include "firstmaskdialog.h"
#include "gui_actionitem.h"
#include "gui_splitterregistry.h"
#include "guiproxy.h"
#include "mainwindow.h"
#include "mainwindowstatusbar.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "modaldriver.h"
#include "qzbarwidget.h"
#include "searchdriverfactory.h"
#include "searchdriverproperties.h"
#include "sqlmodel.h"
#include "startup.h"
#include "stylizedbutton.h"
#include "templatecollection.h"
#include "testsupport.h"
#include "ui_welcomewidget.h"
#include "uisettings.h"
#include "viewpanel.h"
#include "viewpanelcontext.h"
#include "welcomewidget.h"
#include "wktooltip.h"

#include <QAbstractItemView>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

// The main window as a user meets it: its menus, designer mode, collections opened, failing
// and closed, and what a close leaves for the next start.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs the slots in the order of their declaration, initTestCase() once and init()
    // again before every data row.
    void initTestCase();
    void init();
    void menuTitles();
    void menuRoles_data();
    void menuRoles();
    void designerMode();
    void designerButtonShowsTheTipsPicture();
    void languageChangeRebuildsEdition();
    void typedWordOpensScanner();
    void openFilterAndClose();
    void splitRememberedAcrossOpenings_data();
    void splitRememberedAcrossOpenings();
    void failedOpenings_data();
    void failedOpenings();
    void foreignTriggersAreAsked_data();
    void foreignTriggersAreAsked();
    void collectionWithoutMask_data();
    void collectionWithoutMask();
    void closeKeepsCollectionForNextStart_data();
    void closeKeepsCollectionForNextStart();
    void movedCollectionClosedToTheStartPage();
    void nothingActsWithoutCollection_data();
    void nothingActsWithoutCollection();
    void openingMessagesUnderTheirCollection_data();
    void openingMessagesUnderTheirCollection();
    void startPageSettingsAndAbout();
    void newSearchDriversAnnounced();
    void debugEntryShowsTheSynchronizationDialog();
    void webSiteEntrySaysWhyItIsOff();
    // Last: its "Quit" ends the process's event loops, so no later dialog could run.
    void everyEntryActsOrSaysWhy();

private:
    // Gives the folder of the new collection, ending in a slash so that file names can be appended
    // directly; an empty result means failure, which the callers check.
    QString makeCollection(const QString &name, int records);
    // Selects every row the current view shows, once it shows that many.
    static bool selectAllShown(MainWindow &window, int rows);
    static QList<QAction *> menuEntries(QMenu *menu);
    static QMenu *menuTitled(MainWindow &window, const QString &title);

    std::unique_ptr<TestSupport::TempHome> m_home;
};

void TestMainWindow::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
}

void TestMainWindow::init()
{
    // Assigning alone would construct the new home while the old one still existed; the reset puts
    // the end of the old one first.
    m_home.reset();
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    // A close turns quitting on the last window on; each test starts as the program does.
    QApplication::setQuitOnLastWindowClosed(false);
    // Clears what is stored under the organisation and application names set in initTestCase(), so
    // nothing passes from one test to the next this way.
    QSettings().clear();
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->load();
    // Set by hand after load(), because the object is shared by all tests and an earlier one may
    // have changed these fields.
    settings->showWelcomeWidgetAtStartup = true;
    settings->currentCollection.clear();
}

QString TestMainWindow::makeCollection(const QString &name, int records)
{
    return makeTemplateCollection(m_home->spacesPath(), name, records);
}

// Waits up to 20 seconds for the row count to be exactly the one given, then hands one index per
// row to the view. At least one row must be asked for, since the first index also becomes the
// current one. False means that the rows never appeared.
bool TestMainWindow::selectAllShown(MainWindow &window, int rows)
{
    // Asked anew at each try, because the controller may have no panel yet, or another one, by the
    // time the rows arrive.
    const auto model = [&window]() -> QAbstractItemModel * {
        ViewPanel *panel = window.controller()->currentViewPanelWidget();
        return panel ? panel->context()->model : nullptr;
    };
    if (!QTest::qWaitFor([&] { return model() && model()->rowCount() == rows; }, 20000))
        return false;
    QPersistentModelIndexList all;
    for (int row = 0; row < rows; ++row)
        all.append(QPersistentModelIndex(model()->index(row, 0)));
    window.controller()->currentViewPanelWidget()->collectionWidget()->setSelection(all, all.first(),
                                                                                    QAbstractItemView::EnsureVisible);
    return true;
}

// Flattens a menu in the order shown: separators are dropped, and a submenu is replaced by its own
// entries. Several tests pick entries by their position in this list, so a new menu entry shifts
// those numbers.
QList<QAction *> TestMainWindow::menuEntries(QMenu *menu)
{
    QList<QAction *> entries;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu())
            entries << menuEntries(action->menu());
        else
            entries << action;
    }
    return entries;
}

// Finds hidden menus too, as visibility is not looked at. Null means that no menu has this title.
QMenu *TestMainWindow::menuTitled(MainWindow &window, const QString &title)
{
    for (QAction *action : window.menuBar()->actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

void TestMainWindow::menuTitles()
{
    MainWindow window;
    QStringList shown;
    for (QAction *action : window.menuBar()->actions())
        if (action->isVisible())
            shown << action->text();
    QCOMPARE(shown, (QStringList{"File", "Edition", "View", "Options", "Advanced customization", "Help"}));
    // "Debug" is missing from the visible titles above and yet found here: the menu exists but is
    // hidden.
    QVERIFY(menuTitled(window, QStringLiteral("Debug")));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tarvisk"));
    QVERIFY(window.debugSqlAction()->isCheckable());
    QVERIFY(!window.debugSqlAction()->isChecked());
    // The web import is offered only for a collection that the drivers can fill.
    QVERIFY(window.importFromWebAction());
    QVERIFY(menuEntries(window.editMenu()).contains(window.importFromWebAction()));
    QCOMPARE(window.importFromWebAction()->text(), QStringLiteral("Import an item from Web..."));
    // No collection is open in this window, so the entry has to be there but out of sight.
    QVERIFY(!window.importFromWebAction()->isVisible());
}

void TestMainWindow::menuRoles_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entry");
    // The role travels as an int, so that the enum need not be made known to Qt's meta type system
    // for the data table.
    QTest::addColumn<int>("role");
    // On macOS Qt moves entries to the application menu according to their role, so a wrong role
    // would put them in the wrong place there.
    QTest::newRow("settings") << "Options"
                              << "Settings..." << int(QAction::PreferencesRole);
    QTest::newRow("quit") << "File"
                          << "Quit" << int(QAction::QuitRole);
    QTest::newRow("about") << "Help"
                           << "About..." << int(QAction::AboutRole);
    QTest::newRow("check") << "Help"
                           << "Check app changes" << int(QAction::ApplicationSpecificRole);
}

void TestMainWindow::menuRoles()
{
    QFETCH(QString, menu);
    QFETCH(QString, entry);
    QFETCH(int, role);
    MainWindow window;
    QMenu *found = menuTitled(window, menu);
    QVERIFY(found);
    QAction *action = nullptr;
    for (QAction *candidate : menuEntries(found))
        if (candidate->text() == entry)
            action = candidate;
    QVERIFY(action);
    QCOMPARE(int(action->menuRole()), role);
}

void TestMainWindow::designerMode()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu *advanced = menuTitled(window, QStringLiteral("Advanced customization"));
    QVERIFY(advanced);
    // The list is read once and used to the end of the test: the entries must change their state
    // in place when the designer is unlocked, not be replaced by new ones.
    const QList<QAction *> entries = menuEntries(advanced);
    QCOMPARE(entries.size(), 4);
    QAction *customizeView = entries.at(1);
    QCOMPARE(customizeView->text(), QStringLiteral("Customize main view"));
    // While the designer is locked the first three entries are off. The fourth is left out of the
    // loop; at the end of the test it has to be enabled although the other entries are off again.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!entries.at(i)->isEnabled());
    QVERIFY(!window.rightDesignerToolbar()->isVisible());
    QCOMPARE(window.designerModeAction()->text(), QStringLiteral("Unlock"));
    // This is the shortcut with no collection open; openFilterAndClose() expects Ctrl+U once one
    // is.
    QCOMPARE(window.designerModeAction()->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_B));

    // The menu's action is triggered and the other one is checked afterwards: the two are separate
    // objects that must keep the same state and text.
    window.designerModeMenuAction()->trigger();
    QVERIFY(window.designerModeAction()->isChecked());
    QCOMPARE(window.designerModeAction()->text(), QStringLiteral("Lock"));
    QCOMPARE(window.designerModeMenuAction()->text(), QStringLiteral("Lock"));
    QVERIFY(window.rightDesignerToolbar()->isVisible());
    QVERIFY(window.leftDesignerToolbar()->isVisible());
    QVERIFY(customizeView->isEnabled());
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Customize mask"));
    QCOMPARE(entries.at(2)->text(), QStringLiteral("Advanced settings"));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(entries.at(i)->isEnabled());
        QVERIFY(!entries.at(i)->toolTip().contains(QStringLiteral("not available yet")));
    }
    TestSupport::grabForReview(&window, QStringLiteral("mainwindow-designer"));

    // The strip's request to close designer mode.
    emit window.rightDesignerToolbar()->trigger_closeDesignerMode();
    // The request came from the strip and from neither action, so both have to be brought back to
    // unchecked.
    QVERIFY(!window.designerModeAction()->isChecked());
    QVERIFY(!window.designerModeMenuAction()->isChecked());
    QVERIFY(!window.rightDesignerToolbar()->isVisible());
    QVERIFY(!customizeView->isEnabled());
    QVERIFY(entries.at(3)->isEnabled());
}

namespace
{

// How far apart two pictures look once brought to one size: the mean difference of their
// premultiplied channels, from 0 (alike) to 1.
double pictureDistance(const QImage &a, const QImage &b)
{
    // Smooth scaling to 16 by 16 averages neighbouring pixels, so a different original size or
    // softer edges hardly count, while another shape or colour does.
    const QSize size(16, 16);
    const auto normalised = [&size](const QImage &image) {
        // With premultiplied channels a fully transparent pixel is zero throughout, so a colour
        // hidden beneath it adds nothing to the distance.
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage first = normalised(a);
    const QImage second = normalised(b);
    double sum = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) +
                   qAbs(qAlpha(p) - qAlpha(q));
        }
    // The divisor is the largest sum possible, 255 for each of 4 channels in 256 pixels. Opaque
    // white against full transparency gives 1; pictures that differ by 51 in every channel give 51
    // / 255 = 0.2.
    return sum / (255.0 * 4 * size.width() * size.height());
}

} // namespace

// The "Designer locked" tip asks for a click on the icon it shows in the tool bar: while the
// designer is locked, the tool bar's designer button shows that picture.
void TestMainWindow::designerButtonShowsTheTipsPicture()
{
    QVERIFY(!makeCollection(QStringLiteral("Library"), 1).isEmpty());
    MainWindow window;
    window.resize(1024, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DialogAnswerer answers;
    QVERIFY(window.openCollection(QStringLiteral("Library"), true));
    // The tool bar may be null, so it is asked for its button only when it exists; the next check
    // then fails cleanly on a null button.
    StylizedButton *button = window.toolBar() ? window.toolBar()->designerButton() : nullptr;
    QVERIFY(button && button->isVisible());
    // The button shares the window's own action, which is why triggering that action at the end of
    // the test also changes the button.
    QCOMPARE(button->defaultAction(), window.designerModeAction());
    QVERIFY(!button->isChecked());

    window.controller()->showDesignerLockedMessage(button);
    WKToolTip *tip = window.controller()->designerLockedTip();
    QVERIFY(tip && tip->isVisible());
    // Captures the path from the colon on: src='qrc:/a/b.png' gives ":/a/b.png", the form in which
    // QImage opens a resource.
    static const QRegularExpression source(QStringLiteral("<img [^>]*src='qrc(:/[^']+)'"));
    const QRegularExpressionMatch match = source.match(tip->html());
    QVERIFY2(match.hasMatch(), qPrintable(tip->html()));
    const QImage tipPicture(match.captured(1));
    QVERIFY(!tipPicture.isNull());
    // The Off state is the one that an unchecked button shows, which here means the locked
    // designer.
    const QImage buttonPicture = button->icon().pixmap(button->iconSize(), QIcon::Normal, QIcon::Off).toImage();
    QVERIFY(!buttonPicture.isNull());
    const double distance = pictureDistance(buttonPicture, tipPicture);
    // The limit of 0.05 allows a mean difference of nearly 13 of the 255 steps per channel, enough
    // for scaling but not for another picture.
    QVERIFY2(distance < 0.05, qPrintable(QString::number(distance)));
    TestSupport::grabForReview(tip, QStringLiteral("mainwindow-designer-tip"));
    TestSupport::grabForReview(window.toolBar(), QStringLiteral("mainwindow-toolbar-locked"));
    window.designerModeAction()->trigger();
    QVERIFY(button->isChecked());
    TestSupport::grabForReview(window.toolBar(), QStringLiteral("mainwindow-toolbar-unlocked"));
}

// Drivers that came with this version and want a key are named over the window once shown;
// one that works as it comes joins the settings without a word.
void TestMainWindow::newSearchDriversAnnounced()
{
    SearchDriverFactory::registerDrivers();
    ApplicationSettings *settings = ApplicationSettings::instance();
    SearchDriverFactory::installInto(settings);
    // The settings of an older version knew the first driver only.
    settings->backendsProperties.clear();
    // The type number is looked up by the driver's name, and -1 stays if no driver is called that.
    int amazon = -1;
    for (const SearchDriverFactory::Infos &info : SearchDriverFactory::infos())
        if (info.name == QLatin1String("Amazon"))
            amazon = info.type;
    QVERIFY(amazon >= 0);
    // From here on Amazon is the only driver that the settings know, so the others count as new
    // when the window is shown.
    settings->backendsProperties.append(SearchDriverFactory::createProperties(amazon));

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The tip is put up from the event loop after the window is shown, not within show() itself.
    QTRY_VERIFY_WITH_TIMEOUT(!window.findChildren<WKToolTip *>().isEmpty(), 5000);
    const QList<WKToolTip *> tips = window.findChildren<WKToolTip *>();
    QCOMPARE(tips.size(), 1);
    // The tip may delete itself when its time is over. The QPointer then turns null, which the
    // wait below accepts as gone.
    QPointer<WKToolTip> tip = tips.first();
    const QString html = tip->html();
    QVERIFY(html.contains(QStringLiteral("New search drivers are available and require configuration:<ul>")));
    const int bdgest = html.indexOf(QStringLiteral(">BDGest</span></li>"));
    const int discogs = html.indexOf(QStringLiteral(">Discogs</span></li>"));
    // indexOf() gives -1 for a missing name. Asking for a position above 0 and for the second name
    // behind the first checks both the presence and the order.
    QVERIFY2(bdgest > 0 && discogs > bdgest, qPrintable(html));
    // Exactly two drivers are announced. AlloCine needs no key and is left out of the tip, yet it
    // appears among the settings below.
    QCOMPARE(html.count(QStringLiteral("<li>")), 2);
    QVERIFY(!html.contains(QStringLiteral("AlloCine")));
    QCOMPARE(html.count(QStringLiteral("font-weight: bold")), 2);
    TestSupport::grabForReview(tip, QStringLiteral("mainwindow-new-drivers"));
    // Announced or not, all new drivers must have been added to the settings, behind the one that
    // was known before.
    QStringList names;
    for (XmlObjectMapping *item : qAsConst(settings->backendsProperties.items))
        names << SearchDriverFactory::nameOf(qobject_cast<SearchDriverProperties *>(item)->type());
    QCOMPARE(names, (QStringList{"Amazon", "BDGest", "Discogs", "AlloCine"}));
    // It goes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!tip || !tip->isVisible(), 15000);

    // Shown again in the same run: every driver is known now.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Called directly as well, so that the test doesn't depend on whether a second show() leads to
    // a check.
    window.checkForNewSearchDrivers();
    for (WKToolTip *other : window.findChildren<WKToolTip *>())
        QVERIFY(!other->isVisible());
    // The settings outlive this test, so the drivers are taken out again for those that follow.
    settings->setSearchDriverTypes({}, {});
    settings->backendsProperties.clear();
}

void TestMainWindow::debugEntryShowsTheSynchronizationDialog()
{
    MainWindow window;
    QMenu *debug = menuTitled(window, QStringLiteral("Debug"));
    QVERIFY(debug);
    // Stays null unless the text is found exactly as it is spelt in the menu.
    QAction *entry = nullptr;
    for (QAction *action : menuEntries(debug))
        if (action->text() == QLatin1String("DB synchro dialo"))
            entry = action;
    QVERIFY(entry);
    DialogAnswerer answers;
    ModalDriver modals;
    bool closeable = false;
    // Runs while trigger() below is blocked in the dialog. The reject is queued, so it is carried
    // out by the dialog's own event loop after this callback has returned.
    modals.queue([&closeable](QWidget *dialog) {
        // Without a collection nothing runs, so the dialog's own close answers at once.
        closeable = dialog->isVisible();
        TestSupport::grabForReview(dialog, QStringLiteral("debug-synchronization-dialog"));
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    entry->trigger();
    // The driver records the class names of the dialogs it met, so this also shows that no second
    // dialog came.
    QCOMPARE(modals.seen(), QStringList{"DatabaseSynchronizerDialog"});
    QVERIFY(closeable);
    QVERIFY(answers.messages().isEmpty());
}

// This build knows no web site of the maker: the entry is off and says so, in each language.
void TestMainWindow::webSiteEntrySaysWhyItIsOff()
{
    MainWindow window;
    QMenu *help = menuTitled(window, QStringLiteral("Help"));
    QVERIFY(help);
    QAction *entry = nullptr;
    for (QAction *action : menuEntries(help))
        if (action->text() == QLatin1String("Visit Tarvisk Website..."))
            entry = action;
    QVERIFY(entry);
    QVERIFY(!entry->isEnabled());
    QCOMPARE(entry->toolTip(), MainWindow::noWebSiteText());
    // sendEvent() delivers at once and takes no ownership, so the event may live on the stack.
    // When it returns, the window has already changed its texts.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&window, &change);
    // The text is asked for again after the event: a change of language must not leave the entry
    // with another tool tip or none.
    QCOMPARE(entry->toolTip(), MainWindow::noWebSiteText());
    QVERIFY(!entry->toolTip().contains(QStringLiteral("not available yet")));
}

// Walks through all menus without an open collection. A disabled entry must give a reason in its
// tool tip, and an enabled one must have a visible effect when triggered. "Quit" is kept back for
// the end, as it closes the window that the others need.
void TestMainWindow::everyEntryActsOrSaysWhy()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<QAction *> entries;
    for (QAction *menu : window.menuBar()->actions())
        entries << menuEntries(menu->menu());
    // Guards against a list that came out nearly empty, with which the loop would pass after
    // checking next to nothing.
    QVERIFY(entries.size() > 25);
    QAction *quit = nullptr;
    for (QAction *action : qAsConst(entries)) {
        const QString text = action->text();
        if (!action->isEnabled()) {
            // A tool tip that only repeats the entry's text is no reason, so it is refused like an
            // empty one.
            QVERIFY2(!action->toolTip().isEmpty() && action->toolTip() != text, qPrintable(text));
            continue;
        }
        if (action->menuRole() == QAction::QuitRole) {
            quit = action;
            continue;
        }
        // Made anew for each entry, so the messages and dialogs counted below belong to this entry
        // alone.
        DialogAnswerer answers;
        ModalDriver modals(5000);
        modals.queue([](QWidget *dialog) { QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection); });
        const bool checked = action->isChecked();
        const QString title = window.windowTitle();
        // Takes the set of visible top-level windows; comparing the sets before and after the
        // trigger shows which windows the entry has opened.
        const auto shownWindows = [] {
            QSet<QWidget *> shown;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible())
                    shown.insert(top);
            return shown;
        };
        const QSet<QWidget *> shownBefore = shownWindows();
        action->trigger();
        QCoreApplication::processEvents();
        // A window that opens without blocking (the help window) counts as an answer too.
        QSet<QWidget *> opened = shownWindows();
        opened.subtract(shownBefore);
        // One sign is enough: a message, a modal dialog, a changed check mark, another window
        // title or a new window.
        const bool changed = !answers.messages().isEmpty() || !modals.seen().isEmpty() ||
                             action->isChecked() != checked || window.windowTitle() != title || !opened.isEmpty();
        // Closed before the next entry, for which the same window would otherwise be there already
        // and not count as opened.
        for (QWidget *top : qAsConst(opened))
            top->close();
        QVERIFY2(changed, qPrintable(text));
        // An empty message would count as an answer above without telling the user anything, so
        // each one must have a text.
        for (const DialogSeam::MessageRequest &message : answers.messages())
            QVERIFY2(!message.text.isEmpty(), qPrintable(text));
        // Checkable entries go back, so that the next entries meet the window as it was.
        if (action->isCheckable() && action->isChecked() != checked)
            action->trigger();
        QCoreApplication::processEvents();
    }
    QVERIFY(quit);
    quit->trigger();
    QVERIFY(!window.isVisible());
    // Quitting has to save the settings, not only close the window.
    QVERIFY(QFileInfo::exists(ApplicationSettings::instance()->settingsFilePath()));
    // Quit outside the main loop leaves every later modal loop returning at once; one turn of
    // the main loop takes that back for the tests after this one.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    // The zero timer fires in the first turn of this loop and calls exit(), without which exec()
    // would not come back.
    QCoreApplication::exec();
}

void TestMainWindow::languageChangeRebuildsEdition()
{
    MainWindow window;
    const QList<QAction *> before = menuEntries(window.editMenu());
    // The old entries are used for this count only. After the language change the menu is asked
    // again, because its entries are made anew and the old pointers may no longer be valid.
    QCOMPARE(before.size(), 7);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&window, &change);
    const QList<QAction *> after = menuEntries(window.editMenu());
    QStringList texts;
    for (QAction *action : after)
        texts << action->text();
    // The order matters as well as the texts: other tests take the record entries by position,
    // from the third to the sixth.
    QCOMPARE(texts, (QStringList{"Undo", "Redo", "Edit records...", "Duplicate records...", "Remove records...",
                                 "Duplicate records with an another mask...", "Import an item from Web..."}));
    // No selection: the new record entries are disabled like the old ones.
    for (int i = 2; i < after.size() - 1; ++i)
        QVERIFY(!after.at(i)->isEnabled());
    // The new web import entry still reaches the controller: without a collection it opens a
    // window that has no mask to fill.
    QCOMPARE(window.importFromWebAction(), after.last());
    // Triggered through the new action, which shows that its connection was made again and not
    // only its text.
    after.last()->trigger();
    QVERIFY(window.controller()->webImportWindow());
    window.controller()->closeWebImportAndCard();
    QVERIFY(!window.controller()->webImportWindow());
    // The undo entry still follows the window's stack.
    window.undoStack()->push(new QUndoCommand(QStringLiteral("edit")));
    // Undo is the first entry. It can only become enabled here if the rebuilt entry is tied to the
    // same stack as the old one.
    QVERIFY(after.first()->isEnabled());
}

void TestMainWindow::typedWordOpensScanner()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    DialogAnswerer answers;
    // One letter short of the word: no scanner may appear yet. The single key after it completes
    // the word.
    QTest::keyClicks(&window, QStringLiteral("open_pixcod"));
    QVERIFY(window.findChildren<QZBarWidget *>().isEmpty());
    QTest::keyClick(&window, Qt::Key_E);
    QVERIFY(answers.messages().isEmpty());
    const QList<QZBarWidget *> scanners = window.findChildren<QZBarWidget *>();
    QCOMPARE(scanners.size(), 1);
    // The scanner deletes itself after closing, and the QPointer lets the test see this happen
    // without touching a dead object.
    QPointer<QZBarWidget> scanner = scanners.first();
    QVERIFY(scanner->isWindow());
    QVERIFY(scanner->isVisible());
    TestSupport::grabForReview(scanner, QStringLiteral("mainwindow-scanner"));
    // Its codes go to the controller as the keyboard's do: the web import looks them up.
    emit scanner->barcodeDetected(QStringLiteral("9782266233200"));
    QVERIFY(window.controller()->webImportWindow());
    // close() returns false while the widget refuses to close, so the call is repeated until it is
    // accepted.
    QTRY_VERIFY(scanner->close());
    QTRY_VERIFY(!scanner);
    window.controller()->closeWebImportAndCard();
}

void TestMainWindow::openFilterAndClose()
{
    QVERIFY(!makeCollection(QStringLiteral("Library"), 12).isEmpty());
    MainWindow window;
    window.resize(1024, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TestSupport::grabForReview(&window, QStringLiteral("mainwindow-empty"));
    DialogAnswerer answers;
    QVERIFY(window.openCollection(QStringLiteral("Library"), true));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tarvisk - Library"));
    QCOMPARE(ApplicationSettings::instance()->currentCollection, QStringLiteral("Library"));
    QVERIFY(window.toolBar());
    // Without a collection the same action has Ctrl+B, as designerMode() checks; opening one
    // switches the shortcut.
    QCOMPARE(window.designerModeAction()->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_U));
    QVERIFY(window.centralWidget());

    QObject *controller = window.controller()->signalSource();
    // The signal is looked up by its signature at run time, and -1 means that the object has no
    // such signal. The steps above need no records and have been checked by then; what follows is
    // skipped.
    if (!controller || controller->metaObject()->indexOfSignal("collectionOpened()") < 0)
        QSKIP("The collection controller of this build shows no records.");

    ActionItem *allRecords = nullptr;
    // The entries of the side panel are told apart by their id, not by their text. An item may
    // have no element behind it, so that is checked first.
    for (ActionItem *item : window.findChildren<ActionItem *>())
        if (item->actionElement() && item->actionElement()->guiId() == QLatin1String("all_records"))
            allRecords = item;
    QVERIFY(allRecords);
    QTest::mouseClick(allRecords, Qt::LeftButton, Qt::NoModifier, allRecords->rect().center());
    QAbstractItemView *shown = nullptr;
    // The lambda is called again at each try and searches all views afresh, since the one that
    // will show the records may not exist at the first. It is done when a visible view has all 12
    // rows.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>())
                if (view->isVisible() && view->model() && view->model()->rowCount() == 12)
                    shown = view;
            return shown != nullptr;
        }(),
        10000);
    QTRY_COMPARE_WITH_TIMEOUT(window.statusBarWidget()->itemsText(), QStringLiteral("12 element(s)"), 10000);
    QVERIFY(allRecords->isSelected());
    // The simple list holds none of them.
    ActionItem *favourites = nullptr;
    for (ActionItem *item : window.findChildren<ActionItem *>())
        if (item->actionElement() && item->actionElement()->guiId() == QLatin1String("favourites"))
            favourites = item;
    // A collection without this list is accepted, and the filter check is then left out.
    if (favourites) {
        QTest::mouseClick(favourites, Qt::LeftButton, Qt::NoModifier, favourites->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(window.statusBarWidget()->itemsText(), QStringLiteral("0 element(s)"), 10000);
        // Going back to all records shows that the filter is lifted again: from 0 elements the
        // count has to return to 12.
        QTest::mouseClick(allRecords, Qt::LeftButton, Qt::NoModifier, allRecords->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(window.statusBarWidget()->itemsText(), QStringLiteral("12 element(s)"), 10000);
    }
    TestSupport::grabForReview(&window, QStringLiteral("mainwindow-collection"));

    // Closing must undo all that opening has set: the title, the remembered collection and the
    // count in the status bar.
    window.closeCollection();
    QCOMPARE(window.windowTitle(), QStringLiteral("Tarvisk"));
    QVERIFY(ApplicationSettings::instance()->currentCollection.isEmpty());
    QVERIFY(window.statusBarWidget()->itemsText().isEmpty());
    // Drawing the window once more shows that it can still be painted after the collection's
    // widgets are gone.
    QVERIFY(!window.grab().isNull());
}

void TestMainWindow::splitRememberedAcrossOpenings_data()
{
    // The sizes to be stored, in pixels, for the filter panel and the views; applied tells whether
    // the panel must then open at the stored width. An empty list writes no registry at all.
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<bool>("applied");
    QTest::newRow("the user's split") << QList<int>{190, 589} << true;
    QTest::newRow("none stored") << QList<int>{} << false;
    // Sizes that make no sense must be passed over, and the panel then gets a width within its
    // usual limits.
    QTest::newRow("huge and negative") << QList<int>{999999999, -5} << false;
}

void TestMainWindow::splitRememberedAcrossOpenings()
{
    QFETCH(QList<int>, stored);
    QFETCH(bool, applied);
    const QString folder = makeCollection(QStringLiteral("Library"), 3);
    QVERIFY(!folder.isEmpty());
    const QString registryPath = folder + CollectionRegistry::fileName();
    // Writes the registry as an earlier session would have left it, under the key that the window
    // uses for its central splitter.
    if (!stored.isEmpty()) {
        CollectionRegistry registry;
        auto *entry = new GUI_splitterRegistry;
        entry->splitter_sizes = stored;
        registry.objects().insert(QStringLiteral("central"), entry);
        QVERIFY(registry.saveFile(registryPath, nullptr));
    }
    MainWindow window;
    // The window is given its size before the opening. 190 and 589 add up to 779, so the stored
    // split fits this width nearly unchanged.
    window.resize(780, 580);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DialogAnswerer answers;
    QVERIFY(window.openCollection(QStringLiteral("Library"), true));
    auto *central = qobject_cast<QSplitter *>(window.centralWidget());
    QVERIFY(central);
    QCOMPARE(central->count(), 2);
    // The panel of filters is at most 200 pixels wide; the views take the rest.
    QTRY_VERIFY(central->sizes().at(1) > 500);
    // A few pixels of tolerance for the splitter's handle and rounding: a stored 190 may come out
    // between 184 and 196.
    if (applied)
        QVERIFY2(qAbs(central->sizes().first() - stored.first()) <= 6,
                 qPrintable(QString::number(central->sizes().first())));
    // Holds for all rows, so a stored 999999999 can neither push the views aside nor, with the -5,
    // close the panel.
    QVERIFY(central->sizes().first() > 100 && central->sizes().first() <= 200);

    // The split changes without a drag (as when the window is resized): the shown split is kept.
    const int length = central->sizes().at(0) + central->sizes().at(1);
    central->setSizes({160, length - 160});
    QCOMPARE(central->sizes().first(), 160);
    const QList<int> shown = central->sizes();
    // The split is written to the registry when the collection closes, so the file can be read
    // only after this call.
    window.closeCollection();
    CollectionRegistry written;
    QVERIFY(written.loadFile(registryPath));
    // The cast gives null both for a missing entry and for one of another type, and the next check
    // catches either case.
    auto *entry = qobject_cast<GUI_splitterRegistry *>(written.objects().value(QStringLiteral("central")));
    QVERIFY(entry);
    QCOMPARE(entry->splitter_sizes, shown);

    // The same window opens the collection again and must take the split just saved, not the one
    // stored at the beginning of the test.
    QVERIFY(window.openCollection(QStringLiteral("Library"), true));
    central = qobject_cast<QSplitter *>(window.centralWidget());
    QVERIFY(central);
    QTRY_VERIFY2(qAbs(central->sizes().first() - shown.first()) <= 2,
                 qPrintable(QString::number(central->sizes().first())));
    // The row's name is part of the picture's name, so the three rows do not overwrite each
    // other's pictures.
    TestSupport::grabForReview(&window, QStringLiteral("mainwindow-split-") + QTest::currentDataTag());
    window.closeCollection();
}

void TestMainWindow::failedOpenings_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<bool>("showErrors");
    // Tells whether the collection opened before is still open after the failure. A missing
    // interface.xml is noticed before that one is closed; a broken database only afterwards, when
    // there is nothing to go back to.
    QTest::addColumn<bool>("previousStays");
    QTest::newRow("no interface.xml, quiet") << "no interface" << false << true;
    QTest::newRow("no interface.xml, told") << "no interface" << true << true;
    QTest::newRow("broken database, quiet") << "broken database" << false << false;
    QTest::newRow("broken database, told") << "broken database" << true << false;
}

void TestMainWindow::failedOpenings()
{
    QFETCH(QString, breakage);
    QFETCH(bool, showErrors);
    QFETCH(bool, previousStays);
    QVERIFY(!makeCollection(QStringLiteral("Good"), 3).isEmpty());
    const QString bad = makeCollection(QStringLiteral("Bad"), 0);
    QVERIFY(!bad.isEmpty());
    // Either the interface description is removed, or the database is overwritten with 4096
    // letters, which lack the header that SQLite expects and so cannot be opened as a database.
    if (breakage == QLatin1String("no interface"))
        QVERIFY(QFile::remove(bad + QStringLiteral("interface.xml")));
    else
        QVERIFY(
            m_home->writeFile(QStringLiteral("Documents/Tarvisk/Bad/datas/db.sqlite3"), QByteArray(4096, 'x')).size());

    MainWindow window;
    window.resize(900, 650);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DialogAnswerer answers;
    QVERIFY(window.openCollection(QStringLiteral("Good"), true));
    QCoreApplication::processEvents();
    // Puts a text into the status bar, so that the check for an empty one below can tell whether
    // it was really cleared.
    window.statusBarWidget()->setItemsInformation(1, 3, {});
    // Drops what the first opening may have said; the number of messages below is then that of the
    // failing one alone.
    answers.clear();

    QVERIFY(!window.openCollection(QStringLiteral("Bad"), showErrors));
    QCoreApplication::processEvents();
    // The result is false either way. The flag decides only whether the user is told, and then by
    // exactly one message.
    QCOMPARE(answers.messages().size(), showErrors ? 1 : 0);
    if (showErrors)
        QCOMPARE(answers.messages().first().text, QStringLiteral("Can't open the collection 'Bad'."));
    ApplicationSettings *settings = ApplicationSettings::instance();
    if (previousStays) {
        QCOMPARE(window.windowTitle(), QStringLiteral("Tarvisk - Good"));
        QCOMPARE(settings->currentCollection, QStringLiteral("Good"));
        QVERIFY(window.space()->isOpen());
    } else {
        // The good one was closed before the bad one failed: nothing says it is open.
        QCOMPARE(window.windowTitle(), QStringLiteral("Tarvisk"));
        QVERIFY(settings->currentCollection.isEmpty());
        QVERIFY(window.statusBarWidget()->itemsText().isEmpty());
        QVERIFY(!window.space()->isOpen());
        // A central widget may remain, but it must hold none of the filter items of the closed
        // collection.
        QVERIFY(!window.centralWidget() || window.centralWidget()->findChildren<ActionItem *>().isEmpty());
    }
    // Painting after the failure would touch any view that still relied on the closed collection.
    const QImage picture = window.grab().toImage();
    QVERIFY(!picture.isNull());
    TestSupport::grabForReview(&window, QStringLiteral("mainwindow-failed-open"));
}

void TestMainWindow::foreignTriggersAreAsked_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("refused: closed, its files as they were") << false;
    QTest::newRow("agreed: the trigger goes, the collection opens") << true;
}

void TestMainWindow::foreignTriggersAreAsked()
{
    QFETCH(bool, agree);
    const QString folder = makeCollection(QStringLiteral("Shelf"), 2);
    QVERIFY(!folder.isEmpty());
    const QString datas = folder + QStringLiteral("datas/");
    // Another program's trigger, which would delete every other book at the next insert.
    {
        // A connection under its own name, so that the program's connection to the same file is
        // neither reused nor replaced.
        QSqlDatabase db = QSqlDatabase::addDatabase(DBFactory::driverName, QStringLiteral("other"));
        db.setDatabaseName(datas + QStringLiteral("db.sqlite3"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(QStringLiteral("CREATE TRIGGER keep_one AFTER INSERT ON book BEGIN DELETE FROM book "
                                           "WHERE id <> new.id; END")),
                 qPrintable(query.lastError().text()));
        db.close();
    }
    // Called after the block, when the database handle and the query are gone: Qt warns and leaves
    // queries unusable if a connection is removed while still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // Takes the name and content of every file beside the database, hidden ones too. A journal
    // left behind by a refused opening would therefore show up as an extra name.
    const auto files = [&datas] {
        QMap<QString, QByteArray> contents;
        for (const QString &name : QDir(datas).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(datas + name);
            contents.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return contents;
    };
    const QMap<QString, QByteArray> before = files();

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DialogAnswerer answers;
    // The answer is queued before the opening, because the question comes while openCollection()
    // is still running.
    answers.queueButton(agree ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(window.openCollection(QStringLiteral("Shelf"), true), agree);
    // Only questions are counted, so a plain notice during the opening does not disturb the check
    // that the user is asked exactly once.
    QList<DialogSeam::MessageRequest> questions;
    for (const DialogSeam::MessageRequest &message : answers.messages())
        if (message.kind == DialogSeam::MessageKind::Question)
            questions.append(message);
    QCOMPARE(questions.size(), 1);
    // The question must name the trigger, so that the user knows what the answer is about.
    QVERIFY2(questions.first().text.contains(QStringLiteral("keep_one")), qPrintable(questions.first().text));
    QCOMPARE(window.space()->isOpen(), agree);
    if (!agree) {
        // The names are compared first, because a failure then lists them; the comparison of whole
        // contents can only say that something differs.
        QCOMPARE(files().keys(), before.keys());
        QVERIFY(files() == before);
        return;
    }
    // Asked over the program's own connection: after the agreement the database must hold no
    // trigger at all.
    QSqlQuery triggers(window.space()->dbFactory()->database());
    QVERIFY(triggers.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")) &&
            triggers.next());
    QCOMPARE(triggers.value(0).toInt(), 0);
    QCOMPARE(window.windowTitle(), QStringLiteral("Tarvisk - Shelf"));
}

void TestMainWindow::collectionWithoutMask_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("first mask made") << true;
    QTest::newRow("first mask refused") << false;
}

void TestMainWindow::collectionWithoutMask()
{
    QFETCH(bool, accept);
    const QString folder = makeCollection(QStringLiteral("Stamps"), 0);
    QVERIFY(!folder.isEmpty());
    // The collection is left with its database but without the mask that belongs to it, which is
    // what makes the program ask for a first one.
    QVERIFY(QFile::remove(folder + QStringLiteral("mask/book.xml")));
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DialogAnswerer answers;
    ModalDriver modals(20000);
    // The reorganisation's progress window comes and goes by itself.
    modals.ignore(QStringLiteral("DatabaseSynchronizerDialog"));
    bool shown = false;
    // shown becomes true only for the expected dialog. Any other is rejected, so the test fails at
    // its wait and does not hang in a dialog.
    modals.queue([&shown, accept](QWidget *dialog) {
        auto *first = qobject_cast<FirstMaskDialog *>(dialog);
        shown = first != nullptr;
        if (first && accept) {
            first->ui.edit_mask_title->setText(QStringLiteral("stamps"));
            first->ui.cb_template_mask->setCurrentIndex(0);
            // Queued, so that the dialog closes from its own event loop and not in the middle of
            // this callback.
            QMetaObject::invokeMethod(first, "accept", Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        }
    });
    QVERIFY(window.openCollection(QStringLiteral("Stamps"), true));
    // Asked once the opening has returned, not during it.
    QVERIFY(!shown);
    QTRY_VERIFY_WITH_TIMEOUT(shown, 10000);
    // Refused, the start page comes, with the ending of the program as its cancel.
    QTRY_VERIFY_WITH_TIMEOUT(accept ? window.designerModeAction()->isChecked()
                                    : modals.seen().contains(QStringLiteral("WelcomeWidget")),
                             10000);
    QVERIFY(window.space()->isOpen());
    QCOMPARE(window.windowTitle(), QStringLiteral("Tarvisk - Stamps"));
    if (accept) {
        // The new mask must be the only one, under the name typed into the dialog.
        QCOMPARE(window.space()->maskFactory()->maskNames(), QStringList{"stamps"});
        QVERIFY(window.rightDesignerToolbar()->isVisible());
    } else {
        // The start page came, closed without a choice; the collection stays open.
        QVERIFY(answers.messages().isEmpty());
        // Refusing both the mask and the start page must leave the main window on the screen.
        QVERIFY(window.isVisible());
    }
}

// The two rows differ in the stored wish for the start page. The collection's name is saved in
// both, but only without that wish does the next start open it.
void TestMainWindow::closeKeepsCollectionForNextStart_data()
{
    QTest::addColumn<bool>("startPage");
    QTest::newRow("reopened") << false;
    QTest::newRow("start page asked") << true;
}

void TestMainWindow::closeKeepsCollectionForNextStart()
{
    QFETCH(bool, startPage);
    QVERIFY(!makeCollection(QStringLiteral("Shelf"), 2).isEmpty());
    ApplicationSettings *settings = ApplicationSettings::instance();
    DialogAnswerer answers;
    {
        // The block destroys the first window before the next is made, as at the end of a real
        // run.
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
        // Changed after the opening and before the close, because closing is what writes the
        // settings file.
        settings->showWelcomeWidgetAtStartup = startPage;
        QVERIFY(window.close());
    }
    QFile file(settings->settingsFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QVERIFY(saved.contains("<current_collection val=\"Shelf\"/>"));

    // The next start reads the file again.
    settings->currentCollection.clear();
    // The fields are spoilt before the file is read: only load() can bring the name back, and in
    // the "reopened" row it also has to turn this true into false.
    settings->showWelcomeWidgetAtStartup = true;
    settings->load();
    QCOMPARE(settings->currentCollection, QStringLiteral("Shelf"));
    MainWindow next;
    next.show();
    // The start page, closed without a choice: nothing is open, so the program is to end.
    ModalDriver modals(5000);
    // Used only if the start page comes. In the "reopened" row it stays in the queue, and the list
    // of dialogs seen must be empty.
    modals.queue([](QWidget *page) { qobject_cast<QDialog *>(page)->reject(); });
    // The result tells whether the program is to end: true after the start page was closed without
    // a choice, false once the collection is open.
    QCOMPARE(Startup::openAtStart(&next), startPage);
    QCOMPARE(modals.seen(), startPage ? QStringList{QStringLiteral("WelcomeWidget")} : QStringList());
    QCOMPARE(next.space()->isOpen(), !startPage);
    QCOMPARE(next.windowTitle(), startPage ? QStringLiteral("Tarvisk") : QStringLiteral("Tarvisk - Shelf"));
    QVERIFY(next.isVisible());
    QVERIFY(answers.messages().isEmpty());
}

// The user agrees to close the collection whose folder was renamed: the start page comes, as at a
// start with nothing to open, and nothing of the closed collection is left to act on meanwhile.
void TestMainWindow::movedCollectionClosedToTheStartPage()
{
    const QString folder = makeCollection(QStringLiteral("Shelf"), 2);
    QVERIFY(!folder.isEmpty());
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DialogAnswerer answers;
    QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
    // The selection enables the record entry, so that the callback below can find out whether
    // closing has disabled it again.
    QVERIFY(selectAllShown(window, 2));
    // Position 2, behind "Undo" and "Redo"; the text is compared as well, in case the order of the
    // menu changes.
    QAction *edit = menuEntries(window.editMenu()).at(2);
    QCOMPARE(edit->text(), QStringLiteral("Edit records..."));
    QTRY_VERIFY(edit->isEnabled());
    // The folder is renamed while the collection is open, so the window still works with a path
    // that no longer exists.
    QVERIFY(QDir().rename(folder, m_home->spacesPath() + QStringLiteral("Shelf moved")));

    ModalDriver modals(20000);
    QString title;
    // Both flags start with the opposite of what is expected, so the checks at the end fail if the
    // callback never runs.
    bool closed = false;
    bool editable = true;
    modals.queue([&](QWidget *dialog) {
        auto *page = qobject_cast<WelcomeWidget *>(dialog);
        QVERIFY(page);
        // The state is taken while the start page is up, because the collection chosen below
        // changes the title and opens the space again.
        title = window.windowTitle();
        closed = !window.space()->isOpen();
        editable = edit->isEnabled();
        // Searches the shown names from the first row for one exact match; "Shelf" alone would not
        // do, as the folder has its new name by now.
        const QModelIndexList found = page->collectionModel()->match(
            page->collectionModel()->index(0, 0), Qt::DisplayRole, QStringLiteral("Shelf moved"), 1, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        page->form()->listCollection->setCurrentIndex(found.first());
        page->form()->sbOpen->click();
    });
    // Any save meets the refusal; the offer to close follows it.
    answers.queueButton(QMessageBox::Yes);
    // The refusal is given at once, but the start page follows from the event loop, hence the wait
    // on the next line. The "Yes" has to be queued before this call.
    QVERIFY(!window.space()->dbFactory()->maySave());
    QTRY_VERIFY_WITH_TIMEOUT(modals.seen().contains(QStringLiteral("WelcomeWidget")), 20000);
    // One message in all: the refused save and the offer to close must not come as two.
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY2(answers.messages().first().text.contains(QStringLiteral("Close the collection now?")),
             qPrintable(answers.messages().first().text));
    QVERIFY(closed);
    QCOMPARE(title, QStringLiteral("Tarvisk"));
    QVERIFY(!editable);
    // Opened again from its new place.
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QStringLiteral("Tarvisk - Shelf moved"), 20000);
    QVERIFY(window.space()->isOpen());
    // Both records are shown again, so it is the moved collection with its content and not an
    // empty one under the same name.
    QVERIFY(selectAllShown(window, 2));
    QCOMPARE(modals.seen(), QStringList{"WelcomeWidget"});
}

void TestMainWindow::nothingActsWithoutCollection_data()
{
    QTest::addColumn<bool>("wasOpen");
    QTest::newRow("closed") << true;
    QTest::newRow("first opening failed") << false;
}

// With no collection open, the record entries, the web import entry and the tool bar are out of
// reach, the Delete key asks about nothing, and the designer's entries say why they do nothing.
void TestMainWindow::nothingActsWithoutCollection()
{
    QFETCH(bool, wasOpen);
    QVERIFY(!makeCollection(QStringLiteral("Shelf"), 2).isEmpty());
    QVERIFY(!makeCollection(QStringLiteral("Bad"), 0).isEmpty());
    QVERIFY(m_home->writeFile(QStringLiteral("Documents/Tarvisk/Bad/datas/db.sqlite3"), QByteArray(4096, 'x')).size());
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DialogAnswerer answers;
    // Skips "Undo" and "Redo" and takes the four record entries; the web import behind them is
    // checked by itself.
    const QList<QAction *> records = menuEntries(window.editMenu()).mid(2, 4);
    if (wasOpen) {
        QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
        // The entries are enabled first, so that the check below shows closing to have turned them
        // off. In the other row they must never have come on.
        QVERIFY(selectAllShown(window, 2));
        QTRY_VERIFY(records.first()->isEnabled());
        window.closeCollection();
    } else {
        // Opened without error messages. As no collection was open before, the failure leaves the
        // window with none.
        QVERIFY(!window.openCollection(QStringLiteral("Bad"), false));
    }
    // A tool bar added to a shown window shows itself from the event loop.
    QCoreApplication::processEvents();
    QVERIFY(!window.space()->isOpen());
    for (QAction *action : records)
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    QVERIFY(!window.importFromWebAction()->isVisible());
    // The tool bar must exist and be hidden: isHidden() asks whether it was hidden itself, not
    // whether one of its parents is out of sight.
    QVERIFY(window.toolBar() && window.toolBar()->isHidden());
    answers.clear();
    QTest::keyClick(&window, Qt::Key_Delete);
    // Comparing the texts, not their number, makes a failure print the question that was asked.
    QCOMPARE(answers.messageTexts(), QStringList());

    window.designerModeMenuAction()->trigger();
    QMenu *advanced = menuTitled(window, QStringLiteral("Advanced customization"));
    QVERIFY(advanced);
    // No answer is queued. The driver is there to notice a dialog, and at the end it must have
    // seen none.
    ModalDriver modals(2000);
    // The first two entries, "Customize mask" and "Customize main view", both need a collection to
    // work on.
    const QList<QAction *> designerEntries = menuEntries(advanced).mid(0, 2);
    for (QAction *action : designerEntries) {
        answers.clear();
        action->trigger();
        QCOMPARE(answers.messages().size(), 1);
        QVERIFY2(answers.messages().first().text.startsWith(QStringLiteral("Open a collection first")),
                 qPrintable(action->text()));
    }
    QVERIFY(modals.seen().isEmpty());
}

void TestMainWindow::openingMessagesUnderTheirCollection_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("title");
    // Told once the collection is open: under its own name.
    QTest::newRow("emptied database") << "emptied"
                                      << "Tarvisk - Next";
    // Asked while it opens: the previous collection is closed by then, and its name gone.
    QTest::newRow("another program's trigger") << "trigger"
                                               << "Tarvisk";
}

// Switching collections: what the next one's opening tells names it, and the window never shows
// the previous collection's name or counts over it.
void TestMainWindow::openingMessagesUnderTheirCollection()
{
    QFETCH(QString, breakage);
    QFETCH(QString, title);
    QVERIFY(!makeCollection(QStringLiteral("Good"), 2).isEmpty());
    const QString next = makeCollection(QStringLiteral("Next"), 2);
    QVERIFY(!next.isEmpty());
    const QString database = next + QStringLiteral("datas/db.sqlite3");
    // Leaves a database file of zero bytes. The companion files go too, so that nothing of the
    // former content remains beside it.
    if (breakage == QLatin1String("emptied")) {
        QFile file(database);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QFile::remove(database + QStringLiteral("-wal"));
        QFile::remove(database + QStringLiteral("-shm"));
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(DBFactory::driverName, QStringLiteral("other"));
        db.setDatabaseName(database);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(QStringLiteral("CREATE TRIGGER keep_one AFTER INSERT ON book BEGIN DELETE FROM book "
                                           "WHERE id <> new.id; END")),
                 qPrintable(query.lastError().text()));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    {
        // This answerer lives only as long as the block, so it is gone before the test installs
        // its own message handler below.
        DialogAnswerer quiet;
        QVERIFY(window.openCollection(QStringLiteral("Good"), true));
        // Waits until the first collection has written its counts into the status bar. Without
        // them, the later check for an empty text would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!window.statusBarWidget()->itemsText().isEmpty(), 20000);
    }
    // What the window looked like at the moment a message appeared; afterwards the title and the
    // counts have moved on.
    struct Shown {
        QString title;
        QString items;
        QString text;
    };
    QList<Shown> shown;
    // Stands in for the message boxes: it notes the window's state and then agrees to a question
    // or confirms a notice, so that the opening goes on.
    DialogSeam::setMessageHandler([&](const DialogSeam::MessageRequest &request) {
        shown.append({window.windowTitle(), window.statusBarWidget()->itemsText(), request.text});
        return request.kind == DialogSeam::MessageKind::Question ? QMessageBox::Yes : QMessageBox::Ok;
    });
    // The handler refers to local variables of this test. The guard removes it on every way out,
    // including a check that fails and returns early.
    auto restore = qScopeGuard([] { DialogSeam::setMessageHandler(nullptr); });
    QVERIFY(window.openCollection(QStringLiteral("Next"), true));
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().text.contains(QStringLiteral("'Next'")), qPrintable(shown.first().text));
    QCOMPARE(shown.first().title, title);
    // The counts of the first collection must be gone before the second one's opening says
    // anything.
    QCOMPARE(shown.first().items, QString());
    QCOMPARE(window.windowTitle(), QStringLiteral("Tarvisk - Next"));
}

void TestMainWindow::startPageSettingsAndAbout()
{
    QVERIFY(!makeCollection(QStringLiteral("Shelf"), 0).isEmpty());
    const QString other = m_home->makeDir(QStringLiteral("Other spaces"));
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto entry = [&window](const QString &menu, const QString &text) {
        for (QAction *action : menuEntries(menuTitled(window, menu)))
            if (action->text() == text)
                return action;
        // The cast gives both return statements the same type, which a lambda without a declared
        // return type needs.
        return static_cast<QAction *>(nullptr);
    };
    QAction *welcome = entry(QStringLiteral("File"), QStringLiteral("Welcome dialog..."));
    QAction *settings = entry(QStringLiteral("Options"), QStringLiteral("Settings..."));
    QAction *about = entry(QStringLiteral("Help"), QStringLiteral("About..."));
    QVERIFY(welcome && settings && about);
    for (QAction *action : {welcome, settings, about})
        QVERIFY(action->isEnabled());

    DialogAnswerer answers;
    ModalDriver modals(5000);
    QString title;
    // The page opens what it has selected by itself; the home holds just one collection, so that
    // is "Shelf".
    modals.queue([&title](QWidget *dialog) {
        auto *page = qobject_cast<WelcomeWidget *>(dialog);
        title = page->windowTitle();
        page->form()->sbOpen->click();
    });
    welcome->trigger();
    QCOMPARE(title, QStringLiteral("Welcome dialog..."));
    QVERIFY(window.space()->isOpen());
    QCOMPARE(window.windowTitle(), QStringLiteral("Tarvisk - Shelf"));

    modals.queue([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    about->trigger();

    // A new spaces folder: the collection closes and the start page shows the new folder.
    int listed = -1;
    // The answer for the folder chooser that the click on tbWorkingPath opens; it has to be queued
    // before the settings dialog comes up.
    answers.queueFile(other);
    modals.queue([](QWidget *dialog) {
        auto *preferences = qobject_cast<UISettings *>(dialog);
        preferences->gbWorkingPath->setChecked(true);
        // setChecked() does not emit clicked(), so the signal is sent by hand for the dialog to
        // react as to a user's click.
        emit preferences->gbWorkingPath->clicked(true);
        preferences->tbWorkingPath->click();
        preferences->dbbButtons->button(QDialogButtonBox::Ok)->click();
    });
    // Queued behind the settings dialog: the callbacks are used in order, and this one is for the
    // start page that follows the change of folder.
    modals.queue([&listed](QWidget *dialog) {
        auto *page = qobject_cast<WelcomeWidget *>(dialog);
        listed = page->collectionModel()->rowCount();
        page->reject();
    });
    settings->trigger();
    // All four dialogs of the test in their order; the second "WelcomeWidget" is the one brought
    // up by the new folder.
    QCOMPARE(modals.seen(), (QStringList{"WelcomeWidget", "AboutDialog", "UISettings", "WelcomeWidget"}));
    // The new folder is empty, so the page must have read it anew and no longer list "Shelf" from
    // the old one.
    QCOMPARE(listed, 0);
    QVERIFY(!window.space()->isOpen());
    QCOMPARE(ApplicationSettings::instance()->spacesFolderPath(), other);
    QSettings().clear();
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
