#ifndef BENCHSCROLL_H
#define BENCHSCROLL_H

#include "benchtiming.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QTimer>

#include <vector>

struct PageScroll {
    double page = 0; // ms per page: the scroll and its repaint
    double gap = 0;  // the longest gap between turns of the event loop meanwhile
};

// Page by page down the area's vertical scroll bar from its top, a step per turn of the event
// loop, as a user holding Page Down would.
inline PageScroll scrollByPages(QAbstractScrollArea *area, int pages)
{
    QScrollBar *bar = area->verticalScrollBar();
    bar->setValue(bar->minimum());
    QCoreApplication::processEvents();
    std::vector<double> times;
    QEventLoop loop;
    QTimer step;
    step.setInterval(10);
    int done = 0;
    QObject::connect(&step, &QTimer::timeout, &loop, [&] {
        QElapsedTimer timer;
        timer.start();
        bar->setValue(bar->value() + bar->pageStep());
        area->viewport()->repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (++done == pages)
            loop.quit();
    });
    GapMeter gaps;
    gaps.start();
    step.start();
    loop.exec();
    PageScroll result;
    result.gap = gaps.stop();
    result.page = median(times);
    return result;
}

#endif // BENCHSCROLL_H
