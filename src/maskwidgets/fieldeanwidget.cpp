/*
 * Edits a code as plain text, without interpreting its characters. The text goes from the record
 * into m_currentText and the line edit, and back through value() in saveValue. The one rule is
 * isAcceptable, which requires a mandatory field to hold more than blanks; validate applies it to
 * the line, value() to m_currentText.
 */
#include "fieldeanwidget.h"

#include "dbrecordsnapshot.h"
#include "itemrenderercontext.h"
#include "maskitemeditors.h"
#include "masklayoutfieldeandata.h"

#include <QLineEdit>
#include <QPainter>

FieldEANWidget::FieldEANWidget(QWidget *parent) : CommonFieldWidget(parent), m_lineEdit(new QLineEdit(this))
{
    m_lineEdit->hide();
    connect(m_lineEdit, &QLineEdit::textChanged, this, &FieldEANWidget::onTextChanged);
}

bool FieldEANWidget::isAcceptable(const QVariant &value) const
{
    if (!itemData() || !itemData()->isMandatory())
        return true;
    if (!value.toString().trimmed().isEmpty())
        return true;
    // A refused value sends the focus to the line, also when the question comes from value().
    m_lineEdit->setFocus(Qt::OtherFocusReason);
    return false;
}

bool FieldEANWidget::validate()
{
    return isAcceptable(m_lineEdit->text());
}

void FieldEANWidget::setValid(bool valid)
{
    applyValidityPalette(m_lineEdit, valid);
}

void FieldEANWidget::applyRendererContext()
{
    if (ItemRendererContext *context = rendererContext())
        m_lineEdit->setFont(context->theme.valueFont());
}

void FieldEANWidget::setValue(const QVariant &value)
{
    DBRecordSnapshot record;
    record.setValue(fieldCode(), value);
    loadValue(record);
}

void FieldEANWidget::loadValue(const DBRecordSnapshot &record)
{
    m_currentText = record.value(fieldCode()).toString();
    // Signals aren't blocked here: if the line held another text, onTextChanged runs, takes the
    // text over again and emits modified.
    m_lineEdit->setText(m_currentText);
    setToolTip(displayData(Qt::ToolTipRole).toString());
    update();
}

void FieldEANWidget::setEditMode(bool edit)
{
    CommonFieldWidget::setEditMode(edit);
    m_lineEdit->setVisible(edit);
}

QVariant FieldEANWidget::value() const
{
    // A mandatory field holding only blanks gives a null variant; an optional one gives its text
    // as it is, even when empty.
    return isAcceptable(m_currentText) ? QVariant(m_currentText) : QVariant();
}

QWidget *FieldEANWidget::editorWidget() const
{
    return m_lineEdit;
}

void FieldEANWidget::focusEditor()
{
    m_lineEdit->setFocus(Qt::OtherFocusReason);
}

void FieldEANWidget::saveValue(DBRecordSnapshot &record, QStringList &columns)
{
    columns.append(fieldCode());
    record.setValue(fieldCode(), value());
}

void FieldEANWidget::onTextChanged(const QString &)
{
    setValid(true);
    // Without an EAN item the error colour is still cleared, but the text isn't taken over and
    // modified isn't emitted.
    if (!qobject_cast<MaskLayoutFieldEANData *>(itemData()))
        return;
    // Emptied, the field holds the empty text, not "no value".
    m_currentText = m_lineEdit->text();
    if (m_currentText.isNull())
        m_currentText = QLatin1String("");
    emit modified();
}

void FieldEANWidget::paintEvent(QPaintEvent *event)
{
    if (auto *item = qobject_cast<MaskLayoutFieldEANData *>(itemData())) {
        QPainter painter(this);
        // While editing, the line shows the text, so the item gets an empty value.
        item->paint(&painter, innerRect(), isEditMode() ? QVariant() : value(), rendererContext());
    }
    CommonFieldWidget::paintEvent(event);
}

void FieldEANWidget::resizeEvent(QResizeEvent *event)
{
    CommonFieldWidget::resizeEvent(event);
    m_lineEdit->setGeometry(MaskItemEditors::lineIn(MaskItemEditors::frameInnerArea(innerRect(), rendererContext())));
}
