#include "pickertransparencysliderwidget.h"

PickerTransparencySliderWidget::PickerTransparencySliderWidget(QWidget *parent) : TransparencySlider(parent) {}

void PickerTransparencySliderWidget::bindValue(int *target)
{
    m_target = target;
    if (target)
        setValue(*target);
    connect(this, &TransparencySlider::valueChanged, this, &PickerTransparencySliderWidget::onChanged,
            Qt::UniqueConnection);
}

void PickerTransparencySliderWidget::onChanged(int value)
{
    if (m_target)
        *m_target = value;
    emit changed();
}
