#ifndef CONDITIONBUILDERS_H
#define CONDITIONBUILDERS_H

#include "dbatomiccondition.h"
#include "dbconditionset.h"

#include <QList>

// A new atomic condition; the caller (or the set it joins) owns it.
inline DBAtomicCondition *atom(const QString &field, int comparator, const QVariant &value = QVariant())
{
    auto *condition = new DBAtomicCondition;
    condition->field = field;
    condition->comparator = comparator;
    condition->value = value;
    return condition;
}

// A new set of the conditions, which it owns.
inline DBConditionSet *conditionSet(int connective, const QList<DBCondition *> &children, bool negated = false)
{
    auto *set = new DBConditionSet;
    set->connective = connective;
    set->negated = negated;
    for (DBCondition *child : children)
        set->addCondition(child);
    return set;
}

#endif // CONDITIONBUILDERS_H
