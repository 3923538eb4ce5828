/*
 * Declares the view that shows a panel's records as tiles of a graphics scene. Changes come in
 * through slots prefixed with their source, such as the scene, an items manager or a timer, and
 * the selection goes out through selectionChanged as persistent indexes. The grid and the preload
 * area are reached through the overrides of ThumbnailViewInterface.
 */
#ifndef GRAPHICSVIEW_H
#define GRAPHICSVIEW_H

#include "persistentmodelindexlist.h"
#include "thumbnailviewinterface.h"

#include <QAbstractItemView>
#include <QGraphicsView>
#include <QPersistentModelIndex>

class AbstractFlyerItem;
class AbstractWKWidget;
class GraphicsScene;
class GroupedItemsManager;
class QRubberBand;
class QTimer;
struct ViewWidgetContext;

// The thumbnail grid: the tiles of one scene on a black background, the grid fitted to the
// viewport's width, following the panel's items manager or the set's grouped items manager.
class GraphicsView : public QGraphicsView, public ThumbnailViewInterface
{
    Q_OBJECT
public:
    GraphicsView(ViewWidgetContext *context, AbstractWKWidget *parent);
    ~GraphicsView() override;

    GraphicsScene *graphicsScene() const { return m_scene; }
    void setGraphicsScene(GraphicsScene *scene);
    AbstractWKWidget *viewWidget() const override { return m_viewWidget; }
    GroupedItemsManager *groupedItemsManager() const { return m_groupedItemsManager; }
    int sizeStretch() const;
    void setSizeStretch(int stretch);
    bool updateGridOnResize() const { return m_updateGridOnResize; }
    // Persistent indexes follow their records when a sort moves the rows, but turn invalid once a
    // row is removed, so a kept list can hold dead entries.
    void setSelection(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current);
    QPersistentModelIndexList selectedIndexes() const;
    QPersistentModelIndexList selectedItemIndexes() const;
    QRectF visibleSceneRect() const;
    QRectF preloadSceneRect() const override;
    int autoScrollState() const { return m_autoScroll; }

signals:
    void selectionChanged(const QPersistentModelIndexList &selection, const QPersistentModelIndex &lastClickedIndex);

public slots:
    void setUpdateGridOnResize(bool update);
    void clear();
    QSize gridForCount(int lastIndex) const override;
    bool updateGrid(int lastIndex = -1) override;
    void ensureVisible(const QModelIndex &index, QAbstractItemView::ScrollHint hint);
    void autoScrollTimer_timeout();
    void scene_ensureVisible(AbstractFlyerItem *item);
    void scene_selectionChanged();
    void scene_sceneRectChanged(const QRectF &rect);
    void model_searching(bool searching);
    void gridUpdateTimer_timeout();
    void activateUpdates();
    void doReset();
    void itemsManager_groupedItemsManager_sortChanged();
    void itemsManager_reset();
    void itemsManager_itemsAdded(const QPersistentModelIndexList &indexes);
    void itemsManager_itemsUpdated(const QPersistentModelIndexList &indexes);
    void itemsManager_itemsRemoved();
    void groupedItemsManager_reset();
    // On a new sort column the manager emits this after its reset and regrouping but before
    // sortChanged, so the new groups can be looked up already.
    void groupedItemsManager_updateSelectionRequested();
    void groupedItemsManager_groupsAdded(const QStringList &keys);
    // The manager passes false when rows were just appended to their groups, and true after a save
    // or a purge, when a group may have lost items or its first one.
    void groupedItemsManager_groupsUpdated(const QStringList &keys, bool rekey);
    // The manager has dropped these keys already: asking its itemsOfGroup() for one would create a
    // new empty group.
    void groupedItemsManager_groupsRemoved(const QStringList &keys);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isGrouped() const;
    void fitGrid(int last, bool added);

    ViewWidgetContext *m_context = nullptr;
    GroupedItemsManager *m_groupedItemsManager = nullptr;
    AbstractWKWidget *m_viewWidget = nullptr;
    GraphicsScene *m_scene = nullptr;
    bool m_updateGridOnResize = false;
    QTimer *m_gridUpdateTimer = nullptr;
    QAction *m_selectAllAction = nullptr;
    // No press inside the viewport can have this position, while a default QPoint would be (0, 0),
    // a real corner pixel.
    QPoint m_dragStart = QPoint(-1, -1);
    QRubberBand *m_rubberBand = nullptr;
    QPoint m_rubberBandOrigin;
    int m_autoScroll = 0;
    QTimer *m_autoScrollTimer = nullptr;
};

#endif // GRAPHICSVIEW_H
