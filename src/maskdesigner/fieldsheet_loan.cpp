#include "fieldsheet_loan.h"

#include "masklayoutloanitemdata.h"
#include "wysiwygpropertiesmanager.h"

InspectorField_loan::InspectorField_loan(QWidget *parent) : InspectorFieldSheet(parent)
{
    m_form.setupUi(this);
}

QString InspectorField_loan::iconPath() const
{
    return QStringLiteral(":/customization/mask/pret-bouton-design.png");
}

void InspectorField_loan::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
{
    if (auto *item = boundItem<MaskLayoutLoanItemData>(workingCopy, module))
        propertiesManager()->bindLocalizedLineEdit(m_form.lineEdit, &item->fieldLabel());
}
