#ifndef VIEWLESSGUIPROXY_H
#define VIEWLESSGUIPROXY_H

#include "collectionspace.h"
#include "collectionspacedata.h"
#include "componentpagedataset.h"
#include "dbfactory.h"
#include "gui_collection.h"
#include "masklayoutfactory.h"
#include "testguiproxy.h"
#include "xmlobjectmappingmap.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// For the tests of the layers below the controller (header only): a controller whose window
// shows neither views nor panels. It carries the passes over the masks, the layout and the
// statistics pages and holds the central widget; there is nothing to request, count or show.
class ViewlessGuiProxy : public QObject, public TestGuiProxy
{
public:
    ViewlessGuiProxy(QObject *parent, DBFactory *dbFactory, MaskLayoutFactory *maskFactory, CollectionSpaceData *data)
        : QObject(parent), TestGuiProxy(dbFactory), m_maskFactory(maskFactory), m_data(data)
    {
    }
    // For CollectionSpace's constructor.
    static CollectionSpace::ControllerFactory factory()
    {
        return [](CollectionSpace *space) -> GuiProxyInterface * {
            return new ViewlessGuiProxy(space, space->dbFactory(), space->maskFactory(), space->data());
        };
    }

    MaskLayoutFactory *maskFactory() const override { return m_maskFactory; }
    void localize(GuiLocalizationContext &context) override
    {
        CollectionSpace::localizeCollection(m_maskFactory, m_data, context);
    }
    QWidget *centralWidget() const override { return m_centralWidget; }
    void setCentralWidget(QWidget *widget) override { m_centralWidget = widget; }

private:
    QPointer<MaskLayoutFactory> m_maskFactory;
    QPointer<CollectionSpaceData> m_data;
    QPointer<QWidget> m_centralWidget;
};

#endif // VIEWLESSGUIPROXY_H
