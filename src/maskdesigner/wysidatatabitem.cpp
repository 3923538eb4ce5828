/*
 * Registers the tab item's record for XML mapping and creates its own controller for it.
 */
#include "wysidatatabitem.h"

#include "wysimoduletabitem.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(WysiDataTabItem)

WysiDataTabItem::WysiDataTabItem() = default;

WysiwygModuleGeneric *WysiDataTabItem::createModule()
{
    return new WysiModuleTabItem();
}
