#include "fieldstringwidget.h"

#include "advancedtexteditwidget.h"
#include "bweventfilter.h"
#include "cardcollectionwidgetinterface.h"
#include "completerwidget.h"
#include "dbrecordsnapshot.h"
#include "itemrenderercontext.h"
#include "maskitemeditors.h"
#include "masklayoutfieldstringdata.h"
#include "multilineeditdialog.h"
#include "multilineeditwidget.h"
#include "readonlytextfield.h"
#include "stylizedbutton.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

namespace
{

using MaskItemEditors::rounded;

// A normal text shows on one line: line breaks become blanks.
QString flattened(const QString &text)
{
    QString line = text;
    line.remove(QLatin1Char('\r'));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace

FieldStringWidget::FieldStringWidget(QWidget *parent) : CommonFieldWidget(parent) {}

MaskLayoutFieldStringData *FieldStringWidget::stringItem() const
{
    return qobject_cast<MaskLayoutFieldStringData *>(itemData());
}

QRectF FieldStringWidget::innerArea() const
{
    return MaskItemEditors::frameInnerArea(innerRect(), rendererContext());
}

bool FieldStringWidget::validate()
{
    MaskLayoutFieldStringData *item = stringItem();
    if (item && item->isMandatory())
        return !m_currentText.trimmed().isEmpty();
    return true;
}

void FieldStringWidget::setValid(bool valid)
{
    if (m_lineEdit)
        applyValidityPalette(m_lineEdit, valid);
    if (m_comboBox)
        showMandatoryTooltip(m_comboBox, valid);
}

void FieldStringWidget::applyRendererContext()
{
    MaskLayoutFieldStringData *item = stringItem();
    CardCollectionWidgetInterface *shown = card();
    if (item && shown && shown->isCreationMode() && !item->defaultStringValue().isEmpty() && m_currentText.isEmpty())
        setValue(item->defaultStringValue());
}

ReadOnlyTextField *FieldStringWidget::createDisplayField()
{
    ItemRendererContext *context = rendererContext();
    auto *view = new ReadOnlyTextField(this);
    view->setAppearance(context->theme.valueFont(), context->theme.col_text_value_field,
                        context->theme.col_text_value_field);
    connect(view, &ReadOnlyTextField::sig_doubleClick, this, &FieldStringWidget::onEditModeRequired);
    return view;
}

void FieldStringWidget::initialize()
{
    MaskLayoutFieldStringData *item = stringItem();
    if (!item)
        return;
    ItemRendererContext *context = rendererContext();
    const QRectF area = innerArea();
    const QStringList sources = item->hasAutoCompletion() ? autoCompletionCodes() : QStringList();
    const bool oneLine = area.height() <= MaskLayoutFieldStringData::singleLineMaxHeight();

    if (item->isNormalText() || (item->isMultivalued() && oneLine)) {
        m_lineEdit = new QLineEdit(this);
        m_lineEdit->hide();
        connect(m_lineEdit, &QLineEdit::textChanged, this, &FieldStringWidget::onTextChanged);
        if (context) {
            m_displayField = createDisplayField();
            if (item->isMultivalued())
                m_displayField->setWordWrapMode(QTextOption::NoWrap);
        }
        if (item->isMultivalued()) {
            m_multiValueButton = new StylizedButton(this);
            m_multiValueButton->setMouseTracking(true);
            m_multiValueButton->loadTheme(QStringLiteral(":/mask/multivalued-edit-button-theme"));
            m_multiValueButton->hide();
            connect(m_multiValueButton, &StylizedButton::clicked, this, &FieldStringWidget::showMultilineWidget);
            if (item->hideMultilineButton())
                hideMultilineButton();
        }
    } else if (item->isMultivalued()) {
        m_multiValueEditor = new MultilineEditWidget(this);
        m_multiValueEditor->hide();
        if (context)
            m_multiValueEditor->setAppearance(context->theme.valueFont(), context->theme.col_text_value_field,
                                              context->theme.col_text_value_field);
        if (item->hasAutoCompletion())
            m_multiValueEditor->setCompletion(guiProxy(), sources);
        connect(m_multiValueEditor, &MultilineEditWidget::modified, this, &FieldStringWidget::onMultilineTextChanged);
        connect(m_multiValueEditor, &MultilineEditWidget::sig_doubleClick, this,
                &FieldStringWidget::onEditModeRequired);
    } else if (item->isPredefined()) {
        m_comboBox = new QComboBox(this);
        BwEventFilter::instance()->registerWheelEvents(m_comboBox);
        QMap<QString, QString> labels;
        QMap<QString, QString> defaultLabels;
        MaskLayoutFieldStringData::splitPredefinedValues(item->predefinedLabels().text(true), &labels);
        MaskLayoutFieldStringData::splitPredefinedValues(item->predefinedLabels().defaultText(), &defaultLabels);
        for (const QString &option : item->predefinedOptions()) {
            // "null" stands for the empty value, which a choice stores as the empty text.
            const QString data =
                option.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0 ? QString(QLatin1String("")) : option;
            m_comboBox->addItem(labels.value(option, defaultLabels.value(option, data)), data);
        }
        m_comboBox->hide();
        connect(m_comboBox, QOverload<int>::of(&QComboBox::activated), this, &FieldStringWidget::onComboBoxChanged);
    } else if (item->isFreeText()) {
        m_freeTextEdit = new AdvancedTextEditWidget(this);
        m_freeTextEdit->hide();
        connect(m_freeTextEdit, &AdvancedTextEditWidget::textChanged, this, &FieldStringWidget::onFreeTextChanged);
        connect(m_freeTextEdit, &AdvancedTextEditWidget::sig_doubleClick, this, &FieldStringWidget::onEditModeRequired);
        if (context)
            m_displayField = createDisplayField();
    }

    if (m_lineEdit && item->hasAutoCompletion())
        new CompleterWidget(guiProxy(), m_lineEdit, sources, item->isMultivalued());

    if (m_lineEdit)
        layoutEditors();
    if (m_multiValueEditor)
        m_multiValueEditor->setGeometry(rounded(area));
    if (m_comboBox) {
        m_comboBox->setGeometry(MaskItemEditors::lineIn(area));
    }
    if (m_freeTextEdit) {
        m_freeTextEdit->setGeometry(rounded(area));
        if (m_displayField)
            m_displayField->setGeometry(rounded(area));
    }
    if (context) {
        const QFont font = context->theme.valueFont();
        for (QWidget *child : {static_cast<QWidget *>(m_lineEdit), static_cast<QWidget *>(m_displayField),
                               static_cast<QWidget *>(m_comboBox), static_cast<QWidget *>(m_multiValueEditor),
                               static_cast<QWidget *>(m_freeTextEdit)}) {
            if (child)
                child->setFont(font);
        }
    }
}

void FieldStringWidget::layoutEditors()
{
    MaskLayoutFieldStringData *item = stringItem();
    if (!m_lineEdit || !item)
        return;
    const QRectF area = innerArea();
    const qreal lineHeight = qMin<qreal>(area.height(), 25);
    QRectF line(area.x(), area.y() + area.height() / 2 - lineHeight / 2, area.width(), lineHeight);
    m_badgeRect = QRectF();
    if (item->isMultivalued()) {
        const QRectF square(area.x() + area.width() - 17, area.y() + area.height() / 2 - 8.5, 17, 17);
        if (!m_buttonHidden)
            line.setWidth(square.left() - 3 - area.x());
        const int count = MaskLayoutFieldStringData::splitValues(m_currentText).size();
        if (count >= 2) {
            const qreal badgeWidth = MaskLayoutFieldStringData::countBadgeRect(count).width();
            m_badgeRect = QRectF(line.right() - badgeWidth, line.top(), badgeWidth, line.height());
            if (isEditMode())
                line.setRight(m_badgeRect.left());
        }
        if (m_multiValueButton)
            m_multiValueButton->setGeometry(rounded(square));
    }
    m_lineRect = line;
    m_lineEdit->setGeometry(rounded(line));
    if (m_displayField) {
        QRect view = rounded(line);
        ItemRendererContext *context = rendererContext();
        const QFontMetrics metrics(context ? context->theme.valueFont() : QFont());
        const int textHeight =
            metrics.boundingRect(view, Qt::AlignVCenter | Qt::TextWordWrap, m_displayField->toPlainText()).height();
        view.setTop(view.top() + qMax(0, int((lineHeight - textHeight) / 2)));
        m_displayField->setGeometry(view);
    }
}

void FieldStringWidget::hideMultilineButton()
{
    m_buttonHidden = true;
    if (m_multiValueButton)
        m_multiValueButton->hide();
}

QStringList FieldStringWidget::autoCompletionCodes() const
{
    QStringList codes;
    MaskLayoutFieldStringData *item = stringItem();
    if (!item)
        return codes;
    if (CardCollectionWidgetInterface *shown = card())
        codes.append(shown->currentSnapshot().tableName() + QLatin1Char('/') + item->fieldCode());
    for (const QString &code : item->customAutoCompletionCodes()) {
        if (!codes.contains(code))
            codes.append(code);
    }
    return codes;
}

QString FieldStringWidget::displayText() const
{
    MaskLayoutFieldStringData *item = stringItem();
    return item ? item->displayText(m_currentText) : m_currentText;
}

void FieldStringWidget::setValue(const QVariant &value)
{
    MaskLayoutFieldStringData *item = stringItem();
    m_currentText = value.toString();
    if (m_lineEdit) {
        {
            const QSignalBlocker blocker(m_lineEdit);
            // The line shows a normal text flattened, but an untouched field keeps its breaks.
            if (item && item->isMultivalued())
                m_lineEdit->setText(MaskLayoutFieldStringData::splitValues(m_currentText).value(0));
            else
                m_lineEdit->setText(flattened(m_currentText));
        }
        if (m_displayField) {
            ItemRendererContext *context = rendererContext();
            const QFontMetrics metrics(context ? context->theme.valueFont() : m_displayField->font());
            m_displayField->setText(metrics.elidedText(displayText(), Qt::ElideRight, qRound(m_lineRect.width())));
        }
        layoutEditors();
        update();
    }
    if (m_comboBox) {
        const QSignalBlocker blocker(m_comboBox);
        m_comboBox->setCurrentIndex(m_comboBox->findData(m_currentText));
    }
    if (m_multiValueEditor) {
        const QSignalBlocker blocker(m_multiValueEditor);
        m_multiValueEditor->setValue(m_currentText);
    }
    if (m_freeTextEdit) {
        {
            // Stored as plain text, so shown as plain text: markup in a value stays literal.
            const QSignalBlocker blocker(m_freeTextEdit);
            m_freeTextEdit->setPlainText(m_currentText);
        }
        if (m_displayField)
            m_displayField->setText(displayText());
        layoutEditors();
        update();
    }
    setToolTip(displayData(Qt::ToolTipRole).toString());
}

void FieldStringWidget::setEditMode(bool edit)
{
    CommonFieldWidget::setEditMode(edit);
    if (m_lineEdit)
        m_lineEdit->setVisible(edit);
    if (m_freeTextEdit)
        m_freeTextEdit->setVisible(edit);
    if (m_comboBox)
        m_comboBox->setVisible(edit);
    if (m_displayField)
        m_displayField->setVisible(!edit);
    if (m_multiValueEditor)
        m_multiValueEditor->setEditMode(edit);
    if (m_multiValueButton)
        m_multiValueButton->setVisible(edit && !m_buttonHidden);
    layoutEditors();
}

QVariant FieldStringWidget::value() const
{
    return QVariant(m_currentText);
}

QWidget *FieldStringWidget::editorWidget() const
{
    if (m_lineEdit)
        return m_lineEdit;
    if (m_comboBox)
        return m_comboBox;
    return nullptr;
}

void FieldStringWidget::focusEditor()
{
    if (m_lineEdit)
        m_lineEdit->setFocus(Qt::OtherFocusReason);
    if (m_comboBox)
        m_comboBox->setFocus(Qt::OtherFocusReason);
    if (m_multiValueEditor)
        m_multiValueEditor->setFocus(Qt::OtherFocusReason);
}

void FieldStringWidget::saveValue(DBRecordSnapshot &record, QStringList &columns)
{
    CommonFieldWidget::saveValue(record, columns);
}

void FieldStringWidget::showMultilineWidget()
{
    MaskLayoutFieldStringData *item = stringItem();
    if (!item)
        return;
    MultilineEditDialog dialog(this, m_currentText, guiProxy(),
                               item->hasAutoCompletion() ? autoCompletionCodes() : QStringList());
    dialog.setWindowTitle(item->label());
    if (dialog.exec() != QDialog::Accepted)
        return;
    setValue(dialog.value());
    emit modified();
}

void FieldStringWidget::onMultilineTextChanged()
{
    m_currentText = m_multiValueEditor->value();
    emit modified();
}

void FieldStringWidget::onComboBoxChanged(int index)
{
    m_currentText = m_comboBox->itemData(index, Qt::UserRole).toString();
    emit modified();
}

void FieldStringWidget::onTextChanged(const QString &text)
{
    if (!text.isEmpty())
        applyValidityPalette(m_lineEdit, true);
    MaskLayoutFieldStringData *item = stringItem();
    if (item && item->isMultivalued()) {
        QStringList values = MaskLayoutFieldStringData::splitValues(m_currentText);
        if (values.isEmpty())
            values.append(text);
        else
            values[0] = text;
        m_currentText = MaskLayoutFieldStringData::joinValues(values);
    } else {
        m_currentText = text;
    }
    emit modified();
}

void FieldStringWidget::onFreeTextChanged()
{
    m_currentText = m_freeTextEdit->toPlainText();
    emit modified();
}

void FieldStringWidget::paintEvent(QPaintEvent *event)
{
    MaskLayoutFieldStringData *item = stringItem();
    if (!item)
        return;
    QPainter painter(this);
    QVariant shown;
    if (!isEditMode()) {
        if (item->isMultivalued())
            shown = m_lineEdit ? m_currentText : QString(QLatin1String(""));
        else
            shown = displayText();
    } else {
        shown = QString();
    }
    item->paint(&painter, innerRect(), shown, rendererContext());
    if (item->isMultivalued() && isEditMode() && m_badgeRect.isValid()) {
        const int count = MaskLayoutFieldStringData::splitValues(m_currentText).size();
        const QRectF badge = m_badgeRect.adjusted(-1, 0, 0, 0);
        const QPixmap tile = QPixmap(QStringLiteral(":/mask/multivalued-edit-number-pixel.png"))
                                 .scaledToHeight(qRound(badge.height()), Qt::SmoothTransformation);
        painter.drawTiledPixmap(badge, tile);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, QString::number(count));
    }
    CommonFieldWidget::paintEvent(event);
}

void FieldStringWidget::resizeEvent(QResizeEvent *event)
{
    CommonFieldWidget::resizeEvent(event);
    layoutEditors();
}
