#ifndef INSPECTORFIELD_STRING_H
#define INSPECTORFIELD_STRING_H

#include "fieldsheet.h"
#include "masklayoutfieldstringdata.h"
#include "ui_fieldsheet_string.h"

#include <QPointer>

class PanelControllerInterface;
class QComboBox;
class QTextEdit;

// The sheet of a text field: its kind, title, default text, completion, its predefined values
// with their labels, and, in the development tree only, its interview over a saved filter.
class InspectorField_string : public InspectorFieldSheet
{
    Q_OBJECT
public:
    explicit InspectorField_string(QWidget *parent = nullptr);

    QString iconPath() const override;
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;

    // The text field bound last; null when the last binding found none, or once a fresh reading
    // of the working copy replaced it.
    MaskLayoutFieldStringData *currentItem() const { return m_currentItem; }
    // One line per predefined value: the value alone, or the value, "|" and its label in the
    // interface language.
    void loadPredefinedValues(QTextEdit *editor);
    // The saved filters of the collection's layout, each with its icon and label, its
    // identifier as data.
    static void fillInterviewFilters(QComboBox *combo, PanelControllerInterface *controller);

    Ui_inspect_field_stringClass &form() { return m_form; }

public slots:
    void refreshInterviwInterface();
    void onActivateInterview(bool checked);
    void predefinedValuesChanged();
    void currentTypeFieldIndexChanged(int index);
    void updateStringFieldLayout();

private:
    Ui_inspect_field_stringClass m_form;
    QPointer<MaskLayoutFieldStringData> m_currentItem;
    bool m_interviewAvailable = false;
};

#endif // INSPECTORFIELD_STRING_H
