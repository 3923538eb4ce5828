#ifndef BENCHTIMING_H
#define BENCHTIMING_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

// A size of this process's /proc status in KiB ("VmRSS:", "VmHWM:"), -1 when unreadable.
inline long procStatusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Starts the peak resident size ("VmHWM:") anew (Linux 4.0 and later).
inline void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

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

// Medians of the times in milliseconds that each way reports itself, the ways run in turn:
// one warming round, then rounds that each start one way later than the one before, so that
// the heap and cache state one way leaves behind falls on every way alike.
inline std::vector<double> interleavedMediansReportedMs(const std::vector<std::function<double()>> &ways, int rounds)
{
    const size_t count = ways.size();
    std::vector<std::vector<double>> times(count);
    for (const auto &way : ways)
        way();
    for (int round = 0; round < rounds; ++round) {
        for (size_t step = 0; step < count; ++step) {
            const size_t way = (size_t(round) + step) % count;
            times[way].push_back(ways[way]());
        }
    }
    std::vector<double> medians;
    for (auto &wayTimes : times) {
        std::sort(wayTimes.begin(), wayTimes.end());
        medians.push_back(wayTimes.empty() ? 0 : wayTimes[wayTimes.size() / 2]);
    }
    return medians;
}

// The same for ways timed whole.
inline std::vector<double> interleavedMediansMs(const std::vector<std::function<void()>> &ways, int rounds)
{
    std::vector<std::function<double()>> timed;
    for (const auto &way : ways) {
        timed.push_back([&way] {
            QElapsedTimer timer;
            timer.start();
            way();
            return timer.nsecsElapsed() / 1e6;
        });
    }
    return interleavedMediansReportedMs(timed, rounds);
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The longest time between two ticks of a 1 ms timer while it runs.
class GapMeter : public QObject
{
public:
    GapMeter()
    {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        m_longest = std::max(m_longest, m_clock.nsecsElapsed() - m_last);
        return m_longest / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

#endif // BENCHTIMING_H
