/*
 * Gives a panel item a stored view kind on top of the common item fields, with its own default
 * picture and no counter; just kind 0 has a name.
 */
#include "gui_actioncustomview.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_actionCustomView)

GUI_actionCustomView::GUI_actionCustomView(QObject *parent) : GUI_actionItem(parent)
{
    pixmap = QStringLiteral(":/filter_8.png");
    has_counter = false;
}

void GUI_actionCustomView::mapFields(XmlObjectMappingContext &context)
{
    GUI_actionItem::mapFields(context);
    mapInt(context, QStringLiteral("type_custom_view"), &type_custom_view);
}

QString GUI_actionCustomView::typeName() const
{
    return isStatView() ? tr("Stat view") : QString();
}
