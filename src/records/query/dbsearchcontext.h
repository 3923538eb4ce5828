#ifndef DBSEARCHCONTEXT_H
#define DBSEARCHCONTEXT_H

#include "dbsearchrequest.h"

#include <QList>
#include <QString>
#include <QStringList>

class DBData;
class DBFilterData;
class DBRecordSnapshot;
class DBRequestInfo;
class DBTableFactory;
class GUI_actionFilterInterface;
class MaskLayoutFactory;
class ViewDisplayFactoryInterface;
class ViewSplitterDisplayData;

// What the views show at one moment: the selected panel elements whose filter is initialized
// (simple lists among them), a copy of the quick-search request and whether the row limit
// is lifted. A value, copied freely; it never owns its elements, which live in the layout.
class DBSearchContext
{
public:
    DBSearchContext();

    QList<GUI_actionFilterInterface *> &elements() { return m_elements; }
    const QList<GUI_actionFilterInterface *> &elements() const { return m_elements; }
    // The filter of each element, in order.
    QList<const DBFilterData *> filters() const;
    // The labels of the elements that have one, in order.
    QStringList elementLabels() const;

    DBSearchRequest &request() { return m_request; }
    const DBSearchRequest &request() const { return m_request; }
    void setRequest(const DBSearchRequest &request) { m_request = request; }
    bool isUnlimited() const { return m_unlimited; }
    void setUnlimited(bool unlimited) { m_unlimited = unlimited; }

    // The valid tables of every filter, without repeats, in filter order.
    QStringList tables(const DBTableFactory *tables) const;
    // Whether one of the filters, narrowed by the quick search, takes the record; false for
    // a request without elements. Safe on a worker thread's own copy of the request.
    bool matchesRecord(const DBTableFactory *tables, const DBRecordSnapshot &record) const;
    // The same filter objects, in any order.
    bool hasSameFilters(const DBSearchContext &other) const;

private:
    QList<GUI_actionFilterInterface *> m_elements;
    DBSearchRequest m_request;
    bool m_unlimited = false;
};

// What the view statements read of the open collection; the controller hands over its own.
// Any of them may be null: no tables read nothing, no masks give no description column, no
// database settings no row limit.
struct ViewRequestSources {
    const DBTableFactory *tables = nullptr;
    const MaskLayoutFactory *masks = nullptr;
    const DBData *dbData = nullptr;
    // The filter of the controller's built-in element of the last web import.
    const DBFilterData *webImportFilter = nullptr;
};

// The key of a set of panel elements: their identifiers joined with "|".
QString joinGuiIds(const QList<GUI_actionFilterInterface *> &elements);

// The WHERE text of one table's SELECT from the texts of the filters that read it (at least
// one): the trash test alone when one of them restricts nothing, else the trash test and
// the texts ORed in one group.
QString notTrashedWhereClause(const QStringList &whereTexts);

// Fills the description with the columns of the request's statement: the view columns of
// its saved view state, the category columns, the program's own columns.
void buildViewColumns(const DBSearchContext &request, const ViewRequestSources &sources,
                      ViewDisplayFactoryInterface *viewDisplayFactory, DBRequestInfo &requestInfo);
// The statement the views run for the request: one SELECT per table, padded to the same
// columns, the trash test and the filters' texts (narrowed by the search, which may be null),
// joined by UNION ALL; newest first for the web-import view; the row limit unless lifted.
// Empty when the request reads no table.
QString buildViewQuery(const DBSearchContext &request, const ViewRequestSources &sources,
                       ViewDisplayFactoryInterface *viewDisplayFactory, DBRequestInfo &requestInfo,
                       const DBSearchRequest *searchRequest);
// buildViewQuery() with a description of its own, discarded.
QString runViewRequest(const DBSearchContext &request, const ViewRequestSources &sources,
                       ViewDisplayFactoryInterface *viewDisplayFactory, const DBSearchRequest *searchRequest);
// Told of every statement and column description built for a view request, so that a test can
// count them (each view request should cost one of each); none by default.
enum class ViewRequestBuild { Statement, Columns };
using ViewRequestBuildObserver = void (*)(ViewRequestBuild built);
void setViewRequestBuildObserver(ViewRequestBuildObserver observer);
// The statement of list printing: the columns and grouping of the state's print settings,
// ordered by its categories (before the web-import view's own order), never a row limit.
QString buildSortedViewQuery(const DBSearchContext &request, const ViewRequestSources &sources,
                             const ViewSplitterDisplayData *viewState, DBRequestInfo &requestInfo,
                             const DBSearchRequest *searchRequest);

#endif // DBSEARCHCONTEXT_H
