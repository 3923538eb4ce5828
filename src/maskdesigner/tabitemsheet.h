#ifndef INSPECTORTABITEMGENERAL_H
#define INSPECTORTABITEMGENERAL_H

#include "ui_tabitemsheet.h"
#include "wysiwygsheet.h"

// The sheet of a tab item's current tab: its title, which it edits, and its type and field
// code, which it shows.
class InspectorTabItemGeneral : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorTabItemGeneral(QWidget *parent = nullptr);

    QString iconPath() const override;
    bool supportsMultipleSelection() const override;
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;

    Ui_inspect_tab_item_generalClass &form() { return m_form; }

private:
    Ui_inspect_tab_item_generalClass m_form;
};

#endif // INSPECTORTABITEMGENERAL_H
