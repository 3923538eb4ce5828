#include "viewpanel.h"

#include "abstractwkwidget.h"
#include "collectionwidget.h"
#include "controllersignals.h"
#include "createdrecordshandover.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "dbrequestinfo.h"
#include "dbsearchcontext.h"
#include "dbtablefactory.h"
#include "groupeditemsmanager.h"
#include "groupedviewfullwidget.h"
#include "itemsmanager.h"
#include "mainwindowinterface.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "sqlmodel.h"
#include "systemutil.h"
#include "viewcontrollerinterface.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewdisplayfactory.h"
#include "viewrequest.h"
#include "viewsplitterdisplaydata.h"
#include "viewstatemasks.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

ViewPanel::ViewPanel(QWidget *parent, ViewControllerInterface *guiProxy) : QWidget(parent)
{
    qRegisterMetaType<QVector<DBRecordSnapshot>>("QVector<DBRecordSnapshot>");
    m_context.guiProxy = guiProxy;
    QObject *controller = guiProxy ? guiProxy->signalSource() : nullptr;
    DBFactory *factory = guiProxy ? guiProxy->dbFactory() : nullptr;
    // The model lives as long as the controller, as the rows it holds.
    m_context.model = new SQLModel(factory ? factory->sqlEngine() : nullptr,
                                   guiProxy ? guiProxy->recordController() : nullptr, controller ? controller : this);
    m_context.itemsManager = new ItemsManager(m_context.model);
    m_context.requestInfo = new DBRequestInfo;
    m_context.collectionWidget = new CollectionWidget(this);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_sqlDebugEdit = new QPlainTextEdit(this);
    m_sqlDebugEdit->setFixedHeight(70);
    m_sqlDebugEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_layout->addWidget(m_context.collectionWidget, 0);
    m_layout->addWidget(m_sqlDebugEdit, 0);
    m_sqlDebugEdit->hide();
    m_createdRecords = new CreatedRecordsHandOver(m_context.model, this);
    connect(m_createdRecords, &CreatedRecordsHandOver::rowsTaken, this, &ViewPanel::selectCreatedRows);

    auto *controllerSignals = qobject_cast<ControllerSignals *>(controller);
    if (controllerSignals) {
        connect(controllerSignals, &ControllerSignals::recordsSaved, this, &ViewPanel::guiProxy_recordsSaved);
        connect(controllerSignals, &ControllerSignals::recordsRemoved, this, &ViewPanel::guiProxy_recordsRemoved);
        connect(controllerSignals, &ControllerSignals::recordsCreated, this, &ViewPanel::guiProxy_recordsCreated);
    }
    CollectionWidget *collection = m_context.collectionWidget;
    connect(collection, &CollectionWidget::editRecordsRequested, this, &ViewPanel::onEditSelection);
    connect(collection, &CollectionWidget::removeRecordsRequested, this, &ViewPanel::onRemoveSelection);
    connect(collection, &CollectionWidget::duplicateRecordsRequested, this, &ViewPanel::onDuplicateSelection);
    connect(collection, qOverload<>(&CollectionWidget::selectionChanged), this,
            &ViewPanel::collectionWidget_selectionChanged);
    connect(collection, &CollectionWidget::itemDoubleClicked, this, &ViewPanel::collectionWidget_itemDoubleClicked);
    MainWindowInterface *window = guiProxy ? guiProxy->mainWindow() : nullptr;
    if (QAction *debugSql = window ? window->debugSqlAction() : nullptr)
        connect(debugSql, &QAction::toggled, m_sqlDebugEdit, &QWidget::setVisible);
    if (controllerSignals)
        connect(collection, qOverload<>(&CollectionWidget::selectionChanged), controllerSignals,
                qOverload<>(&ControllerSignals::selectionChanged));
}

ViewPanel::~ViewPanel()
{
    m_createdRecords->drop();
    // The explorer is a window of its own that shows this panel's records.
    delete m_explodedView.data();
    // The collection widget clears its views through the context: it goes first.
    delete m_context.collectionWidget;
    m_context.collectionWidget = nullptr;
    delete m_context.requestInfo;
    m_context.requestInfo = nullptr;
}

const QSet<QPersistentModelIndex> &ViewPanel::selectedGroups() const
{
    return m_context.collectionWidget->selectedGroupRecords();
}

bool ViewPanel::prepareViews(const DBSearchContext &request)
{
    saveViewsState();
    ViewControllerInterface *proxy = m_context.guiProxy;
    ViewDisplayFactory *factory = proxy ? proxy->viewDisplayFactory() : nullptr;
    ViewSplitterDisplayData *state = factory ? factory->viewSplitterDisplayDataForRequest(request) : nullptr;
    if (!state)
        return false;
    DBFactory *database = proxy ? proxy->dbFactory() : nullptr;
    const QStringList tables =
        database && database->tableFactory() ? request.tables(database->tableFactory()) : QStringList();
    const TableViewColumnDefinition &columns = state->def_columns_table_view;
    const QStringList chosen = columns.columns;
    const int count = columns.columnCount;
    const QString categoriesMask = state->maskUsedForDefaultCategoriesFields();
    ViewStateMasks::initForTables(state, tables, proxy);
    return columns.columns != chosen || columns.columnCount != count ||
           state->maskUsedForDefaultCategoriesFields() != categoriesMask;
}

void ViewPanel::sendRequest(const ViewRequest &request)
{
    ViewSplitterDisplayData *state = request.viewState();
    SQLModel *model = m_context.model;
    m_createdRecords->drop();
    model->cancelRunningTasks();
    model->clear();
    if (request.rebuildsViews())
        rebuildViews(request);
    m_sqlDebugEdit->setPlainText(request.sql());

    int sortColumn = -1;
    if (state) {
        for (ViewDisplayDataSet *set : state->viewDisplayDataSets()) {
            const QList<ViewDisplayData *> views = set->viewDisplayDatas();
            if (views.isEmpty())
                continue;
            ViewDisplayData *shown = views.at(qMax(0, qMin(set->currentViewIndex(), views.size() - 1)));
            AbstractWKWidget *view = m_context.collectionWidget->viewForDisplayData(shown);
            if (!view) {
                qWarning("AbstractWKWidget is NULL;  ptr ViewDisplayData = %llu", quint64(quintptr(shown)));
                continue;
            }
            if (sortColumn == -1)
                sortColumn = view->sortColumn();
        }
    }
    model->resetProperties();
    model->setProperties(request.columns().categoryColumnIndexes());
    m_requestSortColumn = sortColumn;
    m_requestSortOrder = request.categoryOrder();
    model->sort(sortColumn, request.categoryOrder());
    model->setQuery(request.sql(), request.columns());
}

namespace
{

QStringList recordColumnsAt(const DBRequestInfo *info, int column)
{
    QStringList columns;
    if (!info || column < 0)
        return columns;
    for (const QString &table : info->tables()) {
        const QString name = info->columnNameOf(table, column);
        if (!name.isEmpty())
            columns << table + QLatin1Char('/') + name;
    }
    return columns;
}

} // namespace

ViewPanel::RowsOrder ViewPanel::rowsOrder() const
{
    RowsOrder order;
    const SQLModel *model = m_context.model;
    if (model && (model->sortColumn() != m_requestSortColumn || model->sortOrder() != m_requestSortOrder)) {
        order.columns = recordColumnsAt(m_context.requestInfo, model->sortColumn());
        order.order = model->sortOrder();
    }
    return order;
}

bool ViewPanel::restoreRowsOrder(const RowsOrder &order)
{
    const DBRequestInfo *info = m_context.requestInfo;
    if (order.columns.isEmpty() || !info || !m_context.model)
        return false;
    for (int column = 0; column < info->columnCount(); ++column) {
        if (recordColumnsAt(info, column) == order.columns) {
            m_context.model->sort(column, order.order);
            return true;
        }
    }
    return false;
}

void ViewPanel::rebuildViews(const ViewRequest &request)
{
    m_context.requestInfo->assign(request.columns());
    m_context.collectionWidget->buildViews(request.viewState(), &m_context);
    for (AbstractWKWidget *view : m_context.collectionWidget->views()) {
        if (view->isVisible())
            view->setFocus(Qt::OtherFocusReason);
    }
}

QVector<DBRecordSnapshot> ViewPanel::selectedRecords() const
{
    const QPersistentModelIndexList &selection = m_context.collectionWidget->selection();
    QVector<DBRecordSnapshot> records;
    records.reserve(selection.size());
    for (const QPersistentModelIndex &index : selection) {
        const SQLEngineRecord *record = index.isValid() ? m_context.model->recordAt(index.row()) : nullptr;
        if (!record)
            continue;
        records.append(DBRecordSnapshot(record->value(DBRequestInfo::tableColumn).toString(),
                                        record->value(DBRequestInfo::idColumn).toLongLong(), index));
    }
    return records;
}

bool ViewPanel::hasSelection() const
{
    return m_context.collectionWidget->hasSelection();
}

bool ViewPanel::hasMultipleSelection() const
{
    return m_context.collectionWidget->hasMultipleSelection();
}

bool ViewPanel::hasPreviousItem() const
{
    return m_context.collectionWidget->hasPreviousItem();
}

bool ViewPanel::hasNextItem() const
{
    return m_context.collectionWidget->hasNextItem();
}

bool ViewPanel::goToPreviousItem()
{
    return m_context.collectionWidget->goToPreviousItem();
}

bool ViewPanel::goToNextItem()
{
    return m_context.collectionWidget->goToNextItem();
}

void ViewPanel::saveViewsState()
{
    m_context.collectionWidget->saveViewsState();
}

void ViewPanel::onEditSelection()
{
    if (m_context.guiProxy)
        m_context.guiProxy->editCurrentRecordSelection();
}

void ViewPanel::onShowSelection()
{
    if (m_context.guiProxy)
        m_context.guiProxy->showCurrentRecordSelection();
}

void ViewPanel::onDuplicateSelection()
{
    if (m_context.guiProxy)
        m_context.guiProxy->duplicateCurrentRecordSelection(nullptr);
}

void ViewPanel::onRemoveSelection()
{
    if (m_context.guiProxy)
        m_context.guiProxy->removeCurrentRecordSelection();
}

void ViewPanel::collectionWidget_selectionChanged()
{
    if (m_context.guiProxy)
        m_context.guiProxy->viewSelectionChanged();
}

void ViewPanel::collectionWidget_itemDoubleClicked(const QPersistentModelIndexList &, AbstractWKWidget *view)
{
    // The double click ends before the card or the explorer opens.
    if (!view || !view->groupedItemsManager())
        QTimer::singleShot(100, this, &ViewPanel::onShowSelection);
    else
        QTimer::singleShot(100, this, &ViewPanel::onExplodeGroupedView);
}

void ViewPanel::guiProxy_recordsCreated(const QVector<DBRecordSnapshot> &records)
{
    m_createdRecords->take(records);
}

void ViewPanel::selectCreatedRows(const QList<QPersistentModelIndex> &rows, const QPersistentModelIndex &current,
                                  const QSet<QPersistentModelIndex> *records)
{
    if (records && !rows.isEmpty())
        m_context.collectionWidget->setSelection(rows, current, QAbstractItemView::EnsureVisible, *records);
    else
        m_context.collectionWidget->setSelection(rows, current, QAbstractItemView::EnsureVisible);
}

void ViewPanel::guiProxy_recordsSaved(const QVector<DBRecordSnapshot> &records, bool reselect)
{
    QVector<DBRecordSnapshot> kept;
    QVector<DBRecordSnapshot> leaving;
    for (const DBRecordSnapshot &record : records)
        (record.matchesView ? kept : leaving).append(record);
    m_context.model->updateRecords(kept);
    m_context.model->removeRecords(leaving);

    QPersistentModelIndexList selection = m_context.collectionWidget->selection();
    QPersistentModelIndex current = m_context.collectionWidget->currentIndex();
    for (int i = selection.size() - 1; i >= 0; --i) {
        if (!selection.at(i).isValid())
            selection.removeAt(i);
    }
    if (!current.isValid())
        current = selection.isEmpty() ? QPersistentModelIndex() : selection.last();
    if (reselect)
        m_context.collectionWidget->setSelection(selection, current, QAbstractItemView::EnsureVisible);
}

void ViewPanel::guiProxy_recordsRemoved(const QVector<DBRecordSnapshot> &records)
{
    if (records.isEmpty())
        return;
    SQLModel *model = m_context.model;
    // The follower is the nearest row after the last removed record that stays, else the
    // nearest one before it: never a row that goes too.
    QSet<int> removedRows;
    int lastRow = -1;
    for (const DBRecordSnapshot &record : records) {
        const QPersistentModelIndex &index = record.index();
        if (index.isValid() && index.model() == model) {
            removedRows.insert(index.row());
            lastRow = index.row();
        }
    }
    const QPersistentModelIndex &lastIndex = records.last().index();
    if (lastIndex.isValid() && lastIndex.model() == model)
        lastRow = lastIndex.row();
    QPersistentModelIndex follower;
    if (lastRow >= 0) {
        for (int row = lastRow + 1; row < model->rowCount() && !follower.isValid(); ++row) {
            if (!removedRows.contains(row))
                follower = model->index(row, 0);
        }
        for (int row = lastRow - 1; row >= 0 && !follower.isValid(); --row) {
            if (!removedRows.contains(row))
                follower = model->index(row, 0);
        }
    }

    model->removeRecords(records);

    QPersistentModelIndexList selection;
    for (const QPersistentModelIndex &index : m_context.collectionWidget->selection()) {
        if (index.isValid())
            selection.append(index);
    }
    QPersistentModelIndex current;
    if (selection.isEmpty() && follower.isValid()) {
        selection.append(follower);
        current = follower;
    } else if (!selection.isEmpty()) {
        current = selection.last();
    }
    m_context.collectionWidget->setSelection(selection, current, QAbstractItemView::EnsureVisible);
}

QList<GroupedViewItem> ViewPanel::groupExplorerItems(QString *title) const
{
    CollectionWidget *collection = m_context.collectionWidget;
    QList<QPersistentModelIndex> records = collection->selectedGroupRecords().values();
    std::sort(records.begin(), records.end());
    ViewControllerInterface *proxy = m_context.guiProxy;
    DBFactory *factory = proxy ? proxy->dbFactory() : nullptr;
    MaskLayoutFactory *masks = proxy ? proxy->maskFactory() : nullptr;
    int groupedColumn = -1;
    if (AbstractWKWidget *view = collection->currentView()) {
        if (GroupedItemsManager *grouped = view->groupedItemsManager())
            groupedColumn = grouped->groupedColumn();
    }
    QList<GroupedViewItem> items;
    for (const QPersistentModelIndex &index : qAsConst(records)) {
        const SQLEngineRecord *record = index.isValid() ? m_context.model->recordAt(index.row()) : nullptr;
        if (!record)
            continue;
        const QString table = record->value(DBRequestInfo::tableColumn).toString();
        const qint64 id = record->value(DBRequestInfo::idColumn).toLongLong();
        GroupedViewItem item;
        item.index = index;
        const QString path = factory ? factory->recordImagePath(table, id) : QString();
        // The explorer's pictures are decoded whole: one whose declared size is past the bound is not.
        if (path.isEmpty() || !QFile::exists(path) ||
            (!path.startsWith(QLatin1String("qrc")) && !SystemUtil::decodablePictureSize(path).isValid()))
            item.imageUrl = QStringLiteral("qrc:/views/coll_thumbnail_default.png");
        else if (path.startsWith(QLatin1String("qrc")))
            item.imageUrl = path;
        else
            item.imageUrl = QUrl::fromLocalFile(path).toString();
        if (const MaskLayoutData *mask = masks ? masks->mask(table) : nullptr) {
            const int column = m_context.requestInfo->columnIndexOf(table, mask->effectiveDescriptionField());
            if (column >= 0)
                item.description = record->value(column).toString();
        }
        if (title && title->isEmpty() && collection->selection().size() == 1 && groupedColumn != -1) {
            const ViewSplitterDisplayData *state = collection->displayState();
            const CategorySortingData sorting = state ? *state->categorySortingData() : CategorySortingData();
            *title = m_context.requestInfo->displayTextAt(index.sibling(index.row(), groupedColumn), &sorting, false);
        }
        items.append(item);
    }
    return items;
}

void ViewPanel::onExplodeGroupedView()
{
    if (m_context.collectionWidget->selectedGroupRecords().size() == 1) {
        onShowSelection();
        return;
    }
    QString title;
    const QList<GroupedViewItem> items = groupExplorerItems(&title);
    if (m_context.guiProxy)
        m_context.guiProxy->closeWebImportAndCard();
    // One explorer per panel: a new one replaces the last.
    delete m_explodedView.data();
    m_explodedView = new GroupedViewFullWidget(this, m_context.guiProxy, items, title);
    m_explodedView->show();
    emit groupExplorerRequested(items, title);
}
