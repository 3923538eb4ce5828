#ifndef SUBTESTMAPPING_H
#define SUBTESTMAPPING_H

#include "subtestmapping2.h"

// Self-test record: a text, a variant and a record nested by value.
class SubTestMapping : public XmlObjectMapping
{
    Q_OBJECT
public:
    SubTestMapping();
    SubTestMapping(const SubTestMapping &other) = default;
    SubTestMapping &operator=(const SubTestMapping &other) = default;

    void mapFields(XmlObjectMappingContext &ctx) override;

    QString val2;
    QVariant variant;
    SubTestMapping2 sub;
};

#endif // SUBTESTMAPPING_H
