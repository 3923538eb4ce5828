#ifndef VIEWCATEGORYTEXT_H
#define VIEWCATEGORYTEXT_H

#include <QString>
#include <QVariant>

class CategorySortingData;
class DBRequestInfo;

// The category of a value of a request column, as the grouped views key and title it.
// Dates follow the grouping format; text keys ignore case and surrounding blanks.
class ViewCategoryText
{
public:
    ViewCategoryText() = delete;

    static QString key(const DBRequestInfo &info, int column, const QVariant &value,
                       const CategorySortingData &sorting);
    static QString title(const DBRequestInfo &info, int column, const QVariant &value,
                         const CategorySortingData &sorting);
};

#endif // VIEWCATEGORYTEXT_H
