/*
 * Adds the look of the view to the action panel: item width, label placement, colours and a
 * picture. Reading and writing share one mapping, with a special case for the optional gradient
 * colour, and the localisation pass also reports the picture as a used file.
 */
#include "gui_actiongraphicsview.h"

#include "guilocalizationcontext.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_actionGraphicsView)

GUI_actionGraphicsView::GUI_actionGraphicsView(QObject *parent) : GUI_actionPanel(parent) {}

void GUI_actionGraphicsView::mapFields(XmlObjectMappingContext &context)
{
    GUI_actionPanel::mapFields(context);
    mapInt(context, QStringLiteral("base_width_item"), &base_width_item);
    mapBool(context, QStringLiteral("b_layout_text_below"), &b_layout_text_below);
    mapColor(context, QStringLiteral("bg_selected_item_color"), &bg_selected_item_color);
    mapColor(context, QStringLiteral("bg_color"), &bg_color);
    // No second colour is written as "#", which the colour reader would take for white.
    QString gradient;
    // The invalid colour stands for "no gradient". When writing, the first test fails and the
    // ordinary colour mapping runs, as it does for any other text.
    if (context.isReading() && readValueText(context, QStringLiteral("bg_color_gradient"), &gradient) &&
        gradient.trimmed() == QLatin1String("#"))
        bg_color_gradient = QColor();
    else
        mapColor(context, QStringLiteral("bg_color_gradient"), &bg_color_gradient);
    mapColor(context, QStringLiteral("text_color1"), &text_color1);
    mapColor(context, QStringLiteral("text_color2"), &text_color2);
    mapColor(context, QStringLiteral("bg_number_box_color"), &bg_number_box_color);
    mapColor(context, QStringLiteral("text_number_box_color"), &text_number_box_color);
    mapString(context, QStringLiteral("picture"), &picture);
}

void GUI_actionGraphicsView::localize(GuiLocalizationContext *context)
{
    // The panel's items get the context first, even a null one; the test below protects just this
    // view's own access.
    GUI_actionPanel::localize(context);
    if (context && context->mode == GuiLocalizationContext::UsedFiles && !picture.isEmpty())
        context->usedFiles.append(picture);
}
