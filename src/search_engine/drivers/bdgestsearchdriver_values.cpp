// The BDGest driver's field values: dates as the site writes them, the album format's name, the
// rest as the columns hold it.
#include "bdgestsearchdriver.h"

#include "fieldvalueconversion.h"

QVariant BDGestSearchDriver::fieldValue(const QString &thematic, const MaskLayoutItemData *item,
                                        const QString &fieldCode, const AbstractSearchResult &result) const
{
    using namespace FieldValueConversion;
    if (thematic != QLatin1String("book") && thematic != QLatin1String("comics"))
        return rawValue(*this, thematic, item, fieldCode, result);
    const QString first = firstValue(*this, thematic, fieldCode, result);
    if (isDateItem(item)) {
        QDate date;
        for (const char *format : {"dd/MM/yyyy", "MM/yyyy", "yyyy/MM/dd"}) {
            if (!date.isValid())
                date = QDate::fromString(first, QLatin1String(format));
        }
        return julianDay(date);
    }
    if (fieldPath(thematic, fieldCode) == fieldTypeName(Format)) {
        // An empty or unreadable number counts as 0, the site's usual format.
        static const char *const formats[] = {"Normal", "Grand", "A l'Italienne", "Autre", "Comics", "Manga"};
        const int number = first.toInt(nullptr, 10);
        if (number < 0 || number >= int(std::size(formats)))
            return QVariant();
        return QString::fromLatin1(formats[number]);
    }
    return rawValue(*this, thematic, item, fieldCode, result);
}
