/*
 * Hosts a real view panel in a window, wired to the fake proxy, and drives it through building
 * views, loading rows and sending requests. state() describes the views and sets the category
 * column that describe() and load() read later, so it comes before build() and load(). send()
 * instead takes the panel through a whole view request made from the proxy's search context.
 */
#include "panelfixture.h"

#include "collectionwidget.h"
#include "dbrequestinfo.h"
#include "sqlmodel.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewpanel.h"
#include "viewrequest.h"
#include "viewsplitterdisplaydata.h"

#include <QVBoxLayout>

PanelFixture::PanelFixture()
{
    database.sqlRequestLimit = 500;
    viewFactory.setViewStateMap(&viewStates);
    proxy.factory = collection.factory();
    proxy.masks = &collection.masks;
    proxy.views = &viewFactory;
    proxy.database = &database;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = new ViewPanel(&window, &proxy);
    layout->addWidget(m_panel);
    proxy.panel = m_panel;
    window.resize(700, 500);
}

PanelFixture::~PanelFixture()
{
    // Cleared first so that currentViewPanel() cannot return a panel that is being destroyed.
    // Deleting the panel here also takes it out of the window's children while the proxy and
    // factories still exist.
    proxy.panel = nullptr;
    delete m_panel;
}

CollectionWidget *PanelFixture::widget() const
{
    return m_panel->collectionWidget();
}

SQLModel *PanelFixture::model() const
{
    return m_panel->context()->model;
}

void PanelFixture::describe(DBRequestInfo &info) const
{
    collection.describe(info);
    // A negative column means no category: -1 gives an empty list, 2 gives {2}.
    info.setCategoryColumnIndexes(categoryColumn < 0 ? QList<int>() : QList<int>{categoryColumn});
}

// Each inner list becomes one data set with a view per type, and grouped holds indexes into sets.
// With sets {{0, 1}, {2}} and grouped {1}, the first set gets two views and the second, grouped,
// gets one. The column is shared by the fixture, so the last call wins.
ViewSplitterDisplayData *PanelFixture::state(const QList<QList<int>> &sets, const QList<int> &grouped, int column,
                                             const QString &key)
{
    categoryColumn = column;
    auto *state = new ViewSplitterDisplayData;
    viewStates.insert(key.isEmpty() ? QStringLiteral("state%1").arg(++m_states) : key, state);
    for (int i = 0; i < sets.size(); ++i) {
        ViewDisplayDataSet *set = state->addViewDisplayDataSet();
        set->setGrouped(grouped.contains(i));
        for (int type : sets.at(i)) {
            auto *view = new ViewDisplayData(set);
            view->setTypeView(type);
            set->views.append(view);
        }
    }
    return state;
}

void PanelFixture::build(ViewSplitterDisplayData *state)
{
    describe(*m_panel->context()->requestInfo);
    widget()->buildViews(state, m_panel->context());
}

bool PanelFixture::load(int sortColumn, Qt::SortOrder order)
{
    // Running tasks are cancelled before the model they work for is emptied.
    model()->cancelRunningTasks();
    model()->clear();
    model()->resetProperties();
    model()->setProperties(categoryColumn < 0 ? QList<int>() : QList<int>{categoryColumn});
    model()->sort(sortColumn, order);
    describe(model()->requestInfo());
    return collection.load(model());
}

// Unlike load(), this keeps the model's current properties and sort.
bool PanelFixture::loadSql(const QString &sql)
{
    describe(model()->requestInfo());
    return collection.load(model(), sql);
}

void PanelFixture::send(bool rebuildViews)
{
    if (rebuildViews)
        m_panel->prepareViews(proxy.request);
    ViewRequestSources sources;
    sources.tables = collection.factory()->tableFactory();
    sources.masks = &collection.masks;
    sources.dbData = &database;
    m_panel->sendRequest(ViewRequest::build(proxy.request, sources, &viewFactory, rebuildViews));
}
