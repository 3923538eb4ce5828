#ifndef INSPECTORFIELD_DATE_H
#define INSPECTORFIELD_DATE_H

#include "fieldsheet.h"
#include "ui_fieldsheet_date.h"

// The sheet of a date field: its title, its date format and whether it must be filled.
class InspectorField_date : public InspectorFieldSheet
{
    Q_OBJECT
public:
    explicit InspectorField_date(QWidget *parent = nullptr);

    QString iconPath() const override;
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;

    Ui_inspect_field_dateClass &form() { return m_form; }

private:
    Ui_inspect_field_dateClass m_form;
};

#endif // INSPECTORFIELD_DATE_H
