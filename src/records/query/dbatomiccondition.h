#ifndef DBATOMICCONDITION_H
#define DBATOMICCONDITION_H

#include "dbcondition.h"

#include <QVariant>

class DBTableFieldData;

// One test of a filter: a record column, a comparator and a value ("price at most 20",
// "title contains dune", "member of simple list 3", "lent and late"). The leaf of condition
// trees. Stored as "field", "comparator", "value" and "is_realtime_search".
//
// In SQL, identifiers are quoted and values written as literals, so no text of a filter can
// change what the clause does; LIKE patterns escape "%", "_" and the escape character, so
// "100%" finds that text.
class DBAtomicCondition : public DBCondition
{
    Q_OBJECT
public:
    enum Comparator {
        NoComparator = -1,
        Contains = 0,
        StartsWith = 1,
        EndsWith = 2,
        ExactMatch = 3,
        Equals = 4,
        Superior = 5,
        Inferior = 6,
        SuperiorEquals = 7,
        InferiorEquals = 8,
        NotLent = 9,
        Lent = 10,
        LentOnTime = 11,
        LentLate = 12,
        IsChecked = 13,
        IsUnchecked = 14,
        NoExactMatch = 15,
        EqualsOrEmpty = 16, // zero also matches an empty column
        PriceEquals = 17,
        PriceSuperior = 18,
        PriceInferior = 19,
        PriceSuperiorEquals = 20,
        PriceInferiorEquals = 21
    };

    DBAtomicCondition();

    void mapFields(XmlObjectMappingContext &context) override;

    bool isValid() const { return comparator != NoComparator && !field.isEmpty(); }
    static QString comparatorName(int code);

    bool isTextComparator() const;
    // The number comparators and, as their stored state is a number, the loan ones.
    bool isNumericComparator() const;
    bool isLoanComparator() const;
    bool isCheckComparator() const;
    bool isPriceComparator() const;
    bool acceptsField(const DBTableFieldData &descriptor) const;
    // "reserved_tag_" and decimal digits: a simple list's column, which every table has.
    bool isTagField() const;

    bool refersToTable(const DBTableFactory *tables, const QString &table) const override;
    bool isValidForTable(const DBTableFactory *tables, const QString &table) const override;
    QString sqlWhere(const QString &table, const DBFilterData *filter, const DBTableFactory *tables,
                     const DBSearchRequest *request) const override;
    Outcome evaluate(const DBTableFactory *tables, const DBRecordSnapshot &record) const override;

    // The escape character of every LIKE pattern the conditions write.
    static QChar likeEscape() { return QLatin1Char('\\'); }
    // The text with the LIKE wildcards and the escape character escaped.
    static QString escapeLikeText(const QString &text);
    // The loan state SQL computes for a record of the table from its loan end date; NULL for
    // a table without loans.
    static QVariant loanState(const DBTableFactory *tables, const DBRecordSnapshot &record);

    int comparator = NoComparator;
    QString field;
    QVariant value;
    bool isRealtimeSearch = false;

private:
    struct Form;
    Form form(const DBTableFactory *tables, const QString &table) const;
};

#endif // DBATOMICCONDITION_H
