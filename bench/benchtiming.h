#ifndef BENCHTIMING_H
#define BENCHTIMING_H

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

// Median time of one run in milliseconds, after one run that warms the allocator and caches.
inline double medianMs(const std::function<void()> &run, int repeats)
{
    std::vector<double> times;
    run();
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

#endif // BENCHTIMING_H
