#include "fieldsheet.h"

InspectorFieldSheet::InspectorFieldSheet(QWidget *parent) : WysiwygInspectorSheet(parent) {}

bool InspectorFieldSheet::supportsMultipleSelection() const
{
    return false;
}

int InspectorFieldSheet::preferredHeight() const
{
    return 445;
}
