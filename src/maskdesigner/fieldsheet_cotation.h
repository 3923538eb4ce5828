#ifndef INSPECTORFIELD_COTATION_H
#define INSPECTORFIELD_COTATION_H

#include "fieldsheet.h"
#include "ui_fieldsheet_cotation.h"

// The sheet of a value-rating field: its title, whether it must be filled, its currency and how often its history
// records a value.
class InspectorField_cotation : public InspectorFieldSheet
{
    Q_OBJECT
public:
    explicit InspectorField_cotation(QWidget *parent = nullptr);

    QString iconPath() const override;
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;

    Ui_inspect_field_cotationClass &form() { return m_form; }

private:
    Ui_inspect_field_cotationClass m_form;
};

#endif // INSPECTORFIELD_COTATION_H
