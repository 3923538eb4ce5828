/*
 * Registers the class and maps its two members under fixed keys, after whatever the base class
 * maps.
 */
#include "subtestmapping2.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(SubTestMapping2)

SubTestMapping2::SubTestMapping2() = default;

void SubTestMapping2::mapFields(XmlObjectMappingContext &ctx)
{
    XmlObjectMapping::mapFields(ctx);
    mapString(ctx, QStringLiteral("val2"), &val2);
    mapVariant(ctx, QStringLiteral("variant"), &variant);
}
