#include "mainwindow.h"

#include "actionpanelwindowbuilder.h"
#include "actiontoolbar.h"
#include "applicationsettings.h"
#include "barcodekeypressdetector.h"
#include "bwlocalization.h"
#include "collectionspace.h"
#include "collectionwidget.h"
#include "customizationtoolbar.h"
#include "dbrecordsnapshot.h"
#include "debugwidget.h"
#include "generalutil.h"
#include "guilocalizedsring.h"
#include "guiproxy.h"
#include "mainwindowstatusbar.h"
#include "undodialog.h"
#include "undoframework.h"
#include "urlregistry.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QUndoStack>
#include <QtDebug>

namespace
{
// Entries whose subsystem is missing keep their reason here, so that designer mode and a
// language change leave them disabled with a translated tool tip.
const char *missingProperty = "tarviskMissing";

QString dots(const QString &text)
{
    return text + QStringLiteral("...");
}
} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QCoreApplication::applicationName());
    setMinimumSize(800, 600);
    startTime = QDateTime::currentDateTime();

    webcamWordDetector.setWord(QStringLiteral("open_pixcode"));
    connect(&webcamWordDetector, &KeyPresserStringDetection::keyDetected, this, &MainWindow::showScanWidget);

    auto *bar = new QMenuBar(this);
    setMenuBar(bar);
    fileMenu = bar->addMenu(tr("File"));
    editionMenu = bar->addMenu(tr("Edition"));
    viewMenu = bar->addMenu(tr("View"));
    optionsMenu = bar->addMenu(tr("Options"));
    debugMenu = bar->addMenu(QStringLiteral("Debug"));
    debugMenu->menuAction()->setVisible(false);
    advancedCustomizationMenu = bar->addMenu(tr("Advanced customization"));
    buildAdvancedCustomizationMenu();
    helpMenu = bar->addMenu(tr("Help"));
    for (QMenu *menu :
         {fileMenu, editionMenu, viewMenu.data(), optionsMenu, advancedCustomizationMenu.data(), helpMenu})
        menu->setToolTipsVisible(true);

    actionSettings = optionsMenu->addAction(dots(tr("Settings")), this, &MainWindow::actionSettingsTriggered);
    actionSettings->setMenuRole(QAction::PreferencesRole);
    buildFileMenu();

    // The collection's window is built from its layout tree by these creators.
    ActionPanelWindowBuilder::registerWidgetCreators();
    undoFramework = new UndoFramework(this);
    collectionSpace = new CollectionSpace(this, GuiProxy::factory());
    GuiProxy *proxy = controller();
    connect(proxy, &GuiProxy::collectionOpened, this, &MainWindow::onCollectionOpened);

    fillEditionMenu();
    actionDebugSql = debugMenu->addAction(QStringLiteral("Show/Hide Debug SQL TextEdit"));
    actionDebugSql->setCheckable(true);
    actionTestDBSynchroDialog =
        debugMenu->addAction(QStringLiteral("DB synchro dialo"), this, &MainWindow::actionTestDBSynchroDialogTriggered);
    buildHelpMenu();

    undoFramework->setProxy(proxy);
    proxy->setUndoFramework(undoFramework);
    proxy->setMainWindow(this);

    designerToolbar = new CustomizationToolbar(this, controller(), true);
    actionDesignerMode = new QAction(tr("Unlock"), this);
    actionDesignerMode->setCheckable(true);
    actionDesignerMode->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_B));
    QIcon designerIcon;
    const QString actions = QStringLiteral(":/collection_templates/collection_templates/actions/");
    designerIcon.addFile(actions + QStringLiteral("action_designer_off.png"), QSize(), QIcon::Normal, QIcon::Off);
    designerIcon.addFile(actions + QStringLiteral("action_designer_on.png"), QSize(), QIcon::Normal, QIcon::On);
    actionDesignerMode->setIcon(designerIcon);
    addAction(actionDesignerMode);
    connect(actionDesignerMode, &QAction::toggled, designerToolbar,
            &CustomizationToolbar::internal_setDesignerModeEnabled);
    // The mode is the controller's; it tells the window back through designerModeChanged.
    connect(actionDesignerMode, &QAction::toggled, proxy, [proxy](bool on) { proxy->setDesignerModeEnabled(on); });
    connect(designerToolbar, &CustomizationToolbar::trigger_closeDesignerMode, actionDesignerMode, &QAction::toggle);
    addToolBar(Qt::RightToolBarArea, designerToolbar);
    designerToolbar->hide();

    buildViewMenu();

    actionDesignerModeMenu = new QAction(tr("Unlock"), this);
    actionDesignerModeMenu->setCheckable(true);
    connect(actionDesignerModeMenu, &QAction::triggered, actionDesignerMode, &QAction::setChecked);
    connect(actionDesignerMode, &QAction::triggered, actionDesignerModeMenu, &QAction::setChecked);
    if (advancedCustomizationMenu) {
        advancedCustomizationMenu->addSeparator();
        advancedCustomizationMenu->addAction(actionDesignerModeMenu);
    }

    viewMenu->addSeparator();
    actionUndoHistory = viewMenu->addAction(tr("Show undo history"));
    actionUndoHistory->setCheckable(true);
    connect(actionUndoHistory, &QAction::triggered, this, &MainWindow::undoFramework_triggered);
    undoDialog = new UndoDialog(undoFramework->undoStack(), actionUndoHistory, this);
    undoDialog->setWindowTitle(tr("Undo redo history dialog"));
    viewMenu->addAction(DebugWidget::instance()->toggleAction());

    secondDesignerToolbar = new CustomizationToolbar(this, controller(), false);
    addToolBar(Qt::LeftToolBarArea, secondDesignerToolbar);
    secondDesignerToolbar->hide();

    connect(proxy, &GuiProxy::designerModeChanged, this, &MainWindow::setDesignerModeEnabled);

    setUnifiedTitleAndToolBarOnMac(true);
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);

    m_barcodeDetector = new BarCodeKeyPressDetector(this);
    // A slot the controller keeps to itself: connected by name.
    connect(m_barcodeDetector, SIGNAL(barcodeDetected(QString)), proxy, SLOT(onBarcodeDetected(QString)));

    m_statusBar = new MainWindowStatusBar(this);
    setStatusBar(m_statusBar);

    setDesignerModeEnabled(false);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildFileMenu()
{
    actionNewCollection =
        fileMenu->addAction(dots(tr("Create a new collection")), this, &MainWindow::createNewCollection);
    actionWelcome = fileMenu->addAction(dots(tr("Welcome dialog")), this, [this] { showWelcomeWidget(); });
    fileMenu->addSeparator();
    actionSaveBackup = fileMenu->addAction(dots(tr("Save backup")), this, &MainWindow::actionSaveBackupTriggered);
    actionRestoreBackup =
        fileMenu->addAction(dots(tr("Restore backup")), this, &MainWindow::actionRestoreBackupTriggered);
    setMissing(actionSaveBackup, tr("Backups"));
    setMissing(actionRestoreBackup, tr("Backups"));
    fileMenu->addSeparator();
    actionXmlExport = fileMenu->addAction(dots(tr("Export collection")), this, &MainWindow::actionXmlExportTriggered);
    actionTarviskImport =
        fileMenu->addAction(dots(tr("Import collection")), this, &MainWindow::actionTarviskImportTriggered);
    actionThirdPartyImport = fileMenu->addAction(dots(tr("Import from another application")), this,
                                                 &MainWindow::actionThirdPartyImportTriggered);
    actionExcelImport =
        fileMenu->addAction(dots(tr("Import from excel file")), this, &MainWindow::actionExcelImportTriggered);
    for (QAction *action : {actionXmlExport, actionTarviskImport, actionThirdPartyImport, actionExcelImport})
        setMissing(action, tr("Imports and exports"));
    fileMenu->addSeparator();
    actionPublishToWeb = fileMenu->addAction(QCoreApplication::translate("ActionToolBar", "Publish on web"), this,
                                             &MainWindow::goPublishCollectionToWeb);
    setMissing(actionPublishToWeb, tr("Web publication"));
    fileMenu->addSeparator();
    actionPrinting = fileMenu->addAction(tr("Print"), this, &MainWindow::actionPrintingTriggered);
    setMissing(actionPrinting, tr("Printing"));
    actionQuit = fileMenu->addAction(tr("Quit"), this, &MainWindow::actionQuitTriggered);
    actionQuit->setMenuRole(QAction::QuitRole);
}

void MainWindow::fillEditionMenu()
{
    // The entries the menu owns go with it; the undo and redo actions are the framework's.
    editionMenu->clear();
    QAction *actionUndo = undoFramework->undoAction();
    QAction *actionRedo = undoFramework->redoAction();
    editionMenu->addAction(actionUndo);
    editionMenu->addAction(actionRedo);
    editionMenu->addSeparator();
    CollectionWidget::addRecordActions(editionMenu, controller(), nullptr);
    // New record actions start disabled; they take the selection the controller has now.
    QVector<DBRecordSnapshot> selection;
    if (GuiProxy *proxy = controller())
        proxy->selectedRecords(selection);
    const bool hasSelection = !selection.isEmpty();
    const QList<QAction *> entries = editionMenu->actions();
    for (QAction *action : entries) {
        if (action != actionUndo && action != actionRedo && !action->isSeparator()) {
            action->setEnabled(hasSelection);
            action->setToolTip(tr("Works on the records selected in the view."));
        }
    }
    actionUndo->setToolTip(tr("Takes back the last change of records or of the panel."));
    actionRedo->setToolTip(tr("Makes again the last change taken back."));
    // "Import an item from Web" waits for the web import: it is not offered at all.
}

void MainWindow::buildViewMenu()
{
    actionGoImportView =
        viewMenu->addAction(tr("Go to view of retrieved items"), this, &MainWindow::actionGoImportViewTriggered);
    viewMenu->addSeparator();
}

void MainWindow::buildAdvancedCustomizationMenu()
{
    actionCustomizeMask = advancedCustomizationMenu->addAction(tr("Customize mask"), this, &MainWindow::customizeMask);
    setMissing(actionCustomizeMask, tr("The mask designer"));
    actionCustomizeView = advancedCustomizationMenu->addAction(
        QCoreApplication::translate("ActionToolBar", "Customize main view"), this, &MainWindow::customizeCurrentView);
    actionAdvancedSettings =
        advancedCustomizationMenu->addAction(tr("Advanced settings"), this, &MainWindow::customizeGeneralProperties);
    setMissing(actionAdvancedSettings, tr("The designer's general properties"));
}

void MainWindow::buildHelpMenu()
{
    actionHelp = helpMenu->addAction(tr("Help Manual"), this, &MainWindow::actionHelpTriggered);
    setMissing(actionHelp, tr("The help manual"));
    actionCheckAppChanges = helpMenu->addAction(tr("Check app changes"), this, &MainWindow::onCheckAppChanges);
    actionCheckAppChanges->setMenuRole(QAction::ApplicationSpecificRole);
    setMissing(actionCheckAppChanges, tr("The update check"));
    actionVisitWebSite =
        helpMenu->addAction(dots(tr("Visit Tarvisk Website")), this, &MainWindow::onVisiteTarviskWebSite);
    if (UrlRegistry::url(QStringLiteral("website")).isEmpty())
        setMissing(actionVisitWebSite, tr("The web site's address"));
    actionAbout = helpMenu->addAction(dots(tr("About")), this, &MainWindow::actionAboutTriggered);
    actionAbout->setMenuRole(QAction::AboutRole);
}

QString MainWindow::missingToolTip(const QString &what)
{
    return tr("%1 is not available yet.").arg(what);
}

void MainWindow::setMissing(QAction *action, const QString &what)
{
    action->setProperty(missingProperty, what);
    action->setEnabled(false);
    action->setToolTip(missingToolTip(what));
}

void MainWindow::notAvailable(const QString &what)
{
    DialogSeam::information(this, QString(), missingToolTip(what));
}

void MainWindow::retranslate()
{
    qDebug() << "QEvent::LanguageChange";
    qDebug() << '"' + BwLocalization::currentLanguage() + '"';
    GuiLocalizedSring::guiLanguage = BwLocalization::currentLanguage();
    fileMenu->setTitle(tr("File"));
    undoFramework->retranslate();
    editionMenu->setTitle(tr("Edition"));
    fillEditionMenu();
    viewMenu->setTitle(tr("View"));
    helpMenu->setTitle(tr("Help"));
    actionCheckAppChanges->setText(tr("Check app changes"));
    actionSettings->setText(dots(tr("Settings")));
    actionNewCollection->setText(dots(tr("Create a new collection")));
    actionWelcome->setText(dots(tr("Welcome dialog")));
    optionsMenu->setTitle(tr("Options"));
    actionSaveBackup->setText(dots(tr("Save backup")));
    actionRestoreBackup->setText(dots(tr("Restore backup")));
    actionGoImportView->setText(tr("Go to view of retrieved items"));
    actionUndoHistory->setText(tr("Show undo history"));
    actionXmlExport->setText(dots(tr("Export collection")));
    actionTarviskImport->setText(dots(tr("Import collection")));
    actionThirdPartyImport->setText(dots(tr("Import from another application")));
    actionPrinting->setText(tr("Print"));
    actionQuit->setText(tr("Quit"));
    actionHelp->setText(tr("Help Manual"));
    actionAbout->setText(dots(tr("About")));
    actionExcelImport->setText(dots(tr("Import from excel file")));
    if (actionPublishToWeb)
        actionPublishToWeb->setText(QCoreApplication::translate("ActionToolBar", "Publish on web"));
    actionVisitWebSite->setText(dots(tr("Visit Tarvisk Website")));
    const QString lockText = actionDesignerMode->isChecked() ? tr("Lock") : tr("Unlock");
    actionDesignerMode->setText(lockText);
    actionDesignerModeMenu->setText(lockText);
    if (advancedCustomizationMenu) {
        advancedCustomizationMenu->setTitle(tr("Advanced customization"));
        actionCustomizeMask->setText(tr("Customize mask"));
        actionCustomizeView->setText(QCoreApplication::translate("ActionToolBar", "Customize main view"));
        actionAdvancedSettings->setText(tr("Advanced settings"));
    }
    // The reasons are texts of this window too.
    const QList<QAction *> all = findChildren<QAction *>();
    for (QAction *action : all) {
        const QString what = action->property(missingProperty).toString();
        if (!what.isEmpty())
            action->setToolTip(missingToolTip(what));
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QMainWindow::changeEvent(event);
}

GuiProxy *MainWindow::controller() const
{
    return collectionSpace ? static_cast<GuiProxy *>(collectionSpace->proxy()) : nullptr;
}

QUndoStack *MainWindow::undoStack() const
{
    return undoFramework->undoStack();
}

MainWindowStatusBarInterface *MainWindow::mainStatusBar() const
{
    return m_statusBar;
}

ActionToolBarInterface *MainWindow::actionToolBar() const
{
    return m_actionToolBar;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && event->type() == QEvent::Paint && widget == centralWidget()) {
        paintCentralWidgetFrame(widget);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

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
    painter.drawTiledPixmap(rect(), QPixmap(QStringLiteral(":/mainwindow/window-background.jpg")), QPoint(0, 0));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    if (m_actionToolBar)
        m_actionToolBar->resizeToWidth(event->size().width());
    QMainWindow::resizeEvent(event);
    if (m_actionToolBar)
        m_actionToolBar->resizeToWidth(event->size().width());
}

void MainWindow::showEvent(QShowEvent *event)
{
    if (!m_geometrySet) {
        m_geometrySet = true;
        const QRect saved = ApplicationSettings::instance()->profile()->geo_app;
        if (saved.isNull())
            GeneralUtil::fitToScreen(this, QSize(1024, 768));
        else
            GeneralUtil::restoreWindowGeometry(this, saved, QRect(), -1);
    }
    QMainWindow::showEvent(event);
    QTimer::singleShot(1000, this, &MainWindow::checkForNewSearchDrivers);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    if (m_barcodeDetector)
        m_barcodeDetector->keyPressEvent(event);
    event->accept();
    GuiProxy *proxy = controller();
    if (event->key() == Qt::Key_Escape && proxy)
        proxy->closeWebImportAndCard();
    webcamWordDetector.feedKey(event);
    if (event->matches(QKeySequence::Delete) && proxy)
        proxy->removeCurrentRecordSelection();
}
