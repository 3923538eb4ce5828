// Backup and restore of a collection of 10,000 records with covers, in folder and archive
// mode, beside `cp -a`, `zip -r -q` and `unzip -q` of the same folder in the same run, each
// followed by `sync -f` of what it wrote: the program's run is on disk when it says it is done,
// so the baseline is too. The ways interleaved, the process pinned to one CPU, medians of 5
// rounds. Then the longest stall of
// the GUI thread during a folder backup, and the copier's throughput on one 1 GiB file and on
// 10,000 small ones.
//
// Usage: bench_backup [--records N] [--rounds R]
#include "backupmanager.h"
#include "benchfigureline.h"
#include "benchrow.h"
#include "benchtiming.h"
#include "qtfilecopier.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>
#include <sched.h>

namespace
{

bool runTool(const QString &folder, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The tool, then its output made durable as the program makes its own: one syncfs.
bool runToolAndSync(const QString &folder, const QString &program, const QStringList &arguments, const QString &written)
{
    return runTool(folder, program, arguments) &&
           runTool(folder, QStringLiteral("sync"), {QStringLiteral("-f"), written});
}

bool runWorker(const QString &source, const QString &target, BackupManager::TaskFlags flags)
{
    BackupManager worker(source, target, flags);
    QObject::connect(&worker, &BackupManager::requestUserConfirmation, &worker,
                     [&worker](const QString &) { worker.answerUserConfirmation(true); });
    QSignalSpy finished(&worker, &BackupManager::taskFinished);
    worker.start();
    if (!finished.wait(600000))
        return false;
    worker.wait();
    return finished.first().at(0).toBool();
}

qint64 folderBytes(const QString &folder)
{
    qint64 total = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        total += entry.isDir() ? folderBytes(entry.absoluteFilePath()) : entry.size();
    return total;
}

// The copier on the batch, to its done(); milliseconds.
double copierMs(const std::function<void(QtFileCopier &)> &queue)
{
    QtFileCopier copier;
    QSignalSpy done(&copier, &QtFileCopier::done);
    QElapsedTimer timer;
    timer.start();
    queue(copier);
    done.wait(600000);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int records = 10000;
    int rounds = benchRounds(5);
    const QStringList arguments = app.arguments();
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--records"))
            records = arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QLatin1String("--rounds"))
            rounds = arguments.at(i + 1).toInt();
    }
    // One CPU for the program and the tools it is compared with (children inherit it).
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    CPU_SET(sched_getcpu() < 0 ? 0 : sched_getcpu(), &cpus);
    sched_setaffinity(0, sizeof cpus, &cpus);

    QTemporaryDir work;
    const QString spaces = work.filePath(QStringLiteral("spaces"));
    QDir().mkpath(spaces);
    if (!runTool(work.path(), QStringLiteral(TARVISK_GENERATE),
                 {QStringLiteral("--records"), QString::number(records), QStringLiteral("--covers"),
                  QStringLiteral("1"), spaces, QStringLiteral("Bench")})) {
        std::fprintf(stderr, "tarvisk_generate failed\n");
        return 1;
    }
    const QString collection = spaces + QStringLiteral("/Bench");
    const QString out = work.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    std::printf("Collection: %d records, %.1f MB; %d rounds, medians in ms\n", records,
                folderBytes(collection) / 1048576.0, rounds);

    // Each way starts from a clean place; the restores read what the first backups wrote.
    const QString backupFolder = out + QStringLiteral("/Bench.tarvisk");
    const QString archive = out + QStringLiteral("/Bench.zip");
    const QString cpFolder = out + QStringLiteral("/cp");
    const QString zipArchive = out + QStringLiteral("/tool.zip");
    const QString restored = out + QStringLiteral("/restored");
    const QString restoredTool = out + QStringLiteral("/restored-tool");
    auto clear = [](const QString &path) {
        QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
    };
    bool ok = true;
    const std::vector<std::function<void()>> ways{
        [&] {
            clear(backupFolder);
            ok &= runWorker(collection, backupFolder, BackupManager::Backup);
        },
        [&] {
            clear(cpFolder);
            ok &= runToolAndSync(out, QStringLiteral("cp"), {QStringLiteral("-a"), collection, cpFolder}, cpFolder);
        },
        [&] {
            clear(archive);
            ok &= runWorker(collection, archive, BackupManager::Backup | BackupManager::Zip);
        },
        [&] {
            clear(zipArchive);
            ok &= runToolAndSync(spaces, QStringLiteral("zip"),
                                 {QStringLiteral("-r"), QStringLiteral("-q"), zipArchive, QStringLiteral("Bench")},
                                 zipArchive);
        },
    };
    const std::vector<double> backups = interleavedMediansMs(ways, rounds);
    const std::vector<std::function<void()>> restoreWays{
        [&] {
            clear(restored);
            ok &= runWorker(backupFolder, restored, BackupManager::Restore);
        },
        [&] {
            clear(restoredTool);
            ok &= runToolAndSync(out, QStringLiteral("cp"), {QStringLiteral("-a"), backupFolder, restoredTool},
                                 restoredTool);
        },
        [&] {
            clear(restored);
            ok &= runWorker(archive, restored, BackupManager::Restore | BackupManager::Zip);
        },
        [&] {
            clear(restoredTool);
            QDir().mkpath(restoredTool);
            ok &=
                runToolAndSync(restoredTool, QStringLiteral("unzip"), {QStringLiteral("-q"), zipArchive}, restoredTool);
        },
    };
    const std::vector<double> restores = interleavedMediansMs(restoreWays, rounds);

    // The GUI thread while a folder backup runs: the worker reports every file to it.
    GapMeter gaps;
    clear(backupFolder);
    gaps.start();
    ok &= runWorker(collection, backupFolder, BackupManager::Backup);
    const double gap = gaps.stop();

    // The copier: one 1 GiB file, then 10,000 small files.
    const QString big = work.filePath(QStringLiteral("big.bin"));
    {
        QFile file(big);
        file.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, 'b');
        for (int i = 0; i < 1024; ++i)
            file.write(block);
    }
    const double bigMs = copierMs([&](QtFileCopier &copier) {
        copier.copy(big, work.filePath(QStringLiteral("big-copy.bin")), QtFileCopier::Unattended);
    });
    const QString small = work.filePath(QStringLiteral("small"));
    QDir().mkpath(small);
    for (int i = 0; i < 10000; ++i) {
        QFile file(QStringLiteral("%1/%2.txt").arg(small).arg(i));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(1000, 's'));
    }
    const double smallMs = copierMs([&](QtFileCopier &copier) {
        copier.copyDirectory(small, work.filePath(QStringLiteral("small-copy")), QtFileCopier::Unattended);
    });

    std::printf("  %-46s %12s %12s %8s   %s\n", "measure", "program", "baseline", "ratio", "target");
    printFigureLine("folder backup vs cp -a + sync", backups[0], backups[1], "<= 1.5");
    printFigureLine("archive backup vs zip -r -q + sync", backups[2], backups[3], "<= 1.5");
    printFigureLine("folder restore vs cp -a + sync", restores[0], restores[1], "<= 1.5");
    printFigureLine("archive restore vs unzip -q + sync", restores[2], restores[3], "<= 1.5");
    printFigureLine("longest GUI stall during a folder backup", gap, 0, "< 50 ms");
    std::printf("Copier: 1 GiB file %.0f ms (%.0f MB/s); 10,000 files of 1000 bytes %.0f ms (%.0f files/s)\n", bigMs,
                1024.0 / (bigMs / 1000), smallMs, 10000 / (smallMs / 1000));
    if (ok) {
        benchRow(QStringLiteral("folder backup, beside cp -a + sync"), records, backups[0], backups[1], "ms",
                 "<= 1.5x");
        benchRow(QStringLiteral("archive backup, beside zip -r + sync"), records, backups[2], backups[3], "ms",
                 "<= 1.5x");
        benchRow(QStringLiteral("folder restore, beside cp -a + sync"), records, restores[0], restores[1], "ms",
                 "<= 1.5x");
        benchRow(QStringLiteral("archive restore, beside unzip + sync"), records, restores[2], restores[3], "ms",
                 "<= 1.5x");
        benchRow(QStringLiteral("folder backup: longest GUI stall"), records, gap, 0, "ms", "< 50");
    }
    if (!ok)
        std::printf("A run failed: the figures above do not hold.\n");
    return ok ? 0 : 1;
}
