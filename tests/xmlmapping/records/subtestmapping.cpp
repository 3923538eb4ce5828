/*
 * Registers a record type for XML mapping and maps its text, variant and nested record after the
 * base class's fields.
 */
#include "subtestmapping.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(SubTestMapping)

SubTestMapping::SubTestMapping() = default;

void SubTestMapping::mapFields(XmlObjectMappingContext &ctx)
{
    XmlObjectMapping::mapFields(ctx);
    mapString(ctx, QStringLiteral("val2"), &val2);
    mapVariant(ctx, QStringLiteral("variant"), &variant);
    mapObject(ctx, QStringLiteral("sub"), &sub);
}
