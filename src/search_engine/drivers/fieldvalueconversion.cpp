#include "fieldvalueconversion.h"

#include "abstractsearchdriver.h"
#include "masklayoutfieldstringdata.h"

QString FieldValueConversion::rawValue(const AbstractSearchDriver &driver, const QString &thematic,
                                       const MaskLayoutItemData *item, const QString &fieldCode,
                                       const AbstractSearchResult &result)
{
    // The framework's own gathering, whatever a driver's override makes of it.
    return driver.AbstractSearchDriver::fieldValue(thematic, item, fieldCode, result).toString();
}

QString FieldValueConversion::firstValue(const AbstractSearchDriver &driver, const QString &thematic,
                                         const QString &fieldCode, const AbstractSearchResult &result)
{
    const QVariant value = result.variantTreeValue(driver.fieldPath(thematic, fieldCode));
    switch (value.userType()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return QString();
    default:
        return value.toString();
    }
}

bool FieldValueConversion::isDateItem(const MaskLayoutItemData *item)
{
    return item && item->isDateField();
}

bool FieldValueConversion::isCotationItem(const MaskLayoutItemData *item)
{
    return item && item->isCotationField();
}

const MaskLayoutFieldStringData *FieldValueConversion::textItem(const MaskLayoutItemData *item)
{
    return qobject_cast<const MaskLayoutFieldStringData *>(item);
}

int FieldValueConversion::julianDay(const QDate &date)
{
    return date.isValid() ? int(date.toJulianDay()) : 0;
}
