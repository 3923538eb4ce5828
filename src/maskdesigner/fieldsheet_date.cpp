#include "fieldsheet_date.h"

#include "masklayoutfielddatedata.h"
#include "wysiwygpropertiesmanager.h"

#include <QDate>

InspectorField_date::InspectorField_date(QWidget *parent) : InspectorFieldSheet(parent)
{
    m_form.setupUi(this);
    // Each format shown as today's date in it; the list ends at the first format that reads
    // like one already offered.
    const QDate today = QDate::currentDate();
    QStringList offered;
    for (int code = 0; code <= 9; ++code) {
        const QString text = MaskLayoutFieldDateData::formatDate(today, code);
        if (offered.contains(text))
            break;
        offered.append(text);
        m_form.cb_date_format->addItem(text, code);
    }
}

QString InspectorField_date::iconPath() const
{
    return QStringLiteral(":/customization/mask/date-bouton-design.png");
}

void InspectorField_date::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
{
    auto *item = boundItem<MaskLayoutFieldDateData>(workingCopy, module);
    if (!item)
        return;
    WysiwygPropertiesManager *manager = propertiesManager();
    manager->bindLocalizedLineEdit(m_form.lineEdit, &item->fieldLabel());
    manager->bindCombo(m_form.cb_date_format, &item->dateFormatRef());
    manager->bindCheckBox(m_form.cb_mandatory, &item->mandatoryRef());
}
