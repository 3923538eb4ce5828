#ifndef TRANSPARENCYSLIDER_H
#define TRANSPARENCYSLIDER_H

#include <QWidget>

class QSlider;
class QSpinBox;

// An "Opacity" caption above a slider and a spin box, both 0 to 100 %, kept in step.
// A value of -1 shows the mixed state (several objects of different opacities): "#100".
class TransparencySlider : public QWidget
{
    Q_OBJECT

public:
    explicit TransparencySlider(QWidget *parent = nullptr);

    int value() const;
    // Sets the attribute on the editor and on its slider (the small-size look).
    void setAttribute(Qt::WidgetAttribute attribute, bool on = true);

    QSlider *slider() const { return m_slider; }
    QSpinBox *spinBox() const { return m_spinBox; }

public slots:
    void setValue(int value);
    void onOpacityChanged(int value);

signals:
    void valueChanged(int value);

private:
    QSpinBox *m_spinBox = nullptr;
    QSlider *m_slider = nullptr;
};

#endif // TRANSPARENCYSLIDER_H
