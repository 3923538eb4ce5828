/*
 * Gives the vector template a plain base to carry Q_OBJECT, which moc does not accept in a class
 * template.
 */
#include "xmlobjectmappingvaluevectorclass.h"

XmlObjectMappingValueVectorClass::XmlObjectMappingValueVectorClass(QObject *parent) : XmlObjectMapping(parent) {}

XmlObjectMappingValueVectorClass::XmlObjectMappingValueVectorClass(const XmlObjectMappingValueVectorClass &other)
    : XmlObjectMapping(other)
{
}

XmlObjectMappingValueVectorClass &
XmlObjectMappingValueVectorClass::operator=(const XmlObjectMappingValueVectorClass &other)
{
    // The derived template copies its elements itself, after this call.
    XmlObjectMapping::operator=(other);
    return *this;
}
