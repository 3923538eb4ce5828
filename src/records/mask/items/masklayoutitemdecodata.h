#ifndef MASKLAYOUTITEMDECODATA_H
#define MASKLAYOUTITEMDECODATA_H

#include "gradientxmlproperties.h"
#include "masklayoutitemdata.h"

#include <QColor>

// A decoration panel behind groups of fields: rounded, bordered, soft-edged and shadowed.
// It has no column.
class MaskLayoutItemDecoData : public MaskLayoutItemData
{
    Q_OBJECT
public:
    MaskLayoutItemDecoData();

    void mapFields(XmlObjectMappingContext &context) override;

    int opacity = 100;
    int cornerSize = 0;
    int borderBlur = 0;
    int borderSize = 0;
    QColor borderColor;
    bool hasShadow = false;
    GradientXmlProperties gradient;

    void paint(QPainter *painter, const QRect &rect, const QVariant &value,
               ItemRendererContext *context) const override;
    bool isClipboardCopyable() const override;
    QStringList inspectorSheets() const override;
    bool isDuplicable() const override;
};

#endif // MASKLAYOUTITEMDECODATA_H
