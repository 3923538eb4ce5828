#ifndef MASKLAYOUTFIELDEANDATA_H
#define MASKLAYOUTFIELDEANDATA_H

#include "masklayoutitemdata.h"

// A barcode (EAN-13, ISBN ...) kept as typed in one text column; no check is made.
class MaskLayoutFieldEANData : public MaskLayoutItemData
{
    Q_OBJECT
public:
    MaskLayoutFieldEANData() = default;

    static QString displayText(const QVariant &value) { return value.toString(); }

    QVariant displayData(const QVariant &value, int role) const override;
    void paint(QPainter *painter, const QRect &rect, const QVariant &value,
               ItemRendererContext *context) const override;
    QList<int> comparators(const MaskFieldQuery *query) const override;
    QVariant sampleValue() const override;
    QList<DBTableFieldData> columnDescriptors() const override;
    QStringList inspectorSheets() const override;
};

#endif // MASKLAYOUTFIELDEANDATA_H
