/*
 * Maps the filter of a panel item under the key "filter", after the fields of its base class, and
 * names its kind.
 */
#include "gui_actionfilter.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_actionFilter)

GUI_actionFilter::GUI_actionFilter(QObject *parent) : GUI_actionItem(parent) {}

void GUI_actionFilter::mapFields(XmlObjectMappingContext &context)
{
    GUI_actionItem::mapFields(context);
    mapObject(context, QStringLiteral("filter"), &filter);
}

QString GUI_actionFilter::typeName() const
{
    return tr("Intelligent list");
}
