/*
 * Keeps a slider and a spin box on one value and reports changes through a single signal. Both
 * widgets feed onOpacityChanged(), which writes the value back to both. The mixed state, -1, is
 * display only: it is shown with signals blocked and is not reported.
 */
#include "transparencyslider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

TransparencySlider::TransparencySlider(QWidget *parent) : QWidget(parent)
{
    delete layout();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, 100);
    m_slider->setPageStep(10);
    m_slider->setValue(0);
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setTickInterval(10);
    connect(m_slider, &QSlider::valueChanged, this, &TransparencySlider::onOpacityChanged);

    auto *caption = new QLabel(tr("Opacity"), this);
    QFont small = caption->font();
    small.setPixelSize(11);
    caption->setFont(small);
    caption->setAlignment(Qt::AlignLeft);

    m_spinBox = new QSpinBox(this);
    // Typing 50 then reports 50 once editing ends, without a 5 in between.
    m_spinBox->setKeyboardTracking(false);
    m_spinBox->setSuffix(QStringLiteral("%"));
    m_spinBox->setRange(0, 100);
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &TransparencySlider::onOpacityChanged);

    auto *row = new QHBoxLayout;
    row->addWidget(m_slider, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_spinBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(caption);
    column->addLayout(row);

    onOpacityChanged(0);
}

int TransparencySlider::value() const
{
    return m_slider->value();
}

// QWidget::setAttribute() is not virtual: a call through a QWidget pointer reaches the editor but
// not the slider.
void TransparencySlider::setAttribute(Qt::WidgetAttribute attribute, bool on)
{
    QWidget::setAttribute(attribute, on);
    m_slider->setAttribute(attribute, on);
}

void TransparencySlider::setValue(int value)
{
    if (value == -1) {
        // Blocked, because the 100 shown here is no real opacity and would otherwise be sent out
        // as one. value() does return 100 meanwhile.
        const QSignalBlocker blockSpin(m_spinBox);
        const QSignalBlocker blockSlider(m_slider);
        m_spinBox->setPrefix(QStringLiteral("#"));
        m_spinBox->setSuffix(QString());
        m_spinBox->setValue(100);
        m_slider->setValue(100);
        return;
    }
    m_spinBox->setPrefix(QString());
    m_spinBox->setSuffix(QStringLiteral("%"));
    // Called directly, since the widgets signal nothing when they already hold the value, as with
    // 100 after the mixed state.
    onOpacityChanged(value);
}

void TransparencySlider::onOpacityChanged(int value)
{
    if (value == -1)
        return;
    m_spinBox->setPrefix(QString());
    m_spinBox->setSuffix(QStringLiteral("%"));
    // Each setValue() signals only on a real change, which ends the mutual calls. Moving the
    // slider to 40 changes the spin box, whose signal enters here again; that inner call emits as
    // well, so receivers must accept a repeated value.
    m_spinBox->setValue(value);
    m_slider->setValue(value);
    emit valueChanged(value);
}
