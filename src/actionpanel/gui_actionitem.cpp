/*
 * Maps the picture, label and counter flag of a panel item after its base fields, and passes its
 * texts to localization.
 */
#include "gui_actionitem.h"

#include "guilocalizationcontext.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_actionItem)

GUI_actionItem::GUI_actionItem(QObject *parent) : GUI_activeItem(parent) {}

void GUI_actionItem::mapFields(XmlObjectMappingContext &context)
{
    GUI_activeItem::mapFields(context);
    mapString(context, QStringLiteral("pixmap"), &pixmap);
    mapObject(context, QStringLiteral("label"), &label);
    mapBool(context, QStringLiteral("has_counter"), &has_counter);
}

void GUI_actionItem::localize(GuiLocalizationContext *context)
{
    if (!context)
        return;
    // The picture name is collected only in UsedFiles mode, while the label is handed over in
    // every mode.
    if (context->mode == GuiLocalizationContext::UsedFiles && !pixmap.isEmpty())
        context->usedFiles.append(pixmap);
    label.mapTranslations(*context);
}
