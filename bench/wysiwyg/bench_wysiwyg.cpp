// A drag of 500 selected components among 600 on a design scene, with edge and grid
// attraction, against a bare graphics scene of 600 movable rectangles that takes the same
// mouse events; then the release, undo and redo of that move, select-all, and the grid.
#include "benchtiming.h"
#include "mouseinput.h"
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygmodulegeneric.h"
#include "wysiwygscene.h"
#include "xmlobjectmappingregistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPainter>
#include <QScrollBar>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{

const int componentCount = 600;
const int selectedCount = 500;
// Each move goes 2 across and 1 down, so the whole drag covers 600 by 300 units.
const int moveCount = 300;

// A record with no fields of its own. The class name has to agree with the string registered in
// `main` and the one given to `createComponent`.
class BenchBlockData : public WysiwygDataGeneric
{
    Q_OBJECT
public:
    WysiwygModuleGeneric *createModule() override;
};

class BenchBlockModule : public WysiwygModuleGeneric
{
    Q_OBJECT
public:
    void paintContent(QPainter *painter) override
    {
        // Painted from the component's own origin: only the size is read from the record, not the
        // position.
        painter->fillRect(QRectF(QPointF(0, 0), QSizeF(data()->geometry.size)), QColor(90, 140, 220));
    }
    // No sheets and no title, so that this benchmark measures the scene without any inspector
    // content.
    QStringList inspectorSheetNames() const override { return {}; }
    QString inspectorTitle() const override { return QString(); }
};

// Defined after BenchBlockModule because `new` needs the complete type.
WysiwygModuleGeneric *BenchBlockData::createModule()
{
    return new BenchBlockModule();
}

// Components in rows of 30, 60 apart across and 50 down, on a design large enough for the drag.
QRect blockPlace(int i)
{
    // Block 0 is at (20, 20), block 31 at (80, 70) and block 599 at (1760, 970). Blocks are 40 x
    // 30, so 20 units stay free between neighbours both ways. After the drag of (600, 300) the
    // rightmost selected block ends at x = 2400, still within the 3000 x 2000 design.
    return QRect(20 + 60 * (i % 30), 20 + 50 * (i / 30), 40, 30);
}

// Figures of one drag: the slowest single move with its paint, and the median over all its moves.
struct DragTimes {
    double longestMs = 0;
    double medianMs = 0;
};

// Press on the first selected item, moves of two viewport units, each followed by its paint.
DragTimes dragAndPaint(QGraphicsView &view, const QPoint &start)
{
    // A graphics view takes its mouse events through the viewport widget, so the events are sent
    // there and positions are in its coordinates.
    QWidget *viewport = view.viewport();
    MouseInput::press(viewport, start, Qt::LeftButton, Qt::LeftButton);
    // The press and its repaint are finished before the first timer starts, so they count in no
    // frame.
    QCoreApplication::processEvents();
    std::vector<double> frames;
    for (int step = 1; step <= moveCount; ++step) {
        // Counted from the start point and not from the last position: step 1 is at (2, 1) from
        // it, step 300 at (600, 300).
        const QPoint local = start + QPoint(2 * step, step);
        QElapsedTimer timer;
        timer.start();
        MouseInput::move(viewport, local, viewport->mapToGlobal(local), Qt::LeftButton);
        // Delivers the paint that the move has posted, so that the frame time covers both.
        QCoreApplication::processEvents();
        frames.push_back(timer.nsecsElapsed() / 1e6);
    }
    DragTimes times;
    // Needs at least one frame: with `moveCount` at 0 there would be no element to dereference.
    times.longestMs = *std::max_element(frames.begin(), frames.end());
    times.medianMs = median(frames);
    return times;
}

// Shared by both kinds of scene so that they are seen through the same viewport. The view is sized
// and shown before it is scrolled, because the scroll ranges depend on the viewport's size.
void showView(QGraphicsView &view)
{
    view.resize(1200, 900);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.show();
    // The view opens on the middle of the large design: the drag runs in its top-left corner.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->minimum());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->minimum());
    // Settles the show and the scrolling before the caller maps the start point and begins to
    // measure.
    QCoreApplication::processEvents();
}

// The baseline: plain Qt items at the same places, with the same selection and the same drag. The
// index method is a parameter so that a design scene is compared with a bare scene indexed the
// same way.
DragTimes bareScene(QGraphicsScene::ItemIndexMethod index)
{
    QGraphicsScene scene;
    scene.setItemIndexMethod(index);
    // The 3000 x 2000 design area with a margin of 10 on each side.
    scene.setSceneRect(-10, -10, 3020, 2020);
    QList<QGraphicsRectItem *> items;
    for (int i = 0; i < componentCount; ++i) {
        const QRect place = blockPlace(i);
        // The rectangle sits at the item's own origin and the place goes into `setPos`, so `pos()`
        // can later be compared directly with `blockPlace`.
        auto *item = scene.addRect(QRectF(QPointF(0, 0), QSizeF(place.size())), Qt::NoPen, QColor(90, 140, 220));
        item->setPos(place.topLeft());
        // Qt moves all selected movable items along with the one that is dragged, and
        // `setSelected` has an effect only on selectable items. Both flags are needed for the 500
        // to follow.
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        items.append(item);
    }
    for (int i = 0; i < selectedCount; ++i)
        items.at(i)->setSelected(true);
    QGraphicsView view(&scene);
    showView(view);
    const QPoint start = view.mapFromScene(blockPlace(0).center());
    const DragTimes times = dragAndPaint(view, start);
    // Released where the last move ended, so the release adds no further travel.
    MouseInput::release(view.viewport(), start + QPoint(2 * moveCount, moveCount), Qt::LeftButton);
    // Looks at item 1 and not at item 0, which is the one grabbed: only a selection that moves
    // together brings it from (80, 20) to (680, 320). A mismatch prints a warning and the times
    // are still returned.
    if (items.at(1)->pos() != QPointF(blockPlace(1).topLeft() + QPoint(2 * moveCount, moveCount)))
        std::printf("warning: the bare scene's selection did not follow\n");
    return times;
}

// The member order matters: `main` builds the medians by brace initialization in this order.
struct DesignTimes {
    DragTimes drag;
    double releaseMs = 0;
    double undoMs = 0;
    double redoMs = 0;
};

// Times the call alone. Callers that want the resulting paints in the figure process the events
// inside `run`.
double timed(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

// Each component goes through its XML form, as `createComponent` takes the record as a dump
// together with its class name.
void fillDesign(WysiwygScene &scene, int count)
{
    scene.setDesignSize(QSize(3000, 2000));
    for (int i = 0; i < count; ++i) {
        BenchBlockData record;
        const QRect place = blockPlace(i);
        record.geometry.pos = place.topLeft();
        record.geometry.size = place.size();
        // Gives every block its own stacking value, rising with the index: 0, 4, 8 and so on.
        // `designScene` uses it to find the blocks again in order.
        record.geometry.z = 4 * i;
        scene.createComponent(QStringLiteral("BenchBlockData"), record.toXml(QStringLiteral("dump"), true, false), true,
                              QString(), false);
    }
}

DesignTimes designScene(QGraphicsScene::ItemIndexMethod index)
{
    WysiwygScene scene;
    // Set before the components are created, so that they enter the scene under the index being
    // measured.
    scene.setItemIndexMethod(index);
    fillDesign(scene, componentCount);
    QGraphicsView view(&scene);
    scene.initialize(QString());
    showView(view);
    // Selected in stacking order, the first on top: the drag starts on it.
    QList<WysiwygComponent *> components = scene.components();
    // With z = 4 * i the ascending order is the creation order, whatever order `components()`
    // returns. Thus `components.at(0)` is the block at `blockPlace(0)`, on which both the drag's
    // start and the later check of the distance rely.
    std::sort(components.begin(), components.end(),
              [](WysiwygComponent *a, WysiwygComponent *b) { return a->geometry().z < b->geometry().z; });
    // Updates are suspended for the 500 single selections, and `selectionChange` is then called
    // once for the finished selection.
    scene.setSelectionUpdatesSuspended(true);
    for (int i = 0; i < selectedCount; ++i)
        components.at(i)->setSelected(true);
    scene.setSelectionUpdatesSuspended(false);
    scene.selectionChange(true);
    // Work posted by the selection ends here and not in the first frame of the drag.
    QCoreApplication::processEvents();

    DesignTimes times;
    const QPoint start = view.mapFromScene(blockPlace(0).center());
    times.drag = dragAndPaint(view, start);
    // The same point as the last move of `dragAndPaint`, which leaves the button pressed. The
    // release is timed here on its own.
    const QPoint end = start + QPoint(2 * moveCount, moveCount);
    times.releaseMs = timed([&] {
        MouseInput::release(view.viewport(), end, Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    // The undo and redo figures stand for the whole move only if the drag of 500 became a single
    // step and filling the design left none on the stack.
    if (scene.undoStack()->count() != 1)
        std::printf("warning: the drag left %d undo steps\n", scene.undoStack()->count());
    // A small deviation from (600, 300) is accepted because edge and grid attraction may shift the
    // final place. A move of (605, 303) is off by 5 + 3 = 8 and passes, while (605, 304) is off by
    // 9 and warns.
    const QPoint moved = components.at(0)->data()->geometry.pos - blockPlace(0).topLeft();
    if ((moved - QPoint(2 * moveCount, moveCount)).manhattanLength() > 8)
        std::printf("warning: the dragged component moved by (%d, %d)\n", moved.x(), moved.y());
    times.undoMs = timed([&] {
        scene.undo();
        QCoreApplication::processEvents();
    });
    // Must follow the undo, as only an undone step can be redone.
    times.redoMs = timed([&] {
        scene.redo();
        QCoreApplication::processEvents();
    });
    return times;
}

// The scene has no view, so no painting is in the figure, and it is filled outside the timed part.
double selectAll()
{
    WysiwygScene scene;
    fillDesign(scene, selectedCount);
    return medianMs(
        [&] {
            // Each of the five runs has to start with nothing selected, or the later ones would
            // find the work already done. The clearing is part of the figure.
            scene.clearSelection();
            scene.action_selectAllComponents();
        },
        5);
}

// The background of a 1000 x 1000 design painted whole, as the view's cache is refilled.
double gridPaint(int step)
{
    // No components are added, so the background is all there is to paint. A `step` of 0 turns the
    // grid off and gives the figure that the others are divided by.
    WysiwygScene scene;
    scene.setDesignSize(QSize(1000, 1000));
    if (step > 0)
        scene.enableGridAttraction(true, step);
    else
        scene.enableGridAttraction(false);
    QImage target(1020, 1020, QImage::Format_ARGB32_Premultiplied);
    return medianMs(
        [&] {
            QPainter painter(&target);
            // Called without rectangles, `render` takes the whole scene rectangle and fits it into
            // the image.
            scene.render(&painter);
        },
        11);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Has to come before the first design scene, because `createComponent` is given only the class
    // name. The factory returns a new record on each call.
    XmlObjectMappingRegistry::registerClass(QStringLiteral("BenchBlockData"),
                                            []() -> XmlObjectMapping * { return new BenchBlockData(); });

    // Rounds in turn, each figure the median over the rounds: one stall of the machine then
    // shows in no figure.
    const int rounds = 5;
    std::vector<DragTimes> bareBspRuns, bareNoneRuns;
    std::vector<DesignTimes> designBspRuns, designNoneRuns;
    for (int round = 0; round < rounds; ++round) {
        // The four cases alternate within a round, so a slow spell of the machine spreads over
        // them. Each call builds its own scene and view, and nothing carries over.
        bareBspRuns.push_back(bareScene(QGraphicsScene::BspTreeIndex));
        designBspRuns.push_back(designScene(QGraphicsScene::BspTreeIndex));
        bareNoneRuns.push_back(bareScene(QGraphicsScene::NoIndex));
        designNoneRuns.push_back(designScene(QGraphicsScene::NoIndex));
    }
    // The "longest" figure is the median of the rounds' longest frames, not the longest of all: 8,
    // 9, 40, 9, 8 gives 9.
    const auto dragMedian = [](const std::vector<DragTimes> &runs) {
        std::vector<double> longest, medians;
        for (const DragTimes &run : runs) {
            longest.push_back(run.longestMs);
            medians.push_back(run.medianMs);
        }
        return DragTimes{median(longest), median(medians)};
    };
    // Each member is reduced separately, so the release, undo and redo shown may come from
    // different rounds.
    const auto designMedian = [&dragMedian](const std::vector<DesignTimes> &runs) {
        std::vector<DragTimes> drags;
        std::vector<double> release, undo, redo;
        for (const DesignTimes &run : runs) {
            drags.push_back(run.drag);
            release.push_back(run.releaseMs);
            undo.push_back(run.undoMs);
            redo.push_back(run.redoMs);
        }
        return DesignTimes{dragMedian(drags), median(release), median(undo), median(redo)};
    };
    const DragTimes bareBsp = dragMedian(bareBspRuns);
    const DragTimes bareNone = dragMedian(bareNoneRuns);
    const DesignTimes designBsp = designMedian(designBspRuns);
    const DesignTimes designNone = designMedian(designNoneRuns);

    std::printf("Drag of %d selected among %d, %d moves of 2 units, each with its paint (ms, median of %d rounds)\n",
                selectedCount, componentCount, moveCount, rounds);
    std::printf("%-36s %10s %10s %14s\n", "case", "longest", "median", "longest vs bare");
    std::printf("%-36s %10.2f %10.2f %13.2fx\n", "bare scene, BSP index", bareBsp.longestMs, bareBsp.medianMs, 1.0);
    std::printf("%-36s %10.2f %10.2f %13.2fx\n", "bare scene, no index", bareNone.longestMs, bareNone.medianMs, 1.0);
    // Divided by the bare scene with the same index method, longest frame by longest frame. What
    // remains is the cost of the design scene itself.
    std::printf("%-36s %10.2f %10.2f %13.2fx\n", "design scene, BSP index", designBsp.drag.longestMs,
                designBsp.drag.medianMs, designBsp.drag.longestMs / bareBsp.longestMs);
    std::printf("%-36s %10.2f %10.2f %13.2fx\n", "design scene, no index", designNone.drag.longestMs,
                designNone.drag.medianMs, designNone.drag.longestMs / bareNone.longestMs);

    std::printf("\nOne step of %d components (ms, budget 50)\n", selectedCount);
    std::printf("%-36s %10s %10s\n", "step", "BSP", "no index");
    std::printf("%-36s %10.2f %10.2f\n", "release (one move committed)", designBsp.releaseMs, designNone.releaseMs);
    std::printf("%-36s %10.2f %10.2f\n", "undo", designBsp.undoMs, designNone.undoMs);
    std::printf("%-36s %10.2f %10.2f\n", "redo", designBsp.redoMs, designNone.redoMs);
    // The measurement runs here, while the line is being printed. It uses the scene's own index
    // setting and therefore fills only the first column.
    std::printf("%-36s %10.2f\n", "select all", selectAll());

    const double plain = gridPaint(0);
    std::printf("\nBackground of a 1000 x 1000 design, painted whole (ms)\n");
    std::printf("%-36s %10s %10s\n", "grid", "ms", "vs none");
    std::printf("%-36s %10.3f %9.2fx\n", "no grid (border only)", plain, 1.0);
    for (int step : {20, 5}) {
        const double ms = gridPaint(step);
        std::printf("%-36s %10.3f %9.2fx\n", qPrintable(QStringLiteral("step %1").arg(step)), ms, ms / plain);
    }
    return 0;
}

#include "bench_wysiwyg.moc"
