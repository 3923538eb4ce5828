#ifndef COMPONENTPAGEDATASET_H
#define COMPONENTPAGEDATASET_H

#include "statpalettedata.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappinglist.h"
#include "xmlobjectmappingvaluevector.h"

class ComponentPageData;
class GuiLocalizationContext;

// The statistics pages of one key of "dyn_component_pages" of "interface.xml": the pages
// ("pages", each a ComponentPageData), the page shown ("current") and the colour palettes of
// their diagrams ("palettes").
class ComponentPageDataSet : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit ComponentPageDataSet(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    void localize(GuiLocalizationContext &context);

    QList<ComponentPageData *> pages() const;
    // Takes ownership.
    void appendPage(ComponentPageData *page);
    // The first palette of the set, or the default one while it has none.
    StatPaletteData palette() const;

    XmlObjectMappingList pageList;
    int currentPage = 0;
    XmlObjectMappingValueVector<StatPaletteData> palettes;
};

#endif // COMPONENTPAGEDATASET_H
