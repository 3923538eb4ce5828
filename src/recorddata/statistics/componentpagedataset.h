#ifndef COMPONENTPAGEDATASET_H
#define COMPONENTPAGEDATASET_H

#include "xmlobjectmapping.h"

#include <QDomDocument>

class GuiLocalizationContext;

// The statistics pages of one panel element ("dyn_component_pages" of "interface.xml").
// Until the statistics page reads them, the set keeps the elements it was read from and
// writes them back unchanged, so opening and saving a collection loses none of its pages.
class ComponentPageDataSet : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit ComponentPageDataSet(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    // Mode 1: every value the pages hold counts as a picture in use, so that no picture a
    // page may name is taken for unused.
    void localize(GuiLocalizationContext &context);

private:
    // Holds copies of the child elements last read, under its root.
    QDomDocument m_kept;
};

#endif // COMPONENTPAGEDATASET_H
