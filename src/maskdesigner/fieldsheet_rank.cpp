#include "fieldsheet_rank.h"

#include "masklayoutfieldrankdata.h"
#include "wysiwygpropertiesmanager.h"

InspectorField_rank::InspectorField_rank(QWidget *parent) : InspectorFieldSheet(parent)
{
    m_form.setupUi(this);
}

QString InspectorField_rank::iconPath() const
{
    return QStringLiteral(":/customization/mask/star-bouton-design.png");
}

void InspectorField_rank::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
{
    if (auto *item = boundItem<MaskLayoutFieldRankData>(workingCopy, module))
        propertiesManager()->bindLocalizedLineEdit(m_form.lineEdit, &item->fieldLabel());
}
