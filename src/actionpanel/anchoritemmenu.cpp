#include "anchoritemmenu.h"

#include "actionpanelview.h"
#include "gui_actioncustomview.h"
#include "gui_actionfilter.h"
#include "gui_actiongraphicsview.h"
#include "gui_actionitem.h"
#include "panelcontrollerinterface.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>

AnchorItemMenu::AnchorItemMenu(ActionPanelView *view) : QWidget(view), m_panelView(view) {}

void AnchorItemMenu::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (!m_panelView || m_panelView->orientation() != Qt::Horizontal || !m_panelView->look())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int xr = width() - 1;
    const int yb = height() - 4;
    QColor separator = m_panelView->look()->bg_color;
    separator.setAlphaF(0.4);
    painter.setPen(separator);
    painter.drawLine(xr, 2, xr, yb);
    const int middle = yb / 2;
    QPolygon arrow;
    arrow << QPoint(xr - 20, middle - 8) << QPoint(xr - 10, middle - 8) << QPoint(xr - 15, middle - 3);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow);
}

QMenu *AnchorItemMenu::buildMenu()
{
    auto *menu = new QMenu(m_panelView);
    PanelControllerInterface *proxy = m_panelView ? m_panelView->proxy() : nullptr;
    OpenCollectionInterface *collection = proxy ? proxy->openCollection() : nullptr;
    for (GUI_element *element : qAsConst(m_elements)) {
        auto *item = qobject_cast<GUI_actionItem *>(element);
        if (!item)
            continue;
        QAction *action = menu->addAction(GUI_actionItem::icon(collection, item, false), item->labelText());
        action->setData(qint64(reinterpret_cast<quintptr>(item)));
        action->setCheckable(qobject_cast<GUI_actionFilter *>(item) || qobject_cast<GUI_actionCustomView *>(item));
        if (m_panelView)
            connect(action, &QAction::triggered, m_panelView, &ActionPanelView::menuTriggerAction);
    }
    return menu;
}

void AnchorItemMenu::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    QMenu *menu = buildMenu();
    menu->exec(QCursor::pos());
    delete menu;
}
