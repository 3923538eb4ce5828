#ifndef COVERFLOWITEM_H
#define COVERFLOWITEM_H

#include "coverflowslide.h"
#include "persistentmodelindexlist.h"

class BwCoverFlowWidget;
class CoverFlowViewInterface;

// One slide of the record views' cover flow: a record, or a group of records whose list the
// grouped items manager owns. Its picture lives in the view's cache under its key.
class CoverFlowItem : public CoverFlowSlide
{
public:
    enum Type { RecordItem = 0, GroupItem = 1 };

    // The view is a CoverFlowView (a CoverFlowViewInterface).
    CoverFlowItem(BwCoverFlowWidget *view, const QPersistentModelIndex &index, int type = RecordItem);
    CoverFlowItem(BwCoverFlowWidget *view, QPersistentModelIndexList *groupIndexes, int type = GroupItem);

    QString title() const override;
    QSize imageSize() const override;
    bool hasImage() const override;
    void releaseImage() override;
    const QImage *image() const override;
    QString imageKey() const override { return m_cacheKey; }
    void requestImage() override;
    void paintOverlay(QPainter *painter, const QRect &rect) override;

    const QString &cacheKey() const { return m_cacheKey; }
    void setGroupIndexes(QPersistentModelIndexList *list);
    QPersistentModelIndexList *groupIndexes() const { return m_groupIndexes; }
    void setIndex(const QPersistentModelIndex &index);
    // The record, or the group's first record.
    QPersistentModelIndex index() const;
    int type() const { return m_type; }
    bool isGroup() const { return m_type == GroupItem; }
    // The key of the item's records at the size pictures are asked for.
    void updateCacheKey(const QSize &size);

private:
    CoverFlowViewInterface *view() const;

    int m_type;
    QPersistentModelIndexList *m_groupIndexes = nullptr;
    QPersistentModelIndex m_index;
    QString m_cacheKey;
};

#endif // COVERFLOWITEM_H
