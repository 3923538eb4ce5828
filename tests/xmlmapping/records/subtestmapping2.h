/*
 * Public members hold the values; mapFields passes their addresses to the mapper, so the fields
 * are read and written in place.
 */
#ifndef SUBTESTMAPPING2_H
#define SUBTESTMAPPING2_H

#include "xmlobjectmapping.h"

// Self-test record: a text and a variant.
class SubTestMapping2 : public XmlObjectMapping
{
    Q_OBJECT
public:
    SubTestMapping2();
    SubTestMapping2(const SubTestMapping2 &other) = default;
    SubTestMapping2 &operator=(const SubTestMapping2 &other) = default;

    void mapFields(XmlObjectMappingContext &ctx) override;

    QString val2;
    QVariant variant;
};

#endif // SUBTESTMAPPING2_H
