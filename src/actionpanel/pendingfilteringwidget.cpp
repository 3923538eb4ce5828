/*
 * Shows a centred, wrapped notice where a filter editor would stand; setFilterData ignores both
 * arguments, so the target keeps its content.
 */
#include "pendingfilteringwidget.h"

PendingFilteringWidget::PendingFilteringWidget(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setStyleSheet(QStringLiteral("color: white; font-size: 11px;"));
    setText(tr("The filter editor is not available yet: the filter is kept as it is."));
}

void PendingFilteringWidget::setFilterData(PanelControllerInterface *proxy, DBFilterData *target)
{
    Q_UNUSED(proxy)
    Q_UNUSED(target)
}
