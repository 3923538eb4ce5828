#ifndef MASKLAYOUTFIELDIMAGEDATA_H
#define MASKLAYOUTFIELDIMAGEDATA_H

#include "masklayoutitemdata.h"

// A record's picture: a JPEG file named after the field code in the record's folder; the
// column holds "1" when there is one, an empty text otherwise.
class MaskLayoutFieldImageData : public MaskLayoutItemData
{
    Q_OBJECT
public:
    MaskLayoutFieldImageData() = default;

    void mapFields(XmlObjectMappingContext &context) override;

    // Larger new pictures are scaled down to fit this square; -1 keeps them as they are.
    int imageSizeMax() const { return m_imageSizeMax; }
    void setImageSizeMax(int size) { m_imageSizeMax = size; }
    int &imageSizeMaxRef() { return m_imageSizeMax; }

    void paintImage(QPainter *painter, const QRect &rect, const QVariant &value, bool placeholderMode,
                    ItemRendererContext *context) const;

    QString label() const override;
    void paint(QPainter *painter, const QRect &rect, const QVariant &value,
               ItemRendererContext *context) const override;
    DBTableFieldData columnDescriptor() const override;
    QStringList inspectorSheets() const override;

private:
    int m_imageSizeMax = 300;
};

#endif // MASKLAYOUTFIELDIMAGEDATA_H
