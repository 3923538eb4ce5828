/*
 * Joins child conditions into one WHERE text and evaluates the same tree against a record in
 * memory, so the two paths have to agree on what a set lets through. Both walk conditions(), leave
 * out children that contribute nothing, apply the connective and then the negation. Questions
 * about tables are passed to the children in turn until one settles the answer. The set owns its
 * children: assignment and destruction both release them through clear().
 */
#include "dbconditionset.h"

#include "dbrecordsnapshot.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(DBConditionSet)

DBConditionSet::DBConditionSet() = default;

DBConditionSet::DBConditionSet(const DBConditionSet &other)
    : DBCondition(other), connective(other.connective), negated(other.negated)
{
    // The clones belong to this set, so the flag is set here whatever copyFrom() leaves; two sets
    // sharing children would delete them twice.
    children.copyFrom(other.children, true);
    children.setAutoDelete(true);
}

DBConditionSet &DBConditionSet::operator=(const DBConditionSet &other)
{
    // Without this test clear() would delete the very children that are about to be cloned.
    if (this == &other)
        return *this;
    DBCondition::operator=(other);
    clear();
    connective = other.connective;
    negated = other.negated;
    children.copyFrom(other.children, true);
    children.setAutoDelete(true);
    return *this;
}

DBConditionSet::~DBConditionSet()
{
    clear();
}

void DBConditionSet::mapFields(XmlObjectMappingContext &context)
{
    // Read as a plain int, so a file can carry a value that is neither And nor Or; sqlWhere() and
    // evaluate() both treat such a set as absent.
    mapInt(context, QStringLiteral("condition"), &connective);
    mapList(context, QStringLiteral("list_cond"), &children);
    mapBool(context, QStringLiteral("not"), &negated);
}

void DBConditionSet::addCondition(DBCondition *condition)
{
    if (condition)
        children.append(condition);
}

void DBConditionSet::removeCondition(DBCondition *condition)
{
    // removeOne() takes the pointer out without deleting it and returns false for a stranger, so
    // only a former child gets past this line.
    if (!condition || !children.items.removeOne(condition))
        return;
    if (children.autoDelete())
        delete condition;
}

int DBConditionSet::conditionCount() const
{
    return children.items.size();
}

void DBConditionSet::clear()
{
    negated = false;
    // Turned on first, so the children are deleted even if the flag was switched off on the public
    // list. The connective is kept.
    children.setAutoDelete(true);
    children.clear();
}

QList<DBCondition *> DBConditionSet::conditions() const
{
    QList<DBCondition *> result;
    for (XmlObjectMapping *item : children.items) {
        if (auto *condition = qobject_cast<DBCondition *>(item))
            result.append(condition);
    }
    return result;
}

bool DBConditionSet::refersToTable(const DBTableFactory *tables, const QString &table) const
{
    for (const DBCondition *condition : conditions()) {
        if (condition->refersToTable(tables, table))
            return true;
    }
    return false;
}

// An empty set is valid for every table, as no child objects.
bool DBConditionSet::isValidForTable(const DBTableFactory *tables, const QString &table) const
{
    for (const DBCondition *condition : conditions()) {
        if (!condition->isValidForTable(tables, table))
            return false;
    }
    return true;
}

QString DBConditionSet::sqlWhere(const QString &table, const DBFilterData *filter, const DBTableFactory *tables,
                                 const DBSearchRequest *request) const
{
    if (connective != And && connective != Or)
        return QString();
    QStringList texts;
    for (const DBCondition *condition : conditions()) {
        const QString text = condition->sqlWhere(table, filter, tables, request);
        // An empty text would leave a dangling AND or OR in the join.
        if (text.isEmpty())
            continue;
        texts << (qobject_cast<const DBConditionSet *>(condition) ? QLatin1String(" ( ") + text + QLatin1String(" ) ")
                                                                  : text);
    }
    if (texts.isEmpty())
        return QString();
    // The outer parentheses let callers append the text with AND even when it holds an OR: "a=1"
    // or "b=2" becomes "(a=1 OR b=2)".
    const QString joined = QLatin1Char('(') +
                           texts.join(connective == Or ? QLatin1String(" OR ") : QLatin1String(" AND ")) +
                           QLatin1Char(')');
    // A negated set is negated in SQL as in memory.
    return negated ? QLatin1String("(NOT ") + joined + QLatin1Char(')') : joined;
}

DBCondition::Outcome DBConditionSet::evaluate(const DBTableFactory *tables, const DBRecordSnapshot &record) const
{
    if (connective != And && connective != Or)
        return Outcome::NotApplied;
    // SQL's three-valued AND and OR over the children that write a text for the table.
    const Outcome decisive = connective == Or ? Outcome::True : Outcome::False;
    Outcome result = Outcome::NotApplied;
    for (const DBCondition *condition : conditions()) {
        const Outcome outcome = condition->evaluate(tables, record);
        if (outcome == Outcome::NotApplied)
            continue;
        if (outcome == decisive) {
            // Later children still count as applied, which the decisive outcome already says.
            result = decisive;
            break;
        }
        // Null replaces the neutral outcome and is not replaced by it. Under AND, the outcomes
        // True, Null, True give Null; a later False would still decide the set.
        if (outcome == Outcome::Null || result == Outcome::NotApplied)
            result = outcome;
    }
    return negated ? negate(result) : result;
}
