#ifndef INSPECTORBACKGROUND_H
#define INSPECTORBACKGROUND_H

#include "ui_backgroundsheet.h"
#include "wysiwygsheet.h"

// The sheet of the decoration items: fill gradient, corners, border, blur, border colour,
// opacity and shadow, of one or several decorations at once.
class InspectorBackground : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorBackground(QWidget *parent = nullptr);

    QString iconPath() const override;
    bool supportsMultipleSelection() const override;
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;

    Ui_inspect_backgroundClass &form() { return m_form; }

public slots:
    void on_cbBackground_currentIndexChanged(int index);

private:
    Ui_inspect_backgroundClass m_form;
};

#endif // INSPECTORBACKGROUND_H
