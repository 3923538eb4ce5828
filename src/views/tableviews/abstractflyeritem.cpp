#include "abstractflyeritem.h"

#include "abstractwkwidget.h"
#include "dbrequestinfo.h"
#include "itemsrenderer.h"
#include "sqlenginerecords.h"
#include "sqlmodel.h"
#include "thumbnailkey.h"
#include "thumbnailsceneinterface.h"
#include "thumbnailviewinterface.h"
#include "viewpanelcontext.h"
#include "viewselectioninterface.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

AbstractFlyerItem::AbstractFlyerItem() : QGraphicsItem(nullptr)
{
    setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    setAcceptHoverEvents(true);
}

AbstractFlyerItem::~AbstractFlyerItem()
{
    if (ThumbnailSceneInterface *scene = graphicsScene()) {
        scene->setCurrentItem(nullptr);
        scene->forgetItem(this);
    }
}

void AbstractFlyerItem::setIndexes(QPersistentModelIndexList *indexes)
{
    m_indexes = indexes;
    m_index = QPersistentModelIndex();
    m_pixmapKey.clear();
}

void AbstractFlyerItem::setIndex(const QPersistentModelIndex &index)
{
    m_indexes = nullptr;
    m_index = index;
    m_pixmapKey.clear();
}

const QPersistentModelIndex &AbstractFlyerItem::index() const
{
    static const QPersistentModelIndex invalid;
    if (!m_indexes)
        return m_index;
    return m_indexes->isEmpty() ? invalid : m_indexes->first();
}

void AbstractFlyerItem::setItemSize(const QSize &size)
{
    if (size == m_size)
        return;
    prepareGeometryChange();
    m_size = size;
}

QSize AbstractFlyerItem::itemSize() const
{
    return m_size;
}

ThumbnailSceneInterface *AbstractFlyerItem::graphicsScene() const
{
    // While the scene is being destroyed it no longer is a GraphicsScene.
    return dynamic_cast<ThumbnailSceneInterface *>(scene());
}

AbstractWKWidget *AbstractFlyerItem::viewWidget() const
{
    ThumbnailSceneInterface *scene = graphicsScene();
    ThumbnailViewInterface *view = scene ? scene->graphicsView() : nullptr;
    return view ? view->viewWidget() : nullptr;
}

// The cover flow's keys, so that one picture has one key in every view.
QString AbstractFlyerItem::makePixmapKey(const QSize &size, int row, qint64 id, const QString &table)
{
    return ThumbnailKey::recordKey(size, row, id, table);
}

static SQLModel *modelOf(const QPersistentModelIndex &index)
{
    return qobject_cast<SQLModel *>(const_cast<QAbstractItemModel *>(index.model()));
}

static QString recordPart(const QPersistentModelIndex &index, const QSize &size)
{
    SQLModel *model = modelOf(index);
    const SQLEngineRecord *record = model && index.isValid() ? model->recordAt(index.row()) : nullptr;
    if (!record)
        return AbstractFlyerItem::makePixmapKey(size, index.row(), -1, QString());
    return AbstractFlyerItem::makePixmapKey(size, index.row(), record->value(DBRequestInfo::idColumn).toLongLong(),
                                            record->value(DBRequestInfo::tableColumn).toString());
}

void AbstractFlyerItem::updatePixmapKey(const QSize &size)
{
    m_pixmapKey.clear();
    if (!m_indexes) {
        m_pixmapKey = recordPart(m_index, size);
    } else {
        QStringList parts;
        parts.reserve(m_indexes->size());
        for (const QPersistentModelIndex &index : qAsConst(*m_indexes))
            parts.append(recordPart(index, size));
        m_pixmapKey = QStringLiteral("FB") + parts.join(QLatin1Char(';'));
    }
    ThumbnailSceneInterface::removeCachedPixmap(m_pixmapKey);
    update();
}

void AbstractFlyerItem::setHovered(bool hovered)
{
    m_hovered = hovered;
    update();
}

void AbstractFlyerItem::setEyeSize(const QSize &size)
{
    m_eyeSize = size;
    update();
}

QRectF AbstractFlyerItem::eyeRect() const
{
    const QRectF r = rect();
    const int cx = int(r.x() + r.width() / 2);
    const int cy = int(r.height() * 3 / 4);
    return QRectF(cx - m_eyeSize.width() / 2.0, cy - m_eyeSize.height() / 2.0, m_eyeSize.width(), m_eyeSize.height());
}

bool AbstractFlyerItem::hasPicture() const
{
    const QPersistentModelIndex &first = index();
    SQLModel *model = modelOf(first);
    if (!first.isValid() || !model)
        return false;
    if (flyerType() == 2)
        return true;
    const int column = model->imageColumn();
    const SQLEngineRecord *record = model->recordAt(first.row());
    return column >= 0 && record && record->value(column).toInt() == 1;
}

bool AbstractFlyerItem::hasCachedPixmap() const
{
    return !m_pixmapKey.isEmpty() && ThumbnailSceneInterface::hasCachedPixmap(m_pixmapKey);
}

QSizeF AbstractFlyerItem::pixmapSize() const
{
    QPixmap pixmap;
    if (!m_pixmapKey.isEmpty() && ThumbnailSceneInterface::findCachedPixmap(m_pixmapKey, pixmap))
        return pixmap.size();
    ThumbnailSceneInterface *scene = graphicsScene();
    return scene ? QSizeF(scene->thumbnailRect().size()) : rect().size();
}

QPainterPath AbstractFlyerItem::shape() const
{
    // A record's card is the whole picture area, whatever its picture's shape.
    ThumbnailSceneInterface *scene = graphicsScene();
    const QSizeF size = flyerType() != 2 && scene ? QSizeF(scene->thumbnailRect().size()) : pixmapSize();
    QRectF picture(QPointF(0, 0), size);
    picture.moveCenter(boundingRect().center());
    QPainterPath path;
    path.addRect(picture);
    return path;
}

ItemsRenderer *AbstractFlyerItem::itemsRenderer() const
{
    ThumbnailSceneInterface *scene = graphicsScene();
    return scene ? scene->itemsRenderer() : nullptr;
}

// The tile's looks are the renderer's, shared with the other views: selection under the
// picture, the picture, then the captions and the eye on top.
void AbstractFlyerItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    ThumbnailSceneInterface *scene = graphicsScene();
    ItemsRenderer *renderer = itemsRenderer();
    if (!scene || !renderer)
        return;
    ItemsRenderer::ItemsRendererProperties p;
    p.view = viewWidget();
    p.painter = painter;
    p.groupIndexes = flyerType() == 2 ? m_indexes : nullptr;
    p.index = flyerType() == 2 ? nullptr : &m_index;
    p.cacheKey = m_pixmapKey;
    p.rect = rect();
    const QRect thumbnail = scene->thumbnailRect();
    p.imageRect = QRectF(thumbnail.left(), thumbnail.top(), thumbnail.width(), thumbnail.height());
    p.gridMargin = scene->margin();
    p.gridSpacing = scene->spacing();
    p.gridValue = scene->itemMargin();
    p.itemSize = scene->itemSize();
    p.zoomLevel = scene->sizeStretch() * 5.0;
    p.selected = isSelected();
    p.isSingle = flyerType() == 1;
    p.isGroup = flyerType() == 2;
    p.selectedAgain = isSelected();
    ViewSelectionInterface *collection = ViewSelectionInterface::of(p.view ? p.view->collectionWidget() : nullptr);
    p.selectionCount = collection ? collection->selection().size() : 0;
    p.groupChildrenCount = collection ? collection->selectedGroupRecords().size() : 0;
    p.showEye = m_hovered;
    p.eyeRect = eyeRect();

    // The renderer leaves pens, brushes and hints as its steps set them.
    painter->save();
    renderer->drawSelection(p);
    renderer->drawThumbnail(p);
    renderer->drawOverlays(p);
    painter->restore();
}

void AbstractFlyerItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItem::hoverEnterEvent(event);
    if (ThumbnailSceneInterface *scene = graphicsScene())
        scene->setHoverItem(this);
}

void AbstractFlyerItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItem::hoverMoveEvent(event);
}

void AbstractFlyerItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItem::hoverLeaveEvent(event);
    if (ThumbnailSceneInterface *scene = graphicsScene())
        scene->setHoverItem(nullptr);
    setHovered(false);
}

void AbstractFlyerItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mousePressEvent(event);
    ThumbnailSceneInterface *scene = graphicsScene();
    if (scene && m_hovered && event->modifiers() == Qt::NoModifier && event->button() == Qt::LeftButton &&
        eyeRect().contains(event->pos()))
        scene->eyeClicked(this);
}
