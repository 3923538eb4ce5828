#ifndef VIEWREQUEST_H
#define VIEWREQUEST_H

#include "dbsearchcontext.h"

#include <QString>
#include <Qt>

#include <memory>

class DBRequestInfo;
class ViewDisplayFactoryInterface;
class ViewSplitterDisplayData;

// One view request as the controller hands it to the view panel, built once: the request,
// its statement, the columns the statement lays out, the order of its grouping categories,
// its saved view state and whether the views are rebuilt for it. Copied freely: the columns
// are shared and only read.
class ViewRequest
{
public:
    // Builds the statement and its columns for the request from the collection's sources.
    static ViewRequest build(const DBSearchContext &search, const ViewRequestSources &sources,
                             ViewDisplayFactoryInterface *viewDisplayFactory, bool rebuildViews);

    const DBSearchContext &search() const { return m_search; }
    const QString &sql() const { return m_sql; }
    // Never null.
    const DBRequestInfo &columns() const { return *m_columns; }
    Qt::SortOrder categoryOrder() const { return m_categoryOrder; }
    // The saved view state of the request's elements; null without a view display factory.
    ViewSplitterDisplayData *viewState() const { return m_viewState; }
    bool rebuildsViews() const { return m_rebuildViews; }

private:
    ViewRequest();

    DBSearchContext m_search;
    QString m_sql;
    std::shared_ptr<const DBRequestInfo> m_columns;
    Qt::SortOrder m_categoryOrder = Qt::AscendingOrder;
    ViewSplitterDisplayData *m_viewState = nullptr;
    bool m_rebuildViews = false;
};

#endif // VIEWREQUEST_H
