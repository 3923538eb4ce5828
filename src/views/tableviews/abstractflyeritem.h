#ifndef ABSTRACTFLYERITEM_H
#define ABSTRACTFLYERITEM_H

#include "persistentmodelindexlist.h"

#include <QGraphicsItem>
#include <QGraphicsItemAnimation>
#include <QPersistentModelIndex>

class AbstractWKWidget;
class ThumbnailSceneInterface;
class ItemsRenderer;

// A tile of the thumbnail grid: one record, or one category group. Its picture lives only in
// the shared pixmap cache under its pixmap key; its hit area is the picture, not the cell.
// A plain item with its size: a grid holds a tile per record, and a rectangle item's pen,
// brush and rectangles would cost each of them eighty bytes more for nothing it draws.
class AbstractFlyerItem : public QGraphicsItem
{
public:
    enum { Type = QGraphicsItem::UserType + 1 };

    AbstractFlyerItem();
    ~AbstractFlyerItem() override;

    virtual int flyerType() const { return 0; }
    virtual const QString &pixmapKey() const { return m_pixmapKey; }
    virtual void setIndexes(QPersistentModelIndexList *indexes);
    virtual QPersistentModelIndexList *indexes() const { return m_indexes; }
    virtual void setIndex(const QPersistentModelIndex &index);
    virtual const QPersistentModelIndex &index() const;
    virtual void setItemSize(const QSize &size);
    virtual QSize itemSize() const;
    // The tile's cell, at the item's origin.
    QRectF rect() const { return QRectF(QPointF(0, 0), m_size); }

    ThumbnailSceneInterface *graphicsScene() const;
    ItemsRenderer *itemsRenderer() const;
    AbstractWKWidget *viewWidget() const;

    void clearPixmapKey() { m_pixmapKey = QString(); }
    void updatePixmapKey(const QSize &size);
    void setHovered(bool hovered);
    bool isHovered() const { return m_hovered; }
    void setEyeSize(const QSize &size);
    QSize eyeSize() const { return m_eyeSize; }
    QRectF eyeRect() const;
    bool hasPicture() const;
    bool hasCachedPixmap() const;
    QSizeF pixmapSize() const;

    // One record's part of a pixmap key: row, id, table, width and height, the numbers in
    // base 32, each part followed by a separator so that no two records share a key.
    static QString makePixmapKey(const QSize &size, int row, qint64 id, const QString &table);

    QRectF boundingRect() const override { return rect(); }
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPersistentModelIndexList *m_indexes = nullptr;
    QPersistentModelIndex m_index;
    QString m_pixmapKey;
    QSize m_size = QSize(0, 0);
    bool m_hovered = false;
    QSize m_eyeSize = QSize(27, 27);
};

class RecordFlyerItem : public AbstractFlyerItem
{
public:
    explicit RecordFlyerItem(const QPersistentModelIndex &index) { setIndex(index); }
    int flyerType() const override { return 1; }
};

class GroupFlyerItem : public AbstractFlyerItem
{
public:
    explicit GroupFlyerItem(QPersistentModelIndexList *indexes) { setIndexes(indexes); }
    int flyerType() const override { return 2; }
};

// The tile a scene item is, or null for any other item.
inline AbstractFlyerItem *asFlyer(QGraphicsItem *item)
{
    return item && item->type() == AbstractFlyerItem::Type ? static_cast<AbstractFlyerItem *>(item) : nullptr;
}

// The pulse of the current tile.
class AbstractFlyerItemAnimation : public QGraphicsItemAnimation
{
    Q_OBJECT
public:
    using QGraphicsItemAnimation::QGraphicsItemAnimation;
    AbstractFlyerItem *flyerItem = nullptr;

protected:
    void afterAnimationStep(qreal) override {}
};

#endif // ABSTRACTFLYERITEM_H
