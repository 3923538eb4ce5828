// Building the shipped manual (every language, then the collection) as the build and the help
// window's Compile do, against the help generator alone run on the same projects, for the
// shipped manual and for one grown to 300 pages per language: the compiler's own share of the
// time, the time per 100 pages of a language and the longest time the event loop waited.
#include "benchtiming.h"
#include "helpcollectionbuilder.h"
#include "manualcompiler.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

// Keeps each file's place relative to from. QFile::copy never overwrites, so a file already at its
// target makes the copy fail, with the files copied before it left in place. A from without files
// gives true, and empty folders are not recreated.
bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The rest of the path keeps its leading slash when from ends without one: with from
        // "x/tmp" and to "y/fr", "x/tmp/manual.qhp" goes to "y/fr/manual.qhp". A from ending in a
        // slash would need a to ending in one.
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// Each subfolder of root counts as a language, except the two work folders that buildManual uses
// there.
QStringList languagesOf(const QString &root)
{
    QStringList languages;
    for (const QString &name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (name != QLatin1String("tmp") && name != QLatin1String("generated"))
            languages << name;
    return languages;
}

// Every language compiled and the collection generated and installed; false on a failure.
bool buildManual(const QString &root, const QString &doc, const QString &projects)
{
    const QString generator = ManualCompiler::systemHelpGenerator();
    const QString generated = root + QStringLiteral("generated/");
    // Emptied on each call, so that no round finds the output of an earlier one.
    QDir(generated).removeRecursively();
    QDir().mkpath(generated);
    for (const QString &language : languagesOf(root)) {
        // The languages share one tmp folder, so a project has to be copied out before the next
        // language's compile.
        ManualCompiler compiler(root + language + QLatin1Char('/'), root + QStringLiteral("tmp/"), generator,
                                QString());
        if (!compiler.compile())
            return false;
        // The project the generator ran on, kept for the run of the generator alone.
        if (!projects.isEmpty() && !copyFolder(root + QStringLiteral("tmp"), projects + language))
            return false;
    }
    // The collection comes after the last language, and is installed only if it was generated.
    HelpCollectionBuilder builder(generated, generator);
    return builder.generate() && builder.install(doc);
}

// Relative names in the arguments resolve against folder. Blocks for up to 60 seconds; a generator
// that does not start, runs out of time, crashes or returns a non-zero code gives false.
bool runGenerator(const QString &folder, const QStringList &arguments)
{
    QProcess generator;
    generator.setWorkingDirectory(folder);
    generator.start(ManualCompiler::systemHelpGenerator(), arguments);
    return generator.waitForFinished(60000) && generator.exitStatus() == QProcess::NormalExit &&
           generator.exitCode() == 0;
}

// The shipped manual with that many more pages in each language, listed at the top level.
bool enlarge(const QString &root, const QStringList &languages, int extra)
{
    // Appending keeps the shipped entries ahead of the new ones. This one list serves all the
    // languages, so each entry needs its page in every language folder.
    QFile toc(root + QStringLiteral("manual.toc"));
    if (!toc.open(QIODevice::Append))
        return false;
    const QString paragraph = QStringLiteral("<p>Records, masks, views and loans are described here in some detail, "
                                             "with the steps a collector follows.</p>\n");
    for (int i = 0; i < extra; ++i) {
        toc.write(QStringLiteral("\t#bench_%1\n").arg(i).toUtf8());
        for (const QString &language : languages) {
            // The number ties three names together: for i = 7 the list has #bench_7, the file is
            // bench_7.html and the page's alias is bench_7.
            QFile page(root + language + QStringLiteral("/bench_%1.html").arg(i));
            if (!page.open(QIODevice::WriteOnly))
                return false;
            // The first arg fills every %1 with the page number, the second puts the twelve
            // paragraphs at %2. The rubrique and keyword tags are escaped, so they stand in the
            // page as text.
            page.write(QStringLiteral("<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
                                      "charset=utf-8\"><title>Page %1</title></head><body>\n"
                                      "<p>&lt;rubrique alias=&quot;bench_%1&quot;&gt;Page %1&lt;/rubrique&gt;<br>\n"
                                      "&lt;keyword name=&quot;topic %1;page %1&quot;&gt;</p>\n%2</body></html>\n")
                           .arg(i)
                           .arg(paragraph.repeated(12))
                           .toUtf8());
        }
    }
    return true;
}

// The zeros matter: measure adds to pages and takes a running maximum in gapMs, so each size needs
// a fresh Result.
struct Result {
    int languages = 0;
    int pages = 0;
    double aloneMs = 0;
    double wholeMs = 0;
    double gapMs = 0;
};

// Both ways on a copy of the shipped manual grown by extra pages per language.
bool measure(const QString &folder, int extra, int rounds, Result *result)
{
    // The trailing slash is needed, as the helpers append names directly to root.
    const QString root = folder + QStringLiteral("/manual/");
    const QString doc = folder + QStringLiteral("/doc");
    const QString projects = folder + QStringLiteral("/projects/");
    const QString alone = folder + QStringLiteral("/alone/");
    if (!copyFolder(QStringLiteral(TARVISK_MANUAL_SOURCES), root))
        return false;
    // The sources may bring work folders along. A stale tmp would matter, since buildManual does
    // not empty it and copies it whole into projects.
    QDir(root + QStringLiteral("tmp")).removeRecursively();
    QDir(root + QStringLiteral("generated")).removeRecursively();
    const QStringList languages = languagesOf(root);
    // This first build is not timed; it writes the projects that generatorsAlone runs on.
    if (!enlarge(root, languages, extra) || !buildManual(root, doc, projects))
        return false;
    result->languages = languages.size();
    for (const QString &language : languages)
        result->pages += QDir(projects + language).entryList({QStringLiteral("*.html")}, QDir::Files).size();

    const auto whole = [&] {
        GapMeter gaps;
        gaps.start();
        QElapsedTimer timer;
        timer.start();
        // Without a projects folder the build skips the copying, which would otherwise count in
        // its time.
        if (!buildManual(root, doc, QString()))
            std::fprintf(stderr, "The manual's build failed.\n");
        const double ms = timer.nsecsElapsed() / 1e6;
        // The longest wait of all the rounds is kept, whereas the times are medians.
        result->gapMs = std::max(result->gapMs, gaps.stop());
        return ms;
    };
    // The old output is cleared before the timer starts.
    const auto generatorsAlone = [&] {
        QDir(alone).removeRecursively();
        QDir().mkpath(alone);
        QElapsedTimer timer;
        timer.start();
        QString collection = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<QHelpCollectionProject version=\"1.0\"><docFiles><register>");
        for (const QString &language : languages) {
            const QString output = alone + language + QStringLiteral(".qch");
            // The output needs its full path because the generator runs inside the language's
            // project folder.
            if (!runGenerator(projects + language, {QStringLiteral("manual.qhp"), QStringLiteral("-o"), output}))
                std::fprintf(stderr, "The generator failed on the %s project.\n", qPrintable(language));
            collection += QStringLiteral("<file>%1.qch</file>").arg(language);
        }
        collection += QStringLiteral("</register></docFiles></QHelpCollectionProject>\n");
        QFile project(alone + QStringLiteral("manual.qhcp"));
        if (project.open(QIODevice::WriteOnly))
            project.write(collection.toUtf8());
        // Closing flushes the text to disk before the generator reads it.
        project.close();
        runGenerator(alone, {QStringLiteral("manual.qhcp"), QStringLiteral("-o"), QStringLiteral("manual.qhc")});
        return timer.nsecsElapsed() / 1e6;
    };
    // The order of the list fixes which median is which: alone first, the whole build second.
    const std::vector<double> ms = interleavedMediansReportedMs({generatorsAlone, whole}, rounds);
    result->aloneMs = ms[0];
    result->wholeMs = ms[1];
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to precede the QGuiApplication, which picks its platform when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    const int rounds = 5;
    std::printf("Building the manual (every language, the collection, installed), median of %d rounds (ms)\n", rounds);
    std::printf("%-34s %6s %12s %10s %8s %10s %10s %14s\n", "manual", "pages", "alone (base)", "build", "vs base",
                "compiler", "gap ms", "ms/100 pages");
    for (const int extra : {0, 290}) {
        // A new folder for each size, deleted at the end of the pass; copyFolder could not write
        // over the previous copy.
        QTemporaryDir scratch;
        Result result;
        if (!scratch.isValid() || !measure(scratch.path(), extra, rounds, &result)) {
            std::fprintf(stderr, "Could not build the manual of %s.\n", TARVISK_MANUAL_SOURCES);
            return 1;
        }
        const double compiler = result.wholeMs - result.aloneMs;
        // Per language: the build of one language's pages, its share of the collection included.
        const double perHundred = result.wholeMs / (double(result.pages) / result.languages) * 100 / result.languages;
        const QString name =
            extra == 0 ? QStringLiteral("shipped") : QStringLiteral("shipped + %1 pages per language").arg(extra);
        // As an example of the last column, 1200 pages in 4 languages built in 6000 ms are 300
        // pages per language, and 6000 / 300 * 100 / 4 gives 500 ms.
        std::printf("%-34s %6d %12.1f %10.1f %8.2f %10.1f %10.1f %14.1f\n", qPrintable(name), result.pages,
                    result.aloneMs, result.wholeMs, result.wholeMs / result.aloneMs, compiler, result.gapMs,
                    perHundred);
    }
    std::printf("alone: the help generator on the projects the build wrote; compiler: build minus alone;\n"
                "ms/100 pages: the build's time per 100 pages of one language.\n");
    return 0;
}
