// The panel's one selection, stepping through the records, the context menu and the drag of
// records.
#include "abstractwkwidget.h"
#include "collectionwidget.h"
#include "controllersignals.h"
#include "dbfactory.h"
#include "dbrequestinfo.h"
#include "dbrequesttableinfo.h"
#include "dragorigin.h"
#include "groupeditemsmanager.h"
#include "imagetraitments.h"
#include "sqlmodel.h"
#include "viewcontrollerinterface.h"
#include "viewdisplaydata.h"
#include "viewpanelcontext.h"
#include "viewpanelhostinterface.h"
#include "viewselectiondump.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QMenu>
#include <QMimeData>

// Keeps one selection for the views of a panel and builds navigation, menus and drags on it. A
// selection comes in through setSelection or from a view through view_selectionChanged. Both lead
// to applySelection, which stores the list and the current record, hands them to the other views
// and then gathers m_selectedGroupItems from what the views report as selected. Stepping starts
// from the last selected record and goes back in through setSelection. When rows disappear, the
// stored indexes are pruned. Menus depend on the view under the cursor, and a drag carries the ids
// of its records by table.
ViewSelectionInterface *ViewSelectionInterface::of(CollectionWidget *widget)
{
    return widget;
}

AbstractWKWidget *CollectionWidget::currentView() const
{
    return m_currentView.data();
}

// The null source means that no view is skipped and that m_currentView stays as it was. Listeners
// get the signal with arguments first, from applySelection, then the one without.
void CollectionWidget::setSelection(const QPersistentModelIndexList &list, const QPersistentModelIndex &current,
                                    QAbstractItemView::ScrollHint scrollHint)
{
    applySelection(list, current, nullptr, scrollHint);
    emit selectionChanged();
}

void CollectionWidget::setSelection(const QPersistentModelIndexList &run, const QPersistentModelIndex &current,
                                    QAbstractItemView::ScrollHint scrollHint,
                                    const QSet<QPersistentModelIndex> &records)
{
    applySelection(run, current, nullptr, scrollHint, &records);
    emit selectionChanged();
}

// The source already shows its selection, so it is left out when the list is handed on, but it is
// asked with the others for its selected items. That second pass has to follow the first, since
// the other views answer from the selection they were just given.
void CollectionWidget::applySelection(const QPersistentModelIndexList &list, const QPersistentModelIndex &current,
                                      AbstractWKWidget *source, QAbstractItemView::ScrollHint scrollHint,
                                      const QSet<QPersistentModelIndex> *runRecords)
{
    m_selection = list;
    m_currentIndex = current;
    m_selectedGroupItems.clear();
    if (source)
        m_currentView = source;

    const bool tablePresent = !viewsByType().value(ViewDisplayData::Table).isEmpty();
    const bool sourceIsTable = source && source->viewType() == ViewDisplayData::Table;
    // -1 leaves the model's sort alone. If the source is grouped on column 4 and the model is
    // sorted on column 2, a panel with a table has its model sorted on column 4, in the order
    // direction it already had.
    const int sourceGroupedColumn = source ? source->groupedColumn() : -1;

    for (AbstractWKWidget *view : qAsConst(m_viewWidgets)) {
        if (view == source)
            continue;
        // A parked view that missed rows takes the selection when it is rebuilt.
        if (isStaleParked(view)) {
            // The entry exists, as isStaleParked just found it, so this lookup adds none. Only the
            // scroll is noted: finishCatchUp takes the list and the current record from the
            // members, which hold the latest ones by then.
            ParkedView &parked = m_parkedViews[view];
            parked.scrollPending = true;
            // finishCatchUp looks at this flag first, so left set by an earlier sort it would win
            // over the hint of this newer selection.
            parked.scrolledBySort = false;
            parked.scrollHint = scrollHint;
            continue;
        }
        if (runRecords)
            view->setRunSelection(list, current);
        else
            view->setSelection(list, current);
        view->scrollTo(QModelIndex(current), scrollHint);
    }
    if (!m_selection.isEmpty()) {
        QList<AbstractWKWidget *> asked;
        bool tookListed = false;
        for (AbstractWKWidget *view : qAsConst(m_viewWidgets)) {
            if (isStaleParked(view))
                continue;
            // A table's selected items are the rows it was given: those of the set, shared.
            if (runRecords && view->viewType() == ViewDisplayData::Table && !view->groupedItemsManager())
                tookListed = true;
            else
                asked.append(view);
        }
        // The assignment shares the caller's set without copying its records. The first insert of
        // a record it lacks makes the copy, and later lookups use that copy.
        if (tookListed)
            m_selectedGroupItems = *runRecords;
        else
            // Sized once for the common case, each view selecting the records given.
            m_selectedGroupItems.reserve(m_selection.size());
        for (AbstractWKWidget *view : qAsConst(asked)) {
            for (const QPersistentModelIndex &index : view->selectedItemIndexes()) {
                // Looked up first: the shared set is copied only for a record it lacks.
                if (!tookListed || !m_selectedGroupItems.contains(index))
                    m_selectedGroupItems.insert(index);
            }
        }
    }
    SQLModel *model = m_panelContext ? m_panelContext->model : nullptr;
    // A table in the panel follows the grouping order of a grouped view that selects.
    if (model && tablePresent && !sourceIsTable && sourceGroupedColumn != -1 &&
        model->sortColumn() != sourceGroupedColumn)
        model->sort(sourceGroupedColumn, model->sortOrder());
    updateStatusBar(false);
    emit selectionChanged(list, current, source);
}

// Drops the records whose rows are gone. If the current one is among them, the shortened selection
// goes through setSelection to the views and listeners; otherwise the members are trimmed in
// place.
void CollectionWidget::itemsManager_groupedItemsManager_selectionMaybeChanged()
{
    const QPersistentModelIndex keptCurrent = m_currentIndex.isValid() ? m_currentIndex : QPersistentModelIndex();
    QPersistentModelIndexList kept;
    for (const QPersistentModelIndex &index : qAsConst(m_selection)) {
        if (index.isValid())
            kept.append(index);
    }
    if (kept == m_selection)
        return;
    // True just when the current record's row was removed. Such an index is invalid but still has
    // its shared data, so it differs from the default index put in keptCurrent. A current index
    // that was never set has no such data and compares equal.
    if (keptCurrent != m_currentIndex) {
        setSelection(kept, keptCurrent, QAbstractItemView::EnsureVisible);
        return;
    }
    // Only other selected records went: they leave the selection all the same, so that it
    // never names a record that is gone.
    m_selection = kept;
    // An index that became invalid can still be erased through its iterator, because the set does
    // not hash it by its row.
    for (auto it = m_selectedGroupItems.begin(); it != m_selectedGroupItems.end();) {
        if (it->isValid())
            ++it;
        else
            it = m_selectedGroupItems.erase(it);
    }
    updateStatusBar(false);
}

// The members are copied out first, as applySelection clears the set they come from. A hash set
// has no row order, so the new selection has none either, and its current record may be any
// member.
void CollectionWidget::selectChildrenOfSelectedGroups()
{
    const QPersistentModelIndexList members = m_selectedGroupItems.values();
    const QPersistentModelIndex current = members.isEmpty() ? QPersistentModelIndex() : members.last();
    setSelection(members, current, QAbstractItemView::EnsureVisible);
}

// Steps from the last entry of the list, not from m_currentIndex. With rows 3, 4 and 5 selected in
// that order, a step of 1 gives row 6 and a step of -1 gives row 4. With nothing selected both
// directions give row 0. Past either end, the callers count on the model to return an invalid
// index.
QModelIndex CollectionWidget::neighbour(int step) const
{
    if (m_viewWidgets.isEmpty() || !m_panelContext || !m_panelContext->model)
        return QModelIndex();
    if (m_selection.isEmpty())
        return m_panelContext->model->index(0, 0);
    const QPersistentModelIndex &last = m_selection.last();
    if (!last.isValid())
        return QModelIndex();
    return last.sibling(last.row() + step, 0);
}

bool CollectionWidget::hasNextItem() const
{
    return neighbour(1).isValid();
}

bool CollectionWidget::hasPreviousItem() const
{
    return neighbour(-1).isValid();
}

// The whole selection is replaced by the one record found. With none to go to, the selection stays
// and the result is false.
bool CollectionWidget::goToNextItem()
{
    const QPersistentModelIndex next(neighbour(1));
    if (next.isValid())
        setSelection({next}, next, QAbstractItemView::EnsureVisible);
    return next.isValid();
}

bool CollectionWidget::goToPreviousItem()
{
    const QPersistentModelIndex previous(neighbour(-1));
    if (previous.isValid())
        setSelection({previous}, previous, QAbstractItemView::EnsureVisible);
    return previous.isValid();
}

void CollectionWidget::view_selectionChanged()
{
    updateStatusBar(false);
    emit selectionChanged();
}

// Listeners of the signal without arguments are not told here; the overload without arguments does
// that.
void CollectionWidget::view_selectionChanged(const QPersistentModelIndexList &selection,
                                             const QPersistentModelIndex &current, AbstractWKWidget *view)
{
    applySelection(selection, current, view, QAbstractItemView::PositionAtTop);
}

void CollectionWidget::view_itemDoubleClicked(const QPersistentModelIndexList &indexes, AbstractWKWidget *view)
{
    m_currentView = view;
    emit itemDoubleClicked(indexes, view);
}

// Gives the focus to the widget under the mouse when its parent is a GraphicsView, as a scroll
// area's viewport is. The class is matched by its name as a string, so renaming it would end this
// without a compile error.
void CollectionWidget::mouseTracker_cursorMoved(const QPoint &globalPos)
{
    QWidget *widget = QApplication::widgetAt(globalPos);
    if (widget && widget->parentWidget() && widget->parentWidget()->inherits("GraphicsView") && !widget->hasFocus())
        widget->setFocus(Qt::OtherFocusReason);
}

// The nearest enclosing view decides: if it does not belong to this panel the search ends with
// null instead of going further up.
AbstractWKWidget *CollectionWidget::viewUnderCursor() const
{
    for (QWidget *widget = QApplication::widgetAt(QCursor::pos()); widget; widget = widget->parentWidget()) {
        if (auto *view = qobject_cast<AbstractWKWidget *>(widget))
            return m_viewWidgets.values().contains(view) ? view : nullptr;
    }
    return nullptr;
}

void CollectionWidget::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_viewWidgets.isEmpty() || !viewUnderCursor())
        return;
    QMenu *menu = buildContextMenu();
    // exec returns once the menu is closed, so it can be deleted right after. The connections made
    // for its actions go with it.
    menu->exec(event->globalPos());
    delete menu;
}

// The caller deletes the menu. It is never null, but it has no actions when the cursor is over no
// view of the panel.
QMenu *CollectionWidget::buildContextMenu()
{
    auto *menu = new QMenu(this);
    AbstractWKWidget *view = viewUnderCursor();
    if (!view)
        return menu;
    if (!view->groupedItemsManager()) {
        addRecordActions(menu, guiProxy(), this);
        return menu;
    }
    QAction *explore = menu->addAction(tr("Explore group"));
    explore->setEnabled(view->hasSelection());
    // The panel is the connection's context, so the action no longer reaches the captured
    // interface once the panel is destroyed.
    if (auto *panel = dynamic_cast<ViewPanelHostInterface *>(m_panel.data()))
        connect(explore, &QAction::triggered, m_panel.data(), [panel] { panel->onExplodeGroupedView(); });
    menu->addSeparator();
    QAction *children = menu->addAction(tr("Select All Children"));
    children->setEnabled(view->hasSelection());
    connect(children, &QAction::triggered, this, &CollectionWidget::selectChildrenOfSelectedGroups);
    return menu;
}

// A null guiProxy still gives the full set of actions, which then do nothing. Without a controller
// their enabled state stays as set here. The actions keep the bare guiProxy pointer, so it has to
// outlive the menu.
void CollectionWidget::addRecordActions(QMenu *menu, ViewControllerInterface *guiProxy, CollectionWidget *widget)
{
    if (!menu)
        return;
    const bool enabled = widget && widget->hasSelection();
    auto *controller = qobject_cast<ControllerSignals *>(guiProxy ? guiProxy->signalSource() : nullptr);
    auto add = [&](const QString &text, const std::function<void()> &run) {
        QAction *action = menu->addAction(text + QStringLiteral("..."));
        action->setEnabled(enabled);
        if (controller)
            QObject::connect(controller, qOverload<bool>(&ControllerSignals::selectionChanged), action,
                             &QAction::setEnabled);
        QObject::connect(action, &QAction::triggered, menu, run);
        return action;
    };
    add(tr("Edit records"), [guiProxy] {
        if (guiProxy)
            guiProxy->editCurrentRecordSelection();
    });
    QAction *duplicate = add(tr("Duplicate records"), [guiProxy] {
        if (guiProxy)
            guiProxy->duplicateCurrentRecordSelection(nullptr);
    });
    duplicate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    add(tr("Remove records"), [guiProxy] {
        if (guiProxy)
            guiProxy->removeCurrentRecordSelection();
    });
    menu->addSeparator();
    add(tr("Duplicate records with an another mask"), [guiProxy] {
        if (guiProxy)
            guiProxy->duplicateCurrentRecordSelectionConvertingMask();
    });
}

// The caller owns the result, which is null without indexes or a model. Rows without a record are
// skipped, and a null imagePaths skips the search for pictures.
QMimeData *CollectionWidget::dragMimeData(AbstractWKWidget *source, const QPersistentModelIndexList &indexes,
                                          QStringList *imagePaths) const
{
    SQLModel *model = m_panelContext ? m_panelContext->model : nullptr;
    if (indexes.isEmpty() || !model)
        return nullptr;
    DBRequestInfo *info = m_panelContext->requestInfo;
    ViewControllerInterface *proxy = guiProxy();
    DBFactory *factory = proxy ? proxy->dbFactory() : nullptr;
    QMultiMap<QString, qint64> idsByTable;
    for (const QPersistentModelIndex &index : indexes) {
        const SQLEngineRecord *record = model->recordAt(index.row());
        if (!record)
            continue;
        const qint64 id = record->value(DBRequestInfo::idColumn).toLongLong();
        const QString table = record->value(DBRequestInfo::tableColumn).toString();
        // The limit counts paths found, not records tried. If the second of six records has no
        // picture, the paths come from records 1, 3, 4 and 5, and the sixth is not looked up.
        if (imagePaths && imagePaths->size() < 4 && factory) {
            QString field;
            if (const DBRequestTableInfo *entry = info ? info->tableEntry(table, false) : nullptr)
                field = entry->columnName(info->imageColumn());
            const QString path = factory->recordImagePath(table, id, field);
            if (!path.isEmpty())
                imagePaths->append(path);
        }
        // Ids are grouped by table since an id is paired with its table. Under one key the map
        // gives the latest insertion first: 3, 5, 8 come back as 8, 5, 3.
        idsByTable.insert(table, id);
    }
    ViewSelectionDump dump;
    // Without a source view both the type and the grouped column are written as -1.
    dump.setViewType(source ? source->viewType() : -1);
    dump.setGroupedColumn(source ? source->groupedColumn() : -1);
    dump.setItemsFromIds(idsByTable);
    auto *data = DragOrigin::mark(new QMimeData);
    data->setData(ViewSelectionDump::mimeType(), dump.toXml(QStringLiteral("dump"), true, false).toUtf8());
    return data;
}

// The source view is taken from sender(), so this has to run as a slot of the view's signal.
// Called directly, it would give a dump without a source.
void CollectionWidget::view_dragRequested(const QPersistentModelIndexList &indexes)
{
    if (indexes.isEmpty())
        return;
    QStringList imagePaths;
    QMimeData *data = dragMimeData(qobject_cast<AbstractWKWidget *>(sender()), indexes, &imagePaths);
    if (!data)
        return;
    auto *drag = new QDrag(this);
    // The drag takes ownership of the data, and Qt deletes the drag itself after exec. Only a copy
    // is offered, so a drop cannot ask for the records to be moved.
    drag->setMimeData(data);
    ViewControllerInterface *proxy = guiProxy();
    const QString folder = ImageTraitments::collectionFolder(proxy ? proxy->dbFactory() : nullptr);
    drag->setPixmap(ViewSelectionDump::createDragPixmap(imagePaths, indexes.size(), folder));
    drag->exec(Qt::CopyAction);
}
