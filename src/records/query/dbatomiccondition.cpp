/*
 * Decides what one filter test means for a given record table, then either writes it as SQL or
 * answers it for a record in memory. form() makes every decision once: whether the condition
 * applies, which kind of test it is, and which literal or pattern it uses. sqlWhere() and
 * evaluate() only translate that result, so a new kind of test needs a branch in both. Loan tests
 * read a state computed from the loan end date and the clock instead of the condition's own
 * column. The comparator's numeric code drives range checks and table lookups throughout, so the
 * order of the enum matters.
 */
#include "dbatomiccondition.h"

#include "currencyutil.h"
#include "dbnames.h"
#include "dbrecordsnapshot.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "dbtablefielddata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutloanitemdata.h"
#include "unicodelikematch.h"
#include "xmlobjectmappingregistry.h"

#include <QDateTime>

#include <cmath>

XML_OBJECT_MAPPING_REGISTER(DBAtomicCondition)

// What a condition writes for one table, in a form both the SQL text and the in-memory test
// are drawn from, so that they can't drift apart.
struct DBAtomicCondition::Form {
    // The order counts: evaluate() recognises the loan tests by the range LoanNotLent to LoanLate,
    // so those four must stay adjacent with these two at the ends.
    enum Kind {
        None, // no text: the condition imposes nothing on the table
        Constant,
        CheckOn,
        CheckOff,
        LoanNotLent,
        LoanLent,
        LoanOnTime,
        LoanLate,
        IsNull,
        IsNotNull,
        ZeroOrNull,
        Compare,
        Like,
        Price
    };
    // Stays None on each early return of form(), which sqlWhere() turns into an empty text and
    // evaluate() into NotApplied.
    Kind kind = None;
    // The column's SQL type code, which decides how its stored value reads (SQLite's affinity).
    int sqlType = 2;
    bool constant = false;
    bool negated = false;
    // The comparator actually applied: EqualsOrEmpty is replaced by Equals before it gets here as
    // a comparison, while price tests keep their own codes.
    int comparator = NoComparator;
    // What stands between the column and the literal in a comparison.
    QString operatorText;
    // A number (qlonglong or double) or, for NaN, nothing (NULL).
    QVariant literal;
    // The LIKE pattern or the price text; never null, so its literal is never NULL.
    QString text;
};

namespace
{

// Both loan comparisons with this bound are strict, so a state exactly equal to it counts neither
// as lent nor as not lent.
const int notLentThreshold = MaskLayoutLoanItemData::noEndDateValue();

// Booleans count as integers, so true becomes the literal 1. ULongLong is not listed and goes
// through double, as its upper half would not fit a qlonglong.
bool isIntegerType(int type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A condition's number as the literal it is written as: integers stay integers, anything
// else is taken as a double (0 when it reads as none).
QVariant numberLiteral(const QVariant &value)
{
    if (isIntegerType(value.userType()))
        return qlonglong(value.toLongLong());
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return 0.0;
    // Infinity is dropped like NaN. The invalid literal makes a comparison answer Null in
    // evaluate().
    return std::isfinite(number) ? QVariant(number) : QVariant();
}

QString nonNullText(const QVariant &value)
{
    const QString text = value.toString();
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QString loanStateColumn()
{
    // Quoted, so that the view statements' substitution of the bare name leaves it: it reads
    // the loan state the statement selects under that name.
    return DBSqlUtil::quoteIdentifier(MaskLayoutLoanItemData::loanEnabledColumnName());
}

// Takes the sign of a three-way comparison, column value first: order 1 satisfies Superior and
// SuperiorEquals. Codes without a case, Equals among them, test for equality, so price codes have
// to be converted before the call.
bool compareResult(int comparator, int order)
{
    switch (comparator) {
    case DBAtomicCondition::Superior:
        return order > 0;
    case DBAtomicCondition::Inferior:
        return order < 0;
    case DBAtomicCondition::SuperiorEquals:
        return order >= 0;
    case DBAtomicCondition::InferiorEquals:
        return order <= 0;
    default:
        return order == 0;
    }
}

DBCondition::Outcome outcomeOf(bool value)
{
    return value ? DBCondition::Outcome::True : DBCondition::Outcome::False;
}

// Julian day of the local time now, as SQLite's julianday('now','localtime').
double localJulianDayNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    // A Julian day starts at noon, while toJulianDay() gives the whole number belonging to the
    // date, so midnight is that number minus 0.5. At 18:00 on day N this gives N - 0.5 + 0.75 = N
    // + 0.25.
    return double(now.date().toJulianDay()) - 0.5 + now.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

DBAtomicCondition::DBAtomicCondition() = default;

void DBAtomicCondition::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("field"), &field);
    mapInt(context, QStringLiteral("comparator"), &comparator);
    mapVariant(context, QStringLiteral("value"), &value);
    mapBool(context, QStringLiteral("is_realtime_search"), &isRealtimeSearch);
}

// Several codes share one name, for example Equals, EqualsOrEmpty and PriceEquals, so a name can't
// be turned back into its code. Unknown codes and NoComparator give a null string.
QString DBAtomicCondition::comparatorName(int code)
{
    switch (code) {
    case Contains:
        return tr("CONTAINS");
    case StartsWith:
        return tr("STARTS_WITH");
    case EndsWith:
        return tr("ENDS_WITH");
    case ExactMatch:
        return tr("EXACT_MATCH");
    case Equals:
    case EqualsOrEmpty:
    case PriceEquals:
        return tr("EQUALS");
    case Superior:
    case PriceSuperior:
        return tr("SUPERIOR");
    case Inferior:
    case PriceInferior:
        return tr("INFERIOR");
    case SuperiorEquals:
    case PriceSuperiorEquals:
        return tr("SUPERIOR_EQUALS");
    case InferiorEquals:
    case PriceInferiorEquals:
        return tr("INFERIOR_EQUALS");
    case NotLent:
        return tr("Not lended");
    case Lent:
        return tr("Lended");
    case LentOnTime:
        return QStringLiteral("Lended on time");
    case LentLate:
        return tr("Lended late");
    case IsChecked:
        return tr("IS_CHECKED");
    case IsUnchecked:
        return tr("IS_UNCHECKED");
    case NoExactMatch:
        return tr("NO_EXACT_MATCH");
    default:
        return QString();
    }
}

bool DBAtomicCondition::isTextComparator() const
{
    // NoExactMatch has code 15, away from the other text comparators at 0 to 3, so the range alone
    // would miss it.
    return (comparator >= Contains && comparator <= ExactMatch) || comparator == NoExactMatch;
}

bool DBAtomicCondition::isNumericComparator() const
{
    // Codes 4 to 12 include the loan comparators 9 to 12, which is why form() has to deal with
    // loans before it reaches its numeric branch.
    return (comparator >= Equals && comparator <= LentLate) || comparator == EqualsOrEmpty;
}

bool DBAtomicCondition::isLoanComparator() const
{
    return comparator >= NotLent && comparator <= LentLate;
}

bool DBAtomicCondition::isCheckComparator() const
{
    return comparator == IsChecked || comparator == IsUnchecked;
}

bool DBAtomicCondition::isPriceComparator() const
{
    return comparator >= PriceEquals && comparator <= PriceInferiorEquals;
}

bool DBAtomicCondition::acceptsField(const DBTableFieldData &descriptor) const
{
    // Spelled out instead of calling isNumericComparator(), which would let the loan comparators
    // in as well; the cases below add those separately.
    const bool number = (comparator >= Equals && comparator <= InferiorEquals) || comparator == EqualsOrEmpty;
    switch (descriptor.type()) {
    case DBTableFieldData::Integer:
    case DBTableFieldData::Real:
    case DBTableFieldData::Date:
    case DBTableFieldData::DateTime:
    case DBTableFieldData::NumericCode:
        return number || isLoanComparator() || isCheckComparator();
    case DBTableFieldData::Code8:
        return number || isLoanComparator();
    case DBTableFieldData::TextTab:
        return isTextComparator();
    // The column type alone doesn't settle it here: string items take the text comparators,
    // cotation items the price ones, and other items nothing.
    case DBTableFieldData::Text: {
        // The item is guarded: a column whose item is gone accepts nothing.
        const MaskLayoutItemData *item = descriptor.maskItem();
        if (qobject_cast<const MaskLayoutFieldStringData *>(item))
            return isTextComparator();
        if (qobject_cast<const MaskLayoutFieldCotationData *>(item))
            return isPriceComparator();
        return false;
    }
    default:
        return false;
    }
}

// Needs at least one digit after the prefix and accepts ASCII digits only: "reserved_tag_3"
// passes, "reserved_tag_" and "reserved_tag_3a" don't.
bool DBAtomicCondition::isTagField() const
{
    const QString prefix = DBNames::reservedPrefix + DBNames::tagColumnPrefix;
    if (!field.startsWith(prefix) || field.size() == prefix.size())
        return false;
    for (int i = prefix.size(); i < field.size(); ++i) {
        const ushort c = field.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Tag columns are answered without a lookup, so they work even when tables is null; other fields
// then refer to nothing.
bool DBAtomicCondition::refersToTable(const DBTableFactory *tables, const QString &table) const
{
    return isTagField() || (tables && tables->findField(table, field, nullptr));
}

bool DBAtomicCondition::isValidForTable(const DBTableFactory *tables, const QString &table) const
{
    // An empty field is accepted for every table, in keeping with form(), which writes nothing for
    // such a condition.
    if (isTagField() || field.isEmpty())
        return true;
    return tables && tables->findField(table, field, nullptr);
}

// Works in a single pass, so the escape characters it adds are not escaped again: 50%_a becomes
// 50\%\_a. Call it before adding wildcards of your own, or they would be matched literally.
QString DBAtomicCondition::escapeLikeText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == likeEscape())
            escaped += likeEscape();
        escaped += c;
    }
    return escaped;
}

// The order of the tests matters: the table name restriction comes before the column lookup, since
// it needs no descriptor, and the loan branch before the numeric one, whose range includes the
// loan codes. Returning with kind None means that the condition leaves the table unrestricted, not
// that it fails.
DBAtomicCondition::Form DBAtomicCondition::form(const DBTableFactory *tables, const QString &table) const
{
    Form result;
    if (!isValid())
        return result;

    // The quick search's table restriction: constant for a table, compared as the table
    // factory compares table names.
    if (field == reservedTableNameName()) {
        if (!isTextComparator())
            return result;
        const QString name = value.toString();
        result.kind = Form::Constant;
        switch (comparator) {
        case ExactMatch:
            result.constant = DBSqlUtil::isSameSqlName(name, table);
            break;
        case NoExactMatch:
            result.constant = !DBSqlUtil::isSameSqlName(name, table);
            break;
        default: {
            // The table name is matched here and now, so only the answer reaches the SQL:
            // StartsWith "bo" gives the pattern bo%, which matches a table named books, and the
            // clause is 1.
            const QString text = escapeLikeText(name);
            const QString pattern = comparator == Contains     ? QLatin1Char('%') + text + QLatin1Char('%')
                                    : comparator == StartsWith ? text + QLatin1Char('%')
                                                               : QLatin1Char('%') + text;
            result.constant = unicodeLikeMatch(pattern, table, likeEscape());
            break;
        }
        }
        return result;
    }

    DBTableFieldData descriptor;
    // Tag columns get a made-up Integer descriptor, so they need no entry in the table factory and
    // accept the number and check comparators.
    if (isTagField())
        descriptor = DBTableFieldData(field, DBTableFieldData::Integer);
    else if (!tables || !tables->findField(table, field, &descriptor))
        return result;
    // The quick search leaves out the fields that lie on no page of their mask.
    if (isRealtimeSearch && descriptor.relevance() == -1)
        return result;
    // A comparator that doesn't suit the column's type drops the condition for this table instead
    // of making it false.
    if (!acceptsField(descriptor))
        return result;
    result.sqlType = descriptor.sqlTypeCode();
    result.comparator = comparator;

    if (isCheckComparator()) {
        result.kind = comparator == IsChecked ? Form::CheckOn : Form::CheckOff;
        return result;
    }
    if (isLoanComparator()) {
        // The loan state is a column of the statements over tables with loans only.
        const DBTableData *definition = tables ? tables->table(table) : nullptr;
        if (!definition || !definition->hasLoanFields())
            return result;
        result.kind = comparator == NotLent    ? Form::LoanNotLent
                      : comparator == Lent     ? Form::LoanLent
                      : comparator == LentLate ? Form::LoanLate
                                               : Form::LoanOnTime;
        return result;
    }
    if (isNumericComparator()) {
        // Indexed by comparator code minus Equals, so the order must follow the enum:
        // SuperiorEquals is 7 - 4 = 3, the fourth entry.
        static const char *const operators[] = {" = ", " > ", " < ", " >= ", " <= "};
        const bool numeric =
            descriptor.type() == DBTableFieldData::Integer || descriptor.type() == DBTableFieldData::Real;
        const bool date = descriptor.isDate();
        // acceptsField() also lets code columns through; those that isDate() doesn't count as
        // dates end here without text.
        if (!numeric && !date)
            return result;
        // A missing value counts as 0. Zero, or text that reads as no number, also matches empty
        // columns, while a value such as 5 becomes a plain equality.
        if (numeric && comparator == EqualsOrEmpty) {
            result.literal = numberLiteral(value.isValid() ? value : QVariant(0));
            if (result.literal.isValid() && result.literal.toDouble() == 0) {
                result.kind = Form::ZeroOrNull;
            } else {
                result.kind = Form::Compare;
                result.comparator = Equals;
                result.operatorText = QStringLiteral(" = ");
            }
            return result;
        }
        // Without a value there is nothing to compare: Equals then looks for empty columns, and
        // the ordering comparators for filled ones.
        if (!value.isValid()) {
            result.kind = comparator == Equals ? Form::IsNull : Form::IsNotNull;
            return result;
        }
        // Only date columns can still carry EqualsOrEmpty here. It must become Equals, since 16 -
        // 4 = 12 would index past the five operators.
        const int code = comparator == EqualsOrEmpty ? Equals : comparator;
        result.kind = Form::Compare;
        result.comparator = code;
        result.operatorText = QLatin1Char(' ') + QLatin1String(operators[code - Equals]);
        // Dates go through the same conversion as bound values, then to an integer, so that the
        // literal compares as a number with the stored date.
        result.literal =
            numeric ? numberLiteral(value) : QVariant(qlonglong(DBSqlUtil::sqlBindValue(value).toLongLong()));
        return result;
    }
    if (descriptor.type() != DBTableFieldData::Text && descriptor.type() != DBTableFieldData::TextTab)
        return result;
    if (isTextComparator()) {
        // Escaping comes first, so the wildcards added below stay active: Contains with 100% gives
        // the pattern %100\%%. The exact comparators add none and so must match the whole text.
        const QString text = escapeLikeText(nonNullText(value));
        result.kind = Form::Like;
        result.negated = comparator == NoExactMatch;
        switch (comparator) {
        case Contains:
            result.text = QLatin1Char('%') + text + QLatin1Char('%');
            break;
        case StartsWith:
            result.text = text + QLatin1Char('%');
            break;
        case EndsWith:
            result.text = QLatin1Char('%') + text;
            break;
        default:
            result.text = text;
            break;
        }
        return result;
    }
    if (isPriceComparator()) {
        result.kind = Form::Price;
        result.text = nonNullText(value);
    }
    return result;
}

QString DBAtomicCondition::sqlWhere(const QString &table, const DBFilterData *, const DBTableFactory *tables,
                                    const DBSearchRequest *) const
{
    const Form f = form(tables, table);
    // Most conditions of a quick search write nothing for a given table: nothing to quote then.
    if (f.kind == Form::None)
        return QString();
    if (f.kind == Form::Constant)
        return f.constant ? QStringLiteral("1") : QStringLiteral("0");
    const QString column = DBSqlUtil::quoteIdentifier(table) + QLatin1Char('.') + DBSqlUtil::quoteIdentifier(field);
    const QString state = loanStateColumn();
    const QString threshold = QString::number(notLentThreshold);
    switch (f.kind) {
    case Form::None:
    case Form::Constant:
        return QString();
    case Form::CheckOn:
        return column + QLatin1String(" = 1");
    case Form::CheckOff:
        // In SQL, NULL != 1 is NULL, not true, so empty columns need their own test to count as
        // unchecked.
        return QLatin1String("((") + column + QLatin1String(" != 1 ) OR (") + column + QLatin1String(" is NULL ))");
    case Form::LoanNotLent:
        return QLatin1Char('(') + state + QLatin1String(" > ") + threshold + QLatin1Char(')');
    case Form::LoanLent:
        return QLatin1Char('(') + state + QLatin1String(" < ") + threshold + QLatin1Char(')');
    case Form::LoanLate:
        // The two brackets are joined by AND with none around the whole, so a NOT placed directly
        // before this text would negate only the first part. The same goes for the on-time text.
        return QLatin1Char('(') + state + QLatin1String(" < ") + threshold + QLatin1String(") AND (") + state +
               QLatin1String(" < 0)");
    case Form::LoanOnTime:
        return QLatin1Char('(') + state + QLatin1String(" < ") + threshold + QLatin1String(") AND (") + state +
               QLatin1String(" >= 0)");
    case Form::IsNull:
        return column + QLatin1String("  is NULL");
    case Form::IsNotNull:
        return column + QLatin1String("  is not NULL");
    case Form::ZeroOrNull:
        return QLatin1String("((") + column + QLatin1String(" = 0 ) OR (") + column + QLatin1String(" is NULL ))");
    case Form::Compare:
        return column + f.operatorText + DBSqlUtil::sqlValueLiteral(f.literal);
    case Form::Like:
        // An empty column makes both LIKE and NOT LIKE yield NULL, so NoExactMatch doesn't select
        // records without a text.
        return column + (f.negated ? QLatin1String(" NOT ") : QLatin1String()) + QLatin1String(" LIKE ") +
               DBSqlUtil::sqlValueLiteral(f.text) + QLatin1String(" ESCAPE ") +
               DBSqlUtil::sqlValueLiteral(QString(likeEscape()));
    case Form::Price: {
        // Indexed by comparator code minus PriceEquals, so the order must follow the enum. These
        // functions are not built into SQLite: the connection has to provide them, and they must
        // agree with CurrencyUtil::comparePrices(), which evaluate() uses.
        static const char *const functions[] = {" IS_EQUALS_PRICE ", " IS_SUPERIOR_PRICE ", " IS_INFERIOR_PRICE ",
                                                " IS_SUPERIOR_EQUALS_PRICE ", " IS_INFERIOR_EQUALS_PRICE "};
        return QLatin1String(functions[f.comparator - PriceEquals]) + QLatin1String(" (") + column +
               QLatin1String(", ") + DBSqlUtil::sqlValueLiteral(f.text) + QLatin1Char(')');
    }
    }
    return QString();
}

QVariant DBAtomicCondition::loanState(const DBTableFactory *tables, const DBRecordSnapshot &record)
{
    const DBTableData *definition = tables ? tables->table(record.tableName()) : nullptr;
    if (!definition || !definition->hasLoanFields())
        return QVariant();
    // The statements' formula on the stored end date (no end date, NULL included, is not lent).
    const QVariant stored = DBSqlUtil::storedValue(record.value(reservedLoanDateEndName()), 0);
    const double end = stored.isValid() ? stored.toDouble() : 0;
    // Zero marks a missing end date, so it must not reach the subtraction below, which would
    // report a loan overdue by millions of days.
    if (end == 0)
        return double(MaskLayoutLoanItemData::notLentState());
    // Whole days left, negative once overdue. With an end stored as day number N, 18:00 on that
    // day gives -0.25, which rounds to 0 and is on time; the following midnight gives -0.5, which
    // rounds away from zero to -1 and is late.
    return std::round(end - localJulianDayNow());
}

// Mirrors sqlWhere() kind by kind, including where SQL would answer NULL. Loan tests depend on the
// current time, so the same record can get another answer later.
DBCondition::Outcome DBAtomicCondition::evaluate(const DBTableFactory *tables, const DBRecordSnapshot &record) const
{
    const Form f = form(tables, record.tableName());
    if (f.kind == Form::None)
        return Outcome::NotApplied;
    if (f.kind == Form::Constant)
        return outcomeOf(f.constant);
    if (f.kind >= Form::LoanNotLent && f.kind <= Form::LoanLate) {
        const QVariant state = loanState(tables, record);
        if (!state.isValid())
            return Outcome::Null;
        const double s = state.toDouble();
        switch (f.kind) {
        case Form::LoanNotLent:
            return outcomeOf(s > notLentThreshold);
        case Form::LoanLent:
            return outcomeOf(s < notLentThreshold);
        case Form::LoanLate:
            return outcomeOf(s < notLentThreshold && s < 0);
        default:
            return outcomeOf(s < notLentThreshold && s >= 0);
        }
    }

    // Read by the column's SQL type before comparing, so that the value has the form SQLite would
    // compare.
    const QVariant stored = DBSqlUtil::storedValue(record.value(field), f.sqlType);
    const bool null = !stored.isValid();
    switch (f.kind) {
    case Form::CheckOn:
        return null ? Outcome::Null : outcomeOf(DBSqlUtil::compareStoredValues(stored, 1) == 0);
    case Form::CheckOff:
        // Never Null, unlike the checked test above: the SQL's "is NULL" branch makes the whole
        // clause true for an empty column.
        return outcomeOf(null || DBSqlUtil::compareStoredValues(stored, 1) != 0);
    case Form::IsNull:
        return outcomeOf(null);
    case Form::IsNotNull:
        return outcomeOf(!null);
    case Form::ZeroOrNull:
        return outcomeOf(null || DBSqlUtil::compareStoredValues(stored, 0) == 0);
    case Form::Compare:
        if (null || !f.literal.isValid())
            return Outcome::Null;
        return outcomeOf(compareResult(f.comparator, DBSqlUtil::compareStoredValues(stored, f.literal)));
    case Form::Like: {
        if (null)
            return Outcome::Null;
        const bool match = unicodeLikeMatch(f.text, DBSqlUtil::storedText(stored), likeEscape());
        // Flips the match for NoExactMatch: a text equal to the pattern gives true != true, hence
        // False.
        return outcomeOf(match != f.negated);
    }
    case Form::Price: {
        if (null)
            return Outcome::Null;
        const int order = CurrencyUtil::comparePrices(DBSqlUtil::storedText(stored), f.text);
        // Shifts the price codes onto the plain ones that compareResult() knows: PriceSuperior is
        // 18 - 17 + 4 = 5, Superior. Both groups must therefore keep the same order in the enum.
        return outcomeOf(compareResult(f.comparator - PriceEquals + Equals, order));
    }
    default:
        return Outcome::NotApplied;
    }
}
