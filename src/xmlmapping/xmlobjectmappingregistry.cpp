/*
 * Keeps one creator function per class name in a shared map, so a record can be allocated from its
 * name alone.
 */
#include "xmlobjectmappingregistry.h"

#include "xmlobjectmapping.h"

QMap<QString, XmlObjectMappingRegistry::Creator> &XmlObjectMappingRegistry::instance()
{
    // Created by the first registration, whichever library's initialiser runs first.
    static QMap<QString, Creator> creators;
    return creators;
}

QString XmlObjectMappingRegistry::registerClass(const QString &name, Creator creator)
{
    instance().insert(name, creator);
    return name;
}

XmlObjectMapping *XmlObjectMappingRegistry::create(const QString &name)
{
    // value() leaves the map unchanged for an unknown name, where operator[] would add a null
    // entry.
    const Creator creator = instance().value(name, nullptr);
    return creator ? creator() : nullptr;
}
