#include "fieldrankwidget.h"

#include "masklayoutfieldrankdata.h"

#include <QMouseEvent>
#include <QPainter>

FieldRankWidget::FieldRankWidget(QWidget *parent) : CommonFieldWidget(parent) {}

void FieldRankWidget::setValue(const QVariant &value)
{
    m_rank = value.toInt();
    update();
    setToolTip(displayData(Qt::ToolTipRole).toString());
}

void FieldRankWidget::setEditMode(bool edit)
{
    CommonFieldWidget::setEditMode(edit);
}

QVariant FieldRankWidget::value() const
{
    return m_rank;
}

void FieldRankWidget::rankAtPointer(const QPoint &pos)
{
    auto *item = qobject_cast<MaskLayoutFieldRankData *>(itemData());
    if (!isEditMode() || !item)
        return;
    const int rank = item->rankAt(innerRect(), pos);
    if (rank == -1)
        return;
    setValue(rank);
    emit modified();
}

void FieldRankWidget::mousePressEvent(QMouseEvent *event)
{
    rankAtPointer(event->pos());
    CommonFieldWidget::mousePressEvent(event);
}

void FieldRankWidget::mouseMoveEvent(QMouseEvent *event)
{
    rankAtPointer(event->pos());
    CommonFieldWidget::mouseMoveEvent(event);
}

void FieldRankWidget::paintEvent(QPaintEvent *event)
{
    if (itemData()) {
        QPainter painter(this);
        itemData()->paint(&painter, innerRect(), value(), rendererContext());
    }
    CommonFieldWidget::paintEvent(event);
}

void FieldRankWidget::resizeEvent(QResizeEvent *event)
{
    CommonFieldWidget::resizeEvent(event);
}
