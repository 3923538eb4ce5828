#ifndef VIEWSPLITTERDISPLAYREGISTRY_H
#define VIEWSPLITTERDISPLAYREGISTRY_H

#include "xmlobjectmapping.h"

#include <QList>

// The per-user state of one view panel's saved view state, kept in the collection
// registry under the state's key: the splitter sizes and the shown view of each set.
class ViewSplitterDisplayRegistry : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit ViewSplitterDisplayRegistry(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;

    QList<int> splitter_layout;
    QList<int> current_index_view;
};

#endif // VIEWSPLITTERDISPLAYREGISTRY_H
