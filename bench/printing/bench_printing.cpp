// The printed list of a generated collection of 10,000 books (covers for three in ten),
// printed to PDF through the program's printer without and with thumbnails, beside a floor in
// the same run: as many pages of plain text rows of the same cells painted on a QPdfWriter,
// with no SQL and no pictures. Rendering runs on the GUI thread, so each print time is also
// the longest stall of the event loop. The ways interleaved, medians of 5 rounds (or
// TARVISK_BENCH_ROUNDS), after one warming run each; the peak resident size of each way,
// measured from its own start.
// Usage: bench_printing [sizes...] [--seed S]; with TARVISK_BENCH_KEEP=<file> the printout with
// thumbnails is kept there.
#include "applicationsettings.h"
#include "benchrow.h"
#include "benchtiming.h"
#include "collectionprinter.h"
#include "collectionspace.h"
#include "collprintinganalyzer.h"
#include "dbfactory.h"
#include "dialogseam.h"
#include "generatedcollection.h"
#include "guiproxy.h"
#include "printsetupproperty.h"
#include "undoframework.h"
#include "viewdisplayfactory.h"
#include "viewsplitterdisplaydata.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace
{

// Opens each generated collection in a real window and times three ways of writing its list as a
// PDF. main prepares platform, settings and database driver, then calls measure for each size;
// measure waits for the list, sets its print setup and hands three lambdas to timeWays. All three
// write to the same path, so a file's size has to be read inside the run that made it. The floor
// takes its rows per page from a probe printer set up by the same preparePrinter as the real one.
// These six columns match the six widths in paintFloor.
const QStringList printedColumns{"book/title",        "book/authors", "book/editor", "book/publication_date",
                                 "book/pages_number", "book/rank"};

void preparePrinter(QPrinter *printer, const QString &path)
{
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
}

// The same cells as the printout, from memory: rows of six texts in outlined cells, the
// header row at each page's top, a footer line.
void paintFloor(const QString &path, int rows, int rowsPerPage, const QSize &pageSize)
{
    // Resolution and page layout have to be set before the painter begins, or the first page would
    // not have them. At 96 dpi the pixel sizes below, such as the font of 10 and rows of 25, keep
    // a screen's scale; QPdfWriter's default of 1200 dpi would shrink them to specks.
    QPdfWriter writer(path);
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    painter.setFont(font);
    const int widths[] = {140, 120, 110, 80, 40, 70};
    int y = 1;
    for (int row = 0; row < rows; ++row) {
        // `row > 0` keeps the first page from being closed while still empty. With 20 rows a page,
        // row 20 draws the footer of page one, starts page two and then gets a header from the
        // next test, which also holds for row 0. rowsPerPage must not be zero, as it is a divisor
        // here.
        if (row > 0 && row % rowsPerPage == 0) {
            painter.drawText(QRect(0, pageSize.height() - 20, pageSize.width(), 20), Qt::AlignLeft,
                             QStringLiteral("footer"));
            writer.newPage();
            y = 1;
        }
        if (row % rowsPerPage == 0) {
            int x = 5;
            for (int w : widths) {
                // Fill first, then text, then outline: a later fill would cover both.
                painter.fillRect(QRect(x, y, w, 20), Qt::lightGray);
                painter.drawText(QRect(x, y, w, 20), Qt::AlignCenter, QStringLiteral("Header"));
                painter.drawRect(QRect(x, y, w, 20));
                x += w;
            }
            y += 20;
        }
        // A strip 5 wide left of the first cell, gray for even rows and white for odd ones.
        painter.fillRect(QRect(0, y, 5, 25), row % 2 ? Qt::white : Qt::gray);
        int x = 5;
        for (int w : widths) {
            painter.drawText(QRect(x + 5, y, w - 10, 25), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("Value %1").arg(row));
            painter.drawRect(QRect(x, y, w, 25));
            x += w;
        }
        y += 25;
    }
    // The loop draws a footer only when another page follows, so the last page gets its own here.
    // With 40 rows at 20 a page, the loop draws one and this line the second.
    painter.drawText(QRect(0, pageSize.height() - 20, pageSize.width(), 20), Qt::AlignLeft, QStringLiteral("footer"));
}

// The peaks start at zero because timeWays raises them with std::max; ms is filled in once all
// rounds are over.
struct Way {
    double ms = 0;
    // The peak resident size during a run above the resident size at its start, and the peak itself.
    long peakKiB = 0;
    long peakTotalKiB = 0;
};

// The ways in turn after one warming run each, round after round, each round starting one way
// later; each way's median time and the largest peak of its runs.
std::vector<Way> timeWays(const std::vector<std::function<void()>> &runs, int rounds)
{
    const size_t count = runs.size();
    std::vector<Way> ways(count);
    std::vector<std::vector<double>> times(count);
    for (const auto &run : runs)
        run();
    for (int round = 0; round < rounds; ++round) {
        for (size_t step = 0; step < count; ++step) {
            // With three ways the rounds run 0 1 2, then 1 2 0, then 2 0 1, so no way is always
            // the first or the last of its round.
            const size_t index = (size_t(round) + step) % count;
            Way &way = ways[index];
            // VmHWM is the highest resident size the process has reached, so without a reset a
            // large earlier run would hide the peak of this one. Reset and first reading come
            // before the timer starts and stay out of the time.
            resetPeak();
            const long before = procStatusKiB("VmRSS:");
            QElapsedTimer timer;
            timer.start();
            runs[index]();
            times[index].push_back(timer.nsecsElapsed() / 1e6);
            const long peak = procStatusKiB("VmHWM:");
            // A run that starts at 100,000 KiB and peaks at 130,000 counts as 30,000 here and as
            // 130,000 in the total.
            way.peakKiB = std::max(way.peakKiB, peak - before);
            way.peakTotalKiB = std::max(way.peakTotalKiB, peak);
        }
    }
    for (size_t index = 0; index < count; ++index)
        ways[index].ms = median(times[index]);
    return ways;
}

// Returns false when the collection does not load or no list state is found, which main turns into
// exit code 1.
bool measure(const GeneratedCollection &collection)
{
    ApplicationSettings::instance()->setSpacesFolderPath(collection.spacesFolder());
    CollectionSpace space(nullptr, GuiProxy::factory());
    // The cast is unchecked and relies on the GuiProxy factory passed to the space just above; the
    // two lines have to change together.
    auto *proxy = static_cast<GuiProxy *>(space.proxy());
    UndoFramework undo;
    proxy->setUndoFramework(&undo);
    QMainWindow window;
    window.resize(1200, 760);
    proxy->setMainWindow(&window);
    QEventLoop opened;
    // exec() below ends at the signal or at the timer, whichever comes first. A timeout is not
    // reported as such; the check for a list state decides whether to go on.
    QObject::connect(proxy, &GuiProxy::collectionOpened, &opened, &QEventLoop::quit);
    QTimer::singleShot(60000, &opened, &QEventLoop::quit);
    if (!space.loadCollection(GeneratedCollection::name(), &window))
        return false;
    window.show();
    proxy->synchronizeDatabaseStructure();
    opened.exec();
    // Handles what is still queued after the signal before the views are asked for their state.
    QCoreApplication::processEvents();
    ViewDisplayFactory *views = proxy->viewDisplayFactory();
    ViewSplitterDisplayData *state =
        views ? views->viewSplitterDisplayDataForRequest(*proxy->currentSearchContext()) : nullptr;
    if (!state) {
        std::fprintf(stderr, "no list shown\n");
        return false;
    }
    PrintSetupProperty *settings = state->printSetup();
    // List and count are separate fields and have to agree, here at six.
    settings->def_columns_table_view.columns = printedColumns;
    settings->def_columns_table_view.columnCount = printedColumns.size();
    settings->setDefault(false);

    QTemporaryDir output;
    const QString pdf = output.path() + QStringLiteral("/list.pdf");
    const auto print = [&](bool thumbnails) {
        // The printer's constructor takes no such flag; the choice goes into the list's shared
        // print setup. It has to be written at each call, since the interleaved runs switch it
        // back and forth.
        settings->print_thumbnails = thumbnails;
        CollectionPrinter printer(&window, proxy);
        preparePrinter(printer.printer(), pdf);
        printer.renderContent(printer.printer());
    };
    // Nothing is painted on the probe; it only yields the page rectangle from which the floor's
    // page size and rows per page follow.
    QPrinter probe(QPrinter::ScreenResolution);
    preparePrinter(&probe, pdf);
    const QRect page = CollPrintingAnalyzer::pageRectangle(&probe);
    const int perPage = CollPrintingAnalyzer::rowsPerPage(page.height(), CollPrintingAnalyzer::normalRowHeight);
    const int records = collection.records();

    const QString kept = qEnvironmentVariable("TARVISK_BENCH_KEEP");
    qint64 plainBytes = 0;
    qint64 thumbnailBytes = 0;
    const int rounds = benchRounds(5);
    // The order of these lambdas fixes the indices read below: 0 floor, 1 plain, 2 thumbnails.
    const std::vector<Way> ways = timeWays({[&] { paintFloor(pdf, records, perPage, page.size()); },
                                            [&] {
                                                print(false);
                                                // Read at once, because the next way overwrites the
                                                // file. The printer is already destroyed here, as it
                                                // lives inside `print`.
                                                plainBytes = QFileInfo(pdf).size();
                                            },
                                            [&] {
                                                print(true);
                                                thumbnailBytes = QFileInfo(pdf).size();
                                                if (!kept.isEmpty()) {
                                                    // QFile::copy does not overwrite an existing file,
                                                    // so the older copy has to go first. The last run's
                                                    // printout is the one that stays.
                                                    QFile::remove(kept);
                                                    QFile::copy(pdf, kept);
                                                }
                                            }},
                                           rounds);
    const Way &floor = ways[0];
    const Way &plain = ways[1];
    const Way &thumbnails = ways[2];

    // The page count rounds up: 10,000 records at 30 a page give 10,029 / 30 = 334.
    std::printf("%d records, %d pages without thumbnails (%d rows a page), medians of %d interleaved rounds\n\n",
                records, (records + perPage - 1) / perPage, perPage, rounds);
    std::printf("| way | time (ms) = GUI stall | ratio to floor | peak above start (MB) | peak (MB) | PDF (MB) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    std::printf("| floor: plain rows on QPdfWriter | %.0f | 1.00 | %.1f | %.1f | |\n", floor.ms, floor.peakKiB / 1024.0,
                floor.peakTotalKiB / 1024.0);
    // KiB over 1024 and bytes over 1048576 give the same unit, so memory and file size can be
    // compared.
    std::printf("| printed list, no thumbnails | %.0f | %.2f | %.1f | %.1f | %.1f |\n", plain.ms, plain.ms / floor.ms,
                plain.peakKiB / 1024.0, plain.peakTotalKiB / 1024.0, plainBytes / 1048576.0);
    std::printf("| printed list, thumbnails | %.0f | %.2f | %.1f | %.1f | %.1f |\n", thumbnails.ms,
                thumbnails.ms / floor.ms, thumbnails.peakKiB / 1024.0, thumbnails.peakTotalKiB / 1024.0,
                thumbnailBytes / 1048576.0);
    // A missed target is only printed; measure still returns true and the exit code stays the
    // same.
    std::printf("\ntarget: no thumbnails within 3x the floor: %s\n", plain.ms <= 3 * floor.ms ? "met" : "missed");
    benchRow(QStringLiteral("print list to PDF, no thumbnails (= GUI stall)"), records, plain.ms, floor.ms, "ms",
             "<= 3x");
    benchRow(QStringLiteral("print list to PDF, thumbnails (= GUI stall)"), records, thumbnails.ms, floor.ms, "ms");
    // Called while window and undo framework are still alive: both are declared after the space,
    // so they are destroyed before it.
    space.close(&window);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication reads the platform when it is built, so the default has to be in place before.
    // A value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvisk"));
    QTemporaryDir settingsFolder;
    // Sends default-format user settings to a temporary folder, so that a run neither reads nor
    // changes the user's own. The path has to be set before the first QSettings object is created.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    // Writes messages to stderr and answers Ok, so that the benchmark does not wait for a user.
    DialogSeam::setMessageHandler([](const DialogSeam::MessageRequest &request) {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return QMessageBox::Ok;
    });
    DBFactory::registerDriver();
    GeneratedCollection::Arguments arguments = GeneratedCollection::parseArguments(QApplication::arguments().mid(1));
    // Drops the size of 100,000 unless it was given on the command line.
    if (!QApplication::arguments().mid(1).contains(QStringLiteral("100000")))
        arguments.sizes.removeAll(100000);
    for (int records : arguments.sizes) {
        const GeneratedCollection collection(records, arguments.seed);
        // measure runs only when the collection was made, and the first failure skips the sizes
        // that remain.
        if (!collection.make() || !measure(collection))
            return 1;
    }
    return 0;
}
