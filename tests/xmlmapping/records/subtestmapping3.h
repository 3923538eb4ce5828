#ifndef SUBTESTMAPPING3_H
#define SUBTESTMAPPING3_H

#include "subtestmapping2.h"

// Self-test record with a class name of its own that is deliberately not registered.
class SubTestMapping3 : public SubTestMapping2
{
    Q_OBJECT
public:
    SubTestMapping3() = default;
};

#endif // SUBTESTMAPPING3_H
