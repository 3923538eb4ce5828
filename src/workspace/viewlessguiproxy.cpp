/*
 * Carries the localization pass to the masks, the layout and the statistics pages of a collection
 * shown without views. The objects are held through QPointer, so one that has been destroyed reads
 * as null and its part of the pass is left out.
 */
#include "viewlessguiproxy.h"

#include "collectionspacedata.h"
#include "componentpagedataset.h"
#include "dbfactory.h"
#include "gui_collection.h"
#include "masklayoutfactory.h"
#include "xmlobjectmappingmap.h"

#include <QWidget>

ViewlessGuiProxy::ViewlessGuiProxy(QObject *parent, DBFactory *dbFactory, MaskLayoutFactory *maskFactory,
                                   CollectionSpaceData *data)
    : QObject(parent), m_dbFactory(dbFactory), m_maskFactory(maskFactory), m_data(data)
{
}

void ViewlessGuiProxy::updateFilterCounters(const QStringList &tableNames, bool reuseStoredCounts, bool onlyDependent)
{
    // No panel shows a counter.
    Q_UNUSED(tableNames)
    Q_UNUSED(reuseStoredCounts)
    Q_UNUSED(onlyDependent)
}

void ViewlessGuiProxy::sendViewRequest(bool force, const QString &elementName)
{
    // No view would receive it.
    Q_UNUSED(force)
    Q_UNUSED(elementName)
}

void ViewlessGuiProxy::buildCurrentViewColumns(DBRequestInfo &requestInfo)
{
    // The description stays as the caller passed it, since there is no current view request to
    // take columns from.
    Q_UNUSED(requestInfo)
}

void ViewlessGuiProxy::localize(GuiLocalizationContext &context)
{
    if (m_maskFactory)
        m_maskFactory->localize(context);
    // The layout and the pages are both reached through the data, so without it only the masks are
    // localized.
    if (!m_data)
        return;
    if (GUI_collection *layout = m_data->layout())
        layout->localize(&context);
    if (XmlObjectMappingMap *pages = m_data->componentPages()) {
        const QStringList keys = pages->keys();
        // A value that is not a ComponentPageDataSet gives null from the cast and is passed over.
        for (const QString &key : keys)
            if (auto *set = qobject_cast<ComponentPageDataSet *>(pages->value(key)))
                set->localize(context);
    }
}
