/*
 * Maps two integer lists of a view panel to XML and registers the class with the mapping registry
 * under its own name.
 */
#include "viewsplitterdisplayregistry.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(ViewSplitterDisplayRegistry)

ViewSplitterDisplayRegistry::ViewSplitterDisplayRegistry(QObject *parent) : XmlObjectMapping(parent) {}

void ViewSplitterDisplayRegistry::mapFields(XmlObjectMappingContext &context)
{
    mapIntList(context, QStringLiteral("splitter_layout"), &splitter_layout);
    mapIntList(context, QStringLiteral("current_index_view"), &current_index_view);
}
