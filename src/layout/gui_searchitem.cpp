/*
 * Registers the class, so that layout files can hold its entries.
 */
#include "gui_searchitem.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(GUI_searchItem)

GUI_searchItem::GUI_searchItem(QObject *parent) : GUI_activeItem(parent) {}
