#include "actionitemcommon.h"

#include "actionitem.h"
#include "actionitemcontainer.h"
#include "actionitemdragrecord.h"
#include "actionpaneledits.h"
#include "actionpanelview.h"
#include "actionsearchitem.h"
#include "actiontaglist.h"
#include "dragorigin.h"
#include "gui_actiongraphicsview.h"
#include "gui_activeitemcontainer.h"
#include "gui_itemcontainer.h"
#include "gui_moveelementcommand.h"
#include "gui_searchitem.h"
#include "gui_taglist.h"
#include "panelcontrollerinterface.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>

namespace
{
QSet<const ActionItemCommon *> &liveItems()
{
    static QSet<const ActionItemCommon *> items;
    return items;
}
} // namespace

ActionItemCommon::ActionItemCommon(ActionPanelView *view, GUI_element *element, QWidget *parent)
    : QWidget(parent ? parent : (view ? view->viewport() : nullptr)), m_element(element), m_panelView(view)
{
    liveItems().insert(this);
    setAcceptDrops(true);
}

ActionItemCommon::~ActionItemCommon()
{
    liveItems().remove(this);
}

ActionItemCommon *ActionItemCommon::createItemWidget(ActionPanelView *view, GUI_element *element, QWidget *parent)
{
    ActionItemCommon *widget = nullptr;
    if (auto *tagList = qobject_cast<GUI_tagList *>(element))
        widget = new ActionTagList(view, tagList, parent);
    else if (auto *item = qobject_cast<GUI_actionItem *>(element))
        widget = new ActionItem(view, item, parent);
    else if (auto *folder = qobject_cast<GUI_activeItemContainer *>(element))
        widget = new ActionItemContainer(view, folder);
    else if (qobject_cast<GUI_searchItem *>(element))
        widget = new ActionSearchItem(view, element, parent);
    if (widget)
        widget->show();
    return widget;
}

ActionItemCommon *ActionItemCommon::liveItemWidget(qint64 address)
{
    for (const ActionItemCommon *item : qAsConst(liveItems()))
        if (addressOf(item) == address)
            return const_cast<ActionItemCommon *>(item);
    return nullptr;
}

ActionItemCommon *ActionItemCommon::draggedItemWidget(const QMimeData *data, const QObject *source)
{
    // Another program's drag is not ours, and its addresses mean nothing.
    if (!DragOrigin::isOwn(data, source))
        return nullptr;
    if (!data->hasFormat(ActionItemDragRecord::mimeType()))
        return nullptr;
    QByteArray bytes = data->data(ActionItemDragRecord::mimeType());
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    ActionItemDragRecord record;
    if (!record.fromXml(QString::fromUtf8(bytes), QStringLiteral("dump"), nullptr))
        return nullptr;
    ActionItemCommon *widget = liveItemWidget(record.pointer_widget);
    return widget && widget->activeItem() ? widget : nullptr;
}

GUI_activeItem *ActionItemCommon::activeItem() const
{
    return qobject_cast<GUI_activeItem *>(m_element);
}

void ActionItemCommon::setPanelView(ActionPanelView *view)
{
    m_panelView = view;
}

PanelControllerInterface *ActionItemCommon::proxy() const
{
    return m_panelView ? m_panelView->proxy() : nullptr;
}

bool ActionItemCommon::isHorizontal() const
{
    return m_panelView && m_panelView->orientation() == Qt::Horizontal;
}

bool ActionItemCommon::isDesignerMode() const
{
    PanelControllerInterface *guiProxy = proxy();
    return guiProxy && guiProxy->isDesignerModeEnabled();
}

void ActionItemCommon::refreshLayout()
{
    if (auto *folder = qobject_cast<ActionItemContainer *>(parentWidget()))
        folder->invalidateHeight();
    update();
    if (m_panelView)
        m_panelView->relayout();
}

void ActionItemCommon::setDropIndicator(bool shown, const QPoint &pos)
{
    m_dropIndicatorShown = shown;
    if (!shown) {
        update();
        return;
    }
    m_dropBefore = false;
    m_dropAtFolderEnd = false;
    const bool folder = qobject_cast<GUI_activeItemContainer *>(m_element) != nullptr;
    if (folder && !isHorizontal()) {
        m_dropBefore = pos.y() < ActionItemContainer::headerHeight() / 2;
        if (pos.y() > height() - 10)
            m_dropAtFolderEnd = true;
    } else if (isHorizontal()) {
        m_dropBefore = pos.x() < width() / 2;
    } else {
        m_dropBefore = pos.y() < height() / 2;
    }
    update();
}

void ActionItemCommon::paintBase(QPainter &painter)
{
    const int w = width();
    const int h = height();
    GUI_actionGraphicsView *look = m_panelView ? m_panelView->look() : nullptr;
    if (isHorizontal() && look) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        QColor colour = look->bg_color;
        colour.setAlphaF(0.4);
        painter.setPen(colour);
        painter.drawLine(w - 1, 2, w - 1, h - 4);
    }
    if (m_dropIndicatorShown) {
        QColor colour(Qt::black);
        colour.setAlphaF(0.5);
        painter.setPen(QPen(colour, 1, Qt::DotLine));
        if (isHorizontal()) {
            const int x = m_dropBefore ? 2 : w - 2;
            painter.drawLine(x, 5, x, h - 5);
        } else {
            const int y = m_dropBefore ? 2 : h - 2;
            painter.drawLine(5, y, w - 5, y);
        }
    }
}

void ActionItemCommon::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    paintBase(painter);
}

void ActionItemCommon::mousePressEvent(QMouseEvent *event)
{
    if (isDesignerMode() && event->button() == Qt::LeftButton) {
        m_dragArmed = true;
        m_pressPosition = event->pos();
    }
    if ((event->buttons() & Qt::RightButton) && !isDesignerMode()) {
        if (PanelControllerInterface *guiProxy = proxy())
            guiProxy->showDesignerLockedMessage(this);
    }
}

void ActionItemCommon::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (isDesignerMode() && (event->buttons() & Qt::LeftButton)) {
        if (m_panelView)
            m_panelView->editItem(this);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
    if (!isDesignerMode())
        if (PanelControllerInterface *guiProxy = proxy())
            guiProxy->showDesignerLockedMessage(this);
}

void ActionItemCommon::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_dragArmed || !m_panelView)
        return;
    // Ten times the platform distance: a click with a shaky hand must not move an item.
    if ((event->pos() - m_pressPosition).manhattanLength() < 10 * QApplication::startDragDistance())
        return;
    ActionItemDragRecord record;
    record.pointer_widget = addressOf(this);
    auto *data = DragOrigin::mark(new QMimeData);
    data->setData(ActionItemDragRecord::mimeType(), record.toXml(QStringLiteral("dump"), true, false).toUtf8());
    auto *drag = new QDrag(m_panelView);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

void ActionItemCommon::contextMenuEvent(QContextMenuEvent *event)
{
    if (!isDesignerMode() || !m_panelView)
        return;
    QMenu menu(m_panelView);
    ActionPanelView::buildContextMenu(&menu, m_panelView, this);
    menu.exec(event->globalPos());
}

void ActionItemCommon::dragEnterEvent(QDragEnterEvent *event)
{
    if (isDesignerMode() && event->mimeData()->hasFormat(ActionItemDragRecord::mimeType())) {
        event->acceptProposedAction();
        setDropIndicator(true, event->pos());
    }
}

void ActionItemCommon::dragMoveEvent(QDragMoveEvent *event)
{
    if (isDesignerMode() && event->mimeData()->hasFormat(ActionItemDragRecord::mimeType())) {
        event->acceptProposedAction();
        setDropIndicator(true, event->pos());
    }
}

void ActionItemCommon::dragLeaveEvent(QDragLeaveEvent *event)
{
    if (isDesignerMode()) {
        m_dragArmed = false;
        setDropIndicator(false, QPoint(-1, -1));
        event->accept();
    }
}

bool ActionItemCommon::dropMoveFor(ActionItemCommon *dragged, DropMove *move) const
{
    PanelControllerInterface *guiProxy = proxy();
    GUI_activeItem *source = dragged ? dragged->activeItem() : nullptr;
    GUI_activeItem *target = activeItem();
    if (!guiProxy || !source || !target || !m_panelView || !m_panelView->look())
        return false;
    GUI_itemContainer *sourceContainer = guiProxy->containerItems(source->guiId());
    if (!sourceContainer)
        return false;
    const bool sourceIsFolder = qobject_cast<GUI_activeItemContainer *>(source) != nullptr;
    if (sourceIsFolder && isHorizontal())
        return false;
    move->fromIndex = sourceContainer->indexOfItem(source);
    move->fromId = sourceContainer->containerId();
    move->elementId = source->guiId();

    auto *targetFolder = qobject_cast<GUI_activeItemContainer *>(target);
    GUI_itemContainer *targetContainer = nullptr;
    if (!targetFolder) {
        targetContainer = guiProxy->containerItems(target->guiId());
        if (!targetContainer)
            return false;
        move->toIndex = targetContainer->indexOfItem(target) + (m_dropBefore ? 0 : 1);
    } else if (m_dropBefore) {
        targetContainer = guiProxy->containerItems(target->guiId());
        if (!targetContainer)
            return false;
        move->toIndex = targetContainer->indexOfItem(target);
    } else if (!m_dropAtFolderEnd) {
        targetContainer = targetFolder;
        move->toIndex = 0;
    } else {
        GUI_actionGraphicsView *panel = m_panelView->look();
        move->toId = panel->containerId();
        move->toIndex = panel->items().size();
        return true;
    }
    move->toId = targetContainer->containerId();
    // Indexes count the places left once the source is out.
    if (targetContainer == sourceContainer && move->fromIndex < move->toIndex)
        --move->toIndex;
    return true;
}

void ActionItemCommon::dropEvent(QDropEvent *event)
{
    if (!isDesignerMode())
        return;
    setDropIndicator(false, QPoint(-1, -1));
    m_dragArmed = false;
    ActionItemCommon *dragged = draggedItemWidget(event->mimeData(), event->source());
    DropMove move;
    if (!dragged || !dropMoveFor(dragged, &move))
        return;
    event->acceptProposedAction();
    ActionPanelEdits::pushOrTell(
        this, proxy(),
        new GUI_MoveElementCommand(proxy(), move.fromId, move.fromIndex, move.toId, move.toIndex, move.elementId));
}
