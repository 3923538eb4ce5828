#include "tabitemsheet.h"

#include "generalutil.h"
#include "masklayouttabitemdata.h"
#include "wysidatatabitem.h"
#include "wysimoduletabitem.h"
#include "wysiwygpropertiesmanager.h"

#include <QCoreApplication>
#include <QGroupBox>

InspectorTabItemGeneral::InspectorTabItemGeneral(QWidget *parent) : WysiwygInspectorSheet(parent)
{
    m_form.setupUi(this);
    m_form.groupBox_field_dbcode->setTitle(QCoreApplication::translate("inspect_geometryClass", "Field DB code"));
    for (QGroupBox *group : findChildren<QGroupBox *>())
        GeneralUtil::setWidgetFont(group, 11, true);
}

QString InspectorTabItemGeneral::iconPath() const
{
    return QStringLiteral(":/customization/mask/tab-bouton-design.png");
}

bool InspectorTabItemGeneral::supportsMultipleSelection() const
{
    return true;
}

void InspectorTabItemGeneral::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
{
    auto *controller = qobject_cast<WysiModuleTabItem *>(module);
    auto *record = qobject_cast<WysiDataCommon *>(workingCopy);
    auto *item = record ? qobject_cast<MaskLayoutTabItemData *>(record->itemData()) : nullptr;
    if (!controller || !item)
        return;
    const int index = controller->currentTab();
    if (index < 0 || index >= item->tabs().size())
        return;
    MaskLayoutTabSubItemData &tab = item->tabs()[index];
    const bool showCode = tab.isTextTab() && !tab.fieldCode().isEmpty();
    m_form.groupBox_field_dbcode->setVisible(showCode);
    m_form.label_fieldcode->setText(showCode ? tab.fieldCode() : QString());
    propertiesManager()->bindLocalizedLineEdit(m_form.lineEdit, &tab.tabLabel());
    QString type;
    if (tab.isGalleryTab())
        type = tr("tab_type_gallery");
    else if (tab.isFilesTab())
        type = tr("tab_type_files");
    else if (tab.isTextTab())
        type = tr("tab_type_text");
    m_form.lType->setText(type);
}
