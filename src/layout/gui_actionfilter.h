#ifndef GUI_ACTIONFILTER_H
#define GUI_ACTIONFILTER_H

#include "dbfilterdata.h"
#include "gui_actionfilterinterface.h"
#include "gui_actionitem.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QStringList>

class OpenCollectionInterface;

class DBTableFactory;

// A saved filter of the panel ("Intelligent list"); the view requests hold it through its
// interface.
class GUI_actionFilter : public GUI_actionItem, public GUI_actionFilterInterface
{
    Q_OBJECT
public:
    explicit GUI_actionFilter(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    QString typeName() const override;

    DBFilterData *filterData() { return &filter; }
    const DBFilterData *filterData() const override { return &filter; }
    QString guiId() const override { return GUI_element::guiId(); }
    QString labelText() const override { return GUI_actionItem::labelText(); }
    QIcon panelIcon(OpenCollectionInterface *guiProxy, const QColor &background, const QRect &rect) const override
    {
        return filterIcon(this, guiProxy, background, rect);
    }
    QStringList validTables(const DBTableFactory *tables) const { return filter.validTables(tables); }

    // The tile of an item: its own picture, else the default tile tinted in the colour.
    static QPixmap backgroundPixmap(const GUI_actionItem *item, OpenCollectionInterface *proxy, const QColor &colour);
    // The tile fitted into the bound (an invalid bound keeps its size), with a white halo in
    // active mode; both modes have one size.
    static QIcon filterIcon(const GUI_actionItem *item, OpenCollectionInterface *proxy, const QColor &colour,
                            const QRect &bound);

    DBFilterData filter;
};

#endif // GUI_ACTIONFILTER_H
