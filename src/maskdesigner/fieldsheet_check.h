#ifndef INSPECTORFIELD_CHECK_H
#define INSPECTORFIELD_CHECK_H

#include "fieldsheet.h"
#include "ui_fieldsheet_check.h"

// The sheet of a check-box field: its title.
class InspectorField_check : public InspectorFieldSheet
{
    Q_OBJECT
public:
    explicit InspectorField_check(QWidget *parent = nullptr);

    QString iconPath() const override;
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;

    Ui_inspect_field_checkClass &form() { return m_form; }

private:
    Ui_inspect_field_checkClass m_form;
};

#endif // INSPECTORFIELD_CHECK_H
