#ifndef COMPONENTPAGEDATA_H
#define COMPONENTPAGEDATA_H

#include "xmlobjectmapping.h"

#include <QDomDocument>
#include <QList>

class DynComponentData;
class GuiLocalizationContext;

// One statistics page: its title ("title") and its components, in stacking order, under
// "components" (one "OBJECT" with its class each). A component whose class no library of the program registers as a
// page component is kept as it was read and written back unchanged in its place, so a
// collection made by another version loses none of its components.
class ComponentPageData : public XmlObjectMapping
{
    Q_OBJECT
public:
    ComponentPageData();
    ~ComponentPageData() override;

    void mapFields(XmlObjectMappingContext &context) override;

    // The components the program knows, in order; the page owns them.
    QList<DynComponentData *> components() const;
    // Takes ownership; the component goes on top.
    void appendComponent(DynComponentData *component);
    // Deletes the component when it is one of the page's.
    void removeComponent(DynComponentData *component);
    // The components kept as read.
    int keptComponentCount() const;
    void localize(GuiLocalizationContext &context);

    QString title;

private:
    struct Entry {
        DynComponentData *component = nullptr;
        QDomDocument kept;
    };
    void clearEntries();

    QList<Entry> m_entries;
};

#endif // COMPONENTPAGEDATA_H
