// The record views over a generated collection of 100,000 records with covers: the table's
// first paint after the first chunk of rows, the whole stream of rows into a table and into
// a grouped set, and a page scroll of the loaded table, each beside the same query into the
// item model alone. The longest gap between two turns of the event loop (a 1 ms timer) tells
// how long the GUI thread stalls meanwhile. Medians of rounds; every round builds its views
// and its model anew.
#include "benchcollection.h"
#include "benchscroll.h"
#include "benchtiming.h"
#include "benchviewsetup.h"
#include "collectionwidget.h"
#include "dbrequestinfo.h"
#include "groupeditemsmanager.h"
#include "itemsmanager.h"
#include "sqlengine.h"
#include "sqlmodel.h"
#include "tableview.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewpanelcontext.h"
#include "viewsplitterdisplaydata.h"
#include "wktablewidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

constexpr int Records = 100000;
constexpr int Rounds = 5;
constexpr int ScrollPages = 25;

// Records the moment the table paints its first rows.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *viewport, QAbstractItemModel *model) : m_model(model) { viewport->installEventFilter(this); }
    qint64 at = -1;
    QElapsedTimer *clock = nullptr;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && at < 0 && m_model->rowCount() > 0)
            at = clock->nsecsElapsed();
        return false;
    }

private:
    QAbstractItemModel *m_model;
};

struct Load {
    double firstChunk = 0; // ms from setQuery
    double firstPaint = -1;
    double full = 0;
    double gap = 0;
    int rows = 0;
    int groups = 0;
};

// The model alone, or in a table, with or without grouping (the grouped ones sort by author).
enum class Kind { ModelAlone, ModelAloneSorted, Table, GroupedTable };

// One panel of one view set, as the collection widget builds it, in a shown window.
struct Panel : BenchPanel {
    Panel(SQLEngine *engine, const BenchCollection &collection, Kind kind)
        : BenchPanel(engine, collection,
                     kind == Kind::ModelAlone || kind == Kind::ModelAloneSorted ? ViewDisplayData::NoView
                                                                                : ViewDisplayData::Table,
                     kind == Kind::GroupedTable, QSize(1000, 700))
    {
        if (WKTableWidget *view = firstView<WKTableWidget>())
            table = view->tableView();
    }

    TableView *table = nullptr;
};

Load load(SQLEngine *engine, const BenchCollection &collection, Kind kind, Panel **kept = nullptr)
{
    auto *panel = new Panel(engine, collection, kind);
    QCoreApplication::processEvents();
    SQLModel *model = panel->context.model;
    const bool grouped = kind == Kind::GroupedTable || kind == Kind::ModelAloneSorted;
    model->setProperties(grouped ? QList<int>{BenchCollection::Creator} : QList<int>{});
    model->sort(grouped ? BenchCollection::Creator : -1, Qt::AscendingOrder);

    Load result;
    QElapsedTimer clock;
    std::unique_ptr<FirstPaint> firstPaint;
    if (panel->table) {
        firstPaint = std::make_unique<FirstPaint>(panel->table->viewport(), model);
        firstPaint->clock = &clock;
    }
    QEventLoop loop;
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &loop, [&] {
        if (result.firstChunk == 0)
            result.firstChunk = clock.nsecsElapsed() / 1e6;
    });
    QObject::connect(model, &SQLModel::searching, &loop, [&](bool on) {
        if (!on) {
            result.full = clock.nsecsElapsed() / 1e6;
            // A moment more, for the paints and timers the end of the stream sets off.
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
        }
    });
    GapMeter gaps;
    gaps.start();
    clock.start();
    model->setQuery(collection.viewStatement());
    loop.exec();
    result.gap = gaps.stop();
    result.rows = model->rowCount();
    if (firstPaint && firstPaint->at >= 0)
        result.firstPaint = firstPaint->at / 1e6 - result.firstChunk;
    if (grouped && !panel->context.groupedItemsManagers.isEmpty())
        result.groups = panel->context.groupedItemsManagers.first()->groupHeads().size();
    if (kept)
        *kept = panel;
    else
        delete panel;
    return result;
}

void row(const char *measure, double views, double alone, const char *target)
{
    if (alone > 0)
        std::printf("%-40s %10.1f %12.1f %8.2f   %s\n", measure, views, alone, views / alone, target);
    else
        std::printf("%-40s %10.1f %12s %8s   %s\n", measure, views, "", "", target);
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    BenchCollectionFolder files(Records);
    if (files.covers < 0)
        return 1;
    const BenchCollection &collection = files.collection;
    const int covers = files.covers;

    SQLEngine engine;
    if (!startQueryThread(engine, "bench_views", files.path))
        return 1;

    std::vector<double> aloneChunk, aloneFull, aloneGap, sortedFull, sortedGap;
    std::vector<double> tableChunk, tablePaint, tableFull, tableGap;
    std::vector<double> groupedFull, groupedGap;
    std::vector<double> page, scrollGap;
    int rows = 0;
    int groups = 0;
    for (int round = 0; round < Rounds; ++round) {
        const Load alone = load(&engine, collection, Kind::ModelAlone);
        aloneChunk.push_back(alone.firstChunk);
        aloneFull.push_back(alone.full);
        aloneGap.push_back(alone.gap);

        const Load sorted = load(&engine, collection, Kind::ModelAloneSorted);
        sortedFull.push_back(sorted.full);
        sortedGap.push_back(sorted.gap);

        Panel *panel = nullptr;
        const Load table = load(&engine, collection, Kind::Table, &panel);
        tableChunk.push_back(table.firstChunk);
        tablePaint.push_back(table.firstPaint);
        tableFull.push_back(table.full);
        tableGap.push_back(table.gap);
        rows = table.rows;
        const PageScroll scrolled = scrollByPages(panel->table, ScrollPages);
        page.push_back(scrolled.page);
        scrollGap.push_back(scrolled.gap);
        delete panel;

        const Load grouped = load(&engine, collection, Kind::GroupedTable);
        groupedFull.push_back(grouped.full);
        groupedGap.push_back(grouped.gap);
        groups = grouped.groups;
    }

    std::printf("%d records (%d rows after the trash test, %d covers), %d rounds, medians; grouped by author or "
                "director: %d groups\n\n",
                Records, rows, covers, Rounds, groups);
    std::printf("%-40s %10s %12s %8s   %s\n", "", "views", "model alone", "ratio", "target");
    row("first chunk (ms from the query)", median(tableChunk), median(aloneChunk), "");
    row("first table paint after it (ms)", median(tablePaint), 0, "<= 50 ms");
    row("100k rows into a table (ms)", median(tableFull), median(aloneFull), "");
    row("  longest event-loop gap (ms)", median(tableGap), median(aloneGap), "< 50 ms");
    row("100k rows into a grouped set (ms)", median(groupedFull), median(sortedFull), "");
    row("  longest event-loop gap (ms)", median(groupedGap), median(sortedGap), "< 50 ms");
    row("page scroll with repaint (ms)", median(page), 0, "");
    row("  longest event-loop gap (ms)", median(scrollGap), 0, "< 50 ms");
    std::printf("\nmodel alone: the same statement into the item model without views; beside the grouped set,\n"
                "sorted by the grouping column as the panel sorts it (the model sorts its rows on the GUI\n"
                "thread when the stream ends). The grouped set keys its rows as they come and sorts them into\n"
                "groups when the stream ends.\n");
    engine.stop();
    return 0;
}
