#ifndef VIEWLESSGUIPROXY_H
#define VIEWLESSGUIPROXY_H

#include "collectionspacedata.h"
#include "dbfactory.h"
#include "guiproxyinterface.h"
#include "masklayoutfactory.h"

#include <QWidget>

#include <QObject>
#include <QPointer>

class CollectionSpaceData;
class DBFactory;
class MaskLayoutFactory;

// The controller of a collection whose window shows neither views nor panels: it carries
// the passes over the masks, the layout and the statistics pages, which is all that opening,
// saving and closing a collection need of it. With no views there is nothing to request,
// count or show.
class ViewlessGuiProxy : public QObject, public GuiProxyInterface
{
    Q_OBJECT
public:
    ViewlessGuiProxy(QObject *parent, DBFactory *dbFactory, MaskLayoutFactory *maskFactory, CollectionSpaceData *data);

    DBFactory *dbFactory() const override { return m_dbFactory; }
    DBTableFactory *tableFactory() const override { return m_dbFactory ? m_dbFactory->tableFactory() : nullptr; }
    CardCollectionProxyInterface *cardCollectionProxy() const override { return nullptr; }
    void updateFilterCounters(const QStringList &tableNames, bool reuseStoredCounts, bool onlyDependent) override;
    void updateTagListCounters() override {}
    void sendViewRequest(bool force, const QString &elementName) override;
    void buildCurrentViewColumns(DBRequestInfo &requestInfo) override;
    ViewPanelInterface *currentViewPanel() const override { return nullptr; }

    MaskLayoutFactory *maskFactory() const override { return m_maskFactory; }
    void localize(GuiLocalizationContext &context) override;
    QWidget *centralWidget() const override { return m_centralWidget; }
    void setCentralWidget(QWidget *widget) override { m_centralWidget = widget; }

private:
    QPointer<DBFactory> m_dbFactory;
    QPointer<MaskLayoutFactory> m_maskFactory;
    QPointer<CollectionSpaceData> m_data;
    QPointer<QWidget> m_centralWidget;
};

#endif // VIEWLESSGUIPROXY_H
