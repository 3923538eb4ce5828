// The music database backend's field values: what a release gives each mask item of the record it fills.
#include "discogsbackend.h"

#include "fieldvalueconversion.h"
#include "masklayoutfieldstringdata.h"

#include <QCoreApplication>

#include <algorithm>

QVariant discogsFieldValue(const QString &thematic, const MaskLayoutItemData *item, const QString &fieldCode,
                           const AbstractSearchResult &result, const GenericSearchDriver *driver)
{
    using namespace FieldValueConversion;
    // The tree lists an element repeated in a reply last first: a release's tracks, artists and
    // genres go into the record in the reply's order.
    QStringList values = rawValue(*driver, thematic, item, fieldCode, result).split(QLatin1Char('\n'));
    std::reverse(values.begin(), values.end());
    const QString raw = values.join(QLatin1Char('\n'));
    if (raw.isEmpty())
        values.clear();
    if (!item)
        return raw;
    const QString first = values.value(0);
    const MaskLayoutFieldStringData *text = textItem(item);
    if (!text) {
        if (!isDateItem(item))
            return raw;
        // A release date is often a year alone.
        QDate date = QDate::fromString(first, QStringLiteral("yyyy"));
        if (!date.isValid())
            date = QDate::fromString(first, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            date = QDate::fromString(first, QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid())
            date = QLocale::c().toDate(first, QStringLiteral("dd MMM yyyy"));
        if (!date.isValid())
            date = QDate::fromString(first, QStringLiteral("MM/yyyy"));
        if (!date.isValid())
            date = QDate::fromString(first, QStringLiteral("yyyy/MM/dd"));
        return julianDay(date);
    }
    if (fieldCode == QLatin1String("genre") || fieldCode == QLatin1String("label")) {
        if (values.isEmpty())
            return fieldCode == QLatin1String("genre")
                       ? QCoreApplication::translate("AbstractSearchDriver", "genre_undefined")
                       : QString();
        return first;
    }
    if (text->isMultivalued())
        return MaskLayoutFieldStringData::joinValues(values);
    if (text->isFreeText() || text->isPredefined())
        return first;
    if (text->isNormalText())
        return values.join(QStringLiteral(", "));
    return first;
}
