#ifndef GRAPHICSSCENE_H
#define GRAPHICSSCENE_H

#include "flyeritemsindex.h"
#include "persistentmodelindexlist.h"
#include "thumbnailsceneinterface.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QTimer>
#include <QVector>

class AbstractFlyerItem;
class AbstractFlyerItemAnimation;
class TileBlock;
class FlyerImageLoader;
class GroupedItemsManager;
class ItemsRenderer;
class QKeyEvent;
struct ViewWidgetContext;

// The scene of the thumbnail grid: tiles on a grid of equal square cells, in record order
// (or group order), the scene rectangle holding the grid. All area look-ups use the
// grid arithmetic, so they cost in proportion to the cells of the area. Each tile is the
// child of the block of its grid position (BlockTiles positions a block): Qt's index and its
// painting see only the blocks and look into those of the area, so neither grows with the
// tile count.
class GraphicsScene : public QGraphicsScene, public ThumbnailSceneInterface
{
    Q_OBJECT
public:
    // The view is a GraphicsView (a ThumbnailViewInterface), also the parent.
    GraphicsScene(ViewWidgetContext *context, QGraphicsView *view);
    ~GraphicsScene() override;

    static constexpr int BlockTiles = 512;

    QSize itemSize() const override { return m_itemSize; }
    int spacing() const override { return m_spacing; }
    int itemMargin() const override { return m_itemMargin; }
    int margin() const override { return m_margin; }
    QSize grid() const { return m_grid; }
    QRect thumbnailRect() const override { return m_thumbnailRect; }
    int sizeStretch() const override;
    void setSizeStretch(int stretch);
    void setMargin(int margin);
    void setSpacing(int spacing);
    void setItemSize(const QSize &size);
    void setItemMargin(int margin);
    void updateThumbnailRect();
    bool setGrid(const QSize &grid, bool force = false);

    QRectF sceneRectForGrid(const QSize &grid) const;
    // The rectangle the grid needs. The scene rectangle holds it and grows by doubling the
    // rows it holds: each change makes Qt's BSP index walk every tile.
    QRectF contentRect() const { return m_contentRect; }
    QPoint cellOfPosition(int position, const QSize &grid) const;
    QPointF positionPoint(int position, const QSize &grid) const;
    QPoint cellAt(const QPointF &point, int mode) const;
    // A rectangle of cells: top-left the first cell, bottom-right the last.
    QRect cellsRect(int firstColumn, int firstRow, int lastColumn, int lastRow) const;
    QRectF cellsRect(const QRect &cells) const;
    QRect cellsInRect(const QRectF &rect) const;
    QRectF preloadRect(const QRectF &rect) const;

    int itemCount() const { return m_indexItems.count(); }
    // Tiles whose records or groups came in but that no turn of the event loop placed yet:
    // each turn places a bounded number, those in the view's preload area first, so that a
    // stream of rows never stalls the window. The grid is sized for all of them at once.
    void queueRecordItems(const QPersistentModelIndexList &indexes);
    void queueGroupItems(const QStringList &keys);
    int pendingTileCount() const { return m_pendingTiles.size(); }
    int tileCount() const { return itemCount() + pendingTileCount(); }
    // The tiles placed beyond the view's preload area, the first ones in grid order: as many
    // as the pixmap cache holds pictures of their size. The others wait until the view comes
    // near them, and go back to waiting once it has left them.
    int aheadTiles() const;
    // Places, on the next turns, the waiting tiles that the view shows or preloads now.
    void placeNearView();
    // At most `tiles` per turn, and no more once `milliseconds` have passed.
    void setPlacementBudget(int tiles, int milliseconds);
    // Places the waiting tiles with a grid position from first to last, and the one of the
    // index (its group's for a grouped view); each returns whether one was placed.
    bool placePendingTiles(int firstPosition, int lastPosition);
    bool placePendingTile(const QPersistentModelIndex &index);
    void placeAllPendingTiles();
    // Marks a waiting tile selected (and current); it is selected when placed.
    bool selectPendingTile(const QPersistentModelIndex &index, bool current);
    // The indexes of waiting tiles that are selected, with all the records of groups.
    QPersistentModelIndexList pendingSelectedIndexes(bool groupRecords) const;
    // After a sort the waiting tiles go back into grid order.
    void sortPendingTiles();
    ThumbnailViewInterface *graphicsView() const override;
    ItemsRenderer *itemsRenderer() const override;
    GroupedItemsManager *groupedItemsManager() const { return m_groupedItemsManager; }
    // The tiles whose pictures intersect the rectangle, found cell by cell.
    QList<QGraphicsItem *> itemsInRect(const QRectF &rect) const;
    // The topmost tile whose picture holds the point.
    AbstractFlyerItem *flyerAt(const QPointF &point) const;

    void insertRecordItem(AbstractFlyerItem *item, int position);
    void insertGroupItem(AbstractFlyerItem *item, int position, const QString &key);
    void placeItem(AbstractFlyerItem *item, int position);
    void removeDeadItems();
    // Deletes tiles for at most the given time, the waiting ones first; true once none is
    // left, the scene then as reset() leaves it. A long grid is deleted over several turns.
    bool dropTiles(int milliseconds);
    void removeGroups(const QStringList &keys);
    void updateGroups(const QStringList &keys, bool rekey);
    void rekeyGroupItems();
    void updateRecordItems(const QPersistentModelIndexList &indexes);
    AbstractFlyerItem *itemForIndex(const QPersistentModelIndex &index) const;
    int positionOf(const QPersistentModelIndex &index) const;
    QPersistentModelIndex indexAt(int position) const;
    void requestImages(const QList<QGraphicsItem *> &items);
    void requestImagesInRect(const QRectF &rect);
    void setCurrentItem(AbstractFlyerItem *item) override;
    AbstractFlyerItem *currentItem() const { return m_currentItem; }
    void setHoverItem(AbstractFlyerItem *item) override;
    AbstractFlyerItem *hoverItem() const { return m_hoverItem; }
    void forgetItem(AbstractFlyerItem *item) override;
    void eyeClicked(AbstractFlyerItem *item) override { emit itemDoubleClicked(item); }
    int pendingRequestCount() const { return m_pendingItems.count(); }

    void selectItemsInRect(const QRectF &rect);
    void selectRange(const QList<QGraphicsItem *> &keep, QGraphicsItem *target);
    bool handleSelectionInput(QKeyEvent *keyEvent, QGraphicsSceneMouseEvent *mouseEvent);
    void setAnchorItem(AbstractFlyerItem *item) { m_anchorItem = item; }
    AbstractFlyerItem *anchorItem() const { return m_anchorItem; }
    const FlyerItemsIndex &orderedSelection() const { return m_orderedSelection; }

public slots:
    bool updateSceneRect();
    void updateItems(bool resizeItems);
    void reset();
    void selectAll();
    void clearSelection(bool clearLists);
    void onAnimationFlyerItem_timeout();
    void internal_selectionChanged();
    void imageLoader_requestFinished(int id, const QString &key, const QImage &image);
    void imageLoader_requestCanceled(int id);
    void delayedEyeModeTimer_timeout();
    void placementTimer_timeout();

signals:
    void itemDoubleClicked(AbstractFlyerItem *item);
    void contentRectChanged(const QRectF &rect);
    void ensureVisible(AbstractFlyerItem *item);

protected:
    void helpEvent(QGraphicsSceneHelpEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    struct PendingTile {
        QPersistentModelIndex index; // the record of a record tile
        QString key;                 // the group of a group tile: null for NULL values too
        bool group;
    };

    bool isGrouped() const;
    AbstractFlyerItem *defaultTarget() const;
    int pendingPosition(const PendingTile &tile) const;
    // The first waiting tile at or after the position (the queue is in position order).
    int pendingLowerBound(int position) const;
    AbstractFlyerItem *placePendingAt(int i);
    // Hands the tiles outside the first `ahead` positions and outside first..last back to the
    // queue, but for those the selection or the input holds.
    void releaseTilesOutside(int first, int last, int ahead);
    bool keepsTile(const AbstractFlyerItem *item) const;
    void dropDeadPendingTiles();
    // The block of a grid position, made when first needed, and the area its cells may take.
    TileBlock *blockFor(int position);
    QRectF blockRect(int block, int columns) const;
    void clearPendingSelection();
    // Everything reset() empties but the tiles and their hash.
    void forgetAllButTiles();
    void keepSelectAllToWaitingTiles();

    AbstractFlyerItem *m_currentItem = nullptr;
    AbstractFlyerItemAnimation *m_animation = nullptr;
    QGraphicsRectItem m_idleItem;
    QTimer m_pulseTimer;
    ThumbnailViewInterface *m_view = nullptr;
    ViewWidgetContext *m_context = nullptr;
    GroupedItemsManager *m_groupedItemsManager = nullptr;
    QSize m_itemSize = QSize(70, 70);
    int m_spacing = 0;
    int m_itemMargin = 0;
    int m_margin = 20;
    QSize m_grid = QSize(-1, -1);
    QRectF m_contentRect;
    int m_heldRows = 0;
    FlyerItemsIndex m_orderedSelection;
    FlyerItemsIndex m_pressSelection;
    AbstractFlyerItem *m_anchorItem = nullptr;
    QPointer<FlyerImageLoader> m_imageLoader;
    QHash<QPersistentModelIndex, AbstractFlyerItem *> m_indexItems;
    QHash<QString, AbstractFlyerItem *> m_groupItems;
    QHash<int, QList<AbstractFlyerItem *>> m_pendingItems;
    QRect m_thumbnailRect;
    AbstractFlyerItem *m_hoverItem = nullptr;
    QTimer *m_eyeModeTimer = nullptr;
    QVector<TileBlock *> m_blocks;
    QList<PendingTile> m_pendingTiles;
    // Waiting tiles taken out by dropTiles(), deleted a few each call: each holds a persistent
    // index, and a long queue takes tens of milliseconds to free.
    QList<PendingTile> m_droppedTiles;
    QSet<QString> m_pendingKeys;
    QSet<QPersistentModelIndex> m_pendingSelected;
    QSet<QString> m_pendingSelectedKeys;
    bool m_pendingSelectAll = false;
    bool m_keepPendingSelection = false;
    QPersistentModelIndex m_pendingCurrent;
    QTimer m_placementTimer;
    int m_placementTiles = 500;
    int m_placementMilliseconds = 8;
};

#endif // GRAPHICSSCENE_H
