#ifndef INSPECTORFIELD_RANK_H
#define INSPECTORFIELD_RANK_H

#include "fieldsheet.h"
#include "ui_fieldsheet_rank.h"

// The sheet of a star-rating field: its title.
class InspectorField_rank : public InspectorFieldSheet
{
    Q_OBJECT
public:
    explicit InspectorField_rank(QWidget *parent = nullptr);

    QString iconPath() const override;
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;

    Ui_inspect_field_rankClass &form() { return m_form; }

private:
    Ui_inspect_field_rankClass m_form;
};

#endif // INSPECTORFIELD_RANK_H
