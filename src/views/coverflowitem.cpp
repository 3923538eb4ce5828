/*
 * Ties a slide of the cover flow to a record or a group while its picture stays in the view's
 * cache. The item keeps only a text key, and the picture, its size and its removal are lookups
 * under that key. requestImage() hands the item to the view, which has updateCacheKey() fill in an
 * empty key, queues the load and marks the item loaded once the picture is cached.
 */
#include "coverflowitem.h"

#include "abstractwkwidget.h"
#include "bwcoverflowwidget.h"
#include "coverflowviewinterface.h"
#include "dbrequestinfo.h"
#include "itemsrenderer.h"
#include "sqlmodel.h"
#include "thumbnailcache.h"
#include "thumbnailkey.h"
#include "viewpanelcontext.h"

CoverFlowItem::CoverFlowItem(BwCoverFlowWidget *view, const QPersistentModelIndex &index, int type)
    : CoverFlowSlide(view), m_type(type)
{
    setIndex(index);
}

CoverFlowItem::CoverFlowItem(BwCoverFlowWidget *view, QPersistentModelIndexList *groupIndexes, int type)
    : CoverFlowSlide(view), m_type(type)
{
    setGroupIndexes(groupIndexes);
}

// Casts from the widget to the interface, both bases of the same view object. Callers use the
// result without a null check, so an item may only be put in a view that has both.
CoverFlowViewInterface *CoverFlowItem::view() const
{
    return dynamic_cast<CoverFlowViewInterface *>(widget());
}

// Either the record or the list is in use, so setting one resets the other. The emptied key makes
// the view work out a new one at the next request.
void CoverFlowItem::setIndex(const QPersistentModelIndex &index)
{
    m_index = index;
    m_groupIndexes = nullptr;
    m_cacheKey.clear();
}

void CoverFlowItem::setGroupIndexes(QPersistentModelIndexList *list)
{
    m_groupIndexes = list;
    m_index = QPersistentModelIndex();
    m_cacheKey.clear();
}

QPersistentModelIndex CoverFlowItem::index() const
{
    if (m_groupIndexes)
        return m_groupIndexes->isEmpty() ? QPersistentModelIndex() : m_groupIndexes->first();
    return m_index;
}

QString CoverFlowItem::title() const
{
    AbstractWKWidget *viewWidget = view()->viewWidget();
    return viewWidget ? viewWidget->itemDescription(isGroup(), index()) : QString();
}

QSize CoverFlowItem::imageSize() const
{
    const QSize size = view()->thumbnailCache()->size(m_cacheKey);
    // An answer without picture is kept as an empty one.
    return size == QSize(0, 0) ? storedSize() : size;
}

bool CoverFlowItem::hasImage() const
{
    return view()->thumbnailCache()->contains(m_cacheKey);
}

void CoverFlowItem::releaseImage()
{
    view()->thumbnailCache()->remove(m_cacheKey);
}

const QImage *CoverFlowItem::image() const
{
    return view()->thumbnailCache()->object(m_cacheKey);
}

void CoverFlowItem::requestImage()
{
    view()->cacheItem(this);
}

void CoverFlowItem::paintOverlay(QPainter *painter, const QRect &rect)
{
    ItemsRenderer *renderer = view()->itemsRenderer();
    if (!renderer)
        return;
    ItemsRenderer::ItemsRendererProperties p;
    p.view = view()->viewWidget();
    p.painter = painter;
    p.rect = QRectF(rect);
    p.cacheKey = m_cacheKey;
    if (m_groupIndexes)
        p.groupIndexes = m_groupIndexes;
    else
        p.index = &m_index;
    renderer->drawOverlays(p);
}

void CoverFlowItem::updateCacheKey(const QSize &size)
{
    m_cacheKey.clear();
    const ViewWidgetContext *context = view()->viewContext();
    const SQLModel *model = context && context->panelContext ? context->panelContext->model : nullptr;
    auto recordKey = [&](const QPersistentModelIndex &record) {
        const SQLEngineRecord *row = model && record.isValid() ? model->recordAt(record.row()) : nullptr;
        // A row the model can't give still gets a key, with -1 in place of the record's id.
        if (!row)
            return ThumbnailKey::recordKey(size, record.row(), -1, QString());
        return ThumbnailKey::recordKey(size, record.row(), row->value(DBRequestInfo::idColumn).toLongLong(),
                                       row->value(DBRequestInfo::tableColumn).toString());
    };
    if (m_groupIndexes) {
        QStringList keys;
        for (const QPersistentModelIndex &record : qAsConst(*m_groupIndexes))
            keys << recordKey(record);
        m_cacheKey = ThumbnailKey::groupKey(keys);
    } else {
        m_cacheKey = recordKey(m_index);
    }
    // An updated record can keep its size, row, id and table and so its key. Dropping the picture
    // under that key makes the next request load it afresh.
    releaseImage();
}
