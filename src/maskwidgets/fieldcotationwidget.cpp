/*
 * Edits a price stored as text with its currency, optionally with a history in a second column.
 * loadValue parses the stored text into m_amount and m_currency and shows it in the system's
 * notation; typing runs onTextChanged, which parses again and sets m_edited. That flag decides
 * whether storedText, and through it saveValue, gives the loaded text or a newly formatted price.
 * saveValue also applies the field's frequency to m_history, whose length decides in layoutEditors
 * whether the line makes room for the history button.
 */
#include "fieldcotationwidget.h"

#include "currencyutil.h"
#include "dbrecordsnapshot.h"
#include "fieldeditordialogsinterface.h"
#include "itemrenderercontext.h"
#include "maskitemeditors.h"
#include "masklayoutfieldcotationdata.h"
#include "stylizedbutton.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

FieldCotationWidget::FieldCotationWidget(QWidget *parent)
    : CommonFieldWidget(parent), m_historyButton(new StylizedButton(this)), m_lineEdit(new QLineEdit(this))
{
    m_lineEdit->setLocale(CurrencyUtil::systemLocale());
    m_lineEdit->hide();
    connect(m_lineEdit, &QLineEdit::textChanged, this, &FieldCotationWidget::onTextChanged);
    m_historyButton->hide();
    m_historyButton->setMouseTracking(true);
    m_historyButton->loadTheme(QStringLiteral(":/mask/cotation-button-theme"));
    connect(m_historyButton, &StylizedButton::clicked, this, &FieldCotationWidget::onShowCotation);
}

bool FieldCotationWidget::validate()
{
    const QString text = m_lineEdit->text().trimmed();
    // An empty line passes unless the field is mandatory; other text has to parse as a price.
    if (text.isEmpty() && !(itemData() && itemData()->isMandatory()))
        return true;
    double amount = 0;
    return CurrencyUtil::parsePrice(text, &amount);
}

void FieldCotationWidget::setValid(bool valid)
{
    applyValidityPalette(m_lineEdit, valid);
}

void FieldCotationWidget::applyRendererContext()
{
    if (ItemRendererContext *context = rendererContext())
        m_lineEdit->setFont(context->theme.labelFont());
}

void FieldCotationWidget::setValue(const QVariant &value)
{
    // This record holds the field's own column alone, so loadValue finds no text for the history
    // in it.
    DBRecordSnapshot record;
    record.setValue(fieldCode(), value);
    loadValue(record);
}

void FieldCotationWidget::loadValue(const DBRecordSnapshot &record)
{
    auto *item = qobject_cast<MaskLayoutFieldCotationData *>(itemData());
    m_loadedText = record.value(fieldCode()).toString();
    m_edited = false;
    // Cleared before the parse, so that a price without a code can't inherit the currency of the
    // record loaded before.
    m_currency.clear();
    m_hasValue = CurrencyUtil::parsePrice(m_loadedText, &m_amount, &m_currency);
    // A stored text that doesn't parse leaves the line empty, but m_loadedText still holds it and
    // an untouched field saves it back.
    QString shown;
    if (m_hasValue) {
        if (m_currency.isEmpty() && item)
            m_currency = item->effectiveCurrency();
        shown = CurrencyUtil::formatPrice(m_amount, m_currency, CurrencyUtil::systemLocale());
    }
    {
        // The loaded code stays: the shown notation could stand for another currency.
        const QSignalBlocker blocker(m_lineEdit);
        // Unblocked, this would run onTextChanged, which sets m_edited and emits modified for a
        // value nobody typed.
        m_lineEdit->setText(shown);
    }
    m_history.clear();
    if (item)
        m_history = MaskLayoutFieldCotationData::parseHistory(record.value(item->historicColumnName()).toString());
    // Comes after the history is read, because the button and the line's width depend on it.
    layoutEditors();
    setToolTip(displayData(Qt::ToolTipRole).toString());
    update();
}

void FieldCotationWidget::setEditMode(bool edit)
{
    CommonFieldWidget::setEditMode(edit);
    m_lineEdit->setVisible(edit);
    layoutEditors();
}

QString FieldCotationWidget::currencyCode() const
{
    auto *item = qobject_cast<MaskLayoutFieldCotationData *>(itemData());
    if (m_currency.isEmpty() && item)
        return item->effectiveCurrency();
    return m_currency;
}

QVariant FieldCotationWidget::displayData(int role) const
{
    if (!itemData())
        return QVariant();
    // Every digit of the amount: six significant ones would show 1234567.89 as 1234570.
    const QString text = (QString::number(m_amount, 'g', 15) + QLatin1Char(' ') + m_currency).simplified();
    return itemData()->displayData(text, role);
}

QString FieldCotationWidget::storedText() const
{
    if (!m_edited)
        return m_loadedText;
    // Edited text without a price gives an empty string that isn't null, whereas value() answers
    // that case with a null variant.
    return m_hasValue ? CurrencyUtil::formatAmount(m_amount, currencyCode()) : QString(QLatin1String(""));
}

QVariant FieldCotationWidget::value() const
{
    if (!m_edited && !m_loadedText.isEmpty())
        return m_loadedText;
    return m_hasValue ? QVariant(CurrencyUtil::formatAmount(m_amount, currencyCode())) : QVariant();
}

QWidget *FieldCotationWidget::editorWidget() const
{
    return m_lineEdit;
}

void FieldCotationWidget::focusEditor()
{
    m_lineEdit->setFocus(Qt::OtherFocusReason);
}

void FieldCotationWidget::saveValue(DBRecordSnapshot &record, QStringList &columns)
{
    auto *item = qobject_cast<MaskLayoutFieldCotationData *>(itemData());
    const QString stored = storedText();
    columns.append(fieldCode());
    record.setValue(fieldCode(), stored);
    // Without a history frequency only the price is written; the history column is neither set nor
    // listed in columns.
    if (!item || item->historicFrequency() == MaskLayoutFieldCotationData::NoHistoric)
        return;
    // m_history itself is updated, so the next save from this widget builds on the entry recorded
    // here.
    MaskLayoutFieldCotationData::recordValue(m_history, stored, item->historicFrequency(),
                                             QDateTime::currentDateTime());
    columns.append(item->historicColumnName());
    record.setValue(item->historicColumnName(), MaskLayoutFieldCotationData::historyText(m_history));
}

bool FieldCotationWidget::hasHistoryToShow() const
{
    auto *item = qobject_cast<MaskLayoutFieldCotationData *>(itemData());
    // Entries saved earlier stay out of reach once the field's frequency is set to keep no
    // history.
    return item && m_history.size() >= 2 && item->historicFrequency() != MaskLayoutFieldCotationData::NoHistoric;
}

void FieldCotationWidget::layoutEditors()
{
    const QRectF area = MaskItemEditors::frameInnerArea(innerRect(), rendererContext());
    const bool button = hasHistoryToShow();
    if (button) {
        // In an area 100 wide and 25 high at the origin, the button is 23 by 17 at x = 77, y = 4.
        // The line gets 100 - 26 = 74, which leaves a gap of 3 pixels between them.
        const qreal height = qMin<qreal>(17, area.height());
        m_historyButton->setGeometry(MaskItemEditors::rounded(
            QRectF(area.x() + area.width() - 23, area.y() + area.height() / 2 - height / 2, 23, height)));
        m_historyButton->show();
    } else {
        m_historyButton->hide();
    }
    m_lineEdit->setGeometry(MaskItemEditors::rounded(
        QRectF(area.x(), area.y(), button ? area.width() - 26 : area.width(), qMin<qreal>(area.height(), 25))));
}

void FieldCotationWidget::parseText(const QString &text)
{
    QString code;
    // The code is read into a local, as a text without one must not wipe m_currency. Once a parse
    // has found USD, a bare 15 typed next is USD too.
    m_hasValue = CurrencyUtil::parsePrice(text, &m_amount, &code);
    // A bare number keeps the currency of the loaded value.
    if (!code.isEmpty())
        m_currency = code;
}

void FieldCotationWidget::onTextChanged(const QString &)
{
    setValid(true);
    parseText(m_lineEdit->text());
    // Set before modified goes out, so that a receiver asking for value() gets the typed price and
    // not the loaded text.
    m_edited = true;
    emit modified();
}

void FieldCotationWidget::onShowCotation()
{
    if (FieldEditorDialogsInterface *dialogs = fieldEditorDialogs())
        dialogs->showCotationHistory(this, qobject_cast<MaskLayoutFieldCotationData *>(itemData()), m_history);
    else
        tellNotAvailable(tr("The value history"));
}

void FieldCotationWidget::paintEvent(QPaintEvent *event)
{
    if (itemData()) {
        QPainter painter(this);
        // In edit mode the line edit shows the price, so the item is painted without it.
        const QVariant shown =
            m_hasValue && !isEditMode()
                ? QVariant(CurrencyUtil::formatPrice(m_amount, m_currency, CurrencyUtil::systemLocale()))
                : QVariant();
        itemData()->paint(&painter, innerRect(), shown, rendererContext());
    }
    CommonFieldWidget::paintEvent(event);
}

void FieldCotationWidget::resizeEvent(QResizeEvent *event)
{
    CommonFieldWidget::resizeEvent(event);
    layoutEditors();
}
