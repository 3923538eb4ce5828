#ifndef WYSIWYGGEOMETRYSHEET_H
#define WYSIWYGGEOMETRYSHEET_H

#include "ui_wysiwyggeometrysheet.h"
#include "wysiwygsheet.h"

#include <QRect>

// Position and size of the selected component, with a switch keeping its proportion.
class WysiwygInspectorGeometry : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit WysiwygInspectorGeometry(QWidget *parent = nullptr);

    QString iconPath() const override;
    bool supportsMultipleSelection() const override;
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override;

    void setFieldsEnabled(bool enabled);
    void showGeometry(const QRect &rect, int rotation, bool keepRatio);
    WysiwygDataGeneric *boundData() const;
    Ui_inspect_geometryClass &form();

public slots:
    void onWidthChanged(int width);
    void onHeightChanged(int height);
    void onRotateClockwise();
    void onRotateAnticlockwise();

private:
    // Keeps the reference proportion for a new width (or height); the computed side stays
    // within the box's range so that the box shows what is stored.
    void applyKeptSide(bool widthGiven, int value);

    Ui_inspect_geometryClass m_form;
    WysiwygDataGeneric *m_boundData = nullptr;
};

#endif // WYSIWYGGEOMETRYSHEET_H
