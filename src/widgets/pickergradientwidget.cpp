#include "pickergradientwidget.h"

#include "gradianteditorwidget.h"
#include "gradientxmlproperties.h"
#include "pickercolorwidget.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPainter>
#include <QStyleOption>
#include <QtMath>

PickerGradientWidget::PickerGradientWidget(QWidget *parent) : QWidget(parent)
{
    m_checkBox = new QCheckBox(this);
    m_editor = new GradiantEditorWidget(this);
    m_firstPicker = new PickerColorWidget(this);
    m_firstPicker->setFixedSize(30, 30);
    m_secondPicker = new PickerColorWidget(this);
    m_secondPicker->setFixedSize(30, 30);

    m_pickerRow = new QHBoxLayout;
    m_pickerRow->setContentsMargins(0, 0, 0, 0);
    m_pickerRow->addWidget(m_firstPicker, 0, Qt::AlignLeft);
    m_pickerRow->addWidget(m_editor, 0, Qt::AlignLeft);
    m_pickerRow->addWidget(m_secondPicker, 0, Qt::AlignLeft);
    m_mainLayout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_mainLayout->setContentsMargins(3, 3, 3, 3);
    m_mainLayout->addWidget(m_checkBox);
    m_mainLayout->addLayout(m_pickerRow, 255);

    m_ownGradient = new GradientXmlProperties;
    m_gradient = m_ownGradient;
    connect(m_editor, &GradiantEditorWidget::changed, this, &PickerGradientWidget::onGradientChanged);
    connect(m_checkBox, &QCheckBox::clicked, this, &PickerGradientWidget::clicked);
    connect(m_checkBox, &QCheckBox::toggled, this, &PickerGradientWidget::toggled);
}

PickerGradientWidget::~PickerGradientWidget()
{
    delete m_ownGradient;
}

void PickerGradientWidget::bindGradient(PickerColorWidget *firstPicker, GradientXmlProperties *gradient)
{
    if (firstPicker)
        m_firstPicker = firstPicker;
    if (m_checkBox)
        m_checkBox->setText(tr("Has gradient"));
    if (gradient)
        m_gradient = gradient;

    const int side = qMin(int(std::trunc(0.65 * qMin(width(), height()))), 40);
    m_editor->setFixedSize(side, side);
    m_editor->setGradient(m_gradient);

    m_firstPicker->bindColor(&m_gradient->col1);
    connect(m_firstPicker, &PickerColorWidget::changed, this, &PickerGradientWidget::color1Changed,
            Qt::UniqueConnection);
    m_firstPicker->setHasAlphaChoice(true);
    m_secondPicker->bindColor(&m_gradient->col2);
    connect(m_secondPicker, &PickerColorWidget::changed, this, &PickerGradientWidget::color1Changed,
            Qt::UniqueConnection);
    m_secondPicker->setHasAlphaChoice(true);
    setChecked(m_gradient->has_gradient);

    // Binding only shows the record: it stores nothing and reports nothing.
    connect(this, &PickerGradientWidget::toggled, this, &PickerGradientWidget::onCheckChanged, Qt::UniqueConnection);
    applyCheck(m_gradient->has_gradient);

    setHasAlphaChoice(m_alphaChoice);
}

void PickerGradientWidget::emitChanged()
{
    emit changed();
    emit valueXmlChanged(m_gradient->toXml(QStringLiteral("dump"), true, false));
}

void PickerGradientWidget::onGradientChanged()
{
    if (!m_gradient)
        return;
    m_editor->storeHandles(m_gradient);
    emitChanged();
}

void PickerGradientWidget::color1Changed()
{
    if (!m_gradient)
        return;
    m_editor->refreshColors(m_gradient);
    emitChanged();
}

void PickerGradientWidget::applyCheck(bool checked)
{
    m_editor->setVisible(checked);
    if (m_secondPicker)
        m_secondPicker->setVisible(checked);
    if (m_gradient)
        m_gradient->has_gradient = checked;
    m_mainLayout->update();
}

void PickerGradientWidget::onCheckChanged(bool checked)
{
    applyCheck(checked);
    if (m_gradient)
        emitChanged();
}

void PickerGradientWidget::setChecked(bool checked)
{
    if (m_checkBox)
        m_checkBox->setChecked(checked);
}

void PickerGradientWidget::setXmlValue(const QString &xml)
{
    if (xml.isEmpty() || !m_gradient)
        return;
    m_gradient->fromXml(xml, QStringLiteral("dump"), nullptr);
    m_firstPicker->setColor(m_gradient->col1, false);
    m_secondPicker->setColor(m_gradient->col2, false);
    m_editor->setGradient(m_gradient);
    setChecked(m_gradient->has_gradient);
    onCheckChanged(m_gradient->has_gradient);
}

void PickerGradientWidget::setHasAlphaChoice(bool on)
{
    m_alphaChoice = on;
    m_firstPicker->setHasAlphaChoice(on);
    if (m_secondPicker)
        m_secondPicker->setHasAlphaChoice(on);
}

void PickerGradientWidget::insertWidget(QWidget *widget, int index)
{
    m_pickerRow->insertWidget(index, widget, 0, Qt::AlignLeft | Qt::AlignVCenter);
}

bool PickerGradientWidget::isChecked() const
{
    return m_checkBox ? m_checkBox->isChecked() : false;
}

QString PickerGradientWidget::text() const
{
    return m_checkBox ? m_checkBox->text() : QString();
}

void PickerGradientWidget::setText(const QString &text)
{
    if (m_checkBox)
        m_checkBox->setText(text);
}

QSize PickerGradientWidget::sizeHint() const
{
    return size();
}

void PickerGradientWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
