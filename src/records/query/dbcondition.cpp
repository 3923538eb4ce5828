/*
 * Reduces a condition's outcome to pass or fail for a record, and negates outcomes as SQL's NOT
 * does.
 */
#include "dbcondition.h"

DBCondition::DBCondition() : XmlObjectMapping(nullptr) {}

bool DBCondition::matches(const DBTableFactory *tables, const DBRecordSnapshot &record, bool *evaluated) const
{
    const Outcome outcome = evaluate(tables, record);
    if (evaluated)
        *evaluated = outcome != Outcome::NotApplied;
    return outcome == Outcome::True;
}

DBCondition::Outcome DBCondition::negate(Outcome outcome)
{
    switch (outcome) {
    case Outcome::False:
        return Outcome::True;
    case Outcome::True:
        return Outcome::False;
    // NotApplied stays as well: negating a condition without text still imposes nothing.
    default:
        return outcome;
    }
}
