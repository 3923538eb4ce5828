#include "fieldsheet_number.h"

#include "masklayoutfieldnumberdata.h"
#include "wysiwygpropertiesmanager.h"

InspectorField_number::InspectorField_number(QWidget *parent) : InspectorFieldSheet(parent)
{
    m_form.setupUi(this);
    for (int digits = 0; digits <= 5; ++digits)
        m_form.cb_precision->addItem(QString::number(digits), QString::number(digits));
}

QString InspectorField_number::iconPath() const
{
    return QStringLiteral(":/customization/mask/number-bouton-design.png");
}

void InspectorField_number::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
{
    auto *item = boundItem<MaskLayoutFieldNumberData>(workingCopy, module);
    if (!item)
        return;
    WysiwygPropertiesManager *manager = propertiesManager();
    manager->bindLocalizedLineEdit(m_form.lineEdit, &item->fieldLabel());
    manager->bindCombo(m_form.cb_precision, &item->precisionRef());
    manager->bindLineEdit(m_form.edit_default_value, &item->defaultValueRef());
    manager->bindLineEdit(m_form.edit_formating, &item->formatingRef());
    manager->bindCheckBox(m_form.cb_mandatory, &item->mandatoryRef());
}
