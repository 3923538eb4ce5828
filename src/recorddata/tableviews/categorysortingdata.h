#ifndef CATEGORYSORTINGDATA_H
#define CATEGORYSORTINGDATA_H

#include "xmlobjectmapping.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// How items are grouped into categories: category fields (most significant first), the
// order of the categories and the grouping of date fields.
class CategorySortingData : public XmlObjectMapping
{
    Q_OBJECT
public:
    enum GroupingFormat { GroupingDefault = 0, GroupingPerDay = 1, GroupingPerMonth = 2, GroupingPerYear = 3 };

    CategorySortingData();
    CategorySortingData(const CategorySortingData &other);
    CategorySortingData &operator=(const CategorySortingData &other);

    void mapFields(XmlObjectMappingContext &context) override;

    const QStringList &categories() const { return m_categories; }
    // Keeps the first occurrence of each name, in list order.
    void setCategories(const QStringList &categories);

    // The category key (forKey) or title of a date value under a grouping format. The field
    // is given by its column type code (3: Julian day, 4: seconds since 1970 UTC; pass -1
    // for no field); other types and invalid dates give a null string.
    static QString categoryKey(int fieldType, const QVariant &value, int groupingFormat, bool forKey);

    bool ascendant;
    int grouping_format;

private:
    QStringList m_categories;
};

#endif // CATEGORYSORTINGDATA_H
