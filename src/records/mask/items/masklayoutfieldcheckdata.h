/*
 * Declares the check field as a layout item that replaces the base class's display, painting and
 * column description, and adds no settings of its own.
 */
#ifndef MASKLAYOUTFIELDCHECKDATA_H
#define MASKLAYOUTFIELDCHECKDATA_H

#include "masklayoutitemdata.h"

// A yes/no field stored in one integer column: 1 is checked, anything else unchecked.
class MaskLayoutFieldCheckData : public MaskLayoutItemData
{
    Q_OBJECT
public:
    MaskLayoutFieldCheckData() = default;

    // Static, so code holding just a stored value can apply the same test without an item.
    static bool isChecked(const QVariant &value);

    QVariant displayData(const QVariant &value, int role) const override;
    ColumnKind columnKind() const override;
    void paint(QPainter *painter, const QRect &rect, const QVariant &value,
               ItemRendererContext *context) const override;
    QList<int> comparators(const MaskFieldQuery *query) const override;
    QSize defaultSize() const override;
    DBTableFieldData columnDescriptor() const override;
    QStringList inspectorSheets() const override;
};

#endif // MASKLAYOUTFIELDCHECKDATA_H
