#include "fieldsheet_image.h"

#include "masklayoutfieldimagedata.h"
#include "wysiwygpropertiesmanager.h"

InspectorField_image::InspectorField_image(QWidget *parent) : InspectorFieldSheet(parent)
{
    m_form.setupUi(this);
    for (int side : {100, 200, 300, 400, 500, 600, 800, 1200})
        m_form.cb_image_size_limit->addItem(tr("%1 x %2").arg(side).arg(side), side);
    m_form.cb_image_size_limit->addItem(tr("Original size image"), -1);
}

QString InspectorField_image::iconPath() const
{
    return QStringLiteral(":/customization/mask/image-bouton-design.png");
}

void InspectorField_image::bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module)
{
    if (auto *item = boundItem<MaskLayoutFieldImageData>(workingCopy, module))
        propertiesManager()->bindCombo(m_form.cb_image_size_limit, &item->imageSizeMaxRef());
}
