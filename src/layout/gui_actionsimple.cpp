/*
 * Adds an action number and a variant parameter to the panel item; the number is mapped as a plain
 * int, without a range check here.
 */
#include "gui_actionsimple.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_actionSimple)

GUI_actionSimple::GUI_actionSimple(QObject *parent) : GUI_actionItem(parent) {}

void GUI_actionSimple::mapFields(XmlObjectMappingContext &context)
{
    GUI_actionItem::mapFields(context);
    mapInt(context, QStringLiteral("type_simple_action"), &type_simple_action);
    mapVariant(context, QStringLiteral("simple_action_param"), &simple_action_param);
}
