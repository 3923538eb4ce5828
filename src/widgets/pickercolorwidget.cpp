#include "pickercolorwidget.h"

PickerColorWidget::PickerColorWidget(QWidget *parent) : ColorControlPicker(parent, QColor(), false, nullptr)
{
    connect(this, &ColorControlPicker::colorChanged, this, &PickerColorWidget::onPickerColorChanged);
}

void PickerColorWidget::setColor(const QColor &color, bool silent)
{
    if (m_target)
        *m_target = color;
    ColorControlPicker::setColor(color);
    if (!silent)
        emit changed();
}

void PickerColorWidget::setColor(const QColor &color)
{
    setColor(color, false);
}

void PickerColorWidget::onPickerColorChanged(const QColor &color)
{
    setColor(color, false);
}

void PickerColorWidget::bindColor(QColor *target)
{
    setText(QString());
    m_target = target;
    setColor(target ? *target : QColor(), true);
    update();
}

QColor PickerColorWidget::boundColor() const
{
    return m_target ? *m_target : QColor();
}
