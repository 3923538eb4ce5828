#ifndef SQLSELECTBUILDER_H
#define SQLSELECTBUILDER_H

#include <QString>
#include <QStringList>

class DBTableFactory;

// Text operations used wherever SQL over record tables is written: the loan-state
// substitution and the ORDER BY of a grouping.
class SqlSelectBuilder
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
    // " ORDER BY " and each column (plain integers dropped), each with the direction; empty
    // when no column remains.
    static QString orderByClause(const QStringList &columns, bool ascending);
};

#endif // SQLSELECTBUILDER_H
