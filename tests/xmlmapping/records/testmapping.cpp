/*
 * Passes the address of each member to the mapper for its kind; the value vector goes through
 * mapObject just like the nested record.
 */
#include "testmapping.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(TestMapping)

TestMapping::TestMapping() = default;

TestMapping::~TestMapping() = default;

void TestMapping::mapFields(XmlObjectMappingContext &ctx)
{
    XmlObjectMapping::mapFields(ctx);
    mapString(ctx, QStringLiteral("val1"), &val1);
    mapObject(ctx, QStringLiteral("val2"), &val2);
    mapList(ctx, QStringLiteral("list"), &list);
    mapObject(ctx, QStringLiteral("vector"), &vector);
}
