#ifndef PANELFIXTURE_H
#define PANELFIXTURE_H

#include "dbdata.h"
#include "testcontroller.h"
#include "viewdisplayfactory.h"
#include "viewtestcollection.h"
#include "xmlobjectmappingmap.h"

#include <QList>
#include <QWidget>

class CollectionWidget;
class SQLModel;
class ViewPanel;
class ViewSplitterDisplayData;

// A view panel on the books and films collection, in a window of its own, with the
// controller standing in; its model's columns are those of the collection's view statement.
class PanelFixture
{
public:
    PanelFixture();
    ~PanelFixture();
    PanelFixture(const PanelFixture &) = delete;
    PanelFixture &operator=(const PanelFixture &) = delete;

    bool isReady() const { return collection.isReady(); }
    ViewPanel *panel() const { return m_panel; }
    CollectionWidget *widget() const;
    SQLModel *model() const;

    // A saved view state of the given sets, each a list of view types, the sets listed in
    // grouped being grouped; the grouping column (the first category) is the given one.
    ViewSplitterDisplayData *state(const QList<QList<int>> &sets, const QList<int> &grouped = {},
                                   int categoryColumn = ViewTestCollection::Creator, const QString &key = QString());
    // Builds the panel's views of the state, as the panel does for a new set of elements.
    void build(ViewSplitterDisplayData *state);
    // Runs the view statement (sorted by the views' column as the panel sorts) and waits.
    bool load(int sortColumn = -1, Qt::SortOrder order = Qt::AscendingOrder);
    // Loads the statement's rows into the model as they stand, with the collection's columns.
    bool loadSql(const QString &sql);
    // Sends the controller's request to the panel as the controller does: a rebuild prepared
    // first, then the request built once from the collection.
    void send(bool rebuildViews);

    ViewTestCollection collection;
    DBData database;
    XmlObjectMappingMap viewStates;
    ViewDisplayFactory viewFactory;
    TestController proxy;
    QWidget window;
    int categoryColumn = ViewTestCollection::Creator;

private:
    void describe(DBRequestInfo &info) const;

    ViewPanel *m_panel = nullptr;
    int m_states = 0;
};

#endif // PANELFIXTURE_H
