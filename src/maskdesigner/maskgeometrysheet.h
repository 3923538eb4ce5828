#ifndef INSPECTORGEOMETRY_H
#define INSPECTORGEOMETRY_H

#include "wysiwyggeometrysheet.h"

// The geometry sheet of the designer: position and size of every placed item, and the field
// code of a single selected item that has one. The inspector finds it by its class name.
class InspectorGeometry : public WysiwygInspectorGeometry
{
    Q_OBJECT
public:
    explicit InspectorGeometry(QWidget *parent = nullptr);

    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *module) override;
};

#endif // INSPECTORGEOMETRY_H
