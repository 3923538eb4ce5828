#ifndef SEARCHWIDGETSETTINGS_H
#define SEARCHWIDGETSETTINGS_H

#include "xmlobjectmapping.h"

#include <QList>
#include <QRect>

// What the web import window remembers per collection: the search country, its geometry,
// the list or grid presentation and the widths of its result columns.
class SearchWidgetSettings : public XmlObjectMapping
{
    Q_OBJECT
public:
    enum ViewType { ListView = 0, GridView = 1 };

    explicit SearchWidgetSettings(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;

    // A QLocale::Country number; the United States by default.
    int country = 225;
    QRect geometry;
    int viewType = ListView;
    QList<int> columnWidths;
};

#endif // SEARCHWIDGETSETTINGS_H
