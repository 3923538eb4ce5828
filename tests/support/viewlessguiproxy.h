#ifndef VIEWLESSGUIPROXY_H
#define VIEWLESSGUIPROXY_H

#include "collectionspace.h"
#include "collectionspacedata.h"
#include "componentpagedataset.h"
#include "dbfactory.h"
#include "gui_collection.h"
#include "guiproxyinterface.h"
#include "masklayoutfactory.h"
#include "xmlobjectmappingmap.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// For the tests of the layers below the controller (header only): a controller whose window
// shows neither views nor panels. It carries the passes over the masks, the layout and the
// statistics pages and holds the central widget; there is nothing to request, count or show.
class ViewlessGuiProxy : public QObject, public GuiProxyInterface
{
public:
    ViewlessGuiProxy(QObject *parent, DBFactory *dbFactory, MaskLayoutFactory *maskFactory, CollectionSpaceData *data)
        : QObject(parent), m_dbFactory(dbFactory), m_maskFactory(maskFactory), m_data(data)
    {
    }
    // For CollectionSpace's constructor.
    static CollectionSpace::ControllerFactory factory()
    {
        return [](CollectionSpace *space) -> GuiProxyInterface * {
            return new ViewlessGuiProxy(space, space->dbFactory(), space->maskFactory(), space->data());
        };
    }

    DBFactory *dbFactory() const override { return m_dbFactory; }
    DBTableFactory *tableFactory() const override { return m_dbFactory ? m_dbFactory->tableFactory() : nullptr; }
    CardCollectionProxyInterface *cardCollectionProxy() const override { return nullptr; }
    void updateFilterCounters(const QStringList &, bool, bool) override {}
    void updateTagListCounters() override {}
    void sendViewRequest(bool, const QString &) override {}
    void buildCurrentViewColumns(DBRequestInfo &) override {}
    ViewPanelInterface *currentViewPanel() const override { return nullptr; }

    MaskLayoutFactory *maskFactory() const override { return m_maskFactory; }
    void localize(GuiLocalizationContext &context) override
    {
        if (m_maskFactory)
            m_maskFactory->localize(context);
        if (!m_data)
            return;
        if (GUI_collection *layout = m_data->layout())
            layout->localize(&context);
        if (XmlObjectMappingMap *pages = m_data->componentPages()) {
            const QStringList keys = pages->keys();
            for (const QString &key : keys)
                if (auto *set = qobject_cast<ComponentPageDataSet *>(pages->value(key)))
                    set->localize(context);
        }
    }
    QWidget *centralWidget() const override { return m_centralWidget; }
    void setCentralWidget(QWidget *widget) override { m_centralWidget = widget; }

private:
    QPointer<DBFactory> m_dbFactory;
    QPointer<MaskLayoutFactory> m_maskFactory;
    QPointer<CollectionSpaceData> m_data;
    QPointer<QWidget> m_centralWidget;
};

#endif // VIEWLESSGUIPROXY_H
