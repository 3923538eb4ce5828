/*
 * Holds how items are grouped and turns date values into category keys and titles. categoryKey()
 * first makes a date from the stored number by the column type, then formats it by the grouping; a
 * value that fails either step gives a null string. Month and day keys contain numbers only, while
 * their titles follow the default locale.
 */
#include "categorysortingdata.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace
{
const int DateType = 3;
const int DateTimeType = 4;
} // namespace

CategorySortingData::CategorySortingData() : ascendant(true), grouping_format(GroupingDefault) {}

CategorySortingData::CategorySortingData(const CategorySortingData &other)
    : XmlObjectMapping()
    , ascendant(other.ascendant)
    , grouping_format(other.grouping_format)
    , m_categories(other.m_categories)
{
}

CategorySortingData &CategorySortingData::operator=(const CategorySortingData &other)
{
    m_categories = other.m_categories;
    ascendant = other.ascendant;
    grouping_format = other.grouping_format;
    return *this;
}

void CategorySortingData::mapFields(XmlObjectMappingContext &context)
{
    mapStringList(context, QStringLiteral("categories"), &m_categories);
    mapBool(context, QStringLiteral("ascendant"), &ascendant);
    mapInt(context, QStringLiteral("grouping_format"), &grouping_format);
}

void CategorySortingData::setCategories(const QStringList &categories)
{
    m_categories = categories;
    m_categories.removeDuplicates();
}

// Seconds become a date in local time, so the value 0 is 1 January 1970 in one time zone and 31
// December 1969 in another.
QString CategorySortingData::categoryKey(int fieldType, const QVariant &value, int groupingFormat, bool forKey)
{
    QDate date;
    if (fieldType == DateType) {
        // Day 0 is how a missing date is stored.
        const qint64 day = value.toLongLong();
        // QDate accepts day 0 as a date long before the year 1, so the validity test below would
        // not catch it.
        if (day == 0)
            return QString();
        date = QDate::fromJulianDay(day);
    } else if (fieldType == DateTimeType)
        date = QDateTime::fromSecsSinceEpoch(value.toLongLong()).date();
    else
        return QString();
    if (!date.isValid())
        return QString();
    // Such dates are grouped by year whatever the format asks for, with one text for key and
    // title.
    if (date.year() <= 0)
        return QString::number(date.year());

    const QLocale locale;
    // The default grouping is per month, so both give the same keys.
    switch (groupingFormat == GroupingDefault ? int(GroupingPerMonth) : groupingFormat) {
    case GroupingPerDay:
        return forKey ? QString::number(date.toJulianDay()) : locale.toString(date, QLocale::LongFormat);
    case GroupingPerMonth:
        // A day in March 2024 gives the key "2024_3". The month has no leading zero, so keys
        // sorted as text are not in date order: "2024_10" comes before "2024_2".
        if (forKey)
            return QStringLiteral("%1_%2").arg(date.year()).arg(date.month());
        return QStringLiteral("%1 %2").arg(locale.monthName(date.month(), QLocale::ShortFormat),
                                           QString::number(date.year()));
    case GroupingPerYear:
        return QString::number(date.year());
    default:
        return QString();
    }
}
