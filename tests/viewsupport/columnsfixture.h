#ifndef COLUMNSFIXTURE_H
#define COLUMNSFIXTURE_H

#include "fakeactionfilter.h"
#include "testcontroller.h"
#include "viewsplitterdisplaydata.h"
#include "viewtestcollection.h"

#include <QString>

// What the editors of a table view's columns are set up with: the controller standing in for
// the books and films collection's, whose request holds one element, and a fresh saved state.
class ColumnsFixture
{
public:
    explicit ColumnsFixture(const QString &elementId) : element(elementId)
    {
        proxy.factory = collection.factory();
        proxy.masks = &collection.masks;
        proxy.request.elements() = {&element};
    }
    ColumnsFixture(const ColumnsFixture &) = delete;
    ColumnsFixture &operator=(const ColumnsFixture &) = delete;

    bool isReady() const { return collection.isReady(); }
    // The tables of the element's request (every table when empty).
    void requestTables(const QStringList &tables) { element.filterData().setTables(tables); }

    ViewTestCollection collection;
    TestController proxy;
    FakeActionFilter element;
    ViewSplitterDisplayData state;
};

#endif // COLUMNSFIXTURE_H
