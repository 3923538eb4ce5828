/*
 * Lays out the thumbnail scene in a scrolling viewport and ties it to the data managers and the
 * user's mouse. Manager signals queue, update or remove tiles in the scene, and the column and row
 * counts are then worked out from the viewport width and the tile count. Painting drives the rest:
 * it asks the scene to place waiting tiles near the view and requests their pictures. Tiles may
 * still be waiting when a selection or a scroll target names them, so those paths handle both
 * placed and waiting tiles. Mouse events choose between a rubber band, started on empty ground,
 * and a drag, started on a tile.
 */
#include "graphicsview.h"

#include "abstractflyeritem.h"
#include "abstractwkwidget.h"
#include "graphicsscene.h"
#include "groupeditemsmanager.h"
#include "itemsmanager.h"
#include "sqlmodel.h"
#include "viewpanelcontext.h"
#include "viewselectioninterface.h"
#include "viewwidgetcontext.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

GraphicsView::GraphicsView(ViewWidgetContext *context, AbstractWKWidget *parent)
    : QGraphicsView(parent), m_context(context), m_viewWidget(parent)
{
    // The grouped manager comes from the parent widget, not from the context, and may be null;
    // which set of data signals gets connected below depends on it.
    m_groupedItemsManager = parent ? parent->groupedItemsManager() : nullptr;
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setRenderHint(QPainter::Antialiasing, false);
    setFrameStyle(0);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Both bars start off and are switched by scene_sceneRectChanged(), which compares the content
    // with the view's size.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_rubberBand = new QRubberBand(QRubberBand::Rectangle, viewport());
    m_autoScrollTimer = new QTimer(this);
    connect(m_autoScrollTimer, &QTimer::timeout, this, &GraphicsView::autoScrollTimer_timeout);

    // The scene must exist before the connections below, which are made to this very object;
    // setGraphicsScene() itself connects just ensureVisible.
    setGraphicsScene(new GraphicsScene(context, this));
    m_scene->setBackgroundBrush(QBrush(QColor(QStringLiteral("#000000"))));
    m_gridUpdateTimer = new QTimer(this);

    m_selectAllAction = new QAction(tr("Select All"), this);
    m_selectAllAction->setShortcut(QKeySequence::SelectAll);
    // With the widget context the shortcut fires only while this view has the focus, so Select All
    // keeps working separately in other widgets of the window.
    m_selectAllAction->setShortcutContext(Qt::WidgetShortcut);
    addAction(m_selectAllAction);
    connect(m_selectAllAction, &QAction::triggered, m_scene, &GraphicsScene::selectAll);

    ViewPanelContext *panel = context ? context->panelContext : nullptr;
    if (panel && panel->model)
        connect(panel->model, &SQLModel::searching, this, &GraphicsView::model_searching);
    connect(m_gridUpdateTimer, &QTimer::timeout, this, &GraphicsView::gridUpdateTimer_timeout);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, &GraphicsView::scene_selectionChanged);
    connect(m_scene, &GraphicsScene::contentRectChanged, this, &GraphicsView::scene_sceneRectChanged);

    // The two managers exclude each other: with a grouped manager present the view listens to
    // groups alone, and record signals are not connected, so no tile comes in twice.
    if (m_groupedItemsManager) {
        GroupedItemsManager *manager = m_groupedItemsManager;
        connect(manager, &GroupedItemsManager::reset, this, &GraphicsView::groupedItemsManager_reset);
        connect(manager, &GroupedItemsManager::updateSelectionRequested, this,
                &GraphicsView::groupedItemsManager_updateSelectionRequested);
        connect(manager, &GroupedItemsManager::sortChanged, this,
                &GraphicsView::itemsManager_groupedItemsManager_sortChanged);
        connect(manager, &GroupedItemsManager::groupsAdded, this, &GraphicsView::groupedItemsManager_groupsAdded);
        connect(manager, &GroupedItemsManager::groupsUpdated, this, &GraphicsView::groupedItemsManager_groupsUpdated);
        connect(manager, &GroupedItemsManager::groupsRemoved, this, &GraphicsView::groupedItemsManager_groupsRemoved);
    } else if (panel && panel->itemsManager) {
        ItemsManager *manager = panel->itemsManager;
        connect(manager, &ItemsManager::reset, this, &GraphicsView::itemsManager_reset);
        connect(manager, &ItemsManager::sortChanged, this, &GraphicsView::itemsManager_groupedItemsManager_sortChanged);
        connect(manager, &ItemsManager::itemsAdded, this, &GraphicsView::itemsManager_itemsAdded);
        connect(manager, &ItemsManager::itemsUpdated, this, &GraphicsView::itemsManager_itemsUpdated);
        connect(manager, &ItemsManager::itemsRemoved, this, &GraphicsView::itemsManager_itemsRemoved);
    }
}

GraphicsView::~GraphicsView()
{
    // The scene goes first, while the view its tiles ask about still exists.
    delete m_scene;
    m_scene = nullptr;
}

// Takes ownership: the previous scene is deleted, so pointers to its tiles die with it. Passing
// the current scene again must return early, or it would be deleted and then used.
void GraphicsView::setGraphicsScene(GraphicsScene *scene)
{
    if (scene == m_scene)
        return;
    delete m_scene;
    m_scene = scene;
    setScene(scene);
    if (scene)
        connect(scene, &GraphicsScene::ensureVisible, this, &GraphicsView::scene_ensureVisible);
}

bool GraphicsView::isGrouped() const
{
    // A grouped column of -1 means one tile per record; a view without a context counts as
    // ungrouped too.
    return m_context && m_context->groupedColumn != -1;
}

int GraphicsView::sizeStretch() const
{
    return m_scene ? m_scene->sizeStretch() : 0;
}

void GraphicsView::setSizeStretch(int stretch)
{
    if (!m_scene || m_scene->sizeStretch() == stretch)
        return;
    // The new stretch has to be in the scene before updateGrid(), which reads the item size from
    // it to work out the columns.
    m_scene->setSizeStretch(stretch);
    if (updateGrid())
        m_scene->updateItems(true);
}

void GraphicsView::setUpdateGridOnResize(bool update)
{
    if (update == m_updateGridOnResize)
        return;
    m_updateGridOnResize = update;
    if (update)
        updateGrid();
}

void GraphicsView::clear()
{
    if (!m_scene)
        return;
    // With signals blocked, the reset reaches no listener, neither as a selection change nor as a
    // content change. That is why the scroll bars are switched off by hand here. The former
    // blocking state is put back, so a caller that had already blocked the scene stays in control.
    const bool blocked = m_scene->blockSignals(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scene->reset();
    centerOn(0, 0);
    m_scene->blockSignals(blocked);
}

// Takes the position of the last tile, not the number of tiles. With a viewport 1000 wide, a
// margin of 20, tiles 70 wide and no spacing, 960 / 70 gives 13 columns; last position 25 then
// needs 25 / 13 + 1 = 2 rows and position 26 needs 3.
QSize GraphicsView::gridForCount(int lastIndex) const
{
    if (!m_scene)
        return QSize(1, 0);
    const int available = viewport()->width() - 2 * m_scene->margin();
    const int pitch = m_scene->itemSize().width() + m_scene->spacing();
    int columns = pitch > 0 ? available / pitch : 1;
    // A viewport narrower than one tile still gets a column, which also keeps the division below
    // from dividing by zero.
    if (columns <= 0)
        columns = 1;
    // Integer division toward zero: no tiles give one row with several columns, none with one.
    const int rows = lastIndex / columns + 1;
    return QSize(columns, rows);
}

// Returns true when the grid had to change. It sets the grid but leaves the call to updateItems()
// to the caller, which knows whether the tiles also need resizing.
bool GraphicsView::updateGrid(int lastIndex)
{
    if (!m_scene)
        return false;
    // The default -1 stands for all tiles, waiting ones included, so the grid does not grow again
    // as they are placed.
    if (lastIndex == -1)
        lastIndex = m_scene->tileCount() - 1;
    const QSize grid = gridForCount(lastIndex);
    const QRectF needed = m_scene->sceneRectForGrid(grid);
    const QRectF current = m_scene->contentRect();
    // Whole pixels are compared, so rounding noise in the floating-point sizes does not cause a
    // new layout.
    if (qRound(needed.width()) == qRound(current.width()) && qRound(needed.height()) == qRound(current.height()))
        return false;
    m_scene->setGrid(grid, true);
    return true;
}

void GraphicsView::ensureVisible(const QModelIndex &index, QAbstractItemView::ScrollHint hint)
{
    if (!index.isValid() || !m_scene)
        return;
    AbstractFlyerItem *item = m_scene->itemForIndex(QPersistentModelIndex(index));
    // A tile still waiting for its turn is placed at once: the view lands on it.
    if (!item && m_scene->placePendingTile(QPersistentModelIndex(index)))
        item = m_scene->itemForIndex(QPersistentModelIndex(index));
    if (!item)
        return;
    const QRectF visible = visibleSceneRect();
    // The tile's pos() is used as a scene position here, which relies on its parent block sitting
    // at the scene's origin.
    const QRectF tile(item->pos(), QSizeF(item->itemSize()));
    QPointF target;
    switch (hint) {
    case QAbstractItemView::EnsureVisible:
        // A tile that shows even partly counts as visible and causes no scrolling.
        if (!tile.intersects(visible))
            QGraphicsView::ensureVisible(item, 0, 0);
        return;
    case QAbstractItemView::PositionAtCenter:
        centerOn(item);
        return;
    case QAbstractItemView::PositionAtTop:
        target = item->pos();
        break;
    case QAbstractItemView::PositionAtBottom:
        // Puts the tile's lower edge at the bottom of the view: with 600 visible and a tile 70
        // high, the view's top goes 530 above the tile's.
        target = item->pos() - QPointF(0, int(visible.height() - tile.height()));
        break;
    }
    // Scroll bar values equal scene coordinates as long as the view has no scaling or rotation.
    // The bars clamp the value, so a negative target near the top of the grid ends at the start.
    horizontalScrollBar()->setValue(int(target.x()));
    verticalScrollBar()->setValue(int(target.y()));
}

void GraphicsView::autoScrollTimer_timeout()
{
    // The codes are set by mouseMoveEvent(): 1 and 2 scroll a step up or down, 5 and 6 a page up
    // or down, and 0 means no scrolling.
    switch (m_autoScroll) {
    case 1:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case 2:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case 5:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case 6:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    default:
        break;
    }
}

void GraphicsView::scene_ensureVisible(AbstractFlyerItem *item)
{
    if (item)
        ensureVisible(item->index(), QAbstractItemView::EnsureVisible);
}

void GraphicsView::scene_selectionChanged()
{
    const QPersistentModelIndexList selection = selectedIndexes();
    QPersistentModelIndex current;
    // The focused tile is the current one only if it is selected. Otherwise the last index of the
    // list is taken, which is the greatest in model order, since selectedIndexes() sorts, and not
    // the one selected last.
    AbstractFlyerItem *focus = m_scene ? asFlyer(m_scene->focusItem()) : nullptr;
    if (focus && focus->isSelected())
        current = focus->index();
    else if (!selection.isEmpty())
        current = selection.last();
    emit selectionChanged(selection, current);
}

// The scene holds more rows than the grid has: the scroll range keeps to the grid's.
void GraphicsView::scene_sceneRectChanged(const QRectF &rect)
{
    // A null rectangle would make QGraphicsView fall back to the scene's own rectangle, with its
    // spare rows, so the former range is kept instead.
    if (!rect.isNull())
        setSceneRect(rect);
    setVerticalScrollBarPolicy(rect.height() > height() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(rect.width() > width() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void GraphicsView::model_searching(bool searching)
{
    if (searching) {
        setUpdatesEnabled(false);
        // Painting is held back while a search starts, to avoid showing the grid half filled, but
        // for 300 ms at most: a longer search shows its rows as they come. The end of the search
        // switches painting on at once.
        QTimer::singleShot(300, this, &GraphicsView::activateUpdates);
    } else {
        activateUpdates();
    }
}

void GraphicsView::gridUpdateTimer_timeout()
{
    // The timer repeats by default, so it is stopped here to run once per burst of resizing.
    m_gridUpdateTimer->stop();
    if (updateGrid() && m_scene)
        m_scene->updateItems(false);
}

void GraphicsView::activateUpdates()
{
    setUpdatesEnabled(true);
}

void GraphicsView::doReset()
{
    clear();
}

void GraphicsView::itemsManager_groupedItemsManager_sortChanged()
{
    if (!m_scene)
        return;
    if (isGrouped() && m_groupedItemsManager) {
        ViewPanelContext *panel = m_context ? m_context->panelContext : nullptr;
        // In a grouped view the groups follow the sort column, so the column is changed before the
        // group tiles get their new keys.
        if (panel && panel->model && m_viewWidget)
            m_viewWidget->setGroupedColumn(panel->model->sortColumn());
        m_scene->rekeyGroupItems();
    }
    // The order matters: look-ups in the waiting queue expect it in position order, so it is
    // sorted before the tiles are laid out, and the scroll to the current index comes last because
    // it reads the tile's new position.
    m_scene->sortPendingTiles();
    m_scene->updateItems(false);
    ViewPanelContext *panel = m_context ? m_context->panelContext : nullptr;
    if (ViewSelectionInterface *collection = ViewSelectionInterface::of(panel ? panel->collectionWidget : nullptr))
        ensureVisible(collection->currentIndex(), QAbstractItemView::PositionAtTop);
}

void GraphicsView::itemsManager_reset()
{
    doReset();
}

// Tiles that are placed keep their cells while the column count stays: only a new column
// count moves them all.
void GraphicsView::fitGrid(int last, bool added)
{
    const QSize grid = gridForCount(last);
    // Kept before setGrid() overwrites it, as the column test below needs the old count. With 13
    // columns, going from last position 38 to 39 adds a fourth row but moves no placed tile, so
    // updateItems() is skipped.
    const QSize previous = m_scene->grid();
    if (previous != grid)
        m_scene->setGrid(grid, false);
    if (!added || previous.width() != grid.width())
        m_scene->updateItems(false);
}

void GraphicsView::itemsManager_itemsAdded(const QPersistentModelIndexList &indexes)
{
    if (isGrouped() || !m_scene)
        return;
    // Queued first, so that tileCount() below includes the new tiles: 27 tiles in all make 26 the
    // last position.
    m_scene->queueRecordItems(indexes);
    const int position = m_scene->tileCount();
    fitGrid(indexes.isEmpty() ? position : position - 1, !indexes.isEmpty());
}

void GraphicsView::itemsManager_itemsUpdated(const QPersistentModelIndexList &indexes)
{
    if (!isGrouped() && m_scene)
        m_scene->updateRecordItems(indexes);
}

void GraphicsView::itemsManager_itemsRemoved()
{
    if (!isGrouped() && m_scene)
        m_scene->removeDeadItems();
}

void GraphicsView::groupedItemsManager_reset()
{
    doReset();
}

void GraphicsView::groupedItemsManager_updateSelectionRequested()
{
    ViewPanelContext *panel = m_context ? m_context->panelContext : nullptr;
    if (ViewSelectionInterface *collection = ViewSelectionInterface::of(panel ? panel->collectionWidget : nullptr))
        setSelection(collection->selection(), collection->currentIndex());
}

void GraphicsView::groupedItemsManager_groupsAdded(const QStringList &keys)
{
    if (!m_scene || !m_groupedItemsManager)
        return;
    const int start = m_scene->tileCount();
    m_scene->queueGroupItems(keys);
    const int position = m_scene->tileCount();
    // Whether anything was added is read from the tile count, not from the keys, so keys that
    // bring no new tile count as no addition.
    fitGrid(position == start ? position : position - 1, position != start);
}

void GraphicsView::groupedItemsManager_groupsUpdated(const QStringList &keys, bool rekey)
{
    if (m_scene)
        m_scene->updateGroups(keys, rekey);
}

void GraphicsView::groupedItemsManager_groupsRemoved(const QStringList &keys)
{
    if (m_scene)
        m_scene->removeGroups(keys);
}

// Replaces the selection from outside without sending selectionChanged back, since the scene's
// signals are blocked meanwhile. Indexes whose tiles still wait are marked in the scene and become
// selected when placed.
void GraphicsView::setSelection(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current)
{
    if (!m_scene)
        return;
    const bool blocked = m_scene->blockSignals(true);
    m_scene->clearSelection(true);
    for (const QPersistentModelIndex &index : selection) {
        AbstractFlyerItem *item = m_scene->itemForIndex(index);
        if (!item) {
            m_scene->selectPendingTile(index, index == current);
            continue;
        }
        item->setSelected(true);
        if (index == current)
            m_scene->setCurrentItem(item);
    }
    m_scene->blockSignals(blocked);
    // Dropping the focus keeps an earlier focused tile from being reported as current by
    // scene_selectionChanged(), and without an anchor no later range starts from the old
    // selection.
    m_scene->setFocusItem(nullptr, Qt::OtherFocusReason);
    m_scene->setAnchorItem(nullptr);
}

// Gives one index per selected tile, a group being represented by its own index, in sorted order;
// selectedItemIndexes() gives every record of a group instead.
QPersistentModelIndexList GraphicsView::selectedIndexes() const
{
    QPersistentModelIndexList indexes;
    if (!m_scene)
        return indexes;
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    for (QGraphicsItem *item : selected) {
        if (AbstractFlyerItem *flyer = asFlyer(item))
            indexes.append(flyer->index());
    }
    indexes.append(m_scene->pendingSelectedIndexes(false));
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

QPersistentModelIndexList GraphicsView::selectedItemIndexes() const
{
    QPersistentModelIndexList indexes;
    if (!m_scene)
        return indexes;
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    for (QGraphicsItem *item : selected) {
        AbstractFlyerItem *flyer = asFlyer(item);
        if (!flyer)
            continue;
        if (!isGrouped())
            indexes.append(flyer->index());
        else if (flyer->indexes())
            indexes.append(*flyer->indexes());
    }
    // Passing true adds all the records of waiting groups, to match the placed ones above. The
    // list is not sorted.
    indexes.append(m_scene->pendingSelectedIndexes(true));
    return indexes;
}

QRectF GraphicsView::visibleSceneRect() const
{
    return mapToScene(viewport()->rect()).boundingRect();
}

QRectF GraphicsView::preloadSceneRect() const
{
    return m_scene ? m_scene->preloadRect(visibleSceneRect()) : QRectF();
}

bool GraphicsView::event(QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // Each resize restarts the 150 ms, so the grid is worked out once the size has settled,
        // while the scroll bars below follow at once.
        if (m_updateGridOnResize)
            m_gridUpdateTimer->start(150);
        if (m_scene)
            scene_sceneRectChanged(m_scene->contentRect());
    }
    return QGraphicsView::event(event);
}

void GraphicsView::mousePressEvent(QMouseEvent *event)
{
    // A press that only gives the view focus selects nothing.
    if (!hasFocus())
        return;
    // The point (-1, -1) means that no drag can start from this press.
    m_dragStart = QPoint(-1, -1);
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && m_scene) {
        const QPointF scenePos = mapToScene(event->pos());
        if (!m_scene->flyerAt(scenePos)) {
            // The origin is kept in scene coordinates, so the band stays fixed to the tiles while
            // the view scrolls under it.
            m_rubberBandOrigin = QPoint(qRound(scenePos.x()), qRound(scenePos.y()));
            m_rubberBand->setGeometry(QRect());
            m_rubberBand->show();
        } else {
            m_dragStart = event->pos();
        }
    }
    QGraphicsView::mousePressEvent(event);
}

void GraphicsView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && m_scene) {
        if (!m_rubberBand->isVisible() && m_dragStart != QPoint(-1, -1)) {
            if ((event->pos() - m_dragStart).manhattanLength() > QApplication::startDragDistance()) {
                // Cleared before the drag starts, so one press starts at most one drag and the
                // release is not taken for a click.
                m_dragStart = QPoint(-1, -1);
                if (m_viewWidget)
                    m_viewWidget->startDrag(selectedItemIndexes());
            }
        } else if (m_rubberBand->isVisible()) {
            const QPointF scenePos = mapToScene(event->pos());
            const QPoint current(qRound(scenePos.x()), qRound(scenePos.y()));
            const QRectF v = visibleSceneRect();
            const QRect visible(qRound(v.x()), qRound(v.y()), qRound(v.width()), qRound(v.height()));
            const QRect band = QRect(m_rubberBandOrigin, current).normalized();
            m_scene->selectItemsInRect(QRectF(band));
            // The band is a child of the viewport, so the scroll offset is taken off. With the
            // view at (0, 800), a band from (100, 900) to (300, 1000) in the scene is drawn from
            // (100, 100) to (300, 200).
            m_rubberBand->setGeometry(
                QRect(m_rubberBandOrigin - visible.topLeft(), current - visible.topLeft()).normalized());
            const int y = event->pos().y();
            const int h = height();
            // Up to 25 pixels outside the view scrolls by steps, farther out by pages: in a view
            // 600 high, y = 610 gives code 2 and y = 640 gives code 6.
            if (y < 0)
                m_autoScroll = y < -25 ? 5 : 1;
            else if (y > h)
                m_autoScroll = y > h + 25 ? 6 : 2;
            else {
                m_autoScroll = 0;
                m_autoScrollTimer->stop();
            }
            // A running timer is left alone, because restarting it on every move would put off its
            // next tick for as long as the mouse moves.
            if (m_autoScroll != 0 && !m_autoScrollTimer->isActive())
                m_autoScrollTimer->start(125);
        }
    }
    QGraphicsView::mouseMoveEvent(event);
}

void GraphicsView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!hasFocus())
        return;
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && m_rubberBand->isVisible()) {
        m_rubberBand->hide();
        m_autoScroll = 0;
        m_autoScrollTimer->stop();
    } else if (event->modifiers() == Qt::NoModifier && event->button() == Qt::LeftButton && m_scene) {
        AbstractFlyerItem *item = m_scene->flyerAt(mapToScene(event->pos()));
        // A plain click on one tile of a larger selection narrows the selection to it. This waits
        // for the release, at exactly the point of the press, so that the whole selection can
        // still be dragged.
        if (item && event->pos() == m_dragStart && item->isSelected() && m_scene->selectedItems().size() != 1) {
            m_scene->clearSelection(true);
            item->setSelected(true);
        }
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void GraphicsView::paintEvent(QPaintEvent *event)
{
    if (m_scene) {
        // Tiles wait until the view comes near them.
        m_scene->placeNearView();
        const QRectF visible = visibleSceneRect();
        QList<QGraphicsItem *> around = m_scene->itemsInRect(preloadSceneRect());
        QList<QGraphicsItem *> inside;
        // Running backwards keeps the remaining indexes valid while takeAt() removes entries.
        for (int i = around.size() - 1; i >= 0; --i) {
            // Only the top-left corner is tested: with the view's top at 800, a tile at 760 that
            // is 70 high still shows, but stays among the surrounding ones.
            if (visible.contains(around.at(i)->pos()))
                inside.append(around.takeAt(i));
        }
        // The loader serves the newest first: the visible tiles go last.
        m_scene->requestImages(around);
        m_scene->requestImages(inside);
    }
    QGraphicsView::paintEvent(event);
}
