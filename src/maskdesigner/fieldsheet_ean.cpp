#include "fieldsheet_ean.h"

#include "masklayoutfieldeandata.h"
#include "wysiwygpropertiesmanager.h"

InspectorField_ean::InspectorField_ean(QWidget *parent) : InspectorFieldSheet(parent)
{
    m_form.setupUi(this);
}

QString InspectorField_ean::iconPath() const
{
    return QStringLiteral(":/customization/mask/ean-bouton-design.png");
}

void InspectorField_ean::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
{
    auto *item = boundItem<MaskLayoutFieldEANData>(workingCopy, module);
    if (!item)
        return;
    propertiesManager()->bindLocalizedLineEdit(m_form.lineEdit, &item->fieldLabel());
    propertiesManager()->bindCheckBox(m_form.cb_mandatory, &item->mandatoryRef());
}
