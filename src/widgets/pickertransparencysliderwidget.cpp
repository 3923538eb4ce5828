#include "pickertransparencysliderwidget.h"

PickerTransparencySliderWidget::PickerTransparencySliderWidget(QWidget *parent) : TransparencySlider(parent) {}

void PickerTransparencySliderWidget::bindValue(int *target, QObject *receiver, const char *slot)
{
    m_target = target;
    if (target)
        setValue(*target);
    connect(this, &TransparencySlider::valueChanged, this, &PickerTransparencySliderWidget::onChanged,
            Qt::UniqueConnection);
    if (receiver && slot)
        connect(this, SIGNAL(changed()), receiver, slot, Qt::UniqueConnection);
}

void PickerTransparencySliderWidget::onChanged(int value)
{
    if (m_target)
        *m_target = value;
    emit changed();
}
