#ifndef COLUMNMASKITEMINTERFACE_H
#define COLUMNMASKITEMINTERFACE_H

#include <QString>

class MaskLayoutItemData;
class QObject;

// A mask item as the column descriptors that point to it see it (DBTableFieldData::maskItem):
// the mask items sit above the tables that describe their columns. Implemented by
// MaskLayoutItemData.
class ColumnMaskItemInterface
{
public:
    virtual ~ColumnMaskItemInterface() = default;

    // The item itself, and the object whose destruction clears the descriptors' reference.
    virtual MaskLayoutItemData *columnMaskItem() = 0;
    virtual QObject *columnMaskItemObject() = 0;
    virtual QString columnLabel(const QString &columnName) const = 0;
};

#endif // COLUMNMASKITEMINTERFACE_H
