#ifndef MASKLAYOUTTHEME_H
#define MASKLAYOUTTHEME_H

#include "gradientxmlproperties.h"
#include "xmlobjectmapping.h"

#include <QColor>
#include <QFont>
#include <QString>

class GuiLocalizationContext;

// The look of a mask: page background (gradient and optional image), colours of the field
// boxes and their texts, and the label and value fonts (sizes in pixels).
class MaskLayoutTheme : public XmlObjectMapping
{
    Q_OBJECT
public:
    MaskLayoutTheme();

    void mapFields(XmlObjectMappingContext &context) override;

    QFont labelFont() const;
    QFont valueFont() const;
    // The pass that collects the pictures in use (mode 1) gets the background image.
    void localize(GuiLocalizationContext *context);

    QString bg_image;
    QColor col_bg_field;
    QColor col_border_field;
    QColor col_glossy_field;
    QColor col_text_label_field;
    QColor col_text_value_field;
    QString font_family_label;
    int font_size_label;
    QString font_family_field_value;
    int font_size_field_value;
    GradientXmlProperties bg_gradient;
};

#endif // MASKLAYOUTTHEME_H
