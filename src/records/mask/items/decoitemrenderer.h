#ifndef DECOITEMRENDERER_H
#define DECOITEMRENDERER_H

#include "gradientxmlproperties.h"
#include "xmlobjectmapping.h"

#include <QColor>
#include <QImage>

class QPainter;

// Renders a decoration for one size: gradient fill, border ring, soft edge, drop shadow.
// Its settings are copied from the item through their shared XML keys.
class DecoItemRenderer : public XmlObjectMapping
{
    Q_OBJECT
public:
    DecoItemRenderer() = default;

    void mapFields(XmlObjectMappingContext &context) override;
    // The seven settings keys, in the order both classes write them.
    static void mapSettings(XmlObjectMappingContext &context, int *opacity, int *cornerSize, int *borderSize,
                            QColor *borderColor, bool *hasShadow, int *borderBlur, GradientXmlProperties *gradient);

    void render();
    void draw(QPainter *painter) const;

    int width = -1;
    int height = -1;
    QImage shadowImage;
    QImage shadowSource;
    QImage finalImage;
    QImage workImage;
    int opacity = 100;
    int cornerSize = 0;
    int borderBlur = 0;
    int borderSize = 0;
    QColor borderColor;
    bool hasShadow = false;
    GradientXmlProperties gradient;
};

#endif // DECOITEMRENDERER_H
