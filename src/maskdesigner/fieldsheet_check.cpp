#include "fieldsheet_check.h"

#include "masklayoutfieldcheckdata.h"
#include "wysiwygpropertiesmanager.h"

InspectorField_check::InspectorField_check(QWidget *parent) : InspectorFieldSheet(parent)
{
    m_form.setupUi(this);
}

QString InspectorField_check::iconPath() const
{
    return QStringLiteral(":/customization/mask/check-bouton-design.png");
}

void InspectorField_check::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
{
    if (auto *item = boundItem<MaskLayoutFieldCheckData>(workingCopy, module))
        propertiesManager()->bindLocalizedLineEdit(m_form.lineEdit, &item->fieldLabel());
}
