#include "actionpanelview.h"

#include "actionitem.h"
#include "actionitemcommon.h"
#include "actionitemcontainer.h"
#include "anchoritemmenu.h"
#include "generalutil.h"
#include "gui_actiongraphicsview.h"
#include "gui_actionitem.h"
#include "gui_activeitemcontainer.h"
#include "gui_collection.h"
#include "gui_itemcontainer.h"
#include "panelcontrollerinterface.h"
#include "systemutil.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

ActionPanelView::ActionPanelView(QWidget *parent, PanelControllerInterface *proxy, GUI_actionGraphicsView *look)
    : QScrollArea(parent), m_proxy(proxy), m_look(look)
{
    setFrameStyle(0);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setAcceptDrops(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ActionPanelView::scrollVerticalChanged);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &ActionPanelView::scrollVerticalChanged);
    // A scroll bar that comes or goes changes the viewport's width without resizing the view.
    viewport()->installEventFilter(this);
    rebuild();
}

ActionPanelView::~ActionPanelView() = default;

Qt::Orientation ActionPanelView::orientation() const
{
    return m_look ? m_look->orientation() : Qt::Vertical;
}

GUI_actionPanel *ActionPanelView::panelElement() const
{
    return m_look;
}

QList<GUI_element *> ActionPanelView::topLevelElements() const
{
    QList<GUI_element *> result;
    if (!m_look)
        return result;
    for (XmlObjectMapping *entry : m_look->items())
        if (auto *element = qobject_cast<GUI_element *>(entry))
            result.append(element);
    return result;
}

ActionItemCommon *ActionPanelView::itemWidget(GUI_element *element) const
{
    if (!element)
        return nullptr;
    const auto children = viewport()->findChildren<ActionItemCommon *>(QString(), Qt::FindDirectChildrenOnly);
    for (ActionItemCommon *child : children)
        if (child->element() == element)
            return child;
    return nullptr;
}

QWidget *ActionPanelView::widgetForElement(GUI_element *element) const
{
    return m_proxy ? m_proxy->actionPanelViewFor(element) : nullptr;
}

void ActionPanelView::rebuild()
{
    delete m_anchorMenu;
    // The counts shown stay with their elements: only a changed filter is counted again.
    QHash<QString, int> counters;
    const auto children = findChildren<ActionItemCommon *>();
    for (ActionItemCommon *child : children) {
        if (auto *item = qobject_cast<ActionItem *>(child))
            if (item->actionElement())
                counters.insert(item->actionElement()->guiId(), item->counter());
        // Gone from the layout at once, deleted later: a handler of the widget may be running.
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
    for (GUI_element *element : topLevelElements())
        ActionItemCommon::createItemWidget(this, element, nullptr);
    if (!counters.isEmpty()) {
        for (ActionItem *item : findChildren<ActionItem *>()) {
            const auto found =
                item->actionElement() ? counters.constFind(item->actionElement()->guiId()) : counters.constEnd();
            if (found != counters.constEnd())
                item->setCounter(found.value());
        }
    }
    m_anchorMenu = new AnchorItemMenu(this);
    m_anchorMenu->hide();
    loadGraphics();
    if (!m_overlay)
        m_overlay = new ActionPanelViewForegroundWidget(viewport());
    relayout();
}

void ActionPanelView::loadGraphics()
{
    m_picture = QImage();
    if (m_look && !m_look->picture.isEmpty() && m_proxy) {
        const QString path = m_proxy->resolveImagePath(m_look->picture);
        if (!path.isEmpty())
            m_picture = SystemUtil::readImage(path);
    }
    if (m_picture.height() > 250)
        m_picture = m_picture.scaled(1000, 250, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_faintPicture = m_picture;
    if (!m_faintPicture.isNull()) {
        GeneralUtil::tintImageByGray(m_faintPicture, m_look->bg_color_gradient);
        GeneralUtil::setImageOpacity(m_faintPicture, 0.2);
    }
    m_labelFont = QFont(QStringLiteral("Arial"), 12);
    m_labelFont.setPixelSize(12);
    m_folderFont = QFont(QStringLiteral("Arial"), 12);
    m_folderFont.setPixelSize(11);
    m_counterFont = QFont(QStringLiteral("Arial"), 12);
    m_counterFont.setPixelSize(11);
    const QFontMetrics metrics(m_labelFont);
    m_textHeight = metrics.boundingRect(QStringLiteral("ABC")).height();
    m_lineHeight = int(1.5 * m_textHeight);
}

QSize ActionPanelView::counterBoxSize(int count) const
{
    const QRect bound = QFontMetrics(m_counterFont).boundingRect(QString::number(count));
    return QSize(qMax(bound.width(), bound.height()) + 8, bound.height() + 4);
}

void ActionPanelView::relayout()
{
    m_laidOutWidth = viewport()->width();
    if (orientation() == Qt::Vertical)
        relayoutVertical();
    else
        relayoutHorizontal();
}

void ActionPanelView::relayoutVertical()
{
    m_contentHeight = 0;
    if (m_anchorMenu)
        m_anchorMenu->hide();
    int y = m_textHeight;
    for (GUI_element *element : topLevelElements()) {
        ActionItemCommon *widget = itemWidget(element);
        if (!widget)
            continue;
        widget->show();
        widget->updateLayout();
        widget->moveItem(0, y);
        y += widget->itemGeometry().height();
    }
    m_contentHeight = y;
    const int h = qMax(height(), m_contentHeight);
    viewport()->resize(viewport()->width(), h);
    if (m_overlay) {
        m_overlay->setGeometry(viewport()->width() - 11, 0, 11, h);
        m_overlay->show();
        m_overlay->raise();
    }
    verticalScrollBar()->setRange(0, qMax(0, h - height()));
    horizontalScrollBar()->setRange(0, qMax(0, viewport()->width() - width()));
    verticalScrollBar()->setPageStep(h);
    horizontalScrollBar()->setPageStep(viewport()->width());
    scrollVerticalChanged(0);
}

void ActionPanelView::relayoutHorizontal()
{
    m_contentHeight = 0;
    if (m_anchorMenu)
        m_anchorMenu->hide();
    // The shadow belongs to the edge of a column only.
    if (m_overlay)
        m_overlay->hide();
    QList<GUI_element *> hidden;
    bool overflow = false;
    const int limit = viewport()->width() - m_anchorReserve;
    int lastFit = 0;
    int x = 0;
    for (GUI_element *element : topLevelElements()) {
        if (ActionItemCommon *widget = itemWidget(element)) {
            widget->updateLayout();
            widget->moveItem(x, 0);
            x += widget->itemGeometry().width();
            widget->setVisible(x < limit);
            if (x >= limit) {
                if (auto *folder = qobject_cast<GUI_activeItemContainer *>(element)) {
                    for (GUI_activeItem *item : folder->items())
                        hidden.append(item);
                } else {
                    hidden.append(element);
                }
            }
        }
        if (x < limit) {
            lastFit = x;
        } else if (m_anchorMenu) {
            overflow = true;
            m_anchorMenu->setGeometry(lastFit, 0, viewport()->width() - 15 - lastFit, viewport()->height());
            m_anchorMenu->setElements(hidden);
        }
    }
    if (m_anchorMenu) {
        m_anchorMenu->setVisible(overflow);
        if (overflow)
            m_anchorMenu->raise();
    }
}

void ActionPanelView::scrollVerticalChanged(int value)
{
    Q_UNUSED(value)
    viewport()->move(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void ActionPanelView::paintEvent(QPaintEvent *event)
{
    QScrollArea::paintEvent(event);
    QPainter painter(viewport());
    paintBackground(painter);
}

void ActionPanelView::paintBackground(QPainter &painter)
{
    if (!m_look)
        return;
    const int w = viewport()->width();
    const int h = viewport()->height();
    const int p = m_picture.height();
    painter.fillRect(0, 0, w, h, m_look->bg_color);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (orientation() == Qt::Horizontal) {
        const int g = int(h * 0.6);
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(w, 0);
        path.lineTo(w - 6, g);
        path.lineTo(6, g);
        path.closeSubpath();
        QLinearGradient gloss(0, 0, 0, g);
        gloss.setColorAt(0, QColor(255, 255, 255, int(0.6 * 255)));
        gloss.setColorAt(0.9, QColor(255, 255, 255, int(0.1 * 255)));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        painter.fillPath(path, gloss);
        return;
    }
    QLinearGradient top(0, 0, 0, 40);
    top.setColorAt(0, QColor(255, 255, 255, int(0.2 * 255)));
    top.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 1, 39)), top);
    const QColor gradient = m_look->bg_color_gradient.isValid() ? m_look->bg_color_gradient : m_look->bg_color;
    QLinearGradient middle(0, 40, 0, h - p);
    middle.setColorAt(0, QColor(0, 0, 0, 0));
    middle.setColorAt(1, gradient);
    if (int(h - p) > 40)
        painter.fillRect(QRect(QPoint(0, 40), QPoint(w - 1, int(h - p))), middle);
    if (!m_faintPicture.isNull()) {
        painter.fillRect(QRect(0, h - p, w, m_faintPicture.height()), gradient);
        painter.drawImage(0, h - p, m_faintPicture);
    }
    if (!m_picture.isNull() && int(h - p) - m_contentHeight >= 0)
        painter.drawImage(0, h - p, m_picture);
}

void ActionPanelView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

bool ActionPanelView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::Resize && viewport()->width() != m_laidOutWidth)
        relayout();
    return QScrollArea::eventFilter(watched, event);
}

void ActionPanelView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        relayout();
    else
        QScrollArea::changeEvent(event);
}

// --- Selection ---

void ActionPanelView::unselectItems(bool allPanels)
{
    if (allPanels) {
        if (m_proxy)
            m_proxy->unselectAllPanelItems();
        return;
    }
    for (GUI_element *element : topLevelElements())
        if (ActionItemCommon *widget = itemWidget(element))
            widget->unselect();
}

ActionItem *ActionPanelView::actionItemFor(GUI_element *element) const
{
    if (!element)
        return nullptr;
    if (auto *item = qobject_cast<ActionItem *>(itemWidget(element)))
        return item;
    for (GUI_element *top : topLevelElements())
        if (auto *folder = qobject_cast<ActionItemContainer *>(itemWidget(top)))
            if (ActionItem *child = folder->childItemFor(element))
                return child;
    return nullptr;
}

void ActionPanelView::setItemSelected(GUI_element *element, bool selected)
{
    if (ActionItem *item = actionItemFor(element))
        selected ? item->select() : item->unselect();
}

QList<GUI_actionItem *> ActionPanelView::selectedActionItems() const
{
    QList<GUI_actionItem *> result;
    for (GUI_element *element : topLevelElements()) {
        ActionItemCommon *widget = itemWidget(element);
        if (auto *item = qobject_cast<ActionItem *>(widget)) {
            if (item->isSelected())
                if (auto *actionElement = qobject_cast<GUI_actionItem *>(element))
                    result.append(actionElement);
        } else if (auto *folder = qobject_cast<ActionItemContainer *>(widget)) {
            result.append(folder->selectedChildElements());
        }
    }
    return result;
}

bool ActionPanelView::setItemCounter(GUI_element *element, int count)
{
    ActionItem *item = actionItemFor(element);
    if (!item)
        return false;
    item->setCounter(count);
    return true;
}

void ActionPanelView::menuTriggerAction(bool checked)
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const qint64 address = action->data().toLongLong();
    // The address is only compared with the panel's own elements.
    for (GUI_element *element : topLevelElements()) {
        ActionItemCommon *widget = itemWidget(element);
        if (ActionItemCommon::addressOf(element) == address && qobject_cast<ActionItem *>(widget)) {
            if (m_proxy)
                m_proxy->activatePanelItem(element, nullptr);
        }
        if (auto *folder = qobject_cast<ActionItemContainer *>(widget))
            folder->setChildSelected(address, checked);
    }
}

// --- Layout commands ---

namespace
{
ActionPanelView *viewOfPanel(PanelControllerInterface *proxy, GUI_element *panel)
{
    return qobject_cast<ActionPanelView *>(proxy->actionPanelViewFor(panel));
}

int clampedIndex(int index, int count)
{
    return qBound(0, index, count);
}
} // namespace

bool ActionPanelView::insertGuiElement(PanelControllerInterface *proxy, const QString &containerId, int index,
                                       GUI_activeItem *element)
{
    if (!proxy || !element)
        return false;
    GUI_element *container = proxy->findGuiElement(containerId);
    if (!container && proxy->layout() && proxy->layout()->centralPanel() &&
        proxy->layout()->centralPanel()->guiId() == containerId)
        container = proxy->layout()->centralPanel();
    bool inserted = false;
    if (auto *panel = qobject_cast<GUI_actionPanel *>(container)) {
        panel->insertItem(element, clampedIndex(index, panel->items().size()));
        if (ActionPanelView *view = viewOfPanel(proxy, panel))
            ActionItemCommon::createItemWidget(view, element, nullptr);
        inserted = true;
    } else if (auto *folder = qobject_cast<GUI_activeItemContainer *>(container)) {
        // Folders hold no folders.
        if (qobject_cast<GUI_activeItemContainer *>(element))
            return false;
        folder->insertItem(element, clampedIndex(index, folder->itemList.items.size()));
        if (auto *folderWidget = qobject_cast<ActionItemContainer *>(proxy->actionPanelViewFor(folder))) {
            ActionItemCommon::createItemWidget(folderWidget->panelView(), element, folderWidget);
            folderWidget->invalidateHeight();
        }
        inserted = true;
    }
    proxy->relayoutActionPanels();
    return inserted;
}

bool ActionPanelView::moveGuiElement(PanelControllerInterface *proxy, const QString &fromId, int fromIndex,
                                     const QString &toId, int toIndex, const QString &elementId)
{
    Q_UNUSED(fromIndex)
    if (!proxy)
        return false;
    auto *element = qobject_cast<GUI_activeItem *>(proxy->findGuiElement(elementId));
    GUI_element *target = proxy->findGuiElement(toId);
    GUI_itemContainer *from = proxy->containerById(fromId);
    GUI_itemContainer *to = proxy->containerById(toId);
    if (!element || !target || !from || !to)
        return false;
    if (qobject_cast<GUI_activeItemContainer *>(element) && qobject_cast<GUI_activeItemContainer *>(target))
        return false;
    // The element must be where the command says it is, or it would sit in two lists.
    if (from->indexOfItem(element) < 0)
        return false;
    auto *targetFolderWidget = qobject_cast<ActionItemContainer *>(proxy->actionPanelViewFor(target));
    ActionItemCommon *elementWidget = nullptr;
    if (auto *fromElement = proxy->findGuiElement(fromId)) {
        QWidget *holder = proxy->actionPanelViewFor(fromElement);
        if (auto *view = qobject_cast<ActionPanelView *>(holder))
            elementWidget = view->itemWidget(element);
        else if (auto *folderWidget = qobject_cast<ActionItemContainer *>(holder))
            for (ActionItemCommon *child : folderWidget->childWidgets())
                if (child->element() == element)
                    elementWidget = child;
    }
    // Taken out here, from the container that holds it, so that it is in exactly one list.
    if (auto *panel = qobject_cast<GUI_actionPanel *>(proxy->findGuiElement(fromId)))
        panel->actions.items.removeOne(element);
    else if (auto *folder = qobject_cast<GUI_activeItemContainer *>(proxy->findGuiElement(fromId)))
        folder->takeItem(element);
    int count = 0;
    if (auto *panel = qobject_cast<GUI_actionPanel *>(target))
        count = panel->items().size();
    else if (auto *folder = qobject_cast<GUI_activeItemContainer *>(target))
        count = folder->itemList.items.size();
    to->insertItem(element, clampedIndex(toIndex, count));

    ActionPanelView *targetView = targetFolderWidget ? targetFolderWidget->panelView() : viewOfPanel(proxy, target);
    if (elementWidget) {
        elementWidget->refreshLayout();
        if (targetFolderWidget)
            elementWidget->setParent(targetFolderWidget);
        else if (targetView)
            elementWidget->setParent(targetView->viewport());
        if (targetFolderWidget || targetView) {
            elementWidget->refreshLayout();
            elementWidget->setPanelView(targetView);
            elementWidget->show();
        } else {
            // Moved to a panel no view shows.
            elementWidget->hide();
            elementWidget->deleteLater();
        }
    }
    if (targetFolderWidget)
        targetFolderWidget->invalidateHeight();
    if (targetView)
        targetView->relayout();
    proxy->relayoutActionPanels();
    return true;
}

// --- Overlay ---

ActionPanelViewForegroundWidget::ActionPanelViewForegroundWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ActionPanelViewForegroundWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const int w = width();
    const int h = height();
    QLinearGradient shadow(w - 5, 0, w, 0);
    shadow.setColorAt(0, QColor(0, 0, 0, 0));
    shadow.setColorAt(1, QColor(0, 0, 0, int(0.3 * 255)));
    painter.fillRect(QRect(QPoint(w - 5, 0), QPoint(w - 1, h - 1)), shadow);
}

void ActionPanelView::elementInserted(GUI_activeItem *element)
{
    Q_UNUSED(element)
    rebuild();
}

void ActionPanelView::elementRemoved(GUI_activeItem *element)
{
    Q_UNUSED(element)
    rebuild();
}

void ActionPanelView::elementMoved(GUI_activeItem *element)
{
    Q_UNUSED(element)
    rebuild();
}

void ActionPanelView::elementChanged(GUI_activeItem *element)
{
    Q_UNUSED(element)
    rebuild();
}
