#ifndef SQLLOANSTATE_H
#define SQLLOANSTATE_H

#include <QString>

class DBTableFactory;

// The loan state in statements over record tables: never stored, named like a column and
// rewritten per table. SqlSelectBuilder carries these as its own members
// (SqlSelectBuilder::loanEnabledColumn and so on) by deriving from this class.
class SqlLoanState
{
public:
    // The bare name that loanEnabledColumn() replaces: statements name the loan state like a
    // column. The quoted name is left alone, so a WHERE text can read the selected state.
    static QString loanStatePlaceholder();
    // Every bare "reserved_loan_enabled" token of the text (not inside a quoted name or a
    // text literal, not part of a longer name) becomes the table's loan-state expression,
    // or "NULL" for a table without loans, both selected under that name. Unknown tables
    // leave the text unchanged.
    static QString loanEnabledColumn(const DBTableFactory *tables, const QString &table, const QString &sql);
};

#endif // SQLLOANSTATE_H
