/*
 * Sets up the main window with its menus, collection space, designer strips, undo history, status
 * bar and key detectors, and then routes events to them. The order in the constructor matters:
 * controller() gets its object from m_collectionSpace, so code that needs the controller comes
 * after that line. Designer mode runs in a circle: the action asks the controller, whose signal
 * then drives the window. A language change sets the texts again through retranslate, and key
 * presses go to the barcode detector, the word detector and a few controller commands.
 */
#include "mainwindow.h"

#include "actionpanelwindowbuilder.h"
#include "actiontoolbar.h"
#include "applicationsettings.h"
#include "appversionmanager.h"
#include "barcodekeypressdetector.h"
#include "bwlocalization.h"
#include "collectionspace.h"
#include "collectionwidget.h"
#include "customizationtoolbar.h"
#include "dbrecordsnapshot.h"
#include "debuglog.h"
#include "debugwidget.h"
#include "generalutil.h"
#include "guilocalizedsring.h"
#include "guiproxy.h"
#include "helplauncher.h"
#include "imagewidgetpicker.h"
#include "mainwindowstatusbar.h"
#include "maskrecordconversiondialog.h"
#include "panelpropertiesdialog.h"
#include "undodialog.h"
#include "undoframework.h"
#include "urlregistry.h"
#include "webimportwidget.h"
#include "webpublicationdialog.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QUndoStack>
#include <QtDebug>

namespace
{
QString dots(const QString &text)
{
    // The dots stay out of the translated text: translators see "Settings", the menu shows
    // "Settings...".
    return text + QStringLiteral("...");
}
} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    // CustomizeWindowHint switches off the default title bar, so each wanted part, the close
    // button included, has to be listed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QCoreApplication::applicationName());
    setMinimumSize(800, 600);
    m_startTime = QDateTime::currentDateTime();
    setHelpMainWindow(this);
    m_appVersionManager = new AppVersionManager(this);
    connect(m_appVersionManager, &AppVersionManager::downloadAppUpdateRequired, this,
            &MainWindow::onLaunchAppUpdateDownload);

    // Typing this word while the window receives the keys opens the scan widget, in upper or lower
    // case.
    m_webcamWordDetector.setWord(QStringLiteral("open_pixcode"));
    connect(&m_webcamWordDetector, &KeyPresserStringDetection::keyDetected, this, &MainWindow::showScanWidget);

    auto *bar = new QMenuBar(this);
    setMenuBar(bar);
    m_fileMenu = bar->addMenu(tr("File"));
    m_editionMenu = bar->addMenu(tr("Edition"));
    m_viewMenu = bar->addMenu(tr("View"));
    m_optionsMenu = bar->addMenu(tr("Options"));
    m_debugMenu = bar->addMenu(QStringLiteral("Debug"));
    // A menu's place in the bar is its menuAction, so hiding that hides the menu; its entries are
    // still created further down.
    m_debugMenu->menuAction()->setVisible(false);
    m_advancedCustomizationMenu = bar->addMenu(tr("Advanced customization"));
    // Possible before the controller exists, because these entries are connected to slots of the
    // window alone.
    buildAdvancedCustomizationMenu();
    m_helpMenu = bar->addMenu(tr("Help"));
    // QMenu does not show the tool tips of its actions by default, and several entries explain
    // themselves through one.
    for (QMenu *menu :
         {m_fileMenu, m_editionMenu, m_viewMenu.data(), m_optionsMenu, m_advancedCustomizationMenu.data(), m_helpMenu})
        menu->setToolTipsVisible(true);

    m_actionSettings = m_optionsMenu->addAction(dots(tr("Settings")), this, &MainWindow::actionSettingsTriggered);
    // Menu roles matter on macOS, where Qt moves such entries to the application menu.
    m_actionSettings->setMenuRole(QAction::PreferencesRole);
    buildFileMenu();

    // The collection's window is built from its layout tree by these creators; the panel's
    // picture choosers and look dialog are the mask designer's.
    ActionPanelWindowBuilder::registerWidgetCreators();
    ImageWidgetPicker::installMaker();
    PanelPropertiesDialog::installMaker();
    // Made before fillEditionMenu, which takes the undo and redo actions from it. It learns of the
    // controller later, through setProxy.
    m_undoFramework = new UndoFramework(this);
    // The factory makes the space's proxy a GuiProxy, which the cast in controller() relies on.
    m_collectionSpace = new CollectionSpace(this, GuiProxy::factory());
    GuiProxy *proxy = controller();
    connect(proxy, &GuiProxy::collectionOpened, this, &MainWindow::onCollectionOpened);
    // Also when the next opening closes it: nothing of it shows while the next one is read.
    connect(m_collectionSpace, &CollectionSpace::closed, this, &MainWindow::showCollectionClosed);

    fillEditionMenu();
    m_actionDebugSql = m_debugMenu->addAction(QStringLiteral("Show/Hide Debug SQL TextEdit"));
    m_actionDebugSql->setCheckable(true);
    m_actionTestDBSynchroDialog = m_debugMenu->addAction(QStringLiteral("DB synchro dialo"), this,
                                                         &MainWindow::actionTestDBSynchroDialogTriggered);
    buildHelpMenu();

    // The web import window of each collection, made when first needed.
    WebImportWidget::install(proxy);
    // The framework and the controller are introduced to each other only here, when both exist.
    m_undoFramework->setProxy(proxy);
    proxy->setUndoFramework(m_undoFramework);
    proxy->setMainWindow(this);
    // The lambda only reorders arguments: the runner is called with the controller first, while
    // the dialog's run wants the parent and the tables first.
    proxy->setMaskConversionRunner(
        [](GuiProxy *controller, QWidget *parent, const QStringList &tables, QMap<QString, QString> *mapping) {
            return MaskRecordConversionDialog::run(parent, tables, controller, mapping);
        });
    proxy->setPublicationDialogRunner(&WebPublicationDialog::run);

    m_designerToolbar = new CustomizationToolbar(this, controller(), true);
    m_actionDesignerMode = new QAction(tr("Unlock"), this);
    m_actionDesignerMode->setCheckable(true);
    m_actionDesignerMode->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_B));
    // One icon holds both pictures: Qt picks the off or the on file from the action's check state,
    // so no code has to swap them.
    QIcon designerIcon;
    const QString actions = QStringLiteral(":/collection_templates/collection_templates/actions/");
    designerIcon.addFile(actions + QStringLiteral("action_designer_off.png"), QSize(), QIcon::Normal, QIcon::Off);
    designerIcon.addFile(actions + QStringLiteral("action_designer_on.png"), QSize(), QIcon::Normal, QIcon::On);
    m_actionDesignerMode->setIcon(designerIcon);
    // A shortcut works only for an action that belongs to some widget. This one is placed in no
    // menu here, so adding it to the window is what makes Ctrl+B work.
    addAction(m_actionDesignerMode);
    connect(m_actionDesignerMode, &QAction::toggled, m_designerToolbar,
            &CustomizationToolbar::internal_setDesignerModeEnabled);
    // The mode is the controller's; it tells the window back through designerModeChanged.
    connect(m_actionDesignerMode, &QAction::toggled, proxy, [proxy](bool on) { proxy->setDesignerModeEnabled(on); });
    connect(m_designerToolbar, &CustomizationToolbar::trigger_closeDesignerMode, m_actionDesignerMode,
            &QAction::toggle);
    addToolBar(Qt::RightToolBarArea, m_designerToolbar);
    m_designerToolbar->hide();

    buildViewMenu();

    // A second action stands in the menu and mirrors the first. The two links use triggered, which
    // setChecked does not emit, so they cannot call each other in circles. setChecked does emit
    // toggled when the state changes, so a click in the menu still reaches the controller through
    // m_actionDesignerMode.
    m_actionDesignerModeMenu = new QAction(tr("Unlock"), this);
    m_actionDesignerModeMenu->setCheckable(true);
    connect(m_actionDesignerModeMenu, &QAction::triggered, m_actionDesignerMode, &QAction::setChecked);
    connect(m_actionDesignerMode, &QAction::triggered, m_actionDesignerModeMenu, &QAction::setChecked);
    if (m_advancedCustomizationMenu) {
        m_advancedCustomizationMenu->addSeparator();
        m_advancedCustomizationMenu->addAction(m_actionDesignerModeMenu);
    }

    m_viewMenu->addSeparator();
    m_actionUndoHistory = m_viewMenu->addAction(tr("Show undo history"));
    m_actionUndoHistory->setCheckable(true);
    connect(m_actionUndoHistory, &QAction::triggered, this, &MainWindow::undoFramework_triggered);
    m_undoDialog = new UndoDialog(m_undoFramework->undoStack(), m_actionUndoHistory, this);
    m_undoDialog->setWindowTitle(tr("Undo redo history dialog"));
    m_viewMenu->addAction(DebugWidget::instance()->toggleAction());

    // The left-hand counterpart of m_designerToolbar: false selects the mirrored shading.
    m_secondDesignerToolbar = new CustomizationToolbar(this, controller(), false);
    addToolBar(Qt::LeftToolBarArea, m_secondDesignerToolbar);
    m_secondDesignerToolbar->hide();

    connect(proxy, &GuiProxy::designerModeChanged, this, &MainWindow::setDesignerModeEnabled);

    setUnifiedTitleAndToolBarOnMac(true);
    // Lets the window itself hold the keyboard focus, so that keyPressEvent gets keys even when no
    // child widget has it.
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);

    // The connection below names its signal and slot as text, so a wrong name or argument type is
    // reported only at run time.
    m_barcodeDetector = new BarCodeKeyPressDetector(this);
    // A slot the controller keeps to itself: connected by name.
    connect(m_barcodeDetector, SIGNAL(barcodeDetected(QString)), proxy, SLOT(onBarcodeDetected(QString)));

    m_statusBar = new MainWindowStatusBar(this);
    setStatusBar(m_statusBar);

    // Called directly to set the starting state: the action begins unchecked, so no toggled signal
    // has gone round yet.
    setDesignerModeEnabled(false);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildFileMenu()
{
    m_actionNewCollection =
        m_fileMenu->addAction(dots(tr("Create a new collection")), this, &MainWindow::createNewCollection);
    m_actionWelcome = m_fileMenu->addAction(dots(tr("Welcome dialog")), this, [this] { showWelcomeWidget(); });
    m_fileMenu->addSeparator();
    m_actionSaveBackup = m_fileMenu->addAction(dots(tr("Save backup")), this, &MainWindow::actionSaveBackupTriggered);
    m_actionRestoreBackup =
        m_fileMenu->addAction(dots(tr("Restore backup")), this, &MainWindow::actionRestoreBackupTriggered);
    m_fileMenu->addSeparator();
    m_actionXmlExport =
        m_fileMenu->addAction(dots(tr("Export collection")), this, &MainWindow::actionXmlExportTriggered);
    m_actionTarviskImport =
        m_fileMenu->addAction(dots(tr("Import collection")), this, &MainWindow::actionTarviskImportTriggered);
    m_actionThirdPartyImport = m_fileMenu->addAction(dots(tr("Import from another application")), this,
                                                     &MainWindow::actionThirdPartyImportTriggered);
    m_actionExcelImport =
        m_fileMenu->addAction(dots(tr("Import from excel file")), this, &MainWindow::actionExcelImportTriggered);
    // Enabled by the open collection's thematics.
    updateThirdPartyImportActionState();
    m_fileMenu->addSeparator();
    // Translated in the tool bar's context; retranslate has to use the same context and text, or
    // the entry would lose its translation.
    m_actionPublishToWeb = m_fileMenu->addAction(QCoreApplication::translate("ActionToolBar", "Publish on web"), this,
                                                 &MainWindow::goPublishCollectionToWeb);
    m_fileMenu->addSeparator();
    m_actionPrinting = m_fileMenu->addAction(tr("Print"), this, &MainWindow::actionPrintingTriggered);
    m_actionQuit = m_fileMenu->addAction(tr("Quit"), this, &MainWindow::actionQuitTriggered);
    m_actionQuit->setMenuRole(QAction::QuitRole);
}

// Empties the Edition menu and fills it anew. It runs once from the constructor and again from
// retranslate, so what it sets up must not depend on being the first fill.
void MainWindow::fillEditionMenu()
{
    // The entries the menu owns go with it; the undo and redo actions are the framework's.
    m_editionMenu->clear();
    QAction *actionUndo = m_undoFramework->undoAction();
    QAction *actionRedo = m_undoFramework->redoAction();
    m_editionMenu->addAction(actionUndo);
    m_editionMenu->addAction(actionRedo);
    m_editionMenu->addSeparator();
    CollectionWidget::addRecordActions(m_editionMenu, controller(), nullptr);
    // New record actions start disabled; they take the selection the controller has now.
    QVector<DBRecordSnapshot> selection;
    if (GuiProxy *proxy = controller())
        proxy->selectedRecords(selection);
    // Without a controller the selection stays empty and the record entries stay disabled.
    const bool hasSelection = !selection.isEmpty();
    // At this point the menu holds undo, redo, a separator and the record actions. The web import
    // entry is added after the loop, so that it does not depend on the selection; moving it up
    // would disable it with the others.
    const QList<QAction *> entries = m_editionMenu->actions();
    for (QAction *action : entries) {
        if (action != actionUndo && action != actionRedo && !action->isSeparator()) {
            action->setEnabled(hasSelection);
            action->setToolTip(tr("Works on the records selected in the view."));
        }
    }
    actionUndo->setToolTip(tr("Takes back the last change of records or of the panel."));
    actionRedo->setToolTip(tr("Makes again the last change taken back."));
    m_editionMenu->addSeparator();
    // clear() removed the previous entry, so the action, its connection and its visibility are
    // made again at each fill. m_webImportAvailable carries the visibility over from one fill to
    // the next.
    m_actionImportFromWeb =
        m_editionMenu->addAction(dots(QCoreApplication::translate("WebImportWidget", "Import an item from Web")));
    // With the controller as context object, the connection ends when the controller is destroyed,
    // so the lambda cannot run on a dead pointer.
    if (GuiProxy *proxy = controller())
        connect(m_actionImportFromWeb.data(), &QAction::triggered, proxy, [proxy] { proxy->showWebImportWidget(); });
    m_actionImportFromWeb->setVisible(m_webImportAvailable);
}

void MainWindow::buildViewMenu()
{
    m_actionGoImportView =
        m_viewMenu->addAction(tr("Go to view of retrieved items"), this, &MainWindow::actionGoImportViewTriggered);
    // The constructor adds its own separator right after this one; QMenu shows neighbouring
    // separators as a single line.
    m_viewMenu->addSeparator();
}

void MainWindow::buildAdvancedCustomizationMenu()
{
    m_actionCustomizeMask =
        m_advancedCustomizationMenu->addAction(tr("Customize mask"), this, &MainWindow::customizeMask);
    m_actionCustomizeView = m_advancedCustomizationMenu->addAction(
        QCoreApplication::translate("ActionToolBar", "Customize main view"), this, &MainWindow::customizeCurrentView);
    m_actionAdvancedSettings =
        m_advancedCustomizationMenu->addAction(tr("Advanced settings"), this, &MainWindow::customizeGeneralProperties);
}

void MainWindow::buildHelpMenu()
{
    m_actionHelp = m_helpMenu->addAction(tr("Help Manual"), this, &MainWindow::actionHelpTriggered);
    // F1 on this desktop, from any of the program's windows not behind a modal dialog.
    m_actionHelp->setShortcuts(QKeySequence::HelpContents);
    // The default context would limit the key to the window that holds the menu.
    m_actionHelp->setShortcutContext(Qt::ApplicationShortcut);
    m_actionCheckAppChanges = m_helpMenu->addAction(tr("Check app changes"), this, &MainWindow::onCheckAppChanges);
    m_actionCheckAppChanges->setMenuRole(QAction::ApplicationSpecificRole);
    m_actionVisitWebSite =
        m_helpMenu->addAction(dots(tr("Visit Tarvisk Website")), this, &MainWindow::onVisiteTarviskWebSite);
    // Without an address the entry stays visible but disabled, and its tool tip gives the reason.
    if (UrlRegistry::url(QStringLiteral("website")).isEmpty()) {
        m_actionVisitWebSite->setEnabled(false);
        m_actionVisitWebSite->setToolTip(noWebSiteText());
    }
    m_actionAbout = m_helpMenu->addAction(dots(tr("About")), this, &MainWindow::actionAboutTriggered);
    m_actionAbout->setMenuRole(QAction::AboutRole);
}

// Shared by buildHelpMenu and retranslate, so the reason reads the same before and after a change
// of language.
QString MainWindow::noWebSiteText()
{
    return tr("This copy of Tarvisk was built without the address of a secure (https) web site.");
}

// Applies a new language to texts set from code. tr() gives the translation valid at the moment of
// the call, so a text set once does not follow by itself: a new translated menu entry needs a line
// here too.
void MainWindow::retranslate()
{
    qCDebug(tarviskDiagnostics) << "QEvent::LanguageChange";
    qCDebug(tarviskDiagnostics) << '"' + BwLocalization::currentLanguage() + '"';
    // Set ahead of the refills below, so that code reading it during them finds the new language.
    GuiLocalizedSring::guiLanguage = BwLocalization::currentLanguage();
    m_fileMenu->setTitle(tr("File"));
    // Comes before fillEditionMenu, which puts the framework's undo and redo actions back into the
    // menu.
    m_undoFramework->retranslate();
    m_editionMenu->setTitle(tr("Edition"));
    fillEditionMenu();
    m_viewMenu->setTitle(tr("View"));
    m_helpMenu->setTitle(tr("Help"));
    m_actionCheckAppChanges->setText(tr("Check app changes"));
    m_actionSettings->setText(dots(tr("Settings")));
    m_actionNewCollection->setText(dots(tr("Create a new collection")));
    m_actionWelcome->setText(dots(tr("Welcome dialog")));
    m_optionsMenu->setTitle(tr("Options"));
    m_actionSaveBackup->setText(dots(tr("Save backup")));
    m_actionRestoreBackup->setText(dots(tr("Restore backup")));
    m_actionGoImportView->setText(tr("Go to view of retrieved items"));
    m_actionUndoHistory->setText(tr("Show undo history"));
    m_undoDialog->setWindowTitle(tr("Undo redo history dialog"));
    m_actionXmlExport->setText(dots(tr("Export collection")));
    m_actionTarviskImport->setText(dots(tr("Import collection")));
    m_actionThirdPartyImport->setText(dots(tr("Import from another application")));
    updateThirdPartyImportActionState();
    m_actionPrinting->setText(tr("Print"));
    m_actionQuit->setText(tr("Quit"));
    m_actionHelp->setText(tr("Help Manual"));
    m_actionAbout->setText(dots(tr("About")));
    m_actionExcelImport->setText(dots(tr("Import from excel file")));
    if (m_actionPublishToWeb)
        m_actionPublishToWeb->setText(QCoreApplication::translate("ActionToolBar", "Publish on web"));
    m_actionVisitWebSite->setText(dots(tr("Visit Tarvisk Website")));
    // The entry is disabled in buildHelpMenu when there is no address, so its state tells whether
    // the explaining tool tip needs translating again.
    if (!m_actionVisitWebSite->isEnabled())
        m_actionVisitWebSite->setToolTip(noWebSiteText());
    // The label names what a click will do: "Lock" while the mode is on, "Unlock" while it is off.
    const QString lockText = m_actionDesignerMode->isChecked() ? tr("Lock") : tr("Unlock");
    m_actionDesignerMode->setText(lockText);
    m_actionDesignerModeMenu->setText(lockText);
    // The entries named inside belong to this menu and go with it, so they are touched only while
    // it exists. m_actionDesignerModeMenu belongs to the window and is set outside the test.
    if (m_advancedCustomizationMenu) {
        m_advancedCustomizationMenu->setTitle(tr("Advanced customization"));
        m_actionCustomizeMask->setText(tr("Customize mask"));
        m_actionCustomizeView->setText(QCoreApplication::translate("ActionToolBar", "Customize main view"));
        m_actionAdvancedSettings->setText(tr("Advanced settings"));
    }
}

// A language change ends here; other changes go on to QMainWindow.
void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QMainWindow::changeEvent(event);
}

// Gives null while there is no collection space, which is why callers test the result. The static
// cast checks nothing: it holds because the space was built with GuiProxy::factory().
GuiProxy *MainWindow::controller() const
{
    return m_collectionSpace ? static_cast<GuiProxy *>(m_collectionSpace->proxy()) : nullptr;
}

QUndoStack *MainWindow::undoStack() const
{
    return m_undoFramework->undoStack();
}

MainWindowStatusBarInterface *MainWindow::mainStatusBar() const
{
    return m_statusBar;
}

ActionToolBarInterface *MainWindow::actionToolBar() const
{
    return m_actionToolBar;
}

// Replaces the painting of the central widget by the frame lines: returning true stops the event,
// so the widget's own paintEvent does not run. It sees only objects on which this window was
// installed as a filter.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && event->type() == QEvent::Paint && widget == centralWidget()) {
        paintCentralWidgetFrame(widget);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Draws one line along the top and one along the bottom. Pixel rows count from 0, so in a widget
// 600 high the lower line lies at y = 599; at y = 600 it would fall outside.
void MainWindow::paintCentralWidgetFrame(QWidget *widget)
{
    QPainter painter(widget);
    painter.setPen(QColor(0, 0, 0, 153));
    painter.setBrush(Qt::NoBrush);
    const int w = widget->width();
    const int h = widget->height();
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, h - 1, w - 1, h - 1);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.fillRect(event->rect(), QColor(QStringLiteral("#ebebeb")));
    // Tiled from the window's corner rather than from the exposed part, so that partial repaints
    // line up with what is already drawn; the clip keeps the drawing to the exposed part.
    painter.drawTiledPixmap(rect(), QPixmap(QStringLiteral(":/mainwindow/window-background.jpg")), QPoint(0, 0));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    // The tool bar gets the new width before the base class handles the resize and once more after
    // it, so a width changed in between does not last.
    if (m_actionToolBar)
        m_actionToolBar->resizeToWidth(event->size().width());
    QMainWindow::resizeEvent(event);
    if (m_actionToolBar)
        m_actionToolBar->resizeToWidth(event->size().width());
}

void MainWindow::showEvent(QShowEvent *event)
{
    // Only the first show places the window; hiding and showing it again keeps the size and place
    // the user gave it. A null rectangle in the profile leads to the 1024 by 768 default, fitted
    // to the screen.
    if (!m_geometrySet) {
        m_geometrySet = true;
        const QRect saved = ApplicationSettings::instance()->profile()->geo_app;
        if (saved.isNull())
            GeneralUtil::fitToScreen(this, QSize(1024, 768));
        else
            GeneralUtil::restoreWindowGeometry(this, saved, QRect(), -1);
    }
    QMainWindow::showEvent(event);
    // Started at each show, not just the first, and a second later, so the window can appear
    // beforehand. With this as receiver, the call is dropped if the window is destroyed in the
    // meantime.
    QTimer::singleShot(1000, this, &MainWindow::checkForNewSearchDrivers);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // QWidget's handler marks the event as ignored. The accept() below has to come after it, or
    // the key would count as unhandled.
    QWidget::keyPressEvent(event);
    if (m_barcodeDetector)
        m_barcodeDetector->keyPressEvent(event);
    event->accept();
    GuiProxy *proxy = controller();
    // Escape does not end the method: the event still goes to the word detector and to the test
    // for the delete key.
    if (event->key() == Qt::Key_Escape && proxy)
        proxy->closeWebImportAndCard();
    m_webcamWordDetector.feedKey(event);
    // Without a collection there is no record to ask about.
    if (event->matches(QKeySequence::Delete) && proxy && m_collectionSpace->isOpen())
        proxy->removeCurrentRecordSelection();
}
