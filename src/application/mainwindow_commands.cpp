// The menu commands and the window's close.
#include "mainwindow.h"

#include "aboutdialog.h"
#include "applicationsettings.h"
#include "appversionmanager.h"
#include "cardcollectionproxy.h"
#include "cardcollectionwidget.h"
#include "collectionprinter.h"
#include "collectionspace.h"
#include "collectionwidget.h"
#include "databasesynchronizerdialog.h"
#include "dbfilterdata.h"
#include "dbsearchcontext.h"
#include "debuglog.h"
#include "dialogseam.h"
#include "directorychooserdialog.h"
#include "generaldesignerpropertiesdialog.h"
#include "generalutil.h"
#include "gui_actionfilter.h"
#include "guiproxy.h"
#include "helplauncher.h"
#include "helpwindow.h"
#include "masklayoutfactory.h"
#include "masklayoutwysiwygwidget.h"
#include "qzbarwidget.h"
#include "stylizedmessagebox.h"
#include "tarviskimportdialog.h"
#include "thirdpartyimportdialog.h"
#include "thirdpartyreadersregistry.h"
#include "uiexcelimport.h"
#include "uisettings.h"
#include "uitarviskbackupmanager.h"
#include "undodialog.h"
#include "urlregistry.h"
#include "viewpanel.h"
#include "wktooltip.h"
#include "xmlexportdialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QtDebug>

#include <limits>

// Backs up the open collection in three steps: propose a name, let the user choose the target, run
// the wizard modally. Besides the menu entry, closeEvent() calls it when the user accepts the
// backup reminder, so it has to finish its work before it returns.
void MainWindow::actionSaveBackupTriggered()
{
    if (!m_collectionSpace || !m_collectionSpace->isOpen()) {
        DialogSeam::information(this, QString(), tr("Open a collection first: backups are made of the open one."));
        return;
    }
    ApplicationSettings *settings = ApplicationSettings::instance();
    const QString collection = settings->currentCollection;
    // The collection's name, an underscore and the current timestamp with its dashes turned into
    // underscores, so that backups made at different times get names of their own.
    const QString proposal =
        collection + QLatin1Char('_') + DebugLog::timestamp(1).replace(QLatin1Char('-'), QLatin1Char('_'));
    QString target = DirectoryChooserDialog::getBackupTarget(this, tr("Choose a folder for your backup"),
                                                             settings->backupsFolderPath(), proposal);
    // An empty target means that no folder was chosen: nothing is written and the time counted
    // since the last reminder stays as it is.
    if (target.isEmpty())
        return;
    // The comparison ignores case: "Films" becomes "Films.tarvisk", while "Films.TARVISK" is kept
    // and gets no second ending.
    if (!target.endsWith(QLatin1String(".tarvisk"), Qt::CaseInsensitive))
        target += QLatin1String(".tarvisk");
    // The collection's folder is the source and the chosen target the destination; the restore
    // below passes its two folders the other way round.
    auto *wizard =
        new UITarviskBackupManager(m_collectionSpace->folderPath(), target, BackupManager::Backup, this, collection);
    wizard->setWindowTitle(m_actionSaveBackup->text());
    wizard->setSourcesLocked(true);
    // A backup inside the collection would copy itself into itself.
    wizard->setForbiddenFolders({m_collectionSpace->folderPath()});
    wizard->setExcludedPath(QStringLiteral("$"));
    // The wizard deletes itself once closed; a guard tells whether it is still there.
    QPointer<UITarviskBackupManager> guard(wizard);
    // Blocks until the wizard is done. It may have deleted itself by then, which sets the guard to
    // null; deleting through the plain pointer would then free it twice.
    wizard->exec();
    if (guard)
        delete guard.data();
    // Restarts the count of seconds to which closeEvent() adds the length of each run.
    settings->setSecondsSinceBackupWarning(0);
}

// Replaces the open collection with a backup folder. The checks run before the question and the
// question before the wizard, so each early return leaves the current collection untouched. The
// outcome arrives in backupManagerRestore_finished().
void MainWindow::actionRestoreBackupTriggered()
{
    if (!m_collectionSpace || !m_collectionSpace->isOpen()) {
        DialogSeam::information(this, QString(), tr("Open a collection first: backups are made of the open one."));
        return;
    }
    ApplicationSettings *settings = ApplicationSettings::instance();
    const QString backups = settings->backupsFolderPath();
    // Creates the backups folder when it is missing, so that the chooser can start in it even if
    // no backup was ever made.
    QDir().mkpath(backups);
    const QString folder =
        DialogSeam::getExistingDirectory(this, tr("Choose the collection folder to restore"), backups);
    if (folder.isEmpty())
        return;
    // A quick test for the one file that a collection folder must have, with a message that names
    // it; the fuller check below gives its own reason through "unusable".
    const QString description = QStringLiteral("interface.xml");
    if (!QFileInfo::exists(QStringLiteral("%1/%2").arg(folder, description))) {
        StylizedMessageBox::information(this, QString(), tr("The folder you choose is not a valid collection."),
                                        tr("Valid collection folder must contains a '%1' file.").arg(description));
        return;
    }
    // The current collection goes only for one that opens.
    QString unusable;
    if (!CollectionSpace::checkCollectionFolder(folder, &unusable)) {
        StylizedMessageBox::information(this, QString(), tr("The folder you choose is not a valid collection."),
                                        unusable);
        return;
    }
    // A backup kept inside the collection would be replaced by itself.
    const QString collectionFolder = QDir::cleanPath(m_collectionSpace->folderPath());
    // Both paths are cleaned before they are compared, so that "..", doubled or trailing slashes
    // don't hide a match. The added slash keeps the test to real subfolders: for the collection
    // "/c/Films", "/c/Films/old" is refused but "/c/Films2" is accepted.
    const QString chosen = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (chosen == collectionFolder || chosen.startsWith(collectionFolder + QLatin1Char('/'))) {
        StylizedMessageBox::information(this, QString(), tr("The folder you choose is not a valid collection."),
                                        tr("The backup cannot lie inside the collection it replaces."));
        return;
    }
    // Only an explicit Yes goes on; No, or whatever else the box returns, leaves the collection as
    // it is.
    if (StylizedMessageBox::question(this, QString(), tr("Are you sure you want to restore your collection?"),
                                     tr("The current collection will be totally deleted and replaced by the restored "
                                        "one."),
                                     QString(), QDialogButtonBox::Yes | QDialogButtonBox::No,
                                     QDialogButtonBox::NoButton) != QDialogButtonBox::Yes)
        return;
    auto *wizard = new UITarviskBackupManager(folder, m_collectionSpace->folderPath(), BackupManager::Restore, this,
                                              settings->currentCollection);
    wizard->setWindowTitle(m_actionRestoreBackup->text());
    wizard->setSourcesLocked(true);
    // Connected before the wizard is shown, so that its result can't be missed.
    connect(wizard, &UIBackupManager::finished, this, &MainWindow::backupManagerRestore_finished);
    wizard->showModal();
}

// Acts only when the restore failed and "current_collection" is empty, the mark that
// closeCollection() and showNoCollection() leave. A failure that kept the collection open changes
// nothing here. With NothingOpened::Quit, leaving the start page without opening a collection ends
// the program.
void MainWindow::backupManagerRestore_finished(bool ok)
{
    if (!ok && ApplicationSettings::instance()->currentCollection.isEmpty())
        showWelcomeWidget(NothingOpened::Quit);
}

void MainWindow::actionXmlExportTriggered()
{
    // The dialog takes its title from the menu entry that triggered the slot. Called directly, or
    // from a sender that is no QAction, the cast gives null and the fixed text is used.
    const auto *action = qobject_cast<const QAction *>(sender());
    GuiProxy *proxy = controller();
    if (!proxy || !m_collectionSpace->isOpen()) {
        DialogSeam::information(this, QString(), tr("Open a collection first: its saved filters are exported."));
        return;
    }
    proxy->closeWebImportAndCard();
    XmlExportDialog dialog(proxy, this);
    dialog.setWindowTitle(action ? action->text() : tr("Export collection") + QStringLiteral("..."));
    dialog.exec();
}

void MainWindow::actionTarviskImportTriggered()
{
    const auto *action = qobject_cast<const QAction *>(sender());
    GuiProxy *proxy = controller();
    if (!proxy || !m_collectionSpace->isOpen()) {
        DialogSeam::information(this, QString(), tr("Open a collection first: its records are imported into it."));
        return;
    }
    proxy->closeWebImportAndCard();
    TarviskImportDialog dialog(proxy, this);
    dialog.setWindowTitle(action ? action->text() : tr("Import collection") + QStringLiteral("..."));
    dialog.exec();
}

void MainWindow::actionThirdPartyImportTriggered()
{
    const auto *action = qobject_cast<const QAction *>(sender());
    GuiProxy *proxy = controller();
    if (!proxy || !m_collectionSpace->isOpen()) {
        DialogSeam::information(this, QString(), tr("Open a collection first: its records are imported into it."));
        return;
    }
    proxy->closeWebImportAndCard();
    ThirdPartyImportDialog dialog(proxy, this);
    dialog.setWindowTitle(action ? action->text() : m_actionThirdPartyImport->text());
    dialog.exec();
}

void MainWindow::actionExcelImportTriggered()
{
    GuiProxy *proxy = controller();
    if (!proxy || !m_collectionSpace->isOpen()) {
        DialogSeam::information(this, QString(), tr("Open a collection first: its records are imported into it."));
        return;
    }
    UIExcelImport wizard(proxy, this);
    wizard.exec();
}

// Decides whether the third-party import entry is enabled and, if not, which reason its tool tip
// gives. setupActionToolBar() calls it after an opening or a change of the masks,
// showCollectionClosed() after a closing, so it has to work with and without an open collection.
void MainWindow::updateThirdPartyImportActionState()
{
    // The reader of the program's own export folders has an entry of its own.
    const QString native = ThirdPartyReadersRegistry::readerName(3);
    QStringList readers = ThirdPartyReadersRegistry::readerNames();
    readers.removeAll(native);
    // Stays null without an open collection, which gives an empty list of thematics and, further
    // down, selects the tool tip that asks for a collection.
    MaskLayoutFactory *masks =
        m_collectionSpace && m_collectionSpace->isOpen() ? m_collectionSpace->maskFactory() : nullptr;
    QStringList thematics = masks ? masks->thematics().values() : QStringList();
    thematics.sort();
    // All three are needed: a mask with a thematic, a reader left after the native one was taken
    // out, and a match between the two lists.
    const bool enabled =
        !thematics.isEmpty() && !readers.isEmpty() && ThirdPartyReadersRegistry::hasReaderFor(thematics, readers);
    m_actionThirdPartyImport->setEnabled(enabled);
    if (enabled)
        m_actionThirdPartyImport->setToolTip(QString());
    else if (!masks)
        m_actionThirdPartyImport->setToolTip(tr("Open a collection first: its records are imported into it."));
    else
        m_actionThirdPartyImport->setToolTip(
            tr("No reader of another application's export fills the thematics of this collection's masks."));
}

// Hands the open collection to a CollectionPrinter. It is made on the heap because it has to
// outlive this call: show() is the last thing done with it here.
void MainWindow::actionPrintingTriggered()
{
    GuiProxy *proxy = controller();
    if (!proxy || !m_collectionSpace->isOpen()) {
        DialogSeam::information(this, QString(),
                                QCoreApplication::translate("CollectionPrinter", "You have to select a list to print"));
        return;
    }
    proxy->closeWebImportAndCard();
    // It deletes itself once its set-up dialog has closed.
    auto *printer = new CollectionPrinter(this, proxy);
    printer->show();
}

void MainWindow::goPublishCollectionToWeb()
{
    GuiProxy *proxy = controller();
    if (!proxy || !m_collectionSpace->isOpen()) {
        DialogSeam::information(this, QString(), tr("Open a collection first: its web site is published."));
        return;
    }
    proxy->goPublishCollectionToWeb();
}

// Closing the windows first brings closeEvent(), which stores the settings and closes the
// collection; quit() then ends the event loop.
void MainWindow::actionQuitTriggered()
{
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void MainWindow::actionGoImportViewTriggered()
{
    // Without a collection there is no view to go to: say so rather than do nothing.
    if (!m_collectionSpace->isOpen()) {
        DialogSeam::information(this, QString(), tr("Open a collection first: its retrieved items show in its views."));
        return;
    }
    controller()->goToWebImportView();
}

void MainWindow::actionHelpTriggered()
{
    showHelpWindow();
}

// Restores the stored layout on the first show only; later shows keep what the window has, since
// it is the same window. It relies on sender() and does nothing when not called through a
// HelpWindow's signal.
void MainWindow::help_aboutToShow(bool firstShow)
{
    auto *help = qobject_cast<HelpWindow *>(sender());
    if (!firstShow || !help)
        return;
    ProfileRegistry *profile = ApplicationSettings::instance()->profile();
    help->restoreSplitterState(profile->geo_help_state);
    if (profile->geo_help.isValid())
        GeneralUtil::restoreWindowGeometry(help, profile->geo_help, help->geometry());
}

// Writes to the profile in memory only. It reaches the disk with the settings' save in
// closeEvent(), which therefore closes the help window before it saves.
void MainWindow::help_aboutToHide()
{
    auto *help = qobject_cast<HelpWindow *>(sender());
    if (!help)
        return;
    ProfileRegistry *profile = ApplicationSettings::instance()->profile();
    profile->geo_help = GeneralUtil::windowGeometryToSave(help);
    profile->geo_help_state = help->saveSplitterState();
}

void MainWindow::actionAboutTriggered()
{
    if (GuiProxy *proxy = controller())
        proxy->closeWebImportAndCard();
    AboutDialog dialog(this);
    dialog.exec();
}

void MainWindow::actionSettingsTriggered()
{
    if (GuiProxy *proxy = controller())
        proxy->closeWebImportAndCard();
    // Lives on the stack and is also the context object of the connection below, so the lambda
    // that refers to it is disconnected when the dialog goes.
    UISettings dialog(this, controller());
    dialog.setWindowTitle(m_actionSettings->text());
    // A translation imported from the dialog switches the interface while it is open.
    connect(m_actionSettings, &QAction::changed, &dialog,
            [this, &dialog] { dialog.setWindowTitle(m_actionSettings->text()); });
    // The open collection belongs to the former spaces folder, so it is closed before the start
    // page offers a choice. As none is open then, leaving the page without opening one ends the
    // program.
    if (dialog.exec() == QDialog::Accepted && dialog.spacesFolderChanged()) {
        closeCollection();
        showWelcomeWidget(NothingOpened::Quit);
    }
}

// Runs the mask designer and, if something was changed, brings database, card and views back in
// line with the masks. What depends on the old masks is read before the designer opens; what was
// built from them is dropped after it closes. noMaskInCurrentCollection() also calls it directly,
// in which case no action is the sender and the title stays empty.
void MainWindow::customizeMask()
{
    const auto *action = qobject_cast<const QAction *>(sender());
    const QString title = action ? action->text() : QString();
    GuiProxy *proxy = controller();
    if (!proxy || !m_collectionSpace->isOpen()) {
        DialogSeam::information(this, QString(), tr("Open a collection first: the masks are its own."));
        return;
    }
    // Every save in the designer makes the mask factory read its masks again: nothing may keep
    // one of them meanwhile.
    proxy->closeWebImportAndCard();
    // Stays at its default when there is no view panel; otherwise it carries the order of the rows
    // across the rebuilding of the views.
    ViewPanel::RowsOrder order;
    if (ViewPanel *panel = proxy->currentViewPanelWidget()) {
        panel->saveViewsState();
        // Read while the masks the columns come from are still the ones shown.
        order = panel->rowsOrder();
    }

    // The mask of the first saved filter of the request shown, when there is one.
    QStringList shownMasks;
    if (const DBSearchContext *request = proxy->currentSearchContext()) {
        for (GUI_actionFilterInterface *element : request->elements()) {
            if (const auto *filter = dynamic_cast<const GUI_actionFilter *>(element))
                shownMasks += filter->filterData()->validTableList(proxy->tableFactory());
        }
    }
    // Keeps the first of each name in place, so the designer starts on the first mask found:
    // "Films, Actors, Films" becomes "Films, Actors" and value(0) gives "Films". For an empty list
    // value(0) is an empty string.
    shownMasks.removeDuplicates();
    MaskLayoutFactory *masks = proxy->maskFactory();
    // Copied as names, not as masks, because the designer's saves make the factory read its masks
    // again. The list is compared with the one taken after the designer has closed.
    const QStringList namesBefore = masks ? masks->maskNames() : QStringList();

    MaskLayoutWysiwygWidget designer(this, proxy, shownMasks.value(0));
    designer.setWindowTitle(title);
    designer.exec();
    // Without a change the masks still match the views, so the costly rebuilding is left out.
    if (!designer.everModified())
        return;

    const QStringList namesAfter = masks ? masks->maskNames() : QStringList();
    // The card keeps a mask layout of its own, which has to be dropped along with the views.
    if (CardCollectionProxy *card = proxy->cardProxy()) {
        if (CardCollectionWidget *widget = card->cardWidget())
            widget->forgetMaskLayout();
    }
    clearCurrentViews();
    // Compares the names and their order. An edit inside a mask leaves them equal and only the
    // views are requested again; a mask added, removed or renamed also refreshes the filter
    // counters.
    const bool sameMasks = namesBefore == namesAfter;
    // The follow-up is handed over as a callback because the views may only be requested once the
    // database fits the masks. It captures copies, so it doesn't depend on this method's locals.
    // The request comes before restoreRowsOrder(), which needs the new views.
    proxy->synchronizeDatabaseStructure(this, [this, sameMasks, order] {
        if (sameMasks)
            onDBStructureReloaded();
        else
            onDBStructureReloadedRefreshCounters();
        // The views built again show the rows in the order the user had chosen.
        if (ViewPanel *panel = controller() ? controller()->currentViewPanelWidget() : nullptr)
            panel->restoreRowsOrder(order);
    });
    // The changed masks can alter which imports are possible, so the web import button and the
    // third-party entry are decided anew.
    if (auto *window = dynamic_cast<MainWindow *>(proxy->mainWindow()))
        window->setupActionToolBar();
}

void MainWindow::customizeCurrentView()
{
    if (!m_collectionSpace->isOpen()) {
        DialogSeam::information(this, QString(), tr("Open a collection first: the main view is its own."));
        return;
    }
    controller()->customizeCurrentView();
}

void MainWindow::customizeGeneralProperties()
{
    GuiProxy *proxy = controller();
    if (!proxy || !m_collectionSpace->isOpen()) {
        DialogSeam::information(this, QString(), tr("Open a collection first: these settings are its own."));
        return;
    }
    proxy->closeWebImportAndCard();
    GeneralDesignerPropertiesDialog dialog(proxy, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only when the dialog was accepted; without a view panel or its collection widget
    // there is nothing to reset.
    if (ViewPanel *panel = proxy->currentViewPanelWidget())
        if (CollectionWidget *views = panel->collectionWidget())
            views->resetDontShowAgainInfoWidget();
}

// An empty or malformed address and one with another scheme than https all end in the same
// message. QUrl stores the scheme in lower case, so "HTTPS" passes as well.
void MainWindow::onVisiteTarviskWebSite()
{
    const QUrl address(UrlRegistry::url(QStringLiteral("website")));
    // Only a web page of the maker goes to the browser.
    if (address.isValid() && address.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(address);
    else
        DialogSeam::information(this, QString(), noWebSiteText());
}

void MainWindow::undoFramework_triggered(bool checked)
{
    if (GuiProxy *proxy = controller())
        proxy->closeWebImportAndCard();
    m_undoDialog->setVisible(checked);
}

void MainWindow::actionTestDBSynchroDialogTriggered()
{
    // Without a collection the dialog runs no step: it shows until the user closes it.
    DatabaseSynchronizerDialog dialog(this, nullptr);
    dialog.exec();
}

void MainWindow::showScanWidget()
{
    // Ignores the request while another window, such as an open dialog, has the focus.
    if (!isActiveWindow())
        return;
    // Each call makes a new top-level window that frees itself on closing. The barcode connection
    // is made by name and resolved at run time, so renaming the signal or the slot would break it
    // without a compile error.
    auto *scanner = new QZBarWidget(this);
    scanner->setWindowFlags(Qt::Window);
    scanner->setAttribute(Qt::WA_DeleteOnClose);
    // The controller keeps its slot to itself: connected by name, as the keyboard's codes are.
    if (GuiProxy *proxy = controller())
        connect(scanner, SIGNAL(barcodeDetected(QString)), proxy, SLOT(onBarcodeDetected(QString)));
    scanner->show();
}

void MainWindow::checkApplicationVersion(bool force)
{
    if (!force && m_versionChecked)
        return;
    // Set for forced checks too: after one asked for from the menu, the automatic check at the
    // next opening of a collection is skipped.
    m_versionChecked = true;
    qCDebug(tarviskDiagnostics) << "checkApplicationVersion";
    if (GuiProxy *proxy = controller())
        proxy->closeWebImportAndCard();
    m_appVersionManager->checkForUpdates(force);
}

void MainWindow::onCheckAppChanges()
{
    checkApplicationVersion(true);
}

// Must be called through the AppVersionManager's signal, since the address is taken from the
// sender; otherwise it returns at once.
void MainWindow::onLaunchAppUpdateDownload()
{
    auto *manager = qobject_cast<AppVersionManager *>(sender());
    if (!manager)
        return;
    const QString text = manager->availableVersion().url();
    // Strict parsing makes a malformed address invalid instead of repairing it. The hosts must be
    // equal, so a subdomain of the update server is refused too. The test for an empty host
    // matters when the server's own address is missing: two empty hosts would compare equal.
    const QUrl address(text, QUrl::StrictMode);
    const QUrl server(UrlRegistry::url(QStringLiteral("version_xml")));
    // The list may come over plain http and carries no signature: only a secure page of the
    // server that published it is opened.
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty() ||
        address.host() != server.host()) {
        DialogSeam::warning(this, QString(),
                            tr("The download page of the new version is not on the update server, so it is not "
                               "opened:\n%1")
                                .arg(text));
        return;
    }
    QDesktopServices::openUrl(address);
    QCoreApplication::quit();
}

void MainWindow::checkForNewSearchDrivers()
{
    const QMap<QString, bool> added = ApplicationSettings::instance()->addNewSearchDrivers();
    QStringList names;
    // Only drivers whose value is false are named. With "A" true and "B" false the tip lists "B"
    // alone; if all are true no tip is shown.
    for (auto it = added.constBegin(); it != added.constEnd(); ++it)
        if (!it.value())
            names << it.key();
    if (names.isEmpty())
        return;
    // The map's order is the names' by character codes.
    const QColor white(255, 255, 255, 255);
    QFont bold;
    bold.setPixelSize(11);
    bold.setWeight(75);
    // A copy of the bold font, so that names and surrounding text share the pixel size and differ
    // in weight only.
    QFont normal = bold;
    normal.setWeight(50);
    QString text = QStringLiteral("<br />") + tr("New search drivers are available and require configuration") +
                   QStringLiteral(":<ul>");
    // The tip is rich text, so a name is escaped first: a "<" or "&" in it would otherwise be read
    // as markup.
    for (const QString &name : qAsConst(names))
        text += QStringLiteral("<li>%1</li>").arg(WKToolTip::styledSpan(name.toHtmlEscaped(), white, bold));
    text += QStringLiteral("</ul>");
    raise();
    activateWindow();
    WKToolTip::showText(this, WKToolTip::styledSpan(text, white, normal), 10000);
}

// Ends the session in a fixed order: backup reminder while the collection is still open, help
// window, geometry, settings, and the collection last. The event is accepted in every case, so
// this window never holds up actionQuitTriggered().
void MainWindow::closeEvent(QCloseEvent *event)
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    // Stored at once: the time of this run counts even when the reminder's backup is cancelled.
    const qint64 used = qMax<qint64>(0, m_startTime.secsTo(QDateTime::currentDateTime()));
    // Added up in 64 bits and capped at the largest int, so that the cast in the next line can't
    // overflow. The length of the run was already raised to at least 0, in case the clock was set
    // back meanwhile.
    const qint64 sum = qMin<qint64>(settings->secondsSinceBackupWarning() + used, std::numeric_limits<int>::max());
    settings->setSecondsSinceBackupWarning(int(sum));
    // The reminder comes from 7200 seconds, two hours of use, added up over several runs: 5000
    // stored plus 2300 now gives 7300 and asks, while 4000 plus 3000 gives 7000 and is only
    // stored.
    if (sum > 7199) {
        DialogSeam::MessageRequest reminder;
        reminder.kind = DialogSeam::MessageKind::Warning;
        reminder.title = windowTitle();
        reminder.text = tr("You should back up your work regularly.\nDo a backup now ?");
        reminder.buttons = QMessageBox::Yes | QMessageBox::No;
        reminder.defaultButton = QMessageBox::Yes;
        if (DialogSeam::message(this, reminder) == QMessageBox::Yes)
            actionSaveBackupTriggered();
        // The count restarts after No as well, so the next reminder comes after another two hours
        // of use, not at the next close.
        settings->setSecondsSinceBackupWarning(0);
    }
    // Its hide stores its geometry in the profile saved below.
    closeHelpWindow();
    // Only after the closing above, whose hide signal still needs the window to read its geometry
    // and splitter from.
    destroyHelpWindow();
    QApplication::setQuitOnLastWindowClosed(true);
    // Taken while the window is still shown, and before save() so that it is part of what is
    // written.
    settings->profile()->geo_app = GeneralUtil::windowGeometryToSave(this);
    hide();
    // A failed save is reported but doesn't stop the closing. The message has no parent because
    // this window is already hidden.
    QString error;
    if (!settings->save(&error))
        DialogSeam::warning(nullptr, QCoreApplication::applicationName(), error);
    // "current_collection" stays, so that the next start opens the same collection. The
    // collection space stays too, emptied: the tool bars keep pointing at its controller.
    if (m_collectionSpace)
        m_collectionSpace->close(this);
    event->accept();
}
