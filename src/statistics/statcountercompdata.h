#ifndef STATCOUNTERCOMPDATA_H
#define STATCOUNTERCOMPDATA_H

#include "dyncomponentdata.h"
#include "xmlobjectmappinglist.h"

#include <QStringList>

class StatCounterLineData;

// A counter component: its counter lines ("counters", an owning list of StatCounterLineData).
class StatCounterCompData : public DynComponentData
{
    Q_OBJECT
public:
    StatCounterCompData();

    void mapFields(XmlObjectMappingContext &context) override;
    void localize(GuiLocalizationContext &context) override;

    QList<StatCounterLineData *> lines() const;
    // Takes ownership.
    void appendLine(StatCounterLineData *line);
    // The one line a new component gets: "My collection item count" over the given tables
    // (the collection's masks).
    void addDefaultLine(const QStringList &tables);

    XmlObjectMappingList counters;
};

#endif // STATCOUNTERCOMPDATA_H
