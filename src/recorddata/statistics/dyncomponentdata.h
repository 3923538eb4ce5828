#ifndef DYNCOMPONENTDATA_H
#define DYNCOMPONENTDATA_H

#include "guilocalizedsring.h"
#include "xmlobjectmapping.h"

#include <QRect>

class GuiLocalizationContext;

// One component of a statistics page: where it sits on the page ("rect") and its title
// ("title_component"). Each kind of component derives from it and registers its class.
class DynComponentData : public XmlObjectMapping
{
    Q_OBJECT
public:
    DynComponentData();

    void mapFields(XmlObjectMappingContext &context) override;
    // The component's share of a localisation pass: its title, and what a kind adds.
    virtual void localize(GuiLocalizationContext &context);

    QRect rect;
    GuiLocalizedSring title;
};

#endif // DYNCOMPONENTDATA_H
