#include "backgroundsheet.h"

#include "fieldsheet.h"
#include "generalutil.h"
#include "masklayoutitemdecodata.h"
#include "wysiwygpropertiesmanager.h"

#include <QGroupBox>

namespace
{

void fillNumbers(QComboBox *combo, int from, int to, int step)
{
    for (int value = from; value <= to; value += step)
        combo->addItem(QString::number(value), value);
}

} // namespace

InspectorBackground::InspectorBackground(QWidget *parent) : WysiwygInspectorSheet(parent)
{
    m_form.setupUi(this);
    fillNumbers(m_form.cb_corner, 0, 10, 1);
    fillNumbers(m_form.cb_corner, 15, 50, 5);
    fillNumbers(m_form.cb_corner, 60, 190, 10);
    fillNumbers(m_form.cb_border_size, 0, 10, 1);
    fillNumbers(m_form.cb_border_size, 15, 45, 5);
    fillNumbers(m_form.cb_blur, 0, 20, 1);
    m_form.bt_color_border->setHasAlphaChoice(true);
    m_form.gradient_bg_box->bindGradient(nullptr, nullptr);
    m_form.swBackground->setCurrentIndex(0);
    for (QGroupBox *group : findChildren<QGroupBox *>())
        GeneralUtil::setWidgetFont(group, 11, true);
}

QString InspectorBackground::iconPath() const
{
    return QStringLiteral(":/customization/mask/color-bouton-design.png");
}

bool InspectorBackground::supportsMultipleSelection() const
{
    return true;
}

void InspectorBackground::on_cbBackground_currentIndexChanged(int index)
{
    m_form.swBackground->setCurrentIndex(index);
}

void InspectorBackground::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
{
    auto *item = InspectorFieldSheet::boundItem<MaskLayoutItemDecoData>(workingCopy, module);
    if (!item)
        return;
    WysiwygPropertiesManager *manager = propertiesManager();
    manager->bindCheckBox(m_form.cb_shadow, &item->hasShadow);
    manager->bindCombo(m_form.cb_corner, &item->cornerSize);
    manager->bindCombo(m_form.cb_border_size, &item->borderSize);
    manager->bindColor(m_form.bt_color_border, &item->borderColor);
    manager->bindCombo(m_form.cb_blur, &item->borderBlur);
    manager->bindCustomValue(m_form.slider_opacity, &item->opacity);
    manager->bindXmlMapping(m_form.gradient_bg_box, &item->gradient);
}
