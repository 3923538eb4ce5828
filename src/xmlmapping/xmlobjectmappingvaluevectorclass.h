#ifndef XMLOBJECTMAPPINGVALUEVECTORCLASS_H
#define XMLOBJECTMAPPINGVALUEVECTORCLASS_H

#include "xmlobjectmapping.h"

// Common base of every XmlObjectMappingValueVector: one class name, by which the nested
// record writer knows to give a vector's element no "class" attribute.
class XmlObjectMappingValueVectorClass : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit XmlObjectMappingValueVectorClass(QObject *parent = nullptr);
    XmlObjectMappingValueVectorClass(const XmlObjectMappingValueVectorClass &other);
    XmlObjectMappingValueVectorClass &operator=(const XmlObjectMappingValueVectorClass &other);
};

#endif // XMLOBJECTMAPPINGVALUEVECTORCLASS_H
