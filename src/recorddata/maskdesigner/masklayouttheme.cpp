/*
 * Holds the colours, fonts and background of a mask, starting from built-in defaults that
 * mapFields then reads from or writes to the XML. The label and value fonts are built anew from
 * family and size on each request, so a changed field shows in the next font asked for. localize
 * takes part in a single pass, the one that gathers picture files.
 */
#include "masklayouttheme.h"

#include "guilocalizationcontext.h"
#include "xmlobjectmappingcontext.h"

// col_bg_field is left out on purpose of this list: a default QColor is invalid, which here means
// no fill.
MaskLayoutTheme::MaskLayoutTheme()
    : col_border_field(QStringLiteral("#0F1D37"))
    , col_glossy_field(QStringLiteral("#ffffff"))
    , col_text_label_field(Qt::white)
    , col_text_value_field(Qt::black)
    , font_family_label(QStringLiteral("Arial"))
    , font_size_label(11)
    , font_family_field_value(QStringLiteral("Arial"))
    , font_size_field_value(12)
{
    bg_gradient.col1 = QColor(Qt::lightGray);
    bg_gradient.col2 = QColor(Qt::white);
}

void MaskLayoutTheme::mapFields(XmlObjectMappingContext &context)
{
    mapObject(context, QStringLiteral("bg_gradient"), &bg_gradient);
    mapString(context, QStringLiteral("bg_image"), &bg_image);

    // "No fill" is written "#"; read back it stays no fill instead of turning opaque white.
    const QString bgFieldKey = QStringLiteral("col_bg_field");
    QString bgFieldText;
    // Writing, and reading any other colour text, goes through mapColor below.
    if (context.isReading() && readValueText(context, bgFieldKey, &bgFieldText) &&
        (bgFieldText.isEmpty() || bgFieldText == QLatin1String("#")))
        col_bg_field = QColor();
    else
        mapColor(context, bgFieldKey, &col_bg_field);

    mapColor(context, QStringLiteral("col_border_field"), &col_border_field);
    mapColor(context, QStringLiteral("col_text_label_field"), &col_text_label_field);
    mapColor(context, QStringLiteral("col_text_value_field"), &col_text_value_field);
    mapColor(context, QStringLiteral("col_glossy_field"), &col_glossy_field);
    mapString(context, QStringLiteral("font_family_label"), &font_family_label);
    mapInt(context, QStringLiteral("font_size_label"), &font_size_label);
    mapString(context, QStringLiteral("font_family_field_value"), &font_family_field_value);
    mapInt(context, QStringLiteral("font_size_field_value"), &font_size_field_value);
}

// Sizes are set in pixels, not points, so they do not vary with the screen's resolution. Qt
// ignores a pixel size of 0 or less.
static QFont pixelFont(const QString &family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

QFont MaskLayoutTheme::labelFont() const
{
    return pixelFont(font_family_label, font_size_label);
}

QFont MaskLayoutTheme::valueFont() const
{
    return pixelFont(font_family_field_value, font_size_field_value);
}

// A null context is accepted and does nothing. The image is added without looking for duplicates,
// so themes sharing one picture list it repeatedly.
void MaskLayoutTheme::localize(GuiLocalizationContext *context)
{
    if (context && context->mode == GuiLocalizationContext::UsedFiles && !bg_image.isEmpty())
        context->usedFiles.append(bg_image);
}
