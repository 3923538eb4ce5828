#ifndef DBCONDITIONSET_H
#define DBCONDITIONSET_H

#include "dbcondition.h"
#include "xmlobjectmappinglist.h"

// An inner node of a condition tree: child conditions joined by AND or OR, optionally
// negated. Owns its children. Stored as "condition" (the connective), "list_cond" (the
// children, rebuilt by class name) and "not".
class DBConditionSet : public DBCondition
{
    Q_OBJECT
public:
    enum Connective { And = 0, Or = 1 };

    DBConditionSet();
    // Copies hold clones of the children, owned like the originals.
    DBConditionSet(const DBConditionSet &other);
    DBConditionSet &operator=(const DBConditionSet &other);
    ~DBConditionSet() override;

    void mapFields(XmlObjectMappingContext &context) override;

    // Takes ownership.
    void addCondition(DBCondition *condition);
    // Deletes the condition when it is a child; leaves any other alone.
    void removeCondition(DBCondition *condition);
    int conditionCount() const;
    // Deletes every child and clears the negation.
    void clear();
    // The children that are conditions, in order (a hand-edited file may hold other records).
    QList<DBCondition *> conditions() const;

    bool refersToTable(const DBTableFactory *tables, const QString &table) const override;
    bool isValidForTable(const DBTableFactory *tables, const QString &table) const override;
    QString sqlWhere(const QString &table, const DBFilterData *filter, const DBTableFactory *tables,
                     const DBSearchRequest *request) const override;
    Outcome evaluate(const DBTableFactory *tables, const DBRecordSnapshot &record) const override;

    int connective = And;
    XmlObjectMappingList children;
    bool negated = false;
};

#endif // DBCONDITIONSET_H
