// The Amazon driver's field values: what a result gives each mask item of the record it fills.
#include "amazonsearchdriver.h"

#include "masklayoutfieldstringdata.h"

#include <QCoreApplication>

QVariant AmazonSearchDriver::fieldValue(const QString &thematic, const MaskLayoutItemData *item,
                                        const QString &fieldCode, const AbstractSearchResult &result) const
{
    QString value = AbstractSearchDriver::fieldValue(thematic, item, fieldCode, result).toString();
    if (!item) {
        // Text tabs hold the editorial review, which is HTML.
        if (fieldCode.startsWith(QLatin1String("reserved_text_tab_"), Qt::CaseInsensitive))
            return htmlToText(value);
        return value;
    }
    if (item->isCotationField())
        return normalizePrice(value);
    if (item->isDateField()) {
        // Qt 5 counts a day for the null date too: no date is 0.
        const QDate date = parseDate(value);
        return date.isValid() ? int(date.toJulianDay()) : 0;
    }
    const auto *text = qobject_cast<const MaskLayoutFieldStringData *>(item);
    if (!text)
        return value;
    if (value.isEmpty() && (fieldCode == QLatin1String("drawing") || fieldCode == QLatin1String("story")))
        value = AbstractSearchDriver::fieldValue(thematic, item, QStringLiteral("authors"), result).toString();
    if (fieldCode == QLatin1String("genre")) {
        if (value.isEmpty())
            return QCoreApplication::translate("AbstractSearchDriver", "genre_undefined");
        QStringList genres = value.split(QLatin1Char('\n'));
        genres.removeDuplicates();
        genres.sort();
        // The service's catch-all says nothing beside a real genre.
        if (genres.size() > 1)
            genres.removeAll(QStringLiteral("General AAS"));
        return genres.first();
    }
    if (text->isMultivalued())
        return MaskLayoutFieldStringData::joinValues(value.split(QLatin1Char('\n')));
    if (text->isFreeText() || text->isPredefined())
        return value;
    if (text->isNormalText())
        return value.split(QLatin1Char('\n')).join(QStringLiteral(", "));
    return value;
}
