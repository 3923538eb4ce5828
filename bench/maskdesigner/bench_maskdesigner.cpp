// The mask designer on a mask of 100 fields on 5 pages: opening it (the window built and the
// mask laid out on its pages and in its list), saving it, and undoing a move, whose longest
// stall of the event loop is what the user feels. The baseline is the mask factory reading
// the collection's masks again, which every save does too. Then a field dragged with the mouse
// on the first page, each move with its paint, beside the same drag on a bare graphics scene
// of the page's rectangles, which paints as many frames.
#include "benchrow.h"
#include "benchtiming.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "masklayoutwysiwygwidget.h"
#include "mouseinput.h"
#include "testcontroller.h"
#include "wysiwygcomponent.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>

namespace
{

const int fieldCount = 100;
const int pageCount = 5;
const int rounds = 9;
const int dragMoves = 60;

MaskLayoutItemData *fieldOfKind(int i)
{
    switch (i % 8) {
    case 0:
        return new MaskLayoutFieldStringData;
    case 1:
        return new MaskLayoutFieldNumberData;
    case 2:
        return new MaskLayoutFieldDateData;
    case 3:
        return new MaskLayoutFieldCheckData;
    case 4:
        return new MaskLayoutFieldRankData;
    case 5:
        return new MaskLayoutFieldImageData;
    case 6:
        return new MaskLayoutFieldCotationData;
    default:
        return new MaskLayoutFieldEANData;
    }
}

// 100 fields of every kind, 20 a page in two columns, with a colour zone behind them on each
// page, a loan item and a tab item; and a smaller mask beside it.
void writeMasks(MaskLayoutFactory &masks)
{
    MaskLayoutData big;
    big.setName(QStringLiteral("catalogue"));
    big.setTitle(QStringLiteral("Catalogue"));
    big.setSize(QSize(700, 560));
    for (int i = 0; i < fieldCount; ++i) {
        MaskLayoutItemData *item = fieldOfKind(i);
        item->setFieldCode(QStringLiteral("field_%1").arg(i));
        item->fieldLabel().setText(QStringLiteral("Field %1").arg(i));
        item->setPlacement(i / (fieldCount / pageCount));
        item->setRelevance(i);
        const int slot = i % (fieldCount / pageCount);
        item->geometry().pos = QPoint(20 + 340 * (slot % 2), 20 + 52 * (slot / 2));
        item->geometry().size = QSize(150, 45);
        big.appendItem(item);
    }
    auto *loan = new MaskLayoutLoanItemData;
    loan->setPlacement(0);
    loan->geometry().pos = QPoint(200, 500);
    loan->geometry().size = QSize(100, 60);
    big.appendItem(loan);
    auto *tabs = new MaskLayoutTabItemData;
    tabs->setPlacement(1);
    tabs->ensureTabId();
    tabs->addTab(QStringLiteral("Notes"), QString(), QStringLiteral("notes"));
    tabs->addTab(QStringLiteral("Pictures"), QStringLiteral("#gallery"), QString());
    tabs->geometry().pos = QPoint(20, 530);
    tabs->geometry().size = QSize(400, 20);
    big.appendItem(tabs);
    // The zones last: a mask's first items lie on top, and a zone above the fields would take
    // every press meant for them.
    for (int page = 0; page < pageCount; ++page) {
        auto *zone = new MaskLayoutItemDecoData;
        zone->setPlacement(page);
        zone->geometry().pos = QPoint(5, 5);
        zone->geometry().size = QSize(690, 550);
        big.appendItem(zone);
    }
    masks.saveMask(&big);

    MaskLayoutData small;
    small.setName(QStringLiteral("authors"));
    for (int i = 0; i < 20; ++i) {
        auto *item = new MaskLayoutFieldStringData;
        item->setFieldCode(QStringLiteral("author_%1").arg(i));
        item->setPlacement(0);
        small.appendItem(item);
    }
    masks.saveMask(&small);
    masks.reload();
}

// The longest gap between turns of the event loop while one undo runs and is painted.
double undoStall(MaskLayoutWysiwygWidget &designer, double *undoMs)
{
    GapMeter gaps;
    bool done = false;
    gaps.start();
    QTimer::singleShot(2, &designer, [&] {
        QElapsedTimer timer;
        timer.start();
        designer.undo();
        *undoMs = timer.nsecsElapsed() / 1e6;
        done = true;
    });
    QElapsedTimer wait;
    wait.start();
    while (!done || wait.elapsed() < 60)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return gaps.stop();
}

struct Frames {
    double longestMs = 0;
    double medianMs = 0;
    double totalMs = 0;
    int paints = 0;
};

// The paints a widget receives while it lives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A press on `start`, then moves to the points `at(step)` gives, each with its paint, and the
// release; with the paints the view's viewport took for the moves. `track`, when given, gets the
// place in the scene the dragged item has after each move.
Frames dragFrames(QGraphicsView *view, const QPoint &start, const std::function<QPoint(int)> &at,
                  std::vector<QPointF> *track = nullptr)
{
    QWidget *viewport = view->viewport();
    PaintCounter counter(viewport);
    MouseInput::press(viewport, start, Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    QGraphicsItem *dragged = view->scene()->mouseGrabberItem();
    counter.paints = 0;
    std::vector<double> frames;
    QPoint local = start;
    for (int step = 1; step <= dragMoves; ++step) {
        local = at(step);
        QElapsedTimer timer;
        timer.start();
        MouseInput::move(viewport, local, viewport->mapToGlobal(local), Qt::LeftButton);
        QCoreApplication::processEvents();
        frames.push_back(timer.nsecsElapsed() / 1e6);
        if (track)
            track->push_back(dragged ? dragged->sceneBoundingRect().topLeft() : QPointF());
    }
    const int paints = counter.paints;
    MouseInput::release(viewport, local, Qt::LeftButton);
    QCoreApplication::processEvents();
    return {*std::max_element(frames.begin(), frames.end()), median(frames),
            std::accumulate(frames.begin(), frames.end(), 0.0), paints};
}

// The same drag on a bare graphics scene holding as many movable rectangles as the designer's
// page, at the same places: what Qt's own view pays for the moves and paints. The mouse takes
// the rectangle where the designer's field went after each move (its dead zone and attraction
// included), so that the scene paints as many frames as the designer did.
Frames bareDrag(const QList<QRectF> &places, int dragged, const QSize &viewSize, const std::vector<QPointF> &track)
{
    QGraphicsScene scene;
    scene.setSceneRect(0, 0, 700, 560);
    QGraphicsRectItem *target = nullptr;
    for (int i = 0; i < places.size(); ++i) {
        auto *item = scene.addRect(QRectF(QPointF(0, 0), places.at(i).size()), QPen(Qt::black), QColor(230, 230, 240));
        item->setPos(places.at(i).topLeft());
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        if (i == dragged)
            target = item;
    }
    QGraphicsView view(&scene);
    view.resize(viewSize);
    view.show();
    QCoreApplication::processEvents();
    const QPointF grip = target->sceneBoundingRect().center() - target->sceneBoundingRect().topLeft();
    const QPoint start = view.mapFromScene(target->sceneBoundingRect().center());
    return dragFrames(&view, start, [&](int step) {
        return step <= int(track.size()) ? view.mapFromScene(track.at(step - 1) + grip) : start;
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    MaskLayoutFactory masks;
    masks.setCollectionPath(folder.path());
    QDir().mkpath(masks.maskFolderPath());
    writeMasks(masks);
    TestController controller;
    controller.masks = &masks;

    const double reload = medianMs([&] { masks.reload(); }, rounds);
    const double open = medianReportedMs(
        [&] {
            QElapsedTimer timer;
            timer.start();
            MaskLayoutWysiwygWidget designer(nullptr, &controller, QStringLiteral("catalogue"));
            return timer.nsecsElapsed() / 1e6;
        },
        rounds);

    MaskLayoutWysiwygWidget designer(nullptr, &controller, QStringLiteral("catalogue"));
    designer.resize(1140, 810);
    designer.show();
    QCoreApplication::processEvents();
    if (designer.pageCount() != pageCount || designer.allComponents().size() != fieldCount + pageCount + 2)
        std::printf("warning: the mask opened with %d pages and %d items\n", designer.pageCount(),
                    int(designer.allComponents().size()));
    const double save = medianMs([&] { designer.saveMask(); }, rounds);

    std::vector<double> stalls, undos;
    for (int round = 0; round <= rounds; ++round) {
        WysiwygComponent *component = designer.findComponent(QStringLiteral("field_3"));
        WysiCompGeometricData moved = component->geometry();
        moved.pos += QPoint(4, 4);
        designer.pageView(0)->maskScene()->commitMove({component}, {moved}, true);
        QCoreApplication::processEvents();
        double undoMs = 0;
        const double stall = undoStall(designer, &undoMs);
        // The first round warms the caches.
        if (round > 0) {
            stalls.push_back(stall);
            undos.push_back(undoMs);
        }
    }

    // A field of the first page dragged with the mouse, attraction on, beside a bare scene of the
    // page's rectangles; the designer's drag undone after each round. The ways in turn.
    designer.setCurrentPageIndex(0);
    QCoreApplication::processEvents();
    MaskLayoutWysiwygView *page = designer.pageView(0);
    QList<QRectF> places;
    int dragged = -1;
    for (QGraphicsItem *item : page->scene()->items(Qt::AscendingOrder)) {
        auto *component = dynamic_cast<WysiwygComponent *>(item);
        if (!component)
            continue;
        if (component == designer.findComponent(QStringLiteral("field_3")))
            dragged = places.size();
        places << component->sceneBoundingRect();
    }
    const int dragRounds = benchRounds(5);
    std::vector<double> designLongest, designMedian, designTotal, bareLongest, bareMedian, bareTotal, designPaints,
        barePaints;
    // Where the designer's field went in its last drag; the designer drags first.
    std::vector<QPointF> designTrack;
    for (int round = 0; round <= dragRounds; ++round) {
        for (int step = 0; step < 2; ++step) {
            if ((round + step) % 2 == 0) {
                WysiwygComponent *component = designer.findComponent(QStringLiteral("field_3"));
                const QPoint before = component->geometry().pos;
                const QPoint start = page->mapFromScene(component->sceneBoundingRect().center());
                designTrack.clear();
                const Frames frames = dragFrames(
                    page, start, [&](int step) { return start + QPoint(2 * step, step); }, &designTrack);
                if (component->geometry().pos == before)
                    std::printf("warning: the drag left the field in place\n");
                designer.undo();
                QCoreApplication::processEvents();
                if (round > 0) {
                    designLongest.push_back(frames.longestMs);
                    designMedian.push_back(frames.medianMs);
                    designTotal.push_back(frames.totalMs);
                    designPaints.push_back(frames.paints);
                }
            } else if (dragged >= 0) {
                const Frames frames = bareDrag(places, dragged, page->size(), designTrack);
                if (round > 0) {
                    bareLongest.push_back(frames.longestMs);
                    bareMedian.push_back(frames.medianMs);
                    bareTotal.push_back(frames.totalMs);
                    barePaints.push_back(frames.paints);
                }
            }
        }
    }

    std::printf("Mask designer, a mask of %d fields on %d pages (ms, median of %d rounds)\n", fieldCount, pageCount,
                rounds);
    std::printf("%-44s %10s %12s %8s\n", "case", "ms", "vs reload", "target");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "baseline: the factory reads the masks again", reload, 1.0, "");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "open (window built, mask laid out)", open, open / reload, "1000");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "save (mask written, masks read again)", save, save / reload, "");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "undo of a move", median(undos), median(undos) / reload, "");
    std::printf("%-44s %10.2f %11.2fx %8s\n", "undo of a move: longest stall of the loop", median(stalls),
                median(stalls) / reload, "50");
    std::printf("\nDrag of a field of the first page (%d items), %d moves of 2 units with their paints (ms, median of "
                "%d rounds)\n",
                int(places.size()), dragMoves, dragRounds);
    std::printf("%-44s %10s %10s %10s %7s\n", "case", "longest", "median", "whole", "paints");
    std::printf("%-44s %10.2f %10.2f %10.2f %7.0f\n", "baseline: a bare scene of the same rectangles",
                median(bareLongest), median(bareMedian), median(bareTotal), median(barePaints));
    std::printf("%-44s %10.2f %10.2f %10.2f %7.0f\n", "designer page, attraction on", median(designLongest),
                median(designMedian), median(designTotal), median(designPaints));
    // The whole drags compare only when both views painted as often.
    if (median(designPaints) != median(barePaints))
        std::printf("warning: the designer painted %.0f frames, the bare scene %.0f\n", median(designPaints),
                    median(barePaints));
    // A frame longer than a refresh of a 60 Hz screen is one the user sees the field lag.
    benchRow(QStringLiteral("designer drag of a field, longest frame"), fieldCount, median(designLongest),
             median(bareLongest), "ms", "< 16.7");
    benchRow(QStringLiteral("designer drag of a field, whole drag"), fieldCount, median(designTotal), median(bareTotal),
             "ms");
    benchRow(QStringLiteral("designer undo of a move, longest GUI stall"), fieldCount, median(stalls), 0, "ms", "< 50");
    return 0;
}
