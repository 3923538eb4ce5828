/*
 * Supplies neutral defaults for the widgets of mask items, so that a widget without a value
 * validates, reports no field and ignores the host's other calls. It also holds the shared
 * geometry and the marking of invalid values, both static helpers accepting a null widget.
 */
#include "masklayoutitemwidget.h"

#include <QPalette>
#include <QToolTip>

MaskLayoutItemWidget::MaskLayoutItemWidget(QWidget *parent) : QWidget(parent) {}

bool MaskLayoutItemWidget::validate()
{
    return true;
}

void MaskLayoutItemWidget::setValid(bool) {}

bool MaskLayoutItemWidget::hasField() const
{
    return false;
}

void MaskLayoutItemWidget::applyRendererContext() {}

void MaskLayoutItemWidget::initialize() {}

QRect MaskLayoutItemWidget::innerRect() const
{
    return rect().adjusted(m_margin, m_margin, -m_margin, -m_margin);
}

void MaskLayoutItemWidget::applyItemGeometry(const QRect &itemRect)
{
    // With margin 3, an item of 100 x 20 at (10, 10) gives a widget of 106 x 26 at (7, 7);
    // innerRect then yields the 100 x 20 again, at (3, 3).
    const QRect widened = itemRect.adjusted(-m_margin, -m_margin, m_margin, m_margin);
    setGeometry(widened);
    move(widened.topLeft());
}

void MaskLayoutItemWidget::applyValidityPalette(QWidget *widget, bool valid)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    QColor colour(Qt::white);
    if (!valid) {
        colour = QColor(Qt::red);
        colour.setAlphaF(0.5);
    }
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(colour));
    widget->setPalette(palette);
    if (!valid)
        widget->setFocus(Qt::OtherFocusReason);
}

void MaskLayoutItemWidget::showMandatoryTooltip(QWidget *widget, bool valid)
{
    if (!widget)
        return;
    if (valid)
        QToolTip::showText(QPoint(0, 0), QString(), widget);
    else
        QToolTip::showText(widget->mapToGlobal(QPoint(0, 0)), tr("Value is mandatory"), widget);
}
