// Opening and closing collections, the start page's seam and designer mode as the window shows it.
#include "mainwindow.h"

#include "actiontoolbar.h"
#include "applicationsettings.h"
#include "collectionspace.h"
#include "collectionwidget.h"
#include "customizationtoolbar.h"
#include "dialogseam.h"
#include "firstmaskdialog.h"
#include "gui_actionpanel.h"
#include "guiproxy.h"
#include "guiproxy.h"
#include "mainwindowstatusbar.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "newcollectionmanager.h"
#include "startup.h"
#include "stylizedmessagebox.h"
#include "undoframework.h"
#include "viewpanelinterface.h"
#include "welcomewidget.h"

#include <QApplication>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QUndoStack>
#include <QtDebug>

namespace
{

// Holds the messages of an opening back, so that its failure is told once and an opening
// with errors off tells nothing; what a successful opening had to say is shown after it. A
// question is no message to hold: the user answers it as it comes.
class MessageCapture
{
public:
    explicit MessageCapture(QWidget *window) : m_window(window), m_previous(DialogSeam::currentMessageHandler())
    {
        m_handler = [this](const DialogSeam::MessageRequest &request) {
            if (request.kind == DialogSeam::MessageKind::Question)
                return ask(request);
            m_messages.append(request);
            return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
        };
        DialogSeam::setMessageHandler(m_handler);
    }
    ~MessageCapture() { DialogSeam::setMessageHandler(m_previous); }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QList<DialogSeam::MessageRequest> messages() const { return m_messages; }

private:
    QMessageBox::StandardButton ask(const DialogSeam::MessageRequest &request)
    {
        // Asked as if no capture were there, then held again.
        DialogSeam::setMessageHandler(m_previous);
        const QMessageBox::StandardButton answer = DialogSeam::message(m_window, request);
        DialogSeam::setMessageHandler(m_handler);
        return answer;
    }

    QWidget *m_window;
    DialogSeam::MessageHandler m_previous;
    DialogSeam::MessageHandler m_handler;
    QList<DialogSeam::MessageRequest> m_messages;
};

} // namespace

bool MainWindow::openCollection(const QString &name)
{
    return openCollection(name, false);
}

bool MainWindow::openCollection(const QString &name, bool showErrors)
{
    if (!m_actionToolBar)
        createActionToolBar();

    QString error;
    bool opened = false;
    QList<DialogSeam::MessageRequest> messages;
    {
        MessageCapture capture(this);
        opened = m_collectionSpace->loadCollection(name, this, &error);
        messages = capture.messages();
    }
    if (!opened) {
        qInfo().noquote() << QStringLiteral("The collection '%1' did not open: %2").arg(name, error);
        // The previous collection may be closed by now: nothing may say it is still open.
        if (!m_collectionSpace->isOpen())
            showNoCollection();
        if (showErrors) {
            DialogSeam::MessageRequest request;
            request.text = tr("Can't open the collection '%1'.").arg(name);
            request.informativeText = error;
            DialogSeam::message(this, request);
        }
        return false;
    }
    setWindowTitle(QStringLiteral("%1 - %2").arg(QCoreApplication::applicationName(), name));
    ApplicationSettings::instance()->currentCollection = name;
    m_undoFramework->clear();
    // Under the name of the collection they are about.
    for (const DialogSeam::MessageRequest &message : qAsConst(messages))
        DialogSeam::message(this, message);
    // Compares the masks with the database, reorganises it when they differ, activates the
    // element that was current and tells collectionOpened().
    controller()->synchronizeDatabaseStructure();
    if (m_actionToolBar && m_actionToolBar->isHidden())
        m_actionToolBar->show();
    if (QWidget *central = centralWidget())
        if (central->isHidden())
            central->show();
    setupActionToolBar();
    window()->raise();
    window()->activateWindow();
    return true;
}

void MainWindow::showNoCollection()
{
    ApplicationSettings::instance()->currentCollection.clear();
    showCollectionClosed();
}

void MainWindow::showCollectionClosed()
{
    m_undoFramework->clear();
    setWindowTitle(QCoreApplication::applicationName());
    if (m_statusBar)
        m_statusBar->clear();
    // Its buttons all act on a collection; the next opening shows it again.
    if (m_actionToolBar)
        m_actionToolBar->hide();
    // The menu's entry on its own: the tool bar's button goes with the tool bar, and the next
    // opening decides it.
    m_webImportAvailable = false;
    if (m_actionImportFromWeb)
        m_actionImportFromWeb->setVisible(false);
    updateThirdPartyImportActionState();
}

void MainWindow::closeCollection()
{
    ApplicationSettings::instance()->currentCollection.clear();
    m_collectionSpace->close(this);
    showNoCollection();
}

void MainWindow::showStartPageLater()
{
    QTimer::singleShot(0, this, [this] {
        if (!m_collectionSpace->isOpen())
            showWelcomeWidget(NothingOpened::Quit);
    });
}

void MainWindow::createActionToolBar()
{
    auto *panel = new GUI_actionPanel;
    m_actionToolBar = new ActionToolBar(this, controller(), panel);
    panel->setParent(m_actionToolBar);
    m_actionToolBar->buildButtons();
    setupActionToolBar();
    addToolBar(m_actionToolBar);
    controller()->setActionToolBar(m_actionToolBar);
}

void MainWindow::setupActionToolBar()
{
    if (!m_actionToolBar)
        return;
    m_actionToolBar->setDesignerModeAction(m_actionDesignerMode);
    m_actionDesignerMode->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_U));
    connect(controller(), &GuiProxy::designerModeChanged, m_actionDesignerMode.data(), &QAction::setChecked,
            Qt::UniqueConnection);
    if (!m_toolBarSetUp) {
        // Once: the search field keeps its connection to the one controller of the window.
        m_toolBarSetUp = true;
        m_actionToolBar->connectSearchField();
    }
    GuiProxy *proxy = controller();
    setWebImportAvailable(proxy && !proxy->webImportableMasks().isEmpty());
    updateThirdPartyImportActionState();
}

void MainWindow::setWebImportAvailable(bool available)
{
    m_webImportAvailable = available;
    if (m_actionToolBar)
        m_actionToolBar->setWebImportButtonVisible(available);
    if (m_actionImportFromWeb)
        m_actionImportFromWeb->setVisible(available);
}

bool MainWindow::showWelcomeWidget(NothingOpened nothingOpened)
{
    const bool quitIfNothingOpened = nothingOpened == NothingOpened::Quit;
    bool quitting = false;
    if (GuiProxy *proxy = controller())
        proxy->closeWebImportAndCard();
    const auto quit = [&quitting] {
        // Before the main loop runs (start-up), the caller ends the program on the result; a
        // quit() then would only make every later modal loop return at once.
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::quit();
        quitting = true;
    };
    WelcomeWidget page(this, ApplicationSettings::instance()->currentCollection, m_collectionSpace, this);
    page.setWindowTitle(m_actionWelcome->text());
    if (page.exec() == QDialog::Accepted) {
        const QString name = page.selectedCollection();
        if (!openCollection(name, !quitIfNothingOpened) && quitIfNothingOpened) {
            if (!name.isEmpty())
                StylizedMessageBox::information(this, QString(), tr("Can't open the collection '%1'.").arg(name),
                                                tr("The application will terminate."), QString(), QDialogButtonBox::Ok);
            quit();
        }
        return quitting;
    }
    if (ApplicationSettings::instance()->currentCollection.isEmpty() || quitIfNothingOpened)
        quit();
    return quitting;
}

void MainWindow::onCollectionOpened()
{
    MaskLayoutFactory *masks = m_collectionSpace->maskFactory();
    if (masks && !masks->maskNames().isEmpty()) {
        checkApplicationVersion(false);
        return;
    }
    QTimer::singleShot(0, this, &MainWindow::noMaskInCurrentCollection);
}

void MainWindow::noMaskInCurrentCollection()
{
    if (!m_collectionSpace->isOpen())
        return;
    FirstMaskDialog dialog(this, controller());
    if (dialog.exec() != QDialog::Accepted) {
        showWelcomeWidget(NothingOpened::Quit);
        return;
    }
    controller()->setDesignerModeEnabled(true);
    // The first mask, made from its template, opens in the designer at once.
    customizeMask();
    clearCurrentViews();
    controller()->synchronizeDatabaseStructure(this, [this] { onDBStructureReloaded(); });
    setupActionToolBar();
}

void MainWindow::clearCurrentViews()
{
    if (GuiProxy *proxy = controller()) {
        if (auto *panel = dynamic_cast<QWidget *>(proxy->currentViewPanel()))
            if (auto *views = panel->findChild<CollectionWidget *>())
                views->clear();
    }
}

void MainWindow::onDBStructureReloaded()
{
    if (GuiProxy *proxy = controller())
        proxy->sendViewRequest(true, QString());
}

void MainWindow::onDBStructureReloadedRefreshCounters()
{
    if (GuiProxy *proxy = controller()) {
        proxy->sendViewRequest(true, QString());
        proxy->updateFilterCounters(QStringList(), false, false);
    }
}

void MainWindow::setDesignerModeEnabled(bool enabled)
{
    const QString text = enabled ? tr("Lock") : tr("Unlock");
    m_actionDesignerMode->setText(text);
    if (m_actionDesignerModeMenu)
        m_actionDesignerModeMenu->setText(text);
    if (m_designerToolbar)
        m_designerToolbar->setVisible(enabled);
    if (m_secondDesignerToolbar)
        m_secondDesignerToolbar->setVisible(enabled);
    if (m_advancedCustomizationMenu) {
        const QList<QAction *> entries = m_advancedCustomizationMenu->actions();
        for (QAction *action : entries) {
            if (action == m_actionDesignerModeMenu || action->isSeparator())
                continue;
            action->setEnabled(enabled);
            action->setToolTip(enabled ? QString() : tr("Unlock the designer mode to use this command."));
        }
    }
    if (m_actionDesignerModeMenu)
        m_actionDesignerModeMenu->setChecked(enabled);
    if (m_actionDesignerMode->isChecked() != enabled)
        m_actionDesignerMode->setChecked(enabled);
}

void MainWindow::createNewCollection()
{
    NewCollectionManager manager(m_collectionSpace, this);
    connect(&manager, &NewCollectionManager::openCollectionRequested, this,
            [this](const QString &name) { openCollection(name); });
    manager.createNewCollection();
}

void MainWindow::singleApplication_messageReceived(const QString &message)
{
    if (message.compare(QStringLiteral("activateWindow"), Qt::CaseInsensitive) != 0)
        return;
    qCInfo(tarviskStartup, "activateWindow");
    if (isMinimized())
        showNormal();
    activateWindow();
    raise();
    QApplication::alert(this);
}
