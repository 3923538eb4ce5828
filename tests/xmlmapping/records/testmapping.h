#ifndef TESTMAPPING_H
#define TESTMAPPING_H

#include "subtestmapping.h"
#include "xmlobjectmappinglist.h"
#include "xmlobjectmappingvaluevector.h"

// Self-test record holding every kind of member: a text, a nested record (itself holding
// one), a record list and a value vector.
class TestMapping : public XmlObjectMapping
{
    Q_OBJECT
public:
    TestMapping();
    ~TestMapping() override;

    void mapFields(XmlObjectMappingContext &ctx) override;

    QString val1;
    SubTestMapping val2;
    XmlObjectMappingList list;
    XmlObjectMappingValueVector<SubTestMapping> vector;

private:
    Q_DISABLE_COPY(TestMapping)
};

#endif // TESTMAPPING_H
