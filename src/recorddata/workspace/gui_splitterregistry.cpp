/*
 * Maps one splitter's list of panel sizes to and from XML, storing the numbers as they are.
 */
#include "gui_splitterregistry.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_splitterRegistry)

GUI_splitterRegistry::GUI_splitterRegistry(QObject *parent) : XmlObjectMapping(parent) {}

void GUI_splitterRegistry::mapFields(XmlObjectMappingContext &context)
{
    mapIntList(context, QStringLiteral("splitter_sizes"), &splitter_sizes);
}
