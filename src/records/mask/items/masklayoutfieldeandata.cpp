/*
 * Passes a barcode through as text for cells, sorting and painting. Nothing converts it to a
 * number, so leading zeros stay, and the frame is drawn by the number field's shared helper.
 */
#include "masklayoutfieldeandata.h"

#include "dbtablefielddata.h"
#include "masklayoutfieldnumberdata.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(MaskLayoutFieldEANData)

QVariant MaskLayoutFieldEANData::displayData(const QVariant &value, int role) const
{
    // Sorting also uses the text, so codes compare character by character and not by size.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == SortRole)
        return displayText(value);
    return QVariant();
}

void MaskLayoutFieldEANData::paint(QPainter *painter, const QRect &rect, const QVariant &value,
                                   ItemRendererContext *context) const
{
    // Null draws an empty frame; the label still shows.
    MaskLayoutFieldNumberData::paintFramedText(painter, rect, fieldLabel().displayText(),
                                               value.isNull() ? QString() : displayText(value), 6, context);
}

QList<int> MaskLayoutFieldEANData::comparators(const MaskFieldQuery *) const
{
    return {0, 3, 15};
}

QVariant MaskLayoutFieldEANData::sampleValue() const
{
    // The sample is a string, like the stored value, so it takes the same path through
    // displayText().
    return QStringLiteral("9782843473531");
}

QList<DBTableFieldData> MaskLayoutFieldEANData::columnDescriptors() const
{
    return {DBTableFieldData(fieldCode(), 2)};
}

QStringList MaskLayoutFieldEANData::inspectorSheets() const
{
    return {QStringLiteral("InspectorField_ean")};
}
