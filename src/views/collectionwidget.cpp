/*
 * Fills a splitter with one pane per view set and switches, saves and tears down the views in it.
 * buildViews creates a view for each display data of a set, puts the chosen one in the splitter
 * and parks the rest; a button of the set's tool bar later swaps them in actionGroup_triggered.
 * m_viewWidgets maps display data to view and covers shown and parked views alike, so clear
 * deletes through it. Signals from the views and the items managers are gathered here, and a
 * finished search renews the info bar, the search field colours and the status bar.
 */
#include "collectionwidget.h"

#include "abstractwkwidget.h"
#include "dbdata.h"
#include "dbrequestinfo.h"
#include "dbsearchcontext.h"
#include "groupeditemsmanager.h"
#include "itemsmanager.h"
#include "loadingwidget.h"
#include "macsplitter.h"
#include "mainwindowinterface.h"
#include "mainwindowstatusbarinterface.h"
#include "searchedit.h"
#include "sqlmodel.h"
#include "stylizedbuttongroup.h"
#include "viewcontrollerinterface.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewpanelcontext.h"
#include "viewpanelhostinterface.h"
#include "viewsplitterdisplaydata.h"
#include "viewtoolbar.h"
#include "viewwidgetcontext.h"
#include "wkcoverflowwidget.h"
#include "wkgraphicswidget.h"
#include "wktablewidget.h"
#include "wkviewinfowidget.h"

#include <QActionGroup>
#include <QIcon>
#include <QVBoxLayout>
#include <QtDebug>

namespace
{

// The icons of the buttons that switch a set's view: the plain picture while the view is
// shown, the pressed one otherwise.
QIcon viewTypeIcon(int type)
{
    QString name;
    switch (type) {
    case ViewDisplayData::CoverFlow:
        name = QStringLiteral("coverflowview");
        break;
    case ViewDisplayData::Thumbnails:
        name = QStringLiteral("graphicsview");
        break;
    case ViewDisplayData::Table:
        name = QStringLiteral("tableview");
        break;
    default:
        // An unknown type gets an empty icon, and its button then has only the action's text to go
        // by.
        return QIcon();
    }
    QIcon icon;
    icon.addPixmap(QPixmap(QStringLiteral(":/views/%1.png").arg(name)), QIcon::Normal, QIcon::On);
    icon.addPixmap(QPixmap(QStringLiteral(":/views/%1-pressed.png").arg(name)), QIcon::Normal, QIcon::Off);
    return icon;
}

// The host interface is no QWidget, so only a dynamic cast can get from one to the other; a panel
// that is no host, or null, gives a null context.
ViewPanelContext *hostContext(QWidget *panel)
{
    auto *host = dynamic_cast<ViewPanelHostInterface *>(panel);
    return host ? host->context() : nullptr;
}

} // namespace

// The panel serves twice: as the source of the context and as the parent widget.
CollectionWidget::CollectionWidget(QWidget *panel) : CollectionWidget(hostContext(panel), panel)
{
    m_panel = panel;
}

CollectionWidget::CollectionWidget(ViewPanelContext *panelContext, QWidget *parent)
    : QFrame(parent), m_panelContext(panelContext)
{
    m_splitter = new MacSplitter(this);
    m_splitter->setOrientation(Qt::Vertical);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_splitter);

    // A context may come without a model or an items manager; the widget then works without their
    // signals.
    if (m_panelContext && m_panelContext->model) {
        connect(m_panelContext->model, &QAbstractItemModel::modelReset, this, &CollectionWidget::model_reset);
        connect(m_panelContext->model, &SQLModel::searching, this, &CollectionWidget::model_searching);
    }
    if (m_panelContext && m_panelContext->itemsManager)
        connect(m_panelContext->itemsManager, &ItemsManager::selectionMaybeChanged, this,
                &CollectionWidget::itemsManager_groupedItemsManager_selectionMaybeChanged);

    // These keys match the fallbacks that AbstractWKWidget::imageKey builds for records without a
    // picture.
    setDefaultImage(QStringLiteral("default"), QImage(QStringLiteral(":/views/coll_thumbnail_default.png")));
    setDefaultImage(QStringLiteral("default_cf"), QImage(QStringLiteral(":/views/coll_thumbnail_default_cf.png")));
    clear();
}

CollectionWidget::~CollectionWidget()
{
    // The views out of the splitter have no parent; the grouped managers belong to the views.
    clear();
}

ViewSplitterDisplayData *CollectionWidget::displayState() const
{
    return m_displayState;
}

MacSplitter *CollectionWidget::splitter() const
{
    return m_splitter;
}

WKViewInfoWidget *CollectionWidget::infoWidget() const
{
    return m_infoWidget;
}

ViewControllerInterface *CollectionWidget::guiProxy() const
{
    return m_panelContext ? m_panelContext->guiProxy : nullptr;
}

// A type maps to a list because several sets may each have a view of it.
QMap<int, QList<AbstractWKWidget *>> CollectionWidget::viewsByType() const
{
    QMap<int, QList<AbstractWKWidget *>> byType;
    for (auto it = m_viewWidgets.constBegin(); it != m_viewWidgets.constEnd(); ++it)
        byType[it.key()->typeView()].append(it.value());
    return byType;
}

// Replaces all the views by those of the given state; a null state just leaves the widget empty.
// Updates are off meanwhile so that half-built panes are not painted, and each way out has to turn
// them on again.
void CollectionWidget::buildViews(ViewSplitterDisplayData *state, ViewPanelContext *panelContext)
{
    setUpdatesEnabled(false);
    // Comes before both assignments: clear resets the display state, and it has to free the
    // grouped managers of the old panel context, not of the new one.
    clear();
    m_displayState = state;
    if (panelContext)
        m_panelContext = panelContext;
    if (!state) {
        setUpdatesEnabled(true);
        return;
    }
    for (ViewDisplayDataSet *set : state->viewDisplayDataSets()) {
        const QList<ViewDisplayData *> datas = set->viewDisplayDatas();
        const int count = datas.size();
        if (count == 0)
            continue;
        // A set that has no choice stored (-1) shows its table if it has one, else its first view.
        // The result is then held within the list: a stored 5 among three views becomes 2.
        int shown = set->currentViewIndex();
        if (shown == -1 && set->hasViewOfType(ViewDisplayData::Table))
            shown = set->indexOfViewOfType(ViewDisplayData::Table);
        shown = qMax(0, qMin(shown, count - 1));

        // One context serves the whole set; only its display data changes between views, which
        // works because each view copies it.
        ViewWidgetContext context;
        context.splitterData = state;
        context.viewDisplayDataSet = set;
        context.viewDisplayData = datas.first();
        context.panelContext = m_panelContext;

        auto *toolBar = new ViewToolBar;
        AbstractWKWidget *shownView = nullptr;
        if (count == 1) {
            shownView = createView(&context);
            if (shownView)
                m_splitter->addWidget(shownView);
        } else {
            auto *buttons = new StylizedButtonGroup(toolBar, Qt::Horizontal);
            auto *actions = new QActionGroup(toolBar);
            // The hidden views are created now as well, so a later switch only has to exchange
            // widgets.
            for (int i = 0; i < count; ++i) {
                ViewDisplayData *data = datas.at(i);
                context.viewDisplayData = data;
                auto *action = new QAction(data->typeName(), toolBar);
                // actionGroup_triggered reads this pointer back to find the view to show.
                action->setData(QVariant::fromValue(data));
                action->setCheckable(true);
                action->setVisible(true);
                action->setIcon(viewTypeIcon(data->typeView()));
                AbstractWKWidget *view = createView(&context);
                if (i == shown) {
                    action->setChecked(true);
                    shownView = view;
                    if (view)
                        m_splitter->addWidget(view);
                } else {
                    parkView(view);
                }
                actions->addAction(action);
            }
            // The buttons are made in one go from the finished group, with the shown view's action
            // already checked.
            buttons->addActions(actions->actions());
            toolBar->setCornerWidget(Qt::TopLeftCorner, buttons);
            connect(actions, &QActionGroup::triggered, this, &CollectionWidget::actionGroup_triggered);
        }
        // A shown view that could not be made leaves its set without a bar to hold.
        if (!shownView) {
            delete toolBar;
            continue;
        }
        shownView->installToolBar(toolBar);
        // A set with a single view adds no buttons, so its bar shows only if the view put
        // something in it.
        toolBar->setVisible(!toolBar->isEmpty());
    }

    // Sizes are applied once all panes are in. If the stored ones do not fit, each pane gets an
    // equal share: a height of 600 with three panes gives 200 each.
    QList<int> sizes = state->splitterSizes();
    const int panes = m_splitter->count();
    // The sizes come from the user's registry file: absurd ones give the even split.
    if (!MacSplitter::fitsSizes(m_splitter, sizes) && panes > 0) {
        sizes.clear();
        for (int i = 0; i < panes; ++i)
            sizes.append(m_splitter->height() / panes);
    }
    m_splitter->setSizes(sizes);
    setUpdatesEnabled(true);
}

// Creates the view for the context's display data and wires it up; a type without a widget gives
// null, which callers have to expect. The order counts: columns are set before init, since init
// may create the grouped manager from them.
AbstractWKWidget *CollectionWidget::createView(ViewWidgetContext *context)
{
    AbstractWKWidget *view = nullptr;
    switch (context->viewDisplayData ? context->viewDisplayData->typeView() : ViewDisplayData::NoView) {
    case ViewDisplayData::CoverFlow:
        view = new WKCoverFlowWidget(context);
        break;
    case ViewDisplayData::Thumbnails:
        view = new WKGraphicsWidget(context);
        break;
    case ViewDisplayData::Table:
        view = new WKTableWidget(context);
        break;
    default:
        return nullptr;
    }
    // Registered at once, so that clear finds and deletes the view whether it ends up shown or
    // parked.
    m_viewWidgets.insert(context->viewDisplayData, view);

    // The first category column serves as main sort column, and in a grouped set as grouped column
    // too; -1 if the request has no categories.
    int firstColumn = -1;
    if (m_panelContext && m_panelContext->requestInfo) {
        const QList<int> categories = m_panelContext->requestInfo->categoryColumnIndexes();
        if (!categories.isEmpty())
            firstColumn = categories.first();
    }
    if (context->viewDisplayDataSet && context->viewDisplayDataSet->isGrouped())
        view->setGroupedColumn(firstColumn);
    view->setMainSortColumn(firstColumn);
    view->init();
    // Focus given to the scroll area passes on to its inner widget, if init has made one.
    if (view->widget())
        view->setFocusProxy(view->widget());
    // The view is its parent and deletes it; no pointer is needed here.
    new LoadingWidget(m_panelContext ? m_panelContext->model : nullptr, view);

    connect(view, &AbstractWKWidget::addRecordsRequested, this, &CollectionWidget::addRecordsRequested);
    connect(view, &AbstractWKWidget::editRecordsRequested, this, &CollectionWidget::editRecordsRequested);
    connect(view, &AbstractWKWidget::removeRecordsRequested, this, &CollectionWidget::removeRecordsRequested);
    connect(view, &AbstractWKWidget::duplicateRecordsRequested, this, &CollectionWidget::duplicateRecordsRequested);
    connect(view, qOverload<>(&AbstractWKWidget::selectionChanged), this,
            qOverload<>(&CollectionWidget::view_selectionChanged));
    connect(view,
            qOverload<const QPersistentModelIndexList &, const QPersistentModelIndex &, AbstractWKWidget *>(
                &AbstractWKWidget::selectionChanged),
            this,
            qOverload<const QPersistentModelIndexList &, const QPersistentModelIndex &, AbstractWKWidget *>(
                &CollectionWidget::view_selectionChanged));
    connect(view, &AbstractWKWidget::itemDoubleClicked, this, &CollectionWidget::view_itemDoubleClicked);
    connect(view, &AbstractWKWidget::dragRequested, this, &CollectionWidget::view_dragRequested);
    if (m_panelContext && m_panelContext->itemsManager)
        connect(view, &AbstractWKWidget::availableItemsRequested, m_panelContext->itemsManager,
                &ItemsManager::emitAvailableItems);
    // Views of one set share a manager, so this line meets the same one again for each further
    // view. The unique connection keeps a selection change from arriving once per view.
    if (GroupedItemsManager *grouped = view->groupedItemsManager())
        connect(grouped, &GroupedItemsManager::selectionMaybeChanged, this,
                &CollectionWidget::itemsManager_groupedItemsManager_selectionMaybeChanged, Qt::UniqueConnection);
    // The views share this map and write their resized copies into it; it belongs to this widget
    // and has to outlive them.
    view->setImageMap(&m_defaultImages);
    return view;
}

// Deletes the views and the grouped managers and forgets the selection. No signal is sent, so
// callers announce the change themselves where it matters.
void CollectionWidget::clear()
{
    m_displayState = nullptr;
    m_parkedViews.clear();
    // The map is emptied before the views are deleted, so that code run by their destruction
    // cannot find a dying view in it.
    const QList<AbstractWKWidget *> views = m_viewWidgets.values();
    m_viewWidgets.clear();
    qDeleteAll(views);
    // The managers are keyed by view sets that a new display state may replace: none may
    // survive into the next views.
    if (m_panelContext) {
        // The managers go after the views, which may still refer to them while they are being
        // destroyed.
        qDeleteAll(m_panelContext->groupedItemsManagers);
        m_panelContext->groupedItemsManagers.clear();
    }
    m_selection.clear();
    m_currentIndex = QPersistentModelIndex();
    m_selectedGroupItems.clear();
    if (m_splitter)
        m_splitter->setOrientation(Qt::Vertical);
}

// Parked views save their state too, as the loop runs over the map and not the splitter. With no
// pane or no display state nothing is written, so stored sizes are not replaced by an empty list.
void CollectionWidget::saveViewsState()
{
    if (!m_splitter || m_splitter->count() == 0 || !m_displayState)
        return;
    for (auto it = m_viewWidgets.constBegin(); it != m_viewWidgets.constEnd(); ++it)
        it.value()->saveState(it.key());
    m_displayState->setSplitterSizes(m_splitter->sizes());
}

// Swaps the view whose tool bar was used for the one the action names, in the same pane and at the
// same height. The old view is found by climbing from the bar to the nearest view above it.
void CollectionWidget::actionGroup_triggered(QAction *action)
{
    auto *toolBar = qobject_cast<ViewToolBar *>(action ? action->parent() : nullptr);
    AbstractWKWidget *oldView = nullptr;
    for (QWidget *ancestor = toolBar ? toolBar->parentWidget() : nullptr; ancestor && !oldView;
         ancestor = ancestor->parentWidget())
        oldView = qobject_cast<AbstractWKWidget *>(ancestor);
    if (!oldView) {
        // An internal inconsistency: the user's work is worth more than the switch.
        qWarning("No current view found for the view switch; the switch is ignored");
        return;
    }
    auto *target = action->data().value<ViewDisplayData *>();
    // Both are read while the old view is still in the splitter; once it is taken out, its
    // position is lost.
    const int position = m_splitter->indexOf(oldView);
    const int height = oldView->height();
    if (!target || oldView->viewDisplayData() == target)
        return;
    AbstractWKWidget *newView = m_viewWidgets.value(target, nullptr);
    // The choice is stored even when the wanted view could not be created; the old view then stays
    // in place.
    if (ViewDisplayDataSet *set = m_displayState ? m_displayState->viewDisplayDataSetOf(target) : nullptr)
        set->setCurrentViewIndex(set->viewDisplayDatas().indexOf(target));
    if (!newView)
        return;
    // Hidden during the exchange so that the steps in between are not seen.
    hide();
    // Without a parent the old view leaves the splitter and is owned through m_viewWidgets alone,
    // until it is shown again or clear deletes it.
    oldView->setParent(nullptr);
    parkView(oldView);
    // The bar moves to the new view before it is shown; left behind, it would vanish with the old
    // one and there would be no way back.
    newView->installToolBar(toolBar);
    m_splitter->insertWidget(position, newView);
    // The splitter gives a new pane a size of its own choosing, so the old height is put back: if
    // the replaced pane was 300 high, its entry becomes 300 and the others keep what they have
    // now.
    QList<int> sizes = m_splitter->sizes();
    if (position >= 0 && position < sizes.size()) {
        sizes[position] = height;
        m_splitter->setSizes(sizes);
    }
    show();
    // At its new size, so that its grid is laid out once for the width it shows.
    m_splitter->refresh();
    // Last, once the view has its final place and size.
    unparkView(newView);
}

void CollectionWidget::resetDontShowAgainInfoWidget()
{
    m_dontShowAgain = false;
}

void CollectionWidget::infosWidget_dontShowAgainChecked()
{
    // Remembered for this widget's later searches, where model_searching hands it to the info bar.
    m_dontShowAgain = true;
}

// A reset invalidates persistent indexes, so the stored selection is dropped before listeners are
// told to look again.
void CollectionWidget::model_reset()
{
    m_selection.clear();
    m_currentIndex = QPersistentModelIndex();
    m_selectedGroupItems.clear();
    emit selectionChanged();
}

// Called with true when a search starts and with false when it ends. The start zeroes the status
// bar's counts and removes the old info bar; the end builds a new bar over a view and reports the
// result.
void CollectionWidget::model_searching(bool searching)
{
    if (searching) {
        updateStatusBar(true);
        delete m_infoWidget.data();
        return;
    }
    QWidget *target = nullptr;
    // The first visible pane carries the bar. If none is visible, as when the whole panel is
    // hidden, the first pane does.
    for (int i = 0; i < m_splitter->count() && !target; ++i) {
        if (m_splitter->widget(i)->isVisible())
            target = m_splitter->widget(i);
    }
    if (!target && m_splitter->count() > 0)
        target = m_splitter->widget(0);

    ViewControllerInterface *proxy = guiProxy();
    const QString searchText = proxy ? proxy->globalSearchText() : QString();
    const int rows = m_panelContext && m_panelContext->model ? m_panelContext->model->rowCount() : 0;
    const DBData *database = proxy ? proxy->databaseSettings() : nullptr;
    // The bar is given one less than the request limit: 501 in the settings becomes 500. Without
    // settings, or for an unlimited request, it gets -1.
    const int limit = database ? database->sqlRequestLimit - 1 : -1;
    const bool announce = database && database->displayDialogWhenSqlResultOutLimit;
    const DBSearchContext *request = proxy ? proxy->currentSearchContext() : nullptr;
    const bool unlimited = request && request->isUnlimited();

    // Without a view the bar lies over this widget, which owns it then.
    auto *info = new WKViewInfoWidget(proxy, target ? target : this);
    m_infoWidget = info;
    connect(info, &WKViewInfoWidget::dontShowAgainChecked, this, &CollectionWidget::infosWidget_dontShowAgainChecked);
    info->setFilter(searchText);
    info->setResultCount(rows);
    info->setLimit(unlimited ? -1 : limit);
    // The bar is created in either case, and only hidden when the settings do not ask for the
    // notice.
    if (announce)
        info->updateInfos(2000, m_dontShowAgain);
    else
        info->hide();

    // Reddish only if a text was searched and nothing found; an empty table without a search text
    // keeps the fields white.
    const QColor colour = rows == 0 && !searchText.isEmpty() ? QColor(QStringLiteral("#ff9999")) : QColor(Qt::white);
    if (proxy) {
        for (SearchEdit *field : proxy->searchFields())
            field->setBaseColor(colour);
    }
    updateStatusBar(false);
}

void CollectionWidget::updateStatusBar()
{
    updateStatusBar(false);
}

// With clear set both counts are reported as 0, whatever the model still holds, but the category
// labels are sent all the same.
void CollectionWidget::updateStatusBar(bool clear)
{
    const int selected = clear ? 0 : m_selection.size();
    const int total = clear || !m_panelContext || !m_panelContext->model ? 0 : m_panelContext->model->rowCount();
    QStringList labels;
    if (m_panelContext && m_panelContext->requestInfo) {
        for (int column : m_panelContext->requestInfo->categoryColumnIndexes())
            labels.append(m_panelContext->requestInfo->columnLabels(column));
    }
    // The status bar is reached through proxy and window, each of which may be null; then nothing
    // is shown.
    ViewControllerInterface *proxy = guiProxy();
    MainWindowInterface *window = proxy ? proxy->mainWindow() : nullptr;
    if (MainWindowStatusBarInterface *statusBar = window ? window->mainStatusBar() : nullptr)
        statusBar->setItemsInformation(selected, total, labels);
}
