#ifndef PICKERTRANSPARENCYSLIDERWIDGET_H
#define PICKERTRANSPARENCYSLIDERWIDGET_H

#include "transparencyslider.h"

// The opacity editor bound to an integer of the caller: every change is written into it,
// then reported with changed().
class PickerTransparencySliderWidget : public TransparencySlider
{
    Q_OBJECT

public:
    explicit PickerTransparencySliderWidget(QWidget *parent = nullptr);

    // Shows the variable (-1: the mixed state). The caller keeps the variable alive.
    void bindValue(int *target);

public slots:
    void onChanged(int value);

signals:
    void changed();

private:
    int *m_target = nullptr;
};

#endif // PICKERTRANSPARENCYSLIDERWIDGET_H
