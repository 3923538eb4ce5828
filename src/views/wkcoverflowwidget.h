#ifndef WKCOVERFLOWWIDGET_H
#define WKCOVERFLOWWIDGET_H

#include "abstractwkwidget.h"

class BwCoverFlowContainer;
class CoverFlowItem;
class CoverFlowView;

// The view widget of the cover flow: the record view inside the engine's container with its
// scroll bar. Its selection is the current slide (all the group's records in a grouped set).
class WKCoverFlowWidget : public AbstractWKWidget
{
    Q_OBJECT

public:
    explicit WKCoverFlowWidget(const ViewWidgetContext *context);
    ~WKCoverFlowWidget() override;

    CoverFlowView *coverFlowView() const { return m_coverFlowView; }
    BwCoverFlowContainer *container() const { return m_container; }

    bool init() override;
    void installToolBar(ViewToolBar *toolBar) override;
    QPersistentModelIndexList selectedIndexes() const override;
    QPersistentModelIndexList selectedItemIndexes() const override;
    QPersistentModelIndexList indexesUnderCursor() const override;
    QBrush selectionBrush() const override;
    bool hasSelection() const override;
    bool hasItemUnderCursor() const override;
    void scrollTo(const QModelIndex &index, QAbstractItemView::ScrollHint hint) override;

public slots:
    void setSelection(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current) override;
    void coverFlowView_selectionChanged(const QPersistentModelIndexList &selection,
                                        const QPersistentModelIndex &current);
    void coverFlowView_itemDoubleClicked(CoverFlowItem *item);

private:
    CoverFlowItem *itemUnderCursor() const;

    CoverFlowView *m_coverFlowView;
    BwCoverFlowContainer *m_container;
};

#endif // WKCOVERFLOWWIDGET_H
