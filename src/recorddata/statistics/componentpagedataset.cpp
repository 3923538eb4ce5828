/*
 * Stores the statistics pages with the current page number and the palettes, and passes a
 * localisation on to each page. The pages live in a list of the base type, so the methods reach
 * them through pages(), which filters by class.
 */
#include "componentpagedataset.h"

#include "componentpagedata.h"
#include "guilocalizationcontext.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(ComponentPageDataSet)

ComponentPageDataSet::ComponentPageDataSet(QObject *parent) : XmlObjectMapping(parent) {}

void ComponentPageDataSet::mapFields(XmlObjectMappingContext &context)
{
    mapList(context, QStringLiteral("pages"), &pageList);
    mapInt(context, QStringLiteral("current"), &currentPage);
    mapObject(context, QStringLiteral("palettes"), &palettes);
}

void ComponentPageDataSet::localize(GuiLocalizationContext &context)
{
    for (ComponentPageData *page : pages())
        page->localize(context);
}

// An item that is not a page is left out, so a position in this result can differ from the one in
// pageList.items.
QList<ComponentPageData *> ComponentPageDataSet::pages() const
{
    QList<ComponentPageData *> result;
    for (XmlObjectMapping *item : pageList.items)
        if (auto *page = qobject_cast<ComponentPageData *>(item))
            result.append(page);
    return result;
}

void ComponentPageDataSet::appendPage(ComponentPageData *page)
{
    if (page)
        pageList.append(page);
}

StatPaletteData ComponentPageDataSet::palette() const
{
    // A palette whose text holds no valid colour is passed over like a missing one, so callers get
    // at least one colour.
    for (const StatPaletteData &candidate : palettes.vector)
        if (!candidate.colorList().isEmpty())
            return candidate;
    return StatPaletteData::defaultPalette();
}
