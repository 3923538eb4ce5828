// The Amazon driver's field values: what a result gives each mask item of the record it fills.
#include "amazonsearchdriver.h"

#include "fieldvalueconversion.h"
#include "masklayoutfieldstringdata.h"

#include <QCoreApplication>

QVariant AmazonSearchDriver::fieldValue(const QString &thematic, const MaskLayoutItemData *item,
                                        const QString &fieldCode, const AbstractSearchResult &result) const
{
    using namespace FieldValueConversion;
    QString value = rawValue(*this, thematic, item, fieldCode, result);
    if (!item) {
        // Text tabs hold the editorial review, which is HTML.
        if (fieldCode.startsWith(QLatin1String("reserved_text_tab_"), Qt::CaseInsensitive))
            return htmlToText(value);
        return value;
    }
    if (isCotationItem(item))
        return normalizePrice(value);
    if (isDateItem(item))
        return julianDay(parseDate(value));
    const MaskLayoutFieldStringData *text = textItem(item);
    if (!text)
        return value;
    if (value.isEmpty() && (fieldCode == QLatin1String("drawing") || fieldCode == QLatin1String("story")))
        value = rawValue(*this, thematic, item, QStringLiteral("authors"), result);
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
