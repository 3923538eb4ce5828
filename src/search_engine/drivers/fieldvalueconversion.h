#ifndef FIELDVALUECONVERSION_H
#define FIELDVALUECONVERSION_H

#include <QDate>
#include <QString>

class AbstractSearchDriver;
class AbstractSearchResult;
class MaskLayoutFieldStringData;
class MaskLayoutItemData;

// What every driver's conversion of a result into the value of a mask item starts from.
namespace FieldValueConversion
{
// The framework's gathering at the field's path: the non-empty texts in the order found, a
// text equal to an earlier one but for letter case left out, joined with "\n".
QString rawValue(const AbstractSearchDriver &driver, const QString &thematic, const MaskLayoutItemData *item,
                 const QString &fieldCode, const AbstractSearchResult &result);
// The first value at the field's path as text: empty for none, and for a list or a map.
QString firstValue(const AbstractSearchDriver &driver, const QString &thematic, const QString &fieldCode,
                   const AbstractSearchResult &result);
// The kinds of the receiving item; no item is none of them.
bool isDateItem(const MaskLayoutItemData *item);
bool isCotationItem(const MaskLayoutItemData *item);
const MaskLayoutFieldStringData *textItem(const MaskLayoutItemData *item);
// A date as a date item stores it: its Julian day, 0 for no date (Qt 5 numbers the null date too).
int julianDay(const QDate &date);
} // namespace FieldValueConversion

#endif // FIELDVALUECONVERSION_H
