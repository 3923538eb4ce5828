#ifndef GUI_SPLITTERREGISTRY_H
#define GUI_SPLITTERREGISTRY_H

#include "xmlobjectmapping.h"

#include <QList>

// The per-user sizes of one layout splitter's panels, kept in the collection registry
// under the splitter's gui id.
class GUI_splitterRegistry : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit GUI_splitterRegistry(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;

    QList<int> splitter_sizes;
};

#endif // GUI_SPLITTERREGISTRY_H
