/*
 * Maps a layout node's identifier and makes one on reading if the file gave none.
 */
#include "gui_element.h"

#include "generalutil.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_element)

GUI_element::GUI_element(QObject *parent) : XmlObjectMapping(parent) {}

void GUI_element::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("gui_id"), &gui_id);
    if (context.isReading())
        generateGuiId();
}

void GUI_element::localize(GuiLocalizationContext *context)
{
    Q_UNUSED(context)
}

void GUI_element::generateGuiId()
{
    // An existing identifier is kept, so renewing one means emptying it first, as renewRepeatedIds
    // does.
    if (!gui_id.isEmpty())
        return;
    gui_id = QString::number(quintptr(this), 36) + GeneralUtil::timeStampId();
}
