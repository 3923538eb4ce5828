#ifndef BENCHTIMING_H
#define BENCHTIMING_H

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

// Median of the times in milliseconds that the runs report themselves, after one run that
// warms the allocator and caches: for runs whose own preparation must not be timed.
inline double medianReportedMs(const std::function<double()> &run, int repeats)
{
    std::vector<double> times;
    run();
    for (int i = 0; i < repeats; ++i)
        times.push_back(run());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Median time of one run in milliseconds, after one run that warms the allocator and caches.
inline double medianMs(const std::function<void()> &run, int repeats)
{
    return medianReportedMs(
        [&run] {
            QElapsedTimer timer;
            timer.start();
            run();
            return timer.nsecsElapsed() / 1e6;
        },
        repeats);
}

#endif // BENCHTIMING_H
