/*
 * Reads the filters and the grouping of their views out of the controller in the constructor, and
 * keeps them in a hash under each filter's guiId(). The later questions are answered from that
 * hash alone and do not reach the proxy again.
 */
#include "controllersitefiltersource.h"

#include "dbsearchcontext.h"
#include "gui_actionfilter.h"
#include "gui_collection.h"
#include "guiproxy.h"
#include "viewdisplayfactory.h"
#include "viewstatemasks.h"

ControllerSiteFilterSource::ControllerSiteFilterSource(GuiProxy *proxy)
{
    GUI_collection *layout = proxy ? proxy->layout() : nullptr;
    // The hash then stays empty, so findFilter() gives null, the columns are empty and the order
    // is ascendant.
    if (!layout)
        return;
    ViewDisplayFactory *views = proxy->viewDisplayFactory();
    for (GUI_actionFilter *filter : layout->findActionFilters()) {
        Grouping grouping;
        grouping.filter = filter;
        // Without the factory the filter is still entered and can be found, with no columns and
        // the ascendant default.
        if (views) {
            DBSearchContext request;
            request.elements() << filter;
            const ViewSplitterDisplayData *state = views->viewSplitterDisplayDataForRequest(request);
            const QStringList tables = filter->validTables(proxy->tableFactory());
            grouping.allColumns = ViewStateMasks::categoryColumnsForTable(state, proxy, nullptr);
            grouping.tableColumns = ViewStateMasks::categoryColumnsForTable(state, proxy, &tables);
            grouping.ascendant = ViewStateMasks::categoriesAscendant(state, proxy);
        }
        // When two filters share an id, the first one in the layout's order is kept.
        if (!m_filters.contains(filter->guiId()))
            m_filters.insert(filter->guiId(), grouping);
    }
}

const GUI_actionFilterInterface *ControllerSiteFilterSource::findFilter(const QString &guiId) const
{
    // An unknown id yields a default Grouping, whose filter is null.
    return m_filters.value(guiId).filter;
}

QStringList ControllerSiteFilterSource::categoryColumns(const GUI_actionFilterInterface *filter,
                                                        const QStringList &tables) const
{
    if (!filter)
        return {};
    const Grouping grouping = m_filters.value(filter->guiId());
    // The names in tables are not compared: a list that is not empty selects the columns worked
    // out for the filter's own valid tables.
    return tables.isEmpty() ? grouping.allColumns : grouping.tableColumns;
}

bool ControllerSiteFilterSource::categoriesAscendant(const GUI_actionFilterInterface *filter) const
{
    return filter ? m_filters.value(filter->guiId()).ascendant : true;
}
