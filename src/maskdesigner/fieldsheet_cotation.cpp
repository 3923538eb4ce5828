#include "fieldsheet_cotation.h"

#include "currencyutil.h"
#include "masklayoutfieldcotationdata.h"
#include "wysiwygpropertiesmanager.h"

InspectorField_cotation::InspectorField_cotation(QWidget *parent) : InspectorFieldSheet(parent)
{
    m_form.setupUi(this);
    // An item without a currency of its own follows the application's: the first entry, whose
    // notation is the default currency's at the sheet's construction.
    const QString defaultCode = CurrencyUtil::defaultCurrency();
    QComboBox *currencies = m_form.cb_list_currency;
    currencies->addItem(tr("Default currency") + QStringLiteral(" : ") + CurrencyUtil::notation(defaultCode),
                        QString());
    currencies->addItem(CurrencyUtil::notation(defaultCode), defaultCode);
    for (const QString &code : CurrencyUtil::currencyList()) {
        if (code != defaultCode)
            currencies->addItem(CurrencyUtil::notation(code), code);
    }

    QComboBox *history = m_form.cb_historic_frequency;
    history->addItem(tr("No historic"), int(MaskLayoutFieldCotationData::NoHistoric));
    history->addItem(tr("Historic One time per year"), int(MaskLayoutFieldCotationData::Yearly));
    history->addItem(tr("Historic One time per month"), int(MaskLayoutFieldCotationData::Monthly));
    history->addItem(tr("Historic One time per day"), int(MaskLayoutFieldCotationData::Daily));
    history->addItem(tr("Historic Everytime"), int(MaskLayoutFieldCotationData::EveryTime));
}

QString InspectorField_cotation::iconPath() const
{
    return QStringLiteral(":/customization/mask/cote-bouton-design.png");
}

void InspectorField_cotation::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
{
    auto *item = boundItem<MaskLayoutFieldCotationData>(workingCopy, module);
    if (!item)
        return;
    WysiwygPropertiesManager *manager = propertiesManager();
    manager->bindLocalizedLineEdit(m_form.lineEdit, &item->fieldLabel());
    manager->bindComboString(m_form.cb_list_currency, &item->defaultCurrencyRef());
    manager->bindCombo(m_form.cb_historic_frequency, &item->historicFrequencyRef());
    manager->bindCheckBox(m_form.cb_mandatory, &item->mandatoryRef());
}
