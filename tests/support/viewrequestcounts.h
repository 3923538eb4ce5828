#ifndef VIEWREQUESTCOUNTS_H
#define VIEWREQUESTCOUNTS_H

#include "dbsearchcontext.h"
#include "guiproxy.h"

#include <QHash>
#include <QObject>

#include <atomic>

// What the view requests of a test program cost, counted from its start through the observers
// the record queries and the controller leave for tests (header only, for tests that link the
// controller).
namespace ViewRequestCounts
{

struct Counts {
    std::atomic<int> statements{0};
    std::atomic<int> columns{0};
    // By controller, on the GUI thread; a controller's entry goes with it, so that a later one
    // made at the same address starts from none.
    QHash<const GuiProxy *, int> sent;
};

inline Counts &counts()
{
    static Counts all;
    return all;
}

inline void countBuild(ViewRequestBuild built)
{
    ++(built == ViewRequestBuild::Statement ? counts().statements : counts().columns);
}

inline void countSent(GuiProxy *proxy)
{
    QHash<const GuiProxy *, int> &sent = counts().sent;
    if (!sent.contains(proxy))
        QObject::connect(proxy, &QObject::destroyed, [proxy] { counts().sent.remove(proxy); });
    ++sent[proxy];
}

inline const bool observing = [] {
    setViewRequestBuildObserver(&countBuild);
    GuiProxy::setViewRequestObserver(&countSent);
    return true;
}();

} // namespace ViewRequestCounts

// The statements and column descriptions built for view requests so far: each view request
// should cost one of each.
inline int viewStatementBuildCount()
{
    return ViewRequestCounts::counts().statements;
}

inline int viewColumnsBuildCount()
{
    return ViewRequestCounts::counts().columns;
}

// The sendViewRequest calls of the controller that reached its views since it was made.
inline int sentViewRequestCount(const GuiProxy *proxy)
{
    return ViewRequestCounts::counts().sent.value(proxy);
}

#endif // VIEWREQUESTCOUNTS_H
