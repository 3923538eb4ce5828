#ifndef INSPECTORFIELD_EAN_H
#define INSPECTORFIELD_EAN_H

#include "fieldsheet.h"
#include "ui_fieldsheet_ean.h"

// The sheet of a barcode field: its title and whether it must be filled.
class InspectorField_ean : public InspectorFieldSheet
{
    Q_OBJECT
public:
    explicit InspectorField_ean(QWidget *parent = nullptr);

    QString iconPath() const override;
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;

    Ui_inspect_field_eanClass &form() { return m_form; }

private:
    Ui_inspect_field_eanClass m_form;
};

#endif // INSPECTORFIELD_EAN_H
