/*
 * Finds, creates and prunes the saved view states kept in one map that the factory does not own.
 * The lookups by element, by element list and by request all reduce to a key and end in
 * viewSplitterDisplayData(), which builds and stores a default state on a miss. setViewStateMap()
 * has to run first: without a map a lookup returns null and pruning does nothing.
 */
#include "viewdisplayfactory.h"

#include "dbsearchcontext.h"
#include "gui_actionfilterinterface.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewsplitterdisplaydata.h"
#include "xmlobjectmappingmap.h"

#include <QtDebug>

ViewDisplayFactory::ViewDisplayFactory(QObject *parent) : QObject(parent) {}

void ViewDisplayFactory::setViewStateMap(XmlObjectMappingMap *map)
{
    m_map = map;
}

ViewSplitterDisplayData *ViewDisplayFactory::viewSplitterDisplayData(const QString &key)
{
    if (!m_map) {
        qWarning("View states asked for while the collection has no view-state map");
        return nullptr;
    }
    // A value of another type under this key fails the cast and counts as missing, so a default
    // state is built and inserted under the key.
    if (auto *state = qobject_cast<ViewSplitterDisplayData *>(m_map->value(key)))
        return state;
    // The first set gets the cover flow and the thumbnails, the second the table. Only the heap
    // copy enters the map; the scratch state ends with this call.
    ViewSplitterDisplayData scratch;
    ViewDisplayDataSet *first = scratch.addViewDisplayDataSet();
    first->viewDisplayData(ViewDisplayData::CoverFlow, true);
    first->viewDisplayData(ViewDisplayData::Thumbnails, true);
    scratch.addViewDisplayDataSet()->viewDisplayData(ViewDisplayData::Table, true);
    auto *state = new ViewSplitterDisplayData;
    state->copyFrom(&scratch);
    m_map->insert(key, state);
    return state;
}

bool ViewDisplayFactory::hasViewSplitterDisplayData(const QString &key) const
{
    return m_map && qobject_cast<ViewSplitterDisplayData *>(m_map->value(key));
}

ViewSplitterDisplayData *ViewDisplayFactory::viewSplitterDisplayDataForElement(GUI_actionFilterInterface *element)
{
    return viewSplitterDisplayDataForElements({element});
}

ViewSplitterDisplayData *
ViewDisplayFactory::viewSplitterDisplayDataForElements(const QList<GUI_actionFilterInterface *> &elements)
{
    return viewSplitterDisplayData(joinGuiIds(elements));
}

ViewSplitterDisplayData *ViewDisplayFactory::viewSplitterDisplayDataForRequest(const DBSearchContext &request)
{
    return viewSplitterDisplayDataForElements(request.elements());
}

void ViewDisplayFactory::removeObsoleteDisplayData(const QList<GUI_actionFilterInterface *> &elements)
{
    QStringList ids;
    for (const GUI_actionFilterInterface *element : elements) {
        // Null elements are skipped, so they add no empty identifier to the list.
        if (element)
            ids.append(element->guiId());
    }
    removeObsoleteDisplayData(ids);
}

void ViewDisplayFactory::removeObsoleteDisplayData(const QStringList &guiIds)
{
    if (m_map)
        m_map->purgeKeys(guiIds);
}
