/*
 * Declares a panel item that holds its filter by value and forwards the question of valid tables
 * to it.
 */
#ifndef GUI_ACTIONFILTER_H
#define GUI_ACTIONFILTER_H

#include "dbfilterdata.h"
#include "gui_actionitem.h"

#include <QStringList>

class DBTableFactory;

// A saved filter of the panel ("Intelligent list").
class GUI_actionFilter : public GUI_actionItem
{
    Q_OBJECT
public:
    explicit GUI_actionFilter(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    QString typeName() const override;

    // Points into this item, so it must not be deleted or used after the item is gone.
    DBFilterData *filterData() { return &filter; }
    const DBFilterData *filterData() const { return &filter; }
    QStringList validTables(const DBTableFactory *tables) const { return filter.validTables(tables); }

    DBFilterData filter;
};

#endif // GUI_ACTIONFILTER_H
