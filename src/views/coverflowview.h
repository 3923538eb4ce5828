#ifndef COVERFLOWVIEW_H
#define COVERFLOWVIEW_H

#include "bwcoverflowwidget.h"
#include "coverflowviewinterface.h"
#include "imrequest.h"
#include "persistentmodelindexlist.h"
#include "thumbnailcache.h"

#include <QHash>
#include <QList>

class AbstractWKWidget;
class CoverFlowItem;
class GroupedItemsManager;
class ItemsRenderer;
class ThreadedImageLoader;
struct ViewWidgetContext;

// The records of a view panel as a cover flow: one slide per record, or per group in a grouped
// set, in the model's order, following the panel's items manager or the set's grouping
// manager. Visible slides ask the image loader for their pictures at 1.7 times the slide box
// and keep them in a cache of the view's own; the current slide is the view's selection.
// A record's slide is made when the flow first comes near it and deleted once the flow has
// left it far behind: slide i is the model's row i, and only those around the shown and the
// current slide live, however long the flow.
class CoverFlowView : public BwCoverFlowWidget, public CoverFlowViewInterface
{
    Q_OBJECT

public:
    explicit CoverFlowView(AbstractWKWidget *viewWidget);
    ~CoverFlowView() override;

    void setViewContext(ViewWidgetContext *context);
    QSize requestSize() const;
    AbstractWKWidget *viewWidget() const override { return m_viewWidget; }
    ViewWidgetContext *viewContext() const override { return m_context; }
    ItemsRenderer *itemsRenderer() const override;
    ThumbnailCache *thumbnailCache() override { return &m_thumbnailCache; }

    CoverFlowItem *itemAt(int index) const;
    CoverFlowItem *itemAtPoint(const QPoint &point) const;
    CoverFlowItem *currentItem() const;
    CoverFlowItem *itemForIndex(const QPersistentModelIndex &index) const;
    QPersistentModelIndexList currentIndexes() const;
    QPersistentModelIndexList currentRecords() const;
    void setSelection(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current);
    // The number of requests still waiting for an answer.
    int pendingRequestCount() const { return m_pendingRequests.size(); }
    // The record slides made now.
    int madeRecordItemCount() const;
    // How many slides on each side of the shown and the current one are kept once made.
    static constexpr int KeptAround = 48;

    void clear() override;
    QImage namedImage(const QString &name, const QSize &size) const override;

signals:
    void selectionChanged(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current);
    void itemDoubleClicked(const QPersistentModelIndex &index);
    void itemDoubleClicked(CoverFlowItem *item);

public slots:
    void _q_indexChanged(int index);
    void _q_indexDoubleClicked(int index);
    void sortItems();
    void sortGroupedItems();
    void doReset();
    void imageLoader_requestFinished(const IMRequest &request);
    void imageLoader_requestCanceled(const IMRequest &request);
    void itemsManager_groupedItemsManager_sortChanged();
    void itemsManager_reset();
    void itemsManager_itemsAdded(const QPersistentModelIndexList &indexes);
    void itemsManager_itemsUpdated(const QPersistentModelIndexList &indexes);
    void itemsManager_itemsRemoved();
    void groupedItemsManager_reset();
    void groupedItemsManager_updateSelectionRequested();
    void groupedItemsManager_groupsAdded(const QStringList &keys);
    void groupedItemsManager_groupsUpdated(const QStringList &keys, bool regroup);
    void groupedItemsManager_groupsRemoved(const QStringList &keys);
    void cacheItems(const QList<CoverFlowItem *> &items);
    void cacheItem(CoverFlowItem *item) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void bind(bool connecting);
    bool showsRecords() const;
    CoverFlowItem *makeRecordItem(int row);
    // Forgets the item in the requests waiting for pictures.
    void forgetRequests(CoverFlowItem *item);
    // Deletes the made record slides far from the shown and the current slide.
    void releaseFarItems();
    // Drops every made record slide and gives the flow one place per row of the model, the
    // current record staying current.
    void refillRecordSlides();
    void rebuildIndexHash();
    void placeSlides(const QVector<CoverFlowSlide *> &order);
    // The folder the record pictures must lie in; empty without an open collection.
    QString collectionFolder() const;

    AbstractWKWidget *m_viewWidget;
    ViewWidgetContext *m_context = nullptr;
    GroupedItemsManager *m_groupedItemsManager = nullptr;
    ThumbnailCache m_thumbnailCache{40960};
    QHash<QPersistentModelIndex, CoverFlowItem *> m_itemsByIndex;
    QHash<QString, CoverFlowItem *> m_itemsByGroup;
    ThreadedImageLoader *m_imageLoader;
    QHash<int, QList<CoverFlowItem *>> m_pendingRequests;
    QPoint m_pressPosition{-1, -1};
    bool m_releaseQueued = false;
};

#endif // COVERFLOWVIEW_H
