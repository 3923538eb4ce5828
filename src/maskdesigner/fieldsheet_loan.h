#ifndef INSPECTORFIELD_LOAN_H
#define INSPECTORFIELD_LOAN_H

#include "fieldsheet.h"
#include "ui_fieldsheet_loan.h"

// The sheet of the loan item: its title.
class InspectorField_loan : public InspectorFieldSheet
{
    Q_OBJECT
public:
    explicit InspectorField_loan(QWidget *parent = nullptr);

    QString iconPath() const override;
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;

    Ui_inspect_field_loanClass &form() { return m_form; }

private:
    Ui_inspect_field_loanClass m_form;
};

#endif // INSPECTORFIELD_LOAN_H
