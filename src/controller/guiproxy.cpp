#include "guiproxy.h"

#include "actionpanelcontrol.h"
#include "actionpanelwindowbuilder.h"
#include "applicationsettings.h"
#include "cardcollectionproxy.h"
#include "cardcollectionwidget.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "collectionwidget.h"
#include "dbfactory.h"
#include "dbrequestinfo.h"
#include "dbtablefactory.h"
#include "dialogseam.h"
#include "dyncomponentpagefactory.h"
#include "globalviewpanel.h"
#include "gui_collection.h"
#include "gui_splitter.h"
#include "gui_taglist.h"
#include "guilocalizationcontext.h"
#include "mainwindowinterface.h"
#include "masklayoutfactory.h"
#include "searchedit.h"
#include "undoframework.h"
#include "viewdisplayfactory.h"
#include "viewpanel.h"
#include "viewrequest.h"
#include "viewstatistics.h"

#include <QMainWindow>
#include <QMetaObject>

#include <atomic>

namespace
{

std::atomic<GuiProxy::ViewRequestObserver> viewRequestObserver{nullptr};

} // namespace

GuiProxy::GuiProxy(CollectionSpace *collectionSpace, DBFactory *dbFactory, GUI_collection *layout)
    : ControllerSignals(collectionSpace)
{
    // The window of a collection is built from its layout by the panel's widget creators.
    ActionPanelWindowBuilder::registerWidgetCreators();
    // Its view panel shows the statistics pages of the statistics' own page.
    ViewStatistics::installPageCreator();
    m_collectionSpace = collectionSpace;
    m_collectionData = collectionSpace ? collectionSpace->data() : nullptr;
    m_dbFactory = dbFactory;
    m_maskFactory = collectionSpace ? collectionSpace->maskFactory() : nullptr;
    m_viewDisplayFactory = new ViewDisplayFactory(this);
    m_dynComponentPageFactory = new DynComponentPageFactory(this);
    if (m_collectionData) {
        m_viewDisplayFactory->setViewStateMap(m_collectionData->viewStates());
        m_dynComponentPageFactory->setComponentPageMap(m_collectionData->componentPages());
    }
    m_layout = layout;
    m_searchTimer.setSingleShot(true);
    connect(&m_searchTimer, &QTimer::timeout, this, &GuiProxy::onTimerSearch);
    m_webImportFilter.setGuiId(QStringLiteral("$web_import"));
    connect(this, QOverload<>::of(&GuiProxy::selectionChanged), this, &GuiProxy::onSelectionChanged);
    // The user agreed to close the collection whose folder left: it takes no save any more.
    if (dbFactory)
        connect(dbFactory, &DBFactory::closeRequested, this, [this] {
            if (MainWindowInterface *window = mainWindow()) {
                window->closeCollection();
                window->showStartPageLater();
            } else if (m_collectionSpace)
                m_collectionSpace->close(m_mainWindow);
        });
}

GuiProxy::~GuiProxy()
{
    // Commands on the stack point to this controller; the framework may outlive it.
    if (m_undoFramework && m_undoFramework->proxy() == this) {
        m_undoFramework->clear();
        m_undoFramework->setProxy(nullptr);
    }
    // A window still waiting for its search to stop ends by itself once it has.
    if (WebImportWindowInterface *window = webImportWindow()) {
        m_webImportWidget = nullptr;
        window->forceClose();
    }
}

CollectionSpace::ControllerFactory GuiProxy::factory()
{
    return [](CollectionSpace *space) -> CollectionSpaceControllerInterface * {
        return new GuiProxy(space, space->dbFactory(), space->data() ? space->data()->layout() : nullptr);
    };
}

GUI_collection *GuiProxy::layout() const
{
    if (m_collectionData && m_collectionData->layout())
        return m_collectionData->layout();
    return m_layout;
}

DBFactory *GuiProxy::dbFactory() const
{
    return m_dbFactory;
}

DBTableFactory *GuiProxy::tableFactory() const
{
    return m_dbFactory ? m_dbFactory->tableFactory() : nullptr;
}

MaskLayoutFactory *GuiProxy::maskFactory() const
{
    return m_maskFactory;
}

CardCollectionProxy *GuiProxy::cardProxy() const
{
    return m_cardProxy;
}

CardCollectionProxyInterface *GuiProxy::cardCollectionProxy() const
{
    return m_cardProxy;
}

ViewDisplayFactory *GuiProxy::viewDisplayFactory() const
{
    return m_viewDisplayFactory;
}

const DBData *GuiProxy::databaseSettings() const
{
    return m_dbFactory ? m_dbFactory->dbData() : nullptr;
}

ComponentPageDataSet *GuiProxy::componentPageDataSet(const QString &key)
{
    return m_dynComponentPageFactory ? m_dynComponentPageFactory->componentPageDataSet(key) : nullptr;
}

QWidget *GuiProxy::createCentralWidget(GUI_splitter *panel, QWidget *parent)
{
    return panel ? panel->createWidget(parent, this) : nullptr;
}

QString GuiProxy::resolveImagePath(const QString &reference) const
{
    if (m_collectionSpace)
        return m_collectionSpace->resolveImagePath(reference);
    return reference.startsWith(QLatin1String(":/")) ? reference : QString();
}

QString GuiProxy::uiImagesPath() const
{
    return m_collectionSpace && m_collectionSpace->isOpen() ? m_collectionSpace->uiImagesPath() : QString();
}

QString GuiProxy::imagesLibraryPath() const
{
    return ApplicationSettings::instance()->imagesLibraryFolderPath();
}

MainWindowInterface *GuiProxy::mainWindow() const
{
    return dynamic_cast<MainWindowInterface *>(m_mainWindow.data());
}

void GuiProxy::setUndoFramework(UndoFramework *framework)
{
    m_undoFramework = framework;
    if (framework)
        framework->setProxy(this);
}

QUndoStack *GuiProxy::undoStack() const
{
    return m_undoFramework ? m_undoFramework->undoStack() : nullptr;
}

void GuiProxy::setGlobalSearchRequest(const QString &text)
{
    m_globalSearchRequest.parse(text);
}

void GuiProxy::registerSearchField(QObject *field)
{
    if (field)
        m_searchFields.append(QPointer<QObject>(field));
}

void GuiProxy::registerSearchField(SearchEdit *field)
{
    registerSearchField(static_cast<QObject *>(field));
}

QList<SearchEdit *> GuiProxy::searchFields() const
{
    QList<SearchEdit *> fields;
    for (const QPointer<QObject> &field : m_searchFields)
        if (auto *edit = qobject_cast<SearchEdit *>(field.data()))
            fields.append(edit);
    return fields;
}

GlobalViewPanel *GuiProxy::globalViewPanelWidget() const
{
    if (!m_globalViewPanel) {
        // The window holds it once a collection is shown; a collection without a window
        // has its central widget only.
        QWidget *root = m_mainWindow ? static_cast<QWidget *>(m_mainWindow.data()) : m_centralWidget.data();
        if (!root)
            return nullptr;
        m_globalViewPanel = root->findChild<GlobalViewPanel *>();
        if (m_globalViewPanel)
            connect(m_globalViewPanel.data(), &GlobalViewPanel::viewChanged, this, &GuiProxy::globalViewChanged,
                    Qt::UniqueConnection);
    }
    return m_globalViewPanel;
}

QWidget *GuiProxy::globalViewPanel() const
{
    return globalViewPanelWidget();
}

ViewPanel *GuiProxy::currentViewPanelWidget() const
{
    GlobalViewPanel *global = globalViewPanelWidget();
    if (!global || !global->isViewMode())
        return nullptr;
    return global->viewPanel();
}

ViewPanelInterface *GuiProxy::currentViewPanel() const
{
    return currentViewPanelWidget();
}

void GuiProxy::localize(GuiLocalizationContext &context)
{
    if (m_maskFactory)
        m_maskFactory->localize(context);
    if (layout())
        layout()->localize(&context);
    if (m_dynComponentPageFactory)
        m_dynComponentPageFactory->mapTranslations(context);
}

void GuiProxy::onGlobalTextSearchChanged(const QString &text)
{
    QObject *origin = sender();
    for (const QPointer<QObject> &field : qAsConst(m_searchFields)) {
        if (!field || field == origin)
            continue;
        // The fields relay their edits through lambdas, so the sender is not always known:
        // a field that shows the text already is left alone (its cursor stays where it is).
        const auto *edit = qobject_cast<SearchEdit *>(field.data());
        const QString shown = edit ? edit->text() : field->property("text").toString();
        if (shown == text && (edit || field->property("text").isValid()))
            continue;
        QMetaObject::invokeMethod(field.data(), "setText", Qt::DirectConnection, Q_ARG(QString, text));
    }
    DBSearchRequest parsed;
    parsed.parse(text);
    if (parsed != m_globalSearchRequest) {
        m_globalSearchRequest.parse(text);
        m_searchTimer.start(300);
    }
    m_globalSearchText = text;
}

void GuiProxy::onTimerSearch()
{
    sendViewRequest(false, QString());
}

void GuiProxy::force_sendViewRequest(const QString &custom_key)
{
    sendViewRequest(true, custom_key);
}

DBSearchContext GuiProxy::buildSearchContext(const QList<GUI_element *> &elements) const
{
    DBSearchContext context;
    for (GUI_element *element : elements) {
        auto *filter = qobject_cast<GUI_actionFilter *>(element);
        if (filter && filter->filterData()->isInitialized())
            context.elements().append(static_cast<GUI_actionFilterInterface *>(filter));
    }
    context.setRequest(m_globalSearchRequest);
    context.setUnlimited(m_reloadWithoutLimit);
    return context;
}

void GuiProxy::sendViewRequest(bool b_force, const QString &custom_key)
{
    // Activating the first filter sends its own request from inside this one.
    if (m_sendingViewRequest)
        return;
    m_sendingViewRequest = true;
    QList<GUI_element *> elements;
    if (custom_key.isEmpty())
        elements = selectedPanelElements("GUI_actionFilter");

    GlobalViewPanel *global = globalViewPanelWidget();
    if (global && global->isViewMode() && elements.isEmpty() && layout()) {
        // The first saved filter only: a simple action would run at the wrong moment.
        GUI_actionFilter *first = nullptr;
        for (GUI_actionItem *item : layout()->findActionItems())
            if ((first = qobject_cast<GUI_actionFilter *>(item)))
                break;
        if (first) {
            activatePanelItemById(first->guiId());
            m_sendingViewRequest = false;
            // Its activation was guarded; now that the filter is selected, run it.
            if (!selectedPanelElements("GUI_actionFilter").isEmpty())
                sendViewRequest(b_force, custom_key);
            return;
        }
    }
    if (elements.isEmpty()) {
        m_sendingViewRequest = false;
        return;
    }

    const DBSearchContext previous = m_currentSearchContext;
    m_currentSearchContext = buildSearchContext(elements);
    const bool changed = b_force || !m_currentSearchContext.hasSameFilters(previous) ||
                         joinGuiIds(m_currentSearchContext.elements()) != joinGuiIds(previous.elements());

    ViewPanel *panel = currentViewPanelWidget();
    if (!panel) {
        m_sendingViewRequest = false;
        return;
    }
    // The rebuild sets the default columns that the statement then reads, so the statement
    // compared with the last one is the one that ran: an unchanged request leaves the rows,
    // and the order the user gave them, alone.
    if (changed)
        panel->prepareViews(m_currentSearchContext);
    ViewRequestSources sources;
    sources.tables = tableFactory();
    sources.masks = m_maskFactory;
    sources.dbData = databaseSettings();
    sources.webImportFilter = m_webImportFilter.filterData();
    const ViewRequest request = ViewRequest::build(m_currentSearchContext, sources, m_viewDisplayFactory, changed);
    if (changed || request.sql() != m_lastViewSql) {
        panel->sendRequest(request);
        m_lastViewSql = request.sql();
        m_reloadWithoutLimit = false;
        if (const ViewRequestObserver observer = viewRequestObserver.load(std::memory_order_relaxed))
            observer(this);
    }
    m_sendingViewRequest = false;
}

void GuiProxy::setViewRequestObserver(ViewRequestObserver observer)
{
    viewRequestObserver.store(observer, std::memory_order_relaxed);
}

void GuiProxy::onStartupApplication()
{
    if (m_cardProxy)
        m_cardProxy->setCardVisible(false);
    m_currentSearchContext = DBSearchContext();
    m_lastViewSql.clear();
    DBTableFactory *tables = tableFactory();
    const QStringList tableNames = tables ? tables->tableNames() : QStringList();
    if (layout()) {
        for (GUI_actionFilter *filter : layout()->findActionFilters())
            if (qobject_cast<GUI_tagList *>(filter))
                filter->filterData()->setTables(tableNames);
    }
    updateFilterCounters(tableNames, true, false, nullptr);
    const QString current = layout() ? layout()->currentGuiElementId() : QString();
    if (!current.isEmpty())
        activatePanelItemById(current);
    emit collectionOpened();
}

void GuiProxy::onBarcodeDetected(const QString &code)
{
    showWebImportWidget(QString());
    // A barcode is a web look-up, never a local search.
    if (WebImportWindowInterface *window = webImportWindow())
        window->importEAN13(code, false);
}

void GuiProxy::onBarcodeDetectedOnSearchField(const QString &code)
{
    onBarcodeDetected(code);
}

void GuiProxy::resetForClose()
{
    // The collection space purges unused pictures itself, once the collection is saved.
    setDesignerModeEnabled(false);
    setGlobalSearchRequest(QString());
    if (layout() && m_viewDisplayFactory) {
        QStringList kept;
        for (GUI_actionFilter *filter : layout()->findActionFilters())
            kept.append(filter->guiId());
        kept.append(m_webImportFilter.guiId());
        m_viewDisplayFactory->removeObsoleteDisplayData(kept);
    }
    m_searchFields.clear();
    m_globalSearchText.clear();
    // Its filters go with the layout: a bar code scanned before the next opening reads none.
    m_currentSearchContext = DBSearchContext();
    // The next collection starts on its own panel element, not on the recent imports.
    m_specialViewKey.clear();
    if (GlobalViewPanel *global = globalViewPanelWidget())
        global->commit();
    if (m_cardProxy)
        m_cardProxy->destroyCardWidget();
    endWebImportWindow();
    // An opening that fails after this close must not leave commands on a closed collection.
    if (m_undoFramework)
        m_undoFramework->clear();
}

void GuiProxy::clearViews()
{
    if (ViewPanel *panel = currentViewPanelWidget())
        if (CollectionWidget *widget = panel->collectionWidget())
            widget->clear();
    if (m_actionToolBar)
        static_cast<QWidget *>(m_actionToolBar.data())->hide();
    if (m_centralWidget)
        m_centralWidget->hide();
    // The record commands had the closed collection's selection to act on.
    emit selectionChanged(false);
}

void GuiProxy::renewCardCollectionProxy()
{
    // The data's maps may be new objects since the last opening.
    if (m_collectionData) {
        m_viewDisplayFactory->setViewStateMap(m_collectionData->viewStates());
        m_dynComponentPageFactory->setComponentPageMap(m_collectionData->componentPages());
    }
    delete m_cardProxy;
    m_cardProxy = new CardCollectionProxy(this, this);
    m_cardProxy->setCardVisible(false);
    m_globalViewPanel = nullptr;
}

QWidget *GuiProxy::dialogParent() const
{
    if (m_mainWindow)
        return m_mainWindow;
    return m_centralWidget ? m_centralWidget->window() : nullptr;
}

void GuiProxy::showNotAvailable(const QString &feature) const
{
    DialogSeam::information(dialogParent(), QString(), tr("%1 opens only from the main window.").arg(feature));
}
