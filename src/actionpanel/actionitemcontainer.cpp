/*
 * Lays out and paints a folder of a panel: in a vertical panel a header strip with the items
 * stacked below it, in a horizontal one just the items side by side. A header click flips the open
 * state and starts the time line, whose frames are heights; each step stores one in
 * m_currentHeight and asks the panel view to lay out again. updateLayout keeps that height while
 * the time line runs and otherwise computes it from the items. Measured heights hold until
 * invalidateHeight clears them, and the walks over the items go through childWidgets, so they
 * share the folder's order.
 */
#include "actionitemcontainer.h"

#include "actionitem.h"
#include "actionpanelview.h"
#include "gui_actiongraphicsview.h"
#include "gui_actionitem.h"
#include "gui_activeitemcontainer.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

ActionItemContainer::ActionItemContainer(ActionPanelView *view, GUI_activeItemContainer *element)
    : ActionItemCommon(view, element, nullptr), m_folderElement(element), m_timeLine(200)
{
    for (GUI_activeItem *item : element->items()) {
        // Folders hold no folders; a file that has one shows it nowhere.
        if (qobject_cast<GUI_activeItemContainer *>(item))
            continue;
        // The new widget gets this one as its parent, which is how childWidgets finds it later.
        ActionItemCommon::createItemWidget(view, item, this);
    }
    connect(&m_timeLine, &QTimeLine::valueChanged, this, &ActionItemContainer::onTimeLineOpening);
}

// Takes the direct child widgets and picks them by walking the folder's items. A widget whose
// element has left the folder drops out of the result, and the contains check keeps a widget from
// being listed twice.
QList<ActionItemCommon *> ActionItemContainer::childWidgets() const
{
    // In the folder's order, which the widgets' creation order may no longer be after moves.
    QList<ActionItemCommon *> children = findChildren<ActionItemCommon *>(QString(), Qt::FindDirectChildrenOnly);
    QList<ActionItemCommon *> ordered;
    for (GUI_activeItem *item : m_folderElement->items())
        for (ActionItemCommon *child : qAsConst(children))
            if (child->element() == item && !ordered.contains(child))
                ordered.append(child);
    return ordered;
}

// Forgets the measured height, so the next updateLayout measures the items anew and, in a vertical
// panel, reads the open state from the element again. Until then the height is the bare header.
void ActionItemContainer::invalidateHeight()
{
    m_fullHeight = -1;
    m_laidOut = false;
    m_currentHeight = headerHeight();
}

// Adds up the header, the items and 10 pixels of padding when open, or the header alone when
// closed, plus the bottom margin. Two items 20 high give 25 + 40 + 10 + 5 = 80 open and 25 + 5 =
// 30 closed.
int ActionItemContainer::contentHeight(bool open)
{
    if (open && m_fullHeight >= 0)
        return m_fullHeight;
    int h = headerHeight();
    if (open) {
        for (ActionItemCommon *child : childWidgets()) {
            child->updateLayout();
            h += child->height();
        }
        h += 10;
        m_fullHeight = h;
    }
    return h + m_bottomMargin;
}

void ActionItemContainer::toggleExpanded()
{
    if (!m_folderElement->expandable)
        return;
    m_expanded = !m_expanded;
    // The element must follow the widget, because updateLayout takes the state from it after
    // invalidateHeight.
    m_folderElement->expanded = m_expanded;
    m_timeLine.setFrameRange(m_currentHeight, contentHeight(m_expanded));
    // A running time line is not started again; it goes on with the new range.
    if (m_timeLine.state() != QTimeLine::Running)
        m_timeLine.start();
}

// The current frame is the height reached between the two ends of the range. It is stored before
// the relayout because updateLayout takes m_currentHeight as it stands while the time line runs.
void ActionItemContainer::onTimeLineOpening(qreal value)
{
    Q_UNUSED(value)
    m_currentHeight = m_timeLine.currentFrame();
    if (m_panelView)
        m_panelView->relayout();
}

// Shows the items only at full progress in an open folder. updateLayout passes 1.0 or 0.0, so
// opening shows them at once, clipped by Qt to the growing folder, and closing hides them before
// the folder shrinks.
void ActionItemContainer::setChildrenVisible(qreal progress)
{
    const bool visible = m_expanded && qFuzzyCompare(progress, 1.0);
    for (ActionItemCommon *child : childWidgets())
        child->setVisible(visible);
}

void ActionItemContainer::unselect()
{
    for (ActionItemCommon *child : childWidgets())
        child->unselect();
}

void ActionItemContainer::setChildSelected(qint64 address, bool selected)
{
    for (ActionItemCommon *child : childWidgets()) {
        if (addressOf(child->element()) != address)
            continue;
        // select is not part of the base class, so the cast is needed; a child of another kind is
        // passed over.
        if (auto *item = qobject_cast<ActionItem *>(child))
            selected ? item->select() : item->unselect();
    }
}

void ActionItemContainer::setChildSelected(GUI_element *element, bool selected)
{
    if (ActionItem *item = childItemFor(element))
        selected ? item->select() : item->unselect();
}

// Stops at the first widget showing the element. Null comes back both when there is none and when
// that widget is not an ActionItem.
ActionItem *ActionItemContainer::childItemFor(GUI_element *element) const
{
    for (ActionItemCommon *child : childWidgets())
        if (child->element() == element)
            return qobject_cast<ActionItem *>(child);
    return nullptr;
}

QList<GUI_actionItem *> ActionItemContainer::selectedChildElements() const
{
    QList<GUI_actionItem *> result;
    for (ActionItemCommon *child : childWidgets()) {
        auto *item = qobject_cast<ActionItem *>(child);
        if (item && item->isSelected())
            result.append(item->actionElement());
    }
    return result;
}

// Leaves the folder at position 0, 0, so it has to be moved into place after this call, as the
// items are here.
void ActionItemContainer::updateLayout()
{
    if (!m_panelView)
        return;
    // A folder that cannot be toggled is forced open in both the element and the widget, since no
    // click could open it. Each change drops the measured height, so the code below measures
    // again.
    if (!m_folderElement->expandable) {
        if (!m_folderElement->expanded) {
            m_folderElement->expanded = true;
            invalidateHeight();
        }
        if (!m_expanded) {
            m_expanded = true;
            invalidateHeight();
        }
    }
    const QRect viewport = m_panelView->viewportRect();
    if (!isHorizontal()) {
        if (!m_laidOut) {
            m_laidOut = true;
            m_expanded = m_folderElement->expanded;
            // contentHeight caches its sum before adding the margin. Storing the returned value
            // puts the margin into the cache, so the next line reads 80 and not 75 for two open
            // items 20 high.
            m_fullHeight = contentHeight(true);
            m_currentHeight = contentHeight(m_expanded);
        }
        setChildrenVisible(m_expanded ? 1.0 : 0.0);
        int y = headerHeight();
        int total = headerHeight();
        // Each item is sized before it is placed because its height sets the next y: heights 20
        // and 30 put the items at 25 and 45. In a closed folder they are still placed but add
        // nothing to the total.
        for (ActionItemCommon *child : childWidgets()) {
            child->updateLayout();
            child->moveItem(0, y);
            y += child->height();
            if (m_expanded)
                total += child->height();
        }
        if (m_expanded)
            total += 10;
        total += m_bottomMargin;
        // During the animation the time line's height must stand; writing the total here would
        // jump to the final height at the first step.
        if (m_timeLine.state() != QTimeLine::Running)
            m_currentHeight = total;
        setGeometry(0, 0, viewport.width(), m_currentHeight);
        if (parentWidget())
            parentWidget()->update();
    } else {
        if (!m_laidOut) {
            // A horizontal panel shows the items whatever the element's state is, and this does
            // not write to the element.
            m_expanded = true;
            m_laidOut = true;
            m_currentHeight = contentHeight(true);
        }
        // Widths 60, 40 and 50 put the items at 0, 60 and 100 and make the folder 150 wide.
        int x = 0;
        for (ActionItemCommon *child : childWidgets()) {
            child->updateLayout();
            child->moveItem(x, 0);
            child->show();
            x += child->width();
        }
        setGeometry(0, 0, x, viewport.height());
    }
}

void ActionItemContainer::handleHeaderClick(QMouseEvent *event)
{
    // Both ends count, so rows 0 to 25 belong to the header.
    if (event->button() == Qt::LeftButton && event->pos().y() >= 0 && event->pos().y() <= headerHeight())
        toggleExpanded();
}

void ActionItemContainer::mousePressEvent(QMouseEvent *event)
{
    handleHeaderClick(event);
    ActionItemCommon::mousePressEvent(event);
}

// Qt delivers the second press of a fast pair as a double click, so the header has to be handled
// here too, or that press would not toggle. Left of x = 30, around the arrow, it is ignored and
// just the first press counts. Right of it, designer mode edits the folder instead.
void ActionItemContainer::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int x = event->pos().x();
    if (x < 30)
        return;
    if (isDesignerMode() && x > 30) {
        if (m_panelView)
            m_panelView->editItem(this);
        return;
    }
    handleHeaderClick(event);
}

void ActionItemContainer::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const int w = width();
    const int h = height();
    GUI_actionGraphicsView *look = m_panelView ? m_panelView->look() : nullptr;
    if (!isHorizontal()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        QLinearGradient gloss(QPointF(-1, 3), QPointF(-1, 13.5));
        gloss.setColorAt(0, QColor(255, 255, 255, 0));
        gloss.setColorAt(1, QColor(255, 255, 255, int(0.4 * 255)));
        painter.fillRect(QRectF(-1, 3, w + 2, 10.5), gloss);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QColor(255, 255, 255, int(0.4 * 255)));
        painter.drawLine(-1, 1, w + 1, 1);
        // Five pixels below the body are left for the shadow, but the body is at least 27 high: a
        // closed folder of 30 gets 27, not 25.
        const int bodyHeight = qMax(h - 5, 27);
        // The rectangle reaches past both sides, so the outline's vertical edges fall outside the
        // widget and only the horizontal ones show.
        const QRectF body(-1, 0, w + 2, bodyHeight + 0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, int(0.15 * 255)));
        painter.drawRect(body);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QColor(0, 0, 0, int(0.35 * 255)));
        painter.drawRect(body);
        painter.setPen(QColor(255, 255, 255, int(0.3 * 255)));
        painter.drawLine(-1, bodyHeight - 1, w + 1, bodyHeight - 1);
        QLinearGradient shadow(QPointF(0, body.bottom()), QPointF(0, body.bottom() + 5));
        shadow.setColorAt(0, QColor(0, 0, 0, int(0.1 * 255)));
        shadow.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(QRectF(-1, body.bottom(), w + 2, 5), shadow);
        const int c = 13;
        if (m_folderElement->expandable) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, int(0.5 * 255)));
            QPolygon arrow;
            // Open, the corners (9, 10), (21, 10) and (15, 16) point down; closed, (12, 7), (18,
            // 13) and (12, 19) point right.
            if (m_expanded)
                arrow << QPoint(9, c - 3) << QPoint(21, c - 3) << QPoint(15, c + 3);
            else
                arrow << QPoint(12, c - 6) << QPoint(18, c) << QPoint(12, c + 6);
            painter.drawPolygon(arrow);
        }
        if (look && m_panelView) {
            const int left = m_folderElement->expandable ? 25 : 15;
            const QRect title(left, 0, w + 2 - left, 27);
            painter.setPen(look->text_color1);
            // The font is set before the metrics are read; otherwise the title would be shortened
            // by another font's widths.
            painter.setFont(m_panelView->folderFont());
            const QString text =
                painter.fontMetrics().elidedText(m_folderElement->labelText(), Qt::ElideRight, title.width());
            painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
    if (m_dropIndicatorShown) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(0, 0, 0, int(0.5 * 255)), 1, Qt::DotLine));
        if (isHorizontal()) {
            const int x = m_dropBefore ? 2 : w - 2;
            // In a vertical panel the line marks one of three places: the top edge, the bottom
            // edge, or y = 23, just inside the lower end of the header.
            painter.drawLine(x, 5, x, h - 5);
        } else if (m_dropBefore) {
            painter.drawLine(5, 2, w - 5, 2);
        } else if (m_dropAtFolderEnd) {
            painter.drawLine(5, h - 3, w - 5, h - 3);
        } else {
            painter.drawLine(5, 23, w - 5, 23);
        }
    }
}
