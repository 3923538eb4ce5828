/*
 * Keeps a date in m_currentDate and lets a DateTimeEditCustom show and change it. setValue has the
 * item turn the stored value into a date and hands that to the editor; a change comes back through
 * onValueChanged. value() builds the stored form from m_currentDate, while validate() reads the
 * visible text in the field's format.
 */
#include "fielddatewidget.h"

#include "datetimeeditcustom.h"
#include "itemrenderercontext.h"
#include "maskitemeditors.h"
#include "masklayoutfielddatedata.h"

#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

FieldDateWidget::FieldDateWidget(QWidget *parent) : CommonFieldWidget(parent), m_dateEdit(new DateTimeEditCustom(this))
{
    m_dateEdit->hide();
    connect(m_dateEdit, &DateTimeEditCustom::dateChanged, this, &FieldDateWidget::onValueChanged);
}

QString FieldDateWidget::format() const
{
    auto *item = qobject_cast<MaskLayoutFieldDateData *>(itemData());
    // Without a date item, format number 0 is used.
    return MaskLayoutFieldDateData::dateFormatString(item ? item->dateFormat() : 0);
}

bool FieldDateWidget::validate()
{
    const QString text = m_dateEdit->lineEdit()->text().trimmed();
    if (text.isEmpty() && !(itemData() && itemData()->isMandatory()))
        return true;
    return DateTimeEditCustom::parseDate(text, format()).isValid();
}

void FieldDateWidget::setValid(bool valid)
{
    QLineEdit *line = m_dateEdit->lineEdit();
    applyValidityPalette(line, valid);
    const QPoint at = line->mapToGlobal(QPoint(0, 0));
    if (valid) {
        // An empty text makes QToolTip hide the message that an earlier failed check may have left
        // on the screen.
        QToolTip::showText(at, QString(), this);
        return;
    }
    const QString placeholder = DateTimeEditCustom::formatPlaceholder(DateTimeEditCustom::editFormat(format()));
    QToolTip::showText(
        at, tr("Date isn't valid !\nformat=%1\nYou can change date format in application settings").arg(placeholder),
        this);
}

void FieldDateWidget::applyRendererContext()
{
    if (ItemRendererContext *context = rendererContext())
        m_dateEdit->setFont(context->theme.valueFont());
}

void FieldDateWidget::setValue(const QVariant &value)
{
    auto *item = qobject_cast<MaskLayoutFieldDateData *>(itemData());
    // The format goes in before the date, so that the date is shown in this field's own format.
    m_dateEdit->setDateFormat(format());
    m_currentDate = item ? item->dateFromStored(value) : QDate();
    m_dateEdit->setDate(m_currentDate, true);
    setToolTip(displayData(Qt::ToolTipRole).toString());
    update();
}

void FieldDateWidget::setEditMode(bool edit)
{
    CommonFieldWidget::setEditMode(edit);
    m_dateEdit->setVisible(edit);
}

QVariant FieldDateWidget::displayData(int role) const
{
    if (!itemData())
        return QVariant();
    return itemData()->displayData(m_currentDate, role);
}

QVariant FieldDateWidget::value() const
{
    auto *item = qobject_cast<MaskLayoutFieldDateData *>(itemData());
    // An invalid date, such as that of an empty field, is given as a null variant and never
    // reaches storedValue.
    if (!item || !m_currentDate.isValid())
        return QVariant();
    return item->storedValue(m_currentDate);
}

QWidget *FieldDateWidget::editorWidget() const
{
    // The line inside the date edit is returned, the same widget that focusEditor gives the focus
    // and setValid colours.
    return m_dateEdit->lineEdit();
}

void FieldDateWidget::focusEditor()
{
    m_dateEdit->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void FieldDateWidget::onValueChanged(const QDate &date)
{
    // Stored before modified is emitted, so value() already gives the new date to whoever receives
    // the signal.
    m_currentDate = date;
    setValid(true);
    emit modified();
}

void FieldDateWidget::paintEvent(QPaintEvent *event)
{
    if (auto *item = qobject_cast<MaskLayoutFieldDateData *>(itemData())) {
        QPainter painter(this);
        // The date edit shows the date in edit mode; painting it here too would put it beneath the
        // editor.
        item->paint(&painter, innerRect(), isEditMode() ? QVariant() : value(), rendererContext());
    }
    CommonFieldWidget::paintEvent(event);
}

void FieldDateWidget::resizeEvent(QResizeEvent *event)
{
    CommonFieldWidget::resizeEvent(event);
    m_dateEdit->setGeometry(MaskItemEditors::rounded(MaskItemEditors::frameInnerArea(innerRect(), rendererContext())));
}
