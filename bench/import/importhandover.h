#ifndef IMPORTHANDOVER_H
#define IMPORTHANDOVER_H

#include "benchtiming.h"
#include "collectionwidget.h"
#include "controllerfixture.h"
#include "sqlmodel.h"
#include "viewpanel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// The hand-over of imported records to the window: from `start` until the current view panel
// holds `rows` rows, none of them being sorted, and selects `selected` of them; with the
// longest gap between two turns of the event loop meanwhile. ms is -1 when that never comes.
struct HandOver {
    double ms = -1;
    double gapMs = 0;
};

inline HandOver timeHandOver(ControllerFixture &fixture, int rows, int selected, const std::function<void()> &start)
{
    HandOver result;
    const auto done = [&] {
        SQLModel *model = fixture.model();
        ViewPanel *panel = fixture.viewPanel();
        return model && panel && model->rowCount() == rows && !model->isSorting() &&
               panel->collectionWidget()->selection().size() == selected;
    };
    GapMeter gaps;
    QElapsedTimer timer;
    gaps.start();
    timer.start();
    start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || timer.elapsed() > 120000)
            loop.quit();
    });
    if (!done()) {
        poll.start();
        loop.exec();
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    result.gapMs = gaps.stop();
    if (done())
        result.ms = ms;
    return result;
}

#endif // IMPORTHANDOVER_H
