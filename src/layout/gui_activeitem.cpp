/*
 * Supplies the empty kind name that items have unless they override it.
 */
#include "gui_activeitem.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_activeItem)

GUI_activeItem::GUI_activeItem(QObject *parent) : GUI_element(parent) {}

QString GUI_activeItem::typeName() const
{
    return QString();
}
