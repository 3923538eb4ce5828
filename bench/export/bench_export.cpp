// An export of 10,000 books with pictures from a collection of the "multimedia" template, as
// "data.xml" and as CSV, timed from XmlCollectionBuilder::start to finished(bool) with the
// peak resident size and the longest stall of the GUI thread while a log like the dialog's
// (the export dialog's) takes one line per record; beside it the same work done plainly: the
// same rows stepped through the SQLite C API and written as the same kind of bytes, the same
// pictures copied, and one sync of the folder. The CSV form also without pictures. Then the
// import of the XML folder by ThirdPartyImportThread (native reader), beside
// DBFactory::insertNewRecords of the records it delivered and one decode and encode of each
// picture. Targets: each with pictures within 1.5x of its plain work, the CSV without pictures
// under 100 ms, no stall of 50 ms. Each picture copied is a file created: on a disk
// whose file system is slow to make and sync files that cost dominates (TMPDIR places the
// folders: a real disk, or tmpfs to see the rest).
//   bench_export [records] [--form xml|csv|bare]   (default 10,000, every form; --help says where it
//   writes). One form alone, without the import, is what a profile of that export wants.
#include "benchrow.h"
#include "benchtiming.h"
#include "controllerfixture.h"
#include "thirdpartyimportthread.h"
#include "thirdpartyreadersregistry.h"
#include "xmlcollectionbuilder.h"
#include "xmlexportdialog.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// A positive number on the command line replaces this. The import also has to deliver exactly this
// many records to meet its targets.
int Records = 10000;
constexpr double TargetGapMs = 50;
constexpr double TargetRatio = 1.5;
constexpr double TargetBareMs = 100;

// The result of one run. A run that fails part way returns with ms still at -1, and main() tests
// for a negative ms, so ms may be set only once all the work has succeeded.
struct Timing {
    double ms = -1;
    double gapMs = 0;
    double peakMiB = 0;
};

// Runs one export through the builder of a real dialog into path. The pictures flag is passed for
// both picture arguments of start(). Each early return leaves ms at -1.
Timing exportRun(ControllerFixture &fixture, int type, bool pictures, const QString &path)
{
    Timing timing;
    GUI_actionFilter *all = nullptr;
    // Keeps the first filter whose id is "all_records"; later matches don't replace it.
    for (GUI_actionFilter *filter : fixture.layout()->findActionFilters())
        all = all ? all : (filter->guiId() == QLatin1String("all_records") ? filter : nullptr);
    if (!all)
        return timing;
    // The dialog's own log takes the lines.
    XmlExportDialog dialog(fixture.proxy);
    dialog.show();
    XmlCollectionBuilder &builder = *dialog.builder();
    // The wait below runs an event loop for up to ten minutes, so the GUI thread goes on handling
    // events, and the dialog's log its lines, while the export is timed.
    QSignalSpy finished(&builder, &XmlCollectionBuilder::finished);
    // VmHWM is a high-water mark of the whole process. Without this reset it would still show the
    // peak of filling the collection or of an earlier form.
    resetPeak();
    GapMeter gaps;
    QElapsedTimer timer;
    gaps.start();
    timer.start();
    if (!builder.start(type, pictures, pictures, {{all->guiId(), all}}, path) || !finished.wait(600000) ||
        !finished.first().first().toBool())
        return timing;
    // The clock is read first, so stopping the gap meter and reading the process status don't
    // count as export time.
    timing.ms = timer.nsecsElapsed() / 1e6;
    timing.gapMs = gaps.stop();
    timing.peakMiB = procStatusKiB("VmHWM:") / 1024.0;
    return timing;
}

// Escapes text for use between tags; quotes stay as they are, which would not do inside an
// attribute. The ampersand has to go first: "a<b" becomes "a&lt;b", while replacing it last would
// turn that into "a&amp;lt;b".
QString escapeXml(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return escaped;
}

// Copies through memory, whole file at once. NewOnly makes the open fail when the destination
// exists, so a successful copy has always created a file.
bool copyPlainly(const QString &source, const QString &destination)
{
    QFile in(source);
    QFile out(destination);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray bytes = in.readAll();
    return out.write(bytes) == bytes.size();
}

// The rows of the table stepped by the C API and written as one file, CSV or XML, into a new
// folder, with the pictures copied into it; then one sync of its file system.
Timing baselineRun(const QString &database, int type, const QStringList &pictures, const QString &folder)
{
    Timing timing;
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    // The clock already runs, so removing what an earlier baseline left in the same folder is part
    // of the plain time. The removal is also needed because copyPlainly() refuses to overwrite.
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder + QStringLiteral("/resources")))
        return timing;
    const QString file =
        folder + (type == XmlCollectionBuilder::CSV ? QStringLiteral("/book.csv") : QStringLiteral("/data.xml"));
    sqlite3 *db = nullptr;
    // Opened read-only, as the fixture still has this database open and later runs export from it
    // again.
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return timing;
    sqlite3_stmt *statement = nullptr;
    // Rows with a value in reserved_trash_tag stay out. SELECT * brings every column of the table,
    // whatever the template defines.
    const char *sql = "SELECT * FROM book WHERE reserved_trash_tag IS NULL";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return timing;
    }
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return timing;
    }
    const int columns = sqlite3_column_count(statement);
    QStringList names;
    // The column names serve as the CSV header or as the XML element names, in the order of the
    // statement's columns.
    for (int i = 0; i < columns; ++i)
        names << QString::fromUtf8(sqlite3_column_name(statement, i));
    // The whole document is built in memory and written in one call after the last row, so the
    // baseline's peak size grows with the number of records.
    QString text = type == XmlCollectionBuilder::CSV ? names.join(QLatin1Char(',')) + QLatin1Char('\n')
                                                     : QStringLiteral("<!DOCTYPE Tarvisk>\n<records>\n");
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList fields;
        if (type != XmlCollectionBuilder::CSV)
            text += QLatin1String("    <record>\n");
        for (int i = 0; i < columns; ++i) {
            // SQLite converts numbers to text here and returns null for an SQL NULL, which becomes
            // an empty string. The pointer is valid only until the next step or conversion, so the
            // bytes are copied into a QString at once.
            const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
            const QString value = bytes ? QString::fromUtf8(bytes) : QString();
            // CSV keeps an empty field so that the columns stay aligned: "a", NULL, "b" gives
            // "a,,b". XML leaves out blank values altogether. The two-argument arg() fills both
            // places in one pass, so a "%1" inside a book's text is not taken for a placeholder.
            if (type == XmlCollectionBuilder::CSV)
                fields << XmlCollectionBuilder::csvEscape(value);
            else if (!value.trimmed().isEmpty())
                text += QStringLiteral("        <%1>%2</%1>\n").arg(names.at(i), escapeXml(value));
        }
        if (type == XmlCollectionBuilder::CSV)
            text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
        else
            text += QLatin1String("    </record>\n");
    }
    if (type != XmlCollectionBuilder::CSV)
        text += QLatin1String("</records>\n");
    out.write(text.toUtf8());
    // Closing hands the buffered bytes to the kernel. They have to be there before syncfs(), which
    // can't see what QFile still holds.
    out.close();
    // The statement has to be finalized first, since sqlite3_close() refuses a connection that
    // still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // The position in the list names the copy (0.jpg, 1.jpg and so on), so no two pictures
    // collide. The bytes are copied unchanged.
    for (int i = 0; i < pictures.size(); ++i) {
        if (!copyPlainly(pictures.at(i), QStringLiteral("%1/resources/%2.jpg").arg(folder).arg(i)))
            return timing;
    }
    // syncfs() takes any descriptor on the file system, so the folder's own will do. It flushes
    // that whole file system in one call, including data that other programs have written there,
    // so a busy disk raises the plain time.
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || ::syncfs(descriptor) != 0)
        return timing;
    ::close(descriptor);
    timing.ms = timer.nsecsElapsed() / 1e6;
    timing.peakMiB = procStatusKiB("VmHWM:") / 1024.0;
    return timing;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads these variables while the application starts, so they are set before QApplication
    // is built. A value from the caller's environment wins, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // Answered before QApplication exists, so the help needs no working platform plugin.
    if (argc > 1 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0)) {
        std::printf("bench_export [records] [--form xml|csv|bare]   (default 10,000, every form)\n"
                    "Exports that many books with pictures as XML and as CSV, then imports the XML folder;\n"
                    "--form runs one form alone (bare: CSV without pictures) and no import.\n"
                    "The collections and the export folders go under TMPDIR (now %s): put it on the disk to\n"
                    "measure (a folder of a real disk shows the cost of making and syncing files, tmpfs the\n"
                    "program's own share). TARVISK_BENCH_ROUNDS sets the rounds (default 1).\n",
                    qgetenv("TMPDIR").isEmpty() ? "unset: /tmp" : qgetenv("TMPDIR").constData());
        return 0;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    // -1 runs every form, 0 to 2 is an index into forms[] below, and -2 means a usage error.
    int onlyForm = -1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        // toInt() gives 0 for text that is no number, so "0", "-5" and unknown words all end in
        // the usage message. Of several counts the last one holds.
        if (argument.toInt() > 0)
            Records = argument.toInt();
        else if (argument == "--form" && i + 1 < argc)
            onlyForm = QByteArrayList{"xml", "csv", "bare"}.indexOf(QByteArray(argv[++i]));
        else
            onlyForm = -2;
    }
    // indexOf() returns -1 for an unknown form name, which would otherwise pass for "every form".
    // "--form csv" gives 1 and gets past this test; "--form pdf" gives -1 and is refused here.
    if (onlyForm == -1 && QCoreApplication::arguments().contains(QStringLiteral("--form")))
        onlyForm = -2;
    if (onlyForm == -2) {
        std::fprintf(stderr, "bench_export [records] [--form xml|csv|bare]\n");
        return 2;
    }
    // Sends the standard locations to Qt's test folders, so the user's own settings and data are
    // not touched. It has to come before anything asks for such a path.
    QStandardPaths::setTestModeEnabled(true);
    ThirdPartyReadersRegistry::registerReaders();

    // Holds every export folder and the baseline's, and removes them when main() returns. The
    // import below reads from it, so it has to outlive the block of the exports.
    QTemporaryDir out;
    const QString xmlFolder = out.filePath(QStringLiteral("Bench.tarvisk_extract"));
    bool met = true;
    const int rounds = benchRounds(1);
    // Filled by a signal during the import and then reused as the input of the plain insertion.
    QVector<DBRecordSnapshot> delivered;
    {
        // This collection lives only to the end of the block, so the source is gone before the
        // import opens its targets.
        ControllerFixture fixture(QStringLiteral("multimedia"), QStringLiteral("Bench"));
        if (!fixture.open())
            return 1;
        QVector<DBRecordSnapshot> books;
        for (int i = 0; i < Records; ++i) {
            DBRecordSnapshot book(QStringLiteral("book"));
            // The comma and the quotes make the CSV escaping work on every title, as the line
            // break in the summary does: book 10 is called Title 10, volume "3". Authors repeat
            // after 500 books and dates after 9000.
            book.setValue(QStringLiteral("title"), QStringLiteral("Title %1, volume \"%2\"").arg(i).arg(i % 7));
            book.setValue(QStringLiteral("authors"), QStringLiteral("Author %1").arg(i % 500));
            book.setValue(QStringLiteral("publication_date"), QDate(1990, 1, 1).addDays(i % 9000).toJulianDay());
            book.setValue(QStringLiteral("summary"), QStringLiteral("A summary of book %1\nover two lines.").arg(i));
            books.append(book);
        }
        // The pictures are saved and looked up by the ids read from books, so the insertion has to
        // come first.
        if (!fixture.db()->insertNewRecords(books))
            return 1;
        // Covers on 3 books in 10, of a size a scan has.
        QImage picture(400, 600, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        for (int i = 0; i < books.size(); ++i) {
            if (i % 10 < 3)
                fixture.db()->saveRecordImage(QStringLiteral("book"), books.at(i).id(), QStringLiteral("image"),
                                              picture);
        }

        // Gathered before any timing, so the baseline gets a ready list and doesn't pay for
        // looking up paths. Books without a picture file drop out here.
        QStringList pictures;
        for (const DBRecordSnapshot &book : qAsConst(books)) {
            const QString path =
                fixture.db()->recordImagePath(QStringLiteral("book"), book.id(), QStringLiteral("image"));
            if (QFileInfo(path).isFile())
                pictures << path;
        }

        std::printf("Export of %d books, from start to finished(bool), a log line per record; beside it the same "
                    "rows stepped by the SQLite C API and written, the same pictures copied, one sync\n",
                    Records);
        std::printf("  %-18s %10s %11s %9s %10s %9s %7s %9s   %s\n", "form", "export ms", "records/s", "peak MiB",
                    "plain ms", "peak MiB", "ratio", "GUI gap", "targets");
        // The forms in turn, round after round, each beside its plain work; every run into a new folder.
        struct Form {
            int type;
            bool pictures;
            const char *name;
        };
        // The order matters: --form gives an index into this array, and the import relies on entry
        // 0 being the XML form.
        const Form forms[] = {{int(XmlCollectionBuilder::Xml), true, "XML with pictures"},
                              {int(XmlCollectionBuilder::CSV), true, "CSV with pictures"},
                              {int(XmlCollectionBuilder::CSV), false, "CSV, no pictures"}};
        constexpr int formCount = int(sizeof forms / sizeof forms[0]);
        std::vector<double> runMs[formCount], runGap[formCount], runPeak[formCount], baseMs[formCount],
            basePeak[formCount];
        for (int round = 0; round < rounds; ++round) {
            for (int step = 0; step < formCount; ++step) {
                // Turns the order by one each round (0 1 2, then 1 2 0, then 2 0 1), so that with
                // several rounds no form always profits from caches warmed by another.
                const int way = (round + step) % formCount;
                if (onlyForm >= 0 && way != onlyForm)
                    continue;
                const Form &form = forms[way];
                // The XML export of the first round goes where the import will look for it. The
                // others get a name of their own from form and round, such as Bench2-1.
                const QString folder =
                    round == 0 && way == 0
                        ? xmlFolder
                        : out.filePath(QStringLiteral("Bench%1-%2.tarvisk_extract").arg(way).arg(round));
                const Timing run = exportRun(fixture, form.type, form.pictures, folder);
                const Timing base = baselineRun(fixture.db()->databasePath(), form.type,
                                                form.pictures ? pictures : QStringList(), out.filePath("base"));
                // A failure is marked in runMs alone, so the other lists may end up shorter. That
                // does no harm, as a form with such a mark is reported as failed before any of its
                // medians is taken.
                if (run.ms < 0 || base.ms < 0) {
                    runMs[way].push_back(-1);
                    continue;
                }
                runMs[way].push_back(run.ms);
                runGap[way].push_back(run.gapMs);
                runPeak[way].push_back(run.peakMiB);
                baseMs[way].push_back(base.ms);
                basePeak[way].push_back(base.peakMiB);
            }
        }
        for (int way = 0; way < formCount; ++way) {
            const Form &form = forms[way];
            if (onlyForm >= 0 && way != onlyForm)
                continue;
            if (std::count(runMs[way].begin(), runMs[way].end(), -1.0) > 0) {
                std::printf("  %-18s failed\n", form.name);
                met = false;
                continue;
            }
            // Each median is taken by itself, so the time, stall and peak of a row may come from
            // different rounds.
            const Timing run{median(runMs[way]), median(runGap[way]), median(runPeak[way])};
            const Timing base{median(baseMs[way]), 0, median(basePeak[way])};
            const double rate = Records / (run.ms / 1000.0);
            // The ratio may reach its limit, the plain time limit may not: 750 ms beside 500 ms is
            // exactly 1.5 and passes, while 100 ms without pictures misses.
            const bool fast = form.pictures ? run.ms / base.ms <= TargetRatio : run.ms < TargetBareMs;
            const bool ok = fast && run.gapMs < TargetGapMs;
            met = met && ok;
            std::printf("  %-18s %10.0f %11.0f %9.0f %10.0f %9.0f %7.2f %6.1f ms   %s\n", form.name, run.ms, rate,
                        run.peakMiB, base.ms, base.peakMiB, run.ms / base.ms, run.gapMs, ok ? "met" : "MISSED");
            const QString name = QStringLiteral("export to %1").arg(QLatin1String(form.name));
            if (form.pictures)
                benchRow(name, Records, run.ms, base.ms, "ms", "<= 1.5x");
            else
                benchRow(name, Records, run.ms, base.ms, "ms", "< 100");
            benchRow(name + QStringLiteral(": longest GUI stall"), Records, run.gapMs, 0, "ms", "< 50");
        }
    }

    // The import needs the XML folder, which a run of another form doesn't make, so a single form
    // ends here with its own result.
    if (onlyForm >= 0)
        return met ? 0 : 1;
    // The import of the XML export into a new collection of the template, once per round.
    std::vector<double> imports, gapsMs, insertsMs;
    int records = 0;
    int pictureCount = 0;
    for (int round = 0; round < rounds; ++round) {
        ControllerFixture target(QStringLiteral("multimedia"), QStringLiteral("Target%1").arg(round));
        if (!target.open())
            return 1;
        ThirdPartyImportThread thread;
        // With the proxy as context the lambda runs in the proxy's thread. It replaces delivered
        // at each emission and doesn't append, so the count checked at the end is that of the last
        // signal.
        QObject::connect(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate, target.proxy,
                         [&](const QVector<DBRecordSnapshot> &records) { delivered = records; });
        QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
        GapMeter gaps;
        QElapsedTimer timer;
        gaps.start();
        timer.start();
        if (!thread.start(target.proxy, 3, true, xmlFolder + QStringLiteral("/data.xml")) || !finished.wait(600000) ||
            !finished.first().first().toBool()) {
            std::printf("import failed\n");
            return 1;
        }
        imports.push_back(timer.nsecsElapsed() / 1e6);
        gapsMs.push_back(gaps.stop());
        // The plain work: the same rows inserted without their pictures, and each picture of
        // the folder decoded and encoded once.
        for (DBRecordSnapshot &record : delivered) {
            // Without id and index the records go in as new rows beside those just imported into
            // the same collection. The null image takes the picture work out of the insertion; the
            // loop over the files does it instead.
            record.setId(-1);
            record.index() = QPersistentModelIndex();
            record.setValue(QStringLiteral("image"), QVariant(QVariant::Int));
        }
        const QString resources = xmlFolder + QStringLiteral("/resources");
        const QStringList files = QDir(resources).entryList(QDir::Files);
        // Restarted only now, so resetting the records and listing the folder stay out of the
        // plain time.
        timer.restart();
        if (!target.db()->insertNewRecords(delivered, nullptr, DBFactory::KeepStamps))
            return 1;
        for (const QString &file : files) {
            // Reads the exported file and encodes the result again. An empty encoding ends the
            // program, as a skipped picture would make the plain work look too cheap.
            QImageReader reader(resources + QLatin1Char('/') + file);
            if (DBFactory::recordImageData(reader.read()).isEmpty())
                return 1;
        }
        insertsMs.push_back(timer.nsecsElapsed() / 1e6);
        pictureCount = files.size();
        // Overwritten in each round, so the check and the rate below use the last round's count.
        records = delivered.size();
    }
    const double importMs = median(imports);
    const double gap = median(gapsMs);
    const double insertMs = median(insertsMs);
    const double rate = records / (importMs / 1000.0);
    // The count is checked along with the speed, so an import that loses records can't pass for a
    // fast one.
    const bool ok = records == Records && importMs / insertMs <= TargetRatio && gap < TargetGapMs;
    met = met && ok;
    std::printf("Import of that folder (%d pictures), from start to finished(bool), beside DBFactory::insertNewRecords "
                "of the same records and one decode and encode of each picture\n  %8s %10s %11s %10s %7s %9s   %s\n"
                "  %8d %10.0f %11.0f %10.0f %7.2f %6.1f ms   %s\n",
                pictureCount, "records", "import ms", "records/s", "plain ms", "ratio", "GUI gap", "targets", records,
                importMs, rate, insertMs, importMs / insertMs, gap, ok ? "met" : "MISSED");
    benchRow(QStringLiteral("import, own export folder with pictures"), records, importMs, insertMs, "ms", "<= 1.5x");
    benchRow(QStringLiteral("import, own export folder: longest GUI stall"), records, gap, 0, "ms", "< 50");
    // The exit code is 0 when every export and the import met their targets, so a script can act
    // on it.
    return met ? 0 : 1;
}
