/*
 * Adds the fields of a distribution to those each component has.
 */
#include "statcompdata.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(StatCompData)

StatCompData::StatCompData() = default;

void StatCompData::mapFields(XmlObjectMappingContext &context)
{
    // Without this call the rectangle and the title would be neither read nor written.
    DynComponentData::mapFields(context);
    mapString(context, QStringLiteral("field"), &field);
    mapString(context, QStringLiteral("date_format"), &dateFormat);
    mapStringList(context, QStringLiteral("tables"), &tables);
}
