/*
 * Rewrites the bare loan-state name in SQL text for one table. loanEnabledColumn() picks the
 * replacement from the table's definition, and replaceToken() scans the text once from left to
 * right, copying quoted parts as they are and comparing whole words. Inserted text is not scanned
 * again, so a replacement may itself contain the token.
 */
#include "sqlloanstate.h"

#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "masklayoutloanitemdata.h"

namespace
{

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

// The index just past a quoted part that opens at i (closing quote doubled inside it).
int skipQuoted(const QString &sql, int i, QChar close)
{
    for (int j = i + 1; j < sql.size(); ++j) {
        if (sql.at(j) != close)
            continue;
        // A doubled quote is content: in 'it''s', opened at 0, the pair at 3 and 4 is stepped over
        // and the result is 7. A closing bracket ends the name at once.
        if (close != QLatin1Char(']') && j + 1 < sql.size() && sql.at(j + 1) == close) {
            ++j;
            continue;
        }
        return j + 1;
    }
    // An unclosed quote runs to the end, so the caller copies the rest unchanged.
    return sql.size();
}

QString replaceToken(const QString &sql, const QString &token, const QString &replacement)
{
    QString result;
    result.reserve(sql.size() + replacement.size());
    int i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const int end = skipQuoted(sql, i, c == QLatin1Char('[') ? QLatin1Char(']') : c);
            result += sql.midRef(i, end - i);
            i = end;
            continue;
        }
        if (isNameCharacter(c)) {
            int end = i;
            while (end < sql.size() && isNameCharacter(sql.at(end)))
                ++end;
            const QStringRef word = sql.midRef(i, end - i);
            // The whole word is compared, case included, so a longer name that merely begins with
            // the token stays.
            result += word == token ? QStringRef(&replacement) : word;
            i = end;
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}

} // namespace

QString SqlLoanState::loanStatePlaceholder()
{
    return MaskLayoutLoanItemData::loanEnabledColumnName();
}

QString SqlLoanState::loanEnabledColumn(const DBTableFactory *tables, const QString &table, const QString &sql)
{
    const DBTableData *definition = tables ? tables->table(table) : nullptr;
    if (!definition)
        return sql;
    const QString replacement =
        definition->hasLoanFields()
            ? MaskLayoutLoanItemData::loanStateExpression()
            : QLatin1String("NULL as ") + DBSqlUtil::quoteIdentifier(MaskLayoutLoanItemData::loanEnabledColumnName());
    return replaceToken(sql, loanStatePlaceholder(), replacement);
}
