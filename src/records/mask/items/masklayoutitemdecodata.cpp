/*
 * Paints a decoration panel by handing its settings to a DecoItemRenderer, which also maps those
 * settings to XML, so saving and drawing share one definition. The item's value and the renderer
 * context play no part in the drawing.
 */
#include "masklayoutitemdecodata.h"

#include "decoitemrenderer.h"
#include "xmlobjectmappingregistry.h"

#include <QPainter>

XML_OBJECT_MAPPING_REGISTER(MaskLayoutItemDecoData)

MaskLayoutItemDecoData::MaskLayoutItemDecoData() : borderColor(150, 150, 150)
{
    // A new panel starts with this gradient and a grey border colour.
    gradient.col1 = QColor(QStringLiteral("#575f7d"));
    gradient.col2 = QColor(QStringLiteral("#c3c5cf"));
    gradient.has_gradient = true;
}

void MaskLayoutItemDecoData::mapFields(XmlObjectMappingContext &context)
{
    MaskLayoutItemData::mapFields(context);
    DecoItemRenderer::mapSettings(context, &opacity, &cornerSize, &borderSize, &borderColor, &hasShadow, &borderBlur,
                                  &gradient);
}

void MaskLayoutItemDecoData::paint(QPainter *painter, const QRect &rect, const QVariant &, ItemRendererContext *) const
{
    DecoItemRenderer renderer;
    renderer.copyFrom(this);
    // The size comes from the target rectangle and must be set before render(). The panel is drawn
    // from the origin, hence the translation; save() and restore() keep it from the caller.
    renderer.width = rect.width();
    renderer.height = rect.height();
    renderer.render();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->translate(rect.topLeft());
    renderer.draw(painter);
    painter->restore();
}

bool MaskLayoutItemDecoData::isClipboardCopyable() const
{
    return true;
}

QStringList MaskLayoutItemDecoData::inspectorSheets() const
{
    return {QStringLiteral("InspectorBackground")};
}

bool MaskLayoutItemDecoData::isDuplicable() const
{
    return true;
}
