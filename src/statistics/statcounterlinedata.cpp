#include "statcounterlinedata.h"

#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(StatCounterLineData)

StatCounterLineData::StatCounterLineData()
{
    filter.setTables(QStringList());
}

void StatCounterLineData::mapFields(XmlObjectMappingContext &context)
{
    mapObject(context, QStringLiteral("label"), &label);
    mapObject(context, QStringLiteral("filter"), &filter);
    mapString(context, QStringLiteral("sum_formula"), &sumFormula);
    mapString(context, QStringLiteral("field_custom_counting"), &fieldCustomCounting);
}

void StatCounterLineData::mapTranslations(GuiLocalizationContext &context)
{
    label.mapTranslations(context);
}
