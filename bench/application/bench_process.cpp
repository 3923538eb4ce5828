// The program as whole processes on generated collections of 10,000 and 100,000 records
// (500,000 and others on request), each figure beside its baseline in the same run:
//   start page     launch to the start page painted, against a bare Qt program's first window;
//   first records  launch with the last collection ("show_welcome_widget_at_startup" false) to
//                  its first records painted, against a program that reads the same table
//                  through the SQLite C API into plain structs, to its first row;
//   records loaded the same launch until the program says its view holds every record, against
//                  that reader's last row;
//   all loaded     the same launch until the program's CPU time stops growing (the whole
//                  collection loaded, its pictures read, the views' animations ended and the
//                  process idle), against that reader's last row.
// The program tells its milestones on the "tarvisk.startup" logging category; each is timed
// here when its line arrives. Usage: bench_process [sizes...] [--seed S] [--runs N]. The
// collections are tarvisk_generate's, kept between runs and shared with bench_application
// (GeneratedCollection).
// The programs start in the environment the benchmark was given, as a user's command starts
// them: the offscreen platform when none is named, and no choice of Qt Quick's scene graph.
#include "applicationsettings.h"
#include "benchfigureline.h"
#include "benchrow.h"
#include "generatedcollection.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace
{

// CPU time that stays put this long means the program has nothing left to do.
constexpr int IdleMs = 700;
constexpr int LaunchTimeoutMs = 180000;

double median(std::vector<double> values)
{
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// User and system time of the whole process (every thread), in clock ticks.
long long cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces: the fields count from its closing parenthesis.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

struct Launch {
    // Milliseconds from launch to each milestone line, -1 when it never came.
    std::vector<double> at;
    // With idle asked: when the CPU time last grew after the last milestone.
    double idle = -1;
    // With idle asked: the peak resident size once idle.
    long peakKiB = -1;
};

long peakKiBOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Starts the program and times the lines that hold each milestone, in order; with `idle`,
// goes on until the process's CPU time has stood still for IdleMs.
Launch launch(const QString &program, const QStringList &arguments, const QStringList &milestones, bool idle)
{
    Launch result;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarvisk.startup.info=true"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    QByteArray pending;
    int next = 0;
    while (timer.elapsed() < LaunchTimeoutMs && next < milestones.size()) {
        const bool running = process.state() != QProcess::NotRunning;
        if (running)
            process.waitForReadyRead(5);
        pending += process.readAllStandardError();
        while (next < milestones.size() && pending.contains(milestones.at(next).toUtf8())) {
            result.at.push_back(timer.nsecsElapsed() / 1e6);
            ++next;
        }
        if (!running)
            break;
    }
    if (next < milestones.size())
        std::fprintf(stderr, "No \"%s\" from %s:\n%s\n", qPrintable(milestones.value(next)), qPrintable(program),
                     pending.constData());
    while (int(result.at.size()) < milestones.size())
        result.at.push_back(-1);

    if (idle && next == milestones.size() && process.state() != QProcess::NotRunning) {
        const qint64 pid = process.processId();
        long long ticks = cpuTicks(pid);
        double changed = timer.nsecsElapsed() / 1e6;
        while (timer.elapsed() < LaunchTimeoutMs) {
            QThread::msleep(10);
            process.readAllStandardError();
            const long long now = cpuTicks(pid);
            const double ms = timer.nsecsElapsed() / 1e6;
            if (now != ticks) {
                ticks = now;
                changed = ms;
            } else if (ms - changed >= IdleMs) {
                result.idle = changed;
                result.peakKiB = peakKiBOf(pid);
                break;
            }
        }
    }
    // Ended as a desktop session ends it at logout; killed only when it does not end, which
    // leaves its lock, taken over as stale by the next start, and its collection's log.
    process.terminate();
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(10000);
    }
    return result;
}

bool writeSettings(const QString &spaces, bool startPage)
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->setSpacesFolderPath(spaces + QLatin1Char('/'));
    if (settings->spacesFolderPath().isEmpty())
        return false;
    settings->load();
    settings->showWelcomeWidgetAtStartup = startPage;
    settings->currentCollection = GeneratedCollection::name();
    QString error;
    if (!settings->save(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

struct Figures {
    int records = 0;
    double startPage = -1, bareWindow = -1;
    double firstRecords = -1, rawFirst = -1;
    double recordsLoaded = -1;
    double allLoaded = -1, rawAll = -1;
    double peak = -1, peakLow = -1, peakHigh = -1; // MB
};

} // namespace

int main(int argc, char **argv)
{
    // The program's settings live in a home of this run's own, which its children share.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char *folder : {"config", "data", "cache", "runtime"})
        QDir(home.path()).mkpath(QString::fromLatin1(folder));
    QFile(home.path() + QStringLiteral("/runtime"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + QStringLiteral("/runtime")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Balwenstock"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));

    const GeneratedCollection::Arguments arguments =
        GeneratedCollection::parseArguments(QCoreApplication::arguments().mid(1), {QStringLiteral("--runs")});
    const int runs = qMax(1, arguments.values.value(QStringLiteral("--runs"), QStringLiteral("3")).toInt());
    const QString program = QStringLiteral(TARVISK_PROGRAM);
    const QString bare = QStringLiteral(BARE_QT_PROGRAM);
    const QString reader = QStringLiteral(RAW_READER_PROGRAM);

    std::vector<Figures> figures;
    for (int records : arguments.sizes) {
        const GeneratedCollection collection(records, arguments.seed);
        if (!collection.make())
            return 1;
        const QString spaces = collection.spacesFolder();
        const QString database = collection.databasePath();
        std::vector<double> page, window, first, loaded, rawFirst, all, rawAll, peak;
        // Every way once per run, in turn, so that the page cache and the machine's load fall on all alike.
        for (int run = 0; run < runs; ++run) {
            if (!writeSettings(spaces, true))
                return 1;
            page.push_back(launch(program, {}, {QStringLiteral("start page shown")}, false).at[0]);
            window.push_back(launch(bare, {}, {QStringLiteral("window shown")}, false).at[0]);
            if (!writeSettings(spaces, false))
                return 1;
            const Launch opened =
                launch(program, {}, {QStringLiteral("records shown"), QStringLiteral("records loaded")}, true);
            first.push_back(opened.at[0]);
            loaded.push_back(opened.at[1]);
            all.push_back(opened.idle);
            peak.push_back(opened.peakKiB / 1024.0);
            const Launch raw = launch(reader, {database, QStringLiteral("book")},
                                      {QStringLiteral("first row"), QStringLiteral("all rows")}, false);
            rawFirst.push_back(raw.at[0]);
            rawAll.push_back(raw.at[1]);
        }
        Figures f;
        f.records = records;
        f.startPage = median(page);
        f.bareWindow = median(window);
        f.firstRecords = median(first);
        f.recordsLoaded = median(loaded);
        f.rawFirst = median(rawFirst);
        f.allLoaded = median(all);
        f.rawAll = median(rawAll);
        f.peak = median(peak);
        f.peakLow = *std::min_element(peak.begin(), peak.end());
        f.peakHigh = *std::max_element(peak.begin(), peak.end());
        figures.push_back(f);
    }

    std::printf("\nWhole processes, launch to each state, medians of %d runs (ms)\n", runs);
    bool complete = true;
    for (const Figures &f : figures) {
        const bool target = f.records == 100000;
        std::printf("\n%d records\n", f.records);
        std::printf("  %-46s %12s %12s %8s   %s\n", "", "program", "baseline", "ratio", "target");
        printFigureLine("launch to the start page shown", f.startPage, f.bareWindow, "");
        printFigureLine("launch to the first records painted", f.firstRecords, f.rawFirst, target ? "< 1000 ms" : "");
        printFigureLine("launch to every record loaded", f.recordsLoaded, f.rawAll, target ? "< 3x baseline" : "");
        printFigureLine("launch to all loaded, CPU idle", f.allLoaded, f.rawAll, "");
        printFigureLine("peak resident memory, all loaded (MB)", f.peak, 0,
                        target ? "< 200 MB" : (f.records == 500000 ? "< 400 MB" : ""));
        std::printf("  %-46s %12.1f %12.1f %8.1f   (lowest, highest, spread)\n", "  peak across the runs (MB)",
                    f.peakLow, f.peakHigh, f.peakHigh - f.peakLow);
        benchRow(QStringLiteral("launch to the first records painted"), f.records, f.firstRecords, f.rawFirst, "ms",
                 target ? "< 1000" : "");
        benchRow(QStringLiteral("launch to every record loaded"), f.records, f.recordsLoaded, f.rawAll, "ms",
                 target ? "< 3x" : "");
        benchRow(QStringLiteral("launch to all loaded, CPU idle"), f.records, f.allLoaded, f.rawAll, "ms");
        benchRow(QStringLiteral("launch: peak resident memory, all loaded"), f.records, f.peak, 0, "MB",
                 target ? "< 200" : (f.records == 500000 ? "< 400" : ""));
        complete = complete && f.startPage > 0 && f.firstRecords > 0 && f.allLoaded > 0;
    }
    std::printf("\nbaselines: the start page beside a bare Qt program's first window; the records beside a\n"
                "program reading every row of the record table through the SQLite C API into plain structs\n"
                "(its first row, its last row). \"All loaded\" is when the program's CPU time last grew before\n"
                "standing still for %d ms.\n",
                IdleMs);
    return complete ? 0 : 1;
}
