// The program on generated collections of 10,000, 100,000 (and, on request, 500,000) records:
// the collection opened through its own classes and shown in a view panel in a window (the
// main window is not part of it), each figure beside its baseline in the same run:
//   load   first rows painted and the whole result in, against the same rows read through
//          the SQLite C API into plain structs;
//   search the quick search's request to its first rows painted, against the raw SQL of the
//          same search;
//   sort   the whole result by title, against the plain structs sorted with the same collator;
//   switch table to thumbnails to cover flow, each to its first paint, and the longest stall
//          of each switch until 1.5 s after it (the thumbnails' with their page scrolls);
//   memory peak resident size with everything loaded and the pictures of the visited pages
//          cached, against the resident size the plain structs take;
//   stall  the longest gap between two turns of the event loop during load, search, sort and
//          scrolling.
// Usage: bench_application [sizes...] [--seed S] [--table-only] [--memory-phases]; with
// TARVISK_BENCH_GRAB=<folder> the window is grabbed after each view switch; --memory-phases
// prints the resident size, its peak and the heap's live and free bytes after each step. The
// collections are tarvisk_generate's, kept between runs (GeneratedCollection).
// Each round of every size runs in a process of its own (--one-round), the sizes taken in
// turn round after round, so that the peak of each round is its own and the machine's load
// falls on all sizes alike; the tables give the medians of the rounds and the spread of the
// peak across them.
#include "abstractwkwidget.h"
#include "applicationsettings.h"
#include "benchfigureline.h"
#include "benchrow.h"
#include "benchscroll.h"
#include "benchtiming.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "collectionwidget.h"
#include "dbfactory.h"
#include "dbfilterdata.h"
#include "dbrequestinfo.h"
#include "dbsearchcontext.h"
#include "dbtablefactory.h"
#include "dialogseam.h"
#include "generatedcollection.h"
#include "gui_actionfilterinterface.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "quickscenes.h"
#include "sqlmodel.h"
#include "support/plainrows.h"
#include "testcontroller.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewdisplayfactory.h"
#include "viewpanel.h"
#include "viewrequest.h"
#include "viewsplitterdisplaydata.h"
#include "xmlobjectmappingmap.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace
{

const QStringList viewColumns{"book/title",        "book/authors",   "book/editor", "book/publication_date",
                              "book/pages_number", "book/buy_price", "book/rank"};
constexpr int Rounds = 3;
// The load, search and sort repeats inside one process: one when each round has its own.
int repeats = Rounds;
constexpr int ScrollPages = 25;
// The view set: table, thumbnails and cover flow, or (--table-only) the table alone, which
// tells what the hidden views of a set cost.
bool tableOnly = false;
bool memoryPhases = false;

// Where the resident size goes: what the heap holds live, and what it keeps freed (in every
// arena, the query thread's and the sort workers' too).
void memoryPhase(const char *phase)
{
    if (!memoryPhases)
        return;
    const struct mallinfo2 heap = mallinfo2();
    std::printf("  memory %-34s resident %7.1f MB  peak %7.1f MB  heap live %7.1f MB  free %7.1f MB  mapped %6.1f MB\n",
                phase, procStatusKiB("VmRSS:") / 1024.0, procStatusKiB("VmHWM:") / 1024.0, heap.uordblks / 1048576.0,
                heap.fordblks / 1048576.0, heap.hblkhd / 1048576.0);
    std::fflush(stdout);
}

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class Everything : public GUI_actionFilterInterface
{
public:
    DBFilterData data;
    const DBFilterData *filterData() const override { return &data; }
    QString guiId() const override { return QStringLiteral("all"); }
    QString labelText() const override { return QStringLiteral("All"); }
    QIcon panelIcon(OpenCollectionInterface *, const QColor &, const QRect &) const override { return QIcon(); }
};

// What the controller does for a view request: the panel prepares a rebuild, then takes the
// request built once from the controller's tables, masks, settings and saved view states.
void send(TestController &proxy, ViewPanel *panel, bool rebuild)
{
    if (rebuild)
        panel->prepareViews(proxy.request);
    ViewRequestSources sources;
    sources.tables = proxy.tableFactory();
    sources.masks = proxy.maskFactory();
    sources.dbData = proxy.databaseSettings();
    panel->sendRequest(ViewRequest::build(proxy.request, sources, proxy.views, rebuild));
}

// The time of the first paint inside the window (of a view of the given type, when one is
// given) once the model holds rows.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *window, QAbstractItemModel *model) : m_window(window), m_model(model)
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    void arm(QElapsedTimer *clock, int viewType = -1)
    {
        m_clock = clock;
        m_type = viewType;
        at = -1;
    }
    double ms() const { return at < 0 ? -1 : at / 1e6; }
    qint64 at = -1;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || at >= 0 || !m_clock || m_model->rowCount() == 0)
            return false;
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || !m_window->isAncestorOf(widget))
            return false;
        if (m_type >= 0) {
            bool inView = false;
            for (QWidget *w = widget; w && !inView; w = w->parentWidget()) {
                auto *view = qobject_cast<AbstractWKWidget *>(w);
                inView = view && view->viewDisplayData() && view->viewDisplayData()->typeView() == m_type;
            }
            if (!inView)
                return false;
        }
        at = m_clock->nsecsElapsed();
        return false;
    }

private:
    QWidget *m_window;
    QAbstractItemModel *m_model;
    QElapsedTimer *m_clock = nullptr;
    int m_type = -1;
};

struct RawRead {
    double firstMs = -1; // the first row in the structs
    double allMs = 0;
    int rows = 0;
    long residentKiB = 0; // what the structs added to the resident size
};

// The statement through the C API into plain structs, every column as its text.
RawRead readRaw(const QString &path, const QString &sql, std::vector<PlainRow> *kept = nullptr)
{
    RawRead read;
    const long before = procStatusKiB("VmRSS:");
    std::vector<PlainRow> rows;
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return read;
    }
    readPlainRows(statement, rows, [&read, &timer] {
        if (read.firstMs < 0)
            read.firstMs = timer.nsecsElapsed() / 1e6;
    });
    sqlite3_finalize(statement);
    sqlite3_close(db);
    read.allMs = timer.nsecsElapsed() / 1e6;
    read.rows = int(rows.size());
    read.residentKiB = procStatusKiB("VmRSS:") - before;
    if (kept)
        *kept = std::move(rows);
    return read;
}

// Runs until the model's stream ends, and a moment more for the paints it sets off.
double runToEnd(SQLModel *model, const std::function<void()> &start, QElapsedTimer &clock, double *gap)
{
    double full = -1;
    QEventLoop loop;
    const auto connection = QObject::connect(model, &SQLModel::searching, &loop, [&](bool on) {
        if (!on && full < 0) {
            full = clock.nsecsElapsed() / 1e6;
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
        }
    });
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    GapMeter gaps;
    gaps.start();
    clock.start();
    start();
    loop.exec();
    *gap = gaps.stop();
    QObject::disconnect(connection);
    return full;
}

double scrollPages(QAbstractScrollArea *area, double *pageMs)
{
    const PageScroll scrolled = scrollByPages(area, ScrollPages);
    *pageMs = scrolled.page;
    return scrolled.gap;
}

QAction *switchAction(CollectionWidget *widget, int type)
{
    for (QAction *action : widget->findChildren<QAction *>()) {
        auto *data = action->data().value<ViewDisplayData *>();
        if (data && data->typeView() == type)
            return action;
    }
    return nullptr;
}

QAbstractScrollArea *shownScrollArea(CollectionWidget *widget)
{
    for (AbstractWKWidget *view : widget->views()) {
        if (!view->isVisible())
            continue;
        for (QAbstractScrollArea *area : view->findChildren<QAbstractScrollArea *>())
            if (area->isVisible() && area->verticalScrollBar()->maximum() > 0)
                return area;
    }
    return nullptr;
}

// A look at what the views show, for whoever runs the benchmark.
void grab(QWidget *window, int viewType, int records)
{
    if (qEnvironmentVariableIsEmpty("TARVISK_BENCH_GRAB"))
        return;
    const QString file =
        QStringLiteral("%1/view%2-%3.png").arg(qEnvironmentVariable("TARVISK_BENCH_GRAB")).arg(viewType).arg(records);
    window->grab().save(file);
    std::printf("grabbed %s\n", qPrintable(file));
}

struct Figures {
    int records = 0;
    int rows = 0;
    double open = 0;
    double firstPaint = 0, rawFirst = 0, loaded = 0, rawAll = 0, loadGap = 0;
    double searchPaint = 0, searchAll = 0, rawSearchFirst = 0, rawSearchAll = 0, searchGap = 0;
    int searchRows = 0;
    double sort = 0, rawSort = 0, sortGap = 0;
    double toThumbnails = 0, toCoverFlow = 0, thumbnailsGap = 0, coverFlowGap = 0;
    double page = 0, scrollGap = 0;
    long peakKiB = 0, rawKiB = 0;
    // Across the rounds: the lowest and highest peak.
    long peakLowKiB = 0, peakHighKiB = 0;
};

// The figures as one line between processes, and back.
#define FIGURE_FIELDS(F)                                                                                               \
    F(open)                                                                                                            \
    F(firstPaint) F(rawFirst) F(loaded) F(rawAll) F(loadGap) F(searchPaint) F(searchAll) F(rawSearchFirst)             \
        F(rawSearchAll) F(searchGap) F(sort) F(rawSort) F(sortGap) F(toThumbnails) F(toCoverFlow) F(thumbnailsGap)     \
            F(coverFlowGap) F(page) F(scrollGap)

QString figureLine(const Figures &f)
{
    QStringList parts{QStringLiteral("FIGURES"),
                      QStringLiteral("records=%1").arg(f.records),
                      QStringLiteral("rows=%1").arg(f.rows),
                      QStringLiteral("searchRows=%1").arg(f.searchRows),
                      QStringLiteral("peakKiB=%1").arg(f.peakKiB),
                      QStringLiteral("rawKiB=%1").arg(f.rawKiB)};
#define WRITE_FIGURE(name) parts << QStringLiteral(#name "=%1").arg(f.name, 0, 'f', 3);
    FIGURE_FIELDS(WRITE_FIGURE)
#undef WRITE_FIGURE
    return parts.join(QLatin1Char(' '));
}

bool readFigureLine(const QByteArray &output, Figures *f)
{
    for (const QByteArray &line : output.split('\n')) {
        if (!line.startsWith("FIGURES "))
            continue;
        QMap<QString, QString> values;
        for (const QByteArray &part : line.mid(8).split(' ')) {
            const int equal = part.indexOf('=');
            if (equal > 0)
                values.insert(QString::fromLatin1(part.left(equal)), QString::fromLatin1(part.mid(equal + 1)));
        }
        f->records = values.value(QStringLiteral("records")).toInt();
        f->rows = values.value(QStringLiteral("rows")).toInt();
        f->searchRows = values.value(QStringLiteral("searchRows")).toInt();
        f->peakKiB = values.value(QStringLiteral("peakKiB")).toLong();
        f->rawKiB = values.value(QStringLiteral("rawKiB")).toLong();
#define READ_FIGURE(name) f->name = values.value(QStringLiteral(#name), QStringLiteral("-1")).toDouble();
        FIGURE_FIELDS(READ_FIGURE)
#undef READ_FIGURE
        return true;
    }
    return false;
}

// The median of each figure across the rounds, with the spread of the peak.
Figures medianFigures(const std::vector<Figures> &rounds)
{
    Figures m = rounds.front();
    const auto medianOf = [&rounds](auto field) {
        std::vector<double> values;
        for (const Figures &f : rounds)
            values.push_back(double(f.*field));
        return median(values);
    };
#define MEDIAN_FIGURE(name) m.name = medianOf(&Figures::name);
    FIGURE_FIELDS(MEDIAN_FIGURE)
#undef MEDIAN_FIGURE
    m.peakKiB = long(medianOf(&Figures::peakKiB));
    m.rawKiB = long(medianOf(&Figures::rawKiB));
    m.peakLowKiB = m.peakHighKiB = rounds.front().peakKiB;
    for (const Figures &f : rounds) {
        m.peakLowKiB = std::min(m.peakLowKiB, f.peakKiB);
        m.peakHighKiB = std::max(m.peakHighKiB, f.peakKiB);
    }
    return m;
}

bool measure(const GeneratedCollection &collection, Figures &f)
{
    ApplicationSettings::instance()->setSpacesFolderPath(collection.spacesFolder());
    const QString databasePath = collection.databasePath();

    // The baseline first, its structs freed before the program's peak is taken.
    CollectionSpace space;
    QElapsedTimer clock;
    clock.start();
    QString error;
    if (!space.loadCollection(GeneratedCollection::name(), nullptr, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    DBFactory *db = space.dbFactory();
    db->reloadTables(space.maskFactory());
    f.open = clock.nsecsElapsed() / 1e6;
    memoryPhase("collection open");

    // The controller as a view panel asks it: the open collection's tables, masks and
    // settings, the saved view states and the current request.
    XmlObjectMappingMap states;
    ViewDisplayFactory views;
    views.setViewStateMap(&states);
    TestController proxy(space.dbFactory());
    proxy.masks = space.maskFactory();
    proxy.database = space.data()->database();
    proxy.views = &views;
    Everything all;
    proxy.request.elements() << &all;
    proxy.request.setUnlimited(true);
    ViewSplitterDisplayData *state = proxy.viewDisplayFactory()->viewSplitterDisplayDataForRequest(proxy.request);
    state->defaultColumns()->columns = viewColumns;
    state->defaultColumns()->columnCount = viewColumns.size();
    state->setViewDisplayDataSetCount(0);
    ViewDisplayDataSet *set = state->addViewDisplayDataSet();
    QList<int> types{int(ViewDisplayData::Table), int(ViewDisplayData::Thumbnails), int(ViewDisplayData::CoverFlow)};
    if (tableOnly)
        types = {int(ViewDisplayData::Table)};
    for (int type : types) {
        auto *view = new ViewDisplayData(set);
        view->setTypeView(type);
        set->views.append(view);
    }
    set->setCurrentViewIndex(0);

    QWidget window;
    window.resize(1280, 800);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *panel = new ViewPanel(&window, &proxy);
    layout->addWidget(panel);
    window.show();
    QCoreApplication::processEvents();
    SQLModel *model = panel->context()->model;
    PaintWatch paints(&window, model);
    memoryPhase("panel shown");

    std::vector<double> firstPaint, loaded, loadGap;
    bool rebuild = true;
    for (int round = 0; round < repeats; ++round) {
        paints.arm(&clock);
        double gap = 0;
        loaded.push_back(runToEnd(
            model, [&] { send(proxy, panel, rebuild); }, clock, &gap));
        rebuild = false;
        firstPaint.push_back(paints.ms());
        loadGap.push_back(gap);
        memoryPhase(round == 0 ? "loaded" : "loaded again");
    }
    f.firstPaint = median(firstPaint);
    f.loaded = median(loaded);
    f.loadGap = median(loadGap);
    f.rows = model->rowCount();
    const QString sql = panel->sqlDebugEdit()->toPlainText();

    std::vector<double> rawFirst, rawAll;
    std::vector<PlainRow> plain;
    for (int round = 0; round < repeats; ++round) {
        const RawRead read = readRaw(databasePath, sql, round == 0 ? &plain : nullptr);
        if (round == 0)
            f.rawKiB = read.residentKiB;
        rawFirst.push_back(read.firstMs);
        rawAll.push_back(read.allMs);
    }
    f.rawFirst = median(rawFirst);
    f.rawAll = median(rawAll);
    memoryPhase("baseline structs read");

    // Sort by title: the model's own sort beside the structs sorted with the same collator.
    const int titleColumn = model->requestInfo().columnIndexOf(QStringLiteral("book"), QStringLiteral("title"));
    std::vector<double> sorts, sortGaps, rawSorts;
    for (int round = 0; round < repeats; ++round) {
        GapMeter gaps;
        gaps.start();
        QElapsedTimer timer;
        timer.start();
        model->sort(titleColumn, round % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        // A large result sorts on a worker: the event loop turns until the rows move.
        while (model->isSorting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window.repaint();
        sorts.push_back(timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        sortGaps.push_back(gaps.stop());

        std::vector<PlainRow *> order;
        for (PlainRow &row : plain)
            order.push_back(&row);
        const int textIndex = titleColumn - 1;
        QElapsedTimer raw;
        raw.start();
        QCollator collator(QLocale::system());
        std::vector<QString> keys;
        keys.reserve(order.size());
        for (PlainRow *row : order)
            keys.push_back(textIndex >= 0 && textIndex < int(row->values.size())
                               ? QString::fromStdString(row->values[size_t(textIndex)])
                               : QString());
        std::vector<int> positions(keys.size());
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] = int(i);
        std::stable_sort(positions.begin(), positions.end(),
                         [&](int a, int b) { return collator.compare(keys[size_t(a)], keys[size_t(b)]) < 0; });
        rawSorts.push_back(raw.nsecsElapsed() / 1e6);
    }
    memoryPhase("sorted");
    f.sort = median(sorts);
    f.sortGap = median(sortGaps);
    f.rawSort = median(rawSorts);
    plain.clear();
    plain.shrink_to_fit();
    // Freed, the structs' small blocks would stay resident in the heap and count as the
    // program's in its peak below.
    malloc_trim(0);
    memoryPhase("baseline structs freed");

    // The table scrolled page by page.
    if (QAbstractScrollArea *area = shownScrollArea(panel->collectionWidget()))
        f.scrollGap = scrollPages(area, &f.page);
    memoryPhase("table scrolled");

    // The quick search of a common word, with its first rows painted.
    std::vector<double> searchPaint, searchAll, searchGap, rawSearchFirst, rawSearchAll;
    proxy.request.request().parse(QStringLiteral("river"));
    for (int round = 0; round < repeats; ++round) {
        paints.arm(&clock);
        double gap = 0;
        searchAll.push_back(runToEnd(
            model, [&] { send(proxy, panel, false); }, clock, &gap));
        searchPaint.push_back(paints.ms());
        searchGap.push_back(gap);
        const RawRead read = readRaw(databasePath, panel->sqlDebugEdit()->toPlainText());
        rawSearchFirst.push_back(read.firstMs);
        rawSearchAll.push_back(read.allMs);
        f.searchRows = read.rows;
    }
    memoryPhase("searched");
    f.searchPaint = median(searchPaint);
    f.searchAll = median(searchAll);
    f.searchGap = median(searchGap);
    f.rawSearchFirst = median(rawSearchFirst);
    f.rawSearchAll = median(rawSearchAll);

    // Back to every record; then the view switches, each to its first paint.
    proxy.request.request().parse(QString());
    double gap = 0;
    runToEnd(
        model, [&] { send(proxy, panel, false); }, clock, &gap);
    grab(&window, ViewDisplayData::Table, f.records);
    memoryPhase("every record again");
    resetPeak();
    for (int type : {int(ViewDisplayData::Thumbnails), int(ViewDisplayData::CoverFlow)}) {
        QAction *action = switchAction(panel->collectionWidget(), type);
        if (!action)
            continue;
        GapMeter switchGaps;
        switchGaps.start();
        paints.arm(&clock, type);
        clock.start();
        action->trigger();
        for (int i = 0; i < 2000 && paints.at < 0; ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        (type == ViewDisplayData::Thumbnails ? f.toThumbnails : f.toCoverFlow) = paints.ms();
        memoryPhase(type == ViewDisplayData::Thumbnails ? "thumbnails painted" : "cover flow painted");
        // The pictures of the shown view and a few pages of it, into the caches.
        if (type == ViewDisplayData::Thumbnails) {
            if (QAbstractScrollArea *area = shownScrollArea(panel->collectionWidget())) {
                double page = 0;
                scrollPages(area, &page);
            }
            memoryPhase("thumbnails scrolled");
        }
        wait(1500);
        (type == ViewDisplayData::Thumbnails ? f.thumbnailsGap : f.coverFlowGap) = switchGaps.stop();
        memoryPhase(type == ViewDisplayData::Thumbnails ? "thumbnails 1.5 s on" : "cover flow 1.5 s on");
        grab(&window, type, f.records);
    }
    f.peakKiB = procStatusKiB("VmHWM:");
    proxy.request.elements().clear();
    window.hide();
    delete panel;
    space.close(nullptr);
    return true;
}

void print(const Figures &f, bool large)
{
    std::printf("\n%d records (%d rows shown; \"river\" finds %d), medians of %d rounds; views: %s\n", f.records,
                f.rows, f.searchRows, Rounds, tableOnly ? "the table alone" : "table, thumbnails and cover flow");
    std::printf("  %-46s %12s %12s %8s   %s\n", "", "program", "baseline", "ratio", "target");
    printFigureLine("open the collection (ms)", f.open, 0, "");
    printFigureLine("request to first rows painted (ms)", f.firstPaint, f.rawFirst, large ? "" : "");
    printFigureLine("whole result loaded (ms)", f.loaded, f.rawAll, f.records >= 100000 ? "< 3x baseline" : "");
    printFigureLine("  longest GUI stall during load (ms)", f.loadGap, 0, large ? "< 50 ms" : "");
    printFigureLine("quick search to first rows painted (ms)", f.searchPaint, f.rawSearchFirst,
                    f.records == 100000 ? "< 400 ms (+ debounce)" : "");
    printFigureLine("quick search, every match in (ms)", f.searchAll, f.rawSearchAll,
                    f.records == 500000 ? "< 1.3x baseline" : "");
    printFigureLine("  longest GUI stall during search (ms)", f.searchGap, 0, large ? "< 50 ms" : "");
    printFigureLine("sort by title, repainted (ms)", f.sort, f.rawSort, f.records == 100000 ? "< 250 ms" : "");
    printFigureLine("  longest GUI stall during sort (ms)", f.sortGap, 0, large ? "< 50 ms" : "");
    printFigureLine("table to thumbnails, first paint (ms)", f.toThumbnails, 0, "");
    printFigureLine("  longest GUI stall, then 1.5 s on (ms)", f.thumbnailsGap, 0, large ? "< 50 ms" : "");
    printFigureLine("thumbnails to cover flow, first paint (ms)", f.toCoverFlow, 0, "");
    printFigureLine("  longest GUI stall, then 1.5 s on (ms)", f.coverFlowGap, 0, large ? "< 50 ms" : "");
    printFigureLine("table page scroll with repaint (ms)", f.page, 0, "");
    printFigureLine("  longest GUI stall during scroll (ms)", f.scrollGap, 0, large ? "< 50 ms" : "");
    printFigureLine("peak resident memory (MB)", f.peakKiB / 1024.0, f.rawKiB / 1024.0,
                    f.records == 100000 ? "< 200 MB" : (f.records == 500000 ? "< 400 MB" : ""));
    std::printf("  %-46s %12.1f %12.1f %8.1f   (lowest, highest, spread in MB)\n", "  peak across the rounds",
                f.peakLowKiB / 1024.0, f.peakHighKiB / 1024.0, (f.peakHighKiB - f.peakLowKiB) / 1024.0);

    benchRow(QStringLiteral("view: request to first rows painted"), f.records, f.firstPaint, f.rawFirst, "ms");
    benchRow(QStringLiteral("view: whole result loaded"), f.records, f.loaded, f.rawAll, "ms",
             f.records >= 100000 ? "< 3x" : "");
    benchRow(QStringLiteral("view: longest GUI stall during load"), f.records, f.loadGap, 0, "ms", large ? "< 50" : "");
    benchRow(QStringLiteral("quick search to first rows painted"), f.records, f.searchPaint, f.rawSearchFirst, "ms",
             f.records == 100000 ? "< 400" : "");
    benchRow(QStringLiteral("quick search, every match in"), f.records, f.searchAll, f.rawSearchAll, "ms",
             f.records == 500000 ? "< 1.3x" : "");
    benchRow(QStringLiteral("sort by title, repainted"), f.records, f.sort, f.rawSort, "ms",
             f.records == 100000 ? "< 250" : "");
    benchRow(QStringLiteral("switch table to thumbnails, first paint"), f.records, f.toThumbnails, 0, "ms");
    benchRow(QStringLiteral("switch thumbnails to cover flow, first paint"), f.records, f.toCoverFlow, 0, "ms");
    benchRow(QStringLiteral("view: peak resident memory"), f.records, f.peakKiB / 1024.0, f.rawKiB / 1024.0, "MB",
             f.records == 100000 ? "< 200" : (f.records == 500000 ? "< 400" : ""));
    // The longest of the stalls, named after the step it fell in.
    const std::pair<double, const char *> stalls[] = {{f.loadGap, "load"},
                                                      {f.searchGap, "search"},
                                                      {f.sortGap, "sort"},
                                                      {f.thumbnailsGap, "thumbnails"},
                                                      {f.coverFlowGap, "cover flow"},
                                                      {f.scrollGap, "scroll"}};
    const auto longest = *std::max_element(std::begin(stalls), std::end(stalls));
    benchRow(QStringLiteral("longest GUI stall (in %1)").arg(QLatin1String(longest.second)), f.records, longest.first,
             0, "ms", large ? "< 50" : "");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's scenes and windows, as its main makes them, in the environment it was given.
    QuickScenes::drawInSoftware();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bench_application"));
    // The program's settings (the spaces folder) of this run only.
    QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    DialogSeam::setMessageHandler([](const DialogSeam::MessageRequest &request) {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return QMessageBox::Ok;
    });
    DBFactory::registerDriver();

    const GeneratedCollection::Arguments arguments =
        GeneratedCollection::parseArguments(QApplication::arguments().mid(1));
    tableOnly = arguments.flags.contains(QLatin1String("--table-only"));
    memoryPhases = arguments.flags.contains(QLatin1String("--memory-phases"));

    std::vector<Figures> figures;
    if (arguments.flags.contains(QLatin1String("--one-round"))) {
        repeats = 1;
        for (int records : arguments.sizes) {
            const GeneratedCollection collection(records, arguments.seed);
            if (!collection.make())
                return 1;
            Figures f;
            f.records = records;
            if (!measure(collection, f))
                return 1;
            std::printf("%s\n", qPrintable(figureLine(f)));
        }
        return 0;
    }
    // Round after round, every size in turn, each in a process of its own.
    QStringList passed{QStringLiteral("--one-round"), QStringLiteral("--seed"), QString::number(arguments.seed)};
    for (const QString &flag : arguments.flags)
        passed << flag;
    std::map<int, std::vector<Figures>> rounds;
    for (int records : arguments.sizes) {
        if (!GeneratedCollection(records, arguments.seed).make())
            return 1;
    }
    for (int round = 0; round < Rounds; ++round) {
        for (int records : arguments.sizes) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), QStringList{QString::number(records)} + passed);
            child.waitForFinished(-1);
            const QByteArray output = child.readAllStandardOutput();
            if (memoryPhases)
                std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
            Figures f;
            if (child.exitCode() != 0 || !readFigureLine(output, &f)) {
                std::fprintf(stderr, "round %d of %d records failed:\n%s\n", round + 1, records, output.constData());
                return 1;
            }
            std::fprintf(stderr, "round %d, %d records: loaded %.0f ms, sorted %.0f ms, peak %.1f MB\n", round + 1,
                         records, f.loaded, f.sort, f.peakKiB / 1024.0);
            rounds[records].push_back(f);
        }
    }
    for (int records : arguments.sizes)
        figures.push_back(medianFigures(rounds[records]));
    for (const Figures &f : figures)
        print(f, f.records >= 100000);
    std::printf("\nbaselines: the view statement read through the SQLite C API into plain structs (first row, all\n"
                "rows, their resident size); the raw SQL of the search the same way; the plain structs' titles\n"
                "sorted with the collator the model uses. The search is timed from the request the search\n"
                "field sends: its typing delay belongs to the main window, built elsewhere, and is not in it.\n");
    return 0;
}
