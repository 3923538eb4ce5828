#include "fieldnumberwidget.h"

#include "cardcollectionwidgetinterface.h"
#include "currencyutil.h"
#include "dbrecordsnapshot.h"
#include "generalutil.h"
#include "itemrenderercontext.h"
#include "maskitemeditors.h"
#include "masklayoutfieldnumberdata.h"

#include <QDoubleValidator>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

FieldNumberWidget::FieldNumberWidget(QWidget *parent) : CommonFieldWidget(parent), m_lineEdit(new QLineEdit(this))
{
    m_lineEdit->setLocale(CurrencyUtil::systemLocale());
    m_lineEdit->hide();
    connect(m_lineEdit, &QLineEdit::textChanged, this, &FieldNumberWidget::onTextChanged);
}

double FieldNumberWidget::parseNumber(const QString &text, bool *ok)
{
    double value = 0;
    bool parsed = GeneralUtil::toDouble(text, &value);
    if (parsed && value > maxValue()) {
        value = maxValue();
        parsed = false;
    } else if (parsed && value < -maxValue()) {
        value = -maxValue();
        parsed = false;
    }
    if (ok)
        *ok = parsed;
    return value;
}

bool FieldNumberWidget::validate()
{
    const QString text = m_lineEdit->text().trimmed();
    if (text.isEmpty() && !(itemData() && itemData()->isMandatory()))
        return true;
    bool ok = false;
    parseNumber(text, &ok);
    if (!ok)
        m_lineEdit->setFocus(Qt::OtherFocusReason);
    return ok;
}

void FieldNumberWidget::setValid(bool valid)
{
    applyValidityPalette(m_lineEdit, valid);
}

QString FieldNumberWidget::editorText(double value) const
{
    auto *item = qobject_cast<MaskLayoutFieldNumberData *>(itemData());
    QString text = GeneralUtil::formatDecimal(value, item ? item->precision() : 0, CurrencyUtil::systemLocale());
    text = text.simplified();
    text.remove(QLatin1Char(' '));
    return text;
}

// Shown without counting as an edit: the number held stays the one loaded or proposed.
void FieldNumberWidget::showEditorText(const QString &text)
{
    const QSignalBlocker blocker(m_lineEdit);
    m_lineEdit->setText(text);
}

void FieldNumberWidget::applyRendererContext()
{
    auto *item = qobject_cast<MaskLayoutFieldNumberData *>(itemData());
    if (ItemRendererContext *context = rendererContext())
        m_lineEdit->setFont(context->theme.valueFont());
    if (!m_validator)
        m_validator = new QDoubleValidator(this);
    m_validator->setDecimals(item ? qMax(0, item->precision()) : 0);
    m_validator->setNotation(QDoubleValidator::StandardNotation);
    m_validator->setLocale(CurrencyUtil::systemLocale());
    m_lineEdit->setValidator(m_validator);
    // The default belongs to a record being created; an existing record without a number
    // shows an empty editor.
    CardCollectionWidgetInterface *shown = card();
    if (item && shown && shown->isCreationMode() && !item->defaultValue().isEmpty() && !m_hasValue) {
        bool ok = false;
        const double proposed = parseNumber(item->defaultValue(), &ok);
        if (ok) {
            m_currentValue = proposed;
            m_hasValue = true;
            showEditorText(editorText(proposed));
        }
    }
}

void FieldNumberWidget::setValue(const QVariant &value)
{
    DBRecordSnapshot record;
    record.setValue(fieldCode(), value);
    loadValue(record);
}

void FieldNumberWidget::loadValue(const DBRecordSnapshot &record)
{
    const QVariant stored = record.value(fieldCode());
    m_hasValue = false;
    m_currentValue = 0;
    if (stored.isValid() && !stored.isNull()) {
        bool ok = false;
        if (stored.type() == QVariant::String) {
            m_currentValue = parseNumber(stored.toString(), &ok);
        } else {
            m_currentValue = stored.toDouble(&ok);
            if (ok && qAbs(m_currentValue) > maxValue()) {
                m_currentValue = m_currentValue > 0 ? maxValue() : -maxValue();
                ok = false;
            }
        }
        m_hasValue = ok;
    }
    showEditorText(m_hasValue ? editorText(m_currentValue) : QString());
    setToolTip(displayData(Qt::ToolTipRole).toString());
    update();
}

void FieldNumberWidget::setEditMode(bool edit)
{
    CommonFieldWidget::setEditMode(edit);
    m_lineEdit->setVisible(edit);
}

QVariant FieldNumberWidget::value() const
{
    return m_hasValue ? QVariant(m_currentValue) : QVariant();
}

QWidget *FieldNumberWidget::editorWidget() const
{
    return m_lineEdit;
}

void FieldNumberWidget::focusEditor()
{
    m_lineEdit->setFocus(Qt::OtherFocusReason);
}

void FieldNumberWidget::saveValue(DBRecordSnapshot &record, QStringList &columns)
{
    columns.append(fieldCode());
    record.setValue(fieldCode(), value());
}

void FieldNumberWidget::onTextChanged(const QString &)
{
    if (!qobject_cast<MaskLayoutFieldNumberData *>(itemData()))
        return;
    setValid(true);
    bool ok = false;
    m_currentValue = parseNumber(m_lineEdit->text(), &ok);
    m_hasValue = ok;
    emit modified();
}

void FieldNumberWidget::paintEvent(QPaintEvent *event)
{
    auto *item = qobject_cast<MaskLayoutFieldNumberData *>(itemData());
    if (item) {
        QPainter painter(this);
        item->paint(&painter, innerRect(), isEditMode() ? QVariant() : value(), rendererContext());
    }
    CommonFieldWidget::paintEvent(event);
}

void FieldNumberWidget::resizeEvent(QResizeEvent *event)
{
    CommonFieldWidget::resizeEvent(event);
    m_lineEdit->setGeometry(MaskItemEditors::lineIn(MaskItemEditors::frameInnerArea(innerRect(), rendererContext())));
}
