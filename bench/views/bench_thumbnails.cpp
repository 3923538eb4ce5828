// The thumbnail grid over a generated collection of 100,000 records with covers: the tiles
// added as the rows stream in, ungrouped and grouped by author or director; the re-layout of
// every tile after a resize that changes the column count; a page scroll that asks for the
// pictures around the visible area. Each with the scene's BSP index and with no index, beside a
// bare QGraphicsScene of 100,000 rectangles placed by the same grid arithmetic, added in the
// same chunks. The longest gap between two turns of the event loop (a 1 ms timer) tells how
// long the GUI thread stalls. Ways interleaved in rounds, medians. Last, the memory of a grid
// whose pixmap cache has filled.
#include "abstractwkwidget.h"
#include "benchcollection.h"
#include "benchscroll.h"
#include "benchtiming.h"
#include "benchviewsetup.h"
#include "collectionwidget.h"
#include "dbrequestinfo.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "groupeditemsmanager.h"
#include "itemsmanager.h"
#include "sqlengine.h"
#include "sqlmodel.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewpanelcontext.h"
#include "viewsplitterdisplaydata.h"
#include "wkgraphicswidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int Records = 100000;
constexpr int ScrollPages = 25;
constexpr int Chunk = 500;
const QSize WindowSize(1000, 700);
const QSize NarrowSize(760, 700);

// Resident memory of the process, KiB, once freed memory went back to the system.
long residentKiB()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Measures {
    double stream = 0; // ms: all tiles in
    double streamGap = 0;
    double relayout = 0; // ms: every tile placed anew
    double relayoutGap = 0;
    double page = 0; // ms per page: the scroll, its paint and the picture requests
    double scrollGap = 0;
};

// One panel of one thumbnail set, as the collection widget builds it, in a shown window.
struct GridPanel : BenchPanel {
    GridPanel(SQLEngine *engine, const BenchCollection &collection, bool grouped)
        : BenchPanel(engine, collection, ViewDisplayData::Thumbnails, grouped, WindowSize)
    {
        view = firstView<WKGraphicsWidget>()->graphicsView();
        scene = qobject_cast<GraphicsScene *>(view->scene());
    }

    GraphicsView *view = nullptr;
    GraphicsScene *scene = nullptr;
};

void scrollPages(QGraphicsView *view, Measures &result)
{
    const PageScroll scrolled = scrollByPages(view, ScrollPages);
    result.scrollGap = scrolled.gap;
    result.page = scrolled.page;
}

// The grid: rows streamed into the model, tiles following (placed over turns of the event
// loop); then a resize and a page scroll.
Measures runGrid(SQLEngine *engine, const BenchCollection &collection, bool grouped,
                 QGraphicsScene::ItemIndexMethod method, int *tiles, long *memoryAfter = nullptr)
{
    GridPanel panel(engine, collection, grouped);
    panel.scene->setItemIndexMethod(method);
    QCoreApplication::processEvents();
    SQLModel *model = panel.context.model;
    model->setProperties(grouped ? QList<int>{BenchCollection::Creator} : QList<int>{});
    model->sort(grouped ? BenchCollection::Creator : -1, Qt::AscendingOrder);

    Measures result;
    QElapsedTimer clock;
    QEventLoop loop;
    // All tiles are in once the search ended and the scene placed the last waiting one.
    QTimer placed;
    placed.setInterval(2);
    QObject::connect(&placed, &QTimer::timeout, &loop, [&] {
        if (panel.scene->pendingTileCount() > 0)
            return;
        placed.stop();
        result.stream = clock.nsecsElapsed() / 1e6;
        // A moment more, for the re-layout and the paints the end of the stream sets off.
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
    });
    QObject::connect(model, &SQLModel::searching, &loop, [&](bool on) {
        if (!on)
            placed.start();
    });
    GapMeter gaps;
    gaps.start();
    clock.start();
    model->setQuery(collection.viewStatement());
    loop.exec();
    result.streamGap = gaps.stop();
    *tiles = panel.scene->itemCount();

    // Narrower: fewer columns, so every tile moves once the 150 ms timer runs out.
    gaps.start();
    panel.window->resize(NarrowSize);
    QCoreApplication::processEvents();
    QElapsedTimer relayout;
    relayout.start();
    QMetaObject::invokeMethod(panel.view, "gridUpdateTimer_timeout", Qt::DirectConnection);
    result.relayout = relayout.nsecsElapsed() / 1e6;
    wait(250);
    result.relayoutGap = gaps.stop();

    scrollPages(panel.view, result);
    if (memoryAfter) {
        // The replies of the last pages, so that the cache holds what the scroll asked for.
        for (int i = 0; i < 100 && panel.scene->pendingRequestCount() > 0; ++i)
            wait(100);
        *memoryAfter = residentKiB();
    }
    return result;
}

// The baseline: rectangles of the tiles' size, placed by the scene's own arithmetic, added in
// chunks on turns of the event loop, re-placed for the narrower grid, scrolled page by page.
Measures runBare(QGraphicsScene::ItemIndexMethod method)
{
    GraphicsScene arithmetic(nullptr, nullptr);
    const QSize item = arithmetic.itemSize();
    auto columnsFor = [&](int width) {
        const int pitch = item.width() + arithmetic.spacing();
        return std::max(1, (width - 2 * arithmetic.margin()) / pitch);
    };

    QGraphicsScene scene;
    scene.setItemIndexMethod(method);
    QGraphicsView view(&scene);
    view.resize(WindowSize);
    view.show();
    QCoreApplication::processEvents();
    std::vector<QGraphicsRectItem *> items;
    items.reserve(Records);

    Measures result;
    QSize grid(columnsFor(view.viewport()->width()), 1);
    QEventLoop loop;
    QTimer step;
    step.setInterval(0);
    QElapsedTimer clock;
    QObject::connect(&step, &QTimer::timeout, &loop, [&] {
        const int end = std::min(Records, int(items.size()) + Chunk);
        grid.setHeight((end - 1) / grid.width() + 1);
        for (int i = int(items.size()); i < end; ++i) {
            auto *rect = new QGraphicsRectItem(QRectF(QPointF(0, 0), item));
            rect->setBrush(Qt::darkGray);
            rect->setPos(arithmetic.positionPoint(i, grid));
            scene.addItem(rect);
            items.push_back(rect);
        }
        scene.setSceneRect(arithmetic.sceneRectForGrid(grid));
        if (int(items.size()) == Records) {
            result.stream = clock.nsecsElapsed() / 1e6;
            step.stop();
            QTimer::singleShot(300, &loop, &QEventLoop::quit);
        }
    });
    GapMeter gaps;
    gaps.start();
    clock.start();
    step.start();
    loop.exec();
    result.streamGap = gaps.stop();

    gaps.start();
    view.resize(NarrowSize);
    QCoreApplication::processEvents();
    QElapsedTimer relayout;
    relayout.start();
    grid.setWidth(columnsFor(view.viewport()->width()));
    grid.setHeight((Records - 1) / grid.width() + 1);
    for (int i = 0; i < Records; ++i)
        items[i]->setPos(arithmetic.positionPoint(i, grid));
    scene.setSceneRect(arithmetic.sceneRectForGrid(grid));
    result.relayout = relayout.nsecsElapsed() / 1e6;
    wait(250);
    result.relayoutGap = gaps.stop();

    scrollPages(&view, result);
    return result;
}

struct Series {
    std::vector<double> stream, streamGap, relayout, relayoutGap, page, scrollGap;
    void add(const Measures &m)
    {
        stream.push_back(m.stream);
        streamGap.push_back(m.streamGap);
        relayout.push_back(m.relayout);
        relayoutGap.push_back(m.relayoutGap);
        page.push_back(m.page);
        scrollGap.push_back(m.scrollGap);
    }
};

void row(const char *measure, double bsp, double none, double bareBsp, double bareNone, const char *target)
{
    std::printf("%-34s %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f   %s\n", measure, bsp, none, bareBsp, bareNone,
                bareBsp > 0 ? bsp / bareBsp : 0.0, bareNone > 0 ? none / bareNone : 0.0, target);
}

void table(const char *title, const Series &bsp, const Series &none, const Series &bareBsp, const Series &bareNone)
{
    std::printf("\n%s\n", title);
    std::printf("%-34s %9s %9s %9s %9s %7s %7s   %s\n", "", "grid BSP", "grid none", "bare BSP", "bare none", "BSP x",
                "none x", "target");
    row("tiles added as rows stream (ms)", median(bsp.stream), median(none.stream), median(bareBsp.stream),
        median(bareNone.stream), "");
    row("  longest event-loop gap (ms)", median(bsp.streamGap), median(none.streamGap), median(bareBsp.streamGap),
        median(bareNone.streamGap), "< 50 ms");
    row("re-layout after a resize (ms)", median(bsp.relayout), median(none.relayout), median(bareBsp.relayout),
        median(bareNone.relayout), "");
    row("  longest event-loop gap (ms)", median(bsp.relayoutGap), median(none.relayoutGap), median(bareBsp.relayoutGap),
        median(bareNone.relayoutGap), "");
    row("page scroll with requests (ms)", median(bsp.page), median(none.page), median(bareBsp.page),
        median(bareNone.page), "");
    row("  longest event-loop gap (ms)", median(bsp.scrollGap), median(none.scrollGap), median(bareBsp.scrollGap),
        median(bareNone.scrollGap), "< 50 ms");
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    const int rounds = qEnvironmentVariableIsSet("TARVISK_BENCH_ROUNDS")
                           ? std::max(1, qEnvironmentVariableIntValue("TARVISK_BENCH_ROUNDS"))
                           : 3;
    BenchCollectionFolder files(Records);
    if (files.covers < 0)
        return 1;
    const BenchCollection &collection = files.collection;
    const int covers = files.covers;

    SQLEngine engine;
    if (!startQueryThread(engine, "bench_thumbnails", files.path))
        return 1;

    Series plainBsp, plainNone, groupedBsp, groupedNone, bareBsp, bareNone;
    int tiles = 0;
    int groupTiles = 0;
    for (int round = 0; round < rounds; ++round) {
        plainBsp.add(runGrid(&engine, collection, false, QGraphicsScene::BspTreeIndex, &tiles));
        bareBsp.add(runBare(QGraphicsScene::BspTreeIndex));
        plainNone.add(runGrid(&engine, collection, false, QGraphicsScene::NoIndex, &tiles));
        bareNone.add(runBare(QGraphicsScene::NoIndex));
        groupedBsp.add(runGrid(&engine, collection, true, QGraphicsScene::BspTreeIndex, &groupTiles));
        groupedNone.add(runGrid(&engine, collection, true, QGraphicsScene::NoIndex, &groupTiles));
        GraphicsScene::clearCachedPixmaps();
    }

    // Memory: a model alone, then a grid of the same rows whose pixmap cache the scroll filled.
    GraphicsScene::clearCachedPixmaps();
    long before = residentKiB();
    long modelOnly = 0;
    {
        SQLModel model(&engine);
        collection.describeView(model.requestInfo());
        QEventLoop loop;
        QObject::connect(&model, &SQLModel::searching, &loop, [&](bool on) {
            if (!on)
                QTimer::singleShot(100, &loop, &QEventLoop::quit);
        });
        model.setQuery(collection.viewStatement());
        loop.exec();
        modelOnly = residentKiB() - before;
    }
    before = residentKiB();
    long after = 0;
    int memoryTiles = 0;
    runGrid(&engine, collection, false, QGraphicsScene::NoIndex, &memoryTiles, &after);
    const long grid = after - before;

    std::printf("%d records (%d tiles, %d group tiles, %d covers), %d rounds interleaved, medians\n", Records, tiles,
                groupTiles, covers, rounds);
    std::printf("grid: the program's thumbnail view; bare: QGraphicsScene of rectangles placed by the same\n"
                "arithmetic, added %d per event-loop turn; x: grid / bare with the same index\n",
                Chunk);
    table("Ungrouped", plainBsp, plainNone, bareBsp, bareNone);
    table("Grouped by author or director (bare: the same 100k rectangles)", groupedBsp, groupedNone, bareBsp, bareNone);
    std::printf("\nMemory after %d pages scrolled (pixmap cache limit 20480 KiB)\n", ScrollPages);
    std::printf("  model alone, 100k rows:          %8ld KiB\n", modelOnly);
    std::printf("  model + grid + cache:            %8ld KiB\n", grid);
    std::printf("  grid + cache beyond the model:   %8ld KiB (%.2f KiB per tile if the cache were empty)\n",
                grid - modelOnly, double(grid - modelOnly - 20480) / std::max(1, memoryTiles));
    engine.stop();
    return 0;
}
