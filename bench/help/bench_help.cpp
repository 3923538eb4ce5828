// The Help action on a generated manual of 300 pages: showHelpWindow() until the first page is
// shown, against the help engine's own set-up plus one page read from it.
#include "benchtiming.h"
#include "helplauncher.h"
#include "helpwindow.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHelpEngine>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

// A multiple of ten, so that buildManual() ends with a full chapter.
const int pages = 300;

bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Runs qhelpgenerator, found through PATH, in folder. The wait fails if the program can't start or
// takes over five minutes. The exit status is tested before the code, as the code means nothing
// after a crash.
bool run(const QString &folder, const QStringList &arguments)
{
    QProcess generator;
    generator.setWorkingDirectory(folder);
    generator.start(QStringLiteral("qhelpgenerator"), arguments);
    return generator.waitForFinished(300000) && generator.exitStatus() == QProcess::NormalExit &&
           generator.exitCode() == 0;
}

// Thirty chapters of nine pages each and their keywords, one help file in English.
bool buildManual(const QString &folder)
{
    QString toc;
    QString keywords;
    const QString paragraph = QStringLiteral("<p>Records, masks, views and loans are described here in some "
                                             "detail, with the steps a collector follows.</p>");
    for (int i = 0; i < pages; ++i) {
        const QString name = QStringLiteral("page%1.html").arg(i);
        if (!write(folder + QLatin1Char('/') + name,
                   QStringLiteral("<html><head><title>Page %1</title></head><body><h1>Page %1</h1>%2</body></html>")
                       .arg(i)
                       .arg(paragraph.repeated(20))
                       .toUtf8()))
            return false;
        // Every tenth page opens a chapter and is its title page; the nine after it nest inside as
        // closed entries. The section stays open until the next chapter begins: page 10 closes
        // Chapter 0 and opens Chapter 1. The last one is closed after the loop.
        if (i % 10 == 0) {
            if (i > 0)
                toc += QStringLiteral("</section>\n");
            toc += QStringLiteral("<section title=\"Chapter %1\" ref=\"%2\">\n").arg(i / 10).arg(name);
        } else {
            toc += QStringLiteral("<section title=\"Page %1\" ref=\"%2\"/>\n").arg(i).arg(name);
        }
        keywords += QStringLiteral("<keyword name=\"topic %1\" ref=\"%2\"/>\n").arg(i).arg(name);
    }
    toc += QStringLiteral("</section>\n");
    // The namespace and the virtual folder form the address of a page, so the URL in main() has to
    // change with them.
    const QString project = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                           "<QtHelpProject version=\"1.0\"><namespace>tarvisk.manual.en</namespace>"
                                           "<virtualFolder>doc</virtualFolder>"
                                           "<customFilter name=\"bench_help en\"><filterAttribute>en</filterAttribute>"
                                           "</customFilter><filterSection><filterAttribute>en</filterAttribute>"
                                           "<toc>%1</toc><keywords>%2</keywords><files><file>*.html</file></files>"
                                           "</filterSection></QtHelpProject>\n")
                                .arg(toc, keywords);
    // The order counts: the project files have to exist before the generator runs, and
    // manual_en.qch has to be built before the collection that registers it. The first failure
    // stops the chain.
    return write(folder + QStringLiteral("/manual.qhp"), project.toUtf8()) &&
           write(folder + QStringLiteral("/manual.qhcp"),
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QHelpCollectionProject version=\"1.0\"><docFiles>"
                 "<register><file>manual_en.qch</file></register></docFiles></QHelpCollectionProject>\n") &&
           run(folder, {QStringLiteral("manual.qhp"), QStringLiteral("-o"), QStringLiteral("manual_en.qch")}) &&
           run(folder, {QStringLiteral("manual.qhcp"), QStringLiteral("-o"), QStringLiteral("manual.qhc")});
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The names and the test mode go into the path that AppDataLocation returns, so all three are
    // set before it is asked for.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_help"));
    QStandardPaths::setTestModeEnabled(true);
    const QString doc = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/doc");
    // Clears what an interrupted run may have left, so the manual is built anew.
    QDir(doc).removeRecursively();
    if (!QDir().mkpath(doc) || !buildManual(doc)) {
        std::fprintf(stderr, "Could not build the manual with qhelpgenerator.\n");
        return 1;
    }
    const QString collection = doc + QStringLiteral("/manual.qhc");
    const QUrl first(QStringLiteral("qthelp://tarvisk.manual.en/doc/page0.html"));

    // The longest stall over all rounds, while the times are medians, so one bad round shows here
    // and not there.
    double engineGap = 0;
    double windowGap = 0;
    // The engine is built anew in each call, so its set-up is always paid for. It is destroyed
    // when the lambda returns, after the clock was read.
    const auto engineOnly = [&] {
        GapMeter gaps;
        gaps.start();
        QElapsedTimer timer;
        timer.start();
        QHelpEngine engine(collection);
        engine.setupData();
        engine.fileData(first);
        const double ms = timer.nsecsElapsed() / 1e6;
        engineGap = std::max(engineGap, gaps.stop());
        return ms;
    };
    const auto helpAction = [&] {
        GapMeter gaps;
        gaps.start();
        QElapsedTimer timer;
        timer.start();
        showHelpWindow();
        HelpWindow *window = HelpWindow::existingInstance();
        // The page counts as shown once the viewer's source is the first page. Events have to be
        // processed meanwhile, since the window does its work in this same thread.
        while (!window || window->viewer()->source() != first)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const double ms = timer.nsecsElapsed() / 1e6;
        windowGap = std::max(windowGap, gaps.stop());
        // Done after the clock is read. Without it the next round would find the window already
        // open and time much less than a first opening.
        destroyHelpWindow();
        return ms;
    };
    const int rounds = 7;
    // The results come in the order of the list, so ms[0] is the engine alone and ms[1] the Help
    // action. If they were 40 and 60 ms, the last column would show 1.50.
    const std::vector<double> ms = interleavedMediansReportedMs({engineOnly, helpAction}, rounds);

    std::printf("Help on a manual of %d pages, median of %d rounds (ms)\n", pages, rounds);
    std::printf("%-44s %10s %10s %12s\n", "case", "ms", "gap ms", "vs engine");
    std::printf("%-44s %10.1f %10.1f %12s\n", "engine set-up and one page (baseline)", ms[0], engineGap, "1.00");
    std::printf("%-44s %10.1f %10.1f %12.2f\n", "showHelpWindow() to the first page shown", ms[1], windowGap,
                ms[1] / ms[0]);
    QDir(doc).removeRecursively();
    return 0;
}
