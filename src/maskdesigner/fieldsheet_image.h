#ifndef INSPECTORFIELD_IMAGE_H
#define INSPECTORFIELD_IMAGE_H

#include "fieldsheet.h"
#include "ui_fieldsheet_image.h"

// The sheet of an image field: the square that larger new pictures are scaled down to.
class InspectorField_image : public InspectorFieldSheet
{
    Q_OBJECT
public:
    explicit InspectorField_image(QWidget *parent = nullptr);

    QString iconPath() const override;
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;

    Ui_inspect_field_imageClass &form() { return m_form; }

private:
    Ui_inspect_field_imageClass m_form;
};

#endif // INSPECTORFIELD_IMAGE_H
