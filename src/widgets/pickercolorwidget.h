#ifndef PICKERCOLORWIDGET_H
#define PICKERCOLORWIDGET_H

#include "colorcontrolpicker.h"

// A colour picker bound to a colour variable of the caller's record: every user change is
// written into the variable, then reported with changed().
class PickerColorWidget : public ColorControlPicker
{
    Q_OBJECT

public:
    explicit PickerColorWidget(QWidget *parent = nullptr);

    // Shows the variable's colour without a signal. The caller keeps the variable alive.
    void bindColor(QColor *target);
    // The bound variable's colour; invalid when nothing is bound.
    QColor boundColor() const;

public slots:
    void setColor(const QColor &color, bool silent);
    void setColor(const QColor &color);
    void onPickerColorChanged(const QColor &color);

signals:
    void changed();

private:
    QColor *m_target = nullptr;
};

#endif // PICKERCOLORWIDGET_H
