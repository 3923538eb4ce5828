/*
 * Registers the class, so that layout files can hold a view panel.
 */
#include "gui_viewpanel.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_viewPanel)

GUI_viewPanel::GUI_viewPanel(QObject *parent) : GUI_panel(parent) {}
