#include "genericpropertiespair.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GenericPropertiesPair)

GenericPropertiesPair::GenericPropertiesPair(QObject *parent) : XmlObjectMapping(parent) {}

GenericPropertiesPair::GenericPropertiesPair(const QString &key, const QString &value)
    : XmlObjectMapping(nullptr), key(key), value(value)
{
}

void GenericPropertiesPair::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("key"), &key);
    mapString(context, QStringLiteral("value"), &value);
}
