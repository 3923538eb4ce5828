/*
 * Shows a view's records or groups as a cover flow and keeps slides, current index and pictures in
 * step with the managers' signals. Ungrouped, the core holds a place per row, makes a slide when
 * it needs one, and slides far from view are released again. Grouped, a group gets its slide as
 * soon as it is added. Pictures are asked for in cacheItems() and come back through
 * imageLoader_requestFinished() into the cache the slides read. The two hashes and the waiting
 * lists hold bare item pointers, so an item must leave them before it is deleted.
 */
#include "coverflowview.h"

#include "abstractwkwidget.h"
#include "coverflowcore.h"
#include "coverflowitem.h"
#include "groupeditemsmanager.h"
#include "imagetraitments.h"
#include "itemsmanager.h"
#include "itemsrenderer.h"
#include "sqlmodel.h"
#include "threadedimageloader.h"
#include "thumbnailoptions.h"
#include "viewcontrollerinterface.h"
#include "viewimagekey.h"
#include "viewpanelcontext.h"
#include "viewselectioninterface.h"
#include "viewwidgetcontext.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>

CoverFlowView::CoverFlowView(AbstractWKWidget *viewWidget)
    : BwCoverFlowWidget(viewWidget), m_viewWidget(viewWidget), m_imageLoader(ThreadedImageLoader::instance())
{
    connect(this, &BwCoverFlowWidget::indexChanged, this, &CoverFlowView::_q_indexChanged);
    connect(this, &BwCoverFlowWidget::indexDoubleClicked, this, &CoverFlowView::_q_indexDoubleClicked);
    connect(m_imageLoader, &ThreadedImageLoader::requestFinished, this, &CoverFlowView::imageLoader_requestFinished);
    connect(m_imageLoader, &ThreadedImageLoader::requestCanceled, this, &CoverFlowView::imageLoader_requestCanceled);
    // Only record slides can be made on demand. The maker answers null when grouped, as group
    // slides are built in groupedItemsManager_groupsAdded().
    core()->setSlideMaker(
        [this](int row) -> CoverFlowSlide * { return showsRecords() ? makeRecordItem(row) : nullptr; });
}

CoverFlowView::~CoverFlowView()
{
    // The slides read the cache and the hashes: they go first.
    m_itemsByIndex.clear();
    m_itemsByGroup.clear();
    m_pendingRequests.clear();
    // Must happen here and not in the base destructor, which runs when this class's members, the
    // thumbnail cache among them, are already destroyed.
    core()->clearSlides();
}

// Listens to one manager only: the grouped one if there is one, else the panel's items manager.
// Disconnecting makes the same choice from the members, so it has to run while they still name the
// old managers.
void CoverFlowView::bind(bool connecting)
{
    ItemsManager *items = m_context && m_context->panelContext ? m_context->panelContext->itemsManager : nullptr;
    if (!connecting) {
        if (m_groupedItemsManager)
            disconnect(m_groupedItemsManager, nullptr, this, nullptr);
        else if (items)
            disconnect(items, nullptr, this, nullptr);
        return;
    }
    if (GroupedItemsManager *grouped = m_groupedItemsManager) {
        connect(grouped, &GroupedItemsManager::reset, this, &CoverFlowView::groupedItemsManager_reset);
        connect(grouped, &GroupedItemsManager::updateSelectionRequested, this,
                &CoverFlowView::groupedItemsManager_updateSelectionRequested);
        connect(grouped, &GroupedItemsManager::sortChanged, this,
                &CoverFlowView::itemsManager_groupedItemsManager_sortChanged);
        connect(grouped, &GroupedItemsManager::groupsAdded, this, &CoverFlowView::groupedItemsManager_groupsAdded);
        connect(grouped, &GroupedItemsManager::groupsUpdated, this, &CoverFlowView::groupedItemsManager_groupsUpdated);
        connect(grouped, &GroupedItemsManager::groupsRemoved, this, &CoverFlowView::groupedItemsManager_groupsRemoved);
        return;
    }
    if (!items)
        return;
    connect(items, &ItemsManager::reset, this, &CoverFlowView::itemsManager_reset);
    connect(items, &ItemsManager::sortChanged, this, &CoverFlowView::itemsManager_groupedItemsManager_sortChanged);
    connect(items, &ItemsManager::itemsAdded, this, &CoverFlowView::itemsManager_itemsAdded);
    connect(items, &ItemsManager::itemsUpdated, this, &CoverFlowView::itemsManager_itemsUpdated);
    connect(items, &ItemsManager::itemsRemoved, this, &CoverFlowView::itemsManager_itemsRemoved);
}

void CoverFlowView::setViewContext(ViewWidgetContext *context)
{
    // The order matters: the old managers are let go before the members change, and the new ones
    // are connected after.
    bind(false);
    m_context = context;
    m_groupedItemsManager = m_viewWidget ? m_viewWidget->groupedItemsManager() : nullptr;
    bind(true);
}

// The size pictures are loaded at and keyed by. A slide box of 100 x 150 asks for 170 x 255, so
// the centre slide isn't scaled up from a smaller picture.
QSize CoverFlowView::requestSize() const
{
    // The centre slide is drawn up to 1.7 times its slide box.
    return QSize(qRound(1.7 * slideSize().width()), qRound(1.7 * slideSize().height()));
}

ItemsRenderer *CoverFlowView::itemsRenderer() const
{
    ItemsManager *items = m_context && m_context->panelContext ? m_context->panelContext->itemsManager : nullptr;
    return items ? items->itemsRenderer() : nullptr;
}

CoverFlowItem *CoverFlowView::itemAt(int index) const
{
    return static_cast<CoverFlowItem *>(slideAt(index));
}

CoverFlowItem *CoverFlowView::itemAtPoint(const QPoint &point) const
{
    return static_cast<CoverFlowItem *>(slideAt(point));
}

CoverFlowItem *CoverFlowView::currentItem() const
{
    return itemAt(currentIndex());
}

// Finds the slide that shows a record. When grouped, the hash knows only the first record of each
// group, so another record is found through its group's key. When ungrouped, a record without a
// hash entry is looked up by its row.
CoverFlowItem *CoverFlowView::itemForIndex(const QPersistentModelIndex &index) const
{
    if (CoverFlowItem *item = m_itemsByIndex.value(index))
        return item;
    if (!showsRecords()) {
        if (m_groupedItemsManager && index.isValid())
            return m_itemsByGroup.value(m_groupedItemsManager->groupKey(index));
        return nullptr;
    }
    // The row is used as a slide index, which holds only for the panel's own model and for rows
    // that already have a place.
    const QAbstractItemModel *model = m_context && m_context->panelContext ? m_context->panelContext->model : nullptr;
    if (!index.isValid() || index.model() != model || index.row() >= count())
        return nullptr;
    return itemAt(index.row());
}

bool CoverFlowView::showsRecords() const
{
    return m_viewWidget && m_viewWidget->groupedColumn() == -1;
}

int CoverFlowView::madeRecordItemCount() const
{
    return showsRecords() ? m_itemsByIndex.size() : 0;
}

// Called by the core's slide maker. An item for a row the model doesn't have gets an invalid index
// and is left out of the hash, where such items would share one key.
CoverFlowItem *CoverFlowView::makeRecordItem(int row)
{
    const QAbstractItemModel *model = m_context && m_context->panelContext ? m_context->panelContext->model : nullptr;
    const QPersistentModelIndex index(model ? model->index(row, 0) : QModelIndex());
    auto *item = new CoverFlowItem(this, index, CoverFlowItem::RecordItem);
    if (index.isValid())
        m_itemsByIndex.insert(index, item);
    // The release waits for the event loop, so no slide is deleted while the caller that asked for
    // this one is still running. The flag lets a burst of new slides share one pass, and the timer
    // dies with the view.
    if (!m_releaseQueued && m_itemsByIndex.size() > 4 * KeptAround) {
        m_releaseQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_releaseQueued = false;
            releaseFarItems();
        });
    }
    return item;
}

// Takes an item out of the waiting lists before it is deleted. The request's entry stays, even
// with an empty list, so its picture still reaches the cache when it arrives.
void CoverFlowView::forgetRequests(CoverFlowItem *item)
{
    for (QList<CoverFlowItem *> &waiting : m_pendingRequests)
        waiting.removeAll(item);
}

void CoverFlowView::releaseFarItems()
{
    if (!showsRecords())
        return;
    // The slide now in view, which can differ from the current index while the flow is moving.
    // With a step of 100, position 1250 gives slide 12. Slides around either one are kept, so
    // neither the start nor the end of a move loses its slides.
    const int shown = core()->position() / core()->step();
    const int current = currentIndex();
    for (auto it = m_itemsByIndex.begin(); it != m_itemsByIndex.end();) {
        CoverFlowItem *item = it.value();
        // The record's row is tried first as it usually is the slide's place. If another slide or
        // none is there, the item is searched for, and -1 means the core has no place for it.
        const int row = core()->madeSlideAt(it.key().row()) == item ? it.key().row() : indexOf(item);
        if (row >= 0 && (qAbs(row - shown) <= KeptAround || qAbs(row - current) <= KeptAround)) {
            ++it;
            continue;
        }
        // The hash entry and the waiting requests go before the slide, so neither is left with a
        // pointer to a deleted item. An item without a place is unknown to the core and is deleted
        // directly.
        it = m_itemsByIndex.erase(it);
        forgetRequests(item);
        if (row >= 0)
            core()->releaseSlideAt(row);
        else
            delete item;
    }
}

// Rebuilds the places from the model after rows were removed or sorted. It relies on the
// persistent indexes in the hash having followed their records to the new rows.
void CoverFlowView::refillRecordSlides()
{
    const QAbstractItemModel *model = m_context && m_context->panelContext ? m_context->panelContext->model : nullptr;
    const int rows = model ? model->rowCount() : 0;
    CoverFlowItem *current =
        currentIndex() >= 0 ? static_cast<CoverFlowItem *>(core()->madeSlideAt(currentIndex())) : nullptr;
    const QPersistentModelIndex currentRecord = current ? current->index() : QPersistentModelIndex();
    // The made slides of records still there move with their rows and keep their pictures.
    QVector<CoverFlowSlide *> places(rows, nullptr);
    // With rows 0 to 3 and row 1 removed, the items of rows 2 and 3 go to places 1 and 2. The item
    // of the removed record has an invalid key, so it loses its hash entry and its requests. A
    // place without an item stays null until its slide is needed.
    for (auto it = m_itemsByIndex.begin(); it != m_itemsByIndex.end();) {
        const int row = it.key().isValid() ? it.key().row() : -1;
        if (row >= 0 && row < rows && !places.at(row)) {
            places[row] = it.value();
            ++it;
            continue;
        }
        forgetRequests(it.value());
        it = m_itemsByIndex.erase(it);
    }
    QSet<CoverFlowSlide *> kept;
    for (CoverFlowItem *item : qAsConst(m_itemsByIndex))
        kept.insert(item);
    QVector<CoverFlowSlide *> gone;
    // Collected before setSlides() replaces the list. This also catches slides that were never in
    // the hash, such as those made for an invalid index.
    for (CoverFlowSlide *slide : core()->slides()) {
        if (slide && !kept.contains(slide))
            gone.append(slide);
    }
    const int oldIndex = currentIndex();
    // Keeps the changes of index below from being sent out as a new selection.
    const QSignalBlocker blocker(this);
    setSlides(places);
    // Deleted only now that the core no longer holds them.
    qDeleteAll(gone);
    ViewSelectionInterface *collection =
        ViewSelectionInterface::of(m_viewWidget ? m_viewWidget->collectionWidget() : nullptr);
    // With a selection, the current index follows its record to the new row. Otherwise the place
    // stays as it was, unless it now lies past the end, when the flow goes back to the first
    // slide.
    if (currentRecord.isValid() && collection && collection->hasSelection())
        setCurrentIndex(currentRecord.row(), true);
    else if (oldIndex >= count())
        setCurrentIndex(0, true);
}

QPersistentModelIndexList CoverFlowView::currentIndexes() const
{
    CoverFlowItem *item = currentItem();
    return item ? QPersistentModelIndexList{item->index()} : QPersistentModelIndexList();
}

// All records behind the current slide, as needed for a drag: the whole list for a group, the
// single record otherwise. currentIndexes() gives just the first record of a group.
QPersistentModelIndexList CoverFlowView::currentRecords() const
{
    CoverFlowItem *item = currentItem();
    if (!item)
        return QPersistentModelIndexList();
    if (!m_groupedItemsManager)
        return {item->index()};
    return item->groupIndexes() ? *item->groupIndexes() : QPersistentModelIndexList();
}

// The flow has one current slide, so the list is ignored and only the current record counts. A
// record without a slide sets the index to -1.
void CoverFlowView::setSelection(const QPersistentModelIndexList &, const QPersistentModelIndex &current)
{
    CoverFlowItem *item = itemForIndex(current);
    setCurrentIndex(item ? indexOf(item) : -1, true);
}

void CoverFlowView::clear()
{
    // The hashes are emptied before the base class drops the slides they point to.
    m_itemsByIndex.clear();
    m_itemsByGroup.clear();
    BwCoverFlowWidget::clear();
    // Forgotten first: the loader reports the requests it drops.
    m_pendingRequests.clear();
    m_imageLoader->clearRequests();
}

QImage CoverFlowView::namedImage(const QString &name, const QSize &size) const
{
    return m_viewWidget ? m_viewWidget->resizedImage(name, size) : QImage();
}

void CoverFlowView::_q_indexChanged(int)
{
    const QPersistentModelIndexList indexes = currentIndexes();
    emit selectionChanged(indexes, indexes.isEmpty() ? QPersistentModelIndex() : indexes.first());
}

void CoverFlowView::_q_indexDoubleClicked(int index)
{
    if (CoverFlowItem *item = itemAt(index)) {
        emit itemDoubleClicked(item);
        emit itemDoubleClicked(item->index());
    }
}

// Puts the slides in the given order, passing over nulls and repeats. With slides C, A, B and the
// order A, null, B, A the result is A, B, C.
void CoverFlowView::placeSlides(const QVector<CoverFlowSlide *> &order)
{
    // Rows without a slide leave no gap, and a slide that found no row keeps its place at the
    // end: the core owns exactly the slides it had.
    QVector<CoverFlowSlide *> slides;
    slides.reserve(core()->count());
    QSet<CoverFlowSlide *> placed;
    for (CoverFlowSlide *slide : order) {
        if (slide && !placed.contains(slide)) {
            placed.insert(slide);
            slides.append(slide);
        }
    }
    for (CoverFlowSlide *slide : core()->slides())
        if (!placed.contains(slide))
            slides.append(slide);
    // Held as an item, not as an index, because its place changes: in the example above B moves
    // from 2 to 1, and the index is set to follow it.
    CoverFlowItem *current = currentItem();
    setSlides(slides);
    ViewSelectionInterface *collection =
        ViewSelectionInterface::of(m_viewWidget ? m_viewWidget->collectionWidget() : nullptr);
    if (current && collection && collection->hasSelection())
        setCurrentIndex(indexOf(current), true);
}

void CoverFlowView::sortItems()
{
    const QAbstractItemModel *model = m_context && m_context->panelContext ? m_context->panelContext->model : nullptr;
    const int rows = model ? model->rowCount() : 0;
    // Without slides there is nothing to order.
    if (rows == 0 || count() == 0)
        return;
    refillRecordSlides();
}

// Orders the group slides by the manager's group heads. Slides are looked up by first record, so
// the index hash must be rebuilt first if a sort changed which record leads a group. A head
// without a slide gives a null, which placeSlides() leaves out.
void CoverFlowView::sortGroupedItems()
{
    if (!m_groupedItemsManager)
        return;
    QVector<CoverFlowSlide *> order;
    for (const QPersistentModelIndex &head : m_groupedItemsManager->groupHeads())
        order.append(m_itemsByIndex.value(head));
    if (!order.isEmpty())
        placeSlides(order);
}

void CoverFlowView::doReset()
{
    {
        // Covers only the clearing, so emptying the flow isn't reported as a change of selection.
        const QSignalBlocker blocker(this);
        clear();
    }
    update();
}

QString CoverFlowView::collectionFolder() const
{
    ViewControllerInterface *proxy = m_context && m_context->panelContext ? m_context->panelContext->guiProxy : nullptr;
    return ImageTraitments::collectionFolder(proxy ? proxy->dbFactory() : nullptr);
}

// Asks the loader for the pictures that aren't cached yet. Size, view key and folder are the same
// for the whole batch and are worked out once.
void CoverFlowView::cacheItems(const QList<CoverFlowItem *> &items)
{
    const QSize size = requestSize();
    const ViewImageKey viewKey(m_context);
    const QString folder = collectionFolder();
    for (CoverFlowItem *item : items) {
        if (item->cacheKey().isEmpty())
            item->updateCacheKey(size);
        // Answers without a picture are cached too, so they aren't asked for again and again.
        if (m_thumbnailCache.contains(item->cacheKey()))
            continue;
        IMRequest request;
        if (item->isGroup()) {
            const QPersistentModelIndexList *records = item->groupIndexes();
            // A group's picture is made from at most four files, and records without one don't
            // count. Files a, none, b, c, d, e give a, b, c, d. Names and indexes are added
            // together so that they stay parallel.
            for (int i = 0; records && i < records->size() && request.fileNames.size() < 4; ++i) {
                const QString file = m_viewWidget->imageKey(records->at(i), true);
                if (file.isEmpty())
                    continue;
                request.fileNames << file;
                request.indexes << records->at(i);
            }
        } else {
            request.fileNames << m_viewWidget->imageKey(item->index(), false);
            request.indexes << item->index();
            // The loan band is settled here: the worker never reads the model.
            ThumbnailOptions options;
            options.grouped = viewKey.isGrouped();
            options.viewContext = m_context;
            options.indexes = request.indexes;
            ItemsRenderer::settleLoanState(options);
            request.lent = options.lent;
            request.late = options.late;
        }
        request.cacheKey = item->cacheKey();
        request.rect = QRect(QPoint(0, 0), size);
        request.viewKey = viewKey;
        request.collectionFolder = folder;
        // A negative id means there is no answer to wait for. Several items can wait for the same
        // id, hence a list per request.
        const int id = m_imageLoader->addRequest(request);
        if (id >= 0)
            m_pendingRequests[id].prepend(item);
    }
}

void CoverFlowView::cacheItem(CoverFlowItem *item)
{
    cacheItems({item});
}

// Ignores ids this view isn't waiting for, such as those forgotten by clear() or a resize.
void CoverFlowView::imageLoader_requestFinished(const IMRequest &request)
{
    const auto waiting = m_pendingRequests.constFind(request.id);
    if (waiting == m_pendingRequests.constEnd())
        return;
    // Copied because erasing the entry destroys the list the iterator points to.
    const QList<CoverFlowItem *> items = *waiting;
    m_pendingRequests.erase(waiting);
    // Cached before the items are marked loaded, so that a slide in that state finds its picture.
    m_thumbnailCache.insert(request.cacheKey, new QImage(request.image));
    for (CoverFlowItem *item : items)
        item->setState(CoverFlowSlide::Loaded);
}

// An id already forgotten removes nothing and so asks for no new frame, which keeps clear() from
// starting one when it empties the loader.
void CoverFlowView::imageLoader_requestCanceled(const IMRequest &request)
{
    // Dropped by the loader: the next frame asks again.
    if (m_pendingRequests.remove(request.id))
        triggerRender();
}

void CoverFlowView::itemsManager_groupedItemsManager_sortChanged()
{
    // When grouped, the sort column becomes the grouped column. The hash is then rebuilt ahead of
    // the sorting, which looks slides up by the first record of their group.
    if (m_groupedItemsManager) {
        const QAbstractItemModel *model = m_context->panelContext ? m_context->panelContext->model : nullptr;
        if (auto *sqlModel = qobject_cast<const SQLModel *>(model))
            m_viewWidget->setGroupedColumn(sqlModel->sortColumn());
        rebuildIndexHash();
        sortGroupedItems();
        return;
    }
    sortItems();
}

void CoverFlowView::itemsManager_reset()
{
    doReset();
}

void CoverFlowView::itemsManager_itemsAdded(const QPersistentModelIndexList &indexes)
{
    if (m_viewWidget->groupedColumn() != -1)
        return;
    const QSignalBlocker blocker(this);
    // Places at the rows that came, in runs: their slides are made when first shown.
    for (int i = 0; i < indexes.size();) {
        // Rows 3, 4, 5, 9 become two insertions, three places at 3 and one at 9. Runs are inserted
        // in the order of the list, and an invalid index has row -1 and is passed over.
        const int first = indexes.at(i).row();
        int run = 1;
        while (i + run < indexes.size() && indexes.at(i + run).row() == first + run)
            ++run;
        if (first >= 0)
            insertUnmadeSlides(first, run);
        i += run;
    }
}

// Only slides already made are refreshed. The others read the record's current data when they are
// made.
void CoverFlowView::itemsManager_itemsUpdated(const QPersistentModelIndexList &indexes)
{
    if (m_viewWidget->groupedColumn() != -1)
        return;
    QList<CoverFlowItem *> items;
    for (const QPersistentModelIndex &index : indexes) {
        if (CoverFlowItem *item = m_itemsByIndex.value(index)) {
            item->reset();
            items << item;
        }
    }
    cacheItems(items);
}

void CoverFlowView::itemsManager_itemsRemoved()
{
    if (m_viewWidget->groupedColumn() != -1)
        return;
    // The rows moved: the places follow them.
    refillRecordSlides();
}

void CoverFlowView::groupedItemsManager_reset()
{
    doReset();
}

void CoverFlowView::groupedItemsManager_updateSelectionRequested()
{
    ViewSelectionInterface *collection =
        ViewSelectionInterface::of(m_viewWidget ? m_viewWidget->collectionWidget() : nullptr);
    if (collection)
        setSelection(collection->selection(), collection->currentIndex());
}

void CoverFlowView::groupedItemsManager_groupsAdded(const QStringList &keys)
{
    const QSignalBlocker blocker(this);
    for (const QString &key : keys) {
        // The item keeps a pointer to the manager's own list, not a copy, so that list must stay
        // in place as long as the item uses it.
        auto *item = new CoverFlowItem(this, &m_groupedItemsManager->itemsOfGroup(key), CoverFlowItem::GroupItem);
        m_itemsByIndex.insert(item->index(), item);
        m_itemsByGroup.insert(key, item);
        addSlide(item);
    }
}

void CoverFlowView::groupedItemsManager_groupsUpdated(const QStringList &keys, bool regroup)
{
    const QSize size = requestSize();
    QList<CoverFlowItem *> items;
    for (const QString &key : keys) {
        CoverFlowItem *item = m_itemsByGroup.value(key);
        if (!item)
            continue;
        // The list is taken again in case the manager now keeps it elsewhere. This empties the
        // key, so the new key has to be worked out after it.
        item->setGroupIndexes(&m_groupedItemsManager->itemsOfGroup(key));
        item->updateCacheKey(size);
        item->reset();
        items << item;
    }
    // Regrouping can change the first record of a group, which is what the index hash is keyed by.
    if (regroup)
        rebuildIndexHash();
    cacheItems(items);
}

void CoverFlowView::groupedItemsManager_groupsRemoved(const QStringList &keys)
{
    {
        const QSignalBlocker blocker(this);
        for (const QString &key : keys) {
            CoverFlowItem *item = m_itemsByGroup.take(key);
            if (!item)
                continue;
            // Searched by item and not by record, since the removed group's list may no longer
            // tell which record the item was entered under.
            for (auto it = m_itemsByIndex.begin(); it != m_itemsByIndex.end();) {
                if (it.value() == item)
                    it = m_itemsByIndex.erase(it);
                else
                    ++it;
            }
            for (QList<CoverFlowItem *> &waiting : m_pendingRequests)
                waiting.removeAll(item);
            // Comes last, when neither the hashes nor the waiting lists point to the item any
            // more.
            removeSlide(item);
        }
    }
    rebuildIndexHash();
}

// Enters each group's slide under the group's current first record. Empty groups get no entry and
// stay reachable by key alone. Without a grouped manager the hash is left empty, so this is for
// the grouped mode only.
void CoverFlowView::rebuildIndexHash()
{
    m_itemsByIndex.clear();
    if (!m_groupedItemsManager)
        return;
    for (auto it = m_itemsByGroup.cbegin(); it != m_itemsByGroup.cend(); ++it) {
        const QPersistentModelIndexList &records = m_groupedItemsManager->itemsOfGroup(it.key());
        if (!records.isEmpty())
            m_itemsByIndex.insert(records.first(), it.value());
    }
}

void CoverFlowView::mousePressEvent(QMouseEvent *event)
{
    BwCoverFlowWidget::mousePressEvent(event);
    // The point (-1, -1) means no drag can start. It is replaced only by a plain left press on a
    // slide, so a press beside the slides or with a modifier never leads to a drag.
    m_pressPosition = QPoint(-1, -1);
    const QPoint at = mapToCoverFlow(event->pos());
    if (event->modifiers() == Qt::NoModifier && event->buttons() == Qt::LeftButton && core()->indexAt(at) >= 0)
        m_pressPosition = at;
}

void CoverFlowView::mouseMoveEvent(QMouseEvent *event)
{
    BwCoverFlowWidget::mouseMoveEvent(event);
    if (event->modifiers() != Qt::NoModifier || event->buttons() != Qt::LeftButton || m_pressPosition == QPoint(-1, -1))
        return;
    // Both points are in the flow's own coordinates. From (100, 50) to (106, 57) the length is 6 +
    // 7 = 13, which starts a drag if the platform's distance is 10.
    if ((mapToCoverFlow(event->pos()) - m_pressPosition).manhattanLength() > QApplication::startDragDistance())
        m_viewWidget->startDrag(currentRecords());
}

void CoverFlowView::resizeEvent(QResizeEvent *event)
{
    BwCoverFlowWidget::resizeEvent(event);
    // Pictures come again at the new size when next painted.
    m_thumbnailCache.clear();
    // Answers to requests made at the old size find no entry here and are dropped, so they don't
    // refill the emptied cache.
    m_pendingRequests.clear();
}
