#include "fieldsheet_string.h"

#include "gui_actionfilter.h"
#include "gui_collection.h"
#include "maskdesignerinterface.h"
#include "masklayoutwysiwygview.h"
#include "opencollectioninterface.h"
#include "panelcontrollerinterface.h"
#include "tarviskutils.h"
#include "wysiwygpropertiesmanager.h"

#include <QComboBox>
#include <QIcon>
#include <QMap>
#include <QTextEdit>

namespace
{

// The shared parser reads an empty line as the empty value; in the editor an empty line is no
// value, only the line break typed before the next one.
QString nonBlankLines(const QString &text)
{
    QStringList kept;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            kept.append(line);
    }
    return kept.join(QLatin1Char('\n'));
}

QString predefinedLine(const QString &value, const QString &label)
{
    return label.isEmpty() || label == value ? value : value + QLatin1Char('|') + label;
}

} // namespace

InspectorField_string::InspectorField_string(QWidget *parent) : InspectorFieldSheet(parent)
{
    m_form.setupUi(this);
    m_form.edit_predefined_values->setAcceptRichText(false);
    QComboBox *kinds = m_form.cb_type_string_field;
    kinds->addItem(tr("Normal text"), int(MaskLayoutFieldStringData::NormalText));
    kinds->addItem(tr("Multivalued"), int(MaskLayoutFieldStringData::Multivalued));
    kinds->addItem(tr("Predefined values"), int(MaskLayoutFieldStringData::Predefined));
    kinds->addItem(tr("Free text"), int(MaskLayoutFieldStringData::FreeText));
    connect(kinds, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &InspectorField_string::currentTypeFieldIndexChanged);
    connect(m_form.edit_predefined_values, &QTextEdit::textChanged, this,
            &InspectorField_string::predefinedValuesChanged);
    connect(m_form.cb_interview, &QCheckBox::toggled, this, &InspectorField_string::onActivateInterview);
    m_interviewAvailable = isDevelopmentTree();
    if (!m_interviewAvailable)
        m_form.page_interview->hide();
    // No interview control shows outside the development tree, bound or not.
    updateStringFieldLayout();
}

QString InspectorField_string::iconPath() const
{
    return QStringLiteral(":/customization/mask/field-bouton-design.png");
}

void InspectorField_string::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
{
    m_currentItem = nullptr;
    auto *item = boundItem<MaskLayoutFieldStringData>(workingCopy, module);
    if (!item)
        return;
    refreshInterviwInterface();
    m_currentItem = item;
    WysiwygPropertiesManager *manager = propertiesManager();
    manager->bindCombo(m_form.cb_type_string_field, &item->fieldTypeRef());
    manager->bindLocalizedLineEdit(m_form.lineEdit, &item->fieldLabel());
    manager->bindCheckBox(m_form.cb_mandatory, &item->mandatoryRef());
    manager->bindCheckBox(m_form.cb_auto_completion, &item->autoCompletionRef());
    manager->bindLineEdit(m_form.edit_default_value, &item->defaultStringValueRef());
    loadPredefinedValues(m_form.edit_predefined_values);
    manager->bindCheckBox(m_form.cb_interview, &item->interviewRef());
    manager->bindComboString(m_form.cb_interview_filter, &item->interviewSettings().filterIdRef());
    updateStringFieldLayout();
}

void InspectorField_string::loadPredefinedValues(QTextEdit *editor)
{
    if (!editor || !m_currentItem)
        return;
    QMap<QString, QString> labels;
    MaskLayoutFieldStringData::splitPredefinedValues(m_currentItem->predefinedLabels().text(true), &labels);
    QStringList options = m_currentItem->predefinedOptions();
    options.removeDuplicates();
    QStringList lines;
    for (const QString &value : qAsConst(options))
        lines.append(predefinedLine(value, labels.value(value)));
    const QSignalBlocker blocker(editor);
    editor->setPlainText(lines.join(QLatin1Char('\n')));
}

void InspectorField_string::predefinedValuesChanged()
{
    if (!m_currentItem)
        return;
    QMap<QString, QString> labels;
    const QStringList values = MaskLayoutFieldStringData::splitPredefinedValues(
        nonBlankLines(m_form.edit_predefined_values->toPlainText()), &labels);
    QStringList lines;
    for (const QString &value : values)
        lines.append(predefinedLine(value, labels.value(value).simplified()));
    const QString text = lines.join(QLatin1Char('\n'));
    GuiLocalizedSring &stored = m_currentItem->predefinedLabels();
    // A key that changes no value (a line break, a blank) is no edit of the item.
    if (values == m_currentItem->predefinedOptions() && stored.text(false) == text)
        return;
    m_currentItem->setPredefinedOptions(values);
    stored.setText(text);
    propertiesManager()->notifyPropertyChanged();
}

void InspectorField_string::currentTypeFieldIndexChanged(int)
{
    updateStringFieldLayout();
}

void InspectorField_string::onActivateInterview(bool)
{
    updateStringFieldLayout();
}

void InspectorField_string::updateStringFieldLayout()
{
    const QComboBox *kinds = m_form.cb_type_string_field;
    const int kind = kinds->currentIndex() >= 0 ? kinds->currentData().toInt() : 0;
    bool interview = false;
    switch (kind) {
    case MaskLayoutFieldStringData::NormalText:
    case MaskLayoutFieldStringData::Multivalued:
        m_form.cb_auto_completion->setEnabled(true);
        m_form.stackedWidget->setCurrentWidget(m_form.page_none);
        interview = m_interviewAvailable;
        break;
    case MaskLayoutFieldStringData::Predefined:
        m_form.cb_auto_completion->setEnabled(false);
        m_form.stackedWidget->setCurrentWidget(m_form.page_predefined_values);
        break;
    default:
        m_form.cb_auto_completion->setEnabled(false);
        m_form.stackedWidget->setCurrentWidget(m_form.page_none);
        break;
    }
    m_form.cb_interview->setVisible(interview);
    if (interview && m_form.cb_interview->isChecked())
        m_form.stackedWidget->setCurrentWidget(m_form.page_interview);
}

void InspectorField_string::refreshInterviwInterface()
{
    if (!m_interviewAvailable)
        return;
    auto *page = qobject_cast<MaskLayoutWysiwygView *>(view());
    MaskDesignerInterface *window = page ? page->designer() : nullptr;
    // The layout comes from the collection's controller, which the window hands on as the open collection.
    auto *controller = window ? dynamic_cast<PanelControllerInterface *>(window->collection()) : nullptr;
    if (controller)
        fillInterviewFilters(m_form.cb_interview_filter, controller);
}

void InspectorField_string::fillInterviewFilters(QComboBox *combo, PanelControllerInterface *controller)
{
    combo->clear();
    const GUI_collection *layout = controller ? controller->layout() : nullptr;
    if (!layout)
        return;
    // Every saved filter: those of the panels and of their folders, which hold no folders.
    for (GUI_actionFilter *filter : layout->findActionFilters()) {
        QIcon icon = GUI_actionItem::icon(controller->openCollection(), filter, false);
        if (icon.isNull()) {
            const QPixmap fallback(QStringLiteral(":/collection_templates/filter_default_bg.png"));
            icon.addPixmap(fallback, QIcon::Normal);
            icon.addPixmap(fallback, QIcon::Active);
        }
        combo->addItem(icon, filter->labelText(), filter->guiId());
    }
}
