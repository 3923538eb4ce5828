#ifndef STATCOUNTERLINEDATA_H
#define STATCOUNTERLINEDATA_H

#include "dbfilterdata.h"
#include "guilocalizedsring.h"
#include "xmlobjectmapping.h"

class GuiLocalizationContext;

// One counter of a counter component: its name ("label"), the records it counts ("filter"),
// what it adds up over them ("sum_formula": empty, a price field's code, or a formula over
// field codes) and the number field whose value a record counts for ("field_custom_counting";
// empty: every record counts 1). A default line counts every record of every table.
class StatCounterLineData : public XmlObjectMapping
{
    Q_OBJECT
public:
    StatCounterLineData();

    void mapFields(XmlObjectMappingContext &context) override;
    // The label's share of a translation pass; nothing else of a line is translated.
    void mapTranslations(GuiLocalizationContext &context);

    GuiLocalizedSring label;
    DBFilterData filter;
    QString sumFormula;
    QString fieldCustomCounting;
};

#endif // STATCOUNTERLINEDATA_H
