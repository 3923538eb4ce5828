#include "masklayouttabsubitemdata.h"

#include "dbnames.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(MaskLayoutTabSubItemData)

MaskLayoutTabSubItemData::MaskLayoutTabSubItemData(const MaskLayoutTabSubItemData &other)
    : XmlObjectMapping(other), m_tabLabel(other.m_tabLabel), m_fieldCode(other.m_fieldCode), m_tabType(other.m_tabType)
{
}

MaskLayoutTabSubItemData &MaskLayoutTabSubItemData::operator=(const MaskLayoutTabSubItemData &other)
{
    XmlObjectMapping::operator=(other);
    m_tabLabel = other.m_tabLabel;
    m_fieldCode = other.m_fieldCode;
    m_tabType = other.m_tabType;
    return *this;
}

void MaskLayoutTabSubItemData::mapFields(XmlObjectMappingContext &context)
{
    XmlObjectMapping::mapFields(context);
    mapObject(context, QStringLiteral("tab_label"), &m_tabLabel);
    mapString(context, QStringLiteral("field_code"), &m_fieldCode);
    mapString(context, QStringLiteral("tab_type"), &m_tabType);
}

QString MaskLayoutTabSubItemData::textTabColumnPrefix()
{
    return DBNames::reservedPrefix + DBNames::textTabColumnPrefix;
}

DBTableFieldData MaskLayoutTabSubItemData::columnDescriptor() const
{
    DBTableFieldData descriptor(textTabColumnPrefix() + m_fieldCode, 7);
    descriptor.setLabel(m_tabLabel.displayText());
    return descriptor;
}

void MaskLayoutTabSubItemData::localize(GuiLocalizationContext &context)
{
    m_tabLabel.mapTranslations(context);
}
