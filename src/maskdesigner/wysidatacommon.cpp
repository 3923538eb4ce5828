#include "wysidatacommon.h"

#include "masklayoutitemdata.h"
#include "wysimodulecommon.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(WysiDataCommon)

WysiDataCommon::WysiDataCommon() = default;

WysiDataCommon::~WysiDataCommon() = default;

MaskLayoutItemData *WysiDataCommon::itemData() const
{
    return m_item.data();
}

void WysiDataCommon::setItemData(MaskLayoutItemData *item)
{
    if (m_item.data() != item)
        delete m_item.data();
    m_item = item;
}

WysiwygModuleGeneric *WysiDataCommon::createModule()
{
    return new WysiModuleCommon();
}

bool WysiDataCommon::isCopyable()
{
    return m_item && m_item->isClipboardCopyable();
}

void WysiDataCommon::pasted()
{
    // The items the clipboard carries own no column; a code that came with one from the
    // clipboard would make the copy pass for the listed field of that code.
    if (m_item)
        m_item->setFieldCode(QString());
}

void WysiDataCommon::mapExtraFields(XmlObjectMappingContext &context)
{
    mapObjectPointer(context, QStringLiteral("datas"), &m_item);
}
