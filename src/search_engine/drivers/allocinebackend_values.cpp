// The movie database backend's field values: what a film gives each mask item of the record it fills.
#include "allocinebackend.h"

#include "fieldvalueconversion.h"
#include "masklayoutfieldstringdata.h"

#include <QCoreApplication>

QVariant alloCineFieldValue(const QString &thematic, const MaskLayoutItemData *item, const QString &fieldCode,
                            const AbstractSearchResult &result, const GenericSearchDriver *driver)
{
    using namespace FieldValueConversion;
    const QString first = firstValue(*driver, thematic, fieldCode, result);
    if (const MaskLayoutFieldStringData *text = textItem(item)) {
        if (fieldCode == QLatin1String("genre")) {
            if (first.isEmpty())
                return QCoreApplication::translate("AbstractSearchDriver", "genre_undefined");
            QStringList genres = first.split(QStringLiteral(", "));
            genres.removeDuplicates();
            genres.sort();
            return genres.first();
        }
        if (fieldCode == QLatin1String("sound_type"))
            return QString(first).replace(QStringLiteral(" + "), QStringLiteral(", "));
        // As the service's 2.35 has always been written: 2:35.
        if (fieldCode == QLatin1String("ratio"))
            return QString(first).replace(QLatin1Char('.'), QLatin1Char(':')).remove(QLatin1Char(' '));
        if (text->isMultivalued())
            return MaskLayoutFieldStringData::joinValues(first.split(QStringLiteral(", ")));
        if (text->isFreeText() || text->isPredefined())
            return first;
        if (text->isNormalText())
            return first.split(QLatin1Char('\n')).join(QStringLiteral(", "));
        return first;
    }
    if (isDateItem(item)) {
        QDate date = QDate::fromString(first, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            date = QDate::fromString(first, QStringLiteral("dd/MM/yyyy"));
        // Month abbreviations in English whatever the user's language.
        if (!date.isValid())
            date = QLocale::c().toDate(first, QStringLiteral("dd MMM yyyy"));
        if (!date.isValid())
            date = QDate::fromString(first, QStringLiteral("MM/yyyy"));
        if (!date.isValid())
            date = QDate::fromString(first, QStringLiteral("yyyy/MM/dd"));
        return julianDay(date);
    }
    if (fieldCode.startsWith(QLatin1String("reserved_text_tab_"), Qt::CaseInsensitive))
        return AbstractSearchDriver::htmlToText(first);
    // The press rating of 0 to 5 as a rank of 0 to 100; the running time from seconds to minutes.
    if (fieldCode.compare(QLatin1String("rank"), Qt::CaseInsensitive) == 0)
        return first.toDouble() * 20;
    if (fieldCode.compare(QLatin1String("duration"), Qt::CaseInsensitive) == 0)
        return first.toInt(nullptr, 10) / 60;
    return rawValue(*driver, thematic, item, fieldCode, result);
}
