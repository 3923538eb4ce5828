#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "actiontoolbar.h"
#include "customizationtoolbar.h"
#include "keypresserstringdetection.h"
#include "mainwindowinterface.h"
#include "mainwindowstatusbar.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QUndoStack>

class AppVersionManager;
class BarCodeKeyPressDetector;
class CollectionSpace;
class GuiProxy;
class UndoFramework;
class QMenu;
class UndoDialog;

// The program's one top-level window: the menus, the designer-mode tool bars and actions, the
// status bar, and the one collection open at a time (or none), whose panel and views are its
// central widget. Menu entries whose subsystem is not part of this build are disabled and say
// so in their tool tip.
class MainWindow : public QMainWindow, public MainWindowInterface
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // MainWindowInterface
    QWidget *window() override { return this; }
    QAction *debugSqlAction() const override { return m_actionDebugSql; }
    MainWindowStatusBarInterface *mainStatusBar() const override;
    ActionToolBarInterface *actionToolBar() const override;

    MainWindowStatusBar *statusBarWidget() const { return m_statusBar; }
    ActionToolBar *toolBar() const { return m_actionToolBar; }
    QAction *designerModeAction() const { return m_actionDesignerMode; }
    QAction *designerModeMenuAction() const { return m_actionDesignerModeMenu; }
    CollectionSpace *space() const { return m_collectionSpace; }
    QUndoStack *undoStack() const;
    GuiProxy *controller() const;
    CustomizationToolbar *rightDesignerToolbar() const { return m_designerToolbar; }
    CustomizationToolbar *leftDesignerToolbar() const { return m_secondDesignerToolbar; }
    QMenu *editMenu() const { return m_editionMenu; }
    QAction *importFromWebAction() const { return m_actionImportFromWeb; }
    AppVersionManager *appVersionManager() const { return m_appVersionManager; }

    // Why the web site entry is disabled or opens nothing.
    static QString noWebSiteText();

    // What leaving the start page without an open collection does.
    enum class NothingOpened { KeepWindow, Quit };

public slots:
    // Opens the collection folder of that name in the spaces folder; true when it is open.
    // Without showErrors nothing is shown when it fails (start-up, a new collection).
    bool openCollection(const QString &name, bool showErrors) override;
    bool openCollection(const QString &name);
    void closeCollection() override;
    // After the collection was closed from within (its folder left): the start page, once the
    // caller has returned, as at a start with nothing to open.
    void showStartPageLater() override;
    // The start page. True when leaving it ends the program: with NothingOpened::Quit when no
    // collection could be opened, and always when there is no current collection to keep.
    bool showWelcomeWidget(NothingOpened nothingOpened);
    // The File menu's start page: cancelling it keeps the open collection.
    void showWelcomeWidget() { showWelcomeWidget(NothingOpened::KeepWindow); }
    void createNewCollection();
    void setDesignerModeEnabled(bool enabled);
    void onCollectionOpened();
    void noMaskInCurrentCollection();
    void singleApplication_messageReceived(const QString &message);
    void onDBStructureReloaded();
    void onDBStructureReloadedRefreshCounters();

    void actionSaveBackupTriggered();
    void actionRestoreBackupTriggered();
    // A failed restore that left no collection open brings the start page.
    void backupManagerRestore_finished(bool ok);
    void actionXmlExportTriggered();
    void actionTarviskImportTriggered();
    void actionThirdPartyImportTriggered();
    void actionExcelImportTriggered();
    void updateThirdPartyImportActionState();
    void actionPrintingTriggered();
    void goPublishCollectionToWeb();
    void actionQuitTriggered();
    void actionGoImportViewTriggered();
    void actionHelpTriggered();
    // The single help window's first show restores its geometry and splitter from the
    // profile; every hide stores them.
    void help_aboutToShow(bool firstShow);
    void help_aboutToHide();
    void actionAboutTriggered();
    void actionSettingsTriggered();
    void customizeMask();
    void customizeCurrentView();
    void customizeGeneralProperties();
    void onVisiteTarviskWebSite();
    void undoFramework_triggered(bool checked);
    void actionTestDBSynchroDialogTriggered();
    void showScanWidget();
    // Checks for a newer version of the program: always when forced, else once per run.
    void checkApplicationVersion(bool force);
    void onCheckAppChanges();
    // The update check's download: the new version's page opens in the browser and the program
    // ends, only when the page is an https one of the update server.
    void onLaunchAppUpdateDownload();
    void checkForNewSearchDrivers();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildFileMenu();
    void fillEditionMenu();
    void buildViewMenu();
    void buildHelpMenu();
    void buildAdvancedCustomizationMenu();
    void retranslate();
    void createActionToolBar();
    void setupActionToolBar();
    // The views of the current view panel go; the next request builds them again.
    void clearCurrentViews();
    void setWebImportAvailable(bool available);
    void paintCentralWidgetFrame(QWidget *widget);
    // Back to no collection open: "current_collection" and what showCollectionClosed() resets.
    void showNoCollection();
    // Nothing of a closed collection stays in reach: title, status bar, undo stack, action tool
    // bar, the web and third-party imports.
    void showCollectionClosed();

    CollectionSpace *m_collectionSpace = nullptr;
    UndoDialog *m_undoDialog = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_editionMenu = nullptr;
    QMenu *m_optionsMenu = nullptr;
    QMenu *m_debugMenu = nullptr;
    QPointer<QMenu> m_viewMenu;
    QPointer<QMenu> m_advancedCustomizationMenu;
    QMenu *m_helpMenu = nullptr;
    QPointer<QAction> m_actionDesignerMode;
    QPointer<QAction> m_actionDesignerModeMenu;
    QAction *m_actionDebugSql = nullptr;
    QAction *m_actionQuit = nullptr;
    QAction *m_actionSettings = nullptr;
    QAction *m_actionNewCollection = nullptr;
    QAction *m_actionWelcome = nullptr;
    QAction *m_actionSaveBackup = nullptr;
    QAction *m_actionRestoreBackup = nullptr;
    QAction *m_actionXmlExport = nullptr;
    QAction *m_actionTarviskImport = nullptr;
    QAction *m_actionThirdPartyImport = nullptr;
    QAction *m_actionExcelImport = nullptr;
    QAction *m_actionPrinting = nullptr;
    QAction *m_actionHelp = nullptr;
    QAction *m_actionAbout = nullptr;
    QAction *m_actionGoImportView = nullptr;
    QAction *m_actionUndoHistory = nullptr;
    QAction *m_actionTestDBSynchroDialog = nullptr;
    QAction *m_actionCheckAppChanges = nullptr;
    QAction *m_actionVisitWebSite = nullptr;
    QPointer<QAction> m_actionCustomizeMask;
    QPointer<QAction> m_actionCustomizeView;
    QPointer<QAction> m_actionAdvancedSettings;
    QPointer<QAction> m_actionPublishToWeb;
    QPointer<QAction> m_actionImportFromWeb;
    QPointer<CustomizationToolbar> m_designerToolbar;
    QPointer<CustomizationToolbar> m_secondDesignerToolbar;
    QPointer<MainWindowStatusBar> m_statusBar;
    QPointer<ActionToolBar> m_actionToolBar;
    QPointer<UndoFramework> m_undoFramework;
    QPointer<BarCodeKeyPressDetector> m_barcodeDetector;
    KeyPresserStringDetection m_webcamWordDetector;
    AppVersionManager *m_appVersionManager = nullptr;
    bool m_versionChecked = false;
    bool m_webImportAvailable = false;
    bool m_geometrySet = false;
    bool m_toolBarSetUp = false;
    QDateTime m_startTime;
};

#endif // MAINWINDOW_H
