/*
 * Turns a column value into either a grouping key or a visible title through one shared function,
 * so that both follow the same rules and differ only in the forKey flag.
 */
#include "viewcategorytext.h"

#include "categorysortingdata.h"
#include "dbrequestinfo.h"
#include "dbtablefielddata.h"

namespace
{

QString categoryText(const DBRequestInfo &info, int column, const QVariant &value, const CategorySortingData &sorting,
                     bool forKey)
{
    // Date fields go first, so even a null date is left to categoryKey() and does not become the
    // empty category below.
    const DBTableFieldData *field = info.firstTableFieldAt(column);
    if (field && field->isDate())
        return CategorySortingData::categoryKey(field->type(), value, sorting.grouping_format, forKey);
    if (value.isNull())
        return QString();
    const QString text = value.toString().trimmed();
    // " Paris " and "paris" share the key "paris", while the title keeps its own case.
    return forKey ? text.toLower() : text;
}

} // namespace

QString ViewCategoryText::key(const DBRequestInfo &info, int column, const QVariant &value,
                              const CategorySortingData &sorting)
{
    return categoryText(info, column, value, sorting, true);
}

QString ViewCategoryText::title(const DBRequestInfo &info, int column, const QVariant &value,
                                const CategorySortingData &sorting)
{
    return categoryText(info, column, value, sorting, false);
}
