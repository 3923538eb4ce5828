#include "statcountercompdata.h"

#include "statcounterlinedata.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(StatCounterCompData)

StatCounterCompData::StatCounterCompData() = default;

void StatCounterCompData::mapFields(XmlObjectMappingContext &context)
{
    DynComponentData::mapFields(context);
    mapList(context, QStringLiteral("counters"), &counters);
}

void StatCounterCompData::localize(GuiLocalizationContext &context)
{
    DynComponentData::localize(context);
    for (StatCounterLineData *line : lines())
        line->mapTranslations(context);
}

QList<StatCounterLineData *> StatCounterCompData::lines() const
{
    QList<StatCounterLineData *> result;
    for (XmlObjectMapping *item : counters.items)
        if (auto *line = qobject_cast<StatCounterLineData *>(item))
            result.append(line);
    return result;
}

void StatCounterCompData::appendLine(StatCounterLineData *line)
{
    if (line)
        counters.append(line);
}

void StatCounterCompData::addDefaultLine(const QStringList &tables)
{
    auto *line = new StatCounterLineData;
    line->label.setText(tr("My collection item count"));
    line->filter.setTables(tables);
    appendLine(line);
}
