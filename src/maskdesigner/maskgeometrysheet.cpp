#include "maskgeometrysheet.h"

#include "masklayoutitemdata.h"
#include "wysidatacommon.h"
#include "wysimodulecommon.h"
#include "wysiwygpropertiesmanager.h"

InspectorGeometry::InspectorGeometry(QWidget *parent) : WysiwygInspectorGeometry(parent) {}

void InspectorGeometry::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
{
    WysiwygInspectorGeometry::bindProperties(workingCopy, module);
    Ui_inspect_geometryClass &ui = form();
    // Hidden first, so that a component without item never leaves an earlier one's code shown.
    ui.widget_field_code_zone->hide();
    auto *record = qobject_cast<WysiDataCommon *>(workingCopy);
    const MaskLayoutItemData *item = record ? record->itemData() : nullptr;
    if (!qobject_cast<WysiModuleCommon *>(module) || !item)
        return;
    const QString code = item->fieldCode();
    // Bound once per selected component: one module so far means a single selection.
    ui.widget_field_code_zone->setVisible(!code.isEmpty() && propertiesManager()->modules().size() == 1);
    ui.label_field_code->setText(code);
}
