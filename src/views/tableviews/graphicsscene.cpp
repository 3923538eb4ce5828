/*
 * Lays a view's tiles out on a grid and selects, moves and repaints them. Records or groups wait
 * as pending tiles in grid order; a timer makes them live in short slices, the preload area first,
 * and sends distant tiles back to the queue. indexAt() turns a position into an index and
 * m_indexItems finds its live tile, which lets itemsInRect() and flyerAt() work from cells.
 * Selection has to cover live and waiting tiles alike. Pictures are asked of the FlyerImageLoader,
 * matched by request id and kept in a pixmap cache that the grids share.
 */
#include "graphicsscene.h"

#include "abstractflyeritem.h"
#include "abstractwkwidget.h"
#include "flyerimageloader.h"
#include "groupeditemsmanager.h"
#include "imagetraitments.h"
#include "itemsmanager.h"
#include "itemsrenderer.h"
#include "sqlmodel.h"
#include "thumbnailoptions.h"
#include "thumbnailpixmapcache.h"
#include "thumbnailviewinterface.h"
#include "viewcontrollerinterface.h"
#include "viewimagekey.h"
#include "viewpanelcontext.h"
#include "viewwidgetcontext.h"

#include <QElapsedTimer>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPainter>
#include <QTimeLine>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace
{

constexpr int PixmapCacheKiB = 20480;

// The renderer draws from the same cache: one cache for every grid.
ThumbnailPixmapCache &pixmapCache()
{
    return *ThumbnailPixmapCache::instance(PixmapCacheKiB);
}

// Equality up to rounding, relative to the larger value. The exact test comes first for equal
// infinities, whose difference is not a number. Zero matches nothing but zero, as the tolerance
// shrinks with the values.
bool sameReal(qreal a, qreal b)
{
    return a == b || std::abs(a - b) <= 1e-12 * qMax(std::abs(a), std::abs(b));
}

} // namespace

// A run of consecutive grid positions' tiles. It draws nothing and takes no input; its area
// holds its tiles' cells, so Qt skips the tiles of every block outside a look-up or a paint.
class TileBlock : public QGraphicsItem
{
public:
    enum { Type = QGraphicsItem::UserType + 2 };
    TileBlock()
    {
        // Qt may skip the children of a block whose area a look-up misses, so a block's area has
        // to cover a tile before the tile can be relied on to be found or painted.
        setFlag(QGraphicsItem::ItemContainsChildrenInShape);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
    int type() const override { return Type; }
    void setArea(const QRectF &rect)
    {
        if (rect == m_rect)
            return;
        // Has to run while boundingRect() still gives the old area, from which Qt updates its
        // index and repaints.
        prepareGeometryChange();
        m_rect = rect;
    }

private:
    QRectF m_rect;
};

// A tile that Qt repaints on its own keeps, for as long as it lives, a table of where each view
// painted it (a couple of hundred bytes). A block repainted whole covers its moved or added
// tiles instead: Qt then clears their dirty state without that table, and only the tiles
// actually painted get one.
static void repaintWhole(TileBlock *block)
{
    block->update();
}

// The panel that the window's activation goes to while the scene holds tiles. Without a panel,
// each activation and deactivation (the view shown or hidden too) sorts all the scene's items
// and hands the event to every tile: tens of milliseconds for a long grid. No tile needs it,
// and the scene's focus item is still the current tile.
class ActivationPanel : public QGraphicsItem
{
public:
    enum { Type = QGraphicsItem::UserType + 3 };
    ActivationPanel()
    {
        setFlags(QGraphicsItem::ItemIsPanel | QGraphicsItem::ItemHasNoContents);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
    int type() const override { return Type; }
};

bool ThumbnailSceneInterface::hasCachedPixmap(const QString &key)
{
    return pixmapCache().contains(key);
}

bool ThumbnailSceneInterface::findCachedPixmap(const QString &key, QPixmap &pixmap)
{
    return pixmapCache().find(key, pixmap);
}

void ThumbnailSceneInterface::insertCachedPixmap(const QString &key, const QPixmap &pixmap)
{
    pixmapCache().insert(key, pixmap);
}

void ThumbnailSceneInterface::removeCachedPixmap(const QString &key)
{
    pixmapCache().remove(key);
}

void ThumbnailSceneInterface::clearCachedPixmaps()
{
    pixmapCache().clear();
}

GraphicsScene::GraphicsScene(ViewWidgetContext *context, QGraphicsView *view) : QGraphicsScene(view)
{
    m_animation = new AbstractFlyerItemAnimation;
    // It has no parent; the destructor deletes it.
    auto *timeLine = new QTimeLine(500);
    timeLine->setFrameRange(0, 10);
    m_animation->setTimeLine(timeLine);
    connect(&m_pulseTimer, &QTimer::timeout, this, &GraphicsScene::onAnimationFlyerItem_timeout);
    // setCurrentItem() restarts this single shot, so when the current tile changes quickly, just
    // the one it rests on pulses.
    m_pulseTimer.setInterval(100);
    m_pulseTimer.setSingleShot(true);

    m_context = context;
    // Null when the view is not a thumbnail view, which is why later uses test m_view first.
    m_view = dynamic_cast<ThumbnailViewInterface *>(view);
    AbstractWKWidget *widget = m_view ? m_view->viewWidget() : nullptr;
    m_groupedItemsManager = widget ? widget->groupedItemsManager() : nullptr;
    m_eyeModeTimer = new QTimer(this);
    updateThumbnailRect();
    m_imageLoader = FlyerImageLoader::instance();

    connect(this, &QGraphicsScene::selectionChanged, this, &GraphicsScene::internal_selectionChanged);
    if (m_imageLoader) {
        connect(m_imageLoader.data(), &FlyerImageLoader::requestFinished, this,
                &GraphicsScene::imageLoader_requestFinished);
        connect(m_imageLoader.data(), &FlyerImageLoader::requestCanceled, this,
                &GraphicsScene::imageLoader_requestCanceled);
    }
    connect(m_eyeModeTimer, &QTimer::timeout, this, &GraphicsScene::delayedEyeModeTimer_timeout);
    m_placementTimer.setSingleShot(true);
    // With an interval of 0 it fires once the event loop has dealt with what is waiting, so input
    // and painting get their turn between two slices of tiles.
    m_placementTimer.setInterval(0);
    connect(&m_placementTimer, &QTimer::timeout, this, &GraphicsScene::placementTimer_timeout);
}

GraphicsScene::~GraphicsScene()
{
    // Deleting selected tiles below must not reach slots of what is left of this scene.
    blockSignals(true);
    m_animation->clear();
    delete m_animation->timeLine();
    delete m_animation;
    // setCurrentItem(), keepsTile(), forgetItem() and the pulse test this pointer before they use
    // the animation.
    m_animation = nullptr;
    // The tiles go with the base; they must not call back into what is left of this scene.
    m_indexItems.clear();
    m_groupItems.clear();
    m_pendingItems.clear();
    m_pendingTiles.clear();
    m_blocks.clear();
}

// The inverse of setSizeStretch(): a side of 70 gives 1, a side of 100 gives 30 / 15 + 1 = 3.
// Sides in between round down, so 80 gives 1.
int GraphicsScene::sizeStretch() const
{
    return int((m_itemSize.width() - 70) / 15.0 + 1);
}

// Step 1 is a side of 70 and each further step adds 15. The scene rect and the tiles are left as
// they are: setGrid() and updateItems() bring them to the new size.
void GraphicsScene::setSizeStretch(int stretch)
{
    const int side = 70 + (stretch - 1) * 15;
    if (m_itemSize == QSize(side, side))
        return;
    m_itemSize = QSize(side, side);
    updateThumbnailRect();
    // Pictures of the old size are of no more use. The queue is shared, so other grids lose their
    // waiting requests too and hear of it through requestCanceled. A reply still under way finds
    // its id gone from m_pendingItems and is ignored.
    if (m_imageLoader)
        m_imageLoader->clearRequests();
    m_pendingItems.clear();
}

void GraphicsScene::setMargin(int margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    updateSceneRect();
}

void GraphicsScene::setSpacing(int spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    updateSceneRect();
}

void GraphicsScene::setItemSize(const QSize &size)
{
    if (size == m_itemSize)
        return;
    m_itemSize = size;
    updateSceneRect();
}

void GraphicsScene::setItemMargin(int margin)
{
    if (margin == m_itemMargin)
        return;
    m_itemMargin = margin;
    updateThumbnailRect();
}

void GraphicsScene::updateThumbnailRect()
{
    // The picture's area inside a tile: an item of 100 by 100 with an item margin of 5 leaves 90
    // by 90 at (5, 5). Its size also goes into pixmap keys and image requests.
    m_thumbnailRect = QRect(m_itemMargin, m_itemMargin, m_itemSize.width() - 2 * m_itemMargin,
                            m_itemSize.height() - 2 * m_itemMargin);
}

// With force the scene rect is worked out again for an unchanged grid. The result tells whether
// the content rect changed, not whether the grid did.
bool GraphicsScene::setGrid(const QSize &grid, bool force)
{
    if (grid == m_grid && !force)
        return false;
    m_grid = grid;
    return updateSceneRect();
}

// Spacing lies between cells and the margin around them all: 3 columns of 100 with spacing 10 and
// margin 5 are 300 + 20 + 10 = 330 wide.
QRectF GraphicsScene::sceneRectForGrid(const QSize &grid) const
{
    const int w = m_itemSize.width(), h = m_itemSize.height();
    const int c = grid.width(), r = grid.height();
    return QRectF(0, 0, c * w + (c - 1) * m_spacing + 2 * m_margin, r * h + (r - 1) * m_spacing + 2 * m_margin);
}

// Keeps two areas: m_contentRect is exactly the grid's and serves the hit tests, while Qt's scene
// rect may hold spare rows below it. False means that nothing changed or that the grid or item
// size is still empty.
bool GraphicsScene::updateSceneRect()
{
    if (m_itemSize.isNull() || m_grid.width() == 0 || m_grid.height() == 0 || m_grid == QSize(0, 0))
        return false;
    const QRectF wanted = sceneRectForGrid(m_grid);
    const QRectF current = m_contentRect;
    if (sameReal(wanted.x(), current.x()) && sameReal(wanted.y(), current.y()) &&
        sameReal(wanted.width(), current.width()) && sameReal(wanted.height(), current.height()))
        return false;
    m_contentRect = wanted;
    // Whole rows, twice as many as held before once the grid outgrows them; back to the
    // grid's own when it shrinks below half of them.
    const int rows = m_grid.height();
    // With 10 rows held, an 11th makes it 20; these stay until the grid has 9 rows or fewer, as 2
    // * 9 < 20. Adding rows one at a time thus seldom changes Qt's scene rect.
    if (rows > m_heldRows)
        m_heldRows = qMax(rows, 2 * m_heldRows);
    else if (2 * rows < m_heldRows)
        m_heldRows = rows;
    const QRectF held = sceneRectForGrid(QSize(m_grid.width(), m_heldRows));
    if (held != sceneRect())
        setSceneRect(held);
    emit contentRectChanged(wanted);
    return true;
}

// Positions run along the rows: in 3 columns, position 7 is column 1 of row 2. Outside the grid
// the cell is (-1, -1), and positionPoint() tests for it.
QPoint GraphicsScene::cellOfPosition(int position, const QSize &grid) const
{
    const int c = grid.width(), r = grid.height();
    if (c <= 0 || r <= 0 || position < 0 || position >= c * r)
        return QPoint(-1, -1);
    return QPoint(position % c, position / c);
}

QPointF GraphicsScene::positionPoint(int position, const QSize &grid) const
{
    const QPoint cell = cellOfPosition(position, grid);
    if (cell.x() < 0)
        return QPointF(-1, -1);
    return QPointF(cell.x() * (m_itemSize.width() + m_spacing) + m_margin,
                   cell.y() * (m_itemSize.height() + m_spacing) + m_margin);
}

// The mode says where a point in the spacing belongs: 0 moves on to the next column and row, 1 to
// the next row only, 2 to the next column only, 3 stays with the cell before. With items of 100,
// spacing 10 and margin 5, x = 110 is 105 into a pitch of 110, hence in the gap: mode 0 gives
// column 1, mode 3 column 0.
QPoint GraphicsScene::cellAt(const QPointF &p, int mode) const
{
    const int columns = m_grid.width(), rows = m_grid.height();
    if (columns <= 0 || rows <= 0)
        return QPoint(-1, -1);
    const int x = int(p.x() - m_margin);
    const int y = int(p.y() - m_margin);
    const int pitchX = m_itemSize.width() + m_spacing;
    const int pitchY = m_itemSize.height() + m_spacing;
    if (pitchX <= 0 || pitchY <= 0)
        return QPoint(-1, -1);
    const QRectF scene = m_contentRect;
    const bool inside = m_margin <= p.x() && p.x() <= scene.width() - m_margin && m_margin <= p.y() &&
                        p.y() <= scene.height() - m_margin;
    const bool inGapX = x % pitchX > m_itemSize.width();
    const bool inGapY = y % pitchY > m_itemSize.height();
    if (inside && !inGapX && !inGapY)
        return QPoint(x / pitchX, y / pitchY);
    int column = qBound(0, x / pitchX, columns - 1);
    int row = qBound(0, y / pitchY, rows - 1);
    // A point left of or above the margin lies in no gap.
    const bool gapX = x >= 0 && inGapX;
    const bool gapY = y >= 0 && inGapY;
    // This step follows the clamp, so past the last cell it can give the column count itself.
    // itemsInRect() and flyerAt() skip such a column, and indexAt() answers a position past the
    // end with an invalid index.
    if (gapX && (mode == 0 || mode == 2))
        ++column;
    if (gapY && (mode == 0 || mode == 1))
        ++row;
    return QPoint(column, row);
}

QRect GraphicsScene::cellsRect(int firstColumn, int firstRow, int lastColumn, int lastRow) const
{
    return QRect(QPoint(firstColumn, firstRow), QPoint(lastColumn, lastRow));
}

QRectF GraphicsScene::cellsRect(const QRect &cells) const
{
    const int pitchX = m_itemSize.width() + m_spacing;
    const int pitchY = m_itemSize.height() + m_spacing;
    if (cells.width() <= 0 || cells.height() <= 0)
        return QRectF(QPointF(cells.left() * pitchX + m_margin, cells.top() * pitchY + m_margin),
                      QPointF(m_margin, m_margin));
    // Reaches over the spacing after the last cell: columns 0 to 1 with a pitch of 110 and a
    // margin of 5 end at 2 * 110 + 5 = 225.
    return QRectF(QPointF(cells.left() * pitchX + m_margin, cells.top() * pitchY + m_margin),
                  QPointF((cells.right() + 1) * pitchX + m_margin, (cells.bottom() + 1) * pitchY + m_margin));
}

QRect GraphicsScene::cellsInRect(const QRectF &rect) const
{
    // Its width and height are -1, which the callers' tests for <= 0 take as no cells.
    const QRect empty(QPoint(-1, -1), QPoint(-3, -3));
    if (m_grid.width() <= 0 || m_grid.height() <= 0)
        return empty;
    const QRectF whole = cellsRect(cellsRect(0, 0, m_grid.width() - 1, m_grid.height() - 1));
    if (!rect.intersects(whole))
        return empty;
    // The first corner moves forward out of a gap and the last one back, so cells that the
    // rectangle does not touch stay out. A rectangle wholly inside a gap ends with its last column
    // before its first: a width of 0, hence no cells.
    const QPoint first = cellAt(rect.topLeft(), 0);
    const QPoint last = cellAt(QPointF(rect.left() + rect.width() - 1, rect.top() + rect.height() - 1), 3);
    return QRect(first, last);
}

// Adds nearly one more screen on each side: a rectangle 400 wide at 1000 becomes 1198 wide at 601.
// At the left or top edge the grown area is moved, not cut, so there it reaches further right or
// down. It is cut to the content's size at the end.
QRectF GraphicsScene::preloadRect(const QRectF &rect) const
{
    QRectF grown(rect.left() - (rect.width() - 1), rect.top() - (rect.height() - 1),
                 rect.width() + 2 * (rect.width() - 1), rect.height() + 2 * (rect.height() - 1));
    if (grown.left() < 0)
        grown.moveLeft(0);
    if (grown.top() < 0)
        grown.moveTop(0);
    const QRectF scene = m_contentRect;
    grown.setWidth(qMin(grown.width(), scene.width()));
    grown.setHeight(qMin(grown.height(), scene.height()));
    return grown;
}

ItemsRenderer *GraphicsScene::itemsRenderer() const
{
    const ViewPanelContext *panel = m_context ? m_context->panelContext : nullptr;
    return panel && panel->itemsManager ? panel->itemsManager->itemsRenderer() : nullptr;
}

ThumbnailViewInterface *GraphicsScene::graphicsView() const
{
    const QList<QGraphicsView *> all = views();
    return all.isEmpty() ? nullptr : dynamic_cast<ThumbnailViewInterface *>(all.first());
}

// Finds live tiles only, row by row; waiting tiles have no item and are passed over. The look-up
// goes through the cells, and the shape test then drops a tile whose cell is touched while its
// outline is not.
QList<QGraphicsItem *> GraphicsScene::itemsInRect(const QRectF &rect) const
{
    QList<QGraphicsItem *> found;
    const QRect cells = cellsInRect(rect);
    if (cells.width() <= 0 || cells.height() <= 0)
        return found;
    const int columns = m_grid.width();
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int column = cells.left(); column <= cells.right(); ++column) {
            if (column < 0 || column >= columns)
                continue;
            AbstractFlyerItem *item = m_indexItems.value(indexAt(column + row * columns));
            if (!item)
                continue;
            const QPainterPath shape = item->mapToScene(item->shape());
            if (shape.intersects(rect))
                found.append(item);
        }
    }
    return found;
}

AbstractFlyerItem *GraphicsScene::flyerAt(const QPointF &point) const
{
    // For a rectangle of 1 by 1 both corners are the same point, so this gives one cell, or none
    // when the point lies in the spacing.
    const QRect cells = cellsInRect(QRectF(point, QSizeF(1, 1)));
    if (cells.width() <= 0 || cells.height() <= 0)
        return nullptr;
    const int columns = m_grid.width();
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int column = cells.left(); column <= cells.right(); ++column) {
            if (column < 0 || column >= columns)
                continue;
            AbstractFlyerItem *item = m_indexItems.value(indexAt(column + row * columns));
            if (item && item->mapToScene(item->shape()).contains(point))
                return item;
        }
    }
    return nullptr;
}

void GraphicsScene::insertRecordItem(AbstractFlyerItem *item, int position)
{
    m_indexItems.insert(item->index(), item);
    placeItem(item, position);
}

// A group tile is in two hashes: under its key, and under its index() like a record tile. The
// position look-ups and updateItems() use the second one.
void GraphicsScene::insertGroupItem(AbstractFlyerItem *item, int position, const QString &key)
{
    m_groupItems.insert(key, item);
    insertRecordItem(item, position);
}

void GraphicsScene::placeItem(AbstractFlyerItem *item, int position)
{
    const QSize grid = m_view ? m_view->gridForCount(position) : m_grid;
    // The size comes before the bounding rect is read below.
    item->setItemSize(m_itemSize);
    item->setPos(positionPoint(position, grid));
    TileBlock *block = blockFor(position);
    // Placed before a re-layout to a new column count: the block takes the tile's cells too.
    const QRectF tile = item->mapToParent(item->boundingRect()).boundingRect();
    if (!block->boundingRect().contains(tile))
        block->setArea(block->boundingRect() | blockRect(qMax(0, position) / BlockTiles, grid.width()) | tile);
    // The block's area already covers the tile here, as its flag demands. Blocks stay at the
    // scene's origin, so a tile's position in its block is also its scene position, and changing
    // blocks does not move it.
    item->setParentItem(block);
    repaintWhole(block);
}

TileBlock *GraphicsScene::blockFor(int position)
{
    const int block = qMax(0, position) / BlockTiles;
    // Goes with the blocks when the scene is cleared; added to the empty scene, it costs
    // nothing to activate.
    if (m_blocks.isEmpty())
        addItem(new ActivationPanel);
    // Makes the blocks up to the wanted one without a gap, so that a block's number is its index
    // in m_blocks.
    while (m_blocks.size() <= block) {
        auto *fresh = new TileBlock;
        fresh->setArea(blockRect(m_blocks.size(), m_grid.width()));
        addItem(fresh);
        m_blocks.append(fresh);
    }
    return m_blocks.at(block);
}

// The full width of the rows that the block's positions touch. If a block held 64 tiles in 10
// columns, block 1 would have positions 64 to 127 and so rows 6 to 12. Row 6 also belongs to block
// 0: neighbouring areas may overlap.
QRectF GraphicsScene::blockRect(int block, int columns) const
{
    columns = qMax(1, columns);
    const int first = block * BlockTiles;
    const int last = first + BlockTiles - 1;
    const qreal pitchX = m_itemSize.width() + m_spacing;
    const qreal pitchY = m_itemSize.height() + m_spacing;
    // A pen's width and the spacing spare: a tile never reaches past its cell by more.
    const qreal slack = m_spacing + 2;
    return QRectF(QPointF(-slack, m_margin + (first / columns) * pitchY - slack),
                  QPointF(2 * m_margin + columns * pitchX + slack, m_margin + (last / columns + 1) * pitchY + slack));
}

// Appends in the given order, while the searches need the queue in grid order: indexes that do not
// follow those already waiting call for sortPendingTiles().
void GraphicsScene::queueRecordItems(const QPersistentModelIndexList &indexes)
{
    keepSelectAllToWaitingTiles();
    for (const QPersistentModelIndex &index : indexes)
        m_pendingTiles.append({index, QString(), false});
    if (!m_pendingTiles.isEmpty())
        m_placementTimer.start();
}

void GraphicsScene::queueGroupItems(const QStringList &keys)
{
    keepSelectAllToWaitingTiles();
    for (const QString &key : keys) {
        // A group has one tile, live or waiting. A key that appears twice in the list is caught as
        // well, since it enters m_pendingKeys at once.
        if (m_groupItems.contains(key) || m_pendingKeys.contains(key))
            continue;
        m_pendingTiles.append({QPersistentModelIndex(), key, true});
        m_pendingKeys.insert(key);
    }
    if (!m_pendingTiles.isEmpty())
        m_placementTimer.start();
}

// A select all covers the tiles there were, not those that come after it.
void GraphicsScene::keepSelectAllToWaitingTiles()
{
    if (!m_pendingSelectAll)
        return;
    // The one flag becomes a mark for each tile waiting now, before the caller appends the new
    // ones.
    m_pendingSelectAll = false;
    for (const PendingTile &tile : qAsConst(m_pendingTiles)) {
        if (!tile.group)
            m_pendingSelected.insert(tile.index);
        else
            m_pendingSelectedKeys.insert(tile.key);
    }
}

void GraphicsScene::setPlacementBudget(int tiles, int milliseconds)
{
    m_placementTiles = qMax(1, tiles);
    m_placementMilliseconds = qMax(0, milliseconds);
}

// Worked out on each call rather than stored: persistent indexes follow their rows when the model
// changes, and a stored number would go stale. A dead record or an emptied group gives -1 and
// sorts before the others.
int GraphicsScene::pendingPosition(const PendingTile &tile) const
{
    if (!tile.group)
        return positionOf(tile.index);
    const QPersistentModelIndexList &items = m_groupedItemsManager->itemsOfGroup(tile.key);
    return items.isEmpty() ? -1 : m_groupedItemsManager->headPosition(items.first());
}

// Binary search for the first waiting tile at this position or later; the queue's size when there
// is none. It relies on the queue being in grid order.
int GraphicsScene::pendingLowerBound(int position) const
{
    int low = 0, high = m_pendingTiles.size();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (pendingPosition(m_pendingTiles.at(middle)) < position)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Turns entry i into a live tile and applies the selection that was noted for it. The entry leaves
// the queue even when its record is gone and the result is null, so the loops that call this
// always get on.
AbstractFlyerItem *GraphicsScene::placePendingAt(int i)
{
    const PendingTile tile = m_pendingTiles.takeAt(i);
    AbstractFlyerItem *item = nullptr;
    bool selected = m_pendingSelectAll;
    if (!tile.group) {
        if (!tile.index.isValid())
            return nullptr;
        item = new RecordFlyerItem(tile.index);
        insertRecordItem(item, positionOf(tile.index));
        selected = selected || m_pendingSelected.remove(tile.index);
    } else {
        m_pendingKeys.remove(tile.key);
        if (!m_groupedItemsManager)
            return nullptr;
        // The tile gets the address of the manager's list, not a copy made here; updateGroups()
        // hands the address over again when a group changes.
        item = new GroupFlyerItem(&m_groupedItemsManager->itemsOfGroup(tile.key));
        insertGroupItem(item, qMax(0, positionOf(item->index())), tile.key);
        selected = selected || m_pendingSelectedKeys.remove(tile.key);
    }
    if (selected) {
        // Reported already, when it was chosen.
        const bool blocked = blockSignals(true);
        item->setSelected(true);
        blockSignals(blocked);
        // The record chosen as current may be a later one of the group; itemForIndex() still leads
        // from it to the group's tile.
        if (m_pendingCurrent.isValid() && itemForIndex(m_pendingCurrent) == item) {
            m_pendingCurrent = QPersistentModelIndex();
            setCurrentItem(item);
        }
    }
    return item;
}

bool GraphicsScene::placePendingTiles(int firstPosition, int lastPosition)
{
    bool placed = false;
    int i = pendingLowerBound(firstPosition);
    // The index stays put, as each placement takes its entry out and the next one moves up.
    while (i < m_pendingTiles.size() && pendingPosition(m_pendingTiles.at(i)) <= lastPosition) {
        placePendingAt(i);
        placed = true;
    }
    return placed;
}

bool GraphicsScene::placePendingTile(const QPersistentModelIndex &index)
{
    if (m_pendingTiles.isEmpty() || !index.isValid())
        return false;
    // Without groups the position is the row and the binary search finds it. A group's tile is
    // looked for by key, after the quick test that the key is waiting at all.
    if (!isGrouped())
        return placePendingTiles(index.row(), index.row());
    const QString key = m_groupedItemsManager->groupKey(index);
    if (!m_pendingKeys.contains(key))
        return false;
    for (int i = 0; i < m_pendingTiles.size(); ++i) {
        if (m_pendingTiles.at(i).key == key) {
            placePendingAt(i);
            return true;
        }
    }
    return false;
}

void GraphicsScene::placeAllPendingTiles()
{
    m_placementTimer.stop();
    while (!m_pendingTiles.isEmpty())
        placePendingAt(0);
    clearPendingSelection();
}

void GraphicsScene::placementTimer_timeout()
{
    QElapsedTimer clock;
    clock.start();
    int placed = 0;
    const auto withinBudget = [&] {
        // The clock is read only when the count is a multiple of 16, so a slice may run over its
        // time by up to 15 tiles. The limit on their number holds exactly.
        return placed < m_placementTiles && ((placed & 15) != 0 || clock.elapsed() < m_placementMilliseconds);
    };
    bool stopped = false;
    // An empty range stands for no known view area: nothing is then placed for the view, and
    // releaseTilesOutside() spares just the first tiles and those that keepsTile() names.
    int first = 0;
    int last = -1;
    if (m_view && m_grid.width() > 0) {
        const QRect cells = cellsInRect(m_view->preloadSceneRect());
        if (cells.width() > 0 && cells.height() > 0) {
            // Whole rows: preload rows 4 to 9 in 5 columns are positions 20 to 49.
            first = cells.top() * m_grid.width();
            last = (cells.bottom() + 1) * m_grid.width() - 1;
        }
    }
    const int ahead = aheadTiles();
    // Runs before the search below, because it puts tiles back into the queue and shifts its
    // indexes.
    releaseTilesOutside(first, last, ahead);
    // What the view shows and preloads first.
    if (last >= first) {
        int i = pendingLowerBound(first);
        while (i < m_pendingTiles.size() && pendingPosition(m_pendingTiles.at(i)) <= last) {
            if (!withinBudget()) {
                stopped = true;
                break;
            }
            placePendingAt(i);
            ++placed;
        }
    }
    // Then, in grid order, only as many as the pixmap cache could hold the pictures of: how
    // many tiles live does not depend on how long the grid has been shown.
    while (!stopped && !m_pendingTiles.isEmpty() && itemCount() < ahead) {
        if (!withinBudget()) {
            stopped = true;
            break;
        }
        placePendingAt(0);
        ++placed;
    }
    // The timer runs again only if the budget cut this slice short. Otherwise the tiles left wait
    // for placeNearView() or for newly queued ones, and no timer keeps firing for them.
    if (m_pendingTiles.isEmpty())
        clearPendingSelection();
    else if (stopped)
        m_placementTimer.start();
}

void GraphicsScene::placeNearView()
{
    // More tiles than the first ones and the preload area hold: some are left behind.
    const bool beyond = itemCount() > aheadTiles();
    if ((!m_pendingTiles.isEmpty() || beyond) && !m_placementTimer.isActive())
        m_placementTimer.start();
}

bool GraphicsScene::keepsTile(const AbstractFlyerItem *item) const
{
    // The selection and the keyboard's and the mouse's tiles are the scene's own state.
    return item->isSelected() || item == m_currentItem || item == m_anchorItem || item == m_hoverItem ||
           (m_animation && m_animation->flyerItem == item);
}

// Sends tiles back to the queue that lie neither among the first ones, below ahead, nor in the
// range first to last. Deleting them while walking the hashes would disturb the walk, so they are
// gathered first.
void GraphicsScene::releaseTilesOutside(int first, int last, int ahead)
{
    if (itemCount() <= ahead)
        return;
    QList<PendingTile> released;
    QVector<AbstractFlyerItem *> items;
    const auto outside = [&](int position) { return position >= ahead && (position < first || position > last); };
    if (isGrouped()) {
        for (auto it = m_groupItems.cbegin(); it != m_groupItems.cend(); ++it) {
            if (outside(positionOf(it.value()->index())) && !keepsTile(it.value())) {
                released.append({QPersistentModelIndex(), it.key(), true});
                items.append(it.value());
            }
        }
    } else {
        for (auto it = m_indexItems.cbegin(); it != m_indexItems.cend(); ++it) {
            if (it.key().isValid() && outside(it.key().row()) && !keepsTile(it.value())) {
                released.append({it.key(), QString(), false});
                items.append(it.value());
            }
        }
    }
    if (items.isEmpty())
        return;
    const bool blocked = blockSignals(true);
    for (int i = 0; i < items.size(); ++i) {
        if (released.at(i).group) {
            m_groupItems.remove(released.at(i).key);
            m_pendingKeys.insert(released.at(i).key);
        }
        // Has to precede the delete, as the tile itself supplies its key.
        m_indexItems.remove(items.at(i)->index());
        delete items.at(i);
    }
    blockSignals(blocked);
    // Back into the queue, which is in grid order and may be long: merged in place from its end,
    // so that the tiles already waiting are moved, not copied.
    std::sort(released.begin(), released.end(),
              [this](const PendingTile &a, const PendingTile &b) { return pendingPosition(a) < pendingPosition(b); });
    int waiting = m_pendingTiles.size() - 1;
    m_pendingTiles.reserve(m_pendingTiles.size() + released.size());
    for (const PendingTile &tile : qAsConst(released))
        m_pendingTiles.append(tile);
    // Fills the list from its end with the later of the two candidates. Waiting 3, 9 and released
    // 5, 7 give 9, then 7, then 5 in the last three slots; the loop stops as no released tile is
    // left, and 3 is already in place.
    for (int to = m_pendingTiles.size() - 1, from = released.size() - 1; from >= 0; --to) {
        if (waiting >= 0 && pendingPosition(m_pendingTiles.at(waiting)) > pendingPosition(released.at(from)))
            m_pendingTiles[to] = std::move(m_pendingTiles[waiting--]);
        else
            m_pendingTiles[to] = released.at(from--);
    }
}

// How many uncompressed pictures of 4 bytes a pixel fit the cache's limit: at 120 by 120 one takes
// 57600 bytes, so a limit of 20971520 gives 364 tiles. The lower bound of 1 for each side avoids a
// division by zero.
int GraphicsScene::aheadTiles() const
{
    const qint64 picture = qint64(qMax(1, m_thumbnailRect.width())) * qMax(1, m_thumbnailRect.height()) * 4;
    return int(qMin<qint64>(INT_MAX, qint64(pixmapCache().maxCost()) / picture));
}

// Notes a selection for a tile that is not live yet; placePendingAt() carries it out. False means
// that no such tile waits, for instance because it is live already and can be selected directly.
bool GraphicsScene::selectPendingTile(const QPersistentModelIndex &index, bool current)
{
    if (m_pendingTiles.isEmpty() || !index.isValid())
        return false;
    bool marked = false;
    if (!isGrouped()) {
        // The lower bound may be a later tile, so the index has to be compared as well.
        const int i = pendingLowerBound(index.row());
        marked = i < m_pendingTiles.size() && m_pendingTiles.at(i).index == index;
        if (marked)
            m_pendingSelected.insert(index);
    } else {
        const QString key = m_groupedItemsManager->groupKey(index);
        marked = m_pendingKeys.contains(key);
        if (marked)
            m_pendingSelectedKeys.insert(key);
    }
    if (marked && current)
        m_pendingCurrent = index;
    return marked;
}

// The records behind the waiting tiles marked as selected, in queue order; live tiles are not
// among them. For a group it gives all its records with groupRecords, else its first.
QPersistentModelIndexList GraphicsScene::pendingSelectedIndexes(bool groupRecords) const
{
    QPersistentModelIndexList indexes;
    if (m_pendingTiles.isEmpty() ||
        (!m_pendingSelectAll && m_pendingSelected.isEmpty() && m_pendingSelectedKeys.isEmpty()))
        return indexes;
    for (const PendingTile &tile : m_pendingTiles) {
        if (!tile.group) {
            if (tile.index.isValid() && (m_pendingSelectAll || m_pendingSelected.contains(tile.index)))
                indexes.append(tile.index);
        } else if (m_groupedItemsManager && (m_pendingSelectAll || m_pendingSelectedKeys.contains(tile.key))) {
            const QPersistentModelIndexList &items = m_groupedItemsManager->itemsOfGroup(tile.key);
            if (groupRecords)
                indexes.append(items);
            else if (!items.isEmpty())
                indexes.append(items.first());
        }
    }
    return indexes;
}

void GraphicsScene::clearPendingSelection()
{
    m_pendingSelected.clear();
    m_pendingSelectedKeys.clear();
    m_pendingSelectAll = false;
    m_pendingCurrent = QPersistentModelIndex();
}

void GraphicsScene::dropDeadPendingTiles()
{
    // From the end, so that a removal does not shift entries still to be looked at. Groups are
    // left to removeGroups(), as their entries hold no index.
    for (int i = m_pendingTiles.size() - 1; i >= 0; --i) {
        const PendingTile &tile = m_pendingTiles.at(i);
        if (!tile.group && !tile.index.isValid())
            m_pendingTiles.removeAt(i);
    }
}

// Restores the order that pendingLowerBound() needs after positions have changed. Entries of equal
// position, such as several emptied groups at -1, keep their order.
void GraphicsScene::sortPendingTiles()
{
    std::stable_sort(m_pendingTiles.begin(), m_pendingTiles.end(), [this](const PendingTile &a, const PendingTile &b) {
        return pendingPosition(a) < pendingPosition(b);
    });
}

void GraphicsScene::removeDeadItems()
{
    dropDeadPendingTiles();
    const bool blocked = blockSignals(true);
    int removed = 0;
    for (auto it = m_indexItems.begin(); it != m_indexItems.end();) {
        if (it.key().isValid()) {
            ++it;
            continue;
        }
        AbstractFlyerItem *item = it.value();
        // The entry goes first, so that the hash holds no pointer to a deleted tile. Going by
        // iterator also avoids a look-up with an index that is no longer valid.
        it = m_indexItems.erase(it);
        delete item;
        ++removed;
    }
    blockSignals(blocked);
    if (removed) {
        // The grid comes before the tiles: updateItems() places what is left by m_grid, closing
        // the holes.
        if (m_view)
            m_view->updateGrid(-1);
        updateItems(false);
    }
}

void GraphicsScene::removeGroups(const QStringList &keys)
{
    for (int i = m_pendingTiles.size() - 1; i >= 0; --i) {
        const QString &key = m_pendingTiles.at(i).key;
        if (m_pendingTiles.at(i).group && keys.contains(key)) {
            // The key is a reference into this entry, so the entry itself is removed last.
            m_pendingKeys.remove(key);
            m_pendingSelectedKeys.remove(key);
            m_pendingTiles.removeAt(i);
        }
    }
    const bool blocked = blockSignals(true);
    for (const QString &key : keys) {
        AbstractFlyerItem *item = m_groupItems.take(key);
        if (!item)
            continue;
        // Searched by tile, not by index: the group's first record may no longer be the one the
        // tile was entered under.
        for (auto it = m_indexItems.begin(); it != m_indexItems.end(); ++it) {
            if (it.value() == item) {
                m_indexItems.erase(it);
                break;
            }
        }
        delete item;
    }
    blockSignals(blocked);
    rekeyGroupItems();
    if (m_view)
        m_view->updateGrid(-1);
    updateItems(false);
}

void GraphicsScene::updateGroups(const QStringList &keys, bool rekey)
{
    for (const QString &key : keys) {
        AbstractFlyerItem *item = m_groupItems.value(key);
        if (!item || !m_groupedItemsManager)
            continue;
        // The new records may mean another picture, so the pixmap key is worked out again. Waiting
        // groups are passed over, as they read their records when placed.
        item->setIndexes(&m_groupedItemsManager->itemsOfGroup(key));
        item->updatePixmapKey(m_thumbnailRect.size());
    }
    if (rekey)
        rekeyGroupItems();
}

// Enters the group tiles anew under their present first records. A tile whose list is empty stays
// in m_groupItems but is missing here, so position look-ups and updateItems() pass it by.
void GraphicsScene::rekeyGroupItems()
{
    m_indexItems.clear();
    for (AbstractFlyerItem *item : qAsConst(m_groupItems)) {
        QPersistentModelIndexList *list = item->indexes();
        if (list && !list->isEmpty())
            m_indexItems.insert(list->first(), item);
    }
}

void GraphicsScene::updateRecordItems(const QPersistentModelIndexList &indexes)
{
    for (const QPersistentModelIndex &index : indexes) {
        if (AbstractFlyerItem *item = m_indexItems.value(index))
            item->updatePixmapKey(m_thumbnailRect.size());
    }
}

// The direct look-up finds a group only by its first record; the others lead to its tile through
// the group key. Null also when the tile is still waiting.
AbstractFlyerItem *GraphicsScene::itemForIndex(const QPersistentModelIndex &index) const
{
    if (AbstractFlyerItem *item = m_indexItems.value(index))
        return item;
    if (isGrouped() && m_groupedItemsManager)
        return m_groupItems.value(m_groupedItemsManager->groupKey(index));
    return nullptr;
}

bool GraphicsScene::isGrouped() const
{
    // Includes the manager, so code behind a true result may use m_groupedItemsManager without
    // testing it.
    return m_context && m_context->groupedColumn != -1 && m_groupedItemsManager;
}

int GraphicsScene::positionOf(const QPersistentModelIndex &index) const
{
    if (!isGrouped())
        return index.row();
    return m_groupedItemsManager->headPosition(index);
}

// The way back from positionOf(): a row's first column, or the first record of the group at that
// position. Out of range gives an invalid index, for which the tile look-ups return null.
QPersistentModelIndex GraphicsScene::indexAt(int position) const
{
    if (!isGrouped()) {
        SQLModel *model = m_context && m_context->panelContext ? m_context->panelContext->model : nullptr;
        if (!model || position < 0 || position >= model->rowCount())
            return QPersistentModelIndex();
        return QPersistentModelIndex(model->index(position, 0));
    }
    const QPersistentModelIndexList &heads = m_groupedItemsManager->groupHeads();
    if (position < 0 || position >= heads.size())
        return QPersistentModelIndex();
    return heads.at(position);
}

void GraphicsScene::updateItems(bool resizeItems)
{
    // A new column count changes which rows a block spans, so the areas are set before the tiles
    // are checked against them.
    for (int block = 0; block < m_blocks.size(); ++block)
        m_blocks.at(block)->setArea(blockRect(block, m_grid.width()));
    for (AbstractFlyerItem *item : qAsConst(m_indexItems)) {
        const int position = positionOf(item->index());
        item->setPos(positionPoint(position, m_grid));
        if (resizeItems && item->itemSize() != m_itemSize) {
            // The old key belongs to a picture of the old size; emptied, it makes requestImages()
            // form a new one.
            item->clearPixmapKey();
            item->setItemSize(m_itemSize);
        }
        TileBlock *block = blockFor(position);
        const QRectF tile = item->mapToParent(item->boundingRect()).boundingRect();
        if (!block->boundingRect().contains(tile))
            block->setArea(block->boundingRect() | tile);
        // A changed position can fall into another block's run.
        if (item->parentItem() != block)
            item->setParentItem(block);
    }
    // Done once the tiles have moved, one repaint for each block instead of one for each tile.
    for (TileBlock *block : qAsConst(m_blocks))
        repaintWhole(block);
}

void GraphicsScene::reset()
{
    const bool blocked = blockSignals(true);
    if (m_imageLoader)
        m_imageLoader->clearRequests();
    forgetAllButTiles();
    m_droppedTiles.clear();
    m_indexItems.clear();
    QGraphicsScene::clear();
    // The clear above deleted the blocks and the activation panel along with the tiles. An empty
    // list makes blockFor() create them anew.
    m_blocks.clear();
    blockSignals(blocked);
}

// Empties the queue, the selection lists and the other references to tiles, so that none outlives
// them. reset() and dropTiles() share it and deal with the tiles and m_indexItems themselves.
void GraphicsScene::forgetAllButTiles()
{
    m_pendingItems.clear();
    m_placementTimer.stop();
    m_pendingTiles.clear();
    m_pendingKeys.clear();
    clearPendingSelection();
    m_groupItems.clear();
    m_orderedSelection.clear();
    m_pressSelection.clear();
    m_anchorItem = nullptr;
    m_hoverItem = nullptr;
}

void GraphicsScene::requestImages(const QList<QGraphicsItem *> &items)
{
    AbstractWKWidget *widget = m_view ? m_view->viewWidget() : nullptr;
    if (!m_imageLoader || !widget)
        return;
    const ViewPanelContext *panel = m_context ? m_context->panelContext : nullptr;
    const ViewControllerInterface *proxy = panel ? panel->guiProxy : nullptr;
    // Read once here for the whole batch.
    const QString folder = ImageTraitments::collectionFolder(proxy ? proxy->dbFactory() : nullptr);
    for (QGraphicsItem *graphicsItem : items) {
        AbstractFlyerItem *item = asFlyer(graphicsItem);
        if (!item || !item->hasPicture())
            continue;
        if (item->pixmapKey().isEmpty())
            item->updatePixmapKey(m_thumbnailRect.size());
        if (item->hasCachedPixmap())
            continue;
        QPersistentModelIndexList indexes;
        QStringList paths;
        // Type 2 is a group tile: its picture is put together from the first four records that
        // have one. Other tiles ask for the one picture of their record.
        if (item->flyerType() != 2) {
            const QString path = widget->imageKey(item->index(), false);
            if (!path.isEmpty()) {
                indexes.append(item->index());
                paths.append(path);
            }
        } else if (QPersistentModelIndexList *group = item->indexes()) {
            for (const QPersistentModelIndex &index : qAsConst(*group)) {
                const QString path = widget->imageKey(index, true);
                if (path.isEmpty())
                    continue;
                indexes.append(index);
                paths.append(path);
                if (paths.size() == 4)
                    break;
            }
        }
        IMRequest request;
        request.cacheKey = item->pixmapKey();
        request.indexes = indexes;
        request.fileNames = paths;
        request.rect = QRect(QPoint(0, 0), m_thumbnailRect.size());
        request.viewKey = ViewImageKey(widget->viewWidgetContext());
        request.collectionFolder = folder;
        if (item->flyerType() != 2) {
            // The loan band is settled here: the loader's thread never reads the model.
            ThumbnailOptions options;
            options.viewContext = widget->viewWidgetContext();
            options.indexes = {item->index()};
            ItemsRenderer::settleLoanState(options);
            request.lent = options.lent;
            request.late = options.late;
        }
        const int id = m_imageLoader->addImageRequest(request);
        if (id < 0)
            continue;
        // Equal requests share an id, so several tiles may wait for one reply. A tile that asks
        // again is moved to the front rather than listed twice.
        QList<AbstractFlyerItem *> &waiting = m_pendingItems[id];
        waiting.removeAll(item);
        waiting.prepend(item);
    }
}

void GraphicsScene::requestImagesInRect(const QRectF &rect)
{
    requestImages(itemsInRect(rect));
}

void GraphicsScene::imageLoader_requestFinished(int id, const QString &key, const QImage &image)
{
    auto it = m_pendingItems.find(id);
    // The loader serves the other grids too; an id unknown here is theirs or was given up.
    if (it == m_pendingItems.end())
        return;
    // The loader delivers a QImage, since a QPixmap belongs to the GUI thread. It goes into the
    // cache before the tiles are told to repaint, so that they find it there.
    insertCachedPixmap(key, QPixmap::fromImage(image));
    for (AbstractFlyerItem *item : qAsConst(it.value()))
        item->update();
    m_pendingItems.erase(it);
}

void GraphicsScene::imageLoader_requestCanceled(int id)
{
    // Dropped from the loader's queue: repainted, the tiles ask again.
    const QList<AbstractFlyerItem *> items = m_pendingItems.take(id);
    for (AbstractFlyerItem *item : items)
        item->update();
}

void GraphicsScene::setCurrentItem(AbstractFlyerItem *item)
{
    if (!m_animation)
        return;
    // Rewinding leads a pulse cut short back to its start, where the scale is 1, so the former
    // tile does not stay shrunk.
    if (m_currentItem) {
        m_animation->timeLine()->stop();
        m_animation->timeLine()->setCurrentTime(0);
    }
    m_currentItem = item;
    m_pulseTimer.stop();
    if (item)
        m_pulseTimer.start();
}

void GraphicsScene::onAnimationFlyerItem_timeout()
{
    if (!m_animation || !m_currentItem)
        return;
    AbstractFlyerItem *item = m_currentItem;
    m_animation->setItem(item);
    m_animation->flyerItem = item;
    const qreal w = item->rect().width(), h = item->rect().height();
    m_animation->setScaleAt(0.0, 1.0, 1.0);
    m_animation->setTranslationAt(0.0, 0, 0);
    // Shrinks the tile to 0.8 halfway and back. The shift of 0.1 keeps its centre in place: 100
    // wide becomes 80, moved right by 10.
    m_animation->setScaleAt(0.5, 0.8, 0.8);
    m_animation->setTranslationAt(0.5, 0.1 * w, 0.1 * h);
    m_animation->setScaleAt(1.0, 1.0, 1.0);
    m_animation->setTranslationAt(1.0, 0, 0);
    m_animation->timeLine()->start();
}

// Each new tile starts the half second afresh, so one that the mouse merely crosses is not marked
// as hovered.
void GraphicsScene::setHoverItem(AbstractFlyerItem *item)
{
    m_hoverItem = item;
    if (item)
        m_eyeModeTimer->start(500);
    else
        m_eyeModeTimer->stop();
}

void GraphicsScene::delayedEyeModeTimer_timeout()
{
    m_eyeModeTimer->stop();
    // A tile that went meanwhile has left the hover tile (forgetItem).
    if (m_hoverItem)
        m_hoverItem->setHovered(true);
}

void GraphicsScene::forgetItem(AbstractFlyerItem *item)
{
    // A dying tile must not be reached by a late reply, an arrow key or a Shift range.
    if (m_anchorItem == item)
        m_anchorItem = nullptr;
    if (m_hoverItem == item)
        m_hoverItem = nullptr;
    if (m_currentItem == item) {
        m_pulseTimer.stop();
        m_currentItem = nullptr;
    }
    if (m_animation && m_animation->flyerItem == item) {
        // The animation reads its item's position in setItem, so a null item would crash:
        // it holds a stand-in that belongs to no scene instead.
        m_animation->timeLine()->stop();
        m_animation->setItem(&m_idleItem);
        m_animation->flyerItem = nullptr;
    }
    m_orderedSelection.remove(item);
    m_pressSelection.remove(item);
    // The id keeps its entry even with no tile left, so the reply still puts its picture into the
    // cache.
    for (auto it = m_pendingItems.begin(); it != m_pendingItems.end(); ++it)
        it.value().removeAll(item);
}

void GraphicsScene::helpEvent(QGraphicsSceneHelpEvent *event)
{
    AbstractFlyerItem *item = flyerAt(event->scenePos());
    AbstractWKWidget *widget = m_view ? m_view->viewWidget() : nullptr;
    QString text;
    QPoint position;
    if (item && widget) {
        text = widget->itemDescription(isGrouped(), item->index());
        position = event->screenPos();
    }
    // An empty text hides a tool tip still shown for another tile.
    QToolTip::showText(position, text, event->widget());
    event->setAccepted(!text.isEmpty());
}

void GraphicsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (AbstractFlyerItem *item = flyerAt(event->scenePos()))
        emit itemDoubleClicked(item);
}

void GraphicsScene::selectAll()
{
    const bool blocked = blockSignals(true);
    for (AbstractFlyerItem *item : qAsConst(m_indexItems))
        item->setSelected(true);
    blockSignals(blocked);
    // The tiles still waiting are selected as they are placed.
    m_pendingSelectAll = !m_pendingTiles.isEmpty();
    // The signal runs internal_selectionChanged(), which would otherwise wipe the flag just set
    // for the waiting tiles.
    m_keepPendingSelection = true;
    emit selectionChanged();
    m_keepPendingSelection = false;
}

// With clearLists false, focus, anchor and the remembered lists survive; selectRange() needs this,
// as the focus tile is the fixed end of its range.
void GraphicsScene::clearSelection(bool clearLists)
{
    if (clearLists) {
        clearPendingSelection();
        m_orderedSelection.clear();
        m_pressSelection.clear();
        setFocusItem(nullptr, Qt::OtherFocusReason);
        m_anchorItem = nullptr;
    }
    QGraphicsScene::clearSelection();
}

// Keeps m_orderedSelection in the order of choosing, which Qt's selectedItems() does not give.
// With A, B known and B, C selected, A is dropped, B is struck from the fresh ones and C is
// appended: B, C.
void GraphicsScene::internal_selectionChanged()
{
    // A selection made in this view replaces what other views chose for waiting tiles.
    if (!m_keepPendingSelection)
        clearPendingSelection();
    FlyerItemsIndex fresh;
    fresh.insertAll(selectedItems());
    const QList<QGraphicsItem *> ordered = m_orderedSelection.items();
    for (QGraphicsItem *item : ordered) {
        if (!fresh.remove(item))
            m_orderedSelection.remove(item);
    }
    m_orderedSelection.insertAll(fresh.items());
}

void GraphicsScene::selectItemsInRect(const QRectF &rect)
{
    const bool blocked = blockSignals(true);
    const QList<QGraphicsItem *> found = itemsInRect(rect);
    clearSelection(true);
    // Set before the signal, so that the slot finds these tiles known already and leaves them in
    // grid order.
    m_orderedSelection.assign(found);
    for (QGraphicsItem *item : found)
        item->setSelected(true);
    blockSignals(blocked);
    emit selectionChanged();
}

// Selects the tiles of keep and those from the focus tile to the target, in either direction.
// Nothing happens unless both ends are tiles. Signals are held back so that listeners hear of one
// change, not of one for each tile.
void GraphicsScene::selectRange(const QList<QGraphicsItem *> &keep, QGraphicsItem *targetItem)
{
    AbstractFlyerItem *focus = asFlyer(focusItem());
    AbstractFlyerItem *target = asFlyer(targetItem);
    if (!focus || !target)
        return;
    const bool blocked = blockSignals(true);
    const int a = positionOf(focus->index());
    const int b = positionOf(target->index());
    const int low = qMin(a, b), high = qMax(a, b);
    // Tiles of the range may still be waiting; they are made first, or the selection would have
    // holes.
    placePendingTiles(low, high);
    clearSelection(false);
    for (QGraphicsItem *item : keep)
        item->setSelected(true);
    for (int p = low; p <= high; ++p) {
        AbstractFlyerItem *item = nullptr;
        if (!isGrouped()) {
            item = itemForIndex(QPersistentModelIndex(focus->index().sibling(p, 0)));
        } else {
            const QPersistentModelIndexList &heads = m_groupedItemsManager->groupHeads();
            if (p >= 0 && p < heads.size())
                item = itemForIndex(heads.at(p));
        }
        if (item)
            item->setSelected(true);
    }
    blockSignals(blocked);
    emit ensureVisible(target);
    emit selectionChanged();
}

// Where the arrow keys start without an anchor: the tile chosen last, or the grid's first one when
// nothing is selected.
AbstractFlyerItem *GraphicsScene::defaultTarget() const
{
    const QList<QGraphicsItem *> selected = selectedItems();
    if (!selected.isEmpty() && !m_orderedSelection.isEmpty())
        return asFlyer(m_orderedSelection.last());
    if (selected.isEmpty())
        return m_indexItems.value(indexAt(0));
    return asFlyer(selected.last());
}

// Handles the arrow keys, plain or with Shift, and the left click with Shift; true means that the
// selection was set here. The focus tile is the fixed end of a range and the anchor its moving
// end.
bool GraphicsScene::handleSelectionInput(QKeyEvent *keyEvent, QGraphicsSceneMouseEvent *mouseEvent)
{
    // Arrow keys can carry the keypad modifier, which must not count as a modifier here.
    const Qt::KeyboardModifiers modifiers = (keyEvent     ? keyEvent->modifiers()
                                             : mouseEvent ? mouseEvent->modifiers()
                                                          : Qt::NoModifier) &
                                            ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    bool arrow = false;
    if (keyEvent && (plain || shift)) {
        const int key = keyEvent->key();
        arrow = key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
    }
    const bool shiftClick = mouseEvent && shift && mouseEvent->button() == Qt::LeftButton;
    if (!arrow && !shiftClick)
        return false;
    if (tileCount() == 0) {
        setFocusItem(nullptr, Qt::OtherFocusReason);
        m_anchorItem = nullptr;
        return false;
    }
    // Makes sure the first tile is live, as it is the fallback for both focus and target.
    placePendingTiles(0, 0);

    AbstractFlyerItem *focus = asFlyer(focusItem());
    if (!focus) {
        const QList<QGraphicsItem *> selected = selectedItems();
        if (!selected.isEmpty() && !m_orderedSelection.isEmpty()) {
            // The first tile of the newest run of consecutive rows.
            const QList<QGraphicsItem *> ordered = m_orderedSelection.items();
            // Walks back from the newest tile while each older one is exactly one row before:
            // chosen in the order 7, 3, 4, 5, the walk stops at row 3, because 7 is not 2.
            int i = ordered.size() - 1;
            while (i > 0) {
                AbstractFlyerItem *older = asFlyer(ordered.at(i - 1));
                AbstractFlyerItem *newer = asFlyer(ordered.at(i));
                if (!older || !newer || older->index().row() != newer->index().row() - 1)
                    break;
                --i;
            }
            focus = asFlyer(ordered.at(i));
        } else if (selected.isEmpty()) {
            focus = m_indexItems.value(indexAt(0));
        } else {
            focus = asFlyer(selected.last());
        }
    }

    AbstractFlyerItem *target = nullptr;
    if (mouseEvent)
        target = flyerAt(mouseEvent->scenePos());
    else
        target = m_anchorItem ? m_anchorItem : defaultTarget();
    if (!target)
        return false;

    if (arrow) {
        // Moves in positions, not cells: Left from the first column leads to the end of the row
        // above, and Up or Down jumps a whole row. A step out of the grid changes nothing.
        int p = positionOf(target->index());
        switch (keyEvent->key()) {
        case Qt::Key_Left:
            p -= 1;
            break;
        case Qt::Key_Right:
            p += 1;
            break;
        case Qt::Key_Up:
            p -= m_grid.width();
            break;
        default:
            p += m_grid.width();
            break;
        }
        if (p < 0 || p >= tileCount())
            return false;
        // The target may lie among the waiting tiles, and m_indexItems knows only live ones.
        placePendingTiles(p, p);
        target = m_indexItems.value(indexAt(p));
        if (!target)
            return false;
    }
    if (!focus)
        return false;
    if (!shift) {
        if (selectedItems().size() > 1) {
            // Clearing also drops focus and anchor, so both are set after it.
            const bool blocked = blockSignals(true);
            clearSelection(true);
            blockSignals(blocked);
        }
        m_pressSelection.clear();
        // Without Shift the range shrinks to the one target tile.
        focus = target;
    }
    setFocusItem(focus, Qt::OtherFocusReason);
    m_anchorItem = target;
    // With Shift, what was selected at the last plain press stays selected beside the new range.
    selectRange(m_pressSelection.items(), target);
    return true;
}

void GraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    AbstractFlyerItem *item = flyerAt(event->scenePos());
    if (event->button() == Qt::RightButton && event->modifiers() == Qt::NoModifier) {
        if (!item)
            return;
        // A right click on a selected tile keeps the whole selection; on another tile it selects
        // that one alone.
        if (!item->isSelected()) {
            clearSelection(true);
            item->setSelected(true);
        }
        setFocusItem(item, Qt::OtherFocusReason);
        m_pressSelection.assign(selectedItems());
        m_anchorItem = item;
        return;
    }
    if (handleSelectionInput(nullptr, event)) {
        event->accept();
        return;
    }
    QGraphicsScene::mousePressEvent(event);
    // The base class has changed the selection by now, so the list taken here is the new one,
    // which later Shift ranges are added to.
    if (item) {
        setFocusItem(item, Qt::OtherFocusReason);
        m_pressSelection.assign(selectedItems());
        m_anchorItem = item;
    }
}

void GraphicsScene::keyPressEvent(QKeyEvent *event)
{
    handleSelectionInput(event, nullptr);
    // The base class gets the key in either case.
    QGraphicsScene::keyPressEvent(event);
}

// Does the work of reset() in slices: it returns false while tiles are left and has to be called
// again until it returns true. Only then do the blocks go.
bool GraphicsScene::dropTiles(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    const bool blocked = blockSignals(true);
    // What reset() empties besides the tiles, and the requests that would find them gone.
    if (m_imageLoader && !m_pendingItems.isEmpty())
        m_imageLoader->clearRequests();
    // Swapping takes the whole queue over at no cost and leaves m_pendingTiles empty for the
    // clean-up below. A queue left from an earlier call is finished first.
    if (m_droppedTiles.isEmpty())
        m_droppedTiles.swap(m_pendingTiles);
    forgetAllButTiles();
    int dropped = 0;
    // Reads the clock at every 64th step. The 63 steps before it run regardless, so even a time of
    // 0 gets on. Both loops share the count.
    auto withinTime = [&] { return ++dropped % 64 != 0 || clock.elapsed() < milliseconds; };
    while (!m_droppedTiles.isEmpty() && withinTime())
        m_droppedTiles.removeLast();
    // Group tiles are in this hash too, under their first record.
    for (auto it = m_indexItems.begin(); it != m_indexItems.end() && m_droppedTiles.isEmpty() && withinTime();) {
        AbstractFlyerItem *item = it.value();
        // Out of the hash before it is deleted, so that stopping after this tile leaves no stale
        // pointer for the next call.
        it = m_indexItems.erase(it);
        delete item;
    }
    const bool done = m_indexItems.isEmpty() && m_droppedTiles.isEmpty();
    if (done) {
        QGraphicsScene::clear();
        m_blocks.clear();
    }
    blockSignals(blocked);
    return done;
}
