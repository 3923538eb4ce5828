// The web import window: its construction, the choices of driver, category, country and
// criteria, its settings and its closing.
#include "webimportwidget.h"

#include "applicationsettings.h"
#include "barcodesound.h"
#include "dialogseam.h"
#include "extendedheaderview.h"
#include "generalutil.h"
#include "guiproxy.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "mobilebarcodescanner.h"
#include "searchdriverfactory.h"
#include "searchdriverproperties.h"
#include "searchresultproxymodel.h"
#include "searchserviceconfiguration.h"
#include "searchwidgetmodel.h"
#include "searchwidgetresultdelegate.h"
#include "searchwidgetsettings.h"
#include "stylizedbutton.h"
#include "tarviskbuttonbar.h"
#include "tarvisktitlebar.h"
#include "textcollator.h"
#include "thematicsfactory.h"
#include "usersettings.h"
#include "webimporter.h"
#include "webpictureloader.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QNetworkAccessManager>

namespace
{
// Whether the installation gives any driver its service: without one, no setting of the user's
// makes a search service ready.
bool anyServiceConfigured()
{
    for (const QString &name : SearchDriverFactory::names())
        if (SearchServiceConfiguration::isConfigured(name))
            return true;
    return false;
}
} // namespace

WebImportWidget::WebImportWidget(GuiProxy *proxy, SearchWidgetSettings *settings, QWidget *mainWindow,
                                 const QString &preferedThematic)
    : QWidget(mainWindow, Qt::Window), m_proxy(proxy), m_settings(settings)
{
    setupUi(this);
    ttbTop->setWindow(this);
    ttbTop->setButtons(TarviskTitleBar::CloseButton | TarviskTitleBar::MinimizeButton |
                       TarviskTitleBar::MaximizeButton);
    bSearch->loadTheme(QStringLiteral(":/searchengine/search"));
    bStop->loadTheme(QStringLiteral(":/searchengine/cancel"));
    bScan->loadTheme(QStringLiteral(":/settings/scan-button"));
    bAdd->loadTheme(QStringLiteral(":/searchengine/add"));
    bRemove->loadTheme(QStringLiteral(":/searchengine/cancel"));
    m_closeButton = tbbBottom->addButton(tr("Close"));
    m_importButton = tbbBottom->addButton(tr("Import"));
    wError->hide();

    // A table's name stands for the thematic of its mask.
    m_preferedThematic = preferedThematic;
    if (MaskLayoutFactory *masks = proxy ? proxy->maskFactory() : nullptr) {
        if (MaskLayoutData *mask = masks->mask(preferedThematic)) {
            m_preferedTable = mask->name();
            m_preferedThematic = mask->thematic();
        }
    }

    m_country = settings ? settings->country : int(QLocale::UnitedStates);
    m_engine = new SearchEngine(this);
    m_model = new SearchWidgetModel(this);
    m_proxyModel = new SearchResultProxyModel(this);
    m_proxyModel->setSourceModel(m_model);
    QNetworkAccessManager *manager = SearchDriverFactory::networkAccessManager();
    if (!manager)
        manager = new QNetworkAccessManager(this);
    m_pictures = new WebPictureLoader(manager, this);
    m_importer = new WebImporter(proxy, m_pictures, this, this);
    m_scanner = new MobileBarcodeScanner(this);
    m_scanner->setNetworkAccessManager(manager);
    m_sound = new BarcodeSound(this);

    auto *header = new ExtendedHeaderView(Qt::Horizontal, tvResults);
    // The first column holds the pictures: only the others sort.
    header->setSectionFlag(SearchWidgetModel::TitleColumn, false);
    header->setSectionsClickable(true);
    // The titles take what the other columns leave, so that those show whole in a narrow window.
    header->setStretchLastSection(false);
    tvResults->setHeader(header);
    tvResults->setModel(m_proxyModel);
    tvResults->setItemDelegate(new SearchWidgetResultDelegate(tvResults));
    tvResults->sortByColumn(-1, Qt::AscendingOrder);
    lvResults->setModel(m_proxyModel);
    lvResults->setModelColumn(SearchWidgetModel::TitleColumn);
    lvResults->setItemDelegate(new SearchWidgetResultDelegate(lvResults));
    // Both views choose the same rows.
    lvResults->setSelectionModel(tvResults->selectionModel());
    // The other columns start at their heading's width and widen to their values as results come.
    header->setSectionResizeMode(SearchWidgetModel::TitleColumn, QHeaderView::Stretch);
    // Fitting a column measures the rows shown, or a hundred: a thousand rows of text laid out
    // at the end of a long list would hold the event loop.
    header->setResizeContentsPrecision(100);
    for (int column : {SearchWidgetModel::FromColumn, SearchWidgetModel::DateColumn, SearchWidgetModel::SourceColumn})
        tvResults->setColumnWidth(column, header->sectionSizeHint(column));
    connect(m_proxyModel, &QAbstractItemModel::modelReset, this, &WebImportWidget::fitResultColumns);
    // The source and the target choice are short and must show whole: the title takes the rest.
    twImport->header()->setStretchLastSection(false);
    twImport->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    twImport->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    twImport->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    m_criteriaMenu = new QMenu(tbCriteria);
    tbCriteria->setMenu(m_criteriaMenu);
    connect(m_criteriaMenu, &QMenu::triggered, this, &WebImportWidget::criteria_triggered);

    connect(cbBackend, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &WebImportWidget::backend_changed);
    connect(cbCategory, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &WebImportWidget::category_changed);
    connect(cbCountry, QOverload<int>::of(&QComboBox::activated), this,
            [this] { m_country = cbCountry->currentData().toInt(); });
    connect(bSearch, &QAbstractButton::clicked, this, &WebImportWidget::search_clicked);
    connect(leKeywords, &QLineEdit::returnPressed, this, &WebImportWidget::search_clicked);
    connect(bStop, &QAbstractButton::clicked, this, &WebImportWidget::stop_clicked);
    connect(bScan, &QAbstractButton::toggled, this, &WebImportWidget::scan_toggled);
    connect(bAdd, &QAbstractButton::clicked, this, &WebImportWidget::add_clicked);
    connect(bRemove, &QAbstractButton::clicked, this, &WebImportWidget::remove_clicked);
    connect(m_importButton, &QAbstractButton::clicked, this, &WebImportWidget::import_clicked);
    connect(m_closeButton, &QAbstractButton::clicked, this, &QWidget::close);
    connect(tvResults, &QAbstractItemView::doubleClicked, this, &WebImportWidget::add_clicked);
    connect(lvResults, &QAbstractItemView::doubleClicked, this, &WebImportWidget::add_clicked);
    connect(tvResults->selectionModel(), &QItemSelectionModel::selectionChanged, this, &WebImportWidget::updateButtons);
    connect(twImport, &QTreeWidget::itemSelectionChanged, this, &WebImportWidget::updateButtons);
    connect(tbListView, &QToolButton::clicked, this, [this] { setViewType(SearchWidgetSettings::ListView); });
    connect(tbGridView, &QToolButton::clicked, this, [this] { setViewType(SearchWidgetSettings::GridView); });
    connect(m_engine, &SearchEngine::queryStarted, this, &WebImportWidget::engine_queryStarted);
    connect(m_engine, &SearchEngine::queryFinished, this, &WebImportWidget::engine_queryFinished);
    connect(m_engine, &SearchEngine::error, this, &WebImportWidget::engine_error);
    connect(m_engine, &SearchEngine::driversChanged, this, &WebImportWidget::engine_driversChanged);
    connect(m_pictures, &WebPictureLoader::loaded, this, &WebImportWidget::pictures_loaded);
    connect(m_importer, &WebImporter::finished, this, &WebImportWidget::importer_finished);
    connect(m_scanner, &MobileBarcodeScanner::barcodesReceived, this, &WebImportWidget::scanner_barcodesReceived);
    connect(m_scanner, &MobileBarcodeScanner::error, this, &WebImportWidget::scanner_error);

    if (!MobileBarcodeScanner::isConfigured()) {
        bScan->setEnabled(false);
        bScan->setToolTip(tr("The mobile scanning service is not configured here."));
    }
    fillBackends();
    restoreSettings();
    updateQueueLabel();
    updateButtons();
}

WebImportWidget::~WebImportWidget() = default;

void WebImportWidget::install(GuiProxy *proxy)
{
    if (!proxy)
        return;
    proxy->setWebImportWindowCreator([](GuiProxy *controller, UserSettings *settings, QWidget *parent,
                                        const QString &thematic) -> WebImportWindowInterface * {
        return new WebImportWidget(controller, settings ? settings->searchSettings() : nullptr, parent, thematic);
    });
    proxy->setWebImportableMasksProvider([](const GuiProxy *controller) {
        return SearchDriverFactory::webImportableMasks(controller ? controller->maskFactory() : nullptr);
    });
}

void WebImportWidget::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    if (!manager)
        return;
    m_pictures->abortAll();
    delete m_importer;
    delete m_pictures;
    m_pictures = new WebPictureLoader(manager, this);
    m_importer = new WebImporter(m_proxy, m_pictures, this, this);
    connect(m_pictures, &WebPictureLoader::loaded, this, &WebImportWidget::pictures_loaded);
    connect(m_importer, &WebImporter::finished, this, &WebImportWidget::importer_finished);
    m_scanner->setNetworkAccessManager(manager);
}

void WebImportWidget::fillBackends()
{
    const int previous = cbBackend->currentData().isValid() ? cbBackend->currentData().toInt() : -1;
    const QSignalBlocker blocker(cbBackend);
    cbBackend->clear();
    int preferred = -1;
    for (AbstractSearchDriver *driver : m_engine->drivers()) {
        cbBackend->addItem(driver->name(), driver->type());
        if (preferred < 0 && !m_preferedThematic.isEmpty() &&
            driver->supportedThematics().contains(m_preferedThematic, Qt::CaseInsensitive))
            preferred = cbBackend->count() - 1;
    }
    int index = cbBackend->findData(previous);
    if (index < 0)
        index = preferred >= 0 ? preferred : 0;
    cbBackend->setCurrentIndex(cbBackend->count() > 0 ? index : -1);
    QMap<int, QString> names;
    for (AbstractSearchDriver *driver : m_engine->drivers())
        names.insert(driver->type(), driver->name());
    m_model->setSourceNames(names);
    if (cbBackend->count() == 0) {
        // What each driver lacks, so that a user knows whether an account or the service is missing.
        QStringList lines{anyServiceConfigured()
                              ? tr("No search service is ready: enable one and fill in its settings on the Online "
                                   "DB page of the settings.")
                              : tr("No search service can be used in this installation.")};
        for (XmlObjectMapping *item : ApplicationSettings::instance()->backendsProperties.items) {
            const QString missing = SearchDriverFactory::missingFor(qobject_cast<SearchDriverProperties *>(item));
            if (!missing.isEmpty())
                lines << missing;
        }
        showError(lines.join(QLatin1Char('\n')));
    }
    backend_changed();
}

void WebImportWidget::engine_driversChanged()
{
    fillBackends();
}

AbstractSearchDriver *WebImportWidget::currentDriver() const
{
    return cbBackend->currentIndex() >= 0 ? m_engine->driver(cbBackend->currentData().toInt()) : nullptr;
}

QString WebImportWidget::currentThematic() const
{
    return cbCategory->currentData().toString();
}

void WebImportWidget::backend_changed()
{
    AbstractSearchDriver *driver = currentDriver();
    const QString previous = currentThematic();
    {
        const QSignalBlocker blocker(cbCategory);
        cbCategory->clear();
        if (driver) {
            // The kinds the driver serves that a mask of the collection is for.
            QStringList maskThematics;
            if (MaskLayoutFactory *masks = m_proxy ? m_proxy->maskFactory() : nullptr)
                for (const QString &name : masks->maskNames())
                    if (const MaskLayoutData *mask = masks->mask(name))
                        maskThematics << mask->thematic();
            QStringList offered = driver->supportedThematics();
            offered.sort();
            for (const QString &thematic : qAsConst(offered)) {
                if (maskThematics.contains(thematic, Qt::CaseInsensitive))
                    cbCategory->addItem(ThematicsFactory::thematicLabel(thematic), thematic);
            }
        }
        int index = -1;
        for (const QString &wanted : {previous, m_preferedThematic}) {
            for (int i = 0; i < cbCategory->count() && index < 0 && !wanted.isEmpty(); ++i)
                if (cbCategory->itemData(i).toString().compare(wanted, Qt::CaseInsensitive) == 0)
                    index = i;
        }
        cbCategory->setCurrentIndex(index >= 0 ? index : (cbCategory->count() > 0 ? 0 : -1));
    }
    fillCountries();
    category_changed();
}

void WebImportWidget::category_changed()
{
    fillCriteria();
    updateButtons();
}

void WebImportWidget::fillCountries()
{
    AbstractSearchDriver *driver = currentDriver();
    // The country the user chose last, the collection's own.
    const int wanted = m_country;
    const QSignalBlocker blocker(cbCountry);
    cbCountry->clear();
    if (driver) {
        for (const auto &host : driver->countryHosts()) {
            if (cbCountry->findData(int(host.first)) < 0)
                cbCountry->addItem(QLocale::countryToString(host.first), int(host.first));
        }
    }
    const int index = cbCountry->findData(wanted);
    cbCountry->setCurrentIndex(index >= 0 ? index : (cbCountry->count() > 0 ? 0 : -1));
    // A service of one country has nothing to choose; one of none, nothing to show.
    cbCountry->setEnabled(cbCountry->count() > 1);
    cbCountry->setVisible(cbCountry->count() > 0);
}

void WebImportWidget::fillCriteria()
{
    AbstractSearchDriver *driver = currentDriver();
    const QString thematic = currentThematic();
    m_criteriaMenu->clear();
    delete m_criteriaGroup;
    m_criteriaGroup = new QActionGroup(this);
    QAction *all = m_criteriaMenu->addAction(driver ? driver->criterionLabel(thematic, QString()) : tr("All"));
    all->setCheckable(true);
    all->setChecked(true);
    all->setData(QString());
    m_criteriaGroup->addAction(all);
    QStringList keys;
    if (driver) {
        const AbstractSearchDriver::Criteria criteria = driver->criteria();
        for (auto it = criteria.constBegin(); it != criteria.constEnd(); ++it)
            if (it.key().compare(thematic, Qt::CaseInsensitive) == 0)
                keys = it.value().keys();
    }
    // In the labels' order: a hash has none of its own.
    std::sort(keys.begin(), keys.end(), [driver, &thematic](const QString &a, const QString &b) {
        return TextCollator::compare(driver->criterionLabel(thematic, a), driver->criterionLabel(thematic, b)) < 0;
    });
    for (const QString &key : qAsConst(keys)) {
        QAction *action = m_criteriaMenu->addAction(driver->criterionLabel(thematic, key));
        action->setCheckable(true);
        action->setData(key);
        m_criteriaGroup->addAction(action);
    }
    m_criteriaGroup->setExclusive(!driver || driver->exclusiveCriteria());
    tbCriteria->setVisible(!keys.isEmpty());
    tbCriteria->setText(all->text());
}

void WebImportWidget::criteria_triggered(QAction *action)
{
    const QList<QAction *> actions = m_criteriaGroup->actions();
    if (!m_criteriaGroup->isExclusive()) {
        // "All" and the others exclude each other; nothing ticked is "All".
        const bool isAll = action->data().toString().isEmpty();
        for (QAction *other : actions) {
            if (isAll && other != action)
                other->setChecked(false);
            else if (!isAll && other->data().toString().isEmpty())
                other->setChecked(false);
        }
        if (tickedCriteria().isEmpty())
            actions.first()->setChecked(true);
    } else if (!action->isChecked()) {
        action->setChecked(true);
    }
    QStringList labels;
    for (QAction *other : actions)
        if (other->isChecked())
            labels << other->text();
    tbCriteria->setText(labels.join(QStringLiteral(", ")));
}

QSet<QString> WebImportWidget::tickedCriteria() const
{
    QSet<QString> keys;
    if (!m_criteriaGroup)
        return keys;
    for (QAction *action : m_criteriaGroup->actions())
        if (action->isChecked() && !action->data().toString().isEmpty())
            keys.insert(action->data().toString());
    return keys;
}

QStringList WebImportWidget::targetMasks(const AbstractSearchResult &result) const
{
    QStringList names;
    MaskLayoutFactory *masks = m_proxy ? m_proxy->maskFactory() : nullptr;
    const AbstractSearchDriver *driver =
        m_engine->driver(result.variantTreeValue(QStringLiteral("#BackendType")).toInt());
    if (!masks || !driver)
        return names;
    for (const QString &name : masks->maskNames()) {
        const MaskLayoutData *mask = masks->mask(name);
        if (mask && !WebImporter::importThematic(driver, result, mask->thematic()).isEmpty())
            names << name;
    }
    return names;
}

void WebImportWidget::restoreSettings()
{
    if (!m_settings)
        return;
    setViewType(m_settings->viewType);
    const QList<int> widths = m_settings->columnWidths;
    for (int i = 0; i < widths.size() && i < SearchWidgetModel::ColumnCount; ++i)
        if (widths.at(i) > 0)
            tvResults->setColumnWidth(i, widths.at(i));
}

void WebImportWidget::fitResultColumns()
{
    // Never narrower than the user made them, nor wider than a third of the list each: a long
    // list of authors leaves the titles room.
    QHeaderView *header = tvResults->header();
    const QAbstractItemView *view = tvResults;
    const int most = tvResults->viewport()->width() / 3;
    for (int column : {SearchWidgetModel::FromColumn, SearchWidgetModel::DateColumn, SearchWidgetModel::SourceColumn}) {
        const int whole = qMax(view->sizeHintForColumn(column), header->sectionSizeHint(column));
        if (header->sectionSize(column) < whole)
            header->resizeSection(column, qMin(whole, qMax(most, header->sectionSize(column))));
    }
}

void WebImportWidget::setViewType(int type)
{
    const bool grid = type == SearchWidgetSettings::GridView;
    swResults->setCurrentIndex(grid ? 1 : 0);
    tbListView->setChecked(!grid);
    tbGridView->setChecked(grid);
}

void WebImportWidget::saveSettings()
{
    if (!m_settings)
        return;
    m_settings->country = m_country;
    if (isVisible())
        m_settings->geometry = ttbTop->windowGeometryToSave();
    m_settings->viewType =
        swResults->currentIndex() == 1 ? SearchWidgetSettings::GridView : SearchWidgetSettings::ListView;
    QList<int> widths;
    for (int i = 0; i < SearchWidgetModel::ColumnCount; ++i)
        widths << tvResults->columnWidth(i);
    m_settings->columnWidths = widths;
}

void WebImportWidget::showEvent(QShowEvent *event)
{
    if (!m_geometryRestored) {
        m_geometryRestored = true;
        const QRect saved = m_settings ? m_settings->geometry : QRect();
        if (saved.isNull())
            GeneralUtil::fitToScreen(this, QSize(1000, 640));
        else
            GeneralUtil::restoreWindowGeometry(this, saved, QRect(), -1);
    }
    // Settings changed meanwhile reach the drivers, unless one is searching.
    m_engine->refreshDrivers();
    QWidget::showEvent(event);
}

void WebImportWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi(this);
        m_closeButton->setText(tr("Close"));
        m_importButton->setText(tr("Import"));
        m_model->headerDataChanged(Qt::Horizontal, 0, SearchWidgetModel::ColumnCount - 1);
        updateQueueLabel();
    }
    QWidget::changeEvent(event);
}

void WebImportWidget::closeEvent(QCloseEvent *event)
{
    if (!m_forced && twImport->topLevelItemCount() > 0) {
        const QMessageBox::StandardButton answer = DialogSeam::question(
            this, windowTitle(),
            tr("%n item(s) wait to be imported. Close the window and leave them?", "", twImport->topLevelItemCount()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        twImport->clear();
    }
    saveSettings();
    bScan->setChecked(false);
    m_engine->stop();
    m_importer->cancel();
    event->accept();
}

void WebImportWidget::forceClose()
{
    if (m_ending)
        return;
    m_forced = true;
    saveSettings();
    stopListing();
    m_scanner->stop();
    m_importer->cancel();
    m_codes.clear();
    m_ending = true;
    hide();
    if (m_engine->isBusy()) {
        // The driver is waiting inside a search: the window goes once it has returned.
        m_engine->stop();
        return;
    }
    deleteLater();
}
