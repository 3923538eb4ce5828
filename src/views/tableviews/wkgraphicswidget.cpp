/*
 * Wraps a GraphicsView as a view widget: selection, scrolling and thumbnail size are handed on to
 * the view or its scene, and selection changes and double clicks are passed back to the base
 * class. init() builds the view and must come before installToolBar(), which does nothing without
 * the layout; until then the queries give empty results. Wheel events caught by eventFilter() are
 * sent on to a scroll bar, whose value change leads to scrollbars_valueChanged() and the caption
 * bubble.
 */
#include "wkgraphicswidget.h"

#include "abstractflyeritem.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "viewdisplaydata.h"
#include "viewsizeslider.h"
#include "viewtoolbar.h"
#include "wkinfowidget.h"

#include <QCoreApplication>
#include <QCursor>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

WKGraphicsWidget::WKGraphicsWidget(const ViewWidgetContext *context) : AbstractWKWidget(context)
{
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The layout moved the view under m_container and the bubble is the view's child, so one delete
// takes them all. Before init() the pointer is null and the delete does nothing.
WKGraphicsWidget::~WKGraphicsWidget()
{
    // The view and its scroll bars go while this widget can still take their signals.
    delete m_container;
}

bool WKGraphicsWidget::init()
{
    AbstractWKWidget::init();
    m_graphicsView = new GraphicsView(viewWidgetContext(), this);
    m_graphicsView->setUpdateGridOnResize(true);
    GraphicsScene *scene = m_graphicsView->graphicsScene();
    scene->setMargin(5);
    scene->setSpacing(4);
    scene->setItemMargin(5);
    // A starting value only: the saved size_thumbnail replaces it at the end of init() when there
    // is display data.
    scene->setSizeStretch(1);

    m_container = new QWidget(this);
    m_container->setFocusProxy(m_graphicsView);
    m_layout = new QVBoxLayout(m_container);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_graphicsView);
    m_infoWidget = new WKInfoWidget(m_graphicsView);
    m_infoWidget->hide();
    setWidget(m_container);

    connect(m_graphicsView, &GraphicsView::selectionChanged, this, &WKGraphicsWidget::graphicsView_selectionChanged);
    connect(scene, &GraphicsScene::itemDoubleClicked, this, &WKGraphicsWidget::scene_itemDoubleClicked);
    // Both bars are filtered as well as connected, so a wheel turn over a bar, or one that
    // eventFilter() sends to it, also passes through the filter.
    for (QScrollBar *bar : {m_graphicsView->verticalScrollBar(), m_graphicsView->horizontalScrollBar()}) {
        connect(bar, &QAbstractSlider::sliderPressed, this, &WKGraphicsWidget::scrollbars_sliderPressed);
        connect(bar, &QAbstractSlider::sliderReleased, this, &WKGraphicsWidget::scrollbars_sliderReleased);
        connect(bar, &QAbstractSlider::valueChanged, this, &WKGraphicsWidget::scrollbars_valueChanged);
        bar->installEventFilter(this);
    }
    m_graphicsView->installEventFilter(this);
    if (ViewDisplayData *data = viewDisplayData())
        scene->setSizeStretch(data->size_thumbnail);
    return true;
}

void WKGraphicsWidget::installToolBar(ViewToolBar *toolBar)
{
    if (!toolBar || !m_layout)
        return;
    // A slider from an earlier installation is deleted first; setCornerWidget() would only take it
    // out of the layout and leave it a child of the bar.
    qDeleteAll(toolBar->findChildren<ViewSizeSlider *>());
    auto *slider = new ViewSizeSlider(toolBar);
    // Set before the connection below, so that the starting value does not come back as a size
    // change.
    slider->setValue(sizeStretch());
    toolBar->setCornerWidget(Qt::TopRightCorner, slider);
    toolBar->setExpanded(false);
    connect(slider, &ViewSizeSlider::sizeStretchChanged, this, &WKGraphicsWidget::setSizeStretch);
    m_layout->setMenuBar(toolBar);
}

QPersistentModelIndexList WKGraphicsWidget::selectedIndexes() const
{
    return m_graphicsView ? m_graphicsView->selectedIndexes() : QPersistentModelIndexList();
}

QPersistentModelIndexList WKGraphicsWidget::selectedItemIndexes() const
{
    return m_graphicsView ? m_graphicsView->selectedItemIndexes() : QPersistentModelIndexList();
}

AbstractFlyerItem *WKGraphicsWidget::itemUnderCursor() const
{
    if (!m_graphicsView || !m_graphicsView->graphicsScene())
        return nullptr;
    // The live cursor position is used, not that of an event, so the answer holds for the moment
    // of the call.
    const QPoint pos = m_graphicsView->viewport()->mapFromGlobal(QCursor::pos());
    return m_graphicsView->graphicsScene()->flyerAt(m_graphicsView->mapToScene(pos));
}

QPersistentModelIndexList WKGraphicsWidget::indexesUnderCursor() const
{
    // A tile can carry several indexes; the whole list is returned, or an empty one when no tile
    // is under the cursor.
    AbstractFlyerItem *item = itemUnderCursor();
    return item && item->indexes() ? *item->indexes() : QPersistentModelIndexList();
}

int WKGraphicsWidget::sizeStretch() const
{
    return m_graphicsView ? m_graphicsView->sizeStretch() : 0;
}

QBrush WKGraphicsWidget::selectionBrush() const
{
    return QBrush(QColor(0, 82, 153, 255));
}

bool WKGraphicsWidget::hasSelection() const
{
    GraphicsScene *scene = m_graphicsView ? m_graphicsView->graphicsScene() : nullptr;
    // Tiles still waiting for their turn may be selected too.
    return scene && (!scene->selectedItems().isEmpty() || !scene->pendingSelectedIndexes(false).isEmpty());
}

bool WKGraphicsWidget::hasItemUnderCursor() const
{
    return itemUnderCursor() != nullptr;
}

void WKGraphicsWidget::scrollTo(const QModelIndex &index, QAbstractItemView::ScrollHint hint)
{
    if (m_graphicsView)
        m_graphicsView->ensureVisible(index, hint);
}

void WKGraphicsWidget::saveState(ViewDisplayData *data)
{
    if (data && m_graphicsView && m_graphicsView->graphicsScene())
        data->size_thumbnail = m_graphicsView->graphicsScene()->sizeStretch();
}

void WKGraphicsWidget::setSelection(const QPersistentModelIndexList &selection, const QPersistentModelIndex &current)
{
    if (m_graphicsView)
        m_graphicsView->setSelection(selection, current);
}

bool WKGraphicsWidget::dropTiles(int milliseconds)
{
    // Without a scene there are no tiles to drop, and the answer is true.
    GraphicsScene *scene = m_graphicsView ? m_graphicsView->graphicsScene() : nullptr;
    return !scene || scene->dropTiles(milliseconds);
}

void WKGraphicsWidget::setSizeStretch(int stretch)
{
    if (m_graphicsView)
        m_graphicsView->setSizeStretch(stretch);
}

void WKGraphicsWidget::graphicsView_selectionChanged(const QPersistentModelIndexList &selection,
                                                     const QPersistentModelIndex &current)
{
    _q_selectionChanged(selection, current);
}

void WKGraphicsWidget::scene_itemDoubleClicked(AbstractFlyerItem *item)
{
    _q_itemDoubleClicked(item && item->indexes() ? *item->indexes() : QPersistentModelIndexList());
}

void WKGraphicsWidget::scrollbars_sliderPressed()
{
    // Shows the caption as soon as the slider is grabbed, before its value changes.
    scrollbars_valueChanged();
}

void WKGraphicsWidget::scrollbars_sliderReleased()
{
    if (m_infoWidget)
        m_infoWidget->hide();
}

void WKGraphicsWidget::scrollbars_valueChanged()
{
    // Scrolling while the focus is elsewhere shows no caption. eventFilter() gives the view the
    // focus first, so that wheel turns can pass this test.
    if (!m_graphicsView || !m_graphicsView->hasFocus() || !m_graphicsView->verticalScrollBar()->isVisible())
        return;
    GraphicsScene *scene = m_graphicsView->graphicsScene();
    if (!scene)
        return;
    // The probe is half a tile in each direction, around the middle of the view: tiles of 120 x
    // 160 give 60 x 80. It can thus touch a tile even when the exact middle falls in the gap
    // between two.
    const QSize half(qRound(scene->itemSize().width() / 2.0), qRound(scene->itemSize().height() / 2.0));
    QRect probe(QPoint(0, 0), half);
    probe.moveCenter(QPoint((m_graphicsView->width() - 1) / 2, (m_graphicsView->height() - 1) / 2));
    const QList<QGraphicsItem *> found = m_graphicsView->items(probe, Qt::IntersectsItemShape);
    // items() lists the topmost item first. Its type is checked before the static_cast below,
    // since it need not be a tile.
    QGraphicsItem *top = found.isEmpty() ? nullptr : found.first();
    if (!top || top->type() != AbstractFlyerItem::Type)
        return;
    auto *item = static_cast<AbstractFlyerItem *>(top);
    // Record text is plain text inside the caption's markup.
    const QString text = itemDescription(groupedColumn() != -1, item->index()).toHtmlEscaped();
    // Each scroll step that finds a tile shows the bubble anew and restarts the 1000 ms, so it
    // goes one second after the last such step.
    m_infoWidget->showInfos(
        QStringLiteral("<font color=\"white\"><center><b><h2>%1</h2></b></center></font>").arg(text),
        m_graphicsView->viewport(), 1000);
}

bool WKGraphicsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !isEnabled() || !m_graphicsView)
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    m_graphicsView->setFocus(Qt::OtherFocusReason);
    if (watched == m_graphicsView) {
        // The larger part of the turn picks the bar, and a tie goes to the vertical one: x = 30
        // with y = -120 scrolls vertically.
        const bool vertical = qAbs(wheel->angleDelta().y()) >= qAbs(wheel->angleDelta().x());
        QScrollBar *bar = vertical ? m_graphicsView->verticalScrollBar() : m_graphicsView->horizontalScrollBar();
        const int delta = vertical ? wheel->angleDelta().y() : wheel->angleDelta().x();
        // A turn beyond either end is consumed here, so it does not go on to the view.
        if ((delta > 0 && bar->value() == 0) || (delta < 0 && bar->value() == bar->maximum()))
            return true;
        QWheelEvent copy(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                         wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                         Qt::MouseEventSynthesizedByApplication);
        // The copy comes back through this filter with the bar as the watched object, skips this
        // branch and returns false, so that the bar then handles it.
        QCoreApplication::sendEvent(bar, &copy);
        return true;
    }
    // The bar has not moved yet at this point; the value change that follows brings the caption up
    // to date.
    scrollbars_valueChanged();
    return false;
}
