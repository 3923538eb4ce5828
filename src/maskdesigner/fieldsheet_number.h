#ifndef INSPECTORFIELD_NUMBER_H
#define INSPECTORFIELD_NUMBER_H

#include "fieldsheet.h"
#include "ui_fieldsheet_number.h"

// The sheet of a number field: its title, its decimals, its display pattern, its default value and whether it must be
// filled.
class InspectorField_number : public InspectorFieldSheet
{
    Q_OBJECT
public:
    explicit InspectorField_number(QWidget *parent = nullptr);

    QString iconPath() const override;
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;

    Ui_inspect_field_numberClass &form() { return m_form; }

private:
    Ui_inspect_field_numberClass m_form;
};

#endif // INSPECTORFIELD_NUMBER_H
