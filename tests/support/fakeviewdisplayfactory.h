#ifndef FAKEVIEWDISPLAYFACTORY_H
#define FAKEVIEWDISPLAYFACTORY_H

#include "dbsearchcontext.h"
#include "viewdisplayfactoryinterface.h"
#include "viewsplitterdisplaydata.h"

#include <QMap>

#include <memory>

// The saved view states of a collection for the tests of view requests (header only: for
// tests that link the records library): one real ViewSplitterDisplayData per key of the
// request's elements, made on first use, and the keys asked for.
class FakeViewDisplayFactory : public ViewDisplayFactoryInterface
{
public:
    ~FakeViewDisplayFactory() override { qDeleteAll(m_states); }

    ViewSplitterDisplayData *viewSplitterDisplayDataForRequest(const DBSearchContext &request) override
    {
        m_keys << joinGuiIds(request.elements());
        return state(m_keys.last());
    }

    ViewSplitterDisplayData *state(const QString &key)
    {
        ViewSplitterDisplayData *&data = m_states[key];
        if (!data)
            data = new ViewSplitterDisplayData;
        return data;
    }
    const QStringList &keys() const { return m_keys; }

private:
    QMap<QString, ViewSplitterDisplayData *> m_states;
    QStringList m_keys;
};

#endif // FAKEVIEWDISPLAYFACTORY_H
