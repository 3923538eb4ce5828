/*
 * Maps and localises what the kinds of component share; a derived mapFields, such as
 * StatCompData's, calls this one first.
 */
#include "dyncomponentdata.h"

DynComponentData::DynComponentData() = default;

void DynComponentData::mapFields(XmlObjectMappingContext &context)
{
    mapRect(context, QStringLiteral("rect"), &rect);
    mapObject(context, QStringLiteral("title_component"), &title);
}

void DynComponentData::localize(GuiLocalizationContext &context)
{
    title.mapTranslations(context);
}
