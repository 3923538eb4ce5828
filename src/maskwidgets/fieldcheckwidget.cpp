/*
 * Keeps a yes/no state in m_checked and shows it through a live QCheckBox in edit mode or through
 * the item's own painting otherwise. setValue loads the state into both the member and the box; a
 * toggle comes back through onValueChanged, which updates m_checked and emits modified.
 */
#include "fieldcheckwidget.h"

#include "itemrenderercontext.h"
#include "masklayoutfieldcheckdata.h"

#include <QCheckBox>
#include <QPainter>

FieldCheckWidget::FieldCheckWidget(QWidget *parent) : CommonFieldWidget(parent), m_checkBox(new QCheckBox(this))
{
    connect(m_checkBox, &QCheckBox::toggled, this, &FieldCheckWidget::onValueChanged);
    m_checkBox->hide();
}

void FieldCheckWidget::applyRendererContext()
{
    ItemRendererContext *context = rendererContext();
    QPalette palette = m_checkBox->palette();
    if (context)
        palette.setBrush(QPalette::All, QPalette::WindowText, context->theme.col_text_label_field);
    m_checkBox->setPalette(palette);
    if (context)
        m_checkBox->setFont(context->theme.labelFont());
}

void FieldCheckWidget::setValue(const QVariant &value)
{
    // The painter's test too: only 1 is checked.
    m_checked = MaskLayoutFieldCheckData::isChecked(value);
    if (itemData())
        m_checkBox->setText(itemData()->fieldLabel().displayText());
    // A changed state emits toggled, so loading it passes through onValueChanged as well; an equal
    // state emits nothing.
    m_checkBox->setChecked(m_checked);
    setToolTip(displayData(Qt::ToolTipRole).toString());
}

void FieldCheckWidget::setEditMode(bool edit)
{
    CommonFieldWidget::setEditMode(edit);
    m_checkBox->setVisible(edit);
}

QVariant FieldCheckWidget::value() const
{
    return m_checked ? 1 : 0;
}

QWidget *FieldCheckWidget::editorWidget() const
{
    return m_checkBox;
}

void FieldCheckWidget::onValueChanged(bool checked)
{
    m_checked = checked;
    emit modified();
}

void FieldCheckWidget::paintEvent(QPaintEvent *event)
{
    if (itemData()) {
        QPainter painter(this);
        // In edit mode the check box shows the state, so the item is painted without a value
        // beneath it.
        itemData()->paint(&painter, innerRect().adjusted(1, 1, 0, 0), isEditMode() ? QVariant() : value(),
                          rendererContext());
    }
    CommonFieldWidget::paintEvent(event);
}

void FieldCheckWidget::resizeEvent(QResizeEvent *event)
{
    CommonFieldWidget::resizeEvent(event);
    m_checkBox->setGeometry(innerRect());
}
