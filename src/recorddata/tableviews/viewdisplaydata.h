#ifndef VIEWDISPLAYDATA_H
#define VIEWDISPLAYDATA_H

#include "xmlobjectmapping.h"

#include <QList>
#include <QMetaType>
#include <QString>

class GuiLocalizationContext;

// The saved state of one view of a view set: its type (0 cover flow, 1 thumbnail grid,
// 2 table, -1 none), the thumbnail size step and the table's column widths and order.
class ViewDisplayData : public XmlObjectMapping
{
    Q_OBJECT
public:
    enum Type { NoView = -1, CoverFlow = 0, Thumbnails = 1, Table = 2 };

    explicit ViewDisplayData(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;

    int typeView() const { return type_view; }
    void setTypeView(int type) { type_view = type; }
    // The translated name of a view type ("ViewDisplayData" context); empty for other values.
    static QString typeName(int type);
    QString typeName() const { return typeName(type_view); }
    // The per-user state of a view is none: a no-op in the registry pass.
    void mapRegistry(GuiLocalizationContext *context);

    // Read and written directly by the views.
    int size_thumbnail;
    // Width and logical column at each visual position, left to right.
    QList<int> size_table_view_columns;
    QList<int> order_table_view_columns;
    int type_view;
};

Q_DECLARE_METATYPE(ViewDisplayData *)

#endif // VIEWDISPLAYDATA_H
