/*
 * Ties the controller to designer mode, the web import window, database synchronization and
 * lookups in the panel layout. The import window is held as an interface pointer plus a guarded
 * widget pointer, set and cleared together and read through webImportWindow(). When an import
 * finishes, the controller either refreshes the current view or switches to the special import
 * view. Functions installed from elsewhere supply the window, the importable masks and the
 * publication dialog, and the methods that use them check for their absence first.
 */
#include "guiproxy.h"

#include "actionitemcommon.h"
#include "actionpanelcontrol.h"
#include "actionpanelview.h"
#include "cardcollectionproxy.h"
#include "cardcollectionwidget.h"
#include "collectionspacedata.h"
#include "collectionwidget.h"
#include "databasesynchronizerdialog.h"
#include "dbdata.h"
#include "dbfactory.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "designersplitter.h"
#include "dialogseam.h"
#include "globalviewpanel.h"
#include "gui_actioncustomview.h"
#include "gui_activeitemcontainer.h"
#include "gui_collection.h"
#include "gui_taglist.h"
#include "gui_undocommand.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "undoframework.h"
#include "viewcustomizationdialog.h"
#include "viewdisplayfactory.h"
#include "viewpanel.h"
#include "viewsplitterdisplaydata.h"
#include "viewstatemasks.h"
#include "wktooltip.h"

#include <QCursor>
#include <QMainWindow>
#include <QUrl>

// The flag is stored before the signal goes out, so receivers that ask for the mode get the new
// value. Splitters are searched from the window that holds the central widget; without one, just
// the flag, the tip and the signal are handled. The tip closes on every call, whichever way the
// mode goes.
void GuiProxy::setDesignerModeEnabled(bool b)
{
    m_designerMode = b;
    if (m_centralWidget && m_centralWidget->window()) {
        for (DesignerSplitter *splitter : m_centralWidget->window()->findChildren<DesignerSplitter *>())
            splitter->setThinHandles(!b);
    }
    if (m_designerLockedTip)
        m_designerLockedTip->close();
    emit designerModeChanged(b);
}

void GuiProxy::showDesignerLockedMessage(QWidget *widget)
{
    const QString icon =
        QStringLiteral("<img style='vertical-align:middle;' src='qrc:/customization/mask/unlock.png'/>");
    // The address only makes the icon clickable. The linkClicked handler below takes no argument,
    // so a click on the link unlocks whatever the address says.
    const QString link =
        QStringLiteral("<a href=\"fake_url_unlock\" style=\"cursor:pointer;cursor:hand\">%1</a>").arg(icon);
    const QString frame = QStringLiteral("<span style=\"color: white;\"><span style=\"font: bold 14px Arial;\">%1 "
                                         "%2</span><br/><br/><span style=\"font: normal 11px Arial;\">%3<br/>%4"
                                         "</span></span>");
    // The link goes into the translated sentence first. The four texts then fill the frame in a
    // single pass, so a percent sign inside one of them is not taken for a placeholder.
    const QString text = frame.arg(QString(), tr("Designer locked"),
                                   tr("The designer mode is currently locked so you cannot edit lists."),
                                   tr("You can unlock the designer by clicking the %1 icon in the toolbar.").arg(link));
    // The tip opens at the mouse unless the widget is an action item. An item 30 pixels high gets
    // it at its local point (0, 30), just under its lower left corner.
    QPoint position = QCursor::pos();
    if (qobject_cast<ActionItemCommon *>(widget))
        position = widget->mapToGlobal(QPoint(0, widget->height()));
    // One tip is kept for later calls, so the link is connected once per tip and only the text and
    // position are renewed.
    if (!m_designerLockedTip) {
        m_designerLockedTip = new WKToolTip(widget);
        connect(m_designerLockedTip.data(), &WKToolTip::linkClicked, this, [this]() { setDesignerModeEnabled(); });
    }
    m_designerLockedTip->setText(text);
    m_designerLockedTip->move(position);
    m_designerLockedTip->show();
}

WebImportWindowInterface *GuiProxy::webImportWindow() const
{
    // The window may have been deleted by its owner; the guard tells.
    return m_webImportWidget ? m_webImportWindow : nullptr;
}

WebImportWindowInterface *GuiProxy::ensureWebImportWindow(const QString &thematic)
{
    // A window that is still alive is returned as it is, and the thematic then has no effect.
    if (WebImportWindowInterface *window = webImportWindow())
        return window;
    if (!m_webImportWindowCreator)
        return nullptr;
    UserSettings *settings = m_collectionData ? m_collectionData->userSettings() : nullptr;
    WebImportWindowInterface *window = m_webImportWindowCreator(this, settings, dialogParent(), thematic);
    // A window without a widget is refused before anything is stored, because the widget is what
    // webImportWindow() tests.
    if (!window || !window->widget())
        return nullptr;
    m_webImportWindow = window;
    m_webImportWidget = window->widget();
    // The widget is known here only by its base type, so the signal is connected by name. The
    // names are checked at run time: renaming importFinished or the slot would still compile but
    // break the connection.
    connect(m_webImportWidget.data(), SIGNAL(importFinished()), this, SLOT(webImportFinished()));
    return window;
}

void GuiProxy::showWebImportWidget(const QString &prefered_thematic)
{
    QString thematic = prefered_thematic;
    if (thematic.isEmpty()) {
        // Without a preferred thematic, the current search decides only if it covers exactly one
        // table. With none or several the thematic stays empty.
        const QStringList tables = m_currentSearchContext.tables(tableFactory());
        if (tables.size() == 1)
            thematic = tables.first();
    }
    // This test comes before the card is hidden, so the message leaves an open card in place.
    if (!webImportWindow() && !m_webImportWindowCreator) {
        showNotAvailable(tr("The web import"));
        return;
    }
    if (m_cardProxy)
        m_cardProxy->setCardVisible(false);
    WebImportWindowInterface *window = ensureWebImportWindow(thematic);
    if (!window)
        return;
    QWidget *widget = window->widget();
    widget->raise();
    widget->activateWindow();
    widget->show();
}

void GuiProxy::webImportFinished()
{
    WebImportWindowInterface *window = webImportWindow();
    if (!window)
        return;
    const QStringList imported = window->importedTables();
    const QStringList shown = m_currentSearchContext.tables(tableFactory());
    // If A and B were imported while the view shows only A, B is missing and the import view
    // opens. If all imported tables are shown, or nothing was imported, the current view is just
    // requested again.
    bool allShown = true;
    for (const QString &table : imported)
        if (!shown.contains(table))
            allShown = false;
    if (allShown)
        sendViewRequest(false, QString());
    else
        goToWebImportView();
}

void GuiProxy::goToWebImportView()
{
    m_specialViewKey = QStringLiteral("$web_import");
    clearPanelSelections();
    if (GlobalViewPanel *global = globalViewPanelWidget())
        global->setCurrentView(0, true);
}

void GuiProxy::prepareWebImportView()
{
    const QStringList masks = m_maskFactory ? m_maskFactory->maskNames() : QStringList();
    if (m_viewDisplayFactory) {
        const QString key = m_webImportFilter.guiId();
        // Asked before the state is fetched, so that only a state not held until now gets the
        // initial settings; an existing one keeps its own.
        const bool existed = m_viewDisplayFactory->hasViewSplitterDisplayData(key);
        ViewSplitterDisplayData *state = m_viewDisplayFactory->viewSplitterDisplayData(key);
        if (state) {
            if (!existed)
                ViewStateMasks::initForTables(state, masks, this);
            state->setMaskUsedForDefaultCategoriesFields(QString());
            // Only the first category is replaced: [a, b] becomes [reserved_date_creation, b], and
            // an empty list gets that single entry. The descending order set below puts the latest
            // creation dates first.
            QStringList columns = state->categoryColumnsForTable();
            const QString creation = QStringLiteral("reserved_date_creation");
            if (columns.isEmpty())
                columns.append(creation);
            else
                columns[0] = creation;
            // Works on a copy and hands it back through the setter, so the state receives the
            // columns and the direction in one change.
            CategorySortingData sorting = *state->categorySortingData();
            sorting.setCategories(columns);
            sorting.ascendant = false;
            state->setCategorySortingData(sorting);
        }
    }
    // Stands outside the factory test, so the filter gets its tables even when there is no display
    // state to prepare.
    m_webImportFilter.filterData()->setTables(masks);
}

QStringList GuiProxy::webImportableMasks() const
{
    return m_webImportableMasksProvider ? m_webImportableMasksProvider(this) : QStringList();
}

void GuiProxy::endWebImportWindow()
{
    // The pointer is copied and both members are cleared before the close, so code that runs
    // during forceClose() already finds no import window. A second call does nothing.
    WebImportWindowInterface *window = webImportWindow();
    m_webImportWindow = nullptr;
    m_webImportWidget = nullptr;
    if (window)
        window->forceClose();
}

void GuiProxy::closeWebImportAndCard()
{
    endWebImportWindow();
    if (m_cardProxy)
        m_cardProxy->setCardVisible(false);
}

void GuiProxy::saveWebImportSettings()
{
    if (WebImportWindowInterface *window = webImportWindow())
        window->saveSettings();
}

void GuiProxy::clearPanelSelections()
{
    ActionPanelControl::unselectAllPanelItems(panelRoot());
}

void GuiProxy::synchronizeDatabaseStructure(QObject *context, const std::function<void()> &done)
{
    // With a database the tables are reloaded using the mask factory; without one only the masks
    // can be read again.
    if (m_dbFactory)
        m_dbFactory->reloadTables(m_maskFactory);
    else if (m_maskFactory)
        m_maskFactory->reload();
    // A null context means the startup case: the given callback is ignored and
    // onStartupApplication() runs with the controller as context. Callers that want their own
    // callback must pass a context.
    if (!context)
        runDatabaseSynchronizer(this, [this] { onStartupApplication(); });
    else
        runDatabaseSynchronizer(context, done);
}

void GuiProxy::runDatabaseSynchronizer(QObject *context, const std::function<void()> &done)
{
    auto *dialog = new DatabaseSynchronizerDialog(dialogParent(), this);
    dialog->start(context, done);
}

void GuiProxy::goPublishCollectionToWeb()
{
    if (!m_publicationDialogRunner) {
        // The dialog sits above the controller; only a program that installs it can publish.
        DialogSeam::information(dialogParent(), QString(), tr("The web publication dialog is not installed."));
        return;
    }
    // Done after the check above, so the import window and the card stay open if publishing is not
    // possible.
    closeWebImportAndCard();
    m_publicationDialogRunner(this, dialogParent());
}

void GuiProxy::customizeCurrentView()
{
    // The dialog's own run: close, store the views' state, run, then clear and send forced.
    // Nothing in it touches the special view key, so the web import view stays as it was.
    if (ViewPanel *panel = currentViewPanelWidget())
        ViewCustomizationDialog::customizeCurrentView(this, panel);
}

GUI_element *GuiProxy::findGuiElement(const QString &id, GUI_element **parent) const
{
    return ActionPanelControl::findGuiElement(layout(), id, parent);
}

GUI_element *GuiProxy::findParentElement(const QString &id) const
{
    // Starts as null, so a search that never writes it gives null.
    GUI_element *parent = nullptr;
    findGuiElement(id, &parent);
    return parent;
}

GUI_itemContainer *GuiProxy::containerById(const QString &id) const
{
    return ActionPanelControl::containerById(layout(), id);
}

GUI_itemContainer *GuiProxy::containerItems(const QString &id) const
{
    return ActionPanelControl::containerItems(layout(), id);
}

GUI_itemContainer *GuiProxy::parentContainerItems(const QString &id) const
{
    return ActionPanelControl::containerItems(layout(), id);
}

void GuiProxy::showViewForElement(GUI_element *element)
{
    GlobalViewPanel *global = globalViewPanelWidget();
    if (!element || !global)
        return;
    // inherits() compares class names and also accepts derived classes. Filters select view 0 and
    // custom views view 1; other elements leave the current view alone.
    if (element->inherits("GUI_actionFilter"))
        global->setCurrentView(0, false);
    else if (element->inherits("GUI_actionCustomView"))
        global->setCurrentView(1, false);
}

int GuiProxy::nextFreeTagListId()
{
    // Callers must treat -1 as "no layout", not as a usable number.
    if (!layout())
        return -1;
    // The lists that commands on the stack can bring back keep their numbers.
    DBData *settings = m_dbFactory ? m_dbFactory->dbData() : nullptr;
    return layout()->nextFreeTagListId(GUI_UndoCommand::heldTagListIds(undoStack()),
                                       settings ? &settings->maxTagId : nullptr);
}
