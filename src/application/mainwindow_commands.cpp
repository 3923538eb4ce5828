// The menu commands and the window's close.
#include "mainwindow.h"

#include "aboutdialog.h"
#include "applicationsettings.h"
#include "cardcollectionproxy.h"
#include "cardcollectionwidget.h"
#include "collectionprinter.h"
#include "collectionspace.h"
#include "collectionwidget.h"
#include "dbfilterdata.h"
#include "dbsearchcontext.h"
#include "dialogseam.h"
#include "generaldesignerpropertiesdialog.h"
#include "generalutil.h"
#include "gui_actionfilter.h"
#include "guiproxy.h"
#include "masklayoutfactory.h"
#include "masklayoutwysiwygwidget.h"
#include "qzbarwidget.h"
#include "thirdpartyimportdialog.h"
#include "thirdpartyreadersregistry.h"
#include "uiexcelimport.h"
#include "uisettings.h"
#include "undodialog.h"
#include "urlregistry.h"
#include "viewpanel.h"
#include "wktooltip.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QUrl>

void MainWindow::actionSaveBackupTriggered()
{
    notAvailable(tr("Backups"));
}

void MainWindow::actionRestoreBackupTriggered()
{
    notAvailable(tr("Backups"));
}

void MainWindow::actionXmlExportTriggered()
{
    notAvailable(tr("Imports and exports"));
}

void MainWindow::actionTarviskImportTriggered()
{
    notAvailable(tr("Imports and exports"));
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

void MainWindow::updateThirdPartyImportActionState()
{
    // The reader of the program's own export folders has an entry of its own.
    const QString native = ThirdPartyReadersRegistry::readerName(3);
    QStringList readers = ThirdPartyReadersRegistry::readerNames();
    readers.removeAll(native);
    MaskLayoutFactory *masks =
        m_collectionSpace && m_collectionSpace->isOpen() ? m_collectionSpace->maskFactory() : nullptr;
    QStringList thematics = masks ? masks->thematics().values() : QStringList();
    thematics.sort();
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
    notAvailable(tr("The help manual"));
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
    UISettings dialog(this, controller());
    dialog.setWindowTitle(m_actionSettings->text());
    if (dialog.exec() == QDialog::Accepted && dialog.spacesFolderChanged()) {
        closeCollection();
        showWelcomeWidget(NothingOpened::Quit);
    }
}

void MainWindow::customizeMask()
{
    const auto *action = qobject_cast<const QAction *>(sender());
    const QString title = action ? action->text() : QString();
    GuiProxy *proxy = controller();
    if (!proxy || !m_collectionSpace->isOpen())
        return;
    // Every save in the designer makes the mask factory read its masks again: nothing may keep
    // one of them meanwhile.
    proxy->closeWebImportAndCard();
    if (ViewPanel *panel = proxy->currentViewPanelWidget())
        panel->saveViewsState();

    // The mask of the first saved filter of the request shown, when there is one.
    QStringList shownMasks;
    if (const DBSearchContext *request = proxy->currentSearchContext()) {
        for (GUI_actionFilterInterface *element : request->elements()) {
            if (const auto *filter = dynamic_cast<const GUI_actionFilter *>(element))
                shownMasks += filter->filterData()->validTableList(proxy->tableFactory());
        }
    }
    shownMasks.removeDuplicates();
    MaskLayoutFactory *masks = proxy->maskFactory();
    const QStringList namesBefore = masks ? masks->maskNames() : QStringList();

    MaskLayoutWysiwygWidget designer(this, proxy, shownMasks.value(0));
    designer.setWindowTitle(title);
    designer.exec();
    if (!designer.everModified())
        return;

    const QStringList namesAfter = masks ? masks->maskNames() : QStringList();
    if (CardCollectionProxy *card = proxy->cardProxy()) {
        if (CardCollectionWidget *widget = card->cardWidget())
            widget->forgetMaskLayout();
    }
    clearCurrentViews();
    if (namesBefore == namesAfter)
        proxy->synchronizeDatabaseStructure(this, [this] { onDBStructureReloaded(); });
    else
        proxy->synchronizeDatabaseStructure(this, [this] { onDBStructureReloadedRefreshCounters(); });
    if (auto *window = dynamic_cast<MainWindow *>(proxy->mainWindow()))
        window->setupActionToolBar();
}

void MainWindow::customizeCurrentView()
{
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
    if (ViewPanel *panel = proxy->currentViewPanelWidget())
        if (CollectionWidget *views = panel->collectionWidget())
            views->resetDontShowAgainInfoWidget();
}

void MainWindow::onVisiteTarviskWebSite()
{
    const QUrl address(UrlRegistry::url(QStringLiteral("website")));
    // Only a web page of the maker goes to the browser.
    if (address.isValid() && address.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(address);
    else
        notAvailable(tr("The web site's address"));
}

void MainWindow::undoFramework_triggered(bool checked)
{
    if (GuiProxy *proxy = controller())
        proxy->closeWebImportAndCard();
    m_undoDialog->setVisible(checked);
}

void MainWindow::actionTestDBSynchroDialogTriggered()
{
    // The reorganisation's dialog without a collection does not answer a plain reject yet.
    notAvailable(QStringLiteral("DB synchro dialog"));
}

void MainWindow::showScanWidget()
{
    if (!isActiveWindow())
        return;
    auto *scanner = new QZBarWidget(this);
    scanner->setWindowFlags(Qt::Window);
    scanner->setAttribute(Qt::WA_DeleteOnClose);
    // The controller keeps its slot to itself: connected by name, as the keyboard's codes are.
    if (GuiProxy *proxy = controller())
        connect(scanner, SIGNAL(barcodeDetected(QString)), proxy, SLOT(onBarcodeDetected(QString)));
    scanner->show();
}

void MainWindow::onCheckAppChanges()
{
    notAvailable(tr("The update check"));
}

void MainWindow::checkForNewSearchDrivers()
{
    const QMap<QString, bool> added = ApplicationSettings::instance()->addNewSearchDrivers();
    QStringList names;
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
    QFont normal = bold;
    normal.setWeight(50);
    QString text = QStringLiteral("<br />") + tr("New search drivers are available and require configuration") +
                   QStringLiteral(":<ul>");
    for (const QString &name : qAsConst(names))
        text += QStringLiteral("<li>%1</li>").arg(WKToolTip::styledSpan(name.toHtmlEscaped(), white, bold));
    text += QStringLiteral("</ul>");
    raise();
    activateWindow();
    WKToolTip::showText(this, WKToolTip::styledSpan(text, white, normal), 10000);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The backup reminder comes with the backups.
    QApplication::setQuitOnLastWindowClosed(true);
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->profile()->geo_app = GeneralUtil::windowGeometryToSave(this);
    hide();
    QString error;
    if (!settings->save(&error))
        DialogSeam::warning(nullptr, QCoreApplication::applicationName(), error);
    // "current_collection" stays, so that the next start opens the same collection. The
    // collection space stays too, emptied: the tool bars keep pointing at its controller.
    if (m_collectionSpace)
        m_collectionSpace->close(this);
    event->accept();
}
