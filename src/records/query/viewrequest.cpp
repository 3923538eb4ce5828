/*
 * Gathers what one view needs into a single value: the search, its SQL, the column layout and the
 * category order. build() looks up the saved view state first, then creates the statement together
 * with its columns, and last reads the sort order from the state.
 */
#include "viewrequest.h"

#include "dbrequestinfo.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "viewdisplayfactoryinterface.h"
#include "viewsplitterdisplaydata.h"

ViewRequest::ViewRequest() = default;

ViewRequest ViewRequest::build(const DBSearchContext &search, const ViewRequestSources &sources,
                               ViewDisplayFactoryInterface *viewDisplayFactory, bool rebuildViews)
{
    ViewRequest request;
    request.m_search = search;
    request.m_rebuildViews = rebuildViews;
    request.m_viewState = viewDisplayFactory ? viewDisplayFactory->viewSplitterDisplayDataForRequest(search) : nullptr;
    auto columns = std::make_shared<DBRequestInfo>();
    const DBSearchRequest searchRequest = search.request();
    // Has to run before the move below, which leaves the local pointer null.
    request.m_sql = buildViewQuery(search, sources, viewDisplayFactory, *columns, &searchRequest);
    request.m_columns = std::move(columns);
    if (const ViewSplitterDisplayData *state = request.m_viewState) {
        // The mask named for the default categories sorts them its own way.
        const QString maskName = state->maskUsedForDefaultCategoriesFields();
        const MaskLayoutData *mask = sources.masks && !maskName.isEmpty() ? sources.masks->mask(maskName) : nullptr;
        // Without a named or known mask the state gets a null sorting.
        const bool ascendant = state->categoriesAscendant(mask ? &mask->defaultCategorySorting() : nullptr);
        request.m_categoryOrder = ascendant ? Qt::AscendingOrder : Qt::DescendingOrder;
    }
    return request;
}
