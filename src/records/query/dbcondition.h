#ifndef DBCONDITION_H
#define DBCONDITION_H

#include "xmlobjectmapping.h"

#include <QString>

class DBFilterData;
class DBRecordSnapshot;
class DBSearchRequest;
class DBTableFactory;

// Base of the conditions of saved filters and of the quick search: a node of a condition
// tree that writes its WHERE text for one record table and tests a record in memory.
//
// The two answers agree: a condition applies to a record exactly when its SQL text for the
// record's table is not empty, and evaluate() then gives what SQLite answers for that text on
// the record's stored values, NULL included (SQL's three-valued logic), so a record saved
// elsewhere is placed in or out of a view exactly as a new query would place it.
class DBCondition : public XmlObjectMapping
{
    Q_OBJECT
public:
    // What the condition's SQL text yields for a record.
    enum class Outcome {
        NotApplied, // no text for the record's table: the condition imposes nothing there
        False,
        True,
        Null // SQL NULL: the row is not selected, and NOT keeps it NULL
    };

    DBCondition();

    // Whether the condition reads a column of that table.
    virtual bool refersToTable(const DBTableFactory *tables, const QString &table) const = 0;
    // Whether the condition can be applied to that table.
    virtual bool isValidForTable(const DBTableFactory *tables, const QString &table) const = 0;
    // The WHERE text for the table; empty when the condition imposes nothing there. The
    // filter and the request are handed down a tree unchanged.
    virtual QString sqlWhere(const QString &table, const DBFilterData *filter, const DBTableFactory *tables,
                             const DBSearchRequest *request) const = 0;
    // What sqlWhere() for the record's table answers on the record's values.
    virtual Outcome evaluate(const DBTableFactory *tables, const DBRecordSnapshot &record) const = 0;

    // True when the record passes (the SQL answers true); evaluated (may be null) tells
    // whether the condition applied to the record's table at all.
    virtual bool matches(const DBTableFactory *tables, const DBRecordSnapshot &record, bool *evaluated) const;

    static Outcome negate(Outcome outcome);
};

#endif // DBCONDITION_H
