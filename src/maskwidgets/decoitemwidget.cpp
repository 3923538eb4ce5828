/*
 * Paints through the item's data with an empty value, since a decoration has none; without item
 * data nothing is drawn.
 */
#include "decoitemwidget.h"

#include "masklayoutitemdata.h"

#include <QPainter>

DecoItemWidget::DecoItemWidget(QWidget *parent) : CommonFieldWidget(parent)
{
    setMargin(5);
}

void DecoItemWidget::applyRendererContext() {}

QVariant DecoItemWidget::value() const
{
    return QVariant();
}

void DecoItemWidget::paintEvent(QPaintEvent *)
{
    if (!itemData())
        return;
    QPainter painter(this);
    itemData()->paint(&painter, innerRect(), QVariant(), rendererContext());
}
