/*
 * Places a CoverFlowView in the frame of a view widget and passes every question about the
 * selection on to it, so no selection state is kept here. The view's signals travel the other way,
 * through the two slots into the base class handlers. A slide stands for one record or for a whole
 * group, which is why code turning a slide into indexes asks isGroup() first. init() has to run
 * before the view's signals can reach the slots.
 */
#include "wkcoverflowwidget.h"

#include "bwcoverflowcontainer.h"
#include "coverflowitem.h"
#include "coverflowview.h"
#include "viewtoolbar.h"

#include <QCursor>

WKCoverFlowWidget::WKCoverFlowWidget(const ViewWidgetContext *context) : AbstractWKWidget(context)
{
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_coverFlowView = new CoverFlowView(this);
    m_container = new BwCoverFlowContainer(this, m_coverFlowView);
    // The cover flow fills the view, however large.
    setWidgetResizable(true);
    setWidget(m_container);
}

WKCoverFlowWidget::~WKCoverFlowWidget()
{
    // Done before the base class destructors run, while the view still exists.
    m_coverFlowView->clear();
}

bool WKCoverFlowWidget::init()
{
    AbstractWKWidget::init();
    m_coverFlowView->setViewContext(viewWidgetContext());
    connect(m_coverFlowView, &CoverFlowView::selectionChanged, this,
            &WKCoverFlowWidget::coverFlowView_selectionChanged);
    // The signal is overloaded, so qOverload has to pick the form that carries the slide.
    connect(m_coverFlowView, qOverload<CoverFlowItem *>(&CoverFlowView::itemDoubleClicked), this,
            &WKCoverFlowWidget::coverFlowView_itemDoubleClicked);
    return true;
}

void WKCoverFlowWidget::installToolBar(ViewToolBar *toolBar)
{
    AbstractWKWidget::installToolBar(toolBar);
    if (toolBar)
        toolBar->setExpanded(true);
}

QPersistentModelIndexList WKCoverFlowWidget::selectedIndexes() const
{
    return m_coverFlowView->currentIndexes();
}

QPersistentModelIndexList WKCoverFlowWidget::selectedItemIndexes() const
{
    return m_coverFlowView->currentRecords();
}

CoverFlowItem *WKCoverFlowWidget::itemUnderCursor() const
{
    // The cursor position is in screen coordinates, while the view looks its slides up in its own.
    return m_coverFlowView->itemAtPoint(m_coverFlowView->mapFromGlobal(QCursor::pos()));
}

QPersistentModelIndexList WKCoverFlowWidget::indexesUnderCursor() const
{
    CoverFlowItem *item = itemUnderCursor();
    if (!item)
        return QPersistentModelIndexList();
    // A group slide without a record list gives an empty list, not the slide's own index.
    if (item->isGroup())
        return item->groupIndexes() ? *item->groupIndexes() : QPersistentModelIndexList();
    return {item->index()};
}

QBrush WKCoverFlowWidget::selectionBrush() const
{
    return AbstractWKWidget::selectionBrush();
}

bool WKCoverFlowWidget::hasSelection() const
{
    return m_coverFlowView->currentIndex() != -1;
}

bool WKCoverFlowWidget::hasItemUnderCursor() const
{
    return itemUnderCursor() != nullptr;
}

// Scrolling here means making the slide current, so it also moves the selection. The hint is
// ignored, and an index without a slide changes nothing.
void WKCoverFlowWidget::scrollTo(const QModelIndex &index, QAbstractItemView::ScrollHint)
{
    if (CoverFlowItem *item = m_coverFlowView->itemForIndex(QPersistentModelIndex(index)))
        m_coverFlowView->setCurrentIndex(m_coverFlowView->indexOf(item), true);
}

void WKCoverFlowWidget::setSelection(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current)
{
    m_coverFlowView->setSelection(selection, current);
}

void WKCoverFlowWidget::coverFlowView_selectionChanged(const QPersistentModelIndexList &selection,
                                                       const QPersistentModelIndex &current)
{
    _q_selectionChanged(selection, current);
}

void WKCoverFlowWidget::coverFlowView_itemDoubleClicked(CoverFlowItem *item)
{
    if (!item)
        return;
    if (item->isGroup())
        _q_itemDoubleClicked(item->groupIndexes() ? *item->groupIndexes() : QPersistentModelIndexList());
    else
        _q_itemDoubleClicked({item->index()});
}
